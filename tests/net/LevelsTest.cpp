// Link levels: hiding levelled links by threshold, stepping, the level
// texts and the cut-off node.
#include "NetKit.h"

namespace {

using namespace tv;
using nettest::NetTest;

// Four active links labelled 0.20, 0.20, 0.50 and 0.80, then two that are not.
class Levels : public NetTest {
protected:
    Levels() {
        net = boxNet();
        const auto a = box(net, 0, 0, 10, 10), b = box(net, 50, 0, 10, 10);
        for (const char* label : {"0.20", "0.20", "0.50", "0.80"})
            net->AddLink(a, b, 0, -1, 1, QString::fromLatin1(label));
        net->AddLink(a, b, 0, -1, 0, QStringLiteral("x"));
        net->AddLink(a, b, 0, -1, 0, QString());
    }
    fw::Ref<Map> net;
};

TEST_F(Levels, SettingAndSteppingTheThreshold) {
    net->LinkSetLevel(0.5f);
    EXPECT_EQ(net->linkbase, 2);
    EXPECT_EQ(net->LinkLevel(), QStringLiteral("0.50"));
    net->LinkUp();
    EXPECT_EQ(net->linkbase, 3);
    EXPECT_EQ(net->LinkLevel(), QStringLiteral("0.80"));
    net->LinkUp();
    EXPECT_EQ(net->linkbase, 4);
    EXPECT_EQ(net->LinkLevel(), QStringLiteral("0.81"));
    net->LinkUp();
    EXPECT_EQ(net->linkbase, 4);
    net->LinkDown();
    EXPECT_EQ(net->linkbase, 3);
    net->linkbase = 2;
    net->LinkDown();
    EXPECT_EQ(net->linkbase, 0);
}

TEST_F(Levels, ThresholdsOutsideTheLevels) {
    struct Row {
        const char* name;
        float level;
        std::int64_t linkbase;
    };
    const Row rows[] = {{"zero", 0.0f, 0}, {"negative", -1.0f, 0}, {"above all", 1.0f, 4}, {"0.4995 reaches 0.5", 0.5f, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (std::string(row.name) == "0.4995 reaches 0.5")
            net->Links[2]->label = QStringLiteral("0.4995");
        net->LinkSetLevel(row.level);
        EXPECT_EQ(net->linkbase, row.linkbase);
    }
}

TEST_F(Levels, LevelTextsAndSteps) {
    bool down = true, up = false;
    net->LinkLevelStr(down, up);
    EXPECT_FALSE(down);
    EXPECT_TRUE(up);
    net->linkbase = 4;
    net->LinkLevelStr(down, up);
    EXPECT_TRUE(down);
    EXPECT_FALSE(up);
    EXPECT_EQ(net->LinkLevelStr(1), QStringLiteral("0.20"));
    EXPECT_EQ(net->LinkLevelStr(2), QStringLiteral("0.81"));
    EXPECT_EQ(net->LinkLevelStr(3), QString());
}

TEST_F(Levels, NoActiveLinkHasNoLevel) {
    for (const fw::Ref<Link>& l : net->Links)
        l->flags = 0;
    net->linkbase = 0;
    EXPECT_EQ(net->LinkLevel(), QString());
    EXPECT_EQ(net->LinkLevelStr(2), QString());
    const auto bare = boxNet();
    bare->LinkSetLevel(0.5f);
    EXPECT_EQ(bare->linkbase, 0);
    EXPECT_EQ(bare->LinkLevel(), QString());
}

TEST_F(Levels, TheCutOffNode) {
    net->Nodes[0]->type = 1;
    net->SetupCutOffNode();
    EXPECT_TRUE(net->CutoffNode() == net->Nodes[0]);
    const auto plain = boxNet();
    const auto a = box(plain, 0, 0, 10, 10, 1), b = box(plain, 20, 0, 10, 10);
    plain->AddLink(a, b, 0, -1, 0, QString());
    plain->SetupCutOffNode();  // the first link is unlabelled: no levels
    EXPECT_FALSE(plain->CutoffNode());
    for (int i = 0; i < 4; ++i)
        box(net, 0, 0, 10, 10)->label = QString::number(i);
    const auto cut = net->Nodes[5];
    net->setCutoffNode(cut);
    net->CutoffNodeToBottom();
    EXPECT_TRUE(net->Nodes[0] == cut);
    EXPECT_EQ(net->Nodes[3]->label, QStringLiteral("0"));
}

// A net with levels whose first node has type 1 but no cut-off node yet (its
// node 0 given that type after it was read) reads back with that node as its
// cut-off node; its text says so, so that the net read back writes the same
// text. A net that has no levels, or whose first node has another type, keeps
// none, and a cut-off node set elsewhere is written where it is.
TEST_F(Levels, ANetReadBackWritesItsOwnTextAgain) {
    const auto plain = boxNet();
    const auto a = box(plain, 0, 0, 10, 10, 1), b = box(plain, 20, 0, 10, 10, 1);
    plain->AddLink(a, b, 0, -1, 0, QString());
    const auto elsewhere = boxNet();
    box(elsewhere, 0, 0, 10, 10, 1);
    elsewhere->AddLink(box(elsewhere, 20, 0, 10, 10), elsewhere->Nodes[0], 0, -1, 1, QStringLiteral("0.5"));
    elsewhere->setCutoffNode(elsewhere->Nodes[1]);
    const struct {
        const char* name;
        fw::Ref<Map> net;
        std::int64_t nodeZeroType;
        std::int64_t cutoff;   // as read back; -1 for none
    } rows[] = {
        {"levels, node 0 of type 1", net, 1, 0},
        {"levels, node 0 of type 257", net, 257, 0},
        {"levels, node 0 of type 2", net, 2, -1},
        {"no levels", plain, 1, -1},
        {"a cut-off node set elsewhere", elsewhere, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.net->Nodes[0]->type = row.nodeZeroType;
        row.net->SurroundRectNormal();  // as a read leaves it
        const QString written = row.net->Encode(false, false);
        auto back = Map::New();
        ASSERT_TRUE(back->Decode(written)) << qPrintable(back->ReadError());
        EXPECT_EQ(back->CutoffNode() ? back->CutoffNode()->IndexInMap() : -1, row.cutoff);
        EXPECT_EQ(back->Encode(false, false), written);
    }
}

} // namespace
