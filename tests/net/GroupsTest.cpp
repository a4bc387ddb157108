// Node groups: selecting, moving and aligning as one, dissolving, records,
// and grouping everything.
#include "NetKit.h"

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
    const auto g = net->AddGroup(QStringLiteral("\t0 1"), QStringLiteral("\t"));
    EXPECT_TRUE(g->mNodes.isEmpty());
    ASSERT_EQ(g->mGroups.count(), 2);
    EXPECT_TRUE(g->mGroups[1] == T);
    const auto h = net->AddGroup(QStringLiteral("3 0\t"), QStringLiteral(","));
    ASSERT_EQ(h->mNodes.count(), 2);
    EXPECT_TRUE(h->mNodes[0] == n[3]);
    EXPECT_TRUE(h->mGroups.isEmpty());
    const qsizetype before = net->Groups.count();
    EXPECT_THROW(net->AddGroup(QStringLiteral("9\t"), QStringLiteral("\t")), fw::OutOfBoundsException);
    EXPECT_EQ(net->Groups.count(), before);
}

} // namespace
