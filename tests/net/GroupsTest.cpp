// Node groups: selecting, moving and aligning as one, dissolving, records,
// and grouping everything.
#include "NetKit.h"

#include "net/NetException.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

// a, b, c, d at x = 0, 20, 40, 60; G holds b and c; T holds a and G.
class Groups : public NetTest {
protected:
    Groups() {
        net = boxNet();
        for (int i = 0; i < 4; ++i)
            n.append(box(net, 20 * i, 0, 10, 10));
        G = net->AddGroup({n[1], n[2]});
        T = net->AddGroup({n[0]}, {G});
    }
    fw::Ref<Map> net;
    fw::Array<fw::Ref<Node>> n;
    fw::Ref<NodeGroup> G, T;
};

TEST_F(Groups, SelectingAnyMemberSelectsTheOutermostGroup) {
    n[2]->SetSelect(2, false);
    EXPECT_EQ(net->GetSelectedN(), (fw::Array<std::int64_t>{0, 1, 2}));
    fw::Array<fw::Ref<Node>> nodes;
    fw::Array<fw::Ref<NodeGroup>> groups;
    n[3]->SetSelect(1, false);
    net->GetSelected(nodes, groups);
    ASSERT_EQ(nodes.count(), 1);
    EXPECT_TRUE(nodes[0] == n[3]);
    ASSERT_EQ(groups.count(), 1);
    EXPECT_TRUE(groups[0] == T);
    EXPECT_TRUE(n[1]->TopGroup() == fw::Ref<NodeInterface>(T));
    EXPECT_TRUE(n[3]->TopGroup() == fw::Ref<NodeInterface>(n[3]));
}

TEST_F(Groups, MovingAndAligningAGroup) {
    expectBox(T->GetRect(), 0, 0, 50, 10);
    T->MoveMeBy(5, 7, false);
    expectBox(*n[0], 5, 7, 10, 10);
    expectBox(*n[2], 45, 7, 10, 10);
    T->Align(cRect(0, 0, 47, 100, 1), 8, false);  // centred vertically: (100 − 10) ÷ 2
    EXPECT_EQ(n[1]->top, 45);
    T->Align(cRect(0, 0, 47, 100, 1), 4, false);  // a width difference of −3 halves to −1
    EXPECT_EQ(n[0]->left, -1);
    T->Align(cRect(500, 500, 1, 1, 1), 4 + 3, false);
    EXPECT_EQ(n[0]->left, -1);
    const auto empty = net->AddGroup(fw::Array<fw::Ref<Node>>{});
    EXPECT_EQ(empty->GetRect().active, 0);
    EXPECT_FALSE(empty->AnySelected());
}

TEST_F(Groups, UngroupTakesAwayOneLevel) {
    T->Ungroup(*net);
    EXPECT_FALSE(n[0]->itsGroup());
    EXPECT_FALSE(G->itsGroup());
    ASSERT_EQ(net->Groups.count(), 1);
    EXPECT_TRUE(net->Groups[0] == G);
    EXPECT_TRUE(n[1]->itsGroup() == G);
}

TEST_F(Groups, RemovingANestedGroupRemovesTheChainAboveIt) {
    const auto other = net->AddGroup({n[3]});
    net->RemoveGroup(G);
    ASSERT_EQ(net->Groups.count(), 1);
    EXPECT_TRUE(net->Groups[0] == other);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(n[i]->itsGroup()) << i;  // dissolved, though this test still holds G and T
    net->RemoveGroup(G);  // not in the list: nothing
    EXPECT_EQ(net->Groups.count(), 1);
}

TEST_F(Groups, RemovingANodeDissolvesItsGroups) {
    net->RemoveNode(1, false);
    EXPECT_TRUE(net->Groups.isEmpty());
    EXPECT_EQ(net->CountNodes(), 3);
    EXPECT_FALSE(n[0]->itsGroup());
}

TEST_F(Groups, GroupAllGroupsTheOutermostUnits) {
    EXPECT_EQ(net->GroupAll(), 2);
    const fw::Ref<NodeGroup> all = net->Groups.last();
    ASSERT_EQ(all->mNodes.count(), 1);
    EXPECT_TRUE(all->mNodes[0] == n[3]);
    ASSERT_EQ(all->mGroups.count(), 1);
    EXPECT_TRUE(all->mGroups[0] == T);
    EXPECT_TRUE(n[1]->itsGroup() == G);  // nested members keep their own group
    n[1]->SetSelect(1, false);
    EXPECT_TRUE(net->AllSelected());
    const auto empty = Map::New();
    EXPECT_EQ(empty->GroupAll(), 0);
}

TEST_F(Groups, GroupRecords) {
    const auto loose = net->AddGroup({n[3]});
    const auto g = net->AddGroup(QStringLiteral("\t1 2"), QStringLiteral("\t"));
    EXPECT_TRUE(g->mNodes.isEmpty());
    ASSERT_EQ(g->mGroups.count(), 2);
    EXPECT_TRUE(g->mGroups[0] == T);
    EXPECT_TRUE(g->mGroups[1] == loose);
    EXPECT_EQ(g->nesting(), 3);
    const auto h = net->AddGroup(QStringLiteral("3 0\t"), QStringLiteral(","));
    ASSERT_EQ(h->mNodes.count(), 2);
    EXPECT_TRUE(h->mNodes[0] == n[3]);
    EXPECT_TRUE(h->mGroups.isEmpty());
    const qsizetype before = net->Groups.count();
    EXPECT_THROW(net->AddGroup(QStringLiteral("9\t"), QStringLiteral("\t")), fw::OutOfBoundsException);
    // G is in T already; a group named twice would be in its group twice.
    for (const char* record : {"\t0", "\t3 3"})
        EXPECT_THROW(net->AddGroup(QString::fromLatin1(record), QStringLiteral("\t")), NetException) << record;
    EXPECT_EQ(net->Groups.count(), before);
    EXPECT_TRUE(G->itsGroup() == T);
}

// A net read from a file nests its groups at most kMaxNesting deep; that
// deep, it reads, and it is let go without a call a level.
TEST_F(Groups, ANetNestedToTheLimitReadsAndGoesAway) {
    QString text = QStringLiteral("\tC\t9\tFFFFFF\t\t32\nT\t1\n0\t0\tGeneva\t9\t1\t0\t0\tFFFFFF\t0\t0\t4\t2\t0\t\tBox\n"
                                  "A\t0\nM\t0\nN\t1\t0\t-1\n0\t0\t0\t0\t40\t20\tx\t\nL\t0\t0\n");
    text += QStringLiteral("G\t%1\n0\t\n").arg(NodeGroup::kMaxNesting);
    for (std::int64_t i = 1; i < NodeGroup::kMaxNesting; ++i)
        text += QStringLiteral("\t%1\n").arg(i - 1);
    auto read = Map::New();
    ASSERT_TRUE(read->Decode(text)) << qPrintable(read->ReadError());
    EXPECT_EQ(read->Groups.last()->nesting(), NodeGroup::kMaxNesting);
    EXPECT_TRUE(read->Nodes[0]->itsGroup()->TopGroup() == read->Groups.last());
}

// Groups made in the program nest as deep as the user makes them; a group
// lets the groups inside it go after itself, so a deep nesting is not freed
// by a call a level (300,000 levels overran the stack), whoever lets go of
// the outermost: the net, or a holder outliving it.
TEST_F(Groups, ADeepNestingMadeInTheProgramIsLetGo) {
    auto deep = boxNet();
    fw::Ref<NodeGroup> inner = deep->AddGroup({box(deep, 0, 0, 10, 10)});
    for (int i = 0; i < 300000; ++i)
        inner = deep->AddGroup({}, {inner});
    inner = {};
    deep->EmptyMap();
    EXPECT_TRUE(deep->Groups.isEmpty());
    for (int i = 0; i < 300000; ++i)
        inner = deep->AddGroup({}, inner ? fw::Array<fw::Ref<NodeGroup>>{inner} : fw::Array<fw::Ref<NodeGroup>>{});
    deep = {};
    EXPECT_EQ(inner->nesting(), 300000);
    inner = {};
}

} // namespace
