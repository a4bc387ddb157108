// Typing, the editing keys, the arrows, input-method commits, a click, the
// focus and the Edit menu of the drawn control, driven by real key, mouse
// and input-method events on the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/UndoItemInterface.h"
#include "tests/richtext/ui/TypingKit.h"

// Named: the test files of a folder are compiled together.
namespace formatted_text_input {

// The typing kit with the typing of whole texts.
struct InputKit : tvtest::TypingKit {
    using TypingKit::TypingKit;
    // keyClicks sends a press and a release for each character, so a text of three characters
    // reaches the control as three separate inputs, not as one insertion.
    void type(const QString& s) { QTest::keyClicks(control, s); }
};

// Kits are filled with "\n" between paragraphs, but text() gives the paragraph end back as
// character 13. Expected texts therefore use kCR, while a line break inside a paragraph is
// character 11.
const QString kCR(QChar(13));

TEST(FormattedTextInput, TypedKeysGoInAtTheCaretAsOneTypingStepThatUndoTakesBack) {
    InputKit kit(QStringLiteral("ab"));
    kit.caretAt(0, 1);
    kit.type(QStringLiteral("xyz"));
    EXPECT_EQ(kit.text(), QStringLiteral("axyzb"));
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,4)"));
    // The host hears of each key: three characters give three TextChanged calls, although they
    // make up a single undo step.
    EXPECT_EQ(kit.textChanges, 3);
    EXPECT_EQ(kit.undoName(), QStringLiteral("Typing"));
    EXPECT_EQ(kit.itemText("EditUndo"), QStringLiteral("&Undo Typing"));
    // One undo must take back all of "xyz". If each key were its own step, the text here would be
    // "axy".
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    EXPECT_EQ(kit.itemText("EditRedo"), QStringLiteral("&Redo Typing"));
    ASSERT_TRUE(kit.choose("EditRedo"));
    EXPECT_EQ(kit.text(), QStringLiteral("axyzb"));
}

TEST(FormattedTextInput, TypingOverASelectionRecordsTheDeletionFirst) {
    InputKit kit(QStringLiteral("abc"));
    // Selects "bc", so typing has to delete two characters before it inserts "x".
    kit.select(0, 1, 0, 3);
    kit.type(QStringLiteral("x"));
    EXPECT_EQ(kit.text(), QStringLiteral("ax"));
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    // The names are collected and searched instead of checked by position, so the test depends on
    // a "Delete" step being recorded but not on how many items the stack holds.
    const auto& stack = kit.control->getUndoManager()->undoStack();
    std::vector<QString> names;
    for (const auto& item : stack)
        names.push_back(item->getUndoName());
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Delete")), names.end());
    // Two undos are needed because the replacement is two steps: the typing is undone first, then
    // the deletion, which brings "bc" back.
    ASSERT_TRUE(kit.choose("EditUndo"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
}

TEST(FormattedTextInput, EditingKeysChangeTheTextAsTheyShould) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::int64_t offset;   // the caret in "one" ¶ "two", in the paragraph below
        QString text;
        const char* caret;
        // These two defaults let most rows stop after the caret. A row that starts in the second
        // paragraph has to spell out the change count as well, because paragraph comes after it in
        // the initializer.
        int changes = 1;   // TextChanged only when the text changed
        std::int64_t paragraph = 0;
    };
    const Row rows[] = {
        {"backspace", Qt::Key_Backspace, {}, 2, QStringLiteral("oe") + kCR + "two", "(0,1)"},
        {"backspace at the document's start", Qt::Key_Backspace, {}, 0, QStringLiteral("one") + kCR + "two", "(0,0)", 0},
        {"forward delete", Qt::Key_Delete, {}, 1, QStringLiteral("oe") + kCR + "two", "(0,1)"},
        {"forward delete at the end joins", Qt::Key_Delete, {}, 3, QStringLiteral("onetwo"), "(0,3)"},
        {"backspace at a paragraph's start joins", Qt::Key_Backspace, {}, 0, QStringLiteral("onetwo"), "(0,3)", 1, 1},
        {"return splits", Qt::Key_Return, {}, 1, QStringLiteral("o") + kCR + "ne" + kCR + "two", "(1,0)"},
        {"shift return breaks the line", Qt::Key_Return, Qt::ShiftModifier, 1,
         QStringLiteral("o") + QChar(11) + "ne" + kCR + "two", "(0,2)"},
        {"tab", Qt::Key_Tab, {}, 3, QStringLiteral("one\t") + kCR + "two", "(0,4)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new kit for each row keeps the text, the undo stack and the textChanges count of one
        // row out of the next.
        InputKit kit(QStringLiteral("one\ntwo"));
        kit.caretAt(row.paragraph, row.offset);
        kit.key(row.key, row.mods);
        EXPECT_EQ(kit.text(), row.text);
        EXPECT_EQ(kit.caret(), QString::fromLatin1(row.caret));
        // Checks the count as well as the text: Backspace at (0,0) leaves the text alone and must
        // report 0 changes, while joining two paragraphs reports 1, like deleting a single
        // character.
        EXPECT_EQ(kit.textChanges, row.changes);
    }
}

TEST(FormattedTextInput, BackspacesInARowAreOneStepAndAnArrowStartsANewOne) {
    InputKit kit(QStringLiteral("abcdef"));
    kit.caretAt(0, 6);
    kit.key(Qt::Key_Backspace);
    kit.key(Qt::Key_Backspace);
    EXPECT_EQ(kit.undoName(), QStringLiteral("Backspace"));
    // Moves the caret from 4 to 3 without changing the text. It is there to close the running
    // Backspace step, so the next deletion, of "c", starts another.
    kit.key(Qt::Key_Left);
    kit.key(Qt::Key_Backspace);
    EXPECT_EQ(kit.text(), QStringLiteral("abd"));
    // The first undo returns just the "c" deleted after the arrow; the second returns "ef", both
    // characters of the first run together.
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("abcd"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("abcdef"));
}

TEST(FormattedTextInput, CtrlWithTheDeletionKeysDeletesAWord) {
    struct Row {
        const char* name;
        const char* text;
        std::int64_t paragraph, offset;
        Qt::Key key;
        QString after;
        // The recorded name depends on the key: Ctrl+Backspace leaves "Delete", Ctrl+Delete leaves
        // "Forward Delete".
        const char* step;   // "" when no step is recorded
    };
    const Row rows[] = {
        {"the word before the caret", "one two", 0, 7, Qt::Key_Backspace, QStringLiteral("one "), "Delete"},
        {"a word and the blank after it", "one two", 0, 4, Qt::Key_Backspace, QStringLiteral("two"), "Delete"},
        {"not across a paragraph's end", "x abc\none two", 1, 3, Qt::Key_Backspace,
         QStringLiteral("x abc\r two"), "Delete"},
        {"forward: the word and its blank", "one two", 0, 0, Qt::Key_Delete, QStringLiteral("two"), "Forward Delete"},
        {"forward after a word: the blank", "one two", 0, 3, Qt::Key_Delete, QStringLiteral("onetwo"),
         "Forward Delete"},
        {"forward at the document's end", "one two", 0, 7, Qt::Key_Delete, QStringLiteral("one two"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputKit kit(QString::fromUtf8(row.text));
        kit.caretAt(row.paragraph, row.offset);
        // The blank goes with the word when the caret stands behind both: from offset 4 in "one
        // two" the deletion takes "one " and leaves "two". From offset 7 it takes "two" and keeps
        // the blank before it.
        kit.key(row.key, Qt::ControlModifier);
        EXPECT_EQ(kit.text(), row.after);
        EXPECT_EQ(kit.undoName(), QString::fromLatin1(row.step));
    }
}

// Whether the text just typed, before the caret, is bold.
bool typedBold(const InputKit& kit) {
    // Reads the run at the caret, so it must be called straight after typing, before the caret
    // moves. If what is found there is not a style run, the answer is false.
    const auto typed = kit.doc()->getObjectAtOffset(*kit.doc()->getInsertionOffset()).as<tv::FTStyleRun>();
    return typed && typed->bold;
}

TEST(FormattedTextInput, TextTypedAfterADeletionTakesTheStyleOfTheDeletedText) {
    // Every row deletes all of the bold "cd" in "ab cd ef", so the caret
    // ends between plain blanks: only the deleted text can make "x" bold.
    struct Row {
        const char* name;
        // Offsets count within "ab cd ef", where "cd" covers 3 to 5. Equal values make the loop
        // place a caret instead of selecting.
        std::int64_t from, to;   // the selection, or the caret when equal
        Qt::Key key;             // Qt::Key_unknown: the Edit command instead
        Qt::KeyboardModifiers mods;
        const char* command;
        QString after;
    };
    // What is left when exactly "cd" is replaced by "x": both blanks stay. The Ctrl+Delete row
    // also loses the blank after the word and so has its own text, "ab xef".
    const QString kept = QStringLiteral("ab x ef");
    const Row rows[] = {
        {"backspace with a selection", 3, 5, Qt::Key_Backspace, {}, "", kept},
        {"delete with a selection", 3, 5, Qt::Key_Delete, {}, "", kept},
        {"ctrl backspace: the word", 5, 5, Qt::Key_Backspace, Qt::ControlModifier, "", kept},
        {"ctrl delete: the word and its blank", 3, 3, Qt::Key_Delete, Qt::ControlModifier, "",
         QStringLiteral("ab xef")},
        {"cut", 3, 5, Qt::Key_unknown, {}, "EditCut", kept},
        {"clear", 3, 5, Qt::Key_unknown, {}, "EditClear", kept},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputKit kit(QStringLiteral("ab cd ef"));
        // Makes offsets 3 to 5 bold, just the "cd", and leaves the blanks on either side plain.
        kit.doc()->changeBoldStyle(*kit.doc()->newInsertionOffset(0, 3), *kit.doc()->newInsertionOffset(0, 5), true);
        if (row.from == row.to)
            kit.caretAt(0, row.from);
        else
            kit.select(0, row.from, 0, row.to);
        // Cut and Clear go through the Edit menu instead of a key, so the menu's way of deleting
        // must hand on the style as the keys do.
        if (row.key == Qt::Key_unknown)
            ASSERT_TRUE(kit.choose(row.command));
        else
            kit.key(row.key, row.mods);
        // Typed with no caret move after the deletion, so the style of the deleted text is still
        // the one to use.
        kit.type(QStringLiteral("x"));
        EXPECT_EQ(kit.text(), row.after);
        EXPECT_TRUE(typedBold(kit));
        // Once "x" has been typed, no current style binding may remain on the control. The bold
        // then belongs to the typed text and not to a setting still waiting on the control.
        EXPECT_FALSE(kit.control->getCurrentStyleBinding());
    }
}

TEST(FormattedTextInput, ACharacterTypedAfterOneDeletedTakesItsStyle) {
    // The bold "c" alone between plain blanks, deleted from either side.
    struct Row {
        const char* name;
        // Caret 4 is just behind the "c" and caret 3 just before it, so both keys delete the same
        // bold character.
        std::int64_t caret;
        Qt::Key key;
    };
    const Row rows[] = {
        {"backspace", 4, Qt::Key_Backspace},
        {"forward delete", 3, Qt::Key_Delete},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputKit kit(QStringLiteral("ab c ef"));
        kit.doc()->changeBoldStyle(*kit.doc()->newInsertionOffset(0, 3), *kit.doc()->newInsertionOffset(0, 4), true);
        kit.caretAt(0, row.caret);
        kit.key(row.key);
        kit.type(QStringLiteral("x"));
        EXPECT_EQ(kit.text(), QStringLiteral("ab x ef"));
        EXPECT_TRUE(typedBold(kit));
        // A plain character deleted next leaves plain text for what follows.
        kit.key(Qt::Key_Backspace);
        // The first Backspace removes the bold "x", this one the plain blank at offset 2. The
        // latest deletion decides the style, so "y" comes out plain, between "ab" and the blank
        // that is left.
        kit.key(Qt::Key_Backspace);
        kit.type(QStringLiteral("y"));
        EXPECT_EQ(kit.text(), QStringLiteral("aby ef"));
        EXPECT_FALSE(typedBold(kit));
    }
}

// Goes through typing, both deletion keys, Return and Tab, since each of them could change the
// text by its own path.
TEST(FormattedTextInput, AReadOnlyControlTakesTheKeysAndChangesNothing) {
    InputKit kit(QStringLiteral("one"));
    kit.control->ReadOnly = true;
    kit.caretAt(0, 1);
    kit.type(QStringLiteral("xy"));
    kit.key(Qt::Key_Backspace);
    kit.key(Qt::Key_Delete);
    kit.key(Qt::Key_Return);
    kit.key(Qt::Key_Tab);
    EXPECT_EQ(kit.text(), QStringLiteral("one"));
    EXPECT_EQ(kit.textChanges, 0);
    // Checked besides the text, because an empty step recorded for a refused key would leave the
    // text right but still offer an undo.
    EXPECT_FALSE(kit.control->getUndoManager()->isUndoable());
    // The caret still moves in a read-only control.
    kit.key(Qt::Key_Right);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,2)"));
}

TEST(FormattedTextInput, ArrowsMoveTheCaretAndShiftExtendsTheSelectionAroundItsAnchor) {
    InputKit kit(QStringLiteral("one two three\nfour"));
    kit.caretAt(0, 3);
    // The anchor stays at 3 while the moving end goes to 6.
    for (int i = 0; i < 3; ++i)
        kit.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("(0,3)-(0,6)"));
    for (int i = 0; i < 3; ++i)
        kit.key(Qt::Key_Left, Qt::ShiftModifier);
    // Back at the anchor both ends are equal, which counts as no selection, not as an empty one at
    // (0,3).
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,3)"));
    kit.key(Qt::Key_Left, Qt::ShiftModifier);
    // The moving end has now passed to the left of the anchor. The selection is still given in
    // document order, from the lower offset to the higher.
    EXPECT_EQ(kit.selection(), QStringLiteral("(0,2)-(0,3)"));
    // A plain arrow collapses the selection to its start or end.
    kit.key(Qt::Key_Left);
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    // Collapsing uses up the key: the caret stops at the selection's start, 2, and does not go one
    // further to 1. The next Right, with nothing selected, moves by one character.
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,2)"));
    kit.key(Qt::Key_Right);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,3)"));
    // Right at a paragraph's end goes to the next paragraph's start.
    kit.caretAt(0, 13);
    kit.key(Qt::Key_Right);
    EXPECT_EQ(kit.caret(), QStringLiteral("(1,0)"));
    kit.key(Qt::Key_Left);
    // Offset 13 is the end of "one two three". The paragraph end counts as a single caret step, so
    // Left from (1,0) lands exactly where Right started.
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,13)"));
}

TEST(FormattedTextInput, UpAndDownMoveByLinesAndShiftSelectsTheLines) {
    InputKit kit(QStringLiteral("abc\ndef\nghi"));
    kit.caretAt(1, 1);
    kit.key(Qt::Key_Up);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,1)"));
    kit.key(Qt::Key_Down);
    kit.key(Qt::Key_Down);
    // From (0,1) two Downs pass (1,1) and reach (2,1); the column is kept over the three lines.
    EXPECT_EQ(kit.caret(), QStringLiteral("(2,1)"));
    kit.key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("(1,1)-(2,1)"));
    // Ctrl+Up leaves the selection one character before its start, at a
    // paragraph start, and goes on to the previous paragraph's start.
    kit.key(Qt::Key_Up, Qt::ControlModifier);
    // Traced: the selection starts at (1,1), one character back is (1,0), already a paragraph
    // start, so the caret goes on to (0,0).
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,0)"));
}

TEST(FormattedTextInput, ThePageKeysScrollHomeAndEndGoToTheLinesEndsAndCtrlToTheDocuments) {
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("paragraph %1").arg(i);
    InputKit kit(lines.join(QLatin1Char('\n')), 400, 300, true);
    ASSERT_NE(kit.vBar, nullptr);
    // Without room to scroll, the value expected after Page Down would be 0 and the check would
    // pass even if the key did nothing.
    ASSERT_GT(kit.vBar->maximum(), 0);
    kit.caretAt(5, 1);
    kit.key(Qt::Key_PageDown);
    // A page is the display's height, cut off at the bar's maximum. The casts give std::min and
    // the comparison one common type.
    EXPECT_EQ(std::int64_t(kit.vBar->value()), std::min<std::int64_t>(kit.control->getDisplayHeight(), kit.vBar->maximum()));
    // The page keys move the view and leave the caret where it was, even if that is now out of
    // sight.
    EXPECT_EQ(kit.caret(), QStringLiteral("(5,1)"));
    EXPECT_FALSE(kit.control->scrollToCaretFlag);
    kit.key(Qt::Key_PageUp);
    EXPECT_EQ(kit.vBar->value(), 0);
    kit.key(Qt::Key_End);
    // "paragraph 5" has 11 characters, so the line's end is offset 11; in the same way "paragraph
    // 119" ends at 13.
    EXPECT_EQ(kit.caret(), QStringLiteral("(5,11)"));
    kit.key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("(5,0)-(5,11)"));
    kit.key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    // The new selection ends at (5,0), where the one before it began, and no longer reaches
    // (5,11).
    EXPECT_EQ(kit.selection(), QStringLiteral("(0,0)-(5,0)"));
    kit.key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(kit.caret(), QStringLiteral("(119,13)"));
    kit.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,0)"));
}

TEST(FormattedTextInput, TheHostsDoCommandIsAskedFirst) {
    InputKit kit(QStringLiteral("abc"));
    kit.caretAt(0, 3);
    QStringList asked;
    // The host's answer decides: true means it has dealt with the command and the control leaves
    // it alone, false lets the control carry it out. Here Backspace is taken and Left is passed
    // on.
    kit.control->DoCommand.bind([&](const QString& command) {
        asked << command;
        return command == QLatin1String("deleteBackward:");
    });
    kit.key(Qt::Key_Backspace);
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
    kit.key(Qt::Key_Left);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,2)"));
    // The host is asked about both keys, in the order pressed, including the one it declines.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("deleteBackward:"), QStringLiteral("moveLeft:")}));
    // The command table itself, without the host.
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("deleteBackward:")));
    // The caret was at 2 after the Left, so "b" goes. The host's handler is still bound and would
    // have claimed this command, which shows that callDoCommand does not ask it.
    EXPECT_EQ(kit.text(), QStringLiteral("ac"));
    EXPECT_FALSE(kit.control->callDoCommand(QStringLiteral("noSuchCommand:")));
}

TEST(FormattedTextInput, TextIndicesCountEveryParagraphEndButTheLast) {
    InputKit kit(QStringLiteral("abc\ndef"));
    auto& c = *kit.control;
    // 3 characters, 1 paragraph end and 3 characters make 7; the end of the last paragraph is not
    // counted.
    EXPECT_EQ(c.callTextLength(), 7);
    struct Row {
        std::int64_t index, paragraph, offset;
    };
    // Index 3 is before the paragraph end and 4 just after it. Indices outside the text are held
    // to its ends: 9 gives (1,3) and -2 gives (0,0).
    for (const Row& r : {Row{3, 0, 3}, Row{4, 1, 0}, Row{7, 1, 3}, Row{9, 1, 3}, Row{-2, 0, 0}}) {
        SCOPED_TRACE(r.index);
        const auto p = c.TIC_GetInsertionOffsetFromOffset(r.index);
        EXPECT_EQ(p->paragraph, r.paragraph);
        EXPECT_EQ(p->offset, r.offset);
        if (r.index < 0) {
            EXPECT_TRUE(p->bias);
        }
    }
    // The way back: 3 characters and 1 paragraph end before the second paragraph, plus offset 2,
    // make 6.
    EXPECT_EQ(c.TIC_GetOffsetFromInsertionOffset(*kit.doc()->newInsertionOffset(1, 2)), 6);
    EXPECT_EQ(c.callTextForRange(fw::TextRange{0, 5}), QStringLiteral("abc") + kCR + "d");
    EXPECT_EQ(c.callTextForRange(std::nullopt), QString());
    kit.caretAt(0, 1);
    // The first number is the start offset plus one, the second the end offset. A caret at 1 gives
    // {2,1}, and the selection from 1 to 3 below gives {2,3}, so a second number below the first
    // means that nothing is selected.
    EXPECT_EQ(c.Event_SelectedRange(), (fw::TextRange{2, 1}));
    kit.select(0, 1, 0, 3);
    EXPECT_EQ(c.Event_SelectedRange(), (fw::TextRange{2, 3}));
    EXPECT_TRUE(c.Event_IsEditable());
}

TEST(FormattedTextInput, AnInputMethodsCompositionIsReplacedByItsCommit) {
    InputKit kit(QStringLiteral("abc"));
    kit.caretAt(0, 1);
    // Leaving commit null sends an event that only composes. sendEvent returns after the control
    // has handled it, so the checks can follow directly.
    const auto send = [&](const QString& preedit, const QString& commit) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isNull())
            e.setCommitString(commit);
        QApplication::sendEvent(kit.control, &e);
    };
    send(QStringLiteral("`"), QString());
    EXPECT_EQ(kit.text(), QStringLiteral("a`bc"));
    // The composition stands in the document's text while it is being made, and this range marks
    // it. The first number is its start plus one, the second its length: 1 for the grave accent, 2
    // for "ab" below.
    EXPECT_EQ(kit.control->TIC_m_incompleteTextRange, (fw::TextRange{2, 1}));
    send(QStringLiteral("ab"), QString());
    EXPECT_EQ(kit.text(), QStringLiteral("aabbc"));
    EXPECT_EQ(kit.control->TIC_m_incompleteTextRange, (fw::TextRange{2, 2}));
    // The commit replaces the marked "ab" with one character, so the caret ends at 2, and the
    // range is cleared. A range left set would make the next composition overwrite finished text.
    send(QString(), QStringLiteral("è"));
    EXPECT_EQ(kit.text(), QStringLiteral("aèbc"));
    EXPECT_FALSE(kit.control->TIC_m_incompleteTextRange.has_value());
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,2)"));
}

TEST(FormattedTextInput, AnInputMethodDeletesTheTextAroundTheCursorAsOneStep) {
    struct Case {
        const char* name;
        const char* text;
        std::int64_t paragraph, offset;   // the caret
        int start, length;                // from the cursor, as Qt counts
        bool readOnly;
        QString after;
        const char* caret;
    };
    const Case cases[] = {
        {"before the cursor", "abcdef", 0, 3, -2, 2, false, QStringLiteral("adef"), "(0,1)"},
        {"after it", "abcdef", 0, 3, 0, 2, false, QStringLiteral("abcf"), "(0,3)"},
        {"around it", "abcdef", 0, 3, -1, 3, false, QStringLiteral("abf"), "(0,2)"},
        {"the paragraph end before it", "ab\ncd", 1, 0, -1, 1, false, QStringLiteral("abcd"), "(0,2)"},
        {"a read-only text", "abcdef", 0, 3, -2, 2, true, QStringLiteral("abcdef"), "(0,3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputKit kit(QString::fromUtf8(c.text));
        // Taken from the kit and not from the row, because text() returns paragraph ends as
        // character 13 while the row is written with "\n".
        const QString before = kit.text();
        kit.control->ReadOnly = c.readOnly;
        kit.caretAt(c.paragraph, c.offset);
        QInputMethodEvent e;
        // An empty commit with a replacement range only deletes. With the caret at 3, start -1 and
        // length 3 cover offsets 2 to 5, so "cde" goes and the caret ends at 2. From (1,0), start
        // -1 reaches the paragraph end and joins the paragraphs.
        e.setCommitString(QString(), c.start, c.length);
        QApplication::sendEvent(kit.control, &e);
        EXPECT_EQ(kit.text(), c.after);
        EXPECT_EQ(kit.caret(), QString::fromLatin1(c.caret));
        EXPECT_EQ(kit.selection(), QStringLiteral("none"));
        // Nothing was deleted in a read-only text, so there is no step to undo.
        if (c.readOnly)
            continue;
        // A single undo must restore everything, also when the deleted text lay on both sides of
        // the caret.
        ASSERT_TRUE(kit.choose("EditUndo"));
        EXPECT_EQ(kit.text(), before);
    }
}

TEST(FormattedTextInput, AClickPlacesTheCaretAndEndsTheSelection) {
    InputKit kit(QStringLiteral("one\ntwo"), 700, 400);
    kit.select(0, 1, 0, 3);
    // The x comes from the control's own alignment offset, not from a fixed number, because the
    // display need not begin at the control's left edge. One pixel further is at the start of the
    // line.
    const int left = int(kit.control->xDisplayAlignmentOffset) + 1;
    QTest::mouseClick(kit.control, Qt::LeftButton, {}, QPoint(left, 1));
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,0)"));
    // Below the last page's text: the document's end.
    QTest::mouseClick(kit.control, Qt::LeftButton, {}, QPoint(left + 5, 390));
    EXPECT_EQ(kit.caret(), QStringLiteral("(1,3)"));
    // Typing shows that the click moved the real insertion point, not just the reported caret: "!"
    // goes in after "two".
    kit.type(QStringLiteral("!"));
    EXPECT_EQ(kit.text(), QStringLiteral("one") + kCR + "two!");
}

TEST(FormattedTextInput, AClickTheHostTakesLeavesTheCaret) {
    InputKit kit(QStringLiteral("one"));
    kit.caretAt(0, 2);
    // Returning true tells the control that the host has taken the press, so the caret keeps its
    // place at 2.
    kit.control->MouseDown.bind([](int, int) { return true; });
    QTest::mouseClick(kit.control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,2)"));
}

TEST(FormattedTextInput, FocusStartsTheCaretBlinkAndLosingItStopsIt) {
    InputKit kit(QStringLiteral("one"));
    auto& c = *kit.control;
    int got = 0, lost = 0;
    c.GotFocus.bind([&] { ++got; });
    c.LostFocus.bind([&] { ++lost; });
    // The focus handlers are called directly here, with no second widget. Starting with a loss
    // puts the control in a known state before the gain is checked.
    c.callLostFocus();
    EXPECT_FALSE(c.focusState());
    EXPECT_FALSE(kit.doc()->getInsertionPoint()->getCaretState());
    c.callGotFocus();
    EXPECT_TRUE(c.focusState());
    EXPECT_TRUE(kit.doc()->getInsertionPoint()->getCaretState());
    c.blinkCaret(false);
    EXPECT_FALSE(kit.doc()->getInsertionPoint()->getCaretState());
    // No caret blinks while something is selected.
    kit.select(0, 0, 0, 2);
    c.blinkCaret(true);
    // Even when asked to show the caret, blinkCaret leaves it off while the selection from 0 to 2
    // stands.
    EXPECT_FALSE(kit.doc()->getInsertionPoint()->getCaretState());
    c.callLostFocus();
    EXPECT_EQ(got, 1);
    // Two losses against one gain: the call at the start of the test counts as well as the last
    // one.
    EXPECT_EQ(lost, 2);
}

TEST(FormattedTextInput, AControlNotYetOpenedTakesKeysClicksAndMenusWithoutHarm) {
    tv::MenuBarNormal();
    // The kit's open() is left out on purpose: the control has a window and can take the focus,
    // but has no document yet.
    tvtest::ControlKit kit(300, 200);
    auto* c = kit.control;
    QApplication::setActiveWindow(kit.window.get());
    c->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(c, QStringLiteral("ab"));
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClick(c, Qt::Key_Left, Qt::ShiftModifier);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(c->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
    EXPECT_EQ(c->callTextLength(), 0);
    // Enabling is worked out when asked for, so it has to be updated before the items are read.
    fw::MenuBar::updateEnabling(kit.window.get());
    for (const char* name : {"EditCopy", "EditCut", "EditPaste", "EditUndo"}) {
        fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->enabled()) << name;
    }
    // Called directly, because the disabled menu items would not lead here; the actions themselves
    // must cope with there being no document.
    c->editPasteAction();
    c->editSelectAllAction();
    // None of the keys, clicks, queries or actions above may create a document as a side effect.
    EXPECT_EQ(c->getDoc(), nullptr);
}

} // namespace formatted_text_input
