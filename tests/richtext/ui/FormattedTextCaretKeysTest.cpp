// The caret keys of the drawn control with the desktop's bindings: arrows,
// words, line and document ends, paragraphs, the remembered column and the
// page keys, each pressed as a real key on the focused control.
#include <gtest/gtest.h>

#include <QStringList>

#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "tests/richtext/ui/KeysKit.h"

namespace {

using Kit = tvtest::KeysKit<>;

struct KeyCase {
    const char* what;
    const char* text;
    // The caret before the key, and a selection made before it (from < 0: none).
    std::int64_t caret;
    std::int64_t selectFrom, selectTo;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int64_t caretAfter;
    const char* selectionAfter;
};

const Qt::KeyboardModifiers kNone{};
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Text indices: "one\ntwo three" has its second paragraph from 4 to 13.
const KeyCase kKeyCases[] = {
    {"Ctrl+Right goes to the word's end", "one two three", 0, -1, -1, Qt::Key_Right, kCtrl, 3, "none"},
    {"Ctrl+Left goes to the word's start", "one two three", 6, -1, -1, Qt::Key_Left, kCtrl, 4, "none"},
    {"End goes to the line's end", "one two three", 0, -1, -1, Qt::Key_End, kNone, 13, "none"},
    {"Home goes to the line's start", "one two three", 13, -1, -1, Qt::Key_Home, kNone, 0, "none"},
    {"Shift+End selects to the line's end", "one two three", 4, -1, -1, Qt::Key_End, kShift, 13, "4-13"},
    {"Shift+Home selects to the line's start", "one two three", 4, -1, -1, Qt::Key_Home, kShift, 0, "0-4"},
    {"Home stays in its paragraph", "one\ntwo three", 8, -1, -1, Qt::Key_Home, kNone, 4, "none"},
    {"Ctrl+End goes to the end of the last paragraph", "one\ntwo three", 1, -1, -1, Qt::Key_End, kCtrl, 13, "none"},
    {"Ctrl+Home goes to the document's start", "one\ntwo three", 9, -1, -1, Qt::Key_Home, kCtrl, 0, "none"},
    // The document-wide selections leave the caret where it stood.
    {"Ctrl+Shift+End selects to the document's end", "one\ntwo three", 1, -1, -1, Qt::Key_End, kCtrlShift, 1,
     "1-13"},
    {"Ctrl+Shift+Home selects from the document's start", "one\ntwo three", 6, -1, -1, Qt::Key_Home, kCtrlShift,
     6, "0-6"},
    // An empty range is no selection: the one before stays.
    {"Ctrl+Shift+Home at the document's start keeps the selection", "one two", 0, 0, 3, Qt::Key_Home, kCtrlShift,
     0, "0-3"},
    {"Ctrl+Up goes to the paragraph's start", "one\ntwo three", 6, -1, -1, Qt::Key_Up, kCtrl, 4, "none"},
    {"Ctrl+Up at a paragraph's start goes to the previous one's", "one\ntwo three", 4, -1, -1, Qt::Key_Up, kCtrl, 0,
     "none"},
    {"Ctrl+Up at the document's start stays", "one\ntwo three", 0, -1, -1, Qt::Key_Up, kCtrl, 0, "none"},
    {"Ctrl+Down goes to the next paragraph's start", "one\ntwo three", 1, -1, -1, Qt::Key_Down, kCtrl, 4, "none"},
    {"Ctrl+Down at a paragraph's end goes to the next one's start", "one\ntwo three", 3, -1, -1, Qt::Key_Down,
     kCtrl, 4, "none"},
    {"Ctrl+Down at a paragraph's start goes to the next one's start", "one\ntwo\nthree", 4, -1, -1, Qt::Key_Down,
     kCtrl, 8, "none"},
    {"Ctrl+Down in the last paragraph goes to its end", "one\ntwo three", 6, -1, -1, Qt::Key_Down, kCtrl, 13,
     "none"},
    {"Ctrl+Down over an empty paragraph stops at it", "one\n\ntwo", 1, -1, -1, Qt::Key_Down, kCtrl, 4, "none"},
    {"Ctrl+Up from an empty paragraph goes to the previous one's start", "one\n\ntwo", 4, -1, -1, Qt::Key_Up,
     kCtrl, 0, "none"},
    {"Ctrl+Down at the document's end stays", "one\ntwo three", 13, -1, -1, Qt::Key_Down, kCtrl, 13, "none"},
    {"Left at the document's start stays", "one", 0, -1, -1, Qt::Key_Left, kNone, 0, "none"},
    {"Right at the document's end stays", "one", 3, -1, -1, Qt::Key_Right, kNone, 3, "none"},
    {"Right at a paragraph's end goes to the next's start", "one\ntwo three", 3, -1, -1, Qt::Key_Right, kNone, 4,
     "none"},
    // A selection collapses to its end first, also for the word keys.
    {"Left collapses a selection to its start", "one two three", 7, 5, 7, Qt::Key_Left, kNone, 5, "none"},
    {"Ctrl+Left collapses a selection to its start", "one two three", 7, 5, 7, Qt::Key_Left, kCtrl, 5, "none"},
    // The line and document ends leave no selection behind.
    {"End ends a selection", "one two three", 13, 4, 13, Qt::Key_End, kNone, 13, "none"},
    {"Home ends a selection", "one two three", 13, 4, 13, Qt::Key_Home, kNone, 0, "none"},
    {"Ctrl+End ends a selection", "one\ntwo three", 6, 4, 6, Qt::Key_End, kCtrl, 13, "none"},
    {"Ctrl+Home ends a selection", "one\ntwo three", 6, 4, 6, Qt::Key_Home, kCtrl, 0, "none"},
    {"Ctrl+Right collapses a selection to its end", "one two three", 5, 5, 6, Qt::Key_Right, kCtrl, 6, "none"},
};

TEST(FormattedTextCaretKeys, EachKeyMovesTheCaretOrSelectsAsTheDesktopBindsIt) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        Kit kit(QString::fromUtf8(c.text));
        kit.caretAt(c.caret);
        if (c.selectFrom >= 0)
            kit.selectIndices(c.selectFrom, c.selectTo);
        kit.press(c.key, c.modifiers);
        EXPECT_EQ(kit.caretIndex(), c.caretAfter);
        EXPECT_EQ(kit.selection(), QString::fromLatin1(c.selectionAfter));
    }
}

// Home and End keep to the composed line of a wrapped paragraph.
TEST(FormattedTextCaretKeys, HomeAndEndGoToTheEndsOfTheLineNotOfTheParagraph) {
    Kit kit(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa"), 120, 200);
    kit.control->setEditViewMode(kit.control->EditViewMargin);   // lines as wide as the control
    kit.refresh();
    kit.caretAt(0);
    const auto paragraph = kit.doc()->getParagraph(0);
    ASSERT_GT(paragraph->getLineCount(), 2);
    const auto firstLine = paragraph->getLine(0)->getLength();
    const auto secondLine = paragraph->getLine(1)->getLength();
    kit.press(Qt::Key_End);
    EXPECT_EQ(kit.caretIndex(), firstLine);
    kit.caretAt(firstLine + 1);
    kit.press(Qt::Key_Home);
    EXPECT_EQ(kit.caretIndex(), firstLine);
    kit.press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("%1-%2").arg(firstLine).arg(firstLine + secondLine));
    EXPECT_EQ(kit.caretIndex(), firstLine + secondLine);
}

// A run of Up and Down keeps the column where it began, across a line too
// short for it.
TEST(FormattedTextCaretKeys, UpAndDownKeepTheColumnWhereTheRunBegan) {
    Kit kit(QStringLiteral("abcdef\rab\rabcdef"));
    kit.caretAt(5);
    kit.press(Qt::Key_Down);
    EXPECT_EQ(kit.caretIndex(), 9);    // the end of "ab"
    kit.press(Qt::Key_Down);
    EXPECT_EQ(kit.caretIndex(), 15);   // column 5 again
    kit.press(Qt::Key_Up);
    kit.press(Qt::Key_Up);
    EXPECT_EQ(kit.caretIndex(), 5);
    // A word move keeps the remembered column; a character move renews it.
    kit.press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(kit.caretIndex(), 0);
    kit.press(Qt::Key_Down);
    kit.press(Qt::Key_Down);
    EXPECT_EQ(kit.caretIndex(), 15);
    kit.press(Qt::Key_Left);
    kit.press(Qt::Key_Up);
    kit.press(Qt::Key_Up);
    EXPECT_EQ(kit.caretIndex(), 4);
}

struct VerticalCase {
    const char* what;
    std::int64_t selectFrom, selectTo;
    Qt::Key key;
    std::int64_t caretAfter;
};

// Three paragraphs "abcdef": 0–6, 7–13, 14–20.
const VerticalCase kVerticalCases[] = {
    // From one character before the selection's start, one line up.
    {"Up from a selection inside a line", 9, 12, Qt::Key_Up, 1},
    // Its start begins a line: the step back reaches the line above first.
    {"Up from a selection at a line's start", 14, 17, Qt::Key_Up, 6},
    {"Down from a selection", 9, 12, Qt::Key_Down, 19},
};

TEST(FormattedTextCaretKeys, UpAndDownLeaveASelectionFromItsEnds) {
    for (const VerticalCase& c : kVerticalCases) {
        SCOPED_TRACE(c.what);
        Kit kit(QStringLiteral("abcdef\rabcdef\rabcdef"));
        kit.caretAt(c.selectTo);
        const auto a = kit.control->TIC_GetInsertionOffsetFromOffset(c.selectFrom);
        const auto b = kit.control->TIC_GetInsertionOffsetFromOffset(c.selectTo);
        kit.doc()->selectSegment(a.get(), b.get());
        kit.press(c.key);
        EXPECT_EQ(kit.selection(), QStringLiteral("none"));
        EXPECT_EQ(kit.caretIndex(), c.caretAfter);
    }
}

// Sixty short paragraphs in a control with a vertical bar: several views high.
struct PagesKit : Kit {
    PagesKit() : Kit(paragraphs(), 400, 300, true) {}
    static QString paragraphs() {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("paragraph %1").arg(i);
        return lines.join(QChar(13));
    }
};

// Page Down and Page Up move the view by its height; the caret and the
// selection stay, also with Shift, and the view stops at either end.
TEST(FormattedTextCaretKeys, ThePageKeysScrollByTheViewsHeightAndLeaveTheCaret) {
    PagesKit kit;
    ASSERT_NE(kit.vBar, nullptr);
    const auto height = kit.control->getDisplayHeight();
    ASSERT_GT(kit.vBar->maximum(), 2 * height);
    kit.caretAt(3);
    kit.press(Qt::Key_PageDown);
    EXPECT_EQ(kit.vBar->value(), height);
    EXPECT_FALSE(kit.control->scrollToCaretFlag);
    kit.press(Qt::Key_PageDown);
    EXPECT_EQ(kit.vBar->value(), 2 * height);
    EXPECT_EQ(kit.caretIndex(), 3);
    kit.press(Qt::Key_Right, Qt::ShiftModifier);
    kit.press(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("3-4"));
    EXPECT_EQ(kit.caretIndex(), 4);
    kit.vBar->setValue(height / 2);
    kit.press(Qt::Key_PageUp);
    EXPECT_EQ(kit.vBar->value(), 0);
    kit.vBar->setValue(kit.vBar->maximum() - height / 2);
    kit.press(Qt::Key_PageDown);
    EXPECT_EQ(kit.vBar->value(), kit.vBar->maximum());
}

// The document scrolls a command from code may ask for: to the end, the
// caret staying; to the start, the caret going there too.
TEST(FormattedTextCaretKeys, TheDocumentScrollCommandsMoveTheViewToItsEnds) {
    PagesKit kit;
    ASSERT_NE(kit.vBar, nullptr);
    kit.caretAt(30);
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("scrollToEndOfDocument:")));
    EXPECT_EQ(kit.vBar->value(), kit.vBar->maximum());
    EXPECT_EQ(kit.caretIndex(), 30);
    EXPECT_TRUE(kit.control->callDoCommand(QStringLiteral("scrollToBeginningOfDocument:")));
    EXPECT_EQ(kit.vBar->value(), 0);
    EXPECT_EQ(kit.caretIndex(), 0);
}

// The physical page key held when a single key arrives acts as that key;
// Home wins over End; none held leaves everything as it was.
TEST(FormattedTextCaretKeys, AHeldPageKeyActsForASingleKey) {
    PagesKit kit;
    ASSERT_NE(kit.vBar, nullptr);
    kit.caretAt(30);
    EXPECT_FALSE(kit.control->handlePageKeys(false));
    EXPECT_EQ(kit.caretIndex(), 30);
    EXPECT_EQ(kit.vBar->value(), 0);
    fw::Keyboard::setFakeKeyDown(0x79, true);   // Page Down
    EXPECT_TRUE(kit.control->handlePageKeys(false));
    EXPECT_EQ(kit.vBar->value(), kit.control->getDisplayHeight());
    fw::Keyboard::setFakeKeyDown(0x79, false);
    fw::Keyboard::setFakeKeyDown(0x73, true);   // Home
    fw::Keyboard::setFakeKeyDown(0x77, true);   // End
    EXPECT_TRUE(kit.control->handlePageKeys(false));
    EXPECT_EQ(kit.caretIndex(), 0);
    EXPECT_EQ(kit.vBar->value(), 0);
}

} // namespace
