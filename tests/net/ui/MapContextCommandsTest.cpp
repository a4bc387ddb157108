// The net canvas's script context: reading the canvas's net, the guarded
// and unguarded node indexes, type names, links, and the report that hands
// the net back; always on the net the canvas shows now.
#include <gtest/gtest.h>

#include "net/LinkStyle.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "script/MapContext.h"
#include "text/Style.h"
#include "NetCanvasKit.h"

namespace {

using nettest::ThreeNodeNetTest;

TEST_F(ThreeNodeNetTest, ScriptContextReadsNodesWithGuardedAndUnguardedIndexes) {
    tv::MapContext& s = *canvas->itsScripts;
    EXPECT_EQ(s.NodesCount(), 3);
    EXPECT_EQ(s.NodeLabel(0), QStringLiteral("Alpha"));
    EXPECT_EQ(s.NodeLabel(3), QString());
    EXPECT_EQ(s.NodeLabel(-1), QString());
    EXPECT_EQ(s.NodeLeft(3), 0);
    EXPECT_THROW(s.NodeTop(3), fw::OutOfBoundsException);
    qint64 top = 0, width = 0, height = 0;
    EXPECT_EQ(s.NodeRectangle(1, top, width, height), s.NodeLeft(1));
    EXPECT_EQ(top, b->top);
    EXPECT_EQ(width, s.NodeWidth(1));
    EXPECT_EQ(height, s.NodeHeight(1));
    EXPECT_EQ(s.TypeNumber(QStringLiteral("no such type")), -1);
}

TEST_F(ThreeNodeNetTest, ScriptContextNamesTypesWithTheirParts) {
    tv::MapContext& s = *canvas->itsScripts;
    net->Styles[1]->name = QStringLiteral("Idea");
    const struct Row {
        qint64 n;
        bool part;
        QString name;
    } rows[] = {
        {-1, false, "Default"},      {-1, true, "Default"},       {1, false, "Idea"},
        {1 + 256, false, "Idea"},    {1 + 256, true, "Idea:Fill"}, {1 + 512 + 2048, false, "Idea:Label:cross"},
        {1 + 4096, true, "Idea:Frame"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(s.TypeName(r.n, r.part), r.name) << r.n;
}

TEST_F(ThreeNodeNetTest, ScriptContextLinksNodesOnlyWithinRange) {
    tv::MapContext& s = *canvas->itsScripts;
    const qint64 links = net->Links.count();
    s.AddLine(1, 2, 0);
    EXPECT_EQ(net->Links.count(), links + 1);
    s.AddLine(1, 2, net->LinkStyles.count());   // no such link type: nothing
    s.AddLine(1, 3, 0);
    EXPECT_EQ(net->Links.count(), links + 1);
}

TEST_F(ThreeNodeNetTest, ScriptContextFollowsTheCanvasToItsNewNet) {
    const fw::Ref<tv::MapContext> s = canvas->itsScripts;
    auto other = tv::Map::New();
    other->AddDefaults();
    canvas->itsMap = other;
    EXPECT_EQ(s->NodesCount(), 0);
    other->setLocked(true);
    s->Report(QStringLiteral("Script"), QStringLiteral("failed"));
    EXPECT_FALSE(other->Locked());
    canvas->itsMap = net;
}

TEST_F(ThreeNodeNetTest, ScriptsSwitchTheCurrentNetWhileTheCanvasKeepsItsOwn) {
    const fw::Ref<tv::MapContext> s = canvas->itsScripts;
    EXPECT_EQ(s->CurrentMap(), net);
    EXPECT_EQ(s->nGetI({QStringLiteral("NN")}), 3);
    // A net the script makes (as one it opens) becomes current for the net
    // commands; the canvas and its own commands keep the canvas's net.
    s->nNew0();
    EXPECT_NE(s->CurrentMap(), net);
    EXPECT_EQ(s->nGetI({QStringLiteral("NN")}), 0);
    EXPECT_EQ(s->NodesCount(), 3);
    EXPECT_EQ(canvas->itsMap, net);
    s->nRetrieve(QStringLiteral("Net"));
    EXPECT_EQ(s->CurrentMap(), net);
    // The canvas given another net: that one is current, and "Net" names it.
    s->nNew0();
    auto other = tv::Map::New();
    other->AddDefaults();
    canvas->itsMap = other;
    EXPECT_EQ(s->CurrentMap(), other);
    s->nNew0();
    s->nRetrieve(QStringLiteral("Net"));
    EXPECT_EQ(s->CurrentMap(), other);
    canvas->itsMap = net;
}

} // namespace
