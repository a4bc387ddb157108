// Printing a new document as the user does it: text typed with real keys,
// File › Print by its shortcut, the print dialog confirmed; without a
// printer the PDF proposed beside the document's file holds the text, read
// back with pdftotext. A long document prints under the box with Stop, the
// web server answered meanwhile, and a save meanwhile writes the document as
// it was; Stop, Escape or a signal end it with the PDF as it was before.
// The print of every window that prints (a document's, a script's, a text
// window's) shows the box with Stop at the program's own delay, never
// before it. A print that cannot write its PDF (a full disk, a name the disk
// does not take, another user's link in a folder every user may write) says
// why and changes nothing, and Page Setup's Cancel
// leaves the document's page as it was.
#include <cerrno>

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>

#include "DocumentInputFixture.h"
#include "framework/core/Folders.h"
#include "framework/gui/Application.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Printing.h"
#include "framework/gui/RunningBox.h"
#include "server/ServerKit.h"
#include "support/LoopbackRequest.h"
#include "support/PdfWords.h"
#include "support/PlantedLink.h"
#include "support/RefusedWrites.h"
#include "support/SquareFonts.h"
#include "util/WorkProgress.h"
#include "framework/core/Clock.h"
#include "script/FSWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class DocumentPrintInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        fw::PrinterSetup letter;
        letter.setPageSize(QSizeF(612, 792));
        App().PageSetupStr = letter.setupString();
        fw::PrintDialogHooks::printersInstalled = [] { return false; };
        fw::PrintDialogHooks::print = [this](QPrinter& p) {
            proposed = p.outputFileName();
            return true;
        };
    }
    void TearDown() override {
        RunningWork::onEventsForTests = nullptr;
        RunningWork::setBoxAfterMs(1000);
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
        DocumentInputFixture::TearDown();
    }

    // The document file `name` of kLetterDocument opened in front, its print
    // dialog answered OK with the PDF file `pdf` beside it.
    FWindow* openPrintingTo(const QString& name, const QString& pdf);
    // The PDF files in the test's folder, and what a print writes before it
    // places its file.
    QStringList printedFiles() const {
        return QDir(root.nativePath())
            .entryList({QStringLiteral("*.pdf"), QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The formatted pane of a script's or a document's window; none in a text window.
    static FormattedText* formattedPaneOf(fw::Window& w) {
        if (auto* script = dynamic_cast<FSWindow*>(&w))
            return script->ftc();
        if (auto* document = dynamic_cast<FWindow*>(&w))
            return document->ftc();
        return nullptr;
    }
    // The print dialog answered OK with the PDF file `pdf`.
    static void answerPrintInto(const QString& pdf) {
        fw::PrintDialogHooks::print = [pdf](QPrinter& p) {
            p.setOutputFileName(pdf);
            return true;
        };
    }
    // The pane of a printing window that the keys go to.
    static QWidget* keysOf(fw::Window& w) {
        if (FormattedText* formatted = formattedPaneOf(w))
            return formatted;
        if (auto* text = dynamic_cast<TextWindow*>(&w))
            return text->txt()->qt();
        return nullptr;
    }

    QString proposed;
};

TEST_F(DocumentPrintInputTest, ThePrintShortcutWritesTheProposedPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    ASSERT_TRUE(newDocument());
    // As after a save: the document has its file in the test's folder.
    pane->itsFile = write(QStringLiteral("printed.tavrodoc"), QByteArray());
    window->setTitle(QStringLiteral("printed"));
    QTest::keyClicks(pane, QStringLiteral("Printed words"));
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    const QString expected = pathOf(QStringLiteral("printed.pdf"));
    ASSERT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(expected));
    const auto pages = tvtest::pdfWordBoxes(proposed);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].texts.join(' ').contains(QStringLiteral("Printed words")));
}

// A document without a file proposes its title in Documents, as a net
// without one does, whatever folder was chosen last.
TEST_F(DocumentPrintInputTest, ANewDocumentsPrintProposesItsTitleInDocuments) {
    ASSERT_TRUE(newDocument());
    window->setTitle(QStringLiteral("Plan"));
    chooseFile(pathOf(QStringLiteral("s.tscript")));
    ASSERT_FALSE(fw::Dialogs::saveFile({}, QStringLiteral("s.tscript")).isEmpty());
    fw::PrintDialogHooks::print = [this](QPrinter& p) {
        proposed = p.outputFileName();
        return false;
    };
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(fw::Folders::documents().nativePath() + QStringLiteral("/Plan.pdf")));
}

// A document of two paragraphs on Letter paper, as a file holds it.
const QByteArray kLetterDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><version c=\"Tavrola\" ft=\"\" fv=\"\" dt=\"\"/>"
    "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs><FTParagraph a=\"1\">"
    "<FTStyleRun t=\"Dear friend,\"/></FTParagraph><FTParagraph a=\"1\"><FTStyleRun t=\"the meeting is on "
    "Monday.\"/></FTParagraph></Paragraphs></root>";

FWindow* DocumentPrintInputTest::openPrintingTo(const QString& name, const QString& pdf) {
    const fw::FolderItem file = write(name, kLetterDocument);
    auto* w = dynamic_cast<FWindow*>(openInFront(file));
    fw::PrintDialogHooks::print = [path = pathOf(pdf)](QPrinter& printer) {
        printer.setOutputFileName(path);
        return true;
    };
    return w;
}

// The document XML of `count` one-line paragraphs ("Entry 0 of …").
QString longDocumentXML(int count) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><document dt=\"\"/>"
                                 "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs>");
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<FTParagraph as=\"0.18\" ls=\"1\" a=\"1\"><FTStyleRun f=\"DejaVu Sans\" s=\"12\" "
                              "t=\"Entry %1 of the long list.\"/></FTParagraph>")
                   .arg(i);
    return xml + QStringLiteral("</Paragraphs></root>");
}

TEST_F(DocumentPrintInputTest, ALongPrintStaysAnsweredAndStopsWithThePdfAsItWas) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils, installed by dev/install-deps) are missing";
    enum class End { Stop, Escape, Signal, None };
    const struct {
        const char* name;
        End end;
    } rows[] = {
        {"Stop clicked", End::Stop},
        {"Escape on the box", End::Escape},
        {"a signal that ends the program", End::Signal},
        {"ran to its end", End::None},
    };
    tvtest::FakeManager partner;
    partner.flags = 16;
    cServerSocket server(&partner, fw::Ref<tvtest::LogCapture>::make());
    const int port = tvtest::listenOnAFreePort(server);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(newDocument());
    constexpr int kParagraphs = 20000;
    pane->setXML(longDocumentXML(kParagraphs));
    window->setTitle(QStringLiteral("Long"));
    const QString pdf = pathOf(QStringLiteral("Long.pdf"));
    answerPrintInto(pdf);
    RunningWork::setBoxAfterMs(0);
    const auto mode = pane->Mode;
    const auto margins = pane->getDoc()->getDisplayMargins();
    const QString xmlBefore = pane->fileXML();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write(QStringLiteral("Long.pdf"), "the PDF printed before");
        tvtest::LoopbackRequest request;
        bool ended = false;
        QString boxText;
        bool savedAnother = false;
        RunningWork::onEventsForTests = [&](QWidget& w) {
            auto* box = dynamic_cast<fw::RunningBox*>(&w);
            if (ended || !box || !box->isVisible())
                return;
            boxText = box->text();
            if (!request.started())
                request.start(port);
            // What a save meanwhile writes (a Quit asked from the box asks
            // whether to save), at every look while the document composes
            // and its pages print: the document as it was before the print.
            // Its own steps, made from the box's events, are not the print's.
            if (row.end == End::None) {
                const WorkProgress::Listening fromTheBox(nullptr);
                savedAnother = savedAnother || pane->fileXML() != xmlBefore;
            }
            if (!request.answered() || row.end == End::None)
                return;
            ended = true;
            if (row.end == End::Stop)
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            else if (row.end == End::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                fw::Application::setTerminationSignalledForTests(true);
        };
        // The box went with its print: the window is in front again.
        activate(window);
        QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
        RunningWork::onEventsForTests = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        EXPECT_EQ(boxText, QStringLiteral("Printing \u201CLong\u201D\u2026"));
        EXPECT_TRUE(request.answered()) << "the server did not answer while the document printed";
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<fw::RunningBox*>(top), nullptr) << "the box stayed";
        EXPECT_EQ(QDir(root.nativePath()).entryList({QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        EXPECT_EQ(pane->Mode, mode);
        EXPECT_EQ(pane->getDoc()->getDisplayMargins(), margins);
        EXPECT_FALSE(savedAnother) << "a save during the print wrote another document";
        EXPECT_EQ(pane->fileXML(), xmlBefore);
        if (row.end != End::None) {
            EXPECT_TRUE(ended) << "the print ended before it was stopped";
            EXPECT_EQ(root.child(QStringLiteral("Long.pdf")).readAll(), QByteArray("the PDF printed before"));
            continue;
        }
        const auto pages = tvtest::pdfWordBoxes(pdf);
        ASSERT_GT(pages.size(), 100);
        EXPECT_TRUE(tvtest::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages.size()))));
        EXPECT_TRUE(pages.first().texts.join(QLatin1Char(' ')).contains(QStringLiteral("Entry 0 of the long list.")))
            << pages.first().texts.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(pages.last().texts.join(QLatin1Char(' ')).contains(QStringLiteral("Entry %1 of the long list.").arg(kParagraphs - 1)))
            << pages.last().texts.join(QLatin1Char(' ')).toStdString();
    }
}

// A long print of each window that prints, by its shortcut, at the
// program's own delay and with nothing of the test's own running meanwhile
// (no timer: what the print lets through between its slices is all there
// is): its box shows while the print runs, once the delay has passed, and
// Stop ends it with the PDF as it was before and the window's text whole.
TEST_F(DocumentPrintInputTest, EveryWindowsLongPrintShowsTheBoxAtItsDelayAndStopKeepsThePdf) {
    const int delayMs = RunningWork::boxAfterMs();
    ASSERT_GT(delayMs, 0);
    // Long enough to print for several times the delay on any machine.
    QByteArray script;
    for (int i = 0; i < 60000; ++i)
        script += "If n" + QByteArray::number(i) + " Then Print \"line " + QByteArray::number(i) + "\"\n";
    QByteArray lines;
    for (int i = 0; i < 200000; ++i)
        lines += "Line " + QByteArray::number(i) + " of a long text window, printed as it stands.\n";
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
    } rows[] = {
        {"a script", QStringLiteral("Long.tavroscript"), script},
        {"a document", QStringLiteral("Long.tavrodoc"), longDocumentXML(200000).toUtf8()},
        {"a text", QStringLiteral("Long.txt"), lines},
    };
    const QString pdf = pathOf(QStringLiteral("Long.pdf"));
    answerPrintInto(pdf);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Window* w = openInFront(write(row.file, row.bytes));
        ASSERT_NE(w, nullptr);
        FormattedText* formatted = formattedPaneOf(*w);
        QWidget* keys = keysOf(*w);
        ASSERT_NE(keys, nullptr);
        const auto contents = [&] {
            return formatted ? formatted->getDoc()->getText() : dynamic_cast<TextWindow*>(w)->txt()->text();
        };
        const QString before = contents();
        const auto mode = formatted ? formatted->Mode : FormattedText::Display_Mode{};
        const auto margins = formatted ? formatted->getDoc()->getDisplayMargins() : FTUtilities::DisplayMargins{};
        write(QStringLiteral("Long.pdf"), "the PDF printed before");
        double pressedAt = 0, shownAfterMs = -1;
        QString boxText;
        RunningWork::onEventsForTests = [&](QWidget& box) {
            auto* running = dynamic_cast<fw::RunningBox*>(&box);
            if (shownAfterMs >= 0 || !running || !running->isVisible())
                return;
            shownAfterMs = (fw::Clock::microseconds() - pressedAt) / 1e3;
            boxText = running->text();
            QTest::mouseClick(running->stopButton(), Qt::LeftButton);
        };
        keys->setFocus();
        pressedAt = fw::Clock::microseconds();
        QTest::keyClick(keys, Qt::Key_P, Qt::ControlModifier);
        RunningWork::onEventsForTests = nullptr;
        EXPECT_GE(shownAfterMs, delayMs) << "no box while the print ran, or one before its delay";
        EXPECT_EQ(boxText, QStringLiteral("Printing \u201CLong\u201D\u2026"));
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<fw::RunningBox*>(top), nullptr) << "the box stayed";
        EXPECT_TRUE(root.child(QStringLiteral("Long.pdf")).readAll() == "the PDF printed before")
            << "the PDF printed before was replaced";
        EXPECT_EQ(QDir(root.nativePath()).entryList({QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        EXPECT_TRUE(contents() == before) << "the window's text changed";
        if (formatted) {
            EXPECT_EQ(formatted->Mode, mode);
            EXPECT_EQ(formatted->getDoc()->getDisplayMargins(), margins);
        }
        w->closeWindow();
    }
}

// A text window prints every line of its text once and in its order,
// across the stretches its print copies the text in.
TEST_F(DocumentPrintInputTest, ATextWindowPrintsEveryLineOnceInItsOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    constexpr int kLines = 1500;
    QByteArray text;
    for (int i = 0; i < kLines; ++i)
        text += "Row" + QByteArray::number(i) + "\n";
    auto* w = dynamic_cast<TextWindow*>(openInFront(write(QStringLiteral("Rows.txt"), text)));
    ASSERT_NE(w, nullptr);
    const QString pdf = pathOf(QStringLiteral("Rows.pdf"));
    answerPrintInto(pdf);
    w->txt()->qt()->setFocus();
    QTest::keyClick(w->txt()->qt(), Qt::Key_P, Qt::ControlModifier);
    const auto pages = tvtest::pdfWordBoxes(pdf);
    ASSERT_GT(pages.size(), 1);
    QStringList words;
    for (const auto& page : pages)
        words += page.texts;
    QStringList expected;
    for (int i = 0; i < kLines; ++i)
        expected << QStringLiteral("Row%1").arg(i);
    EXPECT_EQ(words, expected);
    w->closeWindow();
}

// A character whose only font is a colour bitmap font (one the test brings,
// its glyphs red squares; no monochrome font has the character) comes out
// in the print of every window that prints, as the screen shows it, where
// the PDF would have drawn nothing.
TEST_F(DocumentPrintInputTest, EveryWindowsPrintShowsACharacterOnlyAColourFontHas) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils, installed by dev/install-deps) is missing";
    constexpr char32_t kOnlyInColour = 0xF0011;
    tvtest::AddedFonts fonts({tvtest::colourSquareFont(QStringLiteral("Tavro Colour Squares"), {kOnlyInColour}, Qt::red)});
    ASSERT_TRUE(fonts.allAdded());
    const QByteArray character = QString::fromUcs4(&kOnlyInColour, 1).toUtf8();
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
    } rows[] = {
        {"a document", QStringLiteral("Squares.tavrodoc"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><version c=\"Tavrola\" ft=\"\" fv=\"\" dt=\"\"/>"
         "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs><FTParagraph a=\"1\">"
         "<FTStyleRun f=\"DejaVu Sans\" s=\"24\" t=\"A" + character + "B\"/></FTParagraph></Paragraphs></root>"},
        {"a script", QStringLiteral("Squares.tavroscript"), "' A" + character + "B\n"},
        {"a text", QStringLiteral("Squares.txt"), "A" + character + "B\n"},
    };
    const QString pdf = pathOf(QStringLiteral("Squares.pdf"));
    answerPrintInto(pdf);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(pdf);
        fw::Window* w = openInFront(write(row.file, row.bytes));
        ASSERT_NE(w, nullptr);
        QWidget* keys = keysOf(*w);
        ASSERT_NE(keys, nullptr);
        keys->setFocus();
        QTest::keyClick(keys, Qt::Key_P, Qt::ControlModifier);
        w->closeWindow();
        const QImage page = tvtest::pdfPagePicture(pdf, 1, 144);
        ASSERT_FALSE(page.isNull()) << "nothing printed";
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                red += qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
            }
        // A square of the smallest text the windows print covers some two
        // hundred pixels at this resolution; a blank gap none (and a script's
        // colours a few).
        EXPECT_GE(red, 150);
    }
}

// A Letter document opened while the stored page setup is A4 (the
// printer's), its File › Page Setup chosen by clicks on the menu bar: Cancel
// (after another paper was picked in the dialog) leaves the document's page
// and its changed-mark as they were; OK takes the paper chosen, as an edit.
TEST_F(DocumentPrintInputTest, PageSetupCancelLeavesThePageAndItsMark) {
    fw::PrinterSetup a4;
    a4.setPageSize(QSizeF(595, 842));
    const struct Row {
        const char* name;
        bool ok;
        double width, height;
        bool changed;
    } rows[] = {
        {"Cancel", false, 8.5, 11, false},
        {"OK", true, 420 / 72.0, 595 / 72.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        App().PageSetupStr = a4.setupString();
        const fw::FolderItem file = write(QStringLiteral("letter.tavrodoc"), kLetterDocument);
        auto* w = dynamic_cast<FWindow*>(openInFront(file));
        ASSERT_NE(w, nullptr);
        FPane* p = w->ftc();
        ASSERT_DOUBLE_EQ(p->getDoc()->getPageWidth(), 8.5);
        ASSERT_FALSE(p->XChanged);
        int asked = 0;
        fw::PrintDialogHooks::pageSetup = [&](QPrinter& printer) {
            ++asked;
            printer.setPageSize(QPageSize(QPageSize::A5));   // another paper picked in the dialog
            return row.ok;
        };
        clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Page Setup"));
        fw::PrintDialogHooks::pageSetup = nullptr;
        EXPECT_EQ(asked, 1);
        EXPECT_NEAR(p->getDoc()->getPageWidth(), row.width, 0.01);
        EXPECT_NEAR(p->getDoc()->getPageHeight(), row.height, 0.01);
        EXPECT_EQ(p->XChanged, row.changed);
        EXPECT_EQ(w->hasUnsavedChanges(), row.changed);
        closeAll();
    }
}

// A print to a full disk says what a Save says (the disk is full, nothing
// was written), and so does one that the system refuses otherwise (a
// read-only disk, no permission, a limit of a file's size, which cuts the
// printer's pages short): the PDF there before stays, no other file is
// left, and the document's page and mark are as they were.
TEST_F(DocumentPrintInputTest, APrintTheDiskRefusesSaysWhyAndChangesNothing) {
    FWindow* w = openPrintingTo(QStringLiteral("report.tavrodoc"), QStringLiteral("report.pdf"));
    ASSERT_NE(w, nullptr);
    FPane* p = w->ftc();
    const QString xml = p->fileXML();
    for (const tvtest::RefusedWriteRow& row : tvtest::kRefusedWrites) {
        SCOPED_TRACE(row.name);
        write(QStringLiteral("report.pdf"), "the PDF printed before");
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        {
            const tvtest::RefusedWrite refused(row);
            activate(w);
            QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("\u201Creport\u201D could not be printed"));
        EXPECT_TRUE(shown[0].description.contains(row.reason())) << shown[0].description.toStdString();
        EXPECT_TRUE(shown[0].description.endsWith(QStringLiteral(". Nothing was written.")))
            << shown[0].description.toStdString();
        EXPECT_EQ(root.child(QStringLiteral("report.pdf")).readAll(), QByteArray("the PDF printed before"));
        EXPECT_EQ(printedFiles(), QStringList({QStringLiteral("report.pdf")}));
        EXPECT_FALSE(p->XChanged);
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(p->fileXML(), xml);
    }
}

// A PDF named with characters the disk does not take (":" and "?" on a FAT
// disk, which answers EINVAL) says so, not "No such file or directory", and
// writes nothing.
TEST_F(DocumentPrintInputTest, APdfNameTheDiskRefusesSaysItsCharacters) {
    FWindow* w = openPrintingTo(QStringLiteral("notes.tavrodoc"), QStringLiteral("notes: draft?.pdf"));
    ASSERT_NE(w, nullptr);
    FPane* p = w->ftc();
    clickInDialog(QStringLiteral("okBtn"));
    {
        const fw::NameRefusal fat(QStringLiteral(":?*\"<>|\\"));
        activate(w);
        QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\u201Cnotes\u201D could not be printed"));
    EXPECT_TRUE(shown[0].description.contains(
        QStringLiteral("its name \u201Cnotes: draft?.pdf\u201D holds characters that this disk does not take")))
        << shown[0].description.toStdString();
    EXPECT_FALSE(shown[0].description.contains(fw::systemReason(ENOENT)));
    EXPECT_FALSE(shown[0].description.contains(fw::systemReason(EINVAL)));
    EXPECT_EQ(printedFiles(), QStringList());
    EXPECT_FALSE(p->XChanged);
    EXPECT_FALSE(w->hasUnsavedChanges());
}

// A PDF whose name is another user's link in a folder every user may
// write (the system's temporary folder), leading to a file of the user's:
// the print says so in the words of the link and where it leads, and the
// file is as it was.
TEST_F(DocumentPrintInputTest, APrintThroughAnotherUsersLinkSaysSoAndChangesNothing) {
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    const fw::FolderItem precious = write(QStringLiteral("private/precious.pdf"), "the user's own PDF");
    const QString shared = pathOf(QStringLiteral("shared"));
    tvtest::sharedFolder(shared);
    const QString link = QFileInfo(shared).canonicalFilePath() + QStringLiteral("/report.pdf");
    tvtest::plantLink(link, precious.nativePath());
    FWindow* w = openPrintingTo(QStringLiteral("report.tavrodoc"), QStringLiteral("shared/report.pdf"));
    ASSERT_NE(w, nullptr);
    shown.clear();
    clickInDialog(QStringLiteral("okBtn"));
    activate(w);
    QTest::keyClick(w->ftc(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\u201Creport\u201D could not be printed"));
    EXPECT_TRUE(shown[0].description.contains(tvtest::plantedLinkWords(link, precious.nativePath())))
        << shown[0].description.toStdString();
    EXPECT_EQ(precious.readAll(), QByteArray("the user's own PDF"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
