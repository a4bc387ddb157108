// The control's key tests (Shift, Option, Command), its single-key entry and
// its command table, driven by real key events on a focused control.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/UndoItemInterface.h"
#include "tests/richtext/ui/KeysKit.h"

// Named: the test files of a folder are compiled together.
namespace formatted_text_keys {

// Records which movement handler ran and what the key tests answered there.
struct KeyProbe : tv::FormattedText {
    using tv::FormattedText::FormattedText;
    // None of these overrides calls the base class, so the caret stays put and a test sees just
    // the routing: which handler was reached and with which flags.
    void handleLeftArrowKey() override { record("left"); }
    void handleRightArrowKey() override { record("right"); }
    void handleUpArrowKey() override { record("up"); }
    void handleDownArrowKey() override { record("down"); }
    void handleHomeKey() override { record("home"); }
    void handleEndKey() override { record("end"); }
    // Ctrl+Shift+Right comes here directly and not through handleRightArrowKey. Its entry
    // therefore reads "shift option right shift option": the handler's name first, then the two
    // flags.
    void handleShiftOptionRightArrowKey() override { record("shift option right"); }
    // Asks the key tests while the handler is still running, because during a command they answer
    // for that command and afterwards for the modifiers held. A word move to the left is noted as
    // "left option".
    void record(const char* handler) {
        seen << QStringLiteral("%1%2%3%4")
                    .arg(QString::fromLatin1(handler))
                    .arg(isShiftKeyPressed() ? " shift" : "")
                    .arg(isOptionKeyPressed() ? " option" : "")
                    .arg(isCommandKeyPressed() ? " command" : "");
    }
    // One entry per handler call, so a key that reached two handlers would fail the comparison
    // with a one-entry list.
    QStringList seen;
};

using ProbeKit = tvtest::KeysKit<KeyProbe>;
using Kit = tvtest::KeysKit<>;

// The paragraph end as it appears in the text a kit returns.
const QString kCR(QChar(13));

// Turns a character code into the one-character string that callKeyDown takes. The tests use 8 for
// backspace, 127 for delete, 28 and 29 for the left and right arrows and 3 for the keypad's Enter.
QString key(int code) { return QString(QChar(code)); }

// Keeps the order of the stack, with the oldest step first.
QStringList undoNames(const Kit& kit) {
    QStringList names;
    for (const auto& item : kit.control->getUndoManager()->undoStack())
        names << item->getUndoName();
    return names;
}

// During a command the key tests answer for the movement the key stands for, not for the keyboard.
// Ctrl+Left is a word move and answers Option although Ctrl is held; Home is a move to the line's
// start and answers Command although no modifier is held.
TEST(FormattedTextKeyState, AKeyOfTheTableGivesTheTestsWhatItsRowCarriesNotTheKeysHeld) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* seen;
    };
    const Row rows[] = {
        {"left", Qt::Key_Left, Qt::NoModifier, "left"},
        {"ctrl left is a word: Option, never Command", Qt::Key_Left, Qt::ControlModifier, "left option"},
        {"ctrl shift left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "left shift option"},
        {"ctrl shift right: straight to its handler", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier,
         "shift option right shift option"},
        {"home is a line end: Command", Qt::Key_Home, Qt::NoModifier, "left command"},
        {"shift end", Qt::Key_End, Qt::ShiftModifier, "right shift command"},
        {"ctrl end", Qt::Key_End, Qt::ControlModifier, "end command"},
        {"ctrl shift home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, "home shift command"},
        {"ctrl up: by paragraphs", Qt::Key_Up, Qt::ControlModifier, "up option"},
        {"ctrl shift down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "down shift option"},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier, "up shift"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new kit for each row starts with an empty list of handlers seen.
        ProbeKit kit(QStringLiteral("one two"));
        kit.press(row.key, row.modifiers);
        EXPECT_EQ(kit.control->seen, QStringList{QString::fromLatin1(row.seen)});
    }
}

TEST(FormattedTextKeyState, ACommandFromCodeGetsWhatItsNameImpliesWhateverIsHeld) {
    struct Row {
        const char* command;
        const char* seen;
    };
    const Row rows[] = {
        {"moveLeft:", "left"},
        {"moveWordLeft:", "left option"},
        {"moveWordRightAndModifySelection:", "shift option right shift option"},
        {"moveToLeftEndOfLine:", "left command"},
        {"moveToRightEndOfLineAndModifySelection:", "right shift command"},
        {"moveDownAndModifySelection:", "down shift"},
        {"moveToEndOfDocument:", "end command"},
        {"moveToBeginningOfDocumentAndModifySelection:", "home shift command"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ProbeKit kit(QStringLiteral("one two"));
        // Keys held for something else do not leak into the command.
        fw::Keyboard::setFakeModifiers(Qt::ControlModifier | Qt::AltModifier);
        // Outside a command the faked Ctrl and Alt would read as Command and Option, so if they
        // leaked in, "moveLeft:" would give "left option command" instead of "left".
        EXPECT_TRUE(kit.control->callDoCommand(QString::fromLatin1(row.command)));
        const QString seen = QString::fromLatin1(row.seen);
        EXPECT_EQ(kit.control->seen, seen.isEmpty() ? QStringList{} : QStringList{seen});
    }
}

TEST(FormattedTextKeyState, OutsideACommandTheTestsReadTheEventsModifiers) {
    ProbeKit kit(QStringLiteral("one"));
    struct Row {
        Qt::KeyboardModifiers held;
        bool shift, option, command;
    };
    // Here Ctrl answers as Command, unlike in the key table, where Ctrl+Left answers as Option.
    // Meta answers none of the three tests.
    const Row rows[] = {
        {Qt::NoModifier, false, false, false},
        {Qt::ShiftModifier, true, false, false},
        {Qt::AltModifier, false, true, false},
        {Qt::ControlModifier, false, false, true},
        {Qt::MetaModifier, false, false, false},
    };
    for (const Row& row : rows) {
        // Replaces the whole set of held modifiers, which is why one kit can serve all the rows.
        fw::Keyboard::setFakeModifiers(row.held);
        EXPECT_EQ(kit.control->isShiftKeyPressed(), row.shift);
        EXPECT_EQ(kit.control->isOptionKeyPressed(), row.option);
        EXPECT_EQ(kit.control->isCommandKeyPressed(), row.command);
    }
}

TEST(FormattedTextKeys, TheDesktopsOwnBindingsMoveAndSelect) {
    struct Row {
        const char* name;
        const char* text;
        // Caret positions count through the whole document, and a paragraph end takes one place:
        // "one two\nthree" is 7 + 1 + 5 = 13 long, so its end is 13.
        std::int64_t from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t caret;
        // Written as start-end in the same positions, or "none".
        const char* selection;
    };
    // Word moves stop at the near edge of the gap between words: going right from 0 stops at 3,
    // the end of "one", and going left from 6 stops at 4, the start of "two".
    const Row rows[] = {
        {"ctrl right: a word", "one two three", 0, Qt::Key_Right, Qt::ControlModifier, 3, "none"},
        {"ctrl left: a word", "one two three", 6, Qt::Key_Left, Qt::ControlModifier, 4, "none"},
        {"end: the line's end", "one two three", 0, Qt::Key_End, {}, 13, "none"},
        {"home: the line's start", "one two three", 9, Qt::Key_Home, {}, 0, "none"},
        {"shift end selects to the line's end", "one two three", 4, Qt::Key_End, Qt::ShiftModifier, 13, "4-13"},
        {"ctrl end: the document's end", "one two\nthree", 2, Qt::Key_End, Qt::ControlModifier, 13, "none"},
        {"ctrl home: the document's start", "one two\nthree", 10, Qt::Key_Home, Qt::ControlModifier, 0, "none"},
        {"ctrl shift right selects a word", "one two three", 4, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier,
         7, "4-7"},
        {"alt f types nothing", "one two three", 0, Qt::Key_F, Qt::AltModifier, 0, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit(QString::fromUtf8(row.text));
        kit.caretAt(row.from);
        kit.press(row.key, row.modifiers);
        // Rows are written with \n but the control returns its paragraph ends as code 13. Both are
        // one character, so the positions in the rows hold for either form.
        EXPECT_EQ(kit.text(), QString::fromUtf8(row.text).replace(QLatin1Char('\n'), kCR));
        EXPECT_EQ(kit.caretIndex(), row.caret);
        EXPECT_EQ(kit.selection(), QString::fromLatin1(row.selection));
    }
}

TEST(FormattedTextKeys, ASingleKeyIsRoutedFilteredOrTyped) {
    struct Row {
        const char* name;
        QString key;
        Qt::KeyboardModifiers held;
        // Set apart from the key's text because the same text is treated differently depending on
        // the physical key that is down.
        int heldKey;   // a physical key held (its code), 0 none
        // True means that the control took the key, even if it then dropped it; false leaves it to
        // the caller.
        bool result;
        QString text;   // from "ab", caret at 1
        std::int64_t caret;
    };
    // With Command held, letters and Return are passed on, while backspace, delete and the arrows
    // still work. Page Up's text is taken as paging if its physical key is down and refused if it
    // is not. A control character such as code 2 is taken and dropped, so it returns true with the
    // text still "ab".
    const Row rows[] = {
        {"a letter", QStringLiteral("x"), {}, 0, true, QStringLiteral("axb"), 2},
        {"return", kCR, {}, 0, true, QStringLiteral("a") + kCR + "b", 2},
        {"a line break", key(11), {}, 0, true, QStringLiteral("a") + QChar(11) + "b", 2},
        {"keypad enter is a return, unfiltered", key(3), {}, 0, true, QStringLiteral("a") + kCR + "b", 2},
        {"command return is the menus'", kCR, Qt::ControlModifier, 0, false, QStringLiteral("ab"), 1},
        {"command letter is the menus'", QStringLiteral("c"), Qt::ControlModifier, 0, false, QStringLiteral("ab"), 1},
        {"command backspace is a backspace", key(8), Qt::ControlModifier, 0, true, QStringLiteral("b"), 0},
        {"command delete is a delete", key(127), Qt::ControlModifier, 0, true, QStringLiteral("a"), 1},
        {"an arrow moves", key(29), {}, 0, true, QStringLiteral("ab"), 2},
        {"an arrow with command is still an arrow", key(28), Qt::ControlModifier, 0, true, QStringLiteral("ab"), 0},
        {"return while an arrow is held is a return", kCR, {}, 0x7B, true, QStringLiteral("a") + kCR + "b", 2},
        {"page up from the completion pop-up pages, no line break",
         fw::keyText(Qt::Key_PageUp, {}, QString()), {}, 0x74, true, QStringLiteral("ab"), 1},
        {"page up's text alone types nothing", fw::keyText(Qt::Key_PageUp, {}, QString()), {}, 0, false,
         QStringLiteral("ab"), 1},
        {"page down's neither", fw::keyText(Qt::Key_PageDown, {}, QString()), {}, 0, false, QStringLiteral("ab"), 1},
        {"a control character is dropped", key(2), {}, 0, true, QStringLiteral("ab"), 1},
        {"escape is dropped", key(27), {}, 0, true, QStringLiteral("ab"), 1},
        {"a letter above 127", QStringLiteral("é"), {}, 0, true, QStringLiteral("aéb"), 2},
        {"what a held function key made", QStringLiteral("é"), {}, 0x60, true, QStringLiteral("ab"), 1},
        {"what held Help made", QStringLiteral("é"), {}, 0x72, true, QStringLiteral("ab"), 1},
        {"no key", QString(), {}, 0, false, QStringLiteral("ab"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit(QStringLiteral("ab"));
        kit.caretAt(1);
        fw::Keyboard::setFakeModifiers(row.held);
        // Zero stands for no key in this table, so it must not be handed on as a key code.
        if (row.heldKey)
            fw::Keyboard::setFakeKeyDown(row.heldKey, true);
        EXPECT_EQ(kit.control->callKeyDown(row.key), row.result);
        // Nothing else in this loop releases the held key; left down, it would change how the next
        // row's text is read.
        fw::Keyboard::resetFake();
        EXPECT_EQ(kit.text(), row.text);
        EXPECT_EQ(kit.caretIndex(), row.caret);
    }
}

TEST(FormattedTextKeys, KeysDuringAPressOrOnAReadOnlyControlAreTakenAndChangeNothing) {
    Kit kit(QStringLiteral("ab"));
    kit.caretAt(1);
    // Typing hides the pointer only when it is over the control, so it has to be there for the
    // check on cursorVisible to mean anything.
    QCursor::setPos(kit.control->mapToGlobal(QPoint(50, 50)));
    // Stands in for a mouse press that is still going on.
    kit.control->inMouseDownEvent = true;
    for (const QString& k : {QStringLiteral("x"), kCR, key(8), key(29)})
        EXPECT_TRUE(kit.control->callKeyDown(k));
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("deleteBackward:")));
    // Even a name in no row counts as taken during a press; at other times such a name returns
    // false.
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("noSuchCommand:")));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    EXPECT_EQ(kit.caretIndex(), 1);
    // Not even the pointer hides.
    EXPECT_TRUE(kit.control->cursorVisible);
    // Ends the press first, so that what follows is due to ReadOnly alone.
    kit.control->inMouseDownEvent = false;

    kit.control->ReadOnly = true;
    // Editing keys and commands are still reported as taken, which keeps them from going on to the
    // caller.
    EXPECT_TRUE(kit.control->callKeyDown(kCR));
    EXPECT_TRUE(kit.control->callKeyDown(QStringLiteral("x")));
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("insertTab:")));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    // The caret still moves.
    EXPECT_TRUE(kit.control->callKeyDown(key(29)));
    EXPECT_EQ(kit.caretIndex(), 2);
}

TEST(FormattedTextKeys, TheKeyPressHandlersTextIsWhatGoesInAndWhatUndoTakesBack) {
    Kit kit(QStringLiteral("ab"));
    kit.caretAt(1);
    QStringList offered;
    // The handler gets the key by reference, and what it leaves there is what is typed: "x"
    // becomes "xyz", and an emptied "q" types nothing.
    kit.control->KeyPress.bind([&](QString& k) {
        offered << k;
        if (k == QLatin1String("x"))
            k = QStringLiteral("xyz");
        else if (k == QLatin1String("q"))
            k.clear();
    });
    int changes = 0;
    kit.control->TextChanged.bind([&] { ++changes; });
    EXPECT_TRUE(kit.control->callKeyDown(QStringLiteral("x")));
    // Three characters came from one key, and the host is told once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(kit.text(), QStringLiteral("axyzb"));
    EXPECT_EQ(kit.undoName(), QStringLiteral("Typing"));
    // Undo has to remove the whole "xyz", not just the one character that was pressed.
    kit.control->editUndoAction();
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    kit.control->editRedoAction();
    EXPECT_EQ(kit.text(), QStringLiteral("axyzb"));
    // A key the handler empties is not typed.
    EXPECT_TRUE(kit.control->callKeyDown(QStringLiteral("q")));
    EXPECT_EQ(kit.text(), QStringLiteral("axyzb"));
    // The handler saw each key as it was pressed, before its own change, and was not asked again
    // by the undo or the redo.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("x"), QStringLiteral("q")}));
    // The emptied key recorded no step, so the redone typing is still on top.
    EXPECT_EQ(kit.undoName(), QStringLiteral("Typing"));
}

TEST(FormattedTextKeys, AKeyTypedOverASelectionRecordsItsDeletionAndThenTheTyping) {
    Kit kit(QStringLiteral("abcd"));
    // Selects "bc", which the typed "x" replaces to give "axd".
    kit.doc()->selectSegment(0, 1, 0, 3);
    EXPECT_TRUE(kit.control->callKeyDown(QStringLiteral("x")));
    EXPECT_EQ(kit.text(), QStringLiteral("axd"));
    EXPECT_EQ(undoNames(kit), (QStringList{QStringLiteral("Delete"), QStringLiteral("Typing")}));
    // Two undos are needed, unlike for a paste over a selection: the first takes out "x" and
    // leaves "ad", the second brings "bc" back.
    kit.control->editUndoAction();
    kit.control->editUndoAction();
    EXPECT_EQ(kit.text(), QStringLiteral("abcd"));
}

TEST(FormattedTextKeys, AKeyTypedOnAPictureInResizeModeTakesItsPlace) {
    struct Row {
        const char* name;
        QString key;
        QString text;
    };
    const Row rows[] = {
        {"a letter", QStringLiteral("x"), QStringLiteral("axb")},
        {"backspace", key(8), QStringLiteral("ab")},
        {"delete", key(127), QStringLiteral("ab")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit(QStringLiteral("ab"));
        kit.control->AllowPictures = true;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        auto picture = fw::Ref<tv::FTPicture>::make(kit.control->link(), image, true, false);
        kit.caretAt(1);
        kit.control->insertFTPicture(picture);
        // Puts the caret in front of the picture, which now sits at offset 1 between "a" and "b",
        // before that picture is put in resize mode.
        kit.caretAt(1);
        kit.doc()->setResizePicture(picture, kit.doc()->getParagraph(0));
        ASSERT_EQ(kit.doc()->getParagraph(0)->getLength(), 3);
        // Backspace and delete act on the picture and not on the letter beside the caret, so both
        // leave "ab".
        EXPECT_TRUE(kit.control->callKeyDown(row.key));
        EXPECT_EQ(kit.text(), row.text);
        // The length was 3 with the picture counted, so a picture left behind fails here whatever
        // the text shows for it.
        EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), row.text.size());
        EXPECT_FALSE(kit.doc()->isInResizeMode());
    }
}

TEST(FormattedTextCommands, EachCommandRunsItsRowAndLeavesARedrawPending) {
    struct Row {
        const char* command;
        QString text;   // from "one" ¶ "two", caret at 5 (t|wo)
        // Position 3 is the paragraph end and "two" starts at 4, so 5 lies after its "t". A value
        // of -1 leaves the caret unchecked.
        std::int64_t caret;
        bool scroll;   // a scroll to the caret follows
    };
    const QString start = QStringLiteral("one") + kCR + "two";
    // A known command that changes neither text nor caret, such as "yank:" here, still asks for a
    // redraw and a scroll to the caret. The paging commands and the selecting move to the
    // document's end ask for the redraw without that scroll.
    // "moveParagraphBackwardAndModifySelection:" moves the paragraph itself, so "two" ends up
    // before "one".
    const Row rows[] = {
        {"moveLeft:", start, 4, true},
        {"moveWordRight:", start, 7, true},
        {"moveToBeginningOfParagraph:", start, 4, true},
        {"moveToEndOfParagraph:", start, 7, true},
        {"moveParagraphBackwardAndModifySelection:", QStringLiteral("two") + kCR + "one", -1, true},
        {"deleteBackward:", QStringLiteral("one") + kCR + "wo", 4, true},
        {"deleteForward:", QStringLiteral("one") + kCR + "to", 5, true},
        {"insertNewline:", QStringLiteral("one") + kCR + "t" + kCR + "wo", 6, true},
        {"insertTab:", QStringLiteral("one") + kCR + "t\two", 6, true},
        {"deleteToEndOfParagraph:", start, 5, true},
        {"yank:", start, 5, true},
        {"cancelOperation:", start, 5, true},
        {"toggleOverwrite:", start, 5, true},
        {"pageDown:", start, 5, false},
        {"scrollPageUp:", start, 5, false},
        {"moveToEndOfDocument:", start, 7, true},
        {"moveToEndOfDocumentAndModifySelection:", start, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        Kit kit(QStringLiteral("one\ntwo"));
        kit.caretAt(5);
        kit.control->updateFlag = false;
        // Both flags start at the opposite of what is expected, so the command has to write them
        // itself: "pageDown:" must clear the scroll flag and "moveLeft:" must set it.
        kit.control->scrollToCaretFlag = !row.scroll;
        EXPECT_TRUE(kit.control->callDoCommand(QString::fromLatin1(row.command)));
        EXPECT_EQ(kit.text(), row.text);
        if (row.caret >= 0) {
            EXPECT_EQ(kit.caretIndex(), row.caret);
        }
        EXPECT_TRUE(kit.control->updateFlag);
        EXPECT_EQ(kit.control->scrollToCaretFlag, row.scroll);
        // Updates must be allowed again once the command returns, or the pending redraw would be
        // held back.
        EXPECT_FALSE(kit.control->inhibitUpdates());
    }
}

TEST(FormattedTextCommands, ANameInNoRowIsLeftToTheCallerWithNothingChanged) {
    Kit kit(QStringLiteral("abc"));
    kit.caretAt(2);
    kit.control->updateFlag = false;
    kit.control->scrollToCaretFlag = false;
    // A known command leaves updates allowed, so starting with them inhibited shows whether an
    // unknown name gets as far as changing that state.
    kit.control->setInhibitUpdates(true);
    EXPECT_FALSE(kit.control->callDoCommand(QStringLiteral("insertBacktab:")));
    // Differs from "moveLeft:" only in the case of one letter, so names must match exactly.
    EXPECT_FALSE(kit.control->TIC_DoCommand(QStringLiteral("moveleft:")));
    EXPECT_TRUE(kit.control->inhibitUpdates());
    EXPECT_FALSE(kit.control->updateFlag);
    EXPECT_FALSE(kit.control->scrollToCaretFlag);
    EXPECT_EQ(kit.caretIndex(), 2);
    // Lifted by hand, since neither refused command touched it.
    kit.control->setInhibitUpdates(false);
}

TEST(FormattedTextCommands, ShiftReturnBreaksTheLineAndReturnStartsAParagraph) {
    Kit kit(QStringLiteral("ab"));
    kit.caretAt(1);
    kit.press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(kit.text(), QStringLiteral("a") + QChar(11) + "b");
    EXPECT_EQ(kit.doc()->getParagraphCount(), 1);
    // The caret is now at offset 2, behind the line break, so the paragraph end from the keypad's
    // Enter follows code 11 and the "b" moves to a second paragraph.
    kit.press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(kit.text(), QStringLiteral("a") + QChar(11) + kCR + "b");
    EXPECT_EQ(kit.doc()->getParagraphCount(), 2);
}

TEST(FormattedTextKeyState, TypingHidesThePointerOverAnEditableControlOnlyOnce) {
    struct Row {
        const char* name;
        QPoint pointer;   // in the control
        bool readOnly;
        bool hidden;
    };
    const Row rows[] = {
        {"over the control", QPoint(50, 50), false, true},
        {"outside it", QPoint(-20, 50), false, false},
        {"over a read-only control", QPoint(50, 50), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit(QStringLiteral("ab"));
        // QCursor works in screen coordinates, so the row's point is converted first; an x of -20
        // lies to the left of the control.
        QCursor::setPos(kit.control->mapToGlobal(row.pointer));
        kit.control->ReadOnly = row.readOnly;
        kit.control->setMouseCursor(QCursor(Qt::IBeamCursor));
        kit.press(Qt::Key_Right);
        // A second key tests that hiding is not counted: the one call that shows the pointer
        // further down must be enough to bring it back.
        kit.press(Qt::Key_Left);
        EXPECT_EQ(kit.control->cursor().shape() == Qt::BlankCursor, row.hidden);
        // The flag does not simply mirror the shape: on the read-only row it is expected to be
        // false although the pointer is not blank.
        EXPECT_EQ(kit.control->cursorVisible, !row.hidden && !row.readOnly);
        // A shape set while hidden shows when the pointer does.
        kit.control->setMouseCursor(QCursor(Qt::PointingHandCursor));
        EXPECT_EQ(kit.control->cursor().shape() == Qt::BlankCursor, row.hidden);
        kit.control->setVisibleCursorState(true);
        // The hand replaces the I-beam set at the start, so the latest shape is the one that
        // returns, also when it was set while the pointer was blank.
        EXPECT_EQ(kit.control->cursor().shape(), Qt::PointingHandCursor);
    }
}

} // namespace formatted_text_keys
