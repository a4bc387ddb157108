// What an edit changed in a net, told from the net's parts taken before it:
// for every kind of edit of the model, putting the change back gives the
// net's text as it was, byte for byte, and the change that answers gives
// the text as the edit left it; an edit that changes nothing is no change.
#include "NetKit.h"

#include <functional>
#include <utility>

#include <QImage>

#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/MapChange.h"
#include "net/MapParts.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"

namespace {

using namespace tv;
using nettest::NetTest;

// The net's i-th node of a label, its picture and its chart, wherever the
// net put them in its list.
fw::Ref<Node> labelled(const Map& n, int i) {
    for (const fw::Ref<Node>& node : n.Nodes)
        if (node->label == QStringLiteral("Node %1").arg(i))
            return node;
    return {};
}

template <class Kind>
Kind* ofKind(const Map& n) {
    for (const fw::Ref<Node>& node : n.Nodes)
        if (auto* found = dynamic_cast<Kind*>(node.get()))
            return found;
    return nullptr;
}

class NetChange : public NetTest {
protected:
    // Four labelled nodes in a row, each linked to the next, the first two
    // grouped; a picture node and a chart node below them.
    fw::Ref<Map> sample() {
        auto net = boxNet();
        for (int i = 0; i < 4; ++i)
            net->AddNode(i % 3, 20 + 100 * i, 20, 0, 0, QStringLiteral("Node %1").arg(i),
                         i == 1 ? QStringLiteral("a note") : QString(), 0, false);
        for (int i = 0; i + 1 < 4; ++i)
            net->AddLink(net->Nodes[i], net->Nodes[i + 1], 0, -1, 0, i == 2 ? QStringLiteral("says") : QString());
        net->AddGroup({net->Nodes[0], net->Nodes[1]});
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const auto picture = net->AddPicture(image, QStringLiteral("file:///nowhere/p.png"), 0, false);
        picture->left = 20;
        picture->top = 120;
        auto chart = fw::Ref<Graph>::make(0, 0, 80, 40);
        chart->mItems = fw::Ref<GraphItems>::make(net);
        chart->mItems->AddLineItem(0, 0, 80, 0);
        const auto holder = net->AddGraph(chart, 0, false);
        holder->left = 200;
        holder->top = 120;
        net->SurroundRectNormal();
        return net;
    }
};

TEST_F(NetChange, EveryKindOfEditIsPutBackAndDoneAgainExactly) {
    const struct {
        const char* name;
        std::function<void(Map&)> edit;
    } rows[] = {
        {"a node moved with its links", [](Map& n) { labelled(n, 2)->MoveMeBy(15, 7, false); }},
        {"a node moved and the net moved back to its origin",
         [](Map& n) {
             labelled(n, 0)->MoveMeBy(-40, 0, false);
             n.SurroundRectNormal();
         }},
        {"a label and a note", [](Map& n) {
             const fw::Ref<Node> one = labelled(n, 1);
             one->SetLabel(QStringLiteral("A longer label\rof two lines"), false);
             one->note = QStringLiteral("changed");
         }},
        {"a node's type and mark", [](Map& n) {
             labelled(n, 0)->type = 2;
             labelled(n, 0)->mark = 0x105;
             labelled(n, 0)->CalcRect();
         }},
        {"a node taken out with its links and group", [](Map& n) { n.RemoveNode(n.Nodes.list().indexOf(labelled(n, 1)), false); }},
        {"a node added with a link", [](Map& n) {
             const auto added = n.AddNode(1, 500, 300, QStringLiteral("New"));
             n.AddLink(labelled(n, 0), added, 0, -1, 0, QString());
         }},
        {"a node put first in the back layer", [](Map& n) {
             labelled(n, 3)->back = true;
             n.Nodes.list().move(n.Nodes.list().indexOf(labelled(n, 3)), 0);
         }},
        {"a link retyped and one taken away", [](Map& n) {
             n.Links[0]->type = {0, 0};
             n.Links[0]->flags = 8;
             n.LinkRemovex(labelled(n, 2), labelled(n, 3), false);
         }},
        {"a link turned round and another led to a new node", [](Map& n) {
             std::swap(n.Links[0]->startNode, n.Links[0]->endNode);
             const auto added = n.AddNode(1, 500, 300, QStringLiteral("New"));
             n.Links[1]->endNode = added;
             n.Links[1]->CalcLink(false, -1);
         }},
        {"the group taken away and another made", [](Map& n) {
             n.RemoveGroup(n.Groups[0]);
             n.AddGroup({labelled(n, 2), labelled(n, 3)});
         }},
        {"a type changed and one added", [](Map& n) {
             n.ChangeNodeType(0, [](Style& s) { s.marginh = 11; });
             n.AddStyle(nettest::boxType(QStringLiteral("Added")));
         }},
        {"the data, status and background", [](Map& n) {
             n.setData(QStringLiteral("Key"), QStringLiteral("a value"));
             n.setLocked(true);
             n.SetBackColor(fw::rgb(10, 20, 30));
         }},
        {"the cut-off node and the link base", [](Map& n) {
             n.setCutoffNode(labelled(n, 2));
             n.linkbase = 1;
         }},
        {"a picture's file", [](Map& n) {
             auto* p = ofKind<NodePicture>(n);
             p->mFID = QStringLiteral("file:///elsewhere/q.png");
         }},
        {"a chart's items", [](Map& n) {
             auto* g = ofKind<NodeGraph>(n);
             g->mGraph->mItems->AddLineItem(0, 10, 80, 10);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto net = sample();
        const QString before = net->Encode(false, false);
        const MapParts parts(*net);
        r.edit(*net);
        const QString after = net->Encode(false, false);
        ASSERT_NE(after, before);
        EXPECT_FALSE(parts.SameAs(*net));
        const MapChange change = MapChange::Between(parts, *net);
        EXPECT_FALSE(change.Empty());
        QString why;
        const std::optional<MapChange> again = change.PutInto(*net, why);
        ASSERT_TRUE(again) << qPrintable(why);
        EXPECT_EQ(net->Encode(false, false), before);
        const std::optional<MapChange> back = again->PutInto(*net, why);
        ASSERT_TRUE(back) << qPrintable(why);
        EXPECT_EQ(net->Encode(false, false), after);
        ASSERT_TRUE(back->PutInto(*net, why));
        EXPECT_EQ(net->Encode(false, false), before);
    }
}

// Moving one node of many keeps that node and its links, and the net moved
// back to its origin a shift, not every node.
TEST_F(NetChange, AChangeKeepsWhatMovedNotTheNet) {
    const auto net = nettest::chainNet(2000);
    net->SurroundRectNormal();
    const MapParts parts(*net);
    net->Nodes[0]->MoveMeBy(-30, 0, false);
    net->SurroundRectNormal();
    const MapChange change = MapChange::Between(parts, *net);
    EXPECT_LT(change.Bytes(), 1024);
    EXPECT_GT(net->Encode(false, false).size(), 100 * change.Bytes());
    // Nothing changed: nothing kept.
    const MapParts now(*net);
    EXPECT_TRUE(MapChange::Between(now, *net).Empty());
    EXPECT_TRUE(now.SameAs(*net));
}

// Parts of no node, into which a change of types keeps each node and link
// it changes as its pass reaches them: put back, the change gives the net's
// text as it was, and the change that answers the text as the edit left it.
TEST_F(NetChange, ATypeChangeKeepsWhatItReachesAndIsPutBackExactly) {
    const struct {
        const char* name;
        std::function<void(Map&, MapParts&)> edit;
    } rows[] = {
        {"a margin: the type's nodes resized, their links laid out again, the net moved as a whole",
         [](Map& n, MapParts& step) {
             n.ChangeNodeType(0, [](Style& s) { s.marginh = 30; }, nullptr, &step);
             n.Offset(12, -5);
         }},
        {"a fill: the type alone", [](Map& n, MapParts& step) {
             n.ChangeNodeType(1, [](Style& s) { s.fillc = fw::rgb(1, 2, 3); }, nullptr, &step);
         }},
        {"another net's types in another order, a wider one among them, a second link type",
         [](Map& n, MapParts& step) {
             const auto other = Map::New();
             other->AddStyle(nettest::boxType(QStringLiteral("Oval"), 2));
             other->AddStyle(nettest::boxType(QStringLiteral("Box")));
             other->AddStyle(nettest::boxType(QStringLiteral("Round"), 1));
             other->Styles[2]->marginh = 25;
             other->AddLinkStyle(QStringLiteral("Dotted"), 2, fw::Color(), fw::Color());
             other->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
             other->AddMarkStyle(QStringLiteral("Mark"), fw::rgb(255, 0, 0), fw::rgb(0, 0, 255));
             n.TransferStyles(*other, nullptr, &step);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto net = sample();
        const QString before = net->Encode(false, false);
        MapParts parts(*net, {}, {});
        r.edit(*net, parts);
        const QString after = net->Encode(false, false);
        ASSERT_NE(after, before);
        EXPECT_FALSE(parts.SameAs(*net));
        const MapChange change = MapChange::Between(parts, *net);
        QString why;
        const std::optional<MapChange> again = change.PutInto(*net, why);
        ASSERT_TRUE(again) << qPrintable(why);
        EXPECT_EQ(net->Encode(false, false), before);
        ASSERT_TRUE(again->PutInto(*net, why));
        EXPECT_EQ(net->Encode(false, false), after);
    }
}

} // namespace
