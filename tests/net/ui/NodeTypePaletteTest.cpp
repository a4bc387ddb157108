// The node-type palette: samples from the net's types, selection by click,
// name and index, and the double click.
#include <QTest>

#include "framework/core/Clock.h"
#include "net/MapU.h"
#include "net/NetKit.h"
#include "net/ui/NodeTypeCanvas.h"

namespace {

using namespace tv;
using nettest::NetTest;

class Palette : public NetTest {
protected:
    Palette() {
        MapU::Init();
        palette = new NodeTypeCanvas(&host, QStringLiteral("NodeTypes"));
        palette->Clicked.bind([this](std::int64_t index, bool twice) { clicks << qMakePair(int(index), twice); });
        host.resize(600, 300);
        host.show();
    }
    ~Palette() override { delete palette; }
    // A press on the middle of sample i, in the control's coordinates.
    void clickSample(qsizetype i) {
        const Node& n = *palette->itsMap->Nodes[i];
        QTest::mouseClick(palette, Qt::LeftButton, {},
                          QPoint(int(n.left + n.width / 2 - palette->ox), int(n.top + n.height / 2 - palette->oy)));
    }
    // Sets the palette up across a width of `cells` sample cells (a sample and its gap).
    void setupAcross(const Map& net, double cells) {
        palette->SetupNodes(net, 100000);
        palette->SetupNodes(net, std::int64_t(cells * double(palette->itsMap->Nodes[0]->width + 6)));
    }
    QWidget host;
    NodeTypeCanvas* palette;
    QList<QPair<int, bool>> clicks;
    double micros = 1e9;
    fw::Clock::Override clock{{[this] { return micros; }, {}}};
};

TEST_F(Palette, SamplesAreLaidOutInBalancedRowsOfTheLargestSize) {
    const QStringList eight{"A", "B", "C", "D", "E", "F", "G", "Wide type name"};
    const struct {
        const char* name;
        qsizetype types;
        std::int64_t width;
        std::int64_t rows, columns;
    } cases[] = {{"eight types", 8, 450, 2, 4}, {"five types", 5, 450, 2, 3}, {"one row", 3, 1000, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto net = typed(eight.mid(0, c.types - 1) + QStringList{eight.last()});
        setupAcross(*net, double(c.width) / 100);   // the cases' widths are for cells of 100
        const std::int64_t cell = palette->itsMap->Nodes[0]->width + 6;
        const auto& samples = palette->itsMap->Nodes;
        ASSERT_EQ(samples.count(), c.types);
        QSet<std::int64_t> lefts, tops;
        for (const auto& s : samples) {
            lefts.insert(s->left);
            tops.insert(s->top);
            EXPECT_EQ(s->width + 6, cell);   // every sample as large as the largest
        }
        EXPECT_EQ(tops.count(), c.rows);
        EXPECT_EQ(lefts.count(), c.columns);
        EXPECT_EQ(palette->width(), palette->itsMap->width + 2);
        EXPECT_EQ(palette->GetIndex(), 0);
        EXPECT_EQ(palette->GetType(), QStringLiteral("A"));
        EXPECT_EQ(net->Nodes.count(), 0);   // the samples live in the palette's own net
    }
}

TEST_F(Palette, ClicksSelectATypeOrNoneAndTellDoubleClicks) {
    setupAcross(*typed({"Idea", "Example", "Note", "Four", "Five"}), 4.5);   // rows of 3 and 2
    palette->grab();   // a paint sets the offsets
    micros = 2e9;
    clickSample(2);
    EXPECT_EQ(palette->GetType(), QStringLiteral("Note"));
    micros += 1e6;   // 60 ticks later: not a double click
    clickSample(1);
    micros += 0.5e6;   // 30 ticks: a double click
    clickSample(1);
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(palette->width() - 1, palette->height() - 1));
    EXPECT_EQ(clicks, (QList<QPair<int, bool>>{{2, false}, {1, false}, {1, true}, {-1, true}}));
    EXPECT_EQ(palette->GetIndex(), -1);
    EXPECT_EQ(palette->GetType(), QString());

    const struct {
        const char* name;
        std::function<void()> select;
        std::int64_t index;
    } cases[] = {
        {"by name, ignoring case", [this] { palette->SetType(QStringLiteral("eXample")); }, 1},
        {"unknown name: the first", [this] { palette->SetType(QStringLiteral("Gone")); }, 0},
        {"by index", [this] { palette->SetIndex(2); }, 2},
        {"past the last: none", [this] { palette->SetIndex(5); }, -1},
        {"negative: none", [this] { palette->SetIndex(-1); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        EXPECT_EQ(palette->GetIndex(), c.index);
        int selected = 0;
        for (const auto& n : palette->itsMap->Nodes)
            selected += n->sel > 0 ? 1 : 0;
        EXPECT_EQ(selected, c.index < 0 ? 0 : 1);
    }
}

TEST_F(Palette, ANetWithoutNodeTypesGivesAnEmptyPalette) {
    palette->SetupNodes(*Map::New(), 500);
    EXPECT_EQ(palette->GetIndex(), -1);
    EXPECT_EQ(palette->GetType(), QString());
    palette->SetType(QStringLiteral("Idea"));
    EXPECT_EQ(palette->GetIndex(), -1);
}

} // namespace
