// Deleting, transferring, copying and sorting types, the types in use and
// the sample nodes.
#include "NetKit.h"

#include <array>
#include <functional>
#include <vector>

#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/NetException.h"
#include "net/NodeGraph.h"

namespace {

using namespace tv;
using nettest::boxType;
using nettest::geometry;
using nettest::NetTest;

class StylesEdit : public NetTest {
protected:
    // Net data, a back node, labels and notes that are written escaped, a
    // chart, labelled links, nested groups, a cut-off node and a link base.
    fw::Ref<Map> richNet() {
        auto net = boxNet();
        // A net is stamped with the time it was made: two made a second
        // apart would write different texts.
        net->setData(QStringLiteral("Date"), QStringLiteral("2026-01-02"));
        net->setData(QStringLiteral("Time"), QStringLiteral("10:20:30"));
        net->setData(QStringLiteral("Creator"), QStringLiteral("Test\ttwo"));
        auto a = net->AddNode(0, 0, 0, 0, 0, QStringLiteral("first\rsecond"), QStringLiteral("a\tnote"), 0x105, false);
        auto b = net->AddNode(2, 200, 0, 0, 0, QStringLiteral("an oval"), QString(), 0, false);
        auto c = net->AddNode(1, 0, 200, 0, 0, QString(), QStringLiteral("p\rq"), 0, false);
        auto d = net->AddNode(3, 200, 200, 0, 0, QStringLiteral("frame"), QString(), 0, false);
        a->back = true;
        auto chart = fw::Ref<Graph>::make(net);
        chart->Union(400, 0, 80, 60, 1);
        auto items = fw::Ref<GraphItems>::make(net, 1, 1);
        items->AddRectItem(3, 400, 0, 30, 20, QString());
        chart->Add(items);
        auto e = net->AddGraph(chart, -1, false);
        net->AddLink(a, b, 0, -1, 0, QString());
        net->AddLink(b, c, 0, 0, 9, QStringLiteral("0.50"));
        net->AddLink(d, e, 0, -1, 0, QString());
        auto inner = net->AddGroup(fw::Array<fw::Ref<Node>>{a, b});
        net->AddGroup(fw::Array<fw::Ref<Node>>{c}, fw::Array<fw::Ref<NodeGroup>>{inner});
        net->setCutoffNode(d);
        net->linkbase = 1;
        return net;
    }
    // Changes of a type that each bring its pen and margins up to half the
    // bound exactly: an empty node of it still fits, a labelled one does not.
    struct Growth {
        const char* name;
        std::function<void(Style&)> grow;
    };
    static std::vector<Growth> pastHalfTheBound() {
        constexpr std::int64_t half = Map::kMaxExtent / 2;
        return {
            {"wide margins", [](Style& t) { t.marginh = half - t.pensize; }},
            {"tall margins", [](Style& t) { t.marginv = half - t.pensize; }},
            {"a thick frame", [](Style& t) { t.pensize = half - std::max(t.marginh, t.marginv); }},
        };
    }
    // The net's own rectangle is what SurroundRect gives it.
    static void expectOwnRectIsExtent(Map& net) {
        const auto corners = [](const cRect& r) {
            return std::array<std::int64_t, 5>{r.left, r.top, r.width, r.height, r.active};
        };
        const auto left = corners(net);
        net.SurroundRect(nullptr, false);
        EXPECT_EQ(left, corners(net));
    }
};

TEST_F(StylesEdit, DeletingANodeTypeRenumbersTheNodes) {
    const auto net = typed({"A", "B", "C"});
    const std::int64_t types[] = {0, 1, 2, 1026, 1025, -1};
    for (std::int64_t t : types)
        net->AddNode(0, 0, 0, QStringLiteral("x"))->type = t;
    net->DeleteStyle(1, false);
    const std::int64_t want[] = {0, 0, 1, 1025, 1024, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(net->Nodes[i]->type, want[i]) << i;
    EXPECT_EQ(cRect::InvalidArea().active, 0);
    EXPECT_THROW(net->DeleteStyle(5, false), fw::OutOfBoundsException);
}

TEST_F(StylesEdit, DeletingALinkTypeRenumbersBothEntries) {
    const auto net = boxNet();
    const auto a = box(net, 0, 0, 10, 10), b = box(net, 50, 0, 10, 10);
    for (int i = 0; i < 3; ++i)
        net->AddLinkStyle(QString::number(i), 1, fw::Color(), fw::Color());
    const auto first = net->AddLink(a, b, 0, -1, 0, QString());
    const auto both = net->AddLink(a, b, 3, 0, 0, QString());
    const auto second = net->AddLink(a, b, 2, 1, 0, QString());
    net->DeleteLinkStyle(0, true);
    EXPECT_EQ(first->type, (std::array<std::int64_t, 2>{0, -1}));
    EXPECT_EQ(both->type, (std::array<std::int64_t, 2>{2, -1}));  // the second type goes, not 0
    EXPECT_EQ(second->type, (std::array<std::int64_t, 2>{1, 0}));
    EXPECT_GT(cRect::InvalidArea().active, 0);
}

TEST_F(StylesEdit, DeletingAMarkTypeRenumbersTheMarkWords) {
    const auto net = boxNet();
    for (int i = 0; i < 3; ++i)
        net->AddMarkStyle(QString::number(i), fw::Color(), fw::Color());
    struct Row {
        std::uint32_t mark, want;
    };
    const Row rows[] = {{0x0205, 0x0005}, {0x0305, 0x0205}, {0x10105, 0x0105}};
    for (const Row& row : rows)
        box(net, 0, 0, 10, 10)->mark = row.mark;
    net->DeleteMarkColor(2, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(net->Nodes[i]->mark, rows[i].want) << i;
}

TEST_F(StylesEdit, TransferTakesTheOtherTypesAndKeepsUnmatchedOnes) {
    const auto net = typed({"Idea", "Note"});
    net->LinkStyles.clear();
    net->MarkStyles.clear();
    const auto idea = net->AddNode(0, 0, 0, QStringLiteral("i"));
    const auto note = net->AddNode(1 + (1 << 10), 0, 0, QStringLiteral("n"));
    const auto none = net->AddNode(0, 0, 0, QStringLiteral("-"));
    none->type = -1;
    net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
    net->AddLink(idea, note, 0, -1, 0, QString());
    const auto other = typed({"note", "Fact"});
    other->LinkStyles.clear();
    other->MarkStyles.clear();
    other->AddLinkStyle(QStringLiteral("Line"), 0, fw::Color(), fw::Color());
    other->setBW(true);
    other->SetBackColor(fw::rgb(1, 2, 3));
    net->TransferStyles(*other);
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"note", "Fact", "Idea"}));
    EXPECT_EQ(idea->type, 2);
    EXPECT_EQ(note->type, 0 + (1 << 10));
    EXPECT_EQ(none->type, -1);
    EXPECT_EQ(idea->markType(), 0);  // no mark types at all: 0, and no error
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Line", "Arrow"}));
    EXPECT_EQ(net->Links[0]->type[0], 1);
    EXPECT_TRUE(net->BW());
    EXPECT_EQ(net->BackColor(), fw::rgb(1, 2, 3));
}

// The canvas keeps an undo step of a transfer only when the net's text
// changed, and takes the net's word for it: the word must be the text's.
TEST_F(StylesEdit, ATransferSaysWhetherTheNetsTextChanged) {
    struct Row {
        const char* name;
        std::function<void(Map& net, Map& source)> change;
        bool changes;
    };
    const Row rows[] = {
        {"the same types again", [](Map&, Map&) {}, false},
        {"another background colour", [](Map&, Map& s) { s.SetBackColor(fw::rgb(1, 2, 3)); }, true},
        {"monochrome", [](Map&, Map& s) { s.setBW(true); }, true},
        {"no background", [](Map&, Map& s) { s.setBackground(false); }, true},
        {"joining at eight points", [](Map&, Map& s) { s.setCL(0); }, true},
        {"a node type's fill", [](Map&, Map& s) { s.Styles[1]->fillc = fw::rgb(9, 9, 9); }, true},
        {"a node type laying nodes out wider", [](Map&, Map& s) { s.Styles[0]->marginh = 30; }, true},
        {"a node type of another name", [](Map&, Map& s) { s.Styles[2]->name = QStringLiteral("Ellipse"); }, true},
        {"node types in another order", [](Map&, Map& s) { s.SortNodeTypes(fw::Array<std::int64_t>{1, 0, 2, 3}); },
         true},
        {"a link type's colour", [](Map&, Map& s) { s.LinkStyles[0]->linec = fw::rgb(0, 9, 0); }, true},
        {"another link type first",
         [](Map&, Map& s) {
             s.LinkStyles.insert(0, LinkStyle::Make(QStringLiteral("Dash"), 2, fw::Color(), fw::Color()));
         },
         true},
        {"a mark type's colour", [](Map&, Map& s) { s.MarkStyles[0]->colc = fw::rgb(0, 0, 9); }, true},
        {"a node narrower than its type lays it out", [](Map& n, Map&) { n.Nodes[1]->width = 5; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = boxNet();
        net->AddMarkStyle(QStringLiteral("Other"), fw::Color(), fw::Color());
        const auto a = net->AddNode(0, 0, 0, 0, 0, QStringLiteral("a label"), QString(), 0x0105, false);
        const auto b = net->AddNode(2, 100, 0, 0, 0, QStringLiteral("oval"), QStringLiteral("note"), 0, false);
        const auto c = net->AddNode(1 + (1 << 10), 200, 0, 40, 20, QString(), QString(), 0, false);
        net->AddNode(3, 0, 100, 0, 0, QStringLiteral("frame"), QString(), 0, false)->type = -1;
        net->AddLink(a, b, 0, -1, 0, QString());
        net->AddLink(b, c, 0, 0, 8, QStringLiteral("l"));
        auto source = Map::New();
        ASSERT_TRUE(source->Decode(net->Encode(false, false)));
        row.change(*net, *source);
        const QString before = net->Encode(false, false);
        const bool changed = net->TransferStyles(*source);
        EXPECT_EQ(changed, net->Encode(false, false) != before);
        EXPECT_EQ(changed, row.changes);
    }
}

// A transfer lays out again only the nodes whose layout could change (their
// type's layout fields, label or box differ from what their last layout
// used); every node and link must end exactly as laying them all out again
// would leave them.
TEST_F(StylesEdit, ATransferLeavesEveryNodeAndLinkAsAFullLayoutWould) {
    struct Row {
        const char* name;
        std::function<void(Map& net, Map& source)> change;
    };
    const Row rows[] = {
        {"the same types again", [](Map&, Map&) {}},
        {"another fill", [](Map&, Map& s) { s.Styles[0]->fillc = fw::rgb(9, 9, 9); }},
        {"a type renamed, so the old one is kept after the source's",
         [](Map&, Map& s) { s.Styles[0]->name = QStringLiteral("Crate"); }},
        {"wider margins", [](Map&, Map& s) { s.Styles[1]->marginh = 20; }},
        {"a thicker frame", [](Map&, Map& s) { s.Styles[2]->pensize = 4; }},
        {"a larger font", [](Map&, Map& s) {
             s.Styles[2]->size = 14;
             s.Styles[2]->th = 17;
         }},
        {"another font", [](Map&, Map& s) { s.Styles[0]->font = QStringLiteral("Courier"); }},
        {"the head shown", [](Map&, Map& s) {
             s.Styles[0]->state |= Style::HeadShown;
             s.Styles[0]->width = 22;
         }},
        {"no wrapping", [](Map&, Map& s) { s.Styles[0]->state |= Style::NoWrap; }},
        {"types in another order", [](Map&, Map& s) { s.SortNodeTypes(fw::Array<std::int64_t>{3, 2, 1, 0}); }},
        {"a label changed since its layout", [](Map& n, Map&) { n.Nodes[0]->label = QStringLiteral("short"); }},
        {"a box made narrower since its layout", [](Map& n, Map&) { n.Nodes[4]->width = 12; }},
        {"a box made wider since its layout", [](Map& n, Map&) { n.Nodes[1]->width += 40; }},
    };
    // The nodes as geometry gives them, and the links' ends.
    const auto layout = [](const Map& net) {
        QStringList out = geometry(net);
        for (const fw::Ref<Link>& l : net.Links)
            out << QStringLiteral("link %1 %2 %3 %4").arg(l->startX).arg(l->startY).arg(l->endX).arg(l->endY);
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto built = boxNet();
        const auto a = built->AddNode(0, 0, 0, 0, 0, QStringLiteral("a fairly long label of several words"),
                                      QString(), 0x0105, false);
        const auto b = built->AddNode(1, 300, 0, 0, 0, QStringLiteral("two\rlines"), QString(), 0, false);
        const auto c = built->AddNode(2, 0, 200, 0, 0, QStringLiteral("an oval label here"), QString(), 0, false);
        const auto d = built->AddNode(3, 300, 200, 0, 0, QStringLiteral("frame"), QString(), 0, false);
        const auto e = built->AddNode(0, 600, 0, 30, 0, QStringLiteral("narrow box with words"), QString(), 0, false);
        const auto f = built->AddNode(1 + (1 << 10), 600, 200, 40, 20, QString(), QString(), 0, false);
        built->AddNode(0, 600, 300, 0, 0, QStringLiteral("chart"), QString(), 0, false)->type = -1;
        built->AddLink(a, b, 0, -1, 0, QString());
        built->AddLink(b, c, 0, 0, 8, QStringLiteral("l"));
        built->AddLink(c, d, 0, -1, 0, QString());
        built->AddLink(e, f, 0, -1, 0, QString());
        built->AddLink(d, a, 0, -1, 0, QString());
        // As a net read from a file: every node laid out from its stored box.
        auto net = Map::New();
        ASSERT_TRUE(net->Decode(built->Encode(false, false)));
        auto source = Map::New();
        ASSERT_TRUE(source->Decode(net->Encode(false, false)));
        row.change(*net, *source);
        net->TransferStyles(*source);
        const QStringList transferred = layout(*net);
        for (const fw::Ref<Node>& n : net->Nodes)
            n->CalcRect();
        for (const fw::Ref<Link>& l : net->Links)
            l->CalcLink(false, -1);
        EXPECT_EQ(transferred, layout(*net));
    }
}

// A transfer asked for the net's text as it stood writes it in its own pass
// over the nodes: it must be the text written before the transfer, byte for
// byte, whatever of the net the transfer changes (nothing for a transfer that
// changes nothing), and the net must end as a transfer that writes nothing
// leaves it, its own rectangle its extent.
TEST_F(StylesEdit, ATransferWritesTheNetAsItStoodOnItsWay) {
    struct Row {
        const char* name;
        std::function<void(Map& source)> change;
    };
    const Row rows[] = {
        {"the same types again", [](Map&) {}},
        {"a node type laying nodes out wider", [](Map& s) { s.Styles[0]->marginh = 30; }},
        {"the type of a later node laying it out wider", [](Map& s) { s.Styles[2]->marginh = 30; }},
        {"node types in another order", [](Map& s) { s.SortNodeTypes(fw::Array<std::int64_t>{3, 2, 1, 0}); }},
        {"another link type first",
         [](Map& s) { s.LinkStyles.insert(0, LinkStyle::Make(QStringLiteral("Dash"), 2, fw::Color(), fw::Color())); }},
        {"another look and mark type",
         [](Map& s) {
             s.SetBackColor(fw::rgb(1, 2, 3));
             s.setCL(0);
             s.MarkStyles.insert(0, MarkStyle::Make(QStringLiteral("First"), fw::Color(), fw::Color()));
         }},
        {"another look only", [](Map& s) { s.SetBackColor(fw::rgb(1, 2, 3)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = richNet();
        auto twin = richNet();
        auto source = Map::New();
        ASSERT_TRUE(source->Decode(net->Encode(false, false))) << qPrintable(source->ReadError());
        row.change(*source);
        const QString before = net->Encode(false, false);
        ASSERT_EQ(twin->Encode(false, false), before);
        QString asItStood;
        const bool changed = net->TransferStyles(*source, &asItStood);
        EXPECT_EQ(asItStood, changed ? before : QString());
        EXPECT_EQ(changed, twin->TransferStyles(*source));
        EXPECT_EQ(net->Encode(false, false), twin->Encode(false, false));
        expectOwnRectIsExtent(*net);
        // The same transfer again changes nothing and writes nothing.
        QString again;
        EXPECT_FALSE(net->TransferStyles(*source, &again));
        EXPECT_TRUE(again.isEmpty());
        EXPECT_EQ(net->Encode(false, false), twin->Encode(false, false));
    }
}

// A change of a node type asked for the net's text as it stood writes it in
// the pass that lays the type's nodes out: the text written before the
// change, byte for byte, and the net ends as a change that writes nothing
// leaves it. The net's own rectangle is left its extent. The records are
// written some nodes ahead of the layout, so the net is also taken with many
// nodes after its first ones, a chart among them.
TEST_F(StylesEdit, AChangeOfANodeTypeWritesTheNetAsItStoodOnItsWay) {
    const auto grow = [](Map& net) {
        for (int k = 0; k < 90; ++k) {
            const QString label = k % 7 == 0 ? QStringLiteral("two\rlines %1").arg(k) : QStringLiteral("node %1").arg(k);
            const QString note = k % 5 == 0 ? QStringLiteral("note %1").arg(k) : QString();
            net.AddNode(k % 3, 600 + (k % 10) * 150, (k / 10) * 90, 0, 0, label, note, std::uint32_t(k % 20), false);
            if (k == 50) {
                auto chart = fw::Ref<Graph>::make(net.self());
                chart->Union(2400, 0, 80, 60, 1);
                net.AddGraph(chart, -1, false);
            }
        }
    };
    struct Row {
        const char* name;
        std::int64_t type;
        std::function<void(Style&)> change;
    };
    const Row rows[] = {
        {"nothing changed", 0, [](Style&) {}},
        {"wider margins for the back node's type", 0, [](Style& t) { t.marginh = 30; }},
        {"a renamed type of one node", 2, [](Style& t) { t.name = QStringLiteral("Renamed"); }},
        {"another frame for the cut-off node's type", 3, [](Style& t) { t.pensize = 5; }},
        {"a larger text for a type no node has", 4,
         [](Style& t) { t.size = 20; }},
    };
    for (const bool many : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(many ? "many nodes" : "a few nodes");
            auto net = richNet();
            auto twin = richNet();
            if (many) {
                grow(*net);
                grow(*twin);
            }
            while (net->Styles.count() <= row.type) {
                net->AddStyle(boxType(QStringLiteral("Unused")));
                twin->AddStyle(boxType(QStringLiteral("Unused")));
            }
            const QString before = net->Encode(false, false);
            ASSERT_EQ(twin->Encode(false, false), before);
            QString asItStood;
            const bool any = net->ChangeNodeType(row.type, row.change, &asItStood);
            EXPECT_EQ(asItStood, before);
            EXPECT_EQ(any, twin->ChangeNodeType(row.type, row.change));
            EXPECT_EQ(net->Encode(false, false), twin->Encode(false, false));
            expectOwnRectIsExtent(*net);
            // Every link meeting a re-laid node has the ends a fresh layout of
            // all the links gives.
            const auto ends = [](const Map& m) {
                std::vector<std::array<std::int64_t, 4>> all;
                for (const fw::Ref<Link>& l : m.Links)
                    all.push_back({l->startX, l->startY, l->endX, l->endY});
                return all;
            };
            const auto laid = ends(*net);
            net->CalcLinks(false);
            EXPECT_EQ(laid, ends(*net));
        }
    }
}

TEST_F(StylesEdit, ATransferThatWouldOverfillAListIsRefused) {
    const auto net = typed({"Mine"});
    const auto n = net->AddNode(0, 0, 0, QStringLiteral("x"));
    const auto other = Map::New();
    for (int i = 0; i < 256; ++i)
        other->AddStyle(boxType(QString::number(i)));
    EXPECT_THROW(net->TransferStyles(*other), NetException);
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"Mine"}));
    EXPECT_EQ(n->type, 0);
}

// A net file may hold a type that lays an empty node out within what a net
// can hold but a labelled one past it, as long as no node has it; taking
// that type over must not make the net one that no longer reads back.
TEST_F(StylesEdit, ATransferThatWouldLayANodeOutTooLargeIsRefused) {
    for (const Growth& row : pastHalfTheBound()) {
        SCOPED_TRACE(row.name);
        auto net = boxNet();
        // A node renumbered before the refused one is put back too.
        net->AddNode(1, 0, 100, 0, 0, QStringLiteral("renumbered"), QString(), 0, false);
        const auto a = net->AddNode(0, 0, 0, 0, 0, QStringLiteral("a label"), QString(), 0, false);
        const auto b = net->AddNode(1, 100, 0, 0, 0, QStringLiteral("round"), QString(), 0, false);
        net->AddLink(a, b, 0, -1, 0, QString());
        auto written = Map::New();
        written->AddStyle(boxType(QStringLiteral("Other")));
        written->AddStyle(boxType(QStringLiteral("Box")));
        row.grow(*written->Styles[1]);
        auto source = Map::New();
        ASSERT_TRUE(source->Decode(written->Encode(false, false))) << qPrintable(source->ReadError());
        const QString before = net->Encode(false, false);
        try {
            net->TransferStyles(*source);
            ADD_FAILURE() << "the transfer was taken";
        } catch (const NetException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\u201Ca label\u201D"))) << qPrintable(e.message());
        }
        EXPECT_EQ(net->Encode(false, false), before);
        auto again = Map::New();
        EXPECT_TRUE(again->Decode(net->Encode(false, false))) << qPrintable(again->ReadError());
    }
}

// A change of a node type that would lay one of its nodes out past what a
// net can hold is refused, and every node of the type it reached before
// that one gets back the layout it had: those the change resized and those
// it left their size alike.
TEST_F(StylesEdit, ARefusedChangeOfANodeTypePutsBackEveryNodeItReached) {
    for (const Growth& row : pastHalfTheBound()) {
        SCOPED_TRACE(row.name);
        // Nodes of the type: an empty one it grows, one of a size of its own
        // it leaves, one of another type between them, the labelled one it
        // refuses, and one after that.
        const auto make = [this](bool refused) {
            auto net = boxNet();
            net->AddNode(0, 0, 0, 0, 0, QString(), QString(), 0, false);
            net->AddNode(1, 0, 100, 0, 0, QStringLiteral("round"), QString(), 0, false);
            const auto sized = net->AddNode(0, 100, 100, 0, 0, QString(), QString(), 0, false);
            // Already as large as the type makes its nodes.
            sized->width = Map::kMaxExtent;
            sized->height = Map::kMaxExtent;
            sized->CalcRect();
            if (refused)
                net->AddNode(0, 200, 0, 0, 0, QStringLiteral("a label"), QString(), 0, false);
            net->AddNode(0, 300, 0, 0, 0, QString(), QString(), 0, false);
            return net;
        };
        // Where the change is taken, the first node grows and the sized one
        // keeps its size.
        const auto taken = make(false);
        const auto sizes = [](const Map& net) {
            std::vector<std::array<std::int64_t, 2>> all;
            for (const fw::Ref<Node>& n : net.Nodes)
                all.push_back({n->width, n->height});
            return all;
        };
        const auto laid = sizes(*taken);
        ASSERT_TRUE(taken->ChangeNodeType(0, row.grow));
        ASSERT_NE(sizes(*taken)[0], laid[0]);
        ASSERT_EQ(sizes(*taken)[2], laid[2]);

        const auto net = make(true);
        const QString before = net->Encode(false, false);
        const QStringList layout = geometry(*net);
        QString asItStood;
        try {
            net->ChangeNodeType(0, row.grow, &asItStood);
            ADD_FAILURE() << "the change was taken";
        } catch (const NetException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\u201Ca label\u201D"))) << qPrintable(e.message());
        }
        EXPECT_EQ(geometry(*net), layout);
        EXPECT_EQ(net->Encode(false, false), before);
        // The text as it stood holds what was written before the refusal
        // and nothing else.
        EXPECT_TRUE(before.startsWith(asItStood));
    }
}

TEST_F(StylesEdit, CopyingTypes) {
    const auto net = typed({"Old"});
    net->LinkStyles[0]->name = QStringLiteral("Keep");
    const auto other = typed({"One"});
    other->LinkStyles.clear();
    other->AddLinkStyle(QStringLiteral("Theirs"), 1, fw::Color(), fw::Color());
    other->Styles[0]->state = 521;
    net->CopyStyles(*other, fw::Array<std::int64_t>{0, 1}, fw::Array<std::int64_t>{});
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"One"}));
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Keep"}));
    net->CopyStyles(*other, true, false);
    EXPECT_EQ(net->Styles[0]->state, 512);
    EXPECT_EQ(other->Styles[0]->state, 521);
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Keep"}));
    net->CopyStyles(*other, false, true);
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Theirs"}));
    EXPECT_EQ(net->AddMissingStyles(*other, {}, 0).count(), 0);
    const auto found = net->AddMissingStyles(*typed({"Fact"}), {"one", "Fact", "Nowhere", "fact"}, 9);
    EXPECT_EQ(found, (fw::Array<std::int64_t>{0, 1, 9, 1}));
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"One", "Fact"}));
}

TEST_F(StylesEdit, TypesInUseAndNodesByType) {
    const auto net = typed({"A", "B", "C", "D"});
    const std::int64_t types[] = {3, 1027, 3, 3};
    const std::int64_t sizes[] = {20, 5, 10, 30};
    for (int i = 0; i < 4; ++i) {
        const auto n = box(net, 0, 0, sizes[i], sizes[i], 0);
        n->type = types[i];
        n->mark = i == 1 ? 0 : std::uint32_t(i == 2 ? 0x0007 : 0);
    }
    fw::Ref<fw::Dictionary> marks;
    const auto used = net->GetTypesNodes(marks);
    EXPECT_EQ(used->count(), 2);
    EXPECT_TRUE(used->hasKey(fw::Variant::fromInt64(1027)));
    EXPECT_EQ(marks->count(), 1);
    EXPECT_TRUE(marks->hasKey(fw::Variant::fromInt64(0)));
    EXPECT_EQ(net->GetNodesByType(fw::Array<std::int64_t>{3}), (fw::Array<std::int64_t>{2, 0, 3}));
    EXPECT_TRUE(net->GetNodesByType(-1).isEmpty());
}

TEST_F(StylesEdit, SortingKeepsEveryItemsLook) {
    const auto net = typed({"A", "B", "C"});
    const auto a = net->AddNode(0, 0, 0, QStringLiteral("a"));
    const auto b = net->AddNode(1, 0, 0, QStringLiteral("b"));
    b->type += 1 << 10;
    const auto none = net->AddNode(0, 0, 0, QStringLiteral("-"));
    none->type = -1;
    net->SortNodeTypes(fw::Array<std::int64_t>{2, 0, 1});
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"B", "C", "A"}));
    EXPECT_EQ(a->type, 2);
    EXPECT_EQ(b->type, 0 + (1 << 10));
    EXPECT_EQ(none->type, -1);
    EXPECT_THROW(net->SortNodeTypes(fw::Array<std::int64_t>{0, 1}), NetException);
    net->LinkStyles.clear();
    for (const char* name : {"L0", "L1"})
        net->AddLinkStyle(QString::fromLatin1(name), 1, fw::Color(), fw::Color());
    const auto l1 = net->AddLink(a, b, 0, 1, 0, QString());
    const auto l2 = net->AddLink(a, b, 1, -1, 0, QString());
    net->SortLinkTypes(fw::Array<std::int64_t>{1, 0});
    EXPECT_EQ(l1->type, (std::array<std::int64_t, 2>{1, 0}));
    EXPECT_EQ(l2->type, (std::array<std::int64_t, 2>{0, -1}));
}

TEST_F(StylesEdit, SampleNodesFillBalancedRows) {
    const auto net = Map::New();
    for (int i = 0; i < 12; ++i)
        net->AddStyle(boxType(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'))));  // samples 32 × 20
    net->Styles[5]->marginh = 18;  // one sample is 60 wide
    net->MakeStyleNodes(400);
    const std::int64_t lefts[] = {0, 66, 132, 198, 264, 330};
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(net->Nodes[j]->left, lefts[j % 6]) << j;
        EXPECT_EQ(net->Nodes[j]->top, j < 6 ? 0 : 26) << j;
        EXPECT_EQ(net->Nodes[j]->width, 60) << j;
    }
    const auto narrow = Map::New();
    narrow->AddStyle(boxType(QStringLiteral("a")));
    narrow->AddStyle(boxType(QStringLiteral("b")));
    narrow->MakeStyleNodes(5);
    EXPECT_EQ(narrow->Nodes[1]->left, 0);
    EXPECT_EQ(narrow->Nodes[1]->top, narrow->Nodes[0]->height + 6);
}

} // namespace
