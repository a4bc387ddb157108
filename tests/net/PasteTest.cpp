// Pasting one net into another.
#include "NetKit.h"

#include <functional>

#include "net/NetException.h"

namespace {

using namespace tv;
using nettest::boxType;
using nettest::labels;
using nettest::NetTest;

// These tests build two small nets, call PasteMap on one with the other as argument, and read the
// result from the target's node, link, group and style lists. They expect the pasted nodes
// themselves to change nets, so pointers taken beforehand stay valid for comparison, and a
// rejected paste to leave the target as it was.
class Paste : public NetTest {
protected:
    static fw::Ref<Node> node(const fw::Ref<Map>& net, std::int64_t type, const char* label, bool back = false) {
        const auto n = net->AddNode(type, 0, 0, QString::fromLatin1(label));
        // The flag is set only after AddNode has returned, so AddNode cannot use it to place the
        // node; callers must add back nodes before front ones.
        n->back = back;
        return n;
    }
};

// Matching ignores case and takes the first of equal names: "idea" becomes index 0, not 1. "Fact"
// is appended once as index 3 though two nodes use it, and "Unused" is left out because no node
// has it.
TEST_F(Paste, TypesAreMatchedByNameAndCopiedInOnce) {
    const auto net = typed({"Idea", "Idea", "Note"});
    const auto pasted = typed({"Fact", "idea", "Unused", "Fact"});
    node(pasted, 1, "a");
    node(pasted, 0, "b")->type = 0 + (3 << 10);  // a plotted point: the bits above stay
    node(pasted, 0, "c");
    node(pasted, -1, "d");
    pasted->Nodes[2]->mark = 5;  // mark type 0, value 5
    net->PasteMap(*pasted);
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"Idea", "Idea", "Note", "Fact"}));
    EXPECT_EQ(net->Nodes[0]->type, 0);
    // Only the low part is renumbered: 0 + 3072 becomes 3 + 3072.
    EXPECT_EQ(net->Nodes[1]->type, 3 + (3 << 10));
    EXPECT_EQ(net->Nodes[2]->type, 3);
    EXPECT_EQ(net->Nodes[3]->type, -1);
    EXPECT_EQ(net->Nodes[2]->mark, 5u);
    EXPECT_TRUE(net->Nodes[0]->itsMap() == net);
}

TEST_F(Paste, BackNodesLeadAndTheOthersFollow) {
    const auto net = typed({"Box"});
    node(net, 0, "b", true);
    node(net, 0, "n");
    const auto pasted = typed({"Box"});
    const auto B1 = node(pasted, 0, "B1", true), B2 = node(pasted, 0, "B2", true);
    const auto N1 = node(pasted, 0, "N1"), N2 = node(pasted, 0, "N2");
    pasted->AddLink(B1, N2, 0, -1, 2, QStringLiteral("x"));
    pasted->AddGroup({N1, N2});
    net->AddLink(net->Nodes[0], net->Nodes[1], 0, -1, 0, QString());
    net->PasteMap(*pasted);
    // Pasted back nodes go before the target's own, pasted front nodes after them, so back nodes
    // still form one run at the start.
    EXPECT_EQ(labels(*net), QStringList({"B1", "B2", "b", "n", "N1", "N2"}));
    ASSERT_EQ(net->Links.count(), 2);
    const Link& l = *net->Links[1];
    EXPECT_TRUE(l.startNode == B1 && l.endNode == N2);
    EXPECT_EQ(l.flags, 2);
    EXPECT_EQ(l.label, QStringLiteral("x"));
    ASSERT_EQ(net->Groups.count(), 1);
    EXPECT_TRUE(N1->itsGroup() == net->Groups[0]);
}

TEST_F(Paste, LinkTypesMissingHereAreCopied) {
    const auto net = typed({"Box"});
    const auto pasted = typed({"Box"});
    pasted->AddLinkStyle(QStringLiteral("Other"), 0, fw::Color(), fw::Color());
    const auto a = node(pasted, 0, "a"), b = node(pasted, 0, "b");
    pasted->AddLink(a, b, 1, 0, 0, QString());
    net->PasteMap(*pasted);
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Arrow", "Other"}));
    EXPECT_EQ(net->Links[0]->type[0], 1);
    EXPECT_EQ(net->Links[0]->type[1], 0);
}

// Each row breaks one precondition of PasteMap, and the same checks then show that nothing was
// changed before the throw.
TEST_F(Paste, ADamagedPasteChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(Map& here, Map& pasted)> damage;
    };
    const Row rows[] = {
        {"a node type the pasted net lacks", [](Map&, Map& p) { p.Nodes[0]->type = 7; }},
        {"a mark type the pasted net lacks", [](Map&, Map& p) { p.Nodes[0]->mark = 0x0301; }},
        {"a link type the pasted net lacks", [](Map&, Map& p) { p.Links[0]->type[1] = 4; }},
        {"a back node behind a front node", [](Map&, Map& p) { p.Nodes[1]->back = true; }},
        {"a link from a node outside the pasted net", [](Map& h, Map& p) { p.Links[0]->startNode = h.Nodes[0]; }},
        {"a link to a node outside the pasted net", [](Map& h, Map& p) { p.Links[0]->endNode = h.Nodes[0]; }},
        {"more node types than a net holds",
         [](Map& here, Map&) {
             // With "Box" and "New" this makes 256 types, and the paste still needs room for
             // "Other".
             for (int i = 0; i < 254; ++i)
                 here.AddStyle(boxType(QStringLiteral("T%1").arg(i)));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto net = typed({"Box", "New"});
        node(net, 0, "here");
        // "New" matches a type of the target while "Other" would have to be copied, so a style
        // copied before the failure would show in the count.
        const auto pasted = typed({"New", "Other"});
        const auto a = node(pasted, 1, "a"), b = node(pasted, 0, "b");
        pasted->AddLink(a, b, 0, -1, 0, QString());
        row.damage(*net, *pasted);
        // Counted after the damage, since the last row itself adds types to the target.
        const qsizetype types = net->Styles.count();
        EXPECT_THROW(net->PasteMap(*pasted), NetException);
        EXPECT_EQ(labels(*net), QStringList({"here"}));
        EXPECT_EQ(net->Styles.count(), types);
        EXPECT_EQ(net->LinkStyles.count(), 1);
        EXPECT_TRUE(net->Links.isEmpty());
        EXPECT_TRUE(a->itsMap() == pasted);
    }
}

TEST_F(Paste, AnEmptyPasteChangesNothing) {
    const auto net = typed({"Box"});
    // With no nodes to use them, neither type is copied.
    net->PasteMap(*typed({"Other", "More"}));
    EXPECT_EQ(net->Styles.count(), 1);
    EXPECT_EQ(net->CountNodes(), 0);
}

} // namespace
