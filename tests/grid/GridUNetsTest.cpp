// Fresh analysis nets, in a net window or free-standing, and the titles and
// footers of their pictures.
#include <gtest/gtest.h>

#include <QStringList>

#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/NetKit.h"
#include "net/Node.h"

namespace {

using namespace tv;

// A net window that records what is asked of it, and the number of node
// types its net had when it was prepared.
class RecordingNetWindow : public MapWindowInterface {
public:
    QString className() const override { return QStringLiteral("RecordingNetWindow"); }
    fw::Ref<Map> itsMap() override { return net; }
    void setTitle(const QString& t) override {
        title = t;
        steps << QStringLiteral("title ") + t;
    }
    QString Title() const override { return title; }
    void CenterPos() override { steps << QStringLiteral("centre"); }
    void Init() override { steps << QStringLiteral("init %1").arg(net->Styles.count()); }
    void SplitPosition(int level, bool onlyFurther) override {
        steps << QStringLiteral("split %1 %2").arg(level).arg(onlyFurther);
    }

    fw::Ref<Map> net = Map::New();
    QString title;
    QStringList steps;
};

class GridUNets : public nettest::NetTest {
protected:
    void SetUp() override {
        MapWindowInterface::Construct = [this] {
            auto w = fw::Ref<RecordingNetWindow>::make();
            made.append(w);
            return fw::Ref<MapWindowInterface>(w);
        };
    }
    void TearDown() override {
        MapWindowInterface::Construct = nullptr;
        Map::gBW = false;
    }
    QList<fw::Ref<RecordingNetWindow>> made;
};

TEST_F(GridUNets, AnalysisNetInAWindowOrAlone) {
    auto g = Grid::New();
    auto before = fw::Ref<RecordingNetWindow>::make();
    struct Row {
        const char* title;
        bool windowLibrary;
        bool window;
    } rows[] = {{"Display", true, true}, {"", true, false}, {"Display", false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.title) + (r.windowLibrary ? " with windows" : " without"));
        made.clear();
        if (!r.windowLibrary)
            MapWindowInterface::Construct = nullptr;
        fw::Ref<MapWindowInterface> window = before;
        Map::gBW = true;   // a black-and-white net is being painted meanwhile
        auto net = GridU::MakeAnalysisMap(window, g, 2, QString::fromLatin1(r.title));
        Map::gBW = false;
        EXPECT_TRUE(before->steps.isEmpty());
        ASSERT_EQ(window.isNil(), !r.window);
        if (r.window) {
            ASSERT_EQ(made.size(), 1);
            EXPECT_TRUE(window == made[0]);
            EXPECT_TRUE(net == made[0]->net);
            EXPECT_EQ(made[0]->steps.join(QLatin1Char('|')),
                      QStringLiteral("title Display|centre|init 4|split 0 0"));
        } else {
            EXPECT_TRUE(made.isEmpty());
        }
        EXPECT_EQ(net->Styles.count(), 4);
        EXPECT_EQ(net->LinkStyles[0]->name, QStringLiteral("Arrow"));
        EXPECT_EQ(net->BackColor(), fw::rgb(255, 255, 225));
        EXPECT_FALSE(net->XChanged);
    }
}

TEST_F(GridUNets, SocionetTakesTheSourceTypes) {
    struct Row {
        const char* name;
        QStringList sourceNodes;
        QStringList sourceLinks;
        const char* detail;
        QStringList nodes;
        QStringList links;
        const char* creator;
    } rows[] = {
        {"one node type", {"Person"}, {"Arrow", "Line"}, "", {"Person"}, {"Line", "Arrow"}, "Socionets"},
        {"named types",
         {"Person", "Other", "Title", "Extra", "Grid"},
         {"Dotted", "Arrow-"},
         "Family",
         {"Person", "Other", "Grid", "Title"},
         {"Arrow-"},
         "Socionets\tFamily"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto source = Map::New();
        for (const QString& n : r.sourceNodes)
            source->AddStyle(nettest::boxType(n));
        for (const QString& n : r.sourceLinks)
            source->AddLinkStyle(n, 0, fw::Color(), fw::Color());
        source->SetBackColor(fw::rgb(1, 2, 3));
        source->setBW(true);
        source->setBackground(false);
        fw::Ref<MapWindowInterface> window;
        auto net = GridU::MakeSOCIOMap(window, source, QString::fromLatin1(r.detail), QStringLiteral("Socionet"));
        ASSERT_FALSE(window.isNil());
        EXPECT_TRUE(net == made.last()->net);
        QStringList nodes, links;
        for (const auto& s : net->Styles)
            nodes << s->name;
        for (const auto& s : net->LinkStyles)
            links << s->name;
        EXPECT_EQ(nodes, r.nodes);
        EXPECT_EQ(links, r.links);
        EXPECT_FALSE(net->MarkStyles.isEmpty());
        EXPECT_EQ(net->Data(QStringLiteral("Creator")), QString::fromLatin1(r.creator));
        EXPECT_EQ(net->BackColor(), fw::rgb(1, 2, 3));
        EXPECT_TRUE(net->BW());
        EXPECT_FALSE(net->Background());
        EXPECT_FALSE(net->XChanged);
        EXPECT_EQ(made.last()->steps.join(QLatin1Char('|')),
                  QStringLiteral("title Socionet|centre|init %1|split 0 0").arg(r.nodes.size()));
    }
    // A missing source fails before any window opens.
    made.clear();
    fw::Ref<MapWindowInterface> window;
    EXPECT_THROW(GridU::MakeSOCIOMap(window, nullptr, QString(), QStringLiteral("S")), fw::NilObjectException);
    EXPECT_TRUE(made.isEmpty());
}

// Titles sit above the contents' bounds (the nodes' extent widened by 4),
// footers below, both centred on x.
TEST_F(GridUNets, TitleAndFooterAreCentredOnTheContents) {
    struct Row {
        const char* name;
        const char* subtitle;
        std::int64_t x;
        std::int64_t y;
        const char* label;
        std::int64_t centre;
    } rows[] = {
        {"centred, with subtitle", "of a grid", GridU::kCentred, -2, "Display\r\"of a grid\"", 200},
        {"no subtitle: the line break stays", "", GridU::kCentred, 0, "Display\r", 200},
        {"given x", "", 50, 10, "Display\r", 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto net = Map::New();
        net->AddStyle(nettest::boxType(QStringLiteral("gT")));
        net->AddStyle(nettest::boxType(QStringLiteral("gE")));
        box(net, 100, 50, 40, 20, 1);
        box(net, 260, 80, 40, 20, 1);   // bounds: left 96, top 46, width 208, height 58
        auto title = GridU::DrawTitle(net, QStringLiteral("Display"), QString::fromLatin1(r.subtitle), r.x, r.y);
        EXPECT_EQ(title->label, QString::fromLatin1(r.label));
        EXPECT_EQ(title->note, QStringLiteral("T"));
        EXPECT_EQ(title->type, 0);
        EXPECT_GT(title->width, 0);
        EXPECT_EQ(title->left + title->width / 2, r.centre);
        EXPECT_EQ(title->top + title->height, 46 + r.y);

        GridU::DrawFooter(net, QStringLiteral("Note"), r.x, r.y);
        const Node& footer = *net->Nodes.last();
        EXPECT_EQ(footer.label, QStringLiteral("Note"));
        EXPECT_EQ(footer.note, QStringLiteral("F"));
        EXPECT_EQ(footer.type, 0);
        EXPECT_EQ(footer.top, 104 + r.y);   // the bottom of the bounds, the title within them
        EXPECT_EQ(footer.left, r.centre - footer.width / 2);
    }
}

} // namespace
