// The report output's window side: Finalize composes the whole report once,
// not while the pane's updates are held, and always puts the caret at the
// end; an unshown pane leaves the layout to its showing or printing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <QImage>
#include <QPointer>
#include <QTest>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Graphics.h"
#include "framework/core/PrinterGeometry.h"
#include "richtext/ui/FTScrollbar.h"
#include "util/OStream.h"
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

namespace {

// What a shown report looks like: its pages, where the caret's line lies,
// the scroll range and where the view stands.
struct Shown {
    std::int64_t pages, caretParagraph, caretLine, scrollMaximum, scrollValue;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "pages " << s.pages << ", caret line " << s.caretParagraph << ":" << s.caretLine << ", scroll "
        << s.scrollValue << " of " << s.scrollMaximum;
}

// A report of many pages, wrapped lines and a heading style, finalized with
// the window shown first or only afterwards; how many paragraphs were
// composed into lines on the way.
Shown reportShown(bool pageView, bool showFirst, std::int64_t& composed) {
    auto window = std::make_unique<FWindow>();
    window->resize(800, 600);
    FPane* pane = window->ftc();
    if (pageView)
        pane->setPageViewMode();
    else
        pane->setNormalViewMode();
    if (showFirst) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    pane->ensureParagraphStyle(QStringLiteral("Heading"), {OStream::Pair(QStringLiteral("Size"), 16),
                                                           OStream::Pair(QStringLiteral("Before"), 12)});
    for (int i = 0; i < 400; ++i) {
        if (i % 40 == 0)
            pane->newParagraph(QStringLiteral("Heading"), QStringLiteral("Block %1").arg(i / 40));
        pane->AppendText(QStringLiteral("\rRow %1\t%2\t").arg(i).arg(i * 7) + QString(i % 9 * 30, QLatin1Char('w'))
                             + QStringLiteral(" end"),
                         QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    }
    pane->Finalize();
    EXPECT_EQ(pane->layoutPending(), !showFirst);
    if (!showFirst) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    EXPECT_FALSE(pane->layoutPending());
    const auto doc = pane->getDoc();
    composed = doc->composedParagraphCount();
    std::int64_t startParagraph = 0, startLine = 0, endParagraph = 0, endLine = 0;
    doc->findSelectionLines(startParagraph, startLine, endParagraph, endLine);
    return {doc->getNumberOfPages(),
            startParagraph,
            startLine,
            pane->getVScrollbar() ? pane->getVScrollbar()->maximum() : -1,
            pane->getYDisplayPosition()};
}

// Finalizing an unshown window leaves most of the layout to its showing:
// once shown, the pages, the caret's line, the scroll range and position
// are those of the window that was shown while the report was written, and
// no paragraph was composed more often.
TEST(FPaneReport, AReportFinalizedUnshownShowsAsOneComposedWhileShown) {
    for (const bool pageView : {true, false}) {
        SCOPED_TRACE(pageView ? "page view" : "normal view");
        std::int64_t composedEagerly = 0, composedLazily = 0;
        const Shown eager = reportShown(pageView, true, composedEagerly);
        const Shown lazy = reportShown(pageView, false, composedLazily);
        EXPECT_LE(composedLazily, composedEagerly);
        EXPECT_GT(eager.pages, pageView ? 3 : 0);
        EXPECT_GT(eager.caretLine, 0);
        EXPECT_NE(eager.scrollValue, 0);   // the view moved to the end
        EXPECT_EQ(lazy, eager);
    }
}

// Printing an unshown report lays out all of it first, whatever Finalize
// left for the showing.
TEST(FPaneReport, PrintingAnUnshownReportComposesAllOfIt) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->setPageViewMode();
    for (int i = 0; i < 300; ++i)
        pane->AppendText(QStringLiteral("Line %1\r").arg(i), QStringLiteral("Courier"), 10, QString(), fw::Color(),
                         QString());
    pane->Finalize();
    ASSERT_TRUE(pane->layoutPending());
    const auto doc = pane->getDoc();
    EXPECT_TRUE(doc->getParagraph(0)->isDirty());
    EXPECT_EQ(doc->getNumberOfPages(), 1);
    QImage paper(850, 1100, QImage::Format_RGB32);
    fw::Graphics g(&paper);
    fw::PrinterGeometry printer;
    printer.horizontalResolution = 100;
    printer.width = 850;
    printer.height = 1100;
    printer.pageWidth = 850;
    printer.pageHeight = 1100;
    pane->print(g, &printer, 0, 0);
    const auto printed = doc->getNumberOfPages();
    EXPECT_GT(printed, 3);
    // As many pages as the report has once laid out for the screen.
    pane->layOutPending();
    EXPECT_EQ(doc->getNumberOfPages(), printed);
}

} // namespace
