// Printing from the pane: the saved page setup, the question when the paper
// differs from the document's page, the PDF proposed beside the document
// when no printer is installed (read back with pdfinfo and pdftotext), the
// pane's page margins in page view for the run and everything given back
// afterwards, also when a page fails; the printed decoration in 12-point
// type; and the page decoration's texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/App.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/core/Graphics.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TestHooks.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "support/DialogAnswers.h"
#include "support/PdfWords.h"

namespace {

using namespace tv;

bool popplerMissing() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

class FPanePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the window opens, which takes its page from it.
        useLetterPaper();
        window = new FWindow;
        pane = window->ftc();
        pane->AppendText(QStringLiteral("First page\rSecond page"), QStringLiteral("Courier"), 12, QString(),
                         fw::Color(), QString());
        pane->getDoc()->getParagraph(1)->setPageBreak(true);
        pane->updatePages(true, true);
        fw::PrintDialogHooks::printersInstalled = [] { return false; };
        fw::TestHooks::setActive(true);
    }
    void TearDown() override {
        fw::TestHooks::setActive(false);
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::pageSetup = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
        delete window.data();
    }
    static void useLetterPaper() {
        fw::PrinterSetup letter;
        letter.setPageSize(QSizeF(612, 792));
        // No unprintable strips: the document prints with the pane's margins as they are.
        letter.setMargins(QMarginsF(0, 0, 0, 0));
        App().PageSetupStr = letter.setupString();
    }
    // The print dialog answered with OK; what it proposed is kept.
    void confirmPrinting() {
        fw::PrintDialogHooks::print = [this](QPrinter& p) {
            ++dialogs;
            proposed = p.outputFileName();
            return true;
        };
    }

    QPointer<FWindow> window;
    FPane* pane = nullptr;
    int dialogs = 0;
    QString proposed;
    QTemporaryDir dir;
};

TEST_F(FPanePrintTest, APaperThatDiffersFromThePageAsksFirst) {
    struct Row {
        const char* name;
        double width, height;
        bool asks;
        int answer;   // 1 OK, 0 Cancel
        bool prints;
        bool setsUpThePage;
    };
    const Row rows[] = {
        {"letter on letter paper", 8.5, 11, false, 0, true, false},
        {"within a point", 8.51, 11.01, false, 0, true, false},
        {"A4 on letter paper, OK", 8.27, 11.69, true, 1, true, false},
        // Cancel stopped without the page setup its text promises.
        {"A4 on letter paper, Cancel", 8.27, 11.69, true, 0, false, true},
    };
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("doc.tavrodoc")));
    int setups = 0;
    fw::PrintDialogHooks::pageSetup = [&setups](QPrinter& p) {
        ++setups;
        p.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pane->PageWidth = row.width;
        pane->PageHeight = row.height;
        dialogs = setups = 0;
        confirmPrinting();
        tvtest::SeenDialog seen;
        if (row.asks)
            tvtest::answerMessage(row.answer, &seen);
        pane->DoPrint();
        EXPECT_EQ(dialogs, row.prints ? 1 : 0);
        EXPECT_EQ(setups, row.setsUpThePage ? 1 : 0);
        if (row.setsUpThePage) {
            // The page now follows the setup chosen: letter paper.
            EXPECT_DOUBLE_EQ(pane->PageWidth, 8.5);
            EXPECT_DOUBLE_EQ(pane->PageHeight, 11);
        }
        if (row.asks) {
            EXPECT_EQ(seen.kind, QStringLiteral("Confirm"));
            EXPECT_EQ(seen.heading, QStringLiteral("Printer Setup Page Size Differs from Document"));
            EXPECT_TRUE(seen.description.contains(QStringLiteral("does not correspond to that of this document")))
                << seen.description.toStdString();
        }
    }
}

TEST_F(FPanePrintTest, ThePageSetupIsAskedForOnlyWhenNoneIsSavedAndAPrinterIsThere) {
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("doc.tavrodoc")));
    int setups = 0;
    fw::PrintDialogHooks::pageSetup = [&setups](QPrinter& p) {
        ++setups;
        p.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
    struct Row {
        const char* name;
        bool saved, printers;
        int setups;
    };
    const Row rows[] = {
        {"a saved setup", true, true, 0},
        {"none saved, a printer", false, true, 1},
        {"none saved, no printer", false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setups = dialogs = 0;
        if (row.saved)
            useLetterPaper();
        else
            App().PageSetupStr.clear();
        fw::PrintDialogHooks::printersInstalled = [&row] { return row.printers; };
        // The print dialog cancelled: nothing needs a printer.
        fw::PrintDialogHooks::print = [this](QPrinter&) {
            ++dialogs;
            return false;
        };
        // The defaults may not be letter paper: OK to the size question.
        tvtest::answerMessage(1);
        pane->DoPrint();
        fw::TestHooks::reset();
        fw::TestHooks::setActive(true);
        EXPECT_EQ(setups, row.setups);
        EXPECT_EQ(dialogs, 1);
    }
    fw::PrintDialogHooks::pageSetup = nullptr;
}

TEST_F(FPanePrintTest, WithoutAPrinterThePdfBesideTheDocumentHoldsEveryPage) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils, installed by dev/install-deps) are missing";
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("notes.tavrodoc")));
    window->setTitle(QStringLiteral("notes"));
    confirmPrinting();
    pane->DoPrint();
    const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
    EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(pdf));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(tvtest::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << tvtest::pdfInfo(pdf).toStdString();
    const auto pages = tvtest::pdfWordBoxes(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].texts.join(' ').contains(QStringLiteral("First page")));
    EXPECT_TRUE(pages[1].texts.join(' ').contains(QStringLiteral("Second page")));
}

TEST_F(FPanePrintTest, EveryPrintedPageCarriesTheDecorationTheStylePanelSwitchesOn) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils, installed by dev/install-deps) are missing";
    ASSERT_NE(window->ccStyl(), nullptr);
    window->ccStyl()->chkTitle->setValue(true);
    window->ccStyl()->chkPage->setValue(true);
    window->ccStyl()->chkTime->setValue(true);
    pane->LeftMargin = pane->RightMargin = pane->TopMargin = pane->BottomMargin = 1;
    window->setTitle(QStringLiteral("Decorated"));
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("Decorated.tavrodoc")));
    confirmPrinting();
    pane->DoPrint();
    const auto pages = tvtest::pdfWordBoxes(dir.filePath(QStringLiteral("Decorated.pdf")));
    ASSERT_EQ(pages.size(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const auto& page = pages[n];
        const auto box = [&page](const QString& word) {
            const auto i = page.texts.indexOf(word);
            return i < 0 ? QRectF() : page.words[i];
        };
        // The title centred above the top margin (72 points down, 72 in from each side).
        const QRectF title = box(QStringLiteral("Decorated"));
        ASSERT_FALSE(title.isNull()) << page.texts.join(' ').toStdString();
        EXPECT_NEAR(title.center().x(), 306, 2);
        EXPECT_LT(title.bottom(), 72);
        // "Page n of 2" ends at the right margin, "Not saved" (no file yet) starts at the left.
        const QRectF count = page.words.value(page.texts.lastIndexOf(QStringLiteral("2")));
        EXPECT_EQ(page.texts.mid(page.texts.size() - 4),
                  (QStringList{QStringLiteral("Page"), QString::number(n + 1), QStringLiteral("of"),
                               QStringLiteral("2")}));
        EXPECT_NEAR(count.right(), 540, 2);
        EXPECT_GT(count.top(), 720);
        const QRectF saved = box(QStringLiteral("Not"));
        ASSERT_FALSE(saved.isNull());
        EXPECT_NEAR(saved.left(), 72, 2);
        EXPECT_NEAR(saved.top(), count.top(), 1);
        // Each line in 12-point type, as the body's 12-point line beside it:
        // pdftotext's box is the font's ascent and descent, some 1.16 em. The
        // printer's pixels once made them about 0.8 points high.
        const QRectF body = box(n == 0 ? QStringLiteral("First") : QStringLiteral("Second"));
        ASSERT_FALSE(body.isNull());
        for (const QRectF& line : {title, saved, count}) {
            EXPECT_NEAR(line.height(), 12 * 1.16, 1.5);
            EXPECT_NEAR(line.height(), body.height(), 1.5);
        }
    }
    // Switched off, nothing of it is drawn.
    window->ccStyl()->chkTitle->setValue(false);
    window->ccStyl()->chkPage->setValue(false);
    window->ccStyl()->chkTime->setValue(false);
    pane->DoPrint();
    const auto plain = tvtest::pdfWordBoxes(dir.filePath(QStringLiteral("Decorated.pdf")));
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0].texts, (QStringList{QStringLiteral("First"), QStringLiteral("page")}));
}

TEST_F(FPanePrintTest, OnlyPageViewDrawsTheDecoration) {
    window->ccStyl()->chkPage->setValue(true);
    const auto page = pane->getDoc()->getPage(0);
    ASSERT_TRUE(page);
    // Whether the decoration put anything on a white sheet.
    const auto drawsOnSheet = [&] {
        QImage sheet(700, 900, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            fw::Graphics g(&painter, 700, 900);
            pane->Event_PostPageDraw(g, *page, false, 1);
        }
        QImage white(sheet.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        return sheet != white;
    };
    pane->Mode = FormattedText::Display_Mode::Page;
    EXPECT_TRUE(drawsOnSheet());
    pane->Mode = FormattedText::Display_Mode::Normal;
    EXPECT_FALSE(drawsOnSheet());
}

// Before any page setup is saved, a new document's page is the paper the
// printer setup starts with: its first print asked whether to go on on
// other paper (the document said Letter where the setup said A4), and its
// RTF named Letter.
TEST_F(FPanePrintTest, ANewDocumentsFirstPrintFindsItsPageOnThePaper) {
    App().PageSetupStr.clear();
    auto* fresh = new FWindow;
    const fw::PrinterSetup defaults;
    EXPECT_NEAR(fresh->ftc()->PageWidth, defaults.pageWidth() / 72.0, 1e-9);
    EXPECT_NEAR(fresh->ftc()->PageHeight, defaults.pageHeight() / 72.0, 1e-9);
    EXPECT_FALSE(fresh->ftc()->XChanged);
    // The print dialog comes first, and is cancelled here.
    fw::PrintDialogHooks::print = [this](QPrinter&) {
        ++dialogs;
        return false;
    };
    fresh->ftc()->DoPrint();   // a question would find no answer
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    delete fresh;
}

TEST_F(FPanePrintTest, ANewDocumentProposesItsTitleInDocuments) {
    window->setTitle(QStringLiteral("a/b"));
    EXPECT_EQ(pane->proposedPdfFile().name(), QStringLiteral("a-b.pdf"));
    EXPECT_EQ(pane->proposedPdfFile().parent().nativePath(), fw::Folders::documents().nativePath());
}

TEST_F(FPanePrintTest, TheRunPrintsInPageViewWithThePanesMarginsAndGivesEverythingBack) {
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("doc.tavrodoc")));
    pane->Mode = FormattedText::Display_Mode::Normal;
    const auto d = pane->getDoc();
    d->setMargins(0.5, 0.5, 0.5, 0.5);
    const auto before = d->getDisplayMargins();
    pane->LeftMargin = 1.5;
    pane->RightMargin = 1.25;
    pane->TopMargin = 1;
    pane->BottomMargin = 0.75;
    FTUtilities::DisplayMargins seen{};
    bool pageView = false, inhibited = false, fail = false;
    pane->PrePageDraw.bind([&](fw::Graphics&, FTPage&, bool printing, double) {
        if (!printing)
            return;
        seen = pane->getDoc()->getDisplayMargins();
        pageView = pane->isPageViewMode();
        inhibited = pane->inhibitUpdates();
        if (fail)
            throw fw::RuntimeException(QStringLiteral("the page failed"));
    });
    confirmPrinting();
    pane->DoPrint();
    EXPECT_EQ(seen.left, 1.5);
    EXPECT_EQ(seen.right, 1.25);
    EXPECT_EQ(seen.top, 1);
    EXPECT_EQ(seen.bottom, 0.75);
    EXPECT_TRUE(pageView);
    EXPECT_TRUE(inhibited);
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "after a failed page" : "after the run");
        if (failing) {
            fail = true;
            EXPECT_THROW(pane->DoPrint(), fw::RuntimeException);
        }
        EXPECT_TRUE(pane->isNormalViewMode());
        EXPECT_EQ(pane->getDoc()->getDisplayMargins(), before);
        EXPECT_FALSE(pane->inhibitUpdates());
    }
}

TEST_F(FPanePrintTest, TheDecorationTexts) {
    window->setTitle(QStringLiteral("Report"));
    pane->AppendText(QStringLiteral("\rThird\rFourth"), QStringLiteral("Courier"), 12, QString(), fw::Color(),
                     QString());
    pane->getDoc()->getParagraph(2)->setPageBreak(true);
    pane->getDoc()->getParagraph(3)->setPageBreak(true);
    pane->updatePages(true, true);
    ASSERT_EQ(pane->getDoc()->getNumberOfPages(), 4);
    auto texts = pane->pageDecoration(2, true, true, true);
    EXPECT_EQ(texts.title, QStringLiteral("Report"));
    EXPECT_EQ(texts.page, QStringLiteral("Page 3 of 4"));
    EXPECT_EQ(texts.saved, QStringLiteral("Not saved"));

    const QString path = dir.filePath(QStringLiteral("r.tavrodoc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    pane->itsFile = fw::FolderItem::fromNativePath(path);
    texts = pane->pageDecoration(0, false, true, false);
    EXPECT_TRUE(texts.title.isEmpty());
    EXPECT_TRUE(texts.page.isEmpty());
    EXPECT_TRUE(texts.saved.contains(
        QRegularExpression(QStringLiteral("^Saved \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))))
        << texts.saved.toStdString();
}

} // namespace
