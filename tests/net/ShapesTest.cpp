// Link lines, dashes, end polygons, decorations, the module's colour helper
// and the node types' drawing settings.
#include <cmath>

#include <gtest/gtest.h>

#include "net/MapU.h"
#include "NetKit.h"
#include "support/PaintKit.h"

using namespace tv;
using tvtest::RecordingGraphics;

namespace {

// Checks the geometry MapU computes for links and the settings a node type gives to a drawing
// surface. Shapes come back as flat lists of doubles, which expectValues compares with a tolerance
// of 1e-9; the drawers turn the same shapes into calls that RecordingGraphics keeps as text. The
// size check is a fatal assertion, so a list of the wrong length ends the helper before the loop
// could index past it, while the calling test goes on to its next row.
void expectValues(const QList<double>& got, const QList<double>& want) {
    QStringList text;
    for (double v : got)
        text << fw::str(v);
    ASSERT_EQ(got.size(), want.size()) << "got " << text.join(QLatin1Char(' ')).toStdString();
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << "value " << i;
}

class Shapes : public nettest::NetTest {
protected:
    // GoogleTest builds a new fixture for each test, so Init runs before every test body and has
    // to bear being repeated.
    Shapes() { MapU::Init(); }
};

// In these codes 256 asks for a double line and 512 for the reverse direction, added to a kind:
// 769 is 512 + 256 + 1. Double lines lie one unit to either side. Reversing turns the sideways
// direction too, which is why the line at y = 1 then comes first. Pattern A is a dash of 10 and a
// gap of 6, so on a line of 40 the third dash starts at 32 and is cut at 40 instead of running to
// 42.
TEST_F(Shapes, LineCodesGiveSegmentsAndDashes) {
    struct Row {
        const char* name;
        std::int64_t code;
        double x2, y2;
        QList<double> want;
    };
    const Row rows[] = {
        {"solid", 1, 100, 0, {0, 0, 100, 0}},
        {"reversed", 513, 100, 0, {100, 0, 0, 0}},
        {"double", 257, 100, 0, {0, -1, 100, -1, 0, 1, 100, 1}},
        {"double reversed", 769, 100, 0, {100, 1, 0, 1, 100, -1, 0, -1}},
        {"double with kind 0", 256, 30, 0, {0, -1, 30, -1, 0, 1, 30, 1}},
        {"pattern A, last dash cut", 2, 40, 0, {0, 0, 10, 0, 16, 0, 26, 0, 32, 0, 40, 0}},
        {"pattern A reversed", 514, 40, 0, {40, 0, 30, 0, 24, 0, 14, 0, 8, 0, 0, 0}},
        {"pattern C, a gap ends it", 4, 8, 0, {0, 0, 2, 0, 4, 0, 6, 0}},
        {"pattern B downwards", 3, 0, 20, {0, 0, 0, 6, 0, 12, 0, 18}},
        {"double pattern A", 258, 30, 0, {0, -1, 10, -1, 16, -1, 26, -1, 0, 1, 10, 1, 16, 1, 26, 1}},
        {"pattern D", 5, 30, 0, {0, 0, 2, 0, 4, 0, 6, 0, 8, 0, 10, 0, 16, 0, 18, 0, 20, 0, 22, 0, 24, 0, 26, 0}},
        {"pattern E", 6, 30, 0, {0, 0, 2, 0, 4, 0, 6, 0, 12, 0, 14, 0, 16, 0, 18, 0, 24, 0, 26, 0, 28, 0, 30, 0}},
        {"unknown kind is solid", 7, 30, 0, {0, 0, 30, 0}},
        {"no line", 0, 30, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows all have a length above zero, so dividing by it gives a proper unit direction;
        // a length of 0 is covered by calling DashedLines directly.
        const double len = std::hypot(row.x2, row.y2);
        expectValues(MapU::ShapeL(row.code, 0, 0, row.x2, row.y2, row.x2 / len, row.y2 / len), row.want);
    }
}

TEST_F(Shapes, DashesStopOnPatternsAndDirectionsThatNeverReachTheEnd) {
    // Comparisons with NaN are false, so a walk that merely waits to pass the end of the line
    // would go on for ever.
    const double nan = std::nan("");
    struct Row {
        const char* name;
        QList<double> pattern;
        double ux, uy;
    };
    const Row rows[] = {
        {"empty pattern", {}, 1, 0},
        {"zero lengths", {0, 0}, 1, 0},
        {"negative lengths", {-2, -3}, 1, 0},
        {"zero direction (a link of length 0)", {10, 6}, 0, 0},
        {"direction not a number", {10, 6}, nan, nan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<double> out;
        MapU::DashedLines(out, row.pattern, 0, 0, 40, 0, row.ux, row.uy);
        // The fallback is one solid segment from start to end, so a link with an unusable pattern
        // still shows.
        expectValues(out, {0, 0, 40, 0});
    }
    // Dashes far too fine for the line stop at the bound.
    QList<double> fine;
    // One dash and gap take 2e-6, so a line of 40 would need 20 million dashes. The walk stops at
    // kMaxDashes, and with four numbers to a dash the size below also shows that no closing
    // segment is added.
    MapU::DashedLines(fine, {1e-6, 1e-6}, 0, 0, 40, 0, 1, 0);
    EXPECT_EQ(fine.size(), 4 * MapU::kMaxDashes);
}

TEST_F(Shapes, DashesSeenThroughAnAreaAreThoseOfTheWholeWalkThatComeNearIt) {
    // Long dashed segments through a small area, walked in every direction
    // and at slopes, starting before it, inside it and beyond it: the dashes
    // kept are, number for number, those of the whole walk that come within
    // a point of the area, none of them lost where the walk stops early.
    const QRectF area(100, 80, 30, 20);
    // The margin of one point makes the range 99 to 131 across and 79 to 101 down. It matters for
    // the row that runs left from 500: its last dash goes from 132 to the line's end at 130.5,
    // outside the area's edge at 130 but within the margin, so it is kept.
    const QRectF near = area.adjusted(-1, -1, 1, 1);
    struct Row {
        const char* name;
        QList<double> pattern;
        double x1, y1, x2, y2;
    };
    const Row rows[] = {
        {"rightwards", {2, 2}, -500, 90, 700, 90},
        {"leftwards", {2, 2}, 700, 91, -500, 91},
        {"downwards", {10, 6}, 115, -400, 115, 600},
        {"upwards", {10, 6}, 116, 600, 116, -400},
        {"down and right, steep", {2, 2, 2, 2, 2, 6}, 0, -300, 230, 500},
        {"up and left, shallow", {2, 2, 2, 6}, 900, 400, -300, -120},
        {"starting inside", {6, 6}, 110, 85, 900, 85},
        {"ending inside", {6, 6}, -900, 95, 120, 95},
        {"ending just past its far side", {10, 6}, -200, 90, 131.5, 90},
        {"passing a corner", {2, 2}, 0, 170, 170, 0},
        {"passing beside it", {2, 2}, 0, 120, 600, 120},
        {"ending just before its near side", {10, 6}, -200, 90, 99.5, 90},
        {"ending in a gap before it", {10, 6}, -200, 90, 92, 90},
        {"leftwards, ending just before it", {10, 6}, 500, 90, 130.5, 90},
        {"without gaps", {3, 0}, -60, 88, 200, 92},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double len = std::hypot(row.x2 - row.x1, row.y2 - row.y1);
        const double ux = (row.x2 - row.x1) / len, uy = (row.y2 - row.y1) / len;
        QList<double> whole, seen;
        MapU::DashedLines(whole, row.pattern, row.x1, row.y1, row.x2, row.y2, ux, uy);
        // The extra argument lets the walk skip what lies away from the area, but the pattern must
        // stay in step with the start of the line, or the dashes would shift as the area moves.
        MapU::DashedLines(seen, row.pattern, row.x1, row.y1, row.x2, row.y2, ux, uy, area);
        QList<double> want;
        for (qsizetype i = 0; i + 3 < whole.size(); i += 4) {
            // Dashes walked leftwards or upwards have their larger coordinate first, so the ends
            // are put in order before comparing.
            const double left = std::min(whole[i], whole[i + 2]), right = std::max(whole[i], whole[i + 2]);
            const double top = std::min(whole[i + 1], whole[i + 3]), bottom = std::max(whole[i + 1], whole[i + 3]);
            // The comparisons are strict, so a dash that just touches the widened edge still
            // counts as near.
            if (!(right < near.left() || left > near.right() || bottom < near.top() || top > near.bottom()))
                want << whole[i] << whole[i + 1] << whole[i + 2] << whole[i + 3];
        }
        // This is exact equality, without the tolerance used elsewhere: skipping ahead must give
        // the very numbers that the full walk gives, rounding included.
        EXPECT_EQ(seen, want);
    }
}

// The list starts with a 0, followed by the corners as x and y. The tip lies one unit beyond the
// given point, at 101 for x = 100, and the length is the distance from the tip to the rearmost
// corner plus 2. For the triangle that is 101 - 91 + 2 = 12, for the kite 101 - 87.5 + 2 = 15.5.
// Spacers give a length but no corners, and an unknown code gives zeros and the length 2.
TEST_F(Shapes, EndPolygonsAndTheirLengths) {
    struct Row {
        const char* name;
        std::int64_t code;
        double x, y, ux, uy;
        QList<double> want;
        double length;
    };
    const Row rows[] = {
        {"notched arrow", 1, 100, 50, 1, 0, {0, 101, 50, 91, 54, 94, 50, 91, 46}, 12},
        {"kite", 2, 100, 50, 1, 0, {0, 101, 50, 91, 54, 87.5, 50, 91, 46}, 15.5},
        {"double notched", 3, 100, 50, 1, 0,
         {0, 101, 50, 91, 54, 94, 50, 86.1, 54, 89.1, 50, 86.1, 46, 96.1, 50, 91, 46}, 16.9},
        {"small notched", 4, 100, 50, 1, 0, {0, 101, 50, 94, 55, 97, 50, 94, 45}, 9},
        {"small kite", 5, 100, 50, 1, 0, {0, 101, 50, 94, 55, 91, 50, 94, 45}, 12},
        {"small double", 6, 100, 50, 1, 0,
         {0, 101, 50, 94, 55, 97, 50, 90, 55, 93, 50, 90, 45, 97, 50, 94, 45}, 13},
        {"short triangle", 7, 100, 50, 1, 0, {0, 101, 50, 97, 52.8, 97, 47.2}, 6},
        {"triangle", 8, 100, 50, 1, 0, {0, 101, 50, 91, 54, 91, 46}, 12},
        {"diamond", 9, 100, 50, 1, 0, {0, 101, 50, 97, 54, 93, 50, 97, 46}, 10},
        {"spacer 90", 90, 100, 50, 1, 0, {}, 2},
        {"spacer 95", 95, 100, 50, 1, 0, {}, 21},
        {"triangle pointing down", 8, 0, 0, 0, 1, {0, 0, 1, -4, -9, 4, -9}, 12},
        {"unknown code", 50, 100, 50, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double length = 0;
        expectValues(MapU::ShapeP(row.code, length, row.x, row.y, row.ux, row.uy, 4, 10, 7), row.want);
        EXPECT_NEAR(length, row.length, 1e-9);
    }
}

// The offset is both input and output: it says how far back from the point to draw, and comes back
// changed for some shapes. The cross at offset 10 spans 90 down to 82 and returns 14. Above 500000
// the value means centre mode, with 1000000 added to the real number: 1000006 stands for 6, so the
// two bars lie around 100 - 3 = 97, at 98.5 and 95.5.
TEST_F(Shapes, DecorationsInEndAndCentreMode) {
    struct Row {
        const char* name;
        std::int64_t code;
        double offset, x, y, ux, uy;
        QList<double> want;
        double offsetAfter;
    };
    const Row rows[] = {
        {"bar", 1, 0, 100, 50, 1, 0, {100, 46, 100, 54}, 0},
        {"cross behind an offset", 4, 10, 100, 50, 1, 0, {90, 46, 82, 54, 82, 46, 90, 54}, 14},
        {"two bars centred", 2, 1000006, 100, 50, 1, 0, {98.5, 46, 98.5, 54, 95.5, 46, 95.5, 54}, 4.5},
        {"small cross scales its place", 11, 0, 100, 50, 1, 0, {96.4, 47.6, 91.6, 52.4, 91.6, 47.6, 96.4, 52.4}, 10},
        {"chevron along", 7, 0, 0, 0, 0, 1, {-4, -8, 0, 0, 4, -8, 0, 0}, 4},
        {"chevron against", 6, 0, 0, 0, 0, 1, {4, 0, 0, -8, -4, 0, 0, -8}, 4},
        {"diamond centred", 22, 1000000, 0, 0, 0, 1, {4, 0, 0, 4, 0, 4, -4, 0, -4, 0, 0, -4, 0, -4, 4, 0}, 0},
        {"500000 is still end mode", 1, 500000, 100, 50, 1, 0, {-499900, 46, -499900, 54}, 500000},
        {"code 0", 0, 0, 100, 50, 1, 0, {0, 0, 0, 0}, 0},
        {"code 23", 23, 0, 100, 50, 1, 0, {0, 0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The call overwrites its offset, so it gets a copy and the row keeps its input.
        double offset = row.offset;
        expectValues(MapU::ShapeD(row.code, offset, row.x, row.y, row.ux, row.uy, 4, 10, 7), row.want);
        EXPECT_NEAR(offset, row.offsetAfter, 1e-9);
    }
}

TEST_F(Shapes, ScreenDrawersRoundToWholePixels) {
    RecordingGraphics g;
    double offset = 0;
    MapU::DrawShapeD(g, 11, fw::rgb(255, 0, 0), offset, 100, 50, 1, 0, 4, 10, 7);
    // The corners 96.4, 47.6, 91.6 and 52.4 become 96, 48, 92 and 52. The extra parentheses keep
    // the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(g.calls, (QStringList{"line 96 48 92 52 p1 #ff0000", "line 92 48 96 52 p1 #ff0000"}));

    g.calls.clear();
    // Only the drawn corners are rounded; the returned length keeps its fraction, so whatever is
    // placed behind the shape does not gather rounding errors.
    EXPECT_NEAR(MapU::DrawShapeP(g, 3, fw::rgb(0, 0, 255), 100, 50, 1, 0, 4, 10, 7), 16.9, 1e-9);
    ASSERT_EQ(g.calls.size(), 1);
    EXPECT_TRUE(g.calls[0].startsWith("fillPath 101 50 91 54 94 50 86 54 89 50 86 46 96 50 91 46")) << g.calls[0].toStdString();

    // Clearing once before the three calls lets the single check at the end cover them together: a
    // spacer, a polygon of one point and a line of kind 0 draw nothing.
    g.calls.clear();
    EXPECT_EQ(MapU::DrawShapeP(g, 95, fw::rgb(0, 0, 255), 100, 50, 1, 0, 4, 10, 7), 21);
    MapU::FillPoly(g, {0, 1, 2});
    MapU::DrawShapeL(g, 0, fw::rgb(0, 0, 255), 0, 0, 10, 0, 1, 0);
    EXPECT_TRUE(g.calls.isEmpty());
}

// Lines land on the whole pixels std::round gives: halves away from zero,
// the values just below a half down, and the values too large to have a
// fraction as they are.
TEST_F(Shapes, ScreenLinesRoundAsTheMathsLibraryDoes) {
    // These are the values where shortcuts differ from std::round. Adding 0.5 to
    // 0.49999999999999994 gives 1 in double arithmetic, so taking the floor of the sum would round
    // up. From 2^52 on doubles have no fraction, and adding 0.5 to 4503599627370497 lands on the
    // next even number. 1e300 does not fit a 64-bit integer, so it cannot go through one.
    const double values[] = {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 0.49999999999999994, -0.49999999999999994, 1.5, -1.5,
                             2.5, -2.5, 1234.4999, -1234.5001, 4503599627370495.5, -4503599627370495.5,
                             4503599627370497.0, 1e300, -1e300};
    for (const double v : values) {
        SCOPED_TRACE(v);
        RecordingGraphics g;
        // Using v and -v as coordinates tries both signs in one call. A solid line is drawn from
        // its end points, so the fixed direction does no harm where v is zero or negative.
        MapU::DrawShapeL(g, 1, fw::rgb(0, 0, 0), v, -v, v, v, 0, 1);
        const double r = std::round(v);
        ASSERT_EQ(g.calls.size(), 1);
        EXPECT_EQ(g.calls[0], QStringLiteral("line %1 %2 %3 %4 p1 #000000")
                                  .arg(fw::str(r), fw::str(std::round(-v)), fw::str(r), fw::str(r)));
    }
}

// Shading 1 turns 128 into 89 and shading 2 halves it to 64. Shading 3 ignores the colour passed
// in, and 0 returns it as it is.
TEST_F(Shapes, SpecialNodeShading) {
    struct Row {
        const char* name;
        fw::Color colour;
        std::int64_t shading;
        fw::Color want;
    };
    const Row rows[] = {
        {"darkened", fw::rgb(128, 128, 128), 1, fw::rgb(0x59, 0x59, 0x59)},
        {"halved", fw::rgb(128, 128, 128), 2, fw::rgb(0x40, 0x40, 0x40)},
        {"fixed", fw::rgb(1, 2, 3), 3, fw::rgb(0xF0, 0x16, 0xC4)},
        {"unchanged", fw::rgb(0x12, 0x34, 0x56), 0, fw::rgb(0x12, 0x34, 0x56)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MapU::FillCol(row.colour, row.shading).value(), row.want.value());
    }
}

TEST_F(Shapes, NodesWrapSetsEveryNode) {
    auto net = boxNet();
    auto a = net->AddNode(0, 0, 0, "a\rb"), b = net->AddNode(0, 50, 0, "c\rd");
    // An empty list is valid and must leave nodes outside it alone.
    MapU::setNodesWrap({}, true);
    EXPECT_FALSE(a->wrap());
    // Turning wrapping on replaces the carriage return in a label with a space; the second node
    // shows that the loop goes past the first.
    MapU::setNodesWrap({a, b}, true);
    EXPECT_EQ(a->label, "a b");
    EXPECT_EQ(b->label, "c d");
}

TEST_F(Shapes, NodeTypeDrawingSettings) {
    auto type = Style::Make(QStringLiteral("T"), 0, 0, QStringLiteral("Geneva"), fw::rgb(0, 0, 255), 11, 0,
                            fw::rgb(255, 0, 0), fw::rgb(0, 255, 0), 3, fw::rgb(0, 128, 0), 0, 0, 0, QString());
    struct Row {
        const char* name;
        std::int64_t state;
        bool headBold, headItalic, textBold, textItalic;
    };
    const Row rows[] = {
        {"plain label, bold head", 0, true, false, false, false},
        {"head not bold", 256, false, false, false, false},
        {"label bold italic", 3, true, false, true, true},
        {"head italic", 512, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        type->state = row.state;
        RecordingGraphics g;
        // Underlining is switched on first so that the check below proves SetHead clears it, not
        // merely that it was never set.
        g.setUnderline(true);
        type->SetHead(g);
        EXPECT_EQ(g.bold(), row.headBold);
        EXPECT_EQ(g.italic(), row.headItalic);
        EXPECT_FALSE(g.underline());
        EXPECT_EQ(g.drawingColor(), QColor(0, 128, 0));
        EXPECT_EQ(g.textSize(), 11);
        // The same surface still has the head's font, so SetText must switch bold and italic off
        // as well as on; in the first row the head is bold and the label is not.
        type->SetText(g);
        EXPECT_EQ(g.bold(), row.textBold);
        EXPECT_EQ(g.italic(), row.textItalic);
        EXPECT_EQ(g.drawingColor(), QColor(0, 0, 255));
    }
    // State 3 makes the label bold and italic, so the plain font checked below shows that SetAll
    // with -1 does not apply the label's style.
    type->state = 3;
    RecordingGraphics g;
    type->SetAll(g, 1, -1);
    EXPECT_EQ(g.drawingColor(), QColor(0, 255, 0));
    EXPECT_EQ(g.penWidth(), 3);
    EXPECT_FALSE(g.bold());
    EXPECT_FALSE(g.italic());
    // There is no colour 7; the answer is the default colour, black, instead of an error.
    type->SetAll(g, 7, 1);
    EXPECT_EQ(g.drawingColor(), QColor(0, 0, 0));
    EXPECT_EQ(type->GetCol(7).value(), fw::Color().value());
    // This colour is none of the type's own, so finding it again after SetFillx with 5 proves that
    // the call set nothing.
    g.setDrawingColor(QColor(1, 2, 3));
    type->SetFillx(g, 5);
    EXPECT_EQ(g.drawingColor(), QColor(1, 2, 3));
    type->SetFillx(g, 2);
    // Shading 2 halves the green fill: 255 / 2 gives 127, with the fraction dropped.
    EXPECT_EQ(g.drawingColor(), QColor(0, 127, 0));
    const auto greyNet = Map::New();
    greyNet->setBW(true);
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, before SetShape runs. It takes the grey setting from the net, so setBW has to
        // come first.
        const Map::ScopedBW grey(*greyNet);
        type->SetShape(g);
        // The grey is the mean of the three channels: (255 + 0 + 0) / 3 = 85. The pen width is not
        // affected.
        EXPECT_EQ(g.drawingColor(), QColor(85, 85, 85));
        EXPECT_EQ(g.penWidth(), 3);
    }
}

} // namespace
