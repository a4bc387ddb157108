// Links: the link editor, finding and removing links, link records, the
// area a link covers, its label node and where it meets its nodes.
#include "NetKit.h"

#include "net/MapView.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

// Checks how two nodes are joined, from editing a link down to the points where its line ends.
// Every test starts from a fresh net without links that holds node a (index 0) and, down and to
// the right of it, node b (index 1), so records and names can refer to them as 0 and 1. One link
// can carry a relation each way: type[0] runs from startNode to endNode, type[1] runs back, and -1
// stands for none. Geometry tests rely on the joining mode, which the fixture sets to 0 and which
// some tests change before adding or moving something.
class Links : public NetTest {
protected:
    Links() {
        net = boxNet();
        a = box(net, 0, 0, 100, 40);
        b = box(net, 200, 100, 80, 30);
        net->setCL(0);
    }
    // Types of the only link, its direction and flags.
    void expectLink(const fw::Ref<Node>& start, std::int64_t t1, std::int64_t t2, std::int64_t flags) {
        // A failed ASSERT leaves this helper alone, not the calling test; it is here so that
        // Links[0] is not read from an empty list.
        ASSERT_EQ(net->Links.count(), 1);
        const Link& l = *net->Links[0];
        EXPECT_TRUE(l.startNode == start);
        EXPECT_EQ(l.type[0], t1);
        EXPECT_EQ(l.type[1], t2);
        EXPECT_EQ(l.flags, flags);
    }
    fw::Ref<Map> net;
    fw::Ref<Node> a, b;
};

TEST_F(Links, TheEditorMakesRetypesDoublesAndRemoves) {
    net->LinkEdit(a, b, 2, false, false);
    expectLink(a, 2, -1, 0);
    net->LinkEdit(a, b, 3, false, false);
    expectLink(a, 3, -1, 0);
    // The pair is already linked, so asking from b to a fills type[1] of the existing link instead
    // of adding a second one.
    net->LinkEdit(b, a, 5, false, false);
    expectLink(a, 3, 5, 0);
    // The fourth argument sets flag 8 on the link; the next call, with false, clears it again.
    net->LinkEdit(b, a, 5, true, false);
    expectLink(a, 3, 5, 8);
    net->LinkEdit(b, a, 5, false, false);
    // Taking away a to b leaves just the 5 that ran from b to a. The link is turned round so that
    // the remaining type sits in type[0], hence start b and types 5, -1.
    net->LinkEdit(a, b, -1, false, false);  // rev1: the remaining relation keeps its direction
    expectLink(b, 5, -1, 0);
}

TEST_F(Links, RemovingInTheOppositeDirection) {
    net->LinkEdit(a, b, 3, false, false);
    net->LinkEdit(b, a, 5, false, false);
    net->LinkEdit(b, a, -1, false, false);
    expectLink(a, 3, -1, 0);
    // There is no relation from b to a any more, yet asking for none in that direction removes the
    // whole link, the 3 from a to b included.
    net->LinkEdit(b, a, -1, false, false);
    EXPECT_TRUE(net->Links.isEmpty());
    net->LinkEdit(a, b, 3, false, false);
    net->LinkEdit(a, b, -1, false, false);
    EXPECT_TRUE(net->Links.isEmpty());
}

TEST_F(Links, TheEditorAsksTheWindowToCheckTheLevelOnlyWhenItChanged) {
    class View : public MapView {
    public:
        void FixChangedMap() override {}
        void CanvasRefresh() override {}
        void CanvasUndoSave(const QString&) override {}
        void DiscardClick() override {}
        void LinkCheck() override { ++checks; }
        int checks = 0;
    };
    auto view = std::make_shared<View>();
    net->setItsCanvas(fw::Ref<MapView>(view));
    // No link exists and none is asked for, so nothing changes and the window is not called. Type
    // 0 below is a real type and does make a link.
    net->LinkEdit(a, b, -1, false, false);
    EXPECT_EQ(view->checks, 0);
    net->LinkEdit(a, b, 0, false, false);
    EXPECT_EQ(view->checks, 1);
}

TEST_F(Links, FindingGivesTheFirstLinkAndItsDirection) {
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddLink(b, a, 0, -1, 0, QString());
    bool reversed = false;
    // List order decides, not direction: link 0 (a to b) is found although link 1 runs exactly
    // from b to a, and reversed reports the mismatch.
    EXPECT_EQ(net->LinkFind(b, a, reversed), 0);
    EXPECT_TRUE(reversed);
    const auto c = box(net, 0, 300, 10, 10);
    reversed = true;
    EXPECT_EQ(net->LinkFind(a, c, reversed), -1);
    EXPECT_TRUE(reversed);  // left as the caller set it
}

TEST_F(Links, RemovingTheLinksOfANodeKeepsTheOthersInOrder) {
    const auto c = box(net, 0, 300, 10, 10);
    // The label records the index at which a link was made. The three links of c lie side by side,
    // so a removal loop that skipped the link after a removed one would leave one behind.
    for (int i = 0; i < 10; ++i)
        net->AddLink(i < 3 ? c : a, b, 0, -1, 0, QString::number(i));
    net->LinksToNodeRemove(c, false);
    QStringList left;
    for (const fw::Ref<Link>& l : net->Links)
        left.append(l->label);
    EXPECT_EQ(left, QStringList({"3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(Links, LinkRecords) {
    struct Row {
        const char* name;
        QString line;
        std::int64_t t1, t2, flags;
        QString label;
    };
    // Fields are start index, end index, types, flags and label, and missing trailing fields give
    // 0 and an empty label. The types are split at single blanks: "4  7" has an empty second part,
    // which reads as -1, while " 7" yields 7 for both.
    const Row rows[] = {
        {"two types", "0\t1\t4 7\t3\tx", 4, 7, 3, "x"},
        {"one type", "0\t1\t4", 4, -1, 0, ""},
        {"one type and a blank", "0\t1\t4 ", 4, -1, 0, ""},
        {"a third part is not read", "0\t1\t4 7 9", 4, 7, 0, ""},
        {"two blanks leave the second part empty", "0\t1\t4  7", 4, -1, 0, ""},
        {"a leading blank", "0\t1\t 7", 7, 7, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto l = net->AddLink(row.line, QStringLiteral("\t"));
        EXPECT_TRUE(l->startNode == a && l->endNode == b);
        EXPECT_EQ(l->type[0], row.t1);
        EXPECT_EQ(l->type[1], row.t2);
        EXPECT_EQ(l->flags, row.flags);
        EXPECT_EQ(l->label, row.label);
    }
    // A node index outside the net throws here, whereas AddLine below quietly adds nothing.
    EXPECT_THROW(net->AddLink(QStringLiteral("0\t5\t0"), QStringLiteral("\t")), fw::OutOfBoundsException);
}

TEST_F(Links, AddLineNeedsAKnownTypeAndNodes) {
    // Node 2 does not exist, as the fixture makes just 0 and 1; the next call has good nodes but
    // an unknown type name. The name is matched without regard to case.
    net->AddLine(0, 2, QStringLiteral("Arrow"));
    net->AddLine(0, 1, QStringLiteral("None"));
    EXPECT_TRUE(net->Links.isEmpty());
    net->AddLine(0, 1, QStringLiteral("arrow"));
    expectLink(a, 0, -1, 0);
}

TEST_F(Links, InvalidatingARangeOfLinks) {
    for (int i = 0; i < 10; ++i)
        net->AddLink(a, b, 0, -1, 0, QString());
    net->Links[2]->OffSet(1000, 0);  // only link 2 reaches this far
    net->Links[4]->OffSet(0, 1000);
    struct Row {
        const char* name;
        std::int64_t from, to;
        bool reaches2, reaches4;
    };
    // The range may be given backwards, its upper end is not included and it is cut to the list.
    // So 3 to 4 covers link 3 alone and misses link 4, 2 to 2 is empty, and 5 to 2 covers both
    // shifted links.
    const Row rows[] = {{"5 to 2", 5, 2, true, true}, {"2 to 2", 2, 2, false, false}, {"3 to 4", 3, 4, false, false},
                        {"0 to 100", 0, 100, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cRect& area = cRect::InvalidArea();
        // The area is shared and grows with each call, so it is emptied before every row;
        // otherwise the first row's result would show in the second.
        area.active = 0;
        net->LinksInval(row.from, row.to);
        EXPECT_EQ(area.active > 0 && area.left + area.width > 1000, row.reaches2);
        EXPECT_EQ(area.active > 0 && area.top + area.height > 1000, row.reaches4);
    }
}

TEST_F(Links, AreaOfALink) {
    Link l;
    l.startX = 10;
    l.startY = 20;
    l.endX = 40;
    l.endY = 5;
    // The rectangle starts 2 before the smaller coordinates and ends at the larger ones: x from 10
    // - 2 = 8 to 40, y from 5 - 2 = 3 to 20.
    expectBox(l.GetRect(), 8, 3, 32, 17);
    cRect r;
    // Union reaches 8 beyond the points on every side, or 500 once the link has a label: 10 - 500
    // = -490, and 30 + 1000 = 1030 wide. The empty rectangle it is joined to adds nothing.
    l.Union(r);
    expectBox(r, 2, -3, 46, 31);
    l.label = QStringLiteral("x");
    cRect labelled;
    l.Union(labelled);
    expectBox(labelled, -490, -495, 1030, 1015);
}

TEST_F(Links, FlagsAndSelection) {
    const auto l = net->AddLink(a, b, 0, -1, 0, QString());
    // Flag 8 means the opposite of rev1: it is set while rev1 is false, so a link with flags 0 has
    // rev1 true.
    EXPECT_TRUE(l->rev1());
    l->setRev1(false);
    EXPECT_EQ(l->flags, 8);
    l->setRev1(true);
    EXPECT_EQ(l->flags, 0);
    l->flags = 1;
    l->SetShow(true);
    // Showing the label is bit 2 and being active is bit 1; SetShow must leave the other bit
    // alone, so 1 becomes 3 and then 1 again.
    EXPECT_EQ(l->flags, 3);
    l->SetShow(false);
    EXPECT_EQ(l->flags, 1);
    EXPECT_TRUE(l->IsActive());
    a->sel = 1;
    // A link counts as selected when both its nodes are, with sel not 0.
    EXPECT_FALSE(l->IsSelected());
    b->sel = 3;
    EXPECT_TRUE(l->IsSelected());
    EXPECT_FALSE(net->LinksManaged());
    l->label = QStringLiteral("0.5");
    EXPECT_TRUE(net->LinksManaged());
}

TEST_F(Links, TheLabelNodeSitsNearTheDecoratedEnd) {
    Link l;
    l.startX = 0;
    l.endX = 300;
    l.label = QStringLiteral(" ab ");
    EXPECT_FALSE(l.MakeLabelNode(false, net));  // hidden label
    net->AddLinkStyle(QStringLiteral("Tail"), 0, 0, 1, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    net->AddLinkStyle(QStringLiteral("Plain"), 0, 0, 0, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    struct Row {
        const char* name;
        std::int64_t type, centre;
    };
    const Row rows[] = {{"head only", 0, 200}, {"tail only", 1, 99}, {"neither", 2, 150}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        l.type[0] = row.type;
        const auto n = l.MakeLabelNode(true, net);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->label, QStringLiteral("ab"));
        EXPECT_EQ(n->left + n->width / 2, row.centre);
    }
    l.endX = 0;
    EXPECT_FALSE(l.MakeLabelNode(true, net));  // a link of length zero
    l.type[0] = 77;  // a damaged index paints with type 0
    l.endX = 300;
    EXPECT_TRUE(l.MakeLabelNode(true, net));
}

TEST_F(Links, JoinSides) {
    struct Row {
        const char* name;
        std::int64_t a1, a2, b1, b2, start, end;
        bool startCentre, endCentre;
    };
    // Works on one axis at a time. Separate ranges are joined at their facing edges; when they
    // touch or overlap, at least one end moves to the middle of its range, and its flag says so: 5
    // to 30 gives (5 + 30) / 2 = 17, cut to a whole number.
    const Row rows[] = {
        {"apart", 0, 10, 20, 30, 10, 20, false, false},   {"apart, reversed", 20, 30, 0, 10, 20, 10, false, false},
        {"equal", 0, 10, 0, 10, 5, 5, true, true},        {"inside", 0, 40, 10, 20, 20, 15, true, true},
        {"overlapping", 0, 10, 5, 30, 10, 17, false, true}, {"touching", 0, 10, 10, 20, 5, 10, true, false},
        {"a gap of one", 0, 10, 11, 21, 10, 11, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t s = 0, e = 0;
        bool sc = false, ec = false;
        Link::JoinSides(row.a1, row.a2, row.b1, row.b2, s, e, sc, ec);
        EXPECT_EQ(s, row.start);
        EXPECT_EQ(e, row.end);
        EXPECT_EQ(sc, row.startCentre);
        EXPECT_EQ(ec, row.endCentre);
    }
}

TEST_F(Links, EndPointsByJoiningMode) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        std::int64_t startType, endType;
        cRect start, end;
        std::int64_t sx, sy, ex, ey;
    };
    // Mode 32 aims from centre to centre and stops at the outlines. For "centres" the line runs
    // from 50,20 to 240,115, falling 1 for every 2 across, so it leaves the start's bottom edge at
    // 90,40 and meets the end's top edge at 210,100. In mode 0 an oval's corner is its 45 degree
    // point: 50 + 50 × 0.707 = 85.
    const Row rows[] = {
        {"corner to corner", 0, 0, 0, {0, 0, 100, 40, 1}, {200, 100, 80, 30, 1}, 100, 40, 200, 100},
        {"bottom to top middle", 0, 0, 0, {0, 0, 100, 40, 1}, {20, 100, 60, 30, 1}, 50, 40, 50, 100},
        {"side middles", 0, 0, 0, {0, 0, 100, 40, 1}, {200, 10, 80, 30, 1}, 100, 20, 200, 25},
        {"round start", 0, 1, 0, {0, 0, 100, 40, 1}, {200, 100, 80, 30, 1}, 98, 38, 200, 100},
        {"oval start", 0, 2, 0, {0, 0, 100, 40, 1}, {200, 100, 80, 30, 1}, 85, 34, 200, 100},
        {"overlapping", 0, 0, 0, {0, 0, 100, 40, 1}, {10, 5, 100, 40, 1}, 100, 40, 110, 45},
        {"identical", 0, 0, 0, {0, 0, 100, 40, 1}, {0, 0, 100, 40, 1}, 100, 40, 100, 40},
        {"centres", 32, 0, 0, {0, 0, 100, 40, 1}, {200, 100, 80, 30, 1}, 90, 40, 210, 100},
        {"centres of ovals", 32, 2, 2, {0, 0, 100, 40, 1}, {200, 100, 80, 30, 1}, 81, 36, 216, 103},
        {"centres, below", 32, 0, 0, {0, 0, 100, 40, 1}, {20, 100, 60, 30, 1}, 50, 40, 50, 100},
        {"a point node", 32, 0, 0, {10, 10, 0, 0, 1}, {200, 100, 80, 30, 1}, 10, 10, 200, 100},
        {"ovals with one centre", 32, 2, 2, {0, 0, 100, 40, 1}, {25, 10, 50, 20, 1}, 50, 20, 50, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        net->setCL(row.mode);
        const auto s = box(net, 0, 0, 10, 10, row.startType);
        const auto e = box(net, 0, 0, 10, 10, row.endType);
        // Assigning through cRect replaces the rectangle and keeps the node's type. It must come
        // before AddLink, which works out the end points.
        static_cast<cRect&>(*s) = row.start;
        static_cast<cRect&>(*e) = row.end;
        const auto l = net->AddLink(s, e, 0, -1, 0, QString());
        EXPECT_EQ(l->startX, row.sx);
        EXPECT_EQ(l->startY, row.sy);
        // A node without size has no outline to leave, so this row is about the start staying at
        // 10,10; its end values are not compared.
        if (std::string(row.name) != "a point node") {
            EXPECT_EQ(l->endX, row.ex);
            EXPECT_EQ(l->endY, row.ey);
        }
    }
}

TEST_F(Links, LinksFollowAMovedNode) {
    const auto l = net->AddLink(a, b, 0, -1, 0, QString());
    a->MoveMeBy(0, 200, false);  // now beside b
    EXPECT_EQ(l->startX, 100);
    EXPECT_EQ(l->endX, 200);
    // The node goes on to y 700 while startY stays at 200, the value from the first move.
    net->setCL(64);  // a joining mode that keeps the points
    a->MoveMeBy(0, 500, false);
    EXPECT_EQ(l->startX, 100);
    EXPECT_EQ(l->startY, 200);
}

} // namespace
