// Printing from the control: the host's print command on the stored page
// setup into a PDF (read back with pdfinfo and pdftotext), the print margin
// of edit view, the page sized to the printer's printable area, and the
// control's mode, margins, page size and update flag given back afterwards,
// also when a page handler throws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/PrinterGeometry.h"
#include "framework/gui/Printing.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "support/PdfWords.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tvtest::ControlKit;

// A surface for print to paint on without a printer: pages 1 … 32000.
struct PaperSheet {
    QImage image{200, 200, QImage::Format_ARGB32_Premultiplied};
    QPainter painter{&image};
    fw::Graphics g{&painter, 200, 200};
};

// A printer without unprintable strips, so the margins the document prints
// with are the ones the control handed it.
fw::PrinterGeometry borderlessPrinter(std::int64_t dpi, double widthInches, double heightInches) {
    fw::PrinterGeometry p;
    p.horizontalResolution = dpi;
    p.width = p.pageWidth = std::int64_t(widthInches * double(dpi));
    p.height = p.pageHeight = std::int64_t(heightInches * double(dpi));
    return p;
}

struct Seen {
    int pages = 0;
    tv::FTUtilities::DisplayMargins margins{};
    double pageWidth = 0, pageHeight = 0;
    bool pageView = false, inhibited = false;
};

void watchPrinting(tv::FormattedText& c, Seen& seen) {
    c.PrePageDraw.bind([&c, &seen](fw::Graphics&, tv::FTPage&, bool printing, double) {
        if (!printing)
            return;
        ++seen.pages;
        seen.margins = c.getDoc()->getDisplayMargins();
        seen.pageWidth = c.getDoc()->getPageWidth();
        seen.pageHeight = c.getDoc()->getPageHeight();
        seen.pageView = c.isPageViewMode();
        seen.inhibited = c.inhibitUpdates();
    });
}

TEST(FormattedTextPrint, TheJobsPageRangePrintsThosePagesOnTheStoredPageSetup) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils, installed by dev/install-deps) are missing";
    ControlKit kit(400, 300);
    kit.open();
    // Five pages of two paragraphs each, every odd paragraph starting a page.
    QStringList lines;
    for (int page = 1; page <= 5; ++page)
        lines << QStringLiteral("Page%1top").arg(page) << QStringLiteral("Page%1end").arg(page);
    kit.setText(lines.join(QLatin1Char('\r')));
    for (int i = 2; i < 10; i += 2)
        kit.doc()->getParagraph(i)->setPageBreak(true);
    kit.refresh();
    ASSERT_EQ(kit.doc()->getNumberOfPages(), 5);

    fw::PrinterSetup landscape;
    landscape.setLandscape(true);
    tv::App().PageSetupStr = landscape.setupString();
    fw::PrintDialogHooks::print = [](QPrinter& p) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    const bool printed = kit.control->printJob(true, pdf);
    fw::PrintDialogHooks::print = nullptr;
    tv::App().PageSetupStr.clear();
    ASSERT_TRUE(printed);

    EXPECT_TRUE(tvtest::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << tvtest::pdfInfo(pdf).toStdString();
    const auto pages = tvtest::pdfWordBoxes(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_GT(pages[0].width, pages[0].height);   // the stored setup's landscape paper
    EXPECT_EQ(pages[0].texts, QStringList({QStringLiteral("Page2top"), QStringLiteral("Page2end")}));
    EXPECT_EQ(pages[1].texts, QStringList({QStringLiteral("Page3top"), QStringLiteral("Page3end")}));
}

// Fault: a spaced run printed with its gaps many times as wide as the
// screen's (Qt widens the spacing by the printer's resolution over the
// screen's), so that spread letters landed on the next word. Each letter
// stands apart as a word of its own: where pdftotext finds it on the page,
// counted from the first, is where the screen's layout puts it, at every
// spacing, narrowed ones too.
TEST(FormattedTextPrint, CharacterSpacingPrintsAsTheScreenShowsIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    const QStringList letters = {QStringLiteral("W"), QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("E"),
                                 QStringLiteral("M")};
    QTemporaryDir dir;
    for (const std::int64_t spacing : {0, 5, 10, 20, 50, -5}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        ControlKit kit(400, 300);
        kit.open();
        kit.setText(letters.join(QLatin1Char(' ')));
        kit.control->selectAll();
        kit.control->changeCharacterSpacing(spacing);
        kit.refresh();
        const auto paragraph = kit.doc()->getParagraph(0);
        ASSERT_TRUE(paragraph);
        QList<double> screen;
        for (qsizetype i = 0; i < letters.size(); ++i)
            screen.append(double(paragraph->getCaretOffset(2 * i, false) - paragraph->getCaretOffset(0, false)));
        ASSERT_GT(screen.last(), 0);

        const QString pdf = dir.filePath(QStringLiteral("spaced%1.pdf").arg(spacing));
        ASSERT_TRUE(kit.control->printJob(false, pdf));
        const auto pages = tvtest::pdfWordBoxes(pdf);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_EQ(pages[0].texts, letters);
        // The screen's caret stands on whole pixels: up to one and a half
        // apart, where the fault put the last letter at a spacing of 10 a
        // hundred points further out.
        for (qsizetype i = 0; i < letters.size(); ++i)
            EXPECT_NEAR(pages[0].words[i].left() - pages[0].words[0].left(), screen[i], 1.5)
                << letters[i].toStdString();
    }
}

TEST(FormattedTextPrint, ACancelledDialogPrintsNothing) {
    ControlKit kit(300, 200);
    kit.open();
    Seen seen;
    watchPrinting(*kit.control, seen);
    fw::PrintDialogHooks::print = [](QPrinter&) { return false; };
    QTemporaryDir dir;
    EXPECT_FALSE(kit.control->printJob(true, dir.filePath(QStringLiteral("none.pdf"))));
    fw::PrintDialogHooks::print = nullptr;
    EXPECT_EQ(seen.pages, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
}

TEST(FormattedTextPrint, EditAndSingleViewPrintWithThePrintMarginOtherViewsWithTheirOwn) {
    using M = tv::FTUtilities::DisplayMargins;   // top, bottom, left, right
    const struct {
        const char* name;
        tv::FormattedText::Display_Mode mode;
        M before;
        M printed;
    } rows[] = {
        {"edit view, every margin the view's own", tv::FormattedText::Display_Mode::Edit, {0.06, 0.06, 0.06, 0.06},
         {0.5, 0.5, 0.5, 0.5}},
        {"edit view, a left margin set apart", tv::FormattedText::Display_Mode::Edit, {0.06, 0.06, 0.3, 0.06},
         {0.5, 0.5, 0.8, 0.5}},
        {"single view", tv::FormattedText::Display_Mode::Single, {0.06, 0.2, 0.06, 0.06}, {0.5, 0.7, 0.5, 0.5}},
        {"page view keeps its margins", tv::FormattedText::Display_Mode::Page, {1, 1, 0.75, 1}, {1, 1, 0.75, 1}},
        {"normal view keeps its margins", tv::FormattedText::Display_Mode::Normal, {1, 1, 0.75, 1}, {1, 1, 0.75, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ControlKit kit(300, 200);
        kit.open();
        auto& c = *kit.control;
        c.EditViewPrintMargin = 0.5;
        if (row.mode == tv::FormattedText::Display_Mode::Edit)
            c.setEditViewMode(c.EditViewMargin);
        else if (row.mode == tv::FormattedText::Display_Mode::Single)
            c.setSingleViewMode(c.EditViewMargin);
        else if (row.mode == tv::FormattedText::Display_Mode::Normal)
            c.setNormalViewMode();
        ASSERT_EQ(c.Mode, row.mode);
        kit.doc()->setMargins(row.before);
        kit.setText(QStringLiteral("Some text to print"));
        const double width = kit.doc()->getPageWidth(), height = kit.doc()->getPageHeight();
        Seen seen;
        watchPrinting(c, seen);
        PaperSheet sheet;
        const auto printer = borderlessPrinter(72, 8.5, 11);
        c.print(sheet.g, &printer, -1, -1);
        EXPECT_EQ(seen.pages, 1);
        EXPECT_TRUE(seen.pageView);
        EXPECT_TRUE(seen.inhibited);
        EXPECT_NEAR(seen.margins.top, row.printed.top, 1e-9);
        EXPECT_NEAR(seen.margins.bottom, row.printed.bottom, 1e-9);
        EXPECT_NEAR(seen.margins.left, row.printed.left, 1e-9);
        EXPECT_NEAR(seen.margins.right, row.printed.right, 1e-9);
        // Afterwards the screen's view again.
        EXPECT_EQ(c.Mode, row.mode);
        EXPECT_EQ(kit.doc()->getDisplayMargins(), row.before);
        EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), width);
        EXPECT_DOUBLE_EQ(kit.doc()->getPageHeight(), height);
        EXPECT_FALSE(c.inhibitUpdates());
    }
}

TEST(FormattedTextPrint, PagesTakeThePrintableAreaWhilePrintingAndTheirOwnSizeAfter) {
    ControlKit kit(300, 200);
    kit.open();
    auto& c = *kit.control;
    kit.doc()->setPageSize(6, 4);
    kit.setText(QStringLiteral("Text"));
    Seen seen;
    watchPrinting(c, seen);
    PaperSheet sheet;
    fw::PrinterGeometry printer;   // 5100 × 6600 dots at 600 per inch
    printer.horizontalResolution = 600;
    printer.width = printer.pageWidth = 5100;
    printer.height = printer.pageHeight = 6600;
    c.print(sheet.g, &printer, -1, -1);
    EXPECT_EQ(seen.pages, 1);
    EXPECT_DOUBLE_EQ(seen.pageWidth, 8.5);
    EXPECT_DOUBLE_EQ(seen.pageHeight, 11);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), 6);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageHeight(), 4);
}

// A control in edit view that prints with half-inch margins.
class EditViewPrinting : public ::testing::Test {
protected:
    ControlKit kit{300, 200};
    tv::FormattedText& c = *kit.control;
    PaperSheet sheet;
    void SetUp() override {
        kit.open();
        c.setEditViewMode(c.EditViewMargin);
        c.EditViewPrintMargin = 0.5;
        kit.setText(QStringLiteral("Text"));
    }
};

TEST_F(EditViewPrinting, WithoutAPrinterNothingHappens) {
    Seen seen;
    watchPrinting(c, seen);
    c.print(sheet.g, nullptr, -1, -1);
    EXPECT_EQ(seen.pages, 0);
    EXPECT_TRUE(c.isEditViewMode());
    EXPECT_EQ(kit.doc()->getDisplayMargins(), (tv::FTUtilities::DisplayMargins{0.06, 0.06, 0.06, 0.06}));
}

TEST_F(EditViewPrinting, APrinterWithoutResolutionIsRefusedAndChangesNothing) {
    const auto margins = kit.doc()->getDisplayMargins();
    const double width = kit.doc()->getPageWidth();
    auto printer = borderlessPrinter(300, 8.5, 11);
    printer.horizontalResolution = 0;
    EXPECT_THROW(c.print(sheet.g, &printer, -1, -1), fw::InvalidArgumentException);
    EXPECT_TRUE(c.isEditViewMode());
    EXPECT_EQ(kit.doc()->getDisplayMargins(), margins);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), width);
    EXPECT_FALSE(c.inhibitUpdates());
}

// A page handler that fails stops the printing; the control must still be
// the one the user had: edit view, its narrow margins, its page (edit
// view's follows the display), updates on.
TEST_F(EditViewPrinting, AFailingPageHandlerLeavesTheControlAsItWas) {
    const auto margins = kit.doc()->getDisplayMargins();
    const double width = kit.doc()->getPageWidth(), height = kit.doc()->getPageHeight();
    c.PostPageDraw.bind([](fw::Graphics&, tv::FTPage&, bool printing, double) {
        if (printing)
            throw fw::RuntimeException(QStringLiteral("the host's page footer failed"));
    });
    const auto printer = borderlessPrinter(300, 8.5, 11);
    EXPECT_THROW(c.print(sheet.g, &printer, -1, -1), fw::RuntimeException);
    EXPECT_TRUE(c.isEditViewMode());
    EXPECT_EQ(kit.doc()->getDisplayMargins(), margins);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), width);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageHeight(), height);
    EXPECT_FALSE(c.inhibitUpdates());
    EXPECT_DOUBLE_EQ(c.getScale(), 1.0);
}

} // namespace
