// Laying out selected nodes: aligning to a reference, spreading, separating,
// same size, flipping, nudging and typed locations.
#include <functional>

#include "NetKit.h"
#include "net/Link.h"
#include "net/MapU.h"
#include "net/cSelected.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

class Arrange : public NetTest {
protected:
    Arrange() : net(boxNet()) {}
    // Selected nodes with the boxes (left, top, width, height), in net order.
    fw::Array<fw::Ref<Node>> selected(const QList<std::array<std::int64_t, 4>>& boxes) {
        fw::Array<fw::Ref<Node>> nodes;
        for (const auto& b : boxes) {
            nodes.append(box(net, b[0], b[1], b[2], b[3]));
            nodes.last()->sel = 1;
        }
        return nodes;
    }
    static QList<std::int64_t> lefts(const fw::Array<fw::Ref<Node>>& nodes) {
        QList<std::int64_t> out;
        for (const auto& n : nodes)
            out << n->left;
        return out;
    }
    fw::Ref<Map> net;
};

TEST_F(Arrange, AlignMovesEachItemToTheReferenceByTheCode) {
    struct Case {
        const char* name;
        std::int64_t code, dx, dy;
    } cases[] = {
        {"centre across", 4, -180, 0}, {"left", 5, -200, 0},  {"right", 6, -160, 0},
        {"own axis (down)", 0, 0, -5}, {"centre down", 8, 0, -5}, {"top", 9, 0, -10},
        {"bottom", 10, 0, 0},          {"no axis", 12, 0, 0},  {"no edge", 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net->EmptyMap();
        const auto r = box(net, 100, 50, 80, 30);
        r->sel = 1;   // the reference's own selection does not matter
        const auto a = selected({{300, 60, 40, 20}})[0];
        cSelected items(*net, r);
        ASSERT_EQ(items.Bound(), 0);
        items.Align(c.code, true);
        expectBox(*a, 300 + c.dx, 60 + c.dy, 40, 20);
        expectBox(*r, 100, 50, 80, 30);
    }
}

TEST_F(Arrange, AlignTakesGroupsWholeAndHalvesTheirWidthInIntegers) {
    const auto r = box(net, 100, 0, 40, 10);
    const auto alone = selected({{90, 100, 45, 10}})[0];
    const auto inGroup = selected({{90, 200, 45, 10}, {100, 220, 10, 10}});
    net->AddGroup(inGroup);
    cSelected items(*net, r);
    ASSERT_EQ(items.Bound(), 1);   // the group's two selected members are one item
    items.Align(4, false);
    EXPECT_EQ(alone->left, 97);   // 10 − 2.5 truncated
    EXPECT_EQ(lefts(inGroup), (QList<std::int64_t>{98, 108}));   // 10 + (−5 quot 2), the group's layout kept

    // With the reference inside a group, items line up with the group's box.
    net->EmptyMap();
    const auto member = box(net, 0, 0, 10, 10);
    const auto other = box(net, 100, 0, 10, 10);
    net->AddGroup({member, other});
    const auto a = selected({{500, 50, 20, 10}})[0];
    cSelected grouped(*net, member);
    grouped.Align(5, false);
    EXPECT_EQ(a->left, 0);
    grouped.Align(6, false);
    EXPECT_EQ(a->left, 90);   // the right edge of the group's box, 110
}

TEST_F(Arrange, SpreadAndSeparateAcross) {
    using Op = std::function<void(cSelected&)>;
    struct Case {
        const char* name;
        QList<std::array<std::int64_t, 4>> boxes;   // in net order
        Op op;
        QList<std::int64_t> lefts;   // afterwards, in net order
    } cases[] = {
        {"spread centres",
         {{50, 0, 11, 5}, {0, 0, 10, 5}, {90, 0, 30, 5}, {13, 0, 20, 5}},
         [](cSelected& s) { s.SpreadCentres(true, true); },
         {66, 0, 90, 28}},   // centres 5, 23, 55.5, 105: the inner two move by 15 and 16
        {"spread gaps", {{100, 0, 60, 5}, {0, 0, 40, 5}, {300, 0, 20, 5}},
         [](cSelected& s) { s.SpreadGaps(true, true); }, {140, 0, 300}},
        {"spread two", {{0, 0, 10, 5}, {77, 0, 10, 5}}, [](cSelected& s) { s.SpreadCentres(true, true); }, {0, 77}},
        {"separate centres", {{395, 0, 10, 5}, {95, 0, 10, 5}, {125, 0, 10, 5}},
         [](cSelected& s) { s.SeparateCentres(true, 50, true); }, {295, 195, 245}},
        {"separate centres keeps the half", {{0, 0, 11, 5}, {45, 0, 10, 5}},
         [](cSelected& s) { s.SeparateCentres(true, 0, true); }, {-3, 47}},
        {"separate gaps", {{0, 0, 40, 5}, {300, 0, 20, 5}, {100, 0, 60, 5}},
         [](cSelected& s) { s.SeparateGaps(true, 10, true); }, {90, 210, 140}},
        {"separate gaps default", {{0, 0, 40, 5}, {300, 0, 20, 5}, {100, 0, 60, 5}},
         [](cSelected& s) { s.SeparateGaps(true, -4, true); }, {90, 210, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net->EmptyMap();
        const auto nodes = selected(c.boxes);
        cSelected items(*net, {});
        c.op(items);
        EXPECT_EQ(lefts(nodes), c.lefts);
    }
}

TEST_F(Arrange, SeparatingBothWaysMeasuresEachPassAfresh) {
    const auto nodes = selected({{0, 0, 10, 10}, {0, 5, 10, 10}, {0, 300, 10, 10}});
    cSelected items(*net, {});
    items.SeparateCentres(true, 50, false);
    items.SeparateCentres(false, 50, false);
    QList<std::int64_t> tops;
    for (const auto& n : nodes)
        tops << n->top;
    EXPECT_EQ(lefts(nodes), (QList<std::int64_t>{-50, 0, 50}));   // a column becomes a diagonal
    EXPECT_EQ(tops, (QList<std::int64_t>{100, 150, 200}));
}

TEST_F(Arrange, SameSizeFlipMinimiseAndNudge) {
    auto nodes = selected({{100, 0, 60, 20}, {0, 100, 80, 30}, {300, 0, 100, 24}});
    MapU::NodesSameSize(*net, nodes, true, false, true);
    expectBox(*nodes[0], 80, 0, 100, 20);
    expectBox(*nodes[1], -10, 100, 100, 30);
    MapU::NodesSameSize(*net, nodes, true, true, true);
    EXPECT_EQ(nodes[0]->top, -5);   // the centre kept: 20 → 30 grows 5 each way
    EXPECT_EQ(nodes[2]->top, -3);

    net->EmptyMap();
    nodes = selected({{10, 0, 20, 10}, {60, 40, 40, 10}, {0, 80, 10, 10}});
    const cRect b = MapU::NodesFlip(*net, nodes, true, false, true);
    expectBox(b, 0, 0, 100, 90);
    EXPECT_EQ(lefts(nodes), (QList<std::int64_t>{70, 0, 90}));
    MapU::NodesFlip(*net, nodes, true, true, false);
    EXPECT_EQ(lefts(nodes), (QList<std::int64_t>{10, 60, 0}));
    EXPECT_EQ(nodes[0]->top, 80);

    MapU::NodesNudge(nodes, -4, 10);
    EXPECT_EQ(lefts(nodes), (QList<std::int64_t>{6, 56, -4}));
    EXPECT_EQ(nodes[2]->top, 10);

    net->EmptyMap();
    const auto big = selected({{100, 100, 200, 101}})[0];
    MapU::NodesMinimize(*net, {big}, true);
    EXPECT_LT(big->width, 200);
    EXPECT_NEAR(double(big->left) + double(big->width) / 2, 200, 1);
    EXPECT_NEAR(double(big->top) + double(big->height) / 2, 150, 1);
}

TEST_F(Arrange, CommandNodesAreTheSelectionThenTheNodeUnderTheMouse) {
    const auto a = box(net, 0, 0, 10, 10);
    const auto b = box(net, 20, 0, 10, 10);
    const auto c = box(net, 40, 0, 10, 10);
    c->sel = 1;
    a->sel = 2;
    EXPECT_EQ(MapU::CommandNodes(*net, b), (fw::Array<fw::Ref<Node>>{a, c, b}));
    EXPECT_EQ(MapU::CommandNodes(*net, c), (fw::Array<fw::Ref<Node>>{a, c}));
    EXPECT_EQ(MapU::CommandNodes(*net, {}), (fw::Array<fw::Ref<Node>>{a, c}));
}

TEST_F(Arrange, LocationsAreShownAndSetFromText) {
    const auto a = box(net, 120, 40, 60, 20);
    const auto b = box(net, 200, 40, 80, 20);
    a->label = QStringLiteral("Alpha, one");
    b->label = QStringLiteral("Beta");
    const fw::Array<fw::Ref<Node>> nodes{a, b};
    EXPECT_EQ(MapU::LocationText(nodes), QStringLiteral("120 40 60 20 Alpha, one, 200 40 80 20 Beta"));

    struct Case {
        const char* name;
        QString text;
        bool moved;
        std::int64_t left, top;   // of the first node afterwards
    } cases[] = {
        {"unchanged text", MapU::LocationText(nodes), true, 120, 40},
        {"four parts", QStringLiteral("10 20 0 0"), true, 10, 20},
        {"three parts", QStringLiteral("10 20 30"), false, 120, 40},
        {"two blanks make an empty part", QStringLiteral("10  20 0"), true, 10, 0},
        {"fraction truncated after the difference", QStringLiteral("123.9 40 0 0 rest"), true, 123, 40},
        {"words read as 0", QStringLiteral("x y w h"), true, 0, 0},
        {"clamped", QStringLiteral("1e300 -1e300 0 0"), true, MapU::kTypedLimit, -MapU::kTypedLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->left = 120, a->top = 40, b->left = 200, b->top = 40;
        EXPECT_EQ(MapU::LocationSet(*net, nodes, c.text), c.moved);
        EXPECT_EQ(a->left, c.left);
        EXPECT_EQ(a->top, c.top);
        EXPECT_EQ(b->left - a->left, 80);   // moved as one
        EXPECT_EQ(b->top, a->top);
    }
}

TEST_F(Arrange, TypedNumbersAreTruncatedAndClamped) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {{"25.9", 25}, {"", 0}, {"abc", 0}, {"-7.5x", -7}, {"1e300", MapU::kTypedLimit},
                 {"-1e300", -MapU::kTypedLimit}, {"99999999999999999999", MapU::kTypedLimit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MapU::TypedInteger(QString::fromLatin1(c.text)), c.value);
    }
}

// Every link's end points, in list order.
QList<std::array<std::int64_t, 4>> linkEnds(const Map& net) {
    QList<std::array<std::int64_t, 4>> ends;
    for (const auto& l : net.Links)
        ends.append({l->startX, l->startY, l->endX, l->endY});
    return ends;
}

// A command that moves or resizes many nodes lays their links out once, when
// it is done: each link must then lie between the final boxes of its nodes,
// as laying every link out afresh places it.
TEST_F(Arrange, EveryCommandLeavesEachLinkBetweenItsNodesFinalBoxes) {
    struct Case {
        const char* name;
        std::function<void(Map&, const fw::Array<fw::Ref<Node>>&)> run;
    } cases[] = {
        {"same size", [](Map& net, const auto& n) { MapU::NodesSameSize(net, n, true, true, true); }},
        {"flip", [](Map& net, const auto& n) { MapU::NodesFlip(net, n, true, true, false); }},
        {"minimise", [](Map& net, const auto& n) { MapU::NodesMinimize(net, n, true); }},
        {"nudge", [](Map&, const auto& n) { MapU::NodesNudge(n, 7, -3); }},
        {"typed location", [](Map& net, const auto& n) { MapU::LocationSet(net, n, QStringLiteral("500 20 0 0")); }},
        {"align", [](Map& net, const auto&) { cSelected(net, net.Nodes[4]).Align(9, true); }},
        {"spread", [](Map& net, const auto&) { cSelected(net, {}).SpreadGaps(true, true); }},
        {"separate", [](Map& net, const auto&) { cSelected(net, {}).SeparateCentres(false, 90, false); }},
        {"delete a type", [](Map& net, const auto&) { net.DeleteStyle(2, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net = boxNet();
        // Four selected nodes (two ovals) and an unselected one; links
        // between two moved nodes, from a moved one to the still one, both
        // ways, and a node's link to itself.
        const auto moved = selected({{0, 0, 60, 20}, {200, 40, 80, 30}, {60, 160, 40, 24}, {300, 200, 50, 50}});
        moved[1]->type = 2;
        moved[2]->type = 2;
        const auto still = box(net, 150, 300, 70, 20);
        const std::pair<int, int> joins[] = {{0, 1}, {1, 2}, {2, 4}, {4, 3}, {0, 3}, {3, 0}, {1, 1}};
        for (const auto& [a, b] : joins)
            net->AddLink(net->Nodes[a], net->Nodes[b], 0, -1, 0, QString());
        net->CalcLinks(false);
        const auto before = linkEnds(*net);
        c.run(*net, moved);
        const auto after = linkEnds(*net);
        EXPECT_NE(after, before);   // the command moved something
        net->CalcLinks(false);
        EXPECT_EQ(after, linkEnds(*net));
        (void)still;
    }
}

TEST_F(Arrange, LinksOfNodesMovedWhileUpdatesAreHeldFollowWhenTheOutermostCloses) {
    const auto a = box(net, 0, 0, 40, 20), b = box(net, 200, 0, 40, 20), c = box(net, 0, 200, 40, 20);
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddLink(b, c, 0, -1, 0, QString());
    net->AddLink(c, a, 0, -1, 0, QString());
    net->CalcLinks(false);
    const auto before = linkEnds(*net);
    {
        const Map::LinkUpdates outer(*net);
        {
            const Map::LinkUpdates inner(*net);
            a->MoveMeBy(0, 100, false);
        }
        EXPECT_EQ(linkEnds(*net), before);   // an inner one leaves them to the outer
        a->MoveMeBy(500, 0, false);
        c->MoveMeBy(500, 0, false);
        EXPECT_EQ(linkEnds(*net), before);
    }
    const auto held = linkEnds(*net);
    EXPECT_NE(held, before);
    net->CalcLinks(false);
    EXPECT_EQ(held, linkEnds(*net));
    // Without one, each move lays its links out at once.
    b->MoveMeBy(0, 300, false);
    const auto now = linkEnds(*net);
    net->CalcLinks(false);
    EXPECT_EQ(now, linkEnds(*net));
}

// A node's links are found through an index of where each node's links
// stand in the list, kept as links are added and built afresh after any
// other change. Each step changes the list one way and then moves a node,
// alone and inside a held update: the links that meet it follow, and no
// link laid out from a stale place is left behind.
TEST_F(Arrange, LinksFollowTheirNodeWhateverChangedTheList) {
    std::vector<fw::Ref<Node>> n;
    for (int i = 0; i < 6; ++i)
        n.push_back(box(net, 100 * i, 50 * (i % 2), 40, 20));
    const auto link = [&](int a, int b) { net->AddLink(n[size_t(a)], n[size_t(b)], 0, -1, 0, QString()); };
    link(0, 1);
    link(1, 2);
    link(2, 2);
    net->CalcLinks(false);
    const struct Step {
        const char* name;
        std::function<void()> change;
        int moved;
    } steps[] = {
        {"the first move builds the index", [] {}, 1},
        {"a link added", [&] { link(3, 1); }, 1},
        {"one removed and one added", [&] {
             net->LinkEdit(n[0], n[1], -1, false, false);
             link(4, 1);
         }, 1},
        {"the links of a node removed", [&] { net->LinksToNodeRemove(n[2], false); }, 1},
        {"a link appended to the list directly",
         [&] { net->Links.append(tv::Link::New(n[5], n[1], 0, -1, 0, QString())); }, 1},
        {"the list replaced by one as long", [&] {
             fw::Array<fw::Ref<tv::Link>> other = net->Links;
             other[0] = tv::Link::New(n[0], n[5], 0, -1, 0, QString());
             net->Links = other;
         }, 5},
        {"links between two removed", [&] { net->LinksBetweenRemove(n[1], n[5], false); }, 1},
        {"a link to itself", [&] { link(4, 4); }, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        n[size_t(step.moved)]->MoveMeBy(7, 11, false);
        auto laidOut = linkEnds(*net);
        net->CalcLinks(false);
        EXPECT_EQ(laidOut, linkEnds(*net));
        {
            const Map::LinkUpdates held(*net);
            n[size_t(step.moved)]->MoveMeBy(-3, 5, false);
            n[0]->MoveMeBy(1, 1, false);
        }
        laidOut = linkEnds(*net);
        net->CalcLinks(false);
        EXPECT_EQ(laidOut, linkEnds(*net));
    }
}

// The links a held update lays out when it closes are repainted when a
// note of either of their ends asked for it, whichever note came first and
// however the notes of one node were spread: two links far apart, and the
// area repainted (cRect::InvalidArea) reaches each one only when it should.
TEST_F(Arrange, HeldLinksAreRepaintedWhenANoteOfEitherEndAskedForIt) {
    const auto a = box(net, 0, 0, 40, 20), b = box(net, 100, 0, 40, 20);
    const auto c = box(net, 2000, 2000, 40, 20), d = box(net, 2100, 2000, 40, 20);
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddLink(c, d, 0, -1, 0, QString());
    net->CalcLinks(false);
    const fw::Ref<Node> nodes[] = {a, b, c, d};
    const struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> notes;   // node, repaint
        bool first, second;                        // the links repainted
    } cases[] = {
        {"none asked", {{0, false}, {3, false}}, false, false},
        {"the other end asked", {{0, false}, {1, true}}, true, false},
        {"the same node asked once of three notes", {{0, false}, {2, false}, {0, true}, {0, false}}, true, false},
        {"one end of each", {{3, true}, {0, true}}, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cRect::InvalidArea() = cRect();
        {
            const Map::LinkUpdates held(*net);
            for (const auto& [node, repaint] : k.notes)
                net->LinksToNodeUpdate(*nodes[node], repaint);
            EXPECT_EQ(cRect::InvalidArea().active, 0);
        }
        const cRect& area = cRect::InvalidArea();
        const bool any = area.active != 0;
        EXPECT_EQ(any, k.first || k.second);
        if (!any)
            continue;
        EXPECT_EQ(area.left <= 100, k.first);                  // reaches the first link
        EXPECT_EQ(area.left + area.width >= 2100, k.second);   // reaches the second
    }
    cRect::InvalidArea() = cRect();
}

} // namespace
