// Printing a formatted-text document into a PDF file through the print
// job, read back with pdfinfo and pdftotext. The printer prints Letter at
// 300 dots per inch with quarter-inch margins; the document has 1-inch
// margins and three paragraphs, the second and third starting new pages.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/Graphics.h"
#include "framework/gui/Printing.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FTPrinting.h"
#include "support/PdfWords.h"
#include "support/TestSupport.h"

namespace {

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
    EXPECT_TRUE(tvtest::pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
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

// What a user opens: a document file, an RTF file and a plain text file,
// each read into a document that lays itself out in pages, paints a page
// and prints to a PDF with as many sheets as it has pages and its text
// where its own margins put it on the paper.
TEST_F(PrintToPdf, FilesOfEveryKindReadComposePaintAndPrintWithTheirPagesAndMargins) {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Line%1").arg(i);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl2160\\margr1440\\margt2160\\margb1440 ");
    for (int i = 1; i <= 90; ++i)
        rtf += QStringLiteral("{\\b Para%1} text\\par ").arg(i);
    rtf += QLatin1Char('}');
    QFile report(tvtest::dataPath(QStringLiteral("report.tavrodoc")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    struct Row {
        const char* name;
        QString text;
        void (tv::FTDocument::*read)(const QString&);
        QString firstWord;   // empty: the file's first line is centred, its place not checked
        double left, top;    // where the first word starts on the paper, points
    };
    const std::vector<Row> rows = {
        {"a document file", QString::fromUtf8(report.readAll()), &tv::FTDocument::setXML, {}, 0, 0},
        // Plain text has no page of its own: it keeps the one-inch margins the
        // document file left.
        {"a plain text file", lines.join(QLatin1Char('\n')), &tv::FTDocument::setText, QStringLiteral("Line1"), 72, 72},
        {"an RTF file", rtf, &tv::FTDocument::setRTF, QStringLiteral("Para1"), 108, 108},
    };
    chooseRange(1, 9999);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc->deleteAll();
        ((*doc).*r.read)(r.text);
        doc->markAllParagraphsDirty();
        doc->compose();
        const auto pages = doc->getNumberOfPages();
        ASSERT_GT(pages, r.firstWord.isEmpty() ? 0 : 1);
        QImage image(612, 792, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            fw::Graphics g(&image);
            EXPECT_GT(doc->drawPage(g, 0, false, 1), 0);
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 100);
        const auto pageBefore = doc->docMargins;
        const auto marginsBefore = doc->margins;
        QFile::remove(path);
        ASSERT_TRUE(tv::FTPrinting::print(*doc, setup, true));
        EXPECT_TRUE(tvtest::pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
        const auto sheets = tvtest::pdfWordBoxes(path);
        ASSERT_EQ(sheets.size(), pages);
        ASSERT_FALSE(sheets[0].words.isEmpty());
        if (!r.firstWord.isEmpty()) {
            EXPECT_EQ(sheets[0].texts[0], r.firstWord);
            EXPECT_NEAR(sheets[0].words[0].left(), r.left, 1.5);
            EXPECT_NEAR(sheets[0].words[0].top(), r.top, 2.5);
        }
        EXPECT_EQ(doc->docMargins, pageBefore);
        EXPECT_EQ(doc->margins, marginsBefore);
    }
}

} // namespace
