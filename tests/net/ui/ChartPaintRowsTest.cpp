// A chart of many rows (a large grid's cells) in a net window paints, at
// each paint of the canvas, the items of the rows the canvas shows, not
// every item of the chart: a window onto a tall chart opens and scrolls
// without visiting what lies above or below it.
#include <gtest/gtest.h>

#include <set>

#include <QTest>

#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/TextItem.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace {

// A text item that records each paint by its row.
struct CountedText : tv::TextItem {
    CountedText(std::int64_t h, std::int64_t v, std::set<std::int64_t>& painted)
        : TextItem(h, v, QStringLiteral("3")), painted_(painted) {}
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override {
        painted_.insert(v);
        TextItem::Paint(g, x, y);
    }
    std::set<std::int64_t>& painted_;
};

TEST(ChartPaintRows, ACanvasPaintsTheItemsOfTheRowsItShows) {
    constexpr int kRows = 3000, kPitch = 20;
    auto* window = new tv::MapWindow;
    tv::MapCanvas& canvas = window->itsMapCanvas();
    tv::Map& net = *canvas.itsMap;
    std::set<std::int64_t> painted;
    auto chart = fw::Ref<tv::Graph>::make(canvas.itsMap);
    auto texts = fw::Ref<tv::GraphItems>::make(canvas.itsMap, 0, 2);
    for (int r = 1; r <= kRows; ++r)
        texts->AddItem(fw::Ref<CountedText>::make(10, r * kPitch, painted));
    chart->Add(texts);
    chart->Union(0, 0, 40, (kRows + 1) * kPitch, 1);
    net.AddGraph(chart, -1, false);
    net.SurroundRectNormal();
    window->Init();
    window->WindowSize(200, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_LT(canvas.height(), kRows * kPitch / 4);

    const struct Place {
        const char* name;
        std::int64_t oriY;
    } places[] = {{"the top", 0}, {"the middle", kRows * kPitch / 2}, {"the bottom", kRows * kPitch - canvas.height()}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        canvas.setOrigin(0, place.oriY);
        painted.clear();
        canvas.grab();
        // Every row in view is painted, and nothing far above or below it.
        for (std::int64_t v = place.oriY + 2 * kPitch; v < place.oriY + canvas.height() - 2 * kPitch; v += kPitch)
            if (v >= kPitch) {
                EXPECT_TRUE(painted.count(v - v % kPitch)) << v;
            }
        ASSERT_FALSE(painted.empty());
        EXPECT_GE(*painted.begin(), place.oriY - 4 * kPitch);
        EXPECT_LE(*painted.rbegin(), place.oriY + canvas.height() + 4 * kPitch);
    }
    delete window;
}

} // namespace
