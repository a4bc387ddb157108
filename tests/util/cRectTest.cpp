// The net model's integer rectangle: unions, inclusion, the hit test and its
// zones, ellipses, moves and invalidation.
#include <gtest/gtest.h>

#include "framework/core/VectorPicture.h"
#include "util/OStream.h"
#include "util/GeneralUConstants.h"
#include "util/cRect.h"

namespace {

using tv::cRect;

// Leaves out the active value, which callers check themselves where it matters. EXPECT lets all
// four numbers be reported for one failure.
void expectRect(const cRect& r, std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// A point counts as a hit up to 4 units outside the edge, and 5 is a miss. The zone tells which
// band was hit, such as 1 for the middle, 2 for the left edge, 6 for the top-left corner and 9 for
// the bottom-right one.
TEST(cRect, WithinGivesTheZoneOfAPoint) {
    const cRect r(0, 0, 100, 60, 1);
    struct Row {
        const char* name;
        std::int64_t x, y;
        bool hit;
        std::int64_t part;
    };
    const Row rows[] = {
        {"4 left of the edge", -4, 30, true, 2},   {"5 left of the edge", -5, 30, false, 0},
        {"top-left corner band", -3, -3, true, 6}, {"middle", 50, 30, true, 1},
        {"right band, lower half", 103, 50, true, 5}, {"below the tolerance", 50, 65, false, 0},
        {"bottom-right corner", 103, 63, true, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at a value that is no zone, so the rows expecting 0 prove that a miss writes the
        // out parameter.
        std::int64_t part = -1;
        EXPECT_EQ(r.Within(row.x, row.y, part, false), row.hit);
        EXPECT_EQ(part, row.part);
    }
}

TEST(cRect, WithinAnEllipseNarrowsTheBandsToItsWidth) {
    const cRect r(0, 0, 100, 60, 1);
    std::int64_t part = 0;
    EXPECT_TRUE(r.Within(-4, 30, part, true));   // middle height: the full width
    EXPECT_FALSE(r.Within(0, 0, part, true));    // the box corner lies outside the ellipse
    EXPECT_EQ(part, 0);
    EXPECT_EQ(cRect::EllipseInset(0, 100, 0, 60, 0, 30), 0);
    // The inset is how far the ellipse's half width at a height falls short of the full half
    // width. At the middle, y = 30, that is 0. At the top and bottom the ellipse has no width, so
    // it is the whole half, -50.
    EXPECT_EQ(cRect::EllipseInset(0, 100, 0, 60, 0, 0), -50);
    EXPECT_EQ(cRect::EllipseInset(0, 100, 0, 60, 0, 60), -50);
}

// An active value of 0 or less marks a rectangle as empty, whatever its size. An empty target
// takes over the first rectangle completely; after that a union only widens the edges.
TEST(cRect, UnionsGrowAndNeverShrink) {
    cRect r;
    r.Union(5, 6, 7, 8, 2);
    expectRect(r, 5, 6, 7, 8);
    EXPECT_EQ(r.active, 2);  // the first union takes over the active value
    r.Union(0, 0, 1, 1, 1);
    // The right edge stays at 5 + 7 = 12 and the bottom at 6 + 8 = 14, now measured from 0, 0.
    expectRect(r, 0, 0, 12, 14);
    EXPECT_EQ(r.active, 2);
    r.Union(100, 100, 1, 1, 0);  // active 0 adds nothing
    const cRect empty;
    r.Union(&empty, 3);           // nor does an empty rectangle
    r.Union(nullptr, 3);
    expectRect(r, 0, 0, 12, 14);
    cRect negative(1, 1, 1, 1, -1);
    negative.Union(10, 10, 2, 2, 1);  // a negative active counts as empty
    expectRect(negative, 10, 10, 2, 2);
    const cRect a(0, 0, 10, 10, 1), b(20, 30, 5, 5, 1);
    // Null entries in the list are skipped. The edges come from the second rectangle: 20 + 5 = 25
    // and 30 + 5 = 35.
    expectRect(cRect(QList<const cRect*>{&a, nullptr, &b}), 0, 0, 25, 35);
}

// The right and bottom edges belong to the rectangle, so a width of 10 covers x from 0 to 10 and
// rectangles that share only an edge do intersect.
TEST(cRect, EdgesAreInside) {
    const cRect r(0, 0, 10, 10, 1);
    EXPECT_TRUE(r.Includes(10, 10));
    EXPECT_FALSE(r.Includes(11, 10));
    EXPECT_TRUE(r.Intersects(cRect(10, 0, 5, 5, 1)));   // sharing an edge
    EXPECT_FALSE(r.Intersects(cRect(11, 0, 5, 5, 1)));
    // The inner rectangle has active 0, so inclusion goes by its coordinates alone.
    EXPECT_TRUE(r.Includes(cRect(0, 0, 10, 10, 0)));
    EXPECT_FALSE(r.Includes(cRect(1, 1, 10, 1, 1)));
}

TEST(cRect, EllipseInclusion) {
    const cRect r(0, 0, 100, 60, 1);
    EXPECT_TRUE(r.IncludesEllipse(50, 30));
    EXPECT_TRUE(r.IncludesEllipse(100, 30));
    EXPECT_FALSE(r.IncludesEllipse(0, 0));
    // A rectangle without width has no ellipse, so even a point on its edge is outside.
    EXPECT_FALSE(cRect(0, 0, 0, 60, 1).IncludesEllipse(0, 30));
    // The extra argument draws the outline inwards by 10, and the rightmost point, accepted above,
    // falls outside.
    EXPECT_FALSE(r.IncludesEllipse(100, 30, 10));
}

TEST(cRect, MovesAndQueries) {
    cRect r(0, 0, 7, 5, 1);
    r.MoveCenterTo(10, 10);
    expectRect(r, 7, 8, 7, 5);  // left = x − 3, top = y − 2
    r.MoveTopLeftTo(1, 2);
    expectRect(r, 1, 2, 7, 5);
    // A negative inset enlarges: each side moves out by 2, so the width grows by 4 to 11 and the
    // height to 9.
    r.Inset(-2);
    expectRect(r, -1, 0, 11, 9);
    std::int64_t cy = 0;
    // The x of the centre is returned and the y goes to the parameter. Halves are cut to whole
    // numbers: -1 + 11 / 2 = 4 and 0 + 9 / 2 = 4.
    EXPECT_EQ(r.GetCenter(cy), 4);
    EXPECT_EQ(cy, 4);
    // Both areas are 100, so shapes with different sides tie. In the next check 110 against 100
    // gives -1, which puts the larger one first in an ascending sort.
    EXPECT_EQ(cRect(0, 0, 10, 10, 1).Compare(cRect(0, 0, 5, 20, 1), 0), 0);
    EXPECT_EQ(cRect(0, 0, 10, 11, 1).Compare(cRect(0, 0, 10, 10, 1), 0), -1);
    cRect p;
    // The points may be opposite corners in any order; the smaller x and y become left and top.
    p.PointsToRect(10, 2, 4, 8, 3);
    expectRect(p, 4, 2, 6, 6);
    EXPECT_EQ(p.active, 3);
    // Sizes come from the real differences and are cut afterwards: 3.0 - 2.5 = 0.5 gives height 0,
    // whereas subtracting the cut edges would give 1.
    expectRect(cRect::FromBox(1.5, 2.5, 10.9, 3.0), 1, 2, 9, 0);
}

TEST(cRect, InvalidationCollectsTheMovedArea) {
    // This is a reference to an area shared by the whole program, so it is emptied first to drop
    // what earlier calls collected.
    cRect& area = cRect::InvalidArea();
    area.active = 0;
    cRect r(10, 10, 10, 10, 1);
    r.MoveBy(100, 0, true);  // old and new area, each widened by 3
    // The old area runs from 7 to 23 and the new one from 107 to 123, so the union is 123 - 7 =
    // 116 wide.
    expectRect(area, 7, 7, 116, 16);
    area.active = 0;
    cRect target;
    // With a target given, the area goes there and the shared one isn't touched.
    r.Invalidate(&target);
    expectRect(target, 107, 7, 16, 16);
    EXPECT_EQ(area.active, 0);  // the global area stayed as it was
}

TEST(cRect, RepaintAreaStartsBeforeTheRectangleAndIsClippedAtTheControl) {
    const cRect r(-20, 10, 50, 30, 1);
    const cRect area = r.RepaintArea(0, 0, 20, 200);
    // The area begins 5 before the rectangle, even left of 0. Its right end is clipped to 20, the
    // control's width, so the width is 20 + 25 = 45. The bottom reaches 50, well inside 200.
    expectRect(area, -25, 5, 45, 45);
}

// A shape's x and y are its centre, unlike a cRect's left and top. For x = 50.7 and width 21.9 the
// size is cut to 21, half of that to 10, and left becomes 40. An area includes a shape that ends
// exactly on its edge: 90 + 10 = 100 is inside, 91 + 10 isn't.
TEST(cRect, AVectorShapeIsTakenAroundItsCentre) {
    const struct Row {
        const char* name;
        double x, y, width, height;
        std::int64_t left, top, w, h;
        bool inside;   // within (0, 0, 100, 60)
    } rows[] = {
        {"whole numbers", 50, 30, 20, 10, 40, 25, 20, 10, true},
        {"sizes truncated, an odd size halved down", 50.7, 30.2, 21.9, 11.5, 40, 25, 21, 11, true},
        {"touching the right edge", 90, 30, 20, 10, 80, 25, 20, 10, true},
        {"past the right edge", 91, 30, 20, 10, 81, 25, 20, 10, false},
        {"left of the area, truncated toward zero", -0.5, 30, 2, 2, -1, 29, 2, 2, false},
    };
    const cRect area(0, 0, 100, 60, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::RectShape shape;
        shape.x = row.x;
        shape.y = row.y;
        shape.width = row.width;
        shape.height = row.height;
        cRect r;
        r.Union(shape);
        expectRect(r, row.left, row.top, row.w, row.h);
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(area.Includes(shape), row.inside);
    }
}

// The active value is written, after an A, only when it isn't 0.
TEST(cRect, DumpWritesOneLine) {
    const struct Row {
        const char* name;
        cRect r;
        QString line;
    } rows[] = {
        {"set", cRect(10, -20, 30, 40, 2), "Rect:  L=10, T=-20, W=30, H=40 A2\n"},
        {"empty", cRect(1, 2, 3, 4, 0), "Rect:  L=1, T=2, W=3, H=4\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::OStream out(QStringLiteral("-0"), 100);
        // Sets the line end explicitly, so the expected text is the same on any platform.
        out.Seteol(QStringLiteral("\n"));
        row.r.DumpRect(&out);
        EXPECT_EQ(out.GetString(true), row.line);
    }
}

} // namespace
