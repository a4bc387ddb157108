// The control's selection and caret commands: what each leaves selected,
// where the caret stands, and which of them redraw and raise
// SelectionChanged.
#include <gtest/gtest.h>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

// "one two three" and "four five": what the commands select, with counts of
// the redraws and SelectionChanged events since the last look.
class ControlSelection : public ::testing::Test {
protected:
    tvtest::ControlKit kit{400, 300};
    // Refers to the control inside kit, so it has to be declared after kit: members are
    // initialised in the order of declaration.
    tv::FormattedText& c = *kit.control;
    int draws = 0, changes = 0;

    void SetUp() override {
        c.PostDisplayDraw.bind([this](fw::Graphics&) { ++draws; });
        c.SelectionChanged.bind([this] { ++changes; });
        kit.open();
        kit.setText(QStringLiteral("one two three\nfour five"));
        // Opening and setting the text may redraw or raise events with the handlers already bound;
        // zeroing here keeps them out of the first count.
        draws = changes = 0;
    }
    // "0:4-1:2", or "-" with nothing selected.
    QString selection() const {
        if (!kit.doc()->isSelected())
            return QStringLiteral("-");
        fw::Ref<tv::FTInsertionOffset> s, e;
        kit.doc()->getSelectionRange(s, e);
        return QStringLiteral("%1:%2-%3:%4").arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset);
    }
    QString caret() const { return kit.doc()->getInsertionOffset()->dump(); }
    // Redraws and events since the last look, as "draws/changes".
    QString counts() {
        // The text is built before the counters are zeroed, so a call both reports and starts a
        // new count; some tests call it just for the reset.
        const auto out = QStringLiteral("%1/%2").arg(draws).arg(changes);
        draws = changes = 0;
        return out;
    }
};

TEST_F(ControlSelection, SelectingRedrawsAndRaisesTheEvent) {
    c.selectSegment(0, 4, 1, 2);
    EXPECT_EQ(selection(), QStringLiteral("0:4-1:2"));
    EXPECT_EQ(counts(), QStringLiteral("1/1"));
    // Over a selection: cleared first, then set, each raising the event.
    c.selectAll();
    EXPECT_EQ(selection(), QStringLiteral("0:0-1:9"));
    EXPECT_EQ(counts(), QStringLiteral("1/1"));
    c.selectSegment(0, 2, 0, 5);
    // Replacing a range with selectSegment raises two events, one for clearing the old range and
    // one for the new, yet redraws once; selectAll over a range raised just one event above.
    EXPECT_EQ(counts(), QStringLiteral("1/2"));
    c.deselectAll();
    EXPECT_EQ(selection(), QStringLiteral("-"));
    EXPECT_EQ(counts(), QStringLiteral("1/1"));
    // Nothing selected: neither an event nor a redraw.
    c.deselectAll();
    EXPECT_EQ(counts(), QStringLiteral("0/0"));
}

// A range that can't be used leaves the selection 0:4-0:7 in place and raises no event, but the
// command still redraws, hence "1/0" for every row.
TEST_F(ControlSelection, IgnoredRangesStillRedraw) {
    c.selectSegment(0, 4, 0, 7);
    counts();
    const auto same = kit.doc()->newInsertionOffset(1, 3);
    const auto unset = kit.doc()->newInsertionOffset(1, 3);
    // clear() turns a valid position into an unset one, a different case from the null pointer in
    // the table.
    unset->clear();
    const struct {
        const char* name;
        const tv::FTInsertionOffset *start, *end;
    } rows[] = {
        {"equal ends", same.get(), same.get()},
        {"a missing end", same.get(), nullptr},
        {"an unset end", unset.get(), same.get()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        c.selectSegment(r.start, r.end);
        EXPECT_EQ(selection(), QStringLiteral("0:4-0:7"));
        EXPECT_EQ(counts(), QStringLiteral("1/0"));
    }
    c.InhibitSelections = true;
    c.deselectAll();
    c.selectAll();
    EXPECT_EQ(selection(), QStringLiteral("-"));
    // Two commands are counted together: deselectAll clears the old range (1/1), since inhibiting
    // does not block clearing, and selectAll then selects nothing but still redraws (1/0).
    EXPECT_EQ(counts(), QStringLiteral("2/1"));
    c.selectSegment(0, 1, 0, 3);
    EXPECT_EQ(selection(), QStringLiteral("-"));
    EXPECT_EQ(counts(), QStringLiteral("1/0"));
}

// Position objects and plain numbers go through different overloads, and both must put the ends in
// document order.
TEST_F(ControlSelection, ReversedEndsSelectTheSameRange) {
    const auto later = kit.doc()->newInsertionOffset(1, 2);
    const auto earlier = kit.doc()->newInsertionOffset(0, 8);
    c.selectSegment(later.get(), earlier.get());
    EXPECT_EQ(selection(), QStringLiteral("0:8-1:2"));
    c.selectSegment(1, 2, 0, 8);
    EXPECT_EQ(selection(), QStringLiteral("0:8-1:2"));
}

// Places out of range are clamped, not refused: offset -4 becomes 0, and paragraph 7 of a
// two-paragraph text becomes the end of the last one, offset 9 of "four five".
TEST_F(ControlSelection, TheCaretMovesWithoutTouchingTheSelection) {
    c.selectSegment(0, 4, 0, 7);
    counts();
    const struct {
        const char* name;
        std::int64_t paragraph, offset;
        const char* at;
    } rows[] = {
        {"inside a paragraph", 1, 3, "(1, 3, False)"},
        {"a negative offset: the paragraph's start", 1, -4, "(1, 0, False)"},
        {"the document's start takes the bias whatever was asked", 0, 0, "(0, 0, True)"},
        {"past the last paragraph: the document's end", 7, 2, "(1, 9, False)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        c.setInsertionPoint(r.paragraph, r.offset, false);
        EXPECT_EQ(caret(), QString::fromLatin1(r.at));
    }
    c.setInsertionPoint(kit.doc()->getParagraph(1), 5, false);
    EXPECT_EQ(caret(), QStringLiteral("(1, 5, False)"));
    const auto there = kit.doc()->newInsertionOffset(0, 11);
    c.setInsertionPoint(there.get(), true);
    // The bias is asked for as true but reads False: among the places tried here, just the
    // document's start reports True.
    EXPECT_EQ(caret(), QStringLiteral("(0, 11, False)"));
    c.setInsertionPoint(nullptr, true);   // no position: the caret stays
    EXPECT_EQ(caret(), QStringLiteral("(0, 11, False)"));
    c.moveCaretToBeginning();
    EXPECT_EQ(caret(), QStringLiteral("(0, 0, True)"));
    // The selection is as it was, and nothing was redrawn or raised.
    EXPECT_EQ(selection(), QStringLiteral("0:4-0:7"));
    // The last reset was before the table, so this covers every caret move in the test.
    EXPECT_EQ(counts(), QStringLiteral("0/0"));
}

// Unlike InhibitSelections, ReadOnly does not stop a selection from being made.
TEST_F(ControlSelection, AReadOnlyControlSelectsAndPlacesItsCaret) {
    c.ReadOnly = true;
    c.selectAll();
    EXPECT_EQ(selection(), QStringLiteral("0:0-1:9"));
    c.deselectAll();
    c.selectSegment(1, 0, 1, 4);
    EXPECT_EQ(selection(), QStringLiteral("1:0-1:4"));
    c.setInsertionPoint(std::int64_t(1), 2, true);
    EXPECT_EQ(caret(), QStringLiteral("(1, 2, False)"));
}

} // namespace
