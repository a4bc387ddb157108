// Printing a formatted-text document into a PDF file through the print
// job, read back with pdfinfo and pdftotext. The printer prints Letter at
// 300 dots per inch with quarter-inch margins; the document has 1-inch
// margins and three paragraphs, the second and third starting new pages.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/gui/Printing.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FTPrinting.h"
#include "support/PdfWords.h"

namespace {

QString pdfInfo(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class PrintToPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("document.pdf"));
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    fw::PrinterSetup setup;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils, installed by dev/install-deps) are missing";
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        const QString texts[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        for (int i = 0; i < 3; ++i) {
            auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
            p->clearItems(-1);   // the text its only item
            p->appendItem(fw::Ref<tv::FTStyleRun>::make(control, texts[i], true));
            p->setPageBreak(i > 0);
            p->updatePositions(true);
            p->makeDirty();
        }
        doc->markAllParagraphsDirty();
        doc->compose();
        setup.setPageSize({612, 792});
        setup.setMargins(QMarginsF(18, 18, 18, 18));
        setup.setResolution(300);
        setup.setOutputFileName(path);
    }
    void TearDown() override { fw::PrintDialogHooks::print = nullptr; }
    // The range the print dialog hands the job.
    void chooseRange(int first, int last) {
        fw::PrintDialogHooks::print = [first, last](QPrinter& p) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(first, last);
            return true;
        };
    }
};

TEST_F(PrintToPdf, EveryPageOnItsSheetWithTheTextWhereTheMarginsPutIt) {
    double pageWidth = 0, marginLeft = 0;
    control->postPageDrawHandler = [&](fw::Graphics&, tv::FTPage&, bool printing, double scale) {
        EXPECT_TRUE(printing);
        EXPECT_DOUBLE_EQ(scale, 300.0 / 72);
        pageWidth = doc->docMargins.pageWidth;
        marginLeft = doc->margins.left;
    };
    chooseRange(1, 9999);
    ASSERT_TRUE(tv::FTPrinting::print(*doc, setup, true));
    EXPECT_DOUBLE_EQ(pageWidth, 8);
    EXPECT_DOUBLE_EQ(marginLeft, 0.75);
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    const auto pages = tvtest::pdfWordBoxes(path);
    ASSERT_EQ(pages.size(), 3);
    const QString texts[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pages[k].width, 612);
        EXPECT_EQ(pages[k].texts, QStringList({texts[k]}));
        ASSERT_EQ(pages[k].words.size(), 1);
        // The line's top one inch below the paper's edge, its left one inch in.
        EXPECT_NEAR(pages[k].words[0].top(), 72, 2.5);
        EXPECT_NEAR(pages[k].words[0].left(), 72, 1.5);
    }
    EXPECT_EQ(doc->docMargins, tv::FTUtilities::DocumentMargins{});
    EXPECT_EQ(doc->margins, tv::FTUtilities::DisplayMargins{});
}

TEST_F(PrintToPdf, ARangeAfterTheLastPagePrintsNothingAndPutsEverythingBack) {
    control->setScale(1.5, true);
    int drawn = 0;
    control->prePageDrawHandler = [&](fw::Graphics&, tv::FTPage&, bool, double) { ++drawn; };
    chooseRange(5, 7);
    ASSERT_TRUE(tv::FTPrinting::print(*doc, setup, true));
    EXPECT_EQ(drawn, 0);
    for (const auto& page : tvtest::pdfWordBoxes(path))
        EXPECT_TRUE(page.words.isEmpty());
    EXPECT_EQ(doc->docMargins, tv::FTUtilities::DocumentMargins{});
    EXPECT_EQ(doc->margins, tv::FTUtilities::DisplayMargins{});
    EXPECT_EQ(control->getScale(), 1.5);
    EXPECT_FALSE(doc->getPrinterSetup());
    EXPECT_FALSE(control->inhibitUpdates());
}

TEST_F(PrintToPdf, ACancelledDialogPrintsNothing) {
    fw::PrintDialogHooks::print = [](QPrinter&) { return false; };
    EXPECT_FALSE(tv::FTPrinting::print(*doc, setup, true));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
