// Overlapping plotted labels pulled apart vertically.
#include <gtest/gtest.h>

#include <vector>

#include "grid/GridU.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "net/Node.h"

namespace {

using namespace tv;

struct Box {
    std::int64_t left, top, width, height;
};

class GridUOverlap : public nettest::NetTest {};

TEST_F(GridUOverlap, CollidingBoxesMoveOffTheirAnchor) {
    struct Row {
        const char* name;
        std::vector<Box> boxes;
        std::vector<std::int64_t> tops;    // by input position
        std::vector<std::size_t> order;    // input positions after the call
    } rows[] = {
        {"no node", {}, {}, {}},
        {"one node", {{0, 10, 40, 20}}, {10}, {0}},
        {"coincident below the line: the second moves down", {{0, 10, 40, 20}, {0, 10, 40, 20}}, {10, 30}, {0, 1}},
        {"coincident, none below: pushed downward", {{0, -50, 40, 20}, {0, -50, 40, 20}}, {-50, -30}, {0, 1}},
        {"coincident above a lower node: pushed up",
         {{100, 100, 40, 20}, {0, -50, 40, 20}, {0, -50, 40, 20}},
         {100, -70, -50},
         {1, 2, 0}},
        {"spans touching at one x collide", {{0, 10, 40, 20}, {40, 15, 40, 20}}, {10, 30}, {0, 1}},
        {"apart", {{0, 10, 40, 20}, {41, 15, 40, 20}}, {10, 15}, {0, 1}},
        {"a centre of 0 is above the line", {{0, -5, 40, 20}, {0, -10, 40, 20}}, {-5, -25}, {1, 0}},
        {"one move after another, the last wins",
         {{0, 10, 40, 20}, {0, 12, 40, 20}, {0, 14, 40, 20}},
         {10, 30, 50},
         {0, 1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto net = Map::New();
        net->AddStyle(nettest::boxType(QStringLiteral("Box")));
        fw::Array<fw::Ref<Node>> nodes;
        std::vector<fw::Ref<Node>> given;
        for (const Box& b : r.boxes) {
            given.push_back(box(net, b.left, b.top, b.width, b.height));
            nodes.append(given.back());
        }
        GridU::FixOverlap(nodes);
        ASSERT_EQ(nodes.count(), qsizetype(r.order.size()));
        for (std::size_t i = 0; i < given.size(); ++i) {
            EXPECT_EQ(given[i]->top, r.tops[i]) << i;
            EXPECT_EQ(given[i]->left, r.boxes[i].left) << i;
            EXPECT_EQ(given[i]->height, r.boxes[i].height) << i;
            EXPECT_TRUE(nodes[qsizetype(i)] == given[r.order[i]]) << i;
        }
    }
}

// The links of a moved node follow it; those of a node left in place are
// not touched.
TEST_F(GridUOverlap, LinksOfMovedNodesAreRecomputed) {
    auto net = Map::New();
    net->AddStyle(nettest::boxType(QStringLiteral("Box")));
    net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
    auto a = box(net, 0, 10, 40, 20);
    auto b = box(net, 0, 10, 40, 20);
    auto far = box(net, 300, 300, 40, 20);
    auto moving = net->AddLink(b, far, 0, 0, 0, QString());
    auto staying = net->AddLink(a, far, 0, 0, 0, QString());
    staying->startX = staying->startY = -1;   // a stale end that only a recompute would change
    const std::int64_t staleMovingY = moving->startY;
    fw::Array<fw::Ref<Node>> nodes{a, b};
    GridU::FixOverlap(nodes);
    ASSERT_EQ(b->top, 30);
    EXPECT_NE(moving->startY, staleMovingY);
    EXPECT_EQ(staying->startX, -1);
    const std::int64_t x = moving->startX, y = moving->startY;
    net->CalcLinks(false);
    EXPECT_EQ(moving->startX, x);
    EXPECT_EQ(moving->startY, y);
}

} // namespace
