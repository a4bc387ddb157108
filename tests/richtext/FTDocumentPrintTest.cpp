// Printing a document: the layout for the printable area, the job's page
// range, the page events on paper, and what is given back afterwards, also
// when a page handler throws. The printer is 300 dots per inch with Letter
// paper (2550 × 3300 dots) and a printable area of 2400 × 3150 dots whose
// corner lies at (−75, −75): quarter-inch strips all round. The document
// has 1-inch margins and 150 paragraphs of one 10-point line, so the 9-inch
// text height (648 points) holds 64 of them: three pages.
#include <gtest/gtest.h>

#include "../support/PaintKit.h"
#include "LayoutKit.h"
#include "richtext/FTPage.h"

namespace {

using Mode = tv::FormattedTextInterface::ViewMode;

// A print job that records its sheets.
class RecordingJob : public tvtest::RecordingGraphics {
public:
    int first = 1, last = 32000, copyCount = 1, sheets = 1;
    void nextPage() override { ++sheets; }
    int firstPage() const override { return first; }
    int lastPage() const override { return last; }
    int copies() const override { return copyCount; }
};

class DocumentPrint : public ::testing::Test, public tvtest::LayoutKit {
protected:
    const fw::PrinterGeometry letter300 = fw::PrinterGeometry::fromPoints(300, {612, 792}, {576, 756}, {-18, -18});
    RecordingJob job;
    QStringList pagesDrawn;   // "page scale" of every PrePageDraw

    DocumentPrint() {
        control->mode = Mode::Page;
        doc->margins = {};
        doc->docMargins = {};
        p->clearItems(-1);
        run(QStringLiteral("a"));
        for (int i = 1; i < 150; ++i)
            doc->addNewParagraph({})->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("b"), true));
        control->setScale(1.25, true);
        doc->compose();
        control->prePageDrawHandler = [this](fw::Graphics&, tv::FTPage& page, bool printing, double scale) {
            EXPECT_TRUE(printing);
            pagesDrawn << QStringLiteral("%1 %2").arg(page.getAbsolutePage()).arg(scale, 0, 'f', 4);
        };
    }
    void print() { doc->print(job, letter300, 1, 1); }
    void expectRestored() {
        EXPECT_EQ(doc->docMargins, tv::FTUtilities::DocumentMargins{});
        EXPECT_EQ(doc->margins, tv::FTUtilities::DisplayMargins{});
        EXPECT_EQ(control->getScale(), 1.25);
        EXPECT_FALSE(control->inhibitUpdates());
        EXPECT_FALSE(doc->getPrinterSetup());
        EXPECT_FALSE(doc->pagedLayout());
    }
};

TEST_F(DocumentPrint, TheDerivedPrinterValues) {
    EXPECT_EQ(letter300, (fw::PrinterGeometry{300, 2400, 3150, 2550, 3300, -75, -75}));
}

TEST_F(DocumentPrint, DuringPrintingThePageIsThePrintableAreaAndTheMarginsLoseTheStrips) {
    int checked = 0;
    control->postPageDrawHandler = [&](fw::Graphics& g, tv::FTPage&, bool printing, double scale) {
        EXPECT_TRUE(printing);
        EXPECT_DOUBLE_EQ(scale, 300.0 / 72);
        EXPECT_EQ(g.width(), 2400);   // the surface counts printer dots
        EXPECT_EQ(g.height(), 3150);
        EXPECT_DOUBLE_EQ(doc->docMargins.pageWidth, 8);
        EXPECT_DOUBLE_EQ(doc->docMargins.pageHeight, 10.5);
        for (double m : {doc->margins.left, doc->margins.right, doc->margins.top, doc->margins.bottom})
            EXPECT_DOUBLE_EQ(m, 0.75);
        EXPECT_DOUBLE_EQ(doc->getMarginWidth(), 6.5);
        EXPECT_DOUBLE_EQ(doc->getMarginHeight(), 9);
        ASSERT_TRUE(doc->getPrinterSetup());
        EXPECT_EQ(*doc->getPrinterSetup(), letter300);
        EXPECT_TRUE(control->inhibitUpdates());
        EXPECT_EQ(control->getScale(), 1);
        ++checked;
    };
    std::vector<double> firstTops;
    control->drawLineHandler = [&](auto&, auto&, auto&, bool, auto, std::int64_t page, double, double y, auto, auto,
                                   auto, bool printing, double) {
        EXPECT_TRUE(printing);
        if (std::int64_t(firstTops.size()) == page)
            firstTops.push_back(y);
    };
    print();
    EXPECT_EQ(checked, 3);
    // 0.75 inch at 300 dots per inch below the printable area's top: one inch below the paper's edge.
    ASSERT_EQ(firstTops.size(), 3u);
    for (double y : firstTops)
        EXPECT_NEAR(y, 225, 1e-9);
    expectRestored();
}

TEST_F(DocumentPrint, TheJobsRangeIsPrintedOnce) {
    struct Row {
        const char* name;
        int first, last, copies;
        Mode mode;
        QStringList pages;
        int sheets;
    };
    const QStringList all = {"0 4.1667", "1 4.1667", "2 4.1667"};
    const Row rows[] = {
        {"1 to 9999: every page, a new sheet before the second and third", 1, 9999, 1, Mode::Page, all, 3},
        {"a range from 0 starts at the first page", 0, 2, 1, Mode::Page, {"0 4.1667", "1 4.1667"}, 2},
        {"2 to 3", 2, 3, 1, Mode::Page, {"1 4.1667", "2 4.1667"}, 2},
        {"5 to 7 of three pages: nothing", 5, 7, 1, Mode::Page, {}, 1},
        {"three copies: each page once", 1, 9999, 3, Mode::Page, all, 3},
        // Fault: outside page view the document was composed as one long
        // page and only its first sheet came out.
        {"normal view prints in pages too", 1, 9999, 1, Mode::Normal, all, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->mode = row.mode;
        job.first = row.first, job.last = row.last, job.copyCount = row.copies, job.sheets = 1;
        pagesDrawn.clear();
        print();
        EXPECT_EQ(pagesDrawn, row.pages);
        EXPECT_EQ(job.sheets, row.sheets);
        expectRestored();
    }
}

TEST_F(DocumentPrint, AfterPrintingInNormalViewTheNextCompositionMakesTheLongPageAgain) {
    control->mode = Mode::Normal;
    doc->markAllParagraphsDirty();   // as the control does when it changes the view
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    print();
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    EXPECT_EQ(doc->getPage(0)->getParagraphCount(), 150);
}

TEST_F(DocumentPrint, TheNumbersGivenAreNotTheRange) {
    job.first = 2, job.last = 2;
    doc->print(job, letter300, 1, 3);
    EXPECT_EQ(pagesDrawn, QStringList({"1 4.1667"}));
}

TEST_F(DocumentPrint, AThrowingPageHandlerLeavesTheDocumentAsItWas) {
    // Fault: the page, margins, zoom and printer were put back only after a
    // print that succeeded, and the control's updates stayed inhibited.
    control->postPageDrawHandler = [](fw::Graphics&, tv::FTPage& page, bool, double) {
        if (page.getAbsolutePage() == 1)
            throw fw::IOException(QStringLiteral("the printer went away"));
    };
    EXPECT_THROW(print(), fw::IOException);
    EXPECT_EQ(pagesDrawn, QStringList({"0 4.1667", "1 4.1667"}));
    expectRestored();
}

TEST_F(DocumentPrint, APrinterWithoutResolutionOrPrintableAreaIsRefusedInWords) {
    struct Row {
        const char* name;
        fw::PrinterGeometry printer;
        const char* words;
    };
    const Row rows[] = {
        // Fault: every length was divided by the resolution, 0 included.
        {"resolution 0", {0, 2400, 3150, 2550, 3300, -75, -75}, "resolution of 0 dots per inch"},
        {"no printable area", {300, 0, 0, 2550, 3300, 0, 0}, "page setup is incomplete"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            doc->print(job, row.printer, 1, 1);
            ADD_FAILURE() << "printed";
        } catch (const fw::InvalidArgumentException& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(row.words))) << e.message().toStdString();
        }
        EXPECT_TRUE(pagesDrawn.isEmpty());
        expectRestored();
    }
}

} // namespace
