// Extending the selection around its anchor by characters and by lines, as
// Shift with the arrow keys does, and the lines a selection stands on.
#include <initializer_list>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"

namespace {

using Anchor = tv::FTDocument::AnchorTag;

// Members stand in the order the braces give them: {1, 3} is paragraph 1, offset 3. An offset
// counts the characters before the place, so {0, 12} is the end of a 12-character paragraph.
struct Place {
    std::int64_t paragraph, offset;
};

// None leaves the switch by break and shares the last return with a value outside the enumeration,
// so the function always has a string to return.
const char* anchorName(Anchor a) {
    switch (a) {
    case Anchor::Left: return "Left";
    case Anchor::Right: return "Right";
    case Anchor::None: break;
    }
    return "None";
}

// Paragraphs wrapped at 10 characters of 6 points.
class Extending : public tvtest::LayoutKit {
protected:
    // The first text goes into the kit's paragraph `p` and the others into new paragraphs, so the
    // index of a text in the list is its paragraph index, on which the rows' places rely. Meant to
    // be called once per document: a second call would refill `p` and add further paragraphs
    // behind the old ones.
    void paragraphs(std::initializer_list<QString> texts, double wrap) {
        bool first = true;
        for (const auto& text : texts) {
            auto q = first ? p : doc->addNewParagraph({});
            first = false;
            q->clearItems(-1);
            // An empty text adds no run; the paragraph then keeps just what clearItems leaves in
            // it.
            if (!text.isEmpty())
                q->appendItem(fw::Ref<tv::FTStyleRun>::make(control, text, true));
            q->updatePositions(true);
            q->makeDirty();
        }
        // The width has to be set before compose, which breaks the lines, and marking all the
        // paragraphs dirty has compose lay out every one of them at that width.
        setWrap(wrap);
        doc->markAllParagraphsDirty();
        doc->compose();
    }
    // The caret at `caret`, its remembered column taken at `column`.
    void caretAt(Place caret, Place column) {
        // The order matters. The first call, with true, takes the column at `column`; the second,
        // with false, moves the caret and leaves that column alone. With caret {0, 3} and column
        // {0, 9} the caret stands at 3 while 54 points stay remembered.
        doc->setInsertionPoint(column.paragraph, column.offset, true);
        doc->setInsertionPoint(caret.paragraph, caret.offset, false);
        doc->anchor = Anchor::None;
    }
    void caretAt(Place caret) { caretAt(caret, caret); }
    // A selection with the caret at the end the anchor names.
    void selected(Place start, Place end, Anchor anchor, std::optional<Place> column = std::nullopt) {
        // Right puts the caret at the end of the range, Left and None at its start. The anchor is
        // written last, after caretAt has set it to None and the range has been selected, so the
        // value passed in is the one the step sees.
        const auto at = anchor == Anchor::Right ? end : start;
        caretAt(at, column.value_or(at));
        doc->selectSegment(start.paragraph, start.offset, end.paragraph, end.offset);
        doc->anchor = anchor;
    }
    // The state after each step by characters (or lines).
    QStringList stepped(std::initializer_list<std::int64_t> amounts, bool byLine) {
        // The steps accumulate: an amount starts from the state the one before it left, and the
        // list gets one string per amount.
        QStringList out;
        for (const auto n : amounts) {
            if (byLine)
                doc->addToSelectionByLine(n);
            else
                doc->addToSelection(n);
            out << state();
        }
        return out;
    }
    // "0:3-0:6 Right @0:6", or "- None @0:3" with nothing selected.
    QString state() const {
        // Range, anchor and caret are read separately and not checked against each other, so a
        // string can show a caret away from both ends, such as "0:3-0:4 Right @2:0" further down.
        QString range = QStringLiteral("-");
        if (doc->isSelected()) {
            fw::Ref<tv::FTInsertionOffset> s, e;
            doc->getSelectionRange(s, e);
            range = QStringLiteral("%1:%2-%3:%4").arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset);
        }
        const auto c = doc->getInsertionOffset();
        return QStringLiteral("%1 %2 @%3:%4")
            .arg(range, QLatin1String(anchorName(doc->anchor)))
            .arg(c->paragraph)
            .arg(c->offset);
    }
};

// A wrap of 600 points holds 100 characters, so each paragraph is a single line and line breaks
// play no part. The lengths are 12, 5, 7 and 4, which makes 0:12 the end of the first paragraph
// and 3:4 the end of the document.
class ExtendByCharacter : public ::testing::Test, public Extending {
protected:
    ExtendByCharacter() { paragraphs({QStringLiteral("abcdefghijkl"), QStringLiteral("mnopq"), QStringLiteral("vwxyzab"), QStringLiteral("rstu")}, 600); }
    QStringList steps(std::initializer_list<std::int64_t> amounts) { return stepped(amounts, false); }
};

// Offset 3 is the fixed end throughout and the caret is the end that moves. When the caret comes
// back to 3 the selection is gone and the anchor is None again, so the second series can start
// leftwards from the same place without a reset.
TEST_F(ExtendByCharacter, GrowingAndShrinkingAroundTheCaret) {
    caretAt({0, 3});
    EXPECT_EQ(steps({1, 1, 1, -1, -1, -1}),
              QStringList({"0:3-0:4 Right @0:4", "0:3-0:5 Right @0:5", "0:3-0:6 Right @0:6", "0:3-0:5 Right @0:5",
                           "0:3-0:4 Right @0:4", "- None @0:3"}));
    EXPECT_EQ(steps({-1, -1, 1, 1}),
              QStringList({"0:2-0:3 Left @0:2", "0:1-0:3 Left @0:1", "0:2-0:3 Left @0:2", "- None @0:3"}));
}

TEST_F(ExtendByCharacter, OneStepFromEachState) {
    // Passing the fixed end turns the selection round: the start 5 moved by 4 is 9, past the end
    // 8, which leaves 8-9 anchored Right. Over a paragraph boundary, a selection that exists goes
    // from 0:12 straight to 1:1, and back from 1:1 to 0:12, without stopping at 1:0. A bare caret
    // at 0:12 does stop at 1:0, so its first step selects just the paragraph end.
    const struct {
        const char* name;
        Place start, end;
        Anchor anchor;   // None: only the caret, at start
        std::int64_t amount;
        const char* after;
    } rows[] = {
        {"Left, a step past the end reverses", {0, 5}, {0, 8}, Anchor::Left, 4, "0:8-0:9 Right @0:9"},
        {"Right, a step past the start reverses", {0, 3}, {0, 4}, Anchor::Right, -2, "0:2-0:3 Left @0:2"},
        {"nothing before the document's start", {0, 0}, {0, 0}, Anchor::None, -1, "- None @0:0"},
        {"nothing after the document's end", {3, 4}, {3, 4}, Anchor::None, 1, "- None @3:4"},
        {"a start at the document's start stays", {0, 0}, {0, 2}, Anchor::Left, -1, "0:0-0:2 Left @0:0"},
        {"an end at the document's end stays", {3, 2}, {3, 4}, Anchor::Right, 1, "3:2-3:4 Right @3:4"},
        {"Right over a paragraph end takes the next character", {0, 2}, {0, 12}, Anchor::Right, 1,
         "0:2-1:1 Right @1:1"},
        {"Right back from there to the paragraph end", {0, 2}, {1, 1}, Anchor::Right, -1, "0:2-0:12 Right @0:12"},
        {"Left over a paragraph start takes the last character", {1, 0}, {1, 3}, Anchor::Left, -1,
         "0:11-1:3 Left @0:11"},
        {"the first step at a paragraph's end takes only that end", {0, 12}, {0, 12}, Anchor::None, 1,
         "0:12-1:0 Right @1:0"},
        {"a selection with no anchor stays, the caret at its start", {0, 2}, {0, 6}, Anchor::None, 1,
         "0:2-0:6 None @0:2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Equal places mean a bare caret. The old selection is dropped before caretAt, which moves
        // the caret and resets the anchor but does not itself deselect.
        if (r.start.paragraph == r.end.paragraph && r.start.offset == r.end.offset) {
            doc->deselectAll();
            caretAt(r.start);
        } else {
            // A row without an anchor is first built as an ordinary selection and then has its
            // anchor taken away, which gives the document a range that has no moving end.
            selected(r.start, r.end, r.anchor == Anchor::None ? Anchor::Left : r.anchor);
            doc->anchor = r.anchor;
        }
        doc->addToSelection(r.amount);
        EXPECT_EQ(state(), QString::fromLatin1(r.after));
        doc->deselectAll();
    }
}

TEST_F(ExtendByCharacter, NoAmountChangesNothing) {
    // The column is taken at offset 4, which is 24 points, while the caret stands at 6. A zero
    // step that recomputed the column would turn it into 36 and be noticed.
    selected({0, 2}, {0, 6}, Anchor::Right, Place{0, 4});
    const auto column = doc->getInsertionPoint()->getCaretOffset(false);
    // Read after the setup, so that selection events raised while building the selection are not
    // counted.
    const auto events = control->selectionChangedCount;
    doc->addToSelection(0);
    EXPECT_EQ(state(), QStringLiteral("0:2-0:6 Right @0:6"));
    EXPECT_EQ(doc->getInsertionPoint()->getCaretOffset(false), column);
    EXPECT_EQ(control->selectionChangedCount, events);
}

// A character step recomputes the remembered column; the check's collapse
// keeps it and sets the bias from it.
TEST_F(ExtendByCharacter, StepsRecomputeTheColumnAndTheCheckCollapses) {
    // The caret starts at 3 with the column of offset 9, 54 points. After one step the caret is at
    // 4 and the column has to be 4 * 6 = 24, not the old 54.
    caretAt({0, 3}, {0, 9});
    doc->addToSelection(1);
    EXPECT_EQ(doc->getInsertionPoint()->getCaretOffset(false), 24);
    // Moves the caret alone, away from the selection. This shows below that a check on a range
    // that is not empty returns true and changes neither the selection nor the caret.
    doc->setInsertionPoint(std::int64_t(2), 0, false);
    EXPECT_TRUE(doc->addToSelectionCheck(2, 5, 2, 6, 7));
    EXPECT_EQ(state(), QStringLiteral("0:3-0:4 Right @2:0"));
    // Start and end coincide, so the check returns false, drops the selection and puts the caret
    // there. The remembered column is 24 points in both collapses: above the 0 passed here, where
    // the bias comes out True, and below the 30 passed next, where it comes out False.
    EXPECT_FALSE(doc->addToSelectionCheck(2, 5, 2, 5, 0));
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(2, 5, True)"));
    EXPECT_EQ(state(), QStringLiteral("- None @2:5"));
    EXPECT_FALSE(doc->addToSelectionCheck(1, 2, 1, 2, 30));
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(1, 2, False)"));
}

// "aaaaaaaaa bbbbbbb ccccc" wraps into lines of 10, 8 and 5 characters.
TEST(ExtendByCharacterLines, AGrowingStartOnALineBoundaryShowsOnTheLowerLine) {
    // A local type in place of a fixture, because this text needs its own wrap; the using
    // declarations make the protected helpers reachable from the test body. The suite has a name
    // of its own since GoogleTest does not let TEST and TEST_F share one.
    struct Kit : Extending {
        Kit() { paragraphs({QStringLiteral("aaaaaaaaa bbbbbbb ccccc")}, 60); }
        using Extending::doc;
        using Extending::selected;
        using Extending::state;
    } kit;
    // Offset 11 is one character into the second line. The step back reaches 10, which is both the
    // end of the first line and the start of the second; a true bias on the start stands for the
    // second, lower line.
    kit.selected({0, 11}, {0, 14}, Anchor::Left);
    kit.doc->addToSelection(-1);
    EXPECT_EQ(kit.state(), QStringLiteral("0:10-0:14 Left @0:10"));
    fw::Ref<tv::FTInsertionOffset> s, e;
    kit.doc->getSelectionRange(s, e);
    EXPECT_TRUE(s->bias);
}

// P0 "aaaaaaaaa bbbbbbb ccccc": lines 0-10, 10-18, 18-23; P1 "dddddddd";
// P2 "eeeeeeeee fffffffff": lines 0-10, 10-19. A column of 6k points is the
// place after k characters of a line.
class ExtendByLine : public ::testing::Test, public Extending {
protected:
    ExtendByLine() {
        paragraphs({QStringLiteral("aaaaaaaaa bbbbbbb ccccc"), QStringLiteral("dddddddd"),
                    QStringLiteral("eeeeeeeee fffffffff")},
                   60);
    }
    QStringList steps(std::initializer_list<std::int64_t> amounts) { return stepped(amounts, true); }
};

// Guards the other tests of this fixture, whose offsets are worked out from these lengths. The
// space at a wrap belongs to the upper line: nine letters and a space make 10, seven and a space
// make 8.
TEST_F(ExtendByLine, TheLayoutTheRowsAssume) {
    const std::vector<std::vector<std::int64_t>> lengths = {{10, 8, 5}, {8}, {10, 9}};
    for (std::int64_t i = 0; i < 3; ++i) {
        const auto q = doc->getParagraph(i);
        // Has to stop the test on a mismatch, since the loop below indexes `lengths` by the
        // paragraph's own line count.
        ASSERT_EQ(q->getLineCount(), std::int64_t(lengths[size_t(i)].size())) << i;
        for (std::int64_t k = 0; k < q->getLineCount(); ++k)
            EXPECT_EQ(q->getLine(k)->getLength(), lengths[size_t(i)][size_t(k)]) << i << " " << k;
    }
}

TEST_F(ExtendByLine, FromACaretWithoutSelection) {
    const struct {
        const char* name;
        Place caret, column;
        std::initializer_list<std::int64_t> amounts;
        QStringList after;
    } rows[] = {
        {"down from a middle line, then into the next paragraph", {0, 12}, {0, 12}, {1, 1},
         {"0:12-0:20 Right @0:20", "0:12-1:2 Right @1:2"}},
        {"down from the document's last line: after its end", {2, 15}, {2, 15}, {1}, {"2:15-2:20 Right @2:20"}},
        {"up from inside the first line: the document's start", {0, 4}, {0, 4}, {-1}, {"0:0-0:4 Left @0:0"}},
        {"up from the end of a paragraph's first line: that line's start", {2, 10}, {2, 10}, {-1},
         {"2:0-2:10 Left @2:0"}},
        {"up with the column left of the caret: its own line first", {0, 15}, {0, 11}, {-1},
         {"0:11-0:15 Left @0:11"}},
        {"down then up again: nothing selected", {1, 3}, {1, 3}, {1, -1}, {"1:3-2:3 Right @2:3", "- None @1:3"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc->deselectAll();
        caretAt(r.caret, r.column);
        const auto column = doc->getInsertionPoint()->getCaretOffset(false);
        EXPECT_EQ(steps(r.amounts), r.after);
        EXPECT_EQ(doc->getInsertionPoint()->getCaretOffset(false), column);   // line steps keep the column
    }
}

TEST_F(ExtendByLine, FromASelection) {
    const struct {
        const char* name;
        Place start, end;
        Anchor anchor;
        Place column;
        std::initializer_list<std::int64_t> amounts;
        QStringList after;
    } rows[] = {
        {"Right past the document's last line, then back to the column", {2, 3}, {2, 13}, Anchor::Right, {2, 13},
         {1, 1, -1},
         {"2:3-2:19 Right @2:19", "2:3-2:19 Right @2:19", "2:3-2:13 Right @2:13"}},
        {"Left clamped at the document's start, then down to the column on line 0", {0, 4}, {0, 14}, Anchor::Left,
         {0, 4}, {-1, 1},
         {"0:0-0:14 Left @0:0", "0:4-0:14 Left @0:4"}},
        {"Right up before the start within a paragraph: the ends swap", {0, 14}, {0, 20}, Anchor::Right, {0, 19},
         {-1},
         {"0:11-0:14 Left @0:11"}},
        {"Left down into the paragraph after the end's: nothing stays", {0, 19}, {0, 21}, Anchor::Left, {0, 19},
         {1},
         {"- None @1:1"}},
        {"a selection with no anchor is dropped", {0, 2}, {0, 6}, Anchor::None, {0, 2}, {1}, {"- None @0:2"}},
        // Back from the document's end to a column before the start: the
        // ends swap (the anchor stayed Right, the caret on the fixed end).
        {"Right back from the document's end before the start", {2, 15}, {2, 19}, Anchor::Right, {2, 13}, {-1},
         {"2:13-2:15 Left @2:13"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc->deselectAll();
        selected(r.start, r.end, r.anchor == Anchor::None ? Anchor::Left : r.anchor, r.column);
        doc->anchor = r.anchor;
        EXPECT_EQ(steps(r.amounts), r.after);
    }
}

// The end moving up out of its paragraph lands before the start: the
// selection reverses and the caret's end becomes the start, so the next
// step down moves that same end back (before, the anchor stayed Right and
// the step moved the other end down a line instead).
TEST_F(ExtendByLine, UpwardStepAcrossTheStartsParagraphReverses) {
    // Offset 5 is on the paragraph's first line, so one line up is the single line of paragraph 1,
    // at 1:5. The fixed end 2:2 now closes the range. The step down returns the caret to 2:5, past
    // 2:2, and the range turns round once more.
    selected({2, 2}, {2, 5}, Anchor::Right);
    EXPECT_EQ(steps({-1, 1}), QStringList({"1:5-2:2 Left @1:5", "2:2-2:5 Right @2:5"}));
}

TEST_F(ExtendByLine, NoAmountChangesNothing) {
    selected({0, 2}, {0, 6}, Anchor::Right);
    const auto events = control->selectionChangedCount;
    doc->addToSelectionByLine(0);
    EXPECT_EQ(state(), QStringLiteral("0:2-0:6 Right @0:6"));
    EXPECT_EQ(control->selectionChangedCount, events);
}

TEST_F(ExtendByLine, RangeCheckCarriesLinesOverParagraphs) {
    const struct {
        const char* name;
        std::int64_t paragraph, line;
        std::int64_t toParagraph, toLine;
        bool carried;
    } rows[] = {
        {"past a paragraph's last line", 0, 3, 1, 0, true},
        {"past the document's last line", 2, 5, 2, 2, false},
        {"before a paragraph's first line", 1, -1, 0, 2, true},
        {"before the document's first line", 0, -1, 0, -1, false},
        {"inside the paragraph", 2, 1, 2, 1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Working copies, because the check changes both arguments in place and the rows are
        // const.
        auto paragraph = r.paragraph, line = r.line;
        EXPECT_EQ(doc->addToSelectionByLineRangeCheck(paragraph, line), r.carried);
        EXPECT_EQ(paragraph, r.toParagraph);
        EXPECT_EQ(line, r.toLine);
    }
}

TEST_F(ExtendByLine, TheLinesASelectionStandsOn) {
    const struct {
        const char* name;
        std::optional<std::pair<Place, Place>> range;
        std::int64_t sp, sl, ep, el;
    } rows[] = {
        {"no selection: the caret's line twice", std::nullopt, 0, 1, 0, 1},
        {"within a paragraph", std::pair<Place, Place>{{0, 12}, {0, 20}}, 0, 1, 0, 2},
        {"an end at a paragraph's start: the last line before", std::pair<Place, Place>{{0, 2}, {2, 0}}, 0, 0, 1, 0},
        {"across paragraphs", std::pair<Place, Place>{{0, 19}, {2, 12}}, 0, 2, 2, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc->deselectAll();
        caretAt({0, 12});
        if (r.range)
            doc->selectSegment(r.range->first.paragraph, r.range->first.offset, r.range->second.paragraph,
                               r.range->second.offset);
        // No paragraph or line index is -9, so an output the call fails to set shows up in the
        // comparison.
        std::int64_t sp = -9, sl = -9, ep = -9, el = -9;
        doc->findSelectionLines(sp, sl, ep, el);
        EXPECT_EQ((std::vector<std::int64_t>{sp, sl, ep, el}), (std::vector<std::int64_t>{r.sp, r.sl, r.ep, r.el}));
    }
    // Stored without an order check, a range ending at the document's start.
    doc->setSelectionRange(0, 0, 0, 0);
    std::int64_t sp = -9, sl = -9, ep = -9, el = -9;
    doc->findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(ep, 0);
    EXPECT_EQ(el, 0);
}

} // namespace
