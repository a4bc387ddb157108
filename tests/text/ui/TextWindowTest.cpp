#include "text/ui/TextWindow.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include "DialogScript.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Printing.h"
#include "support/TestSupport.h"
#include "util/cText.h"
#include "text/ui/TWindowStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/WorkProgress.h"

namespace {

using namespace tv;

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        GeneralU::gScreens = [this] { return QList<GeneralU::ScreenArea>{{screen, screen}}; };
        window = new TextWindow;
    }
    void TearDown() override {
        if (window)
            window->txt()->XChanged = false;
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GeneralU::gScreens = nullptr;
        EditPane::makeTextDialog = nullptr;
        EditPane::runScript = nullptr;
        fw::PrintDialogHooks::print = nullptr;
    }

    QRect screen{0, 0, 1600, 1000};
    QPointer<TextWindow> window;
};

TEST_F(TextWindowTest, AWindowFilledByItsPane) {
    EXPECT_EQ(window->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(window->contentWidth(), 500);
    EXPECT_EQ(window->contentHeight(), 400);
    EXPECT_TRUE(window->isVisible());
    EditPane* txt = window->txt();
    EXPECT_EQ(txt, window->findControl(QStringLiteral("txt")));
    EXPECT_EQ(txt->bounds(), QRect(4, 4, 496, 396));
    EXPECT_EQ(txt->anchors(), fw::AnchorAll);
    EXPECT_FALSE(txt->XChanged);
    window->setContentSize(700, 500);
    EXPECT_EQ(txt->bounds(), QRect(4, 4, 696, 496));
}

TEST_F(TextWindowTest, SizesItselfToItsText) {
    // An empty pane measures 24 by 40, below the minimums.
    window->WindowSize(300, 200, QString(), 0, false);
    EXPECT_EQ(window->contentWidth(), 300);
    EXPECT_EQ(window->contentHeight(), 200);

    // A text wider and taller than the main screen gets the screen's available size.
    screen = QRect(0, 0, 400, 300);
    window->setBounds(0, 20, 300, 200);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QString(200, QLatin1Char('W')));
    window->txt()->Init(lines.join(QLatin1Char('\r')));
    window->WindowSize(10, 10, QString(), 0, false);
    // The window fits whole, its frame included, less the band kept at the
    // top for a title bar.
    const QMargins outer = window->outerMargins();
    EXPECT_EQ(window->contentWidth(), 400 - outer.left() - outer.right());
    EXPECT_EQ(window->contentHeight(), 300 - std::max(20, outer.top()) - outer.bottom());
}

TEST_F(TextWindowTest, WidthIsTheWidestLineInTheGivenFont) {
    const fw::FixedTextMetrics fixed;   // 6 pixels a character at 10
    const fw::ScopedTextMetrics use(fixed);
    StringU::StringWidthSetup(QStringLiteral("Courier"), 9, false, false, false);
    window->txt()->Init(QStringLiteral("short\rthe longest line here\rmiddle line"));
    window->WindowSize(10, 10, QStringLiteral("Geneva"), 10, true);
    EXPECT_EQ(window->contentWidth(), 21 * 6 + 24);   // "the longest line here"
    // The shared width font is someone else's: sizing leaves it alone.
    EXPECT_EQ(GeneralU::GraphicsW().name, QStringLiteral("Courier"));
    EXPECT_EQ(GeneralU::GraphicsW().size, 9);
}

TEST_F(TextWindowTest, MenuCommandsActOnThePane) {
    QTemporaryDir dir;
    QString ran;
    EditPane::runScript = [&](const QString& name, const QString& source) { ran = name + QLatin1Char(':') + source; };
    int dialogs = 0;
    EditPane::makeTextDialog = [&](EditPane&) {
        ++dialogs;
        return new fw::Window(fw::WindowKind::Floating, 100, 50);
    };
    bool printAsked = false;
    fw::PrintDialogHooks::print = [&](QPrinter&) {
        printAsked = true;
        return false;
    };
    tvtest::DialogScript cancel(0);  // Save As cancelled
    window->txt()->Init(QStringLiteral("Print 1"));
    window->txt()->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("t.txt")));
    window->txt()->setSelText(QStringLiteral("!"));

    struct Row {
        const char* command;
        bool handled;
    };
    const Row rows[] = {{"TextExecute", true}, {"TextStyle", true}, {"FilePrint", false},
                        {"FileSave", false}, {"FileSaveAs", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        fw::MenuItem item(QString::fromLatin1(row.command));
        EXPECT_EQ(window->handleMenu(item), row.handled);
    }
    EXPECT_EQ(ran, QStringLiteral("Untitled:Print 1!"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(printAsked);
    EXPECT_TRUE(window->txt()->itsFile.exists());  // Save wrote the file
    EXPECT_FALSE(window->txt()->XChanged);
    EXPECT_EQ(window->title(), QStringLiteral("Untitled"));  // Save As was cancelled

    fw::MenuItem& root = fw::MenuBar::model();
    for (const char* name : {"TextStyle", "TextExecute"}) {
        if (!root.find(QString::fromLatin1(name)))
            root.append(QString::fromLatin1(name));
        root.find(QString::fromLatin1(name))->setEnabled(false);
    }
    window->Event_EnableMenuItems();
    EXPECT_TRUE(root.find(QStringLiteral("TextStyle"))->enabled());
    EXPECT_TRUE(root.find(QStringLiteral("TextExecute"))->enabled());

    // Without a script runner Execute would do nothing and say nothing: it
    // is not offered, and the window does not answer it.
    EditPane::runScript = nullptr;
    ran.clear();
    window->Event_EnableMenuItems();
    EXPECT_FALSE(root.find(QStringLiteral("TextExecute"))->enabled());
    fw::MenuItem execute(QStringLiteral("TextExecute"));
    EXPECT_FALSE(window->handleMenu(execute));
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(TextWindowTest, TheStyleDialogFollowsActivation) {
    EditPane::makeTextDialog = [](EditPane&) {
        auto* d = new fw::Window(fw::WindowKind::Floating, 100, 50);
        d->showWindow();
        return d;
    };
    window->txt()->OpenDialog();
    QPointer<fw::Window> dialog = window->txt()->itsTextDialog;
    ASSERT_TRUE(dialog);
    window->Event_Deactivate();
    EXPECT_FALSE(dialog->isVisible());
    window->Event_Activate();
    EXPECT_TRUE(dialog->isVisible());

    // Closing asks the pane, which closes the dialog; an unchanged text asks nothing.
    EXPECT_TRUE(window->closeWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(window);
}

TEST_F(TextWindowTest, CancellingTheSaveQuestionKeepsTheWindow) {
    window->txt()->Init(QStringLiteral("text"));
    window->txt()->setSelText(QStringLiteral("changed"));
    tvtest::DialogScript cancel(0);
    EXPECT_FALSE(window->closeWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window);
}

// A window on a text read from a file tells that only its open changed it
// for as long as the text is the one read, through every change a person
// makes and takes back, asked once or many times between changes, whatever
// the file's line ends.
TEST_F(TextWindowTest, TheTextAsReadIsTheOpensOnlyThroughTypingAndUndo) {
    const struct Source {
        const char* name;
        cText text;
    } sources[] = {
        {"a text", cText(QStringLiteral("first line\nsecond line\n"))},
        {"CR LF bytes", cText(QByteArray("first line\r\nsecond line\r\n"))},
        {"mixed ends", cText(QByteArray("first line\r\nsecond line\nthird\r"))},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        delete window.data();
        window = TextWindow::Show(source.text);
        QWidget* pane = window->txt()->qt();
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        const QString read = window->txt()->text();
        const auto type = [pane](const QString& keys) { QTest::keyClicks(pane, keys); };
        const auto key = [pane](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(pane, k, m); };
        const struct Row {
            const char* name;
            std::function<void()> step;
            bool onlyByItsOpen;
        } rows[] = {
            {"as opened", [] {}, true},
            {"a letter typed", [&] { type(QStringLiteral("x")); }, false},
            {"the letter undone", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, true},
            {"a letter typed and rubbed out", [&] { type(QStringLiteral("y")); key(Qt::Key_Backspace); }, true},
            {"a letter typed over another",
             [&] {
                 key(Qt::Key_Left, Qt::ShiftModifier);
                 type(QStringLiteral("Q"));
             },
             false},
            {"that undone", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, true},
            {"a line end typed", [&] { key(Qt::Key_Return); }, false},
            {"a word typed after it", [&] { type(QStringLiteral("more")); }, false},
            {"all of it undone",
             [&] {
                 for (int k = 0; k < 20 && window->txt()->text() != read; ++k)
                     key(Qt::Key_Z, Qt::ControlModifier);
                 EXPECT_EQ(window->txt()->text(), read);
             },
             true},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            row.step();
            EXPECT_EQ(window->changedOnlyByItsOpen(), row.onlyByItsOpen) << window->txt()->text().toStdString();
            EXPECT_EQ(window->changedOnlyByItsOpen(), row.onlyByItsOpen);
        }
    }
}

// A long text read from a file goes into its window a slice at a time, each
// slice reported (WorkProgress), so that an open's box answers all through
// it (before, it went in in one step that held the program for seconds):
// whole and exact, written back byte for byte, the insertion point at its
// start, nothing to undo, unchanged; stopped at a report, no window is left.
TEST_F(TextWindowTest, ALongTextGoesInASliceAtATimeWholeAndExact) {
    const auto lines = [](const QByteArray& line, int count, const QByteArray& end) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += line + QByteArray::number(i) + end;
        return bytes;
    };
    QByteArray unended = lines("A line of the notes, number ", 40000, "\r\n");
    unended.chop(2);
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"LF line ends", lines("A line of the notes, number ", 40000, "\n")},
        {"CR LF line ends, none at the end", unended},
        {"CR line ends alone", lines("A line of the notes, number ", 40000, "\r")},
        // Held in pieces, with characters that would end Qt's paragraph.
        {"long lines with paragraph and line separators",
         lines(QByteArray("word \xE2\x80\xA9 and \xE2\x80\xA8 ").repeated(500), 80, "\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delete window.data();
        const cText source(row.bytes);
        std::vector<double> shares;
        TextWindow* shown = nullptr;
        {
            const WorkProgress::Listening listen([&](WorkProgress::Stage stage, double share) {
                EXPECT_EQ(stage, WorkProgress::Stage::Building);
                shares.push_back(share);
            });
            shown = TextWindow::Show(source);
        }
        window = shown;
        EXPECT_GE(shares.size(), 4u);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        ASSERT_FALSE(shares.empty());
        EXPECT_GE(shares.back(), 0.99);
        EditPane* pane = window->txt();
        EXPECT_EQ(pane->text(), fw::TextArea::toSystemLineEnds(QString::fromUtf8(row.bytes)));
        EXPECT_EQ(pane->fileText().toUtf8(), row.bytes);
        EXPECT_EQ(pane->selStart(), 0);
        EXPECT_EQ(pane->selLength(), 0);
        EXPECT_FALSE(pane->qt()->document()->isUndoAvailable());
        EXPECT_FALSE(pane->XChanged);
        EXPECT_TRUE(window->changedOnlyByItsOpen());
        // A letter typed is the one thing to undo.
        pane->qt()->setFocus();
        QTest::keyClicks(pane->qt(), QStringLiteral("X"));
        EXPECT_TRUE(pane->text().startsWith(QLatin1Char('X')));
        QTest::keyClick(pane->qt(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(pane->fileText().toUtf8(), row.bytes);
        EXPECT_FALSE(pane->qt()->document()->isUndoAvailable());
        // Set whole with the insertion point at its end, as an output
        // window is filled.
        pane->Init(QStringLiteral("short"));
        pane->Init(QString::fromUtf8(row.bytes));
        EXPECT_EQ(pane->text(), fw::TextArea::toSystemLineEnds(QString::fromUtf8(row.bytes)));
        EXPECT_EQ(pane->selStart(), pane->textLength());
        EXPECT_EQ(pane->selLength(), 0);
        EXPECT_FALSE(pane->qt()->document()->isUndoAvailable());
    }
    // Stopped at its third report: the stop reaches the opener, and the
    // window goes with the part of the text it held.
    delete window.data();
    const qsizetype before = fw::Window::windows().size();
    int reports = 0;
    const WorkProgress::Listening listen([&](WorkProgress::Stage, double) {
        if (++reports == 3)
            throw WorkStopped{};
    });
    EXPECT_THROW(TextWindow::Show(cText(rows[0].bytes)), WorkStopped);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fw::Window::windows().size(), before);
}

} // namespace
