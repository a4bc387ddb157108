// Drawing a composed line and the hit tests on the drawn line. The
// paragraph "aaaa bbbb cccc" in a 63-point column composes to the lines
// "aaaa bbbb " (10 characters, 60 wide) and "cccc" (4, 24 wide): 6 points a
// character, 10 high, ascent 8. A second paragraph follows, so the first is
// not the document's last and may show its pilcrow.
#include <gtest/gtest.h>

#include <climits>

#include "../support/PaintKit.h"
#include "LayoutKit.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using Alignment = tv::FTParagraph::Alignment_Type;
using LineType = tv::FTLine::Line_Type;

// Drawing stores its results on the line (xPos, yPos, top, bottom, drawBeforeSpace), and the tests
// read them back from there. Tests that need a particular line type set it themselves, because
// indent, pilcrow and hit-test rules depend on it.
class LineDraw : public ::testing::Test, public tvtest::LayoutKit {
protected:
    LineDraw() {
        // In page view a line's top is the y it was drawn at; in normal view the scroll position
        // would be counted in and shift the expected numbers.
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        run(QStringLiteral("aaaa bbbb cccc"));
        compose();
        doc->addNewParagraph({});
        slice_ = tv::FTParagraphProxy::make(control, p, 0, 0, 1, 0);
    }
    // The same line objects come back at each call, so a type set in one row of a table is still
    // there in the next.
    fw::Ref<tv::FTLine> line(std::int64_t i) const { return p->getLine(i); }
    // Draws the line at (x, y) as a slice of page 0 would, left-aligned.
    std::int64_t drawLine(tvtest::RecordingGraphics& g, std::int64_t i, double x, double y,
                          std::int64_t alignment = 1, std::int64_t firstIndent = 0, bool beforeSpace = false,
                          bool printing = false, bool endOfDoc = false, bool pilcrow = false) {
        // The column runs from 72 to 135, the 63 points the text was composed for. The answer is
        // the height drawn, including the space before when beforeSpace is true.
        return line(i)->draw(*slice_, g, beforeSpace, firstIndent, 0, x, y, 72, 135, alignment, printing, 1.0,
                             endOfDoc, pilcrow);
    }
    // draw takes the slice by reference, so the fixture holds it for the whole test.
    fw::Ref<tv::FTParagraphProxy> slice_;
};

TEST_F(LineDraw, TheLineEventComesFirstWithWhatTheLineWasGiven) {
    QStringList events;
    control->drawLineHandler = [&](tv::FTParagraphProxy& proxy, tv::FTLine& l, fw::Graphics&, bool before,
                                   std::int64_t indent, std::int64_t page, double x, double y, std::int64_t left,
                                   std::int64_t right, std::int64_t alignment, bool printing, double scale) {
        EXPECT_EQ(&proxy, slice_.get());
        events << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                      .arg(l.getId() == line(1)->getId())
                      .arg(before)
                      .arg(indent)
                      .arg(page)
                      .arg(x)
                      .arg(y)
                      .arg(left)
                      .arg(right)
                      .arg(alignment)
                      .arg(printing)
                      .arg(scale);
    };
    tvtest::RecordingGraphics g;
    line(1)->draw(*slice_, g, true, 20, 0, 72, 90, 72, 135, 3, false, 1.0, false, false);
    // After that first 1 come space before 1, indent 20, page 0, x 72, y 90, edges 72 and 135,
    // alignment 3, printing 0 and scale 1. The end-of-document and pilcrow flags are not handed to
    // the handler.
    EXPECT_EQ(events, QStringList({QStringLiteral("1 1 20 0 72 90 72 135 3 0 1")}));
}

TEST_F(LineDraw, ALineWithoutItemsRaisesTheEventAndAnswersItsHeightAtScaleOne) {
    auto bare = fw::Ref<tv::FTLine>::make();
    bare->setParentControl(control);
    // The space before is given in inches: 0.25 is 18 points, which with the size of 10 makes the
    // 28 expected below.
    bare->setLineType(LineType::Only, 0.25, 0);
    bare->top = 5;
    control->displayScale = 2;
    int events = 0;
    control->drawLineHandler = [&](auto&, auto&, auto&, bool, auto, auto, double, double, auto, auto, auto, bool,
                                   double) { ++events; };
    tvtest::RecordingGraphics g;
    // 10 (the default size) + a quarter inch of space before, at scale 1 though the display is at 2.
    EXPECT_EQ(bare->draw(*slice_, g, true, 0, 0, 72, 40, 72, 135, 1, false, 1.0, false, false), 28);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(g.calls.isEmpty());
    // The line was drawn at y 40 with space before, yet top keeps the 5 set above and the flag
    // stays false: a line without items records no position.
    EXPECT_EQ(bare->top, 5);
    EXPECT_EQ(bare->xPos, 0);
    EXPECT_FALSE(bare->drawBeforeSpace);
}

TEST_F(LineDraw, TheFirstIndentMovesOnlyALeftAlignedFirstLine) {
    struct Row {
        const char* name;
        std::int64_t line;
        std::int64_t alignment;
        std::int64_t xPos;
    };
    p->getLine(0)->setLineType(LineType::First, 0, 0);
    const Row rows[] = {
        {"left first line: 20 further right", 0, 1, 92},
        {"a middle line stays", 1, 1, 72},
        {"a right-aligned first line stays", 0, 3, 72},
        {"a centred first line stays", 0, 2, 72},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.line == 1)
            line(1)->setLineType(LineType::Middle, 0, 0);
        tvtest::RecordingGraphics g;
        drawLine(g, row.line, 72, 72, row.alignment, 20);
        EXPECT_EQ(line(row.line)->xPos, row.xPos);
        // Drawing at y 72 puts the baseline at 80, so " 72 " in the recorded text call can match
        // the x alone.
        EXPECT_TRUE(g.only(QStringLiteral("text")).first().contains(QStringLiteral(" %1 ").arg(row.xPos)));
    }
}

TEST_F(LineDraw, TheSpaceBeforeLowersTheBaselineNotTheTop) {
    // Half an inch before the line is 36 points, so the drawn height is 46 rather than 10.
    line(0)->setLineType(LineType::First, 0.5, 0);
    tvtest::RecordingGraphics g;
    EXPECT_EQ(drawLine(g, 0, 72, 40, 1, 0, true), 10 + 36);
    EXPECT_EQ(line(0)->top, 40);
    // The baseline is the top, plus the space before, plus the ascent: 40 + 36 + 8 = 84.
    EXPECT_EQ(line(0)->yPos, 40 + 36 + 8);
    EXPECT_EQ(line(0)->bottom, 40 + 46);
    EXPECT_TRUE(line(0)->drawBeforeSpace);
    std::int64_t x = 0, y = 0;
    // The drawn position is the left end of the baseline, (72, 84), not the line's top at 40.
    line(0)->getDrawnPosition(x, y);
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 84);
}

TEST_F(LineDraw, OutsidePageViewTheTopCountsTheScrollPosition) {
    // The scroll position is subtracted from the y drawn at: 40 - (-300) = 340 in normal view,
    // while page view leaves 40.
    control->yDisplayPosition = -300;
    struct Row {
        const char* name;
        tv::FormattedTextInterface::ViewMode mode;
        std::int64_t top;
    };
    const Row rows[] = {
        {"normal view: document coordinates", tv::FormattedTextInterface::ViewMode::Normal, 340},
        {"page view: the page's", tv::FormattedTextInterface::ViewMode::Page, 40},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->mode = row.mode;
        tvtest::RecordingGraphics g;
        const auto h = drawLine(g, 1, 72, 40);
        EXPECT_EQ(line(1)->top, row.top);
        // The bottom is in the same coordinates as the top, so the two stay one line height apart
        // in either view.
        EXPECT_EQ(line(1)->bottom, row.top + h);
    }
}

TEST_F(LineDraw, ThePilcrowAndItsSelectionBox) {
    control->highlight = fw::rgb(0x33, 0x99, 0xFF);
    control->invisiblesColor = fw::rgb(0x80, 0x80, 0x80);
    struct Row {
        const char* name;
        std::int64_t line;
        // The rows list these flags in this order; selected means the paragraph's end, not the
        // text.
        bool showPilcrows, showInvisibles, selected, focus, printing, endOfDoc;
        QStringList drawn;   // fills and the pilcrow, after the run's text
    };
    // The sign stands where the text ends, 72 + 24 = 96, on the baseline 90 + 8 = 98, in the
    // colour for invisibles.
    const QString pilcrow = QStringLiteral("text \u00B6 96 98 #808080");
    // The box starts at the same x 96 but at the line's top, 90, and is as high as the line. It
    // takes the highlight colour with the focus and grey without it.
    const Row rows[] = {
        {"shown with invisibles", 1, true, true, false, false, false, false, {pilcrow}},
        {"pilcrows without invisibles: only a selected end", 1, true, false, false, false, false, false, {}},
        {"pilcrows without invisibles, the end selected and focused", 1, true, false, true, true, false, false,
         {QStringLiteral("fillRect 96 90 7 10 #3399ff"), pilcrow}},
        {"no pilcrows: a selected end shows its box in grey when not focused", 1, false, true, true, false, false,
         false, {QStringLiteral("fillRect 96 90 7 10 #dadada")}},
        {"never on the document's last paragraph", 1, true, true, true, true, false, true, {}},
        {"never when printing", 1, true, true, true, true, true, false, {}},
        {"never on a first line of several", 0, true, true, true, true, false, false, {}},
    };
    line(0)->setLineType(LineType::First, 0, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row sets all three switches, since the control keeps them from the row before.
        control->showPilcrows = row.showPilcrows;
        control->showInvisibles = row.showInvisibles;
        control->focus = row.focus;
        tvtest::RecordingGraphics g;
        // The row's selected goes in as draw's last argument, so no selection has to be made in
        // the document.
        drawLine(g, row.line, 72, 90, 1, 0, false, row.printing, row.endOfDoc, row.selected);
        // Fills are gathered before texts, so the list tells what was drawn but not whether the
        // box came before the sign.
        QStringList drawn = g.only(QStringLiteral("fillRect"));
        for (const QString& t : g.only(QStringLiteral("text")))
            if (t.contains(QStringLiteral("\u00B6")))
                drawn << t;
        EXPECT_EQ(drawn, row.drawn);
    }
}

TEST_F(LineDraw, SelectionQueries) {
    tvtest::RecordingGraphics g;
    // The starting values differ from the expected ones, which shows that the query writes all
    // four even when it answers false.
    std::int64_t x = 0, y = 0, w = 1, h = 1;
    EXPECT_FALSE(line(0)->getSelectionDimensions(x, y, w, h));
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, INT32_MAX);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    // A last line of several with only its paragraph end selected counts as
    // selected; an only line in the same state does not.
    line(1)->setLineType(LineType::Last, 0, 0);
    drawLine(g, 1, 72, 90, 1, 0, false, false, false, true);
    EXPECT_TRUE(line(1)->isLineSelected());
    line(1)->setLineType(LineType::Only, 0, 0);
    EXPECT_FALSE(line(1)->isLineSelected());

    // Without items there is no first or last position to ask about, and the queries throw instead
    // of answering false.
    auto bare = fw::Ref<tv::FTLine>::make();
    EXPECT_THROW(bare->isFirstPositionSelected(), fw::OutOfBoundsException);
    EXPECT_THROW(bare->isLastPositionSelected(), fw::OutOfBoundsException);
}

TEST_F(LineDraw, TheSelectedItemsBoxAsTheyDrewIt) {
    // One line "abc" in a paragraph of its own, all of it selected.
    p->clearItems(-1);
    run(QStringLiteral("abc"));
    compose();
    // The selection must be in place before the line is drawn, because the box read back below is
    // the one the items recorded while drawing.
    doc->setSelectionRange(0, 0, 0, 3);
    tvtest::RecordingGraphics g;
    drawLine(g, 0, 72, 90);
    std::int64_t x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(line(0)->getSelectionDimensions(x, y, w, h));
    std::int64_t ix = 0, iy = 0, iw = 0, ih = 0;
    // The line has one item, so the line's box must equal that item's box.
    p->getItem(0)->getSelectionDimensions(ix, iy, iw, ih);
    EXPECT_EQ(x, ix);
    EXPECT_EQ(y, iy);
    EXPECT_EQ(w, iw);
    EXPECT_EQ(h, ih);
    EXPECT_EQ(x, 72);
    EXPECT_TRUE(line(0)->isLineSelected());
    EXPECT_TRUE(line(0)->isFirstPositionSelected());
    EXPECT_TRUE(line(0)->isLastPositionSelected());
}

TEST_F(LineDraw, TheOffsetAtAnX) {
    struct Row {
        const char* name;
        std::int64_t line;
        LineType type;
        double x;
        std::int64_t offset;
    };
    // A character is 6 wide and an x from its middle on counts as past it: 2.9 gives 0 and 3 gives
    // 1. At 22 the last character (18 to 24, middle 21) is passed, giving 4. At the full width,
    // last and only lines answer one more than their 4 characters, while first and middle lines
    // stop at their length, 10.
    const Row rows[] = {
        {"x 0", 1, LineType::Last, 0, 0},
        {"just left of the first character's middle", 1, LineType::Last, 2.9, 0},
        {"at the first character's middle", 1, LineType::Last, 3, 1},
        {"the right half of the last character", 1, LineType::Last, 22, 4},
        {"the full width of a last line", 1, LineType::Last, 24, 5},
        {"beyond an only line", 1, LineType::Only, 500, 5},
        {"the full width of a first line", 0, LineType::First, 60, 10},
        {"beyond a middle line", 0, LineType::Middle, 500, 10},
        {"between two characters of a longer line", 0, LineType::First, 31, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The type is set per row because the answer beyond the text depends on it. Nothing is
        // drawn: findOffset works from the composed widths, with x counted from the line's start.
        line(row.line)->setLineType(row.type, 0, 0);
        EXPECT_EQ(line(row.line)->findOffset(row.x, 1.0), row.offset);
    }
}

TEST_F(LineDraw, AClickBeyondASoftReturnLandsBeforeIt) {
    p->clearItems(-1);
    run(QStringLiteral("ab"));
    p->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    run(QStringLiteral("cd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    ASSERT_TRUE(line(0)->hasSoftReturn());
    // The soft return counts as a character of the line it ends: "a", "b" and the return.
    EXPECT_EQ(line(0)->getLength(), 3);
    // Offset 3 would lie behind the return, where the next line begins, so the answer is held at
    // 2. At 7 the rule does not matter: "b" spans 6 to 12 with its middle at 9, so the offset is
    // 1.
    EXPECT_EQ(line(0)->findOffset(500, 1.0), 2);
    EXPECT_EQ(line(0)->findOffset(7, 1.0), 1);
    // The logged twin keeps n: it has no soft-return rule.
    const auto before = tv::GeneralU::Log().Text().size();
    // In the log both 2 and 3 characters measure 12, because the return has no width.
    EXPECT_EQ(line(0)->findOffsetLog(500, 1.0), 3);
    EXPECT_TRUE(tv::GeneralU::Log().Text().mid(before).startsWith(QStringLiteral("len=3 wid=500  ? 2:12  ? 3:12 ret 3")))
        << tv::GeneralU::Log().Text().mid(before).toStdString();
}

TEST_F(LineDraw, APointInTheDrawnLineBoundsIncluded) {
    tvtest::RecordingGraphics g;
    drawLine(g, 1, 72, 90);
    const auto& l = *line(1);
    // The line covers x 72 to 96 and y 90 to 100, edges included: 96 is in, 97 and 71 are out.
    EXPECT_TRUE(l.isPointInLine(72 + 24, l.bottom, false));
    EXPECT_TRUE(l.isPointInLine(72, l.top, false));
    EXPECT_FALSE(l.isPointInLine(72 + 25, l.top, false));
    EXPECT_FALSE(l.isPointInLine(71, l.top, false));
    // The last argument lifts the test of x but not that of y: one point below the bottom is still
    // out, while x 5000 at the bottom is in.
    EXPECT_FALSE(l.isPointInLine(80, l.bottom + 1, true));
    EXPECT_TRUE(l.isPointInLine(5000, l.bottom, true));
    // Never measured at scale 1: no x lies in it.
    auto bare = fw::Ref<tv::FTLine>::make();
    bare->setParentControl(control);
    // The item is put straight into the line without composing, so the line has an item but no
    // measured width.
    bare->addObject(p->getItem(0));
    for (const std::int64_t x : {-1, 0, 1, 100})
        EXPECT_FALSE(bare->isPointInLine(x, 0, false)) << x;
    EXPECT_TRUE(bare->isPointInLine(0, 0, true));
}

TEST_F(LineDraw, APictureNotInTheLineHasNoCoordinates) {
    auto picture = fw::Ref<tv::FTPicture>::make(control, QImage(4, 4, QImage::Format_ARGB32), true, true);
    // Starting at 5 shows that a failed search sets both coordinates to 0, so callers must go by
    // the answer and not by the point.
    std::int64_t x = 5, y = 5;
    EXPECT_FALSE(line(0)->containsPicture(*picture));
    EXPECT_FALSE(line(0)->findPictureCoordinates(*picture, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

} // namespace
