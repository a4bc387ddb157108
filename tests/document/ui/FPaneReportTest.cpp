// The report output's window side: Finalize composes the whole report once,
// not while the pane's updates are held, and always puts the caret at the end.
#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

TEST(FPaneReport, FinalizeComposesOnceAndPlacesTheCaretEvenWhileUpdatesAreHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        QPointer<FWindow> window = new FWindow;
        FPane* pane = window->ftc();
        pane->AppendText(QStringLiteral("one\rtwo\rthree"), QStringLiteral("Courier"), 10, QString(), fw::Color(),
                         QString());
        const auto first = pane->getDoc()->getParagraph(0);
        // Appending only changes the model.
        EXPECT_TRUE(first->isDirty());
        pane->setInhibitUpdates(held);
        pane->Finalize();
        EXPECT_EQ(first->isDirty(), held);
        const auto caret = pane->getDoc()->getInsertionOffset();
        EXPECT_EQ(caret->paragraph, 2);
        EXPECT_EQ(caret->offset, 5);
        delete window.data();
    }
}

} // namespace
