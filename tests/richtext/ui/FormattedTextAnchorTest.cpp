// Growing and shrinking the selection by words (Ctrl+Shift+Left/Right) and
// paragraphs (Ctrl+Shift+Up/Down) with real keys, and the word and paragraph
// edges the mouse's selection snaps to.
#include <gtest/gtest.h>

#include <vector>

#include "richtext/FTInsertionOffset.h"
#include "tests/richtext/ui/KeysKit.h"

namespace {

using Kit = tvtest::KeysKit<>;
using Anchor = tv::FTDocument::AnchorTag;

// One key press and the state expected right after it. The presses of a case run on one control,
// so each expectation builds on the presses before it.
struct Press {
    Qt::Key key;
    // Index into the whole text, a paragraph break taking one: in "one two\nthree" the second
    // paragraph starts at 8.
    std::int64_t caret;
    // Lower index first, whichever end moves, or "none".
    const char* selection;
    // The end of the selection where the caret stands: Left for "4-10" with the caret at 4, Right
    // for "0-7" with the caret at 7.
    Anchor anchor;
};

struct ExtendCase {
    const char* what;
    const char* text;
    // With a selection, this decides which end the keys move: 0-13 shrinks from its end with the
    // caret at 13, from its start with the caret at 0.
    std::int64_t caret;
    // A selection made before the keys, with the caret at one of its ends.
    std::int64_t selectFrom, selectTo;
    std::vector<Press> presses;   // each with Ctrl+Shift
};

// Growing stops at the far edge of each word, shrinking at the edge that leaves the space out. In
// "one two three", Left grows 10 to 8 to 4 (word starts) but shrinks 13 to 7 to 3 (word ends). A
// move may also pass the fixed end: from 5-7 in "one three" the moving end goes from 7 to 4, and 5
// becomes the upper end.
const ExtendCase kExtendCases[] = {
    {"Left from inside a word, then on over the space",
     "one two three",
     10,
     -1,
     -1,
     {{Qt::Key_Left, 8, "8-10", Anchor::Left}, {Qt::Key_Left, 4, "4-10", Anchor::Left}}},
    {"Left shrinks a whole selection by words from its end",
     "one two three",
     13,
     0,
     13,
     {{Qt::Key_Left, 7, "0-7", Anchor::Right}, {Qt::Key_Left, 3, "0-3", Anchor::Right}}},
    {"Left flips a selection inside one word to before it",
     "one three",
     7,
     5,
     7,
     {{Qt::Key_Left, 4, "4-5", Anchor::Left}}},
    {"Left at the document's start selects nothing", "one", 0, -1, -1, {{Qt::Key_Left, 0, "none", Anchor::None}}},
    {"Right from a word's start, then on over the space",
     "one two three",
     0,
     -1,
     -1,
     {{Qt::Key_Right, 3, "0-3", Anchor::Right}, {Qt::Key_Right, 7, "0-7", Anchor::Right}}},
    {"Right shrinks a selection from its start to the next word's start",
     "one two three",
     0,
     0,
     13,
     {{Qt::Key_Right, 4, "4-13", Anchor::Left}}},
    {"Right at the document's end selects nothing", "one", 3, -1, -1, {{Qt::Key_Right, 3, "none", Anchor::None}}},
    // Paragraphs "one two" 0–7 and "three" 8–13.
    {"Down to the paragraph's end, then the next one's",
     "one two\nthree",
     2,
     -1,
     -1,
     {{Qt::Key_Down, 7, "2-7", Anchor::Right},
      {Qt::Key_Down, 13, "2-13", Anchor::Right},
      {Qt::Key_Down, 13, "2-13", Anchor::Right}}},
    {"Up to the paragraph's start, then the previous one's",
     "one two\nthree",
     10,
     -1,
     -1,
     {{Qt::Key_Up, 8, "8-10", Anchor::Left}, {Qt::Key_Up, 0, "0-10", Anchor::Left}}},
    {"Up at the document's start keeps the caret", "one", 0, -1, -1, {{Qt::Key_Up, 0, "none", Anchor::None}}},
    // The moving end meets the fixed end: the empty range is ignored and
    // the old selection stays, the caret at its fixed end.
    {"Up onto the fixed end keeps the selection", "one two", 5, 0, 5, {{Qt::Key_Up, 0, "0-5", Anchor::Left}}},
};

TEST(FormattedTextAnchor, CtrlShiftArrowsMoveTheSelectionsMovingEndByWordsAndParagraphs) {
    for (const ExtendCase& c : kExtendCases) {
        SCOPED_TRACE(c.what);
        Kit kit(QString::fromUtf8(c.text));
        kit.caretAt(c.caret);
        // -1 means no selection; 0 is a valid start.
        if (c.selectFrom >= 0)
            kit.selectIndices(c.selectFrom, c.selectTo);
        for (const Press& p : c.presses) {
            kit.press(p.key, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(kit.caretIndex(), p.caret);
            EXPECT_EQ(kit.selection(), QString::fromLatin1(p.selection));
            // The selection's text reads the same whichever end moves, so the anchor is checked
            // separately.
            EXPECT_EQ(kit.doc()->anchor, p.anchor);
        }
    }
}

// The caret's remembered column stays what it was before these keys.
TEST(FormattedTextAnchor, TheSelectionKeysLeaveTheRememberedColumn) {
    // The second paragraph starts at 12. From 2 the keys take the caret to 6, 11, 23 and,
    // shrinking by a word, back to 18.
    Kit kit(QStringLiteral("abcdef ghij\nabcdef ghij"));
    kit.caretAt(2);
    const auto column = kit.doc()->getInsertionPoint()->getCaretOffset(false);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        kit.press(key, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(kit.doc()->getInsertionPoint()->getCaretOffset(false), column);
    }
    // Shows that the keys did move the caret; otherwise an unchanged column would prove nothing.
    EXPECT_EQ(kit.caretIndex(), 18);
    EXPECT_EQ(kit.selection(), QStringLiteral("2-18"));
}

struct SnapCase {
    const char* what;
    const char* text;
    // 0 is a character, 2 a word and 3 a paragraph.
    std::int64_t unit;
    std::int64_t offset;
    bool toRight;
    std::int64_t expected;
};

// The result can lie left of the position even when snapping right: at 4 in "one two three", just
// after the space, it is 3. In "say don't_go" the apostrophe at 7 belongs to the word but the
// underscore at 9 ends it.
const SnapCase kSnapCases[] = {
    {"word, left, inside a word", "one two three", 2, 6, false, 4},
    {"word, right, inside a word", "one two three", 2, 5, true, 7},
    {"word, left, at a word's start", "one two three", 2, 4, false, 4},
    {"word, right, just after a divider", "one two three", 2, 4, true, 3},
    {"word, left, at the paragraph's start", "one two", 2, 0, false, 0},
    {"word, right, at the paragraph's end", "one two", 2, 7, true, 7},
    {"word, left, no dividers", "abcdef", 2, 3, false, 0},
    {"word, right, no dividers", "abcdef", 2, 3, true, 6},
    {"word, the apostrophe inside a word", "say don't_go", 2, 6, true, 9},
    {"word, an empty paragraph", "", 2, 0, true, 0},
    {"paragraph, left", "one two", 3, 5, false, 0},
    {"paragraph, right", "one two", 3, 2, true, 7},
    {"character, a copy", "one two", 0, 5, true, 5},
};

TEST(FormattedTextAnchor, APositionSnapsToTheEdgeOfItsWordOrParagraph) {
    Kit kit(QStringLiteral("x"));
    for (const SnapCase& c : kSnapCases) {
        SCOPED_TRACE(c.what);
        kit.setText(QString::fromUtf8(c.text));
        const auto at = tv::FTInsertionOffset::make(kit.doc(), 0, c.offset, true);
        const auto snapped = kit.control->findAnchorPosition(c.unit, *at, c.toRight);
        // The checks below dereference the result, so a null one must end the test here.
        ASSERT_TRUE(snapped);
        EXPECT_EQ(snapped->paragraph, 0);
        EXPECT_EQ(snapped->offset, c.expected);
        EXPECT_FALSE(snapped->bias);
        // The result is a new object even where the offset stays the same, as in the character
        // case.
        EXPECT_NE(snapped.get(), at.get());
    }
}

TEST(FormattedTextAnchor, APositionOutsideTheDocumentSnapsToNothing) {
    Kit kit(QStringLiteral("one\ntwo"));
    for (const std::int64_t paragraph : {std::int64_t(-1), std::int64_t(2), std::int64_t(999)})
        for (const std::int64_t unit : {0, 2, 3}) {
            // Made at a valid place first, then moved by writing the field. The text has
            // paragraphs 0 and 1, so 2 is the first index past the end.
            auto at = tv::FTInsertionOffset::make(kit.doc(), 0, 0, false);
            at->paragraph = paragraph;   // -1: an unset position
            EXPECT_FALSE(kit.control->findAnchorPosition(unit, *at, true)) << paragraph << " " << unit;
        }
}

} // namespace
