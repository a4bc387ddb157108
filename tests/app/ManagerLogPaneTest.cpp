// The start window's server log pane over many log lines: it holds what it
// shows, and no history of every line written and of every cut of the
// oldest ones, which had kept a server's memory growing with each request.
#include "AppTestSupport.h"

#include <QTextDocument>

#include "app/ManagerWindow.h"
#include "server/cServerSocket.h"
#include "text/ui/EditPane.h"

namespace {

using tvtest::AppFixture;

class ManagerLogPane : public AppFixture {};

TEST_F(ManagerLogPane, TheServerLogKeepsOnlyWhatItShows) {
    auto* manager = new tv::ManagerWindow;
    tv::EditPane* pane = manager->server().HTTPLog;
    QTextDocument* document = pane->qt()->document();
    const auto logLines = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            manager->itsServerSocket->Log(QStringLiteral("Socket %1 GET /page.html 200").arg(i), true);
    };
    logLines(0, 3000);   // some 120,000 characters, cut again and again
    const QString text = pane->text();
    EXPECT_LE(text.size(), 25000);
    EXPECT_GE(text.size(), 20000);
    EXPECT_TRUE(text.contains(QStringLiteral("Socket 2999 GET /page.html 200")));
    EXPECT_FALSE(text.contains(QStringLiteral("Socket 10 GET")));
    EXPECT_FALSE(document->isUndoRedoEnabled());
    EXPECT_EQ(document->availableUndoSteps(), 0);
    // Emptied by the page's Clear, it goes on the same way.
    pane->setText(QString());
    logLines(3000, 50);
    EXPECT_TRUE(pane->text().startsWith(QStringLiteral("Socket 3000 GET")));
    EXPECT_FALSE(document->isUndoRedoEnabled());
    EXPECT_EQ(document->availableUndoSteps(), 0);
}

} // namespace
