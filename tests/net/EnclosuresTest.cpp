// Enclosures made around a rectangle, and moving what they enclose.
#include "NetKit.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

using Enclosures = NetTest;

// The margins can be read off the numbers: the 80 by 40 rectangle at (100, 200) gets one unit on
// the left, right and bottom and 18 on top, so the node is 82 wide and 40 + 18 + 1 = 59 high.
TEST_F(Enclosures, AnEnclosureIsMadeAroundItsRectangle) {
    const auto net = boxNet();
    const cRect r(100, 200, 80, 40, 1);
    EXPECT_FALSE(net->AddEnclosureNode(0, r, QString(), QString(), 0));
    EXPECT_FALSE(net->AddEnclosureNode(QStringLiteral("none"), r, QString(), QString(), 0));
    EXPECT_EQ(net->CountNodes(), 0);
    const auto e = net->AddEnclosureNode(QStringLiteral("frame"), r, QString(), QString(), 0);
    ASSERT_TRUE(e);
    expectBox(*e, 99, 182, 82, 59);
    // The long name, not the rectangle, sets the width here: 186 against 82.
    const auto wide = net->AddEnclosureNode(3, r, QString(30, QLatin1Char('w')), QString(), 0);
    EXPECT_EQ(wide->width, 30 * 6 + 4 + 2);
    EXPECT_EQ(wide->left + wide->width / 2, 140);  // re-centred on the rectangle
}

TEST_F(Enclosures, MovingAnEnclosureTakesAlongWhatLayStrictlyInside) {
    const auto net = boxNet();
    const auto e = box(net, 0, 0, 100, 100, 3);
    const auto inside = box(net, 10, 20, 20, 20);
    const auto edge = box(net, 50, 20, 50, 20);  // its right edge on the enclosure's
    const auto chosen = box(net, 10, 60, 20, 20);
    const auto outside = box(net, 200, 0, 20, 20);
    chosen->sel = 1;
    const auto l = net->AddLink(inside, outside, 0, -1, 0, QString());
    const std::int64_t startX = l->startX;
    e->MoveMeBy(5, 7, false);
    // The enclosure itself has already moved, yet what it holds is judged by where it was before.
    // Its right edge is now at 105, so edge, which ends at 100, would otherwise count as strictly
    // inside and move too. A selected node is skipped even when it lies inside.
    net->MoveEnclosure(5, 7, e, false);
    expectBox(*inside, 15, 27, 20, 20);
    EXPECT_EQ(edge->left, 50);
    EXPECT_EQ(chosen->left, 10);
    EXPECT_EQ(outside->left, 200);
    // temp tells the nodes that were taken along, 1, from those left behind, 0.
    EXPECT_EQ(inside->temp, 1);
    EXPECT_EQ(edge->temp, 0);
    EXPECT_EQ(l->startX, startX + 5);
    net->MoveEnclosure(5, 7, inside, false);  // not an enclosure: nothing
    EXPECT_EQ(inside->left, 15);
}

} // namespace
