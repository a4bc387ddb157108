// Text dropped below the rows of the grid window's element list adds one
// element a line, all as one undo step, and fills the window's menus and
// value column once at the end: a large drop must cost in proportion to its
// lines, never hang. Each run drops n lines ("name TAB note") on the shown
// window of a small grid and reports:
//   x_model  the drop's time over the time of adding the same n elements to
//            a grid through the model alone, measured in the same run;
//   x_500    for 5,000 lines, the drop's time over that of 500 lines (ten
//            times the lines: linear growth keeps this near 10).
// Times are wall-clock times of the drop alone (the window is made and
// closed outside them).
// Targets: x_model stays at 10 or below (about 3 when measured), and x_500
// at 20 or below.
#include <chrono>
#include <map>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchApplication.h"
#include "bench/BenchWindows.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/ListBox.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

void setUp() { tavrobench::ensureWindows(); }

// Three elements on three rating scales.
fw::Ref<tv::Grid> smallGrid() {
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QLatin1String(name), QString(), 1);
    for (int k = 0; k < 3; ++k)
        g->AddConstruct(QStringLiteral("R"));
    g->ResetSorts(true, true);
    return g;
}

QString nameOf(std::int64_t i) { return QStringLiteral("Element ") + QString::number(i + 1); }
QString noteOf(std::int64_t i) { return QStringLiteral("note ") + QString::number(i + 1); }

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::map<std::int64_t, double>& dropTimes() {
    static std::map<std::int64_t, double> times;
    return times;
}

void BM_GridWindowDropElements(benchmark::State& state) {
    setUp();
    const std::int64_t n = state.range(0);
    QString text;
    for (std::int64_t i = 0; i < n; ++i)
        text += nameOf(i) + QLatin1Char('\t') + noteOf(i) + QLatin1Char('\n');
    double drops = 0, model = 0;
    for (auto _ : state) {
        auto grid = smallGrid();
        auto window = tv::GridWindow::New(grid);
        window->Show();
        window->InitFromGrid();
        QApplication::processEvents();
        fw::DragItem item;
        item.setText(text);
        item.dropLeft = window->LElements->width() / 2;
        item.dropTop = window->LElements->height() - 4;   // below the three rows
        const auto start = Clock::now();
        window->LElements->drop(item, Qt::CopyAction);
        const double drop = secondsSince(start);
        const bool whole = grid->Elements->Count() == 3 + n && window->LElements->rowCount() == 3 + n;
        window->Close();
        if (!whole) {
            state.SkipWithError("the drop did not add every line");
            return;
        }
        // The reference: the same elements added through the model alone.
        auto reference = smallGrid();
        const auto modelStart = Clock::now();
        for (std::int64_t i = 0; i < n; ++i)
            reference->AddElement(nameOf(i), noteOf(i), 1, QStringLiteral("?"));
        model += secondsSince(modelStart);
        drops += drop;
        state.SetIterationTime(drop);
    }
    const double iterations = double(state.iterations());
    state.counters["x_model"] = drops / model;
    state.counters["lines/s"] = double(n) * iterations / drops;
    dropTimes()[n] = drops / iterations;
    if (n == 5000 && dropTimes().count(500))
        state.counters["x_500"] = dropTimes()[n] / dropTimes()[500];
}
BENCHMARK(BM_GridWindowDropElements)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
