// Adding, removing and finding nodes, the selection and the layers.
#include <tuple>

#include "NetKit.h"

#include "net/NodesDrag.h"
#include "net/NodesWithin.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::labels;
using nettest::NetTest;

using Nodes = NetTest;

TEST_F(Nodes, TheHitTestGivesTheZoneByTheSelection) {
    const auto net = boxNet();
    const auto n = box(net, 0, 0, 100, 60);
    struct Row {
        const char* name;
        std::int64_t sel;
        bool command;
        std::int64_t x, y, zone;
    };
    // The box spans 0 to 100 across and 0 to 60 down. A point 3 left of it still hits, one 5 left
    // no longer does. The same point -3, -3 gives zone 2 with sel 0 but zone 6 with sel 3, and
    // Command turns either into zone 1.
    const Row rows[] = {
        {"a corner of a plain node is a side band", 0, false, -3, -3, 2},
        {"the node open for editing has corners", 3, false, -3, -3, 6},
        {"Command (Ctrl) makes every hit the middle", 0, true, -3, -3, 1},
        {"Command on the open node too", 3, true, -3, -3, 1},
        {"the open node's lower left band", 3, false, -3, 40, 8},
        {"5 left of the edge misses", 0, false, -5, 30, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        n->sel = row.sel;
        // Starts at -1, a value no row expects, so a call that left the zone unwritten would show
        // up, also in the row that misses and wants 0.
        std::int64_t zone = -1;
        const auto hit = net->FindHitNode(row.x, row.y, zone, row.command);
        EXPECT_EQ(zone, row.zone);
        EXPECT_EQ(bool(hit), row.zone != 0);
    }
    // Asking for a hit leaves the node's temp as it was, whatever the zone found.
    EXPECT_EQ(n->temp, 0);
}

TEST_F(Nodes, TheFrontNodeWinsAndEnclosuresLetClicksThrough) {
    const auto net = boxNet();
    const auto back = box(net, 0, 0, 100, 100);
    const auto front = box(net, 50, 50, 100, 100);
    // 75, 75 lies in both boxes, 0 to 100 and 50 to 150; the node added later lies in front and is
    // found first.
    EXPECT_TRUE(net->FindHitNode(75, 75) == front);
    back->sel = 1;
    // Works on the selected node, here the back one, and the next line shows it now lies in front.
    net->NodesBackFront(false);
    EXPECT_TRUE(net->FindHitNode(75, 75) == back);

    const auto behind = box(net, 0, 200, 100, 100);
    const auto frame = box(net, 0, 100, 100, 300, 3);  // th 12, pen 1: the head line ends at 115
    // The frame spans 100 to 400 down. At 115 the point is still in its head, so the frame itself
    // is hit.
    EXPECT_TRUE(net->FindHitNode(50, 115) == frame);
    // 250 is inside both boxes and the frame was added later, yet the click passes through the
    // body of the enclosure to the node behind it.
    EXPECT_TRUE(net->FindHitNode(50, 250) == behind);
    std::int64_t zone = 0;
    EXPECT_TRUE(net->FindHitNode(-2, 116, zone) == frame);  // its left band still hits
    EXPECT_EQ(zone, 2);

    // Bars hits on every node of type 0 at once, as the state belongs to the type. zone still
    // holds 2 from the frame's band, so the 0 expected below proves that a miss writes it.
    net->Styles[0]->state = Style::NoHit;
    EXPECT_FALSE(net->FindHitNode(75, 75, zone));
    EXPECT_EQ(zone, 0);
    // A net without nodes gives a plain miss, not an error.
    EXPECT_FALSE(Map::New()->FindHitNode(0, 0, zone));
}

TEST_F(Nodes, AddingInvalidatesOnlyWhenAsked) {
    const auto net = boxNet();
    // Without the last argument nothing is marked for repainting.
    net->AddNode(0, 10, 10, QStringLiteral("a"));
    EXPECT_EQ(cRect::InvalidArea().active, 0);
    net->AddNode(0, 10, 10, 40, 20, QString(), QString(), 0, true);
    // The area is the box 10, 10, 40, 20 grown by 3 on each side: 10 - 3 = 7, 40 + 6 = 46 and 20 +
    // 6 = 26.
    expectBox(cRect::InvalidArea(), 7, 7, 46, 26);
    // The area is shared by all nets and keeps what it was given, so it is switched off by hand
    // before the next step is judged.
    cRect::InvalidArea().active = 0;
    net->SetNodeSelect(1, 0, true);  // the same value: nothing
    EXPECT_EQ(cRect::InvalidArea().active, 0);
    // The net has the nodes 0 and 1, so 2 is the first index past the end; it throws even though
    // no repaint is asked for.
    EXPECT_THROW(net->SetNodeMark(2, 1, false), fw::OutOfBoundsException);
}

TEST_F(Nodes, NodesFromADictionary) {
    const auto net = boxNet();
    auto d = fw::Dictionary::create();
    d->setValue(QStringLiteral("Label"), QStringLiteral("x"));
    d->setValue(QStringLiteral("Type"), QStringLiteral("oval"));
    d->setValue(QStringLiteral("Code"), 4);
    const auto n = net->AddNode(d, false);
    // The named shape fills the low byte and Code starts at bit 8: oval is 2 and Code 4 adds 1024,
    // together 1026.
    EXPECT_EQ(n->type, 2 + (4 << 8));
    // An unknown shape name falls back to 0. The dictionary is used again, so Code has to be set
    // back to 0 or its earlier 4 would still be in it.
    d->setValue(QStringLiteral("Type"), QStringLiteral("nothing"));
    d->setValue(QStringLiteral("Code"), 0);
    EXPECT_EQ(net->AddNode(d, false)->type, 0);
}

// The older copy constructor carries type, box, texts, mark and selection
// into another net; the layout is made afresh there.
TEST_F(Nodes, ACopyKeepsWhatTheFullConstructorTakes) {
    const auto net = boxNet();
    // The label holds two lines parted by a carriage return, and the mark has bits set both in its
    // low byte and above it, so a copy that cut either short would differ.
    const auto n = tv::Node::New(net, 2, 10, 20, 120, 40, QStringLiteral("left\rright"), QStringLiteral("a note"),
                                 0x0301, 1);
    // A second net, so that the check of itsMap tells the new owner from the old one.
    const auto other = boxNet();
    const auto copy = tv::Node::Constructorx(other, *n);
    EXPECT_EQ(copy->itsMap(), other);
    EXPECT_EQ(std::make_tuple(copy->type, copy->left, copy->top, copy->label, copy->note, copy->mark, copy->sel),
              std::make_tuple(n->type, n->left, n->top, n->label, n->note, n->mark, n->sel));
    // These two are held against fixed values, not against the source node: the copy starts with
    // its own working state.
    EXPECT_EQ(copy->active, 1);
    EXPECT_EQ(copy->temp, -1);
}

// "Left" and "Top" are an anchor; "Place" says which edge or the centre of
// the finished box sits on it, moved by dx, dy.
TEST_F(Nodes, APlacingTextPutsTheBoxAgainstItsAnchor) {
    struct Row {
        const char* name;
        QString place;
        // How many halves of the finished size are taken off the anchor: 0 keeps the left or top
        // edge on it, 1 the centre, 2 the right or bottom edge.
        int leftFromWidth, left, topFromHeight, top; // expected: anchor − k·size/2 + offset
    };
    // Place holds a code across, a code down, dx and dy. With code 0 the offset is added, with 1
    // or 2 it is taken off: "2 0 10 0" puts the right edge 10 left of the anchor. In "1  4" the
    // second field is empty, so 4 is dx and the centre moves 4 left. Codes such as 5 and 6 leave
    // the edge on the anchor and ignore their offsets.
    const Row rows[] = {
        {"no placing", QString(), 0, 0, 0, 0},
        {"centred on the anchor", QStringLiteral("1 1 0 0"), 1, 0, 1, 0},
        {"right edge 10 left of the anchor, top on it", QStringLiteral("2 0 10 0"), 2, -10, 0, 0},
        {"edges moved right and down", QStringLiteral("0 0 7 3"), 0, 7, 0, 3},
        {"an empty field reads as 0", QStringLiteral("1  4"), 1, -4, 0, 0},
        {"fractions truncate, words read as 0", QStringLiteral("1.9 x 2.7"), 1, -2, 0, 0},
        {"other codes leave the edge", QStringLiteral("5 6 70 80"), 0, 0, 0, 0},
    };
    const auto net = boxNet();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto d = fw::Dictionary::create();
        d->setValue(QStringLiteral("Label"), QStringLiteral("x"));
        d->setValue(QStringLiteral("Left"), 100);
        d->setValue(QStringLiteral("Top"), 50);
        d->setValue(QStringLiteral("Width"), 40);
        d->setValue(QStringLiteral("Height"), 20);
        // The first row leaves the key out altogether, which is not the same as giving an empty
        // text.
        if (!r.place.isNull())
            d->setValue(QStringLiteral("Place"), r.place);
        const auto n = net->AddNode(d, false);
        // Uses the width the node ended up with, as adding may enlarge a box to fit its text.
        // Halves are whole numbers: a width of 41 would move the box by 20. Were the width still
        // 40, "2 0 10 0" would give 100 - 40 - 10 = 50.
        EXPECT_EQ(n->left, 100 - (r.leftFromWidth == 2 ? n->width : r.leftFromWidth * (n->width / 2)) + r.left);
        EXPECT_EQ(n->top, 50 - (r.topFromHeight == 2 ? n->height : r.topFromHeight * (n->height / 2)) + r.top);
    }
}

TEST_F(Nodes, DeletingTheSelection) {
    const auto net = boxNet();
    // Nodes 0 and 2 get sel 3 and the middle one 0, so the deletion has to take values above 1 as
    // selected too.
    for (int i = 0; i < 3; ++i)
        box(net, 20 * i, 0, 10, 10)->sel = i == 1 ? 0 : 3;
    // The link joins a deleted node to the kept one; it must go as well, or it would point at a
    // node no longer in the net.
    net->AddLink(net->Nodes[0], net->Nodes[1], 0, -1, 0, QString());
    net->DeleteSelected();
    EXPECT_EQ(net->CountNodes(), 1);
    EXPECT_TRUE(net->Links.isEmpty());
}

// Deleting the selection at once leaves what removing each selected node in
// turn leaves: the same nodes and links in their order, and the groups of
// deleted nodes dissolved with the groups around them.
TEST_F(Nodes, DeletingTheSelectionAtOnceIsRemovingEachSelectedNode) {
    // Builds the same net afresh for each way of deleting, since both ways change the net they
    // work on.
    const auto make = [this] {
        auto net = boxNet();
        for (int i = 0; i < 8; ++i)
            net->AddNode(0, 20 * i, 0, 10, 10, QStringLiteral("N%1").arg(i), QString(), 0, false)->sel =
                (i % 3 == 0) ? 1 : 0;
        // Nodes 0, 3 and 6 are selected, which takes the links 0-1, 4-3, 6-7 and 3-3 away. Among
        // the rest are a node linked to itself (5-5) and a pair linked both ways (1-2 and 2-1).
        const std::pair<int, int> joins[] = {{0, 1}, {1, 2}, {2, 4}, {4, 3}, {5, 5}, {6, 7}, {7, 1}, {3, 3}, {2, 1}};
        for (const auto& [a, b] : joins)
            net->AddLink(net->Nodes[a], net->Nodes[b], 0, -1, 0, QStringLiteral("%1-%2").arg(a).arg(b));
        net->AddGroup({net->Nodes[1], net->Nodes[3]}, {});   // a deleted node's group
        net->AddGroup({net->Nodes[2]}, {net->Groups[0]});    // and the group around it
        net->AddGroup({net->Nodes[4], net->Nodes[5]}, {});   // a group of kept nodes
        return net;
    };
    // Puts the node labels, whether each node is in a group, the link labels and the number of
    // groups into one list, so that one comparison covers content and order.
    const auto state = [](const Map& net) {
        QStringList out;
        for (const auto& n : net.Nodes)
            out << n->label + (n->itsGroup() ? QStringLiteral(" grouped") : QString());
        for (const auto& l : net.Links)
            out << l->label;
        out << QString::number(net.Groups.count());
        return out;
    };
    const auto atOnce = make();
    atOnce->DeleteSelected();
    const auto inTurn = make();
    // Runs from the last index down, because removing a node moves those after it one place
    // forward; running upwards would skip the node that follows each removed one.
    for (qsizetype i = inTurn->Nodes.ubound(); i >= 0; --i)
        if (inTurn->Nodes[i]->sel > 0)
            inTurn->RemoveNode(i, true);
    EXPECT_EQ(state(*atOnce), state(*inTurn));
    // The closing "1" is the number of groups. Deleting N3 dissolves its group with N1 and then
    // the group around that, so N1 and N2 end up ungrouped while N4 and N5 keep theirs.
    EXPECT_EQ(state(*atOnce),
              (QStringList{"N1", "N2", "N4 grouped", "N5 grouped", "N7", "1-2", "2-4", "5-5", "7-1", "2-1", "1"}));
}

TEST_F(Nodes, NodesWithinAreStrictlyInside) {
    const auto net = boxNet();
    const auto frame = box(net, 0, 0, 100, 100, 3);
    box(net, 1, 1, 98, 98);
    box(net, 0, 10, 50, 50);
    box(net, 10, 10, 90, 50);
    // Node 1 spans 1 to 99 and counts. Node 2 shares the left edge at 0 and node 3 ends at 10 + 90
    // = 100 on the right edge, so both are left out, as is the frame itself.
    EXPECT_EQ(net->GetNodesWithin(*frame), fw::Array<std::int64_t>{1});
}

// Filed once for many questions, the nodes inside each node are those the
// net finds by looking at every node, in the same order: nodes on a frame's
// edge, of the same left or top, of no or of negative size, far apart and
// nested.
TEST_F(Nodes, NodesWithinFiledAnswerAsTheNetDoes) {
    const auto net = boxNet();
    const std::int64_t shapes[][4] = {
        {0, 0, 100, 100}, {1, 1, 98, 98}, {0, 10, 50, 50},  {10, 10, 90, 50}, {10, 10, 20, 20}, {10, 40, 20, 20},
        {50, 50, 0, 0},   {60, 60, -5, 8}, {70, 20, 8, -30}, {-50, -50, 300, 300}, {2, 2, 3, 3}, {99, 99, 0, 0},
        {5, 5, 90, 90},   {400, 0, 30, 30}, {405, 5, 5, 5},  {10, 10, 20, 20},
    };
    // Placed after adding: a node added is made at least as large as its text.
    const auto place = [&net](std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
        const auto n = box(net, 0, 0, 10, 10, 3);
        n->left = l, n->top = t, n->width = w, n->height = h;
    };
    for (const auto& s : shapes)
        place(s[0], s[1], s[2], s[3]);
    // And a scatter of many, some inside others.
    std::uint32_t seed = 17;
    const auto next = [&seed](std::int64_t below) {
        // A linear congruential step; the unsigned product wraps round at 32 bits, which is well
        // defined. The lowest 8 bits are shifted away below, since they repeat after short periods
        // in such a generator.
        seed = seed * 1103515245u + 12345u;
        return std::int64_t((seed >> 8) % std::uint32_t(below));
    };
    // Places run from -50 to 349 and sizes from -10 to 109, so empty and negative boxes can turn
    // up here as well.
    for (int i = 0; i < 300; ++i)
        place(next(400) - 50, next(400) - 50, next(120) - 10, next(120) - 10);
    // Filed after the last node has its final figures; every question below is put to this one
    // object.
    const NodesWithin within(*net);
    for (qsizetype i = 0; i < net->Nodes.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(within.Of(*net->Nodes[i]).list(), net->GetNodesWithin(*net->Nodes[i]).list());
    }
    // Guards against both ways being wrong alike. Node 8 has top 20 and height -30, so its bottom
    // is -10, yet it counts: left and top must lie past the frame's, right and bottom short of
    // them. Node 11, empty at 99, 99, just fits.
    EXPECT_EQ(within.Of(*net->Nodes[0]).list().mid(0, 8), (QList<std::int64_t>{1, 4, 5, 6, 7, 8, 10, 11}));
}

TEST_F(Nodes, SelectionQueries) {
    const auto net = boxNet();
    // In an empty net nothing is selected, and for the same reason everything is.
    EXPECT_FALSE(net->AnySelected());
    EXPECT_TRUE(net->AllSelected());
    EXPECT_TRUE(net->SelectedStr().isEmpty());
    const char* names[] = {"", "A", "", "B", "C"};
    for (int i = 0; i < 5; ++i)
        net->AddNode(0, 10 * i, 20, 100, 30, QString::fromLatin1(names[i]), QString(), 0, false)->sel = i < 4;
    // Four nodes are selected, with the labels "", "A", "" and "B". The empty label in front
    // leaves no line, the one in the middle leaves an empty line.
    EXPECT_EQ(net->GetDragStr(), QStringLiteral("A\n\nB"));
    // Clears the selection first, so that the values 3 and 2 set next are the whole of it; both
    // count as selected.
    net->SetSelectAll(0, false);
    net->Nodes[1]->sel = 3;
    net->Nodes[3]->sel = 2;
    // One line for each selected node: left, top, width and height, then a tab and the label.
    EXPECT_EQ(net->SelectedStr(), QStringLiteral("10, 20, 100, 30: \tA\n30, 20, 100, 30: \tB"));
    EXPECT_EQ(net->GetSelectedN(), (fw::Array<std::int64_t>{1, 3}));
    EXPECT_EQ(net->GetSelectedNodes(net->Nodes[1]).count(), 1);
}

TEST_F(Nodes, SelectingInsideARectangleAndAnEnclosure) {
    const auto net = boxNet();
    const auto frame = box(net, 0, 0, 100, 100, 3);
    const auto touching = box(net, 0, 0, 50, 50);
    // Ends at 60 + 41 = 101, one past the frame's right edge at 100, so it is not inside.
    const auto out = box(net, 60, 60, 41, 10);
    frame->SetSelectNow(1, false, true);  // Option (Alt) held: the enclosure alone
    EXPECT_EQ(touching->sel, 0);
    // Without the key the enclosure takes its contents along. A node on the frame's own left and
    // top edges is included here, unlike in GetNodesWithin.
    frame->SetSelectNow(1, false);
    EXPECT_EQ(touching->sel, 1);
    EXPECT_EQ(out->sel, 0);
    touching->sel = 2;
    // The rectangle is exactly the node's box, and that is enough; the new value replaces the 2
    // that was there.
    net->SetSelectIn(cRect(0, 0, 50, 50, 1), 3);
    EXPECT_EQ(touching->sel, 3);
}

TEST_F(Nodes, TheDragSetSortsTheLinks) {
    const auto net = boxNet();
    fw::Array<fw::Ref<Node>> n;
    for (int i = 0; i < 4; ++i)
        n.append(box(net, 20 * i, 0, 10, 10));
    n[0]->sel = 1;
    n[1]->sel = 3;
    net->AddLink(n[0], n[1], 0, -1, 0, QStringLiteral("AB"));
    net->AddLink(n[0], n[2], 0, -1, 0, QStringLiteral("AC"));
    net->AddLink(n[2], n[1], 0, -1, 0, QStringLiteral("CB"));
    net->AddLink(n[2], n[3], 0, -1, 0, QStringLiteral("CD"));
    const NodesDrag drag = net->MakeDrag();
    // AB has both ends in the set and is internal. AC and CB have one end in it and are external,
    // in the order of the net's links. CD has none and is in neither list.
    ASSERT_EQ(drag.mLinksI.count(), 1);
    EXPECT_EQ(drag.mLinksI[0]->label, QStringLiteral("AB"));
    ASSERT_EQ(drag.mLinksE.count(), 2);
    EXPECT_EQ(drag.mLinksE[1]->label, QStringLiteral("CB"));
    // The box around both dragged nodes: from 0 to 20 + 10 = 30.
    expectBox(drag, 0, 0, 30, 10);
}

TEST_F(Nodes, ADragStepMovesTheSetAndKeepsItsLinksOn) {
    const auto net = boxNet();
    const auto a = box(net, 0, 0, 10, 10), b = box(net, 40, 0, 10, 10), c = box(net, 100, 60, 10, 10);
    a->sel = 1;
    b->sel = 1;
    const auto inner = net->AddLink(a, b, 0, -1, 0, QString());
    const auto across = net->AddLink(b, c, 0, -1, 0, QString());
    // Puts both links on their nodes first, so that the moves start from worked out ends.
    inner->CalcLink(false, -1);
    across->CalcLink(false, -1);
    // The inner link keeps its ends exactly, even where the joining mode would not put them.
    inner->startX += 1;
    const std::array<std::int64_t, 4> innerBefore{inner->startX, inner->startY, inner->endX, inner->endY};
    NodesDrag drag = net->MakeDrag();
    const struct {
        const char* name;
        bool repaint;
    } rows[] = {{"repainting", true}, {"not repainting", false}};
    std::int64_t moved = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The invalid area is shared and would still hold the step before, so it is emptied for
        // each row.
        cRect::InvalidArea() = cRect();
        drag.MoveBy(-30, 5, r.repaint);
        // Both rows move the same set, so the distances add up: after the second step a is at -60
        // and b at 10 down.
        moved += 1;
        EXPECT_EQ(a->left, -30 * moved);
        EXPECT_EQ(b->top, 5 * moved);
        EXPECT_EQ(c->left, 100);
        expectBox(drag, -30 * moved, 5 * moved, 50, 10);
        EXPECT_EQ(inner->startX, innerBefore[0] - 30 * moved);
        EXPECT_EQ(inner->endY, innerBefore[3] + 5 * moved);
        // The crossing link is worked out again: it starts on b's box.
        EXPECT_GE(across->startX, b->left);
        EXPECT_LE(across->startX, b->left + b->width);
        EXPECT_EQ(cRect::InvalidArea().active != 0, r.repaint);
    }
    // A set of nothing moves nothing.
    a->sel = 0;
    b->sel = 0;
    NodesDrag none = net->MakeDrag();
    cRect::InvalidArea() = cRect();
    none.MoveBy(10, 10, true);
    // Still the -60 of the two steps before.
    EXPECT_EQ(a->left, -60);
    EXPECT_EQ(cRect::InvalidArea().active, 0);
}

// Lists as the layering examples write them: B back, F front, * selected.
class Layers : public NetTest {
protected:
    fw::Ref<Map> make(const QStringList& names) {
        auto net = boxNet();
        for (const QString& name : names) {
            // Only the star goes; the layer letter stays in the label, where shown later skips it.
            const auto n = net->AddNode(0, 0, 0, QString(name).remove(QLatin1Char('*')));
            n->back = name.startsWith(QLatin1Char('B'));
            n->sel = name.endsWith(QLatin1Char('*')) ? 1 : 0;
        }
        return net;
    }
    // Takes the letter from the back flag and not from the label, so a node made as F1 that
    // changes layer is shown as B1.
    static QStringList shown(const Map& net) {
        QStringList out;
        for (const fw::Ref<Node>& n : net.Nodes)
            out.append((n->back ? QStringLiteral("B") : QStringLiteral("F")) + n->label.mid(1)
                       + (n->sel ? QStringLiteral("*") : QString()));
        return out;
    }
};

TEST_F(Layers, SendCommands) {
    struct Row {
        const char* command;
        QStringList before, after;
    };
    // With an empty list of nodes the commands act on the selected ones. Plain commands stay
    // within a layer: B1 at the end of the back nodes does not pass F1. With "layer" the nodes
    // change sides, so in the Send Back layer row the first B1* is the former F1 and the unstarred
    // B1 is the old back node. A word it does not know, as in "Send Front selected", changes
    // nothing.
    const Row rows[] = {
        {"Send Front", {"B1*", "B2", "F1*", "F2", "F3*"}, {"B2", "B1*", "F2", "F1*", "F3*"}},
        {"Send Back", {"B1*", "B2", "F1*", "F2", "F3*"}, {"B1*", "B2", "F1*", "F3*", "F2"}},
        {"Send Forward", {"F1*", "F2", "F3"}, {"F2", "F1*", "F3"}},
        {"send forward", {"B1*", "F1"}, {"B1*", "F1"}},
        {"Send Backward", {"B1", "F1*"}, {"B1", "F1*"}},
        {"Send Backward", {"F1*", "F2*", "F3"}, {"F2*", "F1*", "F3"}},
        {"Send Forward", {"F1", "F2*", "F3*"}, {"F1", "F3*", "F2*"}},
        {"Send Front layer", {"B1*", "B2", "F1", "F2*"}, {"B2", "F1", "F2*", "F1*"}},
        {"Send Back layer", {"B1", "F1*", "F2", "F3*"}, {"B1*", "B3*", "B1", "F2"}},
        {"Send Front selected", {"B1*", "F1", "F2*"}, {"B1*", "F1", "F2*"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " on " + row.before.join(' ').toStdString());
        const auto net = make(row.before);
        net->NodesSend({}, QString::fromLatin1(row.command));
        EXPECT_EQ(shown(*net), row.after);
    }
}

TEST_F(Layers, TheBoundaryAndSingleMoves) {
    // The index of the first front node, or the node count when there is none: 0 in an empty net,
    // 3 with three back nodes. The last back node is then -1 in the empty net.
    EXPECT_EQ(make({})->NodesGetFront(), 0);
    EXPECT_EQ(make({})->NodesLastBack(), -1);
    EXPECT_EQ(make({"B1", "B2", "B3"})->NodesGetFront(), 3);
    const auto front = make({"B1*", "B2", "F1", "F2*"});
    front->NodesBackFrontLayer(false);
    // B1 has left the back nodes, so B2 alone is before the boundary.
    EXPECT_EQ(front->NodesGetFront(), 1);
    const auto a = make({"FA", "FB*", "FC*", "FD"});
    // FA goes directly in front of the last selected node, FC, and so stays behind FD.
    a->NodeFrontSelectx(a->Nodes[0]);
    EXPECT_EQ(labels(*a), QStringList({"FB", "FC", "FA", "FD"}));
    const auto d = make({"FA", "FB*", "FC*", "FD"});
    // The other way round: FD goes directly behind the first selected node, FB.
    d->NodeBackSelectx(d->Nodes[3]);
    EXPECT_EQ(labels(*d), QStringList({"FA", "FD", "FB", "FC"}));
}

} // namespace
