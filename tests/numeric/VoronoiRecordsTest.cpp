/*
 * Tests the records and single steps of the Voronoi code: texts and angles of locations, edges and
 * half-edges, the box, vectors and tolerance comparisons, then break points, circle events and
 * their queue. The beach tests line up arcs by hand with beach and call one step at a time, so
 * results can be held against numbers worked out from a few sites. The sweep line moves towards
 * larger y, which is downwards, and the directrix is its y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "VoronoiKit.h"
#include "framework/core/Exceptions.h"
#include "numeric/Vector3D.h"
#include "numeric/vU.h"
#include "support/TestSupport.h"

namespace {

using fw::Ref;
using tv::cLocation;
using tv::cEdge;
using tv::cHalfedge;

Ref<cLocation> at(double x, double y) { return Ref<cLocation>::make(x, y); }

TEST(VoronoiRecords, LocationAndEdgeTexts) {
    const auto a = at(30, -5);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->strID(), "0:   30   -5");
    // The defaults are a format four characters wide and a space between the numbers.
    EXPECT_EQ(a->str(), a->str("-###"));
    EXPECT_EQ(a->str(), a->str("-###", " "));
    EXPECT_EQ(a->str("-###", ","), "  30,  -5");
    // A number wider than the format is rounded and written in full: 1234.6 becomes 1235.
    const auto b = at(70, 1234.6);
    b->id = 1;
    cEdge edge(a, b);
    EXPECT_EQ(edge.Str(), "0:   30   -5, 1:   70 1235");
    // With only vb set, just that end is added to the text; once va is set too, it is written
    // before vb.
    edge.vb = at(50, 7);
    EXPECT_EQ(edge.Str(), "0:   30   -5, 1:   70 1235,   50    7");
    edge.va = at(-50, 8);
    EXPECT_EQ(edge.Str(), "0:   30   -5, 1:   70 1235,  -50    8,   50    7");
    EXPECT_THROW(cEdge(Ref<cLocation>(), b).Str(), fw::NilObjectException);
    // A border edge has no right site and writes none.
    cEdge border(a, Ref<cLocation>());
    border.va = at(1, 2);
    border.vb = at(3, 4);
    EXPECT_EQ(border.Str(), "0:   30   -5,    1    2,    3    4");
}

TEST(VoronoiRecords, HalfedgeAnglesAndEnds) {
    const auto s = at(0, 0);
    const double pi = std::numbers::pi;
    struct Row {
        const char* name;
        // Expected angle of the direction from the site at the origin to (x, y), as atan2(y, x)
        // gives it: (1, 1) is pi / 4 and (0, -1) is -pi / 2.
        double x, y, angle;
    } rows[] = {
        {"diagonal", 1, 1, pi / 4},
        {"left", -1, 0, pi},
        {"up", 0, -1, -pi / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto other = at(row.x, row.y);
        const auto edge = Ref<cEdge>::make(s, other);
        EXPECT_DOUBLE_EQ(cHalfedge(edge, s, other).angle, row.angle);
    }
    // A border edge: the run from start to end turned a quarter towards +y.
    const auto border = Ref<cEdge>::make(s, Ref<cLocation>());
    border->va = at(0, 0);
    border->vb = at(0, 10);
    // For the edge's left site the run is (0, 10), which the turn makes (-10, 0), an angle of pi.
    EXPECT_DOUBLE_EQ(cHalfedge(border, s, Ref<cLocation>()).angle, pi);
    // Any other site sees the edge from vb to va, so the run is (0, -10), the turn gives (10, 0)
    // and the angle is 0.
    EXPECT_DOUBLE_EQ(cHalfedge(border, at(5, 5), Ref<cLocation>()).angle, 0);

    const cHalfedge own(border, s, Ref<cLocation>());
    EXPECT_EQ(own.getStartpoint(), border->va);
    EXPECT_EQ(own.getEndpoint(), border->vb);
    // Sites are told apart by object and not by position, so this new location counts as the far
    // side, and start and end change places.
    const cHalfedge twin(border, at(0, 0), at(1, 0));   // the same coordinates, another object
    EXPECT_EQ(twin.getStartpoint(), border->vb);
    EXPECT_EQ(twin.getEndpoint(), border->va);

    EXPECT_THROW(cHalfedge(border, Ref<cLocation>(), s), fw::NilObjectException);
    // With no site on the other side the angle has to come from the edge's two ends, and this edge
    // has neither.
    EXPECT_THROW(cHalfedge(Ref<cEdge>::make(s, s), s, Ref<cLocation>()), fw::NilObjectException);
}

TEST(VoronoiRecords, BoxInsetAndVectors) {
    tv::cBox box(0, 100, 0, 50);
    // Each side moves inwards: left and top go up by the amount, right and bottom go down, so 100
    // becomes 98 and 50 becomes 47. Negative amounts move the sides outwards by the same rule.
    box.Inset(2, 3);
    EXPECT_EQ(box.xl, 2);
    EXPECT_EQ(box.xr, 98);
    EXPECT_EQ(box.yt, 3);
    EXPECT_EQ(box.yb, 47);
    tv::cBox grown(0, 100, 0, 50);
    grown.Inset(-1, -1);
    EXPECT_EQ(grown.xl, -1);
    EXPECT_EQ(grown.xr, 101);
    EXPECT_EQ(grown.yt, -1);
    EXPECT_EQ(grown.yb, 51);

    const tv::Vector3D v(1, -2, 0);
    const tv::Vector3D w = v.Times(0.7);
    EXPECT_DOUBLE_EQ(w.x, 0.7);
    EXPECT_DOUBLE_EQ(w.y, -1.4);
    EXPECT_EQ(w.z, 0);
    EXPECT_EQ(v.y, -2);
    // The format sets a least width only: 1 is padded to two characters and 333 is written whole.
    EXPECT_EQ(tv::Vector3D(1, 22, 333).Str3("##", ";"), " 1;22;333");
    EXPECT_EQ(tv::Vector3D(1, 22, 333).Str2("##", ";"), " 1;22");
}

TEST(VoronoiRecords, ComparisonsWithTolerance) {
    using namespace tv::vU;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The tolerance is 1e-9. A gap of exactly that size is neither equal nor greater, so the two
    // results are not opposites.
    EXPECT_FALSE(equalWithEpsilon(0, 1e-9));
    EXPECT_TRUE(equalWithEpsilon(0, 5e-10));
    EXPECT_FALSE(greaterThanWithEpsilon(1e-9, 0));
    EXPECT_TRUE(greaterThanWithEpsilon(2e-9, 0));
    EXPECT_TRUE(lessThanWithEpsilon(0, 2e-9));
    EXPECT_FALSE(lessThanWithEpsilon(2e-9, 0));
    // With NaN on either side all three give false, so a false from one says nothing about the
    // others.
    for (auto compare : {equalWithEpsilon, greaterThanWithEpsilon, lessThanWithEpsilon}) {
        EXPECT_FALSE(compare(nan, 0));
        EXPECT_FALSE(compare(0, nan));
    }
}

// A beach line of arcs for the given sites, left to right.
std::vector<tv::cBeachSection*> beach(tv::cVoronoi& v, const vtk::Sites& sites) {
    std::vector<tv::cBeachSection*> arcs;
    for (const auto& s : sites) {
        arcs.push_back(v.createBeachsection(s));
        // The vector already holds the new arc, so its left neighbour is the last but one. The
        // first arc has none and goes in with null.
        v.beachline.rbInsertSuccessor(arcs.size() > 1 ? arcs[arcs.size() - 2] : nullptr, arcs.back());
    }
    return arcs;
}

TEST(VoronoiBeach, BreakPoints) {
    struct Row {
        const char* name;
        vtk::Sites sites;   // left to right; the arc asked about is the last
        // The y of the sweep line. Each arc is part of the parabola with its site as focus and
        // this line as directrix.
        double directrix;
        // Expected x where the last arc meets its left neighbour. For foci (0, 0) and (4, 2) and
        // directrix 4 the parabolas cross where x * x - 16 * x + 24 = 0, so at 8 + sqrt(40) and 8
        // - sqrt(40); the order of the arcs decides which one counts.
        double left;
    } rows[] = {
        {"parabolas meet right of the focus", vtk::sites({{4, 2}, {0, 0}}), 4, 8 + std::sqrt(40.0)},
        {"parabolas meet left of the focus", vtk::sites({{0, 0}, {4, 2}}), 4, 8 - std::sqrt(40.0)},
        {"focus on the sweep line", vtk::sites({{0, 0}, {3, 4 + 5e-10}}), 4, 3},
        {"first arc, focus on the sweep line", vtk::sites({{3, 4 - 5e-10}}), 4, 3},
        {"first arc", vtk::sites({{3, 0}}), 4, -1e12},
        {"previous focus on the sweep line", vtk::sites({{7, 4}, {3, 0}}), 4, 7},
        {"same height: midway", vtk::sites({{0, 0}, {2, 0}}), 4, 1},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cVoronoi v;
        const auto arcs = beach(v, row.sites);
        // A focus on the sweep line narrows its parabola to a vertical line, so the break point is
        // that site's own x. A first arc has no neighbour and otherwise reaches out to -1e12.
        EXPECT_NEAR(v.leftBreakPoint(arcs.back(), row.directrix), row.left, 1e-9);
    }
    tv::cVoronoi v;
    const auto arcs = beach(v, vtk::sites({{0, 0}, {4, 2}, {9, 4}}));
    // Neighbouring arcs share one break point, so both calls must give exactly the same number.
    EXPECT_EQ(v.rightBreakPoint(arcs[0], 4), v.leftBreakPoint(arcs[1], 4));
    EXPECT_EQ(v.rightBreakPoint(arcs[2], 4), 9);       // the last arc's focus exactly on the sweep line
    EXPECT_EQ(v.rightBreakPoint(arcs[2], 4.1), 1e12);
}

TEST(VoronoiBeach, CircleEvents) {
    struct Row {
        const char* name;
        vtk::Sites sites;   // left, middle, right
        bool event;
        // x and ycenter are the centre of the circle through the three sites, and y is its lowest
        // point, where the event falls due. Through (0, 0), (2, -2) and (4, 0) the centre is (2,
        // 0) and the radius 2, so y is 2.
        double x, ycenter, y;
    } rows[] = {
        {"converging", vtk::sites({{0, 0}, {2, -2}, {4, 0}}), true, 2, 0, 2},
        {"diverging", vtk::sites({{4, 0}, {2, -2}, {0, 0}}), false, 0, 0, 0},
        {"d exactly at the threshold", vtk::sites({{0, 0}, {1, -5e-13}, {2, 0}}), false, 0, 0, 0},
        {"nearly collinear", vtk::sites({{0, 0}, {1, -1e-12}, {2, 0}}), true, 1, 5e11, 1e12},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cVoronoi v;
        const auto arcs = beach(v, row.sites);
        v.attachCircleEvent(arcs[1]);
        // Has to stop on a mismatch, since the event is dereferenced below.
        ASSERT_EQ(arcs[1]->circleEvent != nullptr, row.event);
        if (!row.event)
            continue;
        const tv::cCircleEvent& e = *arcs[1]->circleEvent;
        EXPECT_EQ(e.arc, arcs[1]);
        EXPECT_EQ(e.site, row.sites[1]);
        EXPECT_NEAR(e.x, row.x, 1e-6);
        // The tolerance grows with the value because the nearly collinear case is huge. Its middle
        // site lies 1e-12 off the line, which puts the centre at 1 / (2 * 1e-12) = 5e11 and the
        // lowest point at 1e12.
        EXPECT_NEAR(e.ycenter, row.ycenter, row.ycenter * 1e-9 + 1e-9);
        EXPECT_NEAR(e.y, row.y, row.y * 1e-9 + 1e-9);
        EXPECT_EQ(v.firstCircleEvent, &e);
    }
    // No event for the end arcs, nor between two arcs of one site.
    tv::cVoronoi v;
    const auto s = vtk::sites({{0, 0}, {2, -2}});
    // The same site stands on both sides of the middle arc, so there are only two distinct points
    // and no single circle through them.
    const auto arcs = beach(v, vtk::Sites{s[0], s[1], s[0]});
    for (auto* arc : arcs)
        v.attachCircleEvent(arc);
    EXPECT_EQ(v.firstCircleEvent, nullptr);
}

TEST(VoronoiBeach, QueueOrderAndDetaching) {
    tv::cVoronoi v;
    // Converging triples around arcs 1, 4 and 6: the first two vanish at the
    // same point (x 2, y 2), the third at x 6, y 2.
    const auto arcs = beach(v, vtk::sites({{0, 0}, {2, -2}, {4, 0}, {0, 0}, {2, -2}, {4, 0}, {6, -2}, {8, 0}}));
    v.attachCircleEvent(arcs[1]);
    tv::cCircleEvent* first = arcs[1]->circleEvent;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(v.firstCircleEvent, first);
    v.attachCircleEvent(arcs[4]);   // the same x and y: goes before
    tv::cCircleEvent* same = arcs[4]->circleEvent;
    EXPECT_EQ(v.firstCircleEvent, same);
    EXPECT_EQ(same->rbNext, first);
    v.attachCircleEvent(arcs[6]);   // the same y, a larger x: after both
    EXPECT_EQ(first->rbNext, arcs[6]->circleEvent);

    // This event heads the queue, so detaching it must move firstCircleEvent on to the next one.
    v.detachCircleEvent(arcs[4]);
    EXPECT_EQ(v.firstCircleEvent, first);
    EXPECT_EQ(arcs[4]->circleEvent, nullptr);
    v.detachCircleEvent(arcs[4]);   // none left: nothing happens
    v.detachCircleEvent(arcs[6]);
    // Takes the arc's pending event along; otherwise the queue would keep an event for an arc that
    // has left the beach line.
    v.detachBeachSection(arcs[1]);
    EXPECT_EQ(v.firstCircleEvent, nullptr);
    EXPECT_EQ(arcs[1]->circleEvent, nullptr);
    // The neighbours close up over the gap, so each now has the other as its partner for break
    // points.
    EXPECT_EQ(arcs[0]->rbNext, arcs[2]);
    EXPECT_EQ(arcs[2]->rbPrevious, arcs[0]);
    EXPECT_EQ(arcs[1]->site->x, 2);   // the detached arc stays readable
}

} // namespace
