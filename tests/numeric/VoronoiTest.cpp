#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

#include "VoronoiKit.h"
#include "framework/core/Exceptions.h"
#include "numeric/vU.h"
#include "support/TestSupport.h"

namespace {

using fw::Ref;
using tv::cBox;
using tv::cLocation;
using tv::cVoronoi;

const cBox kHundred(0, 100, 0, 100);

TEST(VoronoiSweep, NoSiteChangesNothingAndOneSiteMakesOneCell) {
    cVoronoi v;
    v.Compute({}, kHundred);
    EXPECT_TRUE(v.cells.isEmpty());
    EXPECT_TRUE(v.edges.isEmpty());
    EXPECT_TRUE(v.vertices.isEmpty());
    const auto one = vtk::sites({{10, 20}});
    v.Compute(one, kHundred);
    EXPECT_EQ(v.cells.count(), 1);
    EXPECT_EQ(v.cells[0]->site, one[0]);
    EXPECT_TRUE(v.edges.isEmpty());
    EXPECT_TRUE(v.vertices.isEmpty());
    EXPECT_TRUE(v.siteEvents.empty());
    EXPECT_EQ(v.beachline.root, nullptr);
    EXPECT_EQ(v.circleEvents.root, nullptr);
    EXPECT_EQ(v.firstCircleEvent, nullptr);
}

// Two sites: one bisector, connected to the box (the sweep leaves it without
// end points) and oriented as seen from its left site.
TEST(VoronoiSweep, TwoSitesGiveOneEdgeConnectedToTheBox) {
    struct Row {
        const char* name;
        double x1, y1, x2, y2;
        double vax, vay, vbx, vby;
    } rows[] = {
        {"vertical", 30, 50, 70, 50, 50, 100, 50, 0},
        {"flat", 50, 40, 52, 60, 0, 55.1, 100, 45.1},
        {"steep", 40, 50, 60, 52, 45.1, 100, 55.1, 0},
        {"slope -1 counts as flat", 10, 10, 90, 90, 0, 100, 100, 0},
        {"on the left side stays", -50, 50, 50, 50, 0, 100, 0, 0},
        {"sites outside, bisector across", 150, 40, 150, 60, 0, 50, 100, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto s = vtk::sites({{row.x1, row.y1}, {row.x2, row.y2}});
        cVoronoi v;
        v.Compute(s, kHundred);
        EXPECT_EQ(s[0]->id, 0);
        EXPECT_EQ(s[1]->id, 1);
        ASSERT_EQ(v.edges.count(), 1);
        const tv::cEdge& e = *v.edges[0];
        EXPECT_EQ(e.lSite, s[0]);
        EXPECT_EQ(e.rSite, s[1]);
        EXPECT_TRUE(vtk::samePoint(*e.va, row.vax, row.vay)) << e.va->x << ", " << e.va->y;
        EXPECT_TRUE(vtk::samePoint(*e.vb, row.vbx, row.vby)) << e.vb->x << ", " << e.vb->y;
        EXPECT_TRUE(v.cells[0]->closeme);
        EXPECT_TRUE(v.cells[1]->closeme);
    }
    // On the right side the bisector leaves the box; the cells stay marked.
    const auto out = vtk::sites({{50, 50}, {150, 50}});
    cVoronoi v;
    v.Compute(out, kHundred);
    EXPECT_TRUE(v.edges.isEmpty());
    EXPECT_TRUE(v.cells[0]->closeme);
    ASSERT_EQ(v.cells[0]->halfedges.count(), 1);
    EXPECT_FALSE(v.cells[0]->halfedges[0]->edge->va);   // the dropped edge lost its ends
}

TEST(VoronoiSweep, CollinearSitesGiveParallelEdges) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        const auto s = vertical ? vtk::sites({{50, 80}, {50, 20}, {50, 50}}) : vtk::sites({{80, 50}, {20, 50}, {50, 50}});
        cVoronoi v;
        v.Compute(s, kHundred);
        ASSERT_EQ(v.edges.count(), 2);
        std::set<double> at;
        for (const auto& e : v.edges) {
            const double a = vertical ? e->va->y : e->va->x;
            EXPECT_EQ(a, vertical ? e->vb->y : e->vb->x);
            at.insert(a);
        }
        EXPECT_EQ(at, (std::set<double>{35, 65}));
        EXPECT_EQ(v.vertices.count(), 4);   // only the ends on the box
    }
}

TEST(VoronoiSweep, FourSitesOnACircleShareOneVertex) {
    const auto s = vtk::sites({{200, 200}, {200, 400}, {400, 200}, {400, 400}});
    cVoronoi v;
    v.Compute(s, cBox(0, 800, 0, 770));
    ASSERT_EQ(v.edges.count(), 4);
    Ref<cLocation> centre;
    for (const auto& e : v.edges) {
        const Ref<cLocation> inner = vtk::samePoint(*e->va, 300, 300) ? e->va : e->vb;
        ASSERT_TRUE(vtk::samePoint(*inner, 300, 300));
        if (!centre)
            centre = inner;
        EXPECT_EQ(inner, centre);   // one vertex object
        EXPECT_GT(std::hypot(e->va->x - e->vb->x, e->va->y - e->vb->y), 1);
    }
}

TEST(VoronoiSweep, RepeatedSitesAreTakenOnceAndSweepOrderGivesTheIds) {
    const auto s = vtk::sites({{70, 50}, {30, 50}, {30, 50}, {50, 10}});
    s[2]->id = 77;
    s[1]->id = 77;
    cVoronoi v;
    v.Compute(s, kHundred);
    ASSERT_EQ(v.cells.count(), 3);
    // By y, then by x: (50, 10), (30, 50), (70, 50); one of the two equal
    // sites is taken, the other keeps its id.
    EXPECT_EQ(s[3]->id, 0);
    EXPECT_EQ(s[0]->id, 2);
    EXPECT_EQ(std::min(s[1]->id, s[2]->id), 1);
    EXPECT_EQ(std::max(s[1]->id, s[2]->id), 77);
    EXPECT_EQ(v.edges.count(), 3);
}

TEST(VoronoiSweep, ASecondComputeAppends) {
    cVoronoi v;
    const auto first = vtk::sites({{30, 50}, {70, 50}});
    v.Compute(first, kHundred);
    const auto second = vtk::sites({{50, 30}, {50, 70}});
    v.Compute(second, cBox(0, 60, 0, 100));
    EXPECT_EQ(second[0]->id, 2);
    EXPECT_EQ(second[1]->id, 3);
    ASSERT_EQ(v.edges.count(), 2);
    // The first edge was clipped again against the second box.
    EXPECT_TRUE(vtk::samePoint(*v.edges[0]->va, 50, 100));
    EXPECT_TRUE(vtk::samePoint(*v.edges[1]->va, 0, 50));
    EXPECT_TRUE(vtk::samePoint(*v.edges[1]->vb, 60, 50));
    v.reset();
    EXPECT_TRUE(v.edges.isEmpty() && v.cells.isEmpty() && v.vertices.isEmpty());
}

TEST(VoronoiSweep, BadSitesAreRefusedBeforeAnythingChanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    cVoronoi v;
    auto s = vtk::sites({{10, 10}, {20, 20}});
    s.append(Ref<cLocation>());
    EXPECT_THROW(v.Compute(s, kHundred), fw::NilObjectException);
    for (auto [x, y] : {std::pair{nan, 1.0}, std::pair{1.0, inf}, std::pair{-inf, 0.0}}) {
        try {
            v.Compute(vtk::sites({{10, 10}, {x, y}}), kHundred);
            ADD_FAILURE() << "accepted " << x << ", " << y;
        } catch (const fw::InvalidArgumentException& e) {
            EXPECT_TRUE(e.message().startsWith("Voronoi site 2 is not a finite point")) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(v.cells.isEmpty());
    EXPECT_EQ(s[0]->id, 0);
}

// Edge finishing that the two-site table does not reach.
TEST(VoronoiClip, FinishedEdgesAreKeptCutOrDropped) {
    cVoronoi v;
    const auto s = vtk::sites({{10, 50}, {20, 50}});
    for (qsizetype i = 0; i < s.count(); ++i) {
        v.cells.append(v.createCell(s[i]));
        s[i]->id = i;
    }
    const auto inside = v.createEdge(s[0], s[1], v.createVertex(15, 20), v.createVertex(15, 80));
    const auto point = v.createEdge(s[0], s[1], v.createVertex(15, 10), v.createVertex(15 + 5e-10, 10));
    const auto across = v.createEdge(s[0], s[1], v.createVertex(-50, 50), v.createVertex(50, 90));
    const auto outside = v.createEdge(s[0], s[1], v.createVertex(150, 0), v.createVertex(150, 100));
    v.clipEdges(kHundred);
    ASSERT_EQ(v.edges.count(), 2);
    EXPECT_EQ(v.edges[0], inside);
    EXPECT_EQ(v.edges[1], across);
    EXPECT_TRUE(vtk::samePoint(*inside->va, 15, 20));
    EXPECT_TRUE(vtk::samePoint(*across->va, 0, 70));
    EXPECT_TRUE(vtk::samePoint(*across->vb, 50, 90));
    EXPECT_FALSE(point->va || point->vb || outside->va || outside->vb);
    EXPECT_TRUE(v.cells[0]->closeme && v.cells[1]->closeme);
}

// The cells of the centre site of a square of four neighbours: closed by the
// sweep alone, its half-edges sorted by decreasing angle.
TEST(VoronoiCells, InnerCellIsNotMarkedAndSortsItsHalfedges) {
    const auto s = vtk::sites({{300, 300}, {290, 300}, {300, 310}, {310, 300}, {300, 290}});
    cVoronoi v;
    v.Compute(s, cBox(0, 800, 0, 770));
    tv::cCell& centre = *v.cells[s[0]->id];
    EXPECT_FALSE(centre.closeme);
    EXPECT_EQ(centre.prepareHalfedges(), 4);
    const double pi = std::numbers::pi;
    const double angles[] = {pi, pi / 2, 0, -pi / 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(centre.halfedges[i]->angle, angles[i]) << i;
    const fw::Array<std::int64_t> neighbours = centre.getNeighborIDs();
    const fw::Array<std::int64_t> expected{s[4]->id, s[3]->id, s[2]->id, s[1]->id};   // last half-edge first
    EXPECT_EQ(neighbours, expected);
    for (qsizetype i = 1; i < 5; ++i)
        EXPECT_TRUE(v.cells[s[i]->id]->closeme);
}

TEST(VoronoiCells, TwoCellsClosedAlongTheWalls) {
    const auto s = vtk::sites({{30, 50}, {70, 50}});
    cVoronoi v;
    v.Compute(s, kHundred);
    v.closeCells(kHundred);
    // The right cell first (cells close from the last), each walking three
    // walls from the gap's end: the right one from the bottom, the left one
    // from the top.
    const double expected[][4] = {
        {50, 100, 100, 100}, {100, 100, 100, 0}, {100, 0, 50, 0},
        {50, 0, 0, 0},       {0, 0, 0, 100},     {0, 100, 50, 100},
    };
    ASSERT_EQ(v.edges.count(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const tv::cEdge& e = *v.edges[i + 1];
        EXPECT_EQ(e.lSite, i < 3 ? s[1] : s[0]);
        EXPECT_FALSE(e.rSite);
        EXPECT_TRUE(vtk::samePoint(*e.va, expected[i][0], expected[i][1]));
        EXPECT_TRUE(vtk::samePoint(*e.vb, expected[i][2], expected[i][3]));
    }
    for (const auto& cell : v.cells) {
        EXPECT_FALSE(cell->closeme);
        EXPECT_EQ(cell->halfedges.count(), 4);
        EXPECT_EQ(std::abs(vtk::cellArea(*cell)), 5000);
        EXPECT_TRUE(cell->getNeighborIDs().count() == 1);
    }
    // A second closing sorts again and adds nothing.
    v.closeCells(kHundred);
    EXPECT_EQ(v.edges.count(), 7);

    cVoronoi single;
    single.Compute(vtk::sites({{10, 10}}), kHundred);
    single.closeCells(kHundred);
    EXPECT_TRUE(single.edges.isEmpty());
}

// The middle site's cell is the rectangle 30..70 × 0..35, open on the top
// wall only: one border edge closes it.
TEST(VoronoiCells, AGapWithBothEndsOnOneWallGetsOneBorderEdge) {
    const auto s = vtk::sites({{50, 10}, {10, 10}, {90, 10}, {50, 60}});
    cVoronoi v;
    v.Compute(s, kHundred);
    const qsizetype before = v.edges.count();
    v.closeCells(kHundred);
    const tv::cCell& middle = *v.cells[s[0]->id];
    ASSERT_EQ(middle.halfedges.count(), 4);
    int borders = 0;
    for (const auto& h : middle.halfedges) {
        if (h->edge->rSite)
            continue;
        ++borders;
        EXPECT_EQ(h->edge->va->y, 0);
        EXPECT_EQ(h->edge->vb->y, 0);
        EXPECT_EQ(std::abs(h->edge->va->x - h->edge->vb->x), 40);
    }
    EXPECT_EQ(borders, 1);
    EXPECT_EQ(std::abs(vtk::cellArea(middle)), 40 * 35);
    EXPECT_GT(v.edges.count(), before);
}

// Properties every diagram has, on random sites and on awkward ones: edges
// inside the box on their sites' bisector, no site nearer to an edge than its
// own two, and after closing, cells that are closed rings around their sites
// that tile the box, with neighbours that know each other.
// A cell that spans the box from wall to wall has two gaps, of which closing
// mends only the first: such diagrams are checked without their closing.
void checkDiagram(const vtk::Sites& sites, const cBox& box, const char* name, bool closes = true) {
    SCOPED_TRACE(name);
    cVoronoi v;
    v.Compute(sites, box);
    const double tolerance = 1e-6 * std::max(box.xr - box.xl, box.yb - box.yt);
    for (const auto& e : v.edges) {
        for (const cLocation* p : {e->va.get(), e->vb.get()}) {
            ASSERT_TRUE(p);
            ASSERT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
            EXPECT_GE(p->x, box.xl - tolerance);
            EXPECT_LE(p->x, box.xr + tolerance);
            EXPECT_GE(p->y, box.yt - tolerance);
            EXPECT_LE(p->y, box.yb + tolerance);
            const double own = vtk::distance(*e->lSite, p->x, p->y);
            EXPECT_NEAR(own, vtk::distance(*e->rSite, p->x, p->y), tolerance);
        }
        const double mx = (e->va->x + e->vb->x) / 2;
        const double my = (e->va->y + e->vb->y) / 2;
        const double own = vtk::distance(*e->lSite, mx, my);
        for (const auto& s : sites)
            EXPECT_GE(vtk::distance(*s, mx, my), own - tolerance);
    }
    if (testing::Test::HasFailure() || !closes)
        return;

    v.closeCells(box);
    double area = 0;
    for (const auto& cell : v.cells) {
        const auto& h = cell->halfedges;
        const cLocation& site = *cell->site;
        const bool inside = box.xl <= site.x && site.x <= box.xr && box.yt <= site.y && site.y <= box.yb;
        if (h.isEmpty() && !inside)
            continue;
        ASSERT_FALSE(h.isEmpty());
        for (qsizetype i = 0; i < h.count(); ++i) {
            const cLocation& end = *h[i]->getEndpoint();
            const cLocation& start = *h[(i + 1) % h.count()]->getStartpoint();
            EXPECT_TRUE(vtk::samePoint(end, start.x, start.y, tolerance)) << "cell " << cell->site->id << " open";
        }
        // The site lies on the inner side of every half-edge (the cell is convex).
        const double signedArea = vtk::cellArea(*cell);
        for (const auto& edge : h) {
            const cLocation& a = *edge->getStartpoint();
            const cLocation& b = *edge->getEndpoint();
            const double side = (b.x - a.x) * (site.y - a.y) - (b.y - a.y) * (site.x - a.x);
            if (inside) {
                EXPECT_GE(side * (signedArea > 0 ? 1 : -1), -tolerance * 10);
            }
        }
        area += std::abs(signedArea);
        for (std::int64_t id : cell->getNeighborIDs()) {
            const fw::Array<std::int64_t> back = v.cells[id]->getNeighborIDs();
            EXPECT_GE(back.indexOf(cell->site->id), 0) << "neighbours " << cell->site->id << " and " << id;
        }
    }
    EXPECT_NEAR(area, (box.xr - box.xl) * (box.yb - box.yt), tolerance * 100);
}

TEST(VoronoiProperties, RandomAndAwkwardSites) {
    const cBox box(0, 800, 0, 770);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u})
        checkDiagram(vtk::randomSites(200, box, seed), box, "random");
    // Whole-number sites, as the drawings pass them: many on common lines
    // and circles.
    vtk::Sites grid;
    for (int x = 100; x <= 700; x += 100)
        for (int y = 100; y <= 700; y += 150)
            grid.append(Ref<cLocation>::make(x, y));
    checkDiagram(grid, box, "lattice");
    checkDiagram(vtk::sites({{100, 100}, {200, 200}, {300, 300}, {400, 400}}), box, "diagonal line", false);
    checkDiagram(vtk::sites({{100, 100}, {200, 100}, {300, 100}}), box, "one row", false);
    // The centre's cell reaches the top and the bottom wall: two gaps.
    checkDiagram(vtk::sites({{0, 0}, {800, 770}, {0, 770}, {800, 0}, {400, 385}}), box, "on the corners", false);
    checkDiagram(vtk::sites({{0, 0}, {800, 770}, {0, 770}, {800, 0}, {400, 300}, {400, 470}}), box, "on the corners, two inside");
    checkDiagram(vtk::sites({{0, 300}, {400, 0}, {800, 500}, {300, 770}}), box, "on the walls");
    checkDiagram(vtk::sites({{300, 300}, {300, 300}, {500, 300}, {300, 300}, {400, 500}}), box, "duplicates");
    checkDiagram(vtk::sites({{300, 300}, {300 + 5e-10, 300}, {500, 400}}), box, "closer than the tolerance");
    checkDiagram(vtk::sites({{300, 300}, {300 + 1e-8, 300}, {500, 400}}), box, "closer than the rounding of 1e6 y + x");
    checkDiagram(vtk::sites({{300, 300}, {300 + 5e-10, 300}, {300 + 1e-9, 300}, {500, 400}}), box,
                 "three closer than the tolerance");
    checkDiagram(vtk::sites({{100, 100}, {700, 700}, {-200, 400}, {1000, 300}}), box, "sites outside");
    // Far apart in x, close in y: the order by one key 1e6 y + x would take
    // the lower site first. The middle cell is a strip from top to bottom.
    checkDiagram(vtk::sites({{1e7, 1}, {-1e7, 2}, {400, 300}}), cBox(-2e7, 2e7, -100, 1000), "wide apart", false);
}

// Reference edges for 20 random sites, from another program's Voronoi
// diagram clipped to the same box (dev/voronoi-reference.py).
TEST(VoronoiProperties, MatchesTheReferenceDiagram) {
    QFile file(tvtest::dataPath("voronoi-reference20.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    vtk::Sites sites;
    cBox box;
    std::map<std::pair<int, int>, std::array<double, 4>> reference;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(' ');
        if (f[0] == "box")
            box = cBox(f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble());
        else if (f[0] == "site")
            sites.append(Ref<cLocation>::make(f[1].toDouble(), f[2].toDouble()));
        else if (f[0] == "edge")
            reference[{f[1].toInt(), f[2].toInt()}] = {f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                                                        f[6].toDouble()};
    }
    ASSERT_EQ(sites.count(), 20);
    cVoronoi v;
    v.Compute(sites, box);
    std::map<const cLocation*, int> index;
    for (qsizetype i = 0; i < sites.count(); ++i)
        index[sites[i].get()] = int(i);
    EXPECT_EQ(std::size_t(v.edges.count()), reference.size());
    for (const auto& e : v.edges) {
        int a = index.at(e->lSite.get());
        int b = index.at(e->rSite.get());
        bool swapped = a > b;
        if (swapped)
            std::swap(a, b);
        SCOPED_TRACE(testing::Message() << "edge " << a << " " << b);
        const auto it = reference.find({a, b});
        ASSERT_NE(it, reference.end());
        const auto& r = it->second;
        const bool forward = vtk::samePoint(*e->va, r[0], r[1], 1e-6) && vtk::samePoint(*e->vb, r[2], r[3], 1e-6);
        const bool backward = vtk::samePoint(*e->va, r[2], r[3], 1e-6) && vtk::samePoint(*e->vb, r[0], r[1], 1e-6);
        EXPECT_TRUE(forward || backward) << e->va->x << "," << e->va->y << " " << e->vb->x << "," << e->vb->y;
    }
}

TEST(VoronoiDump, EdgesThenCells) {
    EXPECT_EQ(cVoronoi().str(), "Edges 0\n\nCells 0\n");
    cVoronoi two;
    two.Compute(vtk::sites({{30, 50}, {70, 50}}), kHundred);
    EXPECT_EQ(two.str(), "Edges 1\n  1: 0:   30   50, 1:   70   50,   50  100,   50     \n\nCells 2\n  1: \n  2: \n");

    const cBox box(0, 800, 0, 770);
    cVoronoi many;
    many.Compute(vtk::randomSites(400, box, 9), box);
    ASSERT_GE(many.edges.count(), 1000);
    const QStringList lines = many.str().split('\n');
    EXPECT_TRUE(lines[9].startsWith("  9: "));
    EXPECT_TRUE(lines[10].startsWith(" 10: "));
    EXPECT_TRUE(lines[100].startsWith("100: "));
    EXPECT_TRUE(lines[1000].startsWith("1000: "));
    EXPECT_EQ(lines.last(), "");
}

} // namespace
