// A plain text window driven as the user drives it: clicks, double clicks,
// drags and right clicks on the text area's viewport, typing into it, the
// menu's shortcuts after a menu was opened, and the menus by keyboard.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QScrollBar>

#include "InputFixture.h"
#include "text/LogStream.h"
#include "framework/gui/TextField.h"
#include "text/ui/TextDialog.h"
#include "text/ui/TextWindow.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

class TextWindowInputTest : public tvtest::InputFixture {
protected:
    // A text file opened as the user opens it, and its window in front.
    TextWindow* openText(const QString& name, const QByteArray& bytes) {
        file = write(name, bytes);
        App().OpenFile(file);
        auto* w = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
        if (w)
            activate(w);
        return w;
    }
    static QWidget* viewport(TextWindow* w) { return w->txt()->qt()->viewport(); }
    // The viewport point of a character.
    static QPoint pointOf(TextWindow* w, int position) {
        QTextCursor c(w->txt()->qt()->document());
        c.setPosition(position);
        return w->txt()->qt()->cursorRect(c).center();
    }

    fw::FolderItem file;
};

TEST_F(TextWindowInputTest, ClicksDoubleClicksAndDragsInTheTextMoveAndSelect) {
    TextWindow* w = openText(QStringLiteral("notes.txt"), "alpha beta gamma\nsecond line\n");
    ASSERT_NE(w, nullptr);
    EditPane* pane = w->txt();
    // A file opens at its top.
    EXPECT_EQ(pane->selStart(), 0);
    EXPECT_EQ(pane->qt()->verticalScrollBar()->value(), 0);

    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 8));
    EXPECT_EQ(pane->selStart(), 8);
    EXPECT_EQ(QApplication::focusWidget(), pane->qt());

    QTest::mouseDClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 13));
    EXPECT_EQ(pane->selText(), QStringLiteral("gamma"));

    QTest::mousePress(viewport(w), Qt::LeftButton, {}, pointOf(w, 0));
    QTest::mouseMove(viewport(w), pointOf(w, 5));
    QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, pointOf(w, 5));
    EXPECT_EQ(pane->selText(), QStringLiteral("alpha"));

    // A right click opens the text-style dialog and leaves the text alone.
    QTest::mouseClick(viewport(w), Qt::RightButton, {}, pointOf(w, 20));
    EXPECT_TRUE(pane->itsTextDialog);
    EXPECT_EQ(pane->selText(), QStringLiteral("alpha"));
    EXPECT_FALSE(pane->XChanged);
}

// The text area is Qt's own plain-text edit: a screen reader reads what
// is typed, and the caret, through Qt's text interface.
TEST_F(TextWindowInputTest, AScreenReaderReadsTheTypedTextAndTheCaret) {
    TextWindow* w = openText(QStringLiteral("notes.txt"), "one\ntwo");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 3));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" more"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_TRUE(reader && reader->textInterface());
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = reader->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("one more\ntwo"));
    EXPECT_EQ(text->cursorPosition(), 8);
}

// Ctrl+Right moves to the next word's start; what it passed over is the
// word a reader reads at the place it left (the word and the spaces after
// it), so that the reader says that word from the first press on a line on.
// The words are those of Qt's boundary finder (a letter with its accent
// mark stays in its word).
TEST_F(TextWindowInputTest, EachCtrlRightPassesOverTheWordAReaderReadsThere) {
    const QString lines[] = {
        QStringLiteral("Shopping and other notes"),
        QStringLiteral("Buy milk"),
        QStringLiteral("caf\u00e9 cre\u0301me brul\u00e9e"),
    };
    QString all;
    for (const QString& line : lines)
        all += line + QLatin1Char('\n');
    TextWindow* w = openText(QStringLiteral("words.txt"), all.toUtf8());
    ASSERT_NE(w, nullptr);
    QWidget* area = w->txt()->qt();
    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 0));
    ASSERT_EQ(QApplication::focusWidget(), area);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(area);
    ASSERT_TRUE(reader && reader->textInterface());
    QAccessibleTextInterface* text = reader->textInterface();
    int lineStart = 0;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // The line's start, reached as the user reaches it.
        QTest::keyClick(area, Qt::Key_Home);
        ASSERT_EQ(text->cursorPosition(), lineStart);
        QStringList passed, words;
        for (int press = 0; press < 8 && text->cursorPosition() < lineStart + line.size(); ++press) {
            const int from = text->cursorPosition();
            int start = -1, end = -1;
            const QString word = text->textAtOffset(from, QAccessible::WordBoundary, &start, &end);
            QTest::keyClick(area, Qt::Key_Right, Qt::ControlModifier);
            const int to = std::min(text->cursorPosition(), lineStart + int(line.size()));
            EXPECT_EQ(start, from) << "the caret stood at a word's start";
            passed << text->text(from, to);
            words << word;
        }
        EXPECT_EQ(passed, words);
        EXPECT_EQ(passed.join(QString()), line);
        EXPECT_FALSE(words.first().trimmed().isEmpty()) << "the first word of the line is read";
        // On to the next line's start.
        QTest::keyClick(area, Qt::Key_Down);
        lineStart += int(line.size()) + 1;
    }
    // Word units before and after a place: the word before, the word after.
    int start = -1, end = -1;
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("and "));
    EXPECT_EQ(text->textBeforeOffset(9, QAccessible::WordBoundary, &start, &end), QStringLiteral("Shopping "));
    EXPECT_EQ(text->textAtOffset(25, QAccessible::LineBoundary, &start, &end), QStringLiteral("Buy milk\n"));
}

TEST_F(TextWindowInputTest, TypingChangesTheTextAndSavingWritesItBack) {
    TextWindow* w = openText(QStringLiteral("notes.txt"), "one\ntwo\n");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 3));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" more"));
    EXPECT_TRUE(w->txt()->XChanged);
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(fw::MenuBar::model().find(QStringLiteral("FileSave"))->enabled());
    EXPECT_TRUE(fw::MenuBar::model().find(QStringLiteral("EditUndo"))->enabled());
    EXPECT_FALSE(fw::MenuBar::model().find(QStringLiteral("EditRedo"))->enabled());   // nothing to redo

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(file), QByteArray("one more\ntwo\n"));
    EXPECT_FALSE(w->txt()->XChanged);
    EXPECT_TRUE(fileRequests.isEmpty());
}

TEST_F(TextWindowInputTest, AShortcutWorksOnceAfterTheMenusWereOpened) {
    tvtest::QtWarnings warnings;
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr));
    auto* w = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(w, nullptr);
    activate(w);
    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("draft"));

    QMenuBar* bar = w->qtMenuBar();
    for (QAction* title : bar->actions().mid(0, 2)) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        ASSERT_EQ(QApplication::activePopupWidget(), title->menu());
        QTest::keyClick(title->menu(), Qt::Key_Escape);
    }
    chooseFile(pathOf(QStringLiteral("draft.txt")));
    // Closed with Escape, the menu leaves the focus on the menu bar: the key
    // goes there, and the text still answers its Save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.txt"));
    EXPECT_EQ(fileRequests[0].typeNames, QStringList{QStringLiteral("Text")});
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("draft.txt")))), QByteArray("draft"));
    EXPECT_EQ(w->title(), QStringLiteral("draft"));
    EXPECT_TRUE(warnings.messages.isEmpty()) << warnings.messages.join(QLatin1Char('\n')).toStdString();
}

// The Text Style palette takes the keyboard from its shortcut, opened by it
// or by a right click before: Tab reaches its Size field, a size typed there
// is applied to the selection, and the selected text stays as it was.
TEST_F(TextWindowInputTest, TheTextStylePaletteTakesTheKeyboardAndASizeTypedIsApplied) {
    const struct {
        const char* name;
        bool openedByClick;
    } rows[] = {{"opened by its shortcut", false}, {"opened by a right click, then its shortcut", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TextWindow* w = openText(QStringLiteral("notes.txt"), "alpha beta gamma\n");
        ASSERT_NE(w, nullptr);
        EditPane* pane = w->txt();
        QTest::mouseDClick(viewport(w), Qt::LeftButton, {}, pointOf(w, 8));
        ASSERT_EQ(pane->selText(), QStringLiteral("beta"));
        const QString text = pane->text();
        if (row.openedByClick) {
            QTest::mouseClick(viewport(w), Qt::RightButton, {}, pointOf(w, 8));
            ASSERT_TRUE(pane->itsTextDialog);
            ASSERT_EQ(QApplication::activeWindow(), w);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        auto* palette = dynamic_cast<TextDialog*>(pane->itsTextDialog.data());
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([palette] { return QApplication::activeWindow() == palette; }));
        ASSERT_TRUE(palette->isVisible());
        QWidget* size = palette->TSize->focusTarget();
        for (int i = 0; i < 20 && QApplication::focusWidget() != size; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), size);
        QTest::keyClicks(size, QStringLiteral("24"));
        EXPECT_EQ(palette->TSize->text(), QStringLiteral("24"));
        QWidget* apply = palette->Apply->focusTarget();
        for (int i = 0; i < 20 && QApplication::focusWidget() != apply; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), apply);
        QTest::keyClick(apply, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->selTextSize() == 24; })) << pane->selTextSize();
        EXPECT_EQ(pane->text(), text);
        EXPECT_EQ(pane->selText(), QStringLiteral("beta"));
        EXPECT_TRUE(palette->isVisible());
        palette->closeWindow();
        pane->XChanged = false;
        ASSERT_TRUE(w->closeWindow());
    }
}

TEST_F(TextWindowInputTest, TheMenusOpenFromTheKeyboard) {
    TextWindow* w = openText(QStringLiteral("notes.txt"), "text");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->txt()->qt(), Qt::Key_F10);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    // File › Open by its letter: the chooser offers every kind.
    chooseFile(QString());
    QTest::keyClick(file, Qt::Key_O);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].kind, QStringLiteral("open-file"));
    EXPECT_EQ(fileRequests[0].typeNames, QStringList({"All Files", "Tavro Grids", "Tavro Net", "Tavro Grid",
                                                      "Tavro Script", "Tavro Document"}));
}

TEST_F(TextWindowInputTest, OnlyItemsSomebodyAnswersForAreEnabled) {
    TextWindow* w = openText(QStringLiteral("notes.txt"), "text");
    ASSERT_NE(w, nullptr);
    fw::MenuBar::updateEnabling(w);
    const fw::MenuItem& bar = fw::MenuBar::model();
    const struct {
        const char* item;
        bool enabled;
    } rows[] = {
        {"EditRedo", false},          // nothing to redo
        {"EditUndo", false},          // nothing typed yet
        {"TextBold", false},          // plain text has no bold command
        {"TextStyle", true},
        {"FilePrintSpecial", false},  // the Print submenu: nothing answers its items
        {"FilePrintFit", false},
        {"FileOpenRecent", true},     // the opened file is in it
        {"FileSaveAs", true},
        {"FileSave", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(bar.find(QString::fromLatin1(r.item))->enabled(), r.enabled);
    }
    App().RecentFiles.clear();
    App().RecentMenuSetup(false);
    fw::MenuBar::updateEnabling(w);
    EXPECT_FALSE(bar.find(QStringLiteral("FileOpenRecent"))->enabled());
}

// A text of hundreds of thousands of tab-separated lines opened at once but
// held the program for minutes at Select All and Ctrl+End (the window laid
// the whole text out), and at 16 MB as soon as it showed. Each key the user
// presses in it now comes back with its work done.
TEST_F(TextWindowInputTest, ALargeTabSeparatedTextTakesEveryKey) {
    const QByteArray row = "0\t0\t40\t40\t35\t19\tIdea with a longer label\t\n";
    const QByteArray bytes = "hello\n" + row.repeated(16'000'000 / row.size());
    TextWindow* w = openText(QStringLiteral("table.txt"), bytes);
    ASSERT_NE(w, nullptr);
    EditPane* pane = w->txt();
    QWidget* typed = pane->qt();
    typed->setFocus();
    const int length = int(bytes.size());
    ASSERT_EQ(pane->textLength(), length);

    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pane->selStart(), 0);
    EXPECT_EQ(pane->selLength(), length);
    QTest::keyClick(typed, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fw::TextArea::toQtLineEnds(QGuiApplication::clipboard()->text()), QString::fromLatin1(bytes));

    QTest::keyClick(typed, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pane->selStart(), length);
    EXPECT_EQ(pane->selLength(), 0);
    QTest::keyClicks(typed, QStringLiteral("the end"));
    EXPECT_EQ(pane->textLength(), length + 7);
    EXPECT_TRUE(pane->text().endsWith(QStringLiteral("label\t\rthe end")));
    EXPECT_TRUE(pane->XChanged);
    // The end shows, the caret in view.
    QScrollBar* bar = pane->qt()->verticalScrollBar();
    EXPECT_GT(bar->value(), 100000);
    EXPECT_TRUE(viewport(w)->rect().contains(pane->qt()->cursorRect()));

    QTest::keyClick(typed, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(pane->selStart(), 0);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(typed, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 5);
    EXPECT_GT(pane->lineNumAtCharPos(pane->selStart()), 5);
    EXPECT_LT(pane->selStart(), 10000);
    pane->XChanged = false;
}

} // namespace

namespace {

// The log is the program's output: closing its window with Cmd+W asks
// nothing, however much was written into it; a text the user typed still asks.
TEST_F(TextWindowInputTest, ClosingTheLogWindowAsksNothing) {
    tvtest::QtWarnings warnings;
    GeneralU::CloseLog();
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    GeneralU::Log().Writeln(QStringLiteral("something happened"));
    GeneralU::Log().Flush();
    TextWindow* log = nullptr;
    for (fw::Window* w : fw::Window::windows())
        if (auto* t = dynamic_cast<TextWindow*>(w); t && t->title() == QStringLiteral("Log"))
            log = t;
    ASSERT_NE(log, nullptr);
    const QPointer<fw::Window> guard(log);
    activate(log);
    QTest::keyClick(log->txt()->qt(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(!guard || !guard->isVisible());
    GeneralU::CloseLog();
    GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);
    EXPECT_TRUE(warnings.messages.isEmpty()) << warnings.messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
