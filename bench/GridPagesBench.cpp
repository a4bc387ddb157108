// The grid's keyed array query and its page picture:
// - gGetA2D of a 1000-element x 1000-construct grid (the scaled value table),
//   beside a bare loop that scales the same stored values into a table of
//   the same shape (x_bare);
// - MakeDisplayStr of a 200-element x 100-construct grid (target: under
//   100 ms), beside the display's drawing alone into its net (x_draw), and
//   the PNG of that net alone with its size in pixels and in bytes, beside
//   the same net painted whole into one picture and packed by the same
//   writer (x_whole; the PNG is drawn a band of rows at a time).
// Each reference runs first, in the same process, and the ratio is a counter.
#include <chrono>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "BenchApplication.h"
#include "BenchGrids.h"
#include "analysis/GridDisplay.h"
#include "framework/core/Array2D.h"
#include "framework/core/Graphics.h"
#include "framework/core/Picture.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/MapExport.h"

namespace {

using Clock = std::chrono::steady_clock;

double& referenceSeconds(const char* name) {
    static std::map<std::string, double> seconds;
    return seconds[name];
}

double secondsPerIteration(benchmark::State& state, Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

const fw::Ref<tv::Grid>& bigGrid() {
    static const fw::Ref<tv::Grid> g = tvbench::randomGrid(1000, 1000);
    return g;
}

const fw::Ref<tv::Grid>& pageGrid() {
    tavrobench::ensureApplication();   // the display measures its fonts
    static const fw::Ref<tv::Grid> g = tvbench::randomGrid(200, 100);
    return g;
}

void BM_ValueTableBareLoop(benchmark::State& state) {
    const auto& g = bigGrid();
    const auto start = Clock::now();
    for (auto _ : state) {
        const std::int64_t nc = g->Constructs->Count(), ne = g->Elements->Count();
        fw::Array2D<double> table;
        table.redim(nc - 1, ne - 1);
        for (std::int64_t k = 0; k < nc; ++k) {
            tv::Construct& c = *(*g->Constructs->data)[k].toRef<tv::Construct>();
            const double range = c.GetNumRange();
            // The values read in place, in whichever form the store keeps them.
            if (const std::int16_t* codes = c.CompactCodes()) {
                for (std::int64_t e = 0; e < ne; ++e) {
                    const std::int16_t v = codes[e];
                    const bool text = !tv::ValueCode::isNumber(v) && v != tv::ValueCode::kNil;
                    table(k, e) = text ? 0 : 2 * (tv::ValueCode::isNumber(v) ? double(v) : 0.0) / range - 1;
                }
                continue;
            }
            const fw::Variant* cells = c.GeneralValues();
            for (std::int64_t e = 0; e < ne; ++e)
                table(k, e) = cells[e].isString() ? 0 : 2 * cells[e].toDouble() / range - 1;
        }
        benchmark::DoNotOptimize(table);
    }
    referenceSeconds("table") = secondsPerIteration(state, start);
}
BENCHMARK(BM_ValueTableBareLoop)->Unit(benchmark::kMillisecond);

void BM_gGetA2D1000x1000(benchmark::State& state) {
    const auto& g = bigGrid();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(g->gGetA2D({}));
    const double seconds = secondsPerIteration(state, start);
    if (referenceSeconds("table") > 0)
        state.counters["x_bare"] = seconds / referenceSeconds("table");
}
BENCHMARK(BM_gGetA2D1000x1000)->Unit(benchmark::kMillisecond);

void BM_DisplayDrawOnly200x100(benchmark::State& state) {
    const auto& g = pageGrid();
    const auto start = Clock::now();
    for (auto _ : state) {
        tv::GridDisplay display(g, false, false);
        display.OutputMap(QString());
        benchmark::DoNotOptimize(display.itsMap->Nodes.count());
        display.itsMap->Clear();
    }
    referenceSeconds("draw") = secondsPerIteration(state, start);
}
BENCHMARK(BM_DisplayDrawOnly200x100)->Unit(benchmark::kMillisecond);

void BM_MakeDisplayStr200x100(benchmark::State& state) {
    const auto& g = pageGrid();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(g->MakeDisplayStr(0));
    const double seconds = secondsPerIteration(state, start);
    state.counters["ms"] = seconds * 1000;
    state.counters["under_100ms"] = seconds < 0.1 ? 1 : 0;
    if (referenceSeconds("draw") > 0)
        state.counters["x_draw"] = seconds / referenceSeconds("draw");
}
BENCHMARK(BM_MakeDisplayStr200x100)->Unit(benchmark::kMillisecond);

// The reference: the display's net painted whole into one picture of its
// size, then packed.
void BM_DisplayPngWhole200x100(benchmark::State& state) {
    const auto& g = pageGrid();
    tv::GridDisplay display(g, false, false);
    display.OutputMap(QString());
    tv::Map& net = *display.itsMap;
    const int w = int(net.width), h = int(net.height);
    const auto start = Clock::now();
    for (auto _ : state) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            fw::Graphics graphics(&painter, w, h);
            net.PaintMap(graphics, 1, w, h, 0, 0);
        }
        benchmark::DoNotOptimize(fw::Picture::opaquePNG(picture).size());
    }
    referenceSeconds("whole") = secondsPerIteration(state, start);
    net.Clear();
}
BENCHMARK(BM_DisplayPngWhole200x100)->Unit(benchmark::kMillisecond);

// The PNG of the display's net alone, and the net's size in pixels.
void BM_DisplayPngOnly200x100(benchmark::State& state) {
    const auto& g = pageGrid();
    tv::GridDisplay display(g, false, false);
    display.OutputMap(QString());
    qsizetype bytes = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        bytes = tv::MapExport::MakePNGStr(*display.itsMap).size();
    if (referenceSeconds("whole") > 0)
        state.counters["x_whole"] = secondsPerIteration(state, start) / referenceSeconds("whole");
    state.counters["bytes"] = double(bytes);
    state.counters["width"] = double(display.itsMap->width);
    state.counters["height"] = double(display.itsMap->height);
    display.itsMap->Clear();
}
BENCHMARK(BM_DisplayPngOnly200x100)->Unit(benchmark::kMillisecond);

} // namespace
