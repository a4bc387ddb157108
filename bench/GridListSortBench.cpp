// A heading click on the grid window's construct list sorts its rows on
// screen, each row's texts read from its construct as the list shows them.
// Each run sorts the list of a grid of n one-element constructs by its left
// poles (text), then by its numbers, and reports:
//   x_ref      the pole sort's time over sorting the same n pole texts
//              alone in the list's text order (a stable sort comparing with
//              fw::compareText), measured in the same run;
//   x_stored   the pole sort's time over that of a list of the same rows
//              whose cells hold their texts (as the construct list's did);
//   x_ref_num  the number sort's time over the pole texts' reference;
//   ms_text, ms_number  the sorts' times.
// Two sizes: the ratios should stay put as n grows (n log n all).
// Target: x_stored at 1 or below.
// Measured (a machine at load 5, a debug build): 50,000 and 200,000
// constructs, x_stored 0.58 and 0.30, x_ref 1.9 and 1.7, x_ref_num 3.6 and
// 3.9 (ms_text 21 and 83, ms_number 39 and 192). Before, when a sort read
// each row's text from its construct at every comparison, x_stored 1.97
// and 1.68 (ms_text 91 and 484); the sorted column's texts are now read
// once a row before the sort.
// Those figures were of lists whose rows past 16,383 showed constructs 0 …
// 16,383 again (an order entry's number was cut to 14 bits), so a list of
// 200,000 held 16,384 different texts. With every row its own construct
// (a machine at load 13, an -O2 build): 50,000 and 200,000 constructs,
// x_stored 0.84 and 0.77–0.81, ms_text 35 and 238–271, ms_number 44 and
// 200; the same machine and build before, 0.78 and 0.63, 28 and 122, 64
// and 294.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchGrids.h"
#include "bench/BenchWindows.h"
#include "framework/core/Text.h"
#include "framework/gui/ListBox.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_GridWindowSortConstructs(benchmark::State& state) {
    tavrobench::ensureWindows();
    const int n = int(state.range(0));
    double text = 0, number = 0, reference = 0, stored = 0;
    const auto before = [](const QString& a, const QString& b) { return fw::compareText(a, b) < 0; };
    for (auto _ : state) {
        auto grid = tvbench::randomGrid(1, n, 25, true);
        // The reference sorts the poles from the list's first order, the
        // constructs' own.
        std::vector<QString> poles;
        poles.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            poles.push_back(grid->Constructs->GetConstruct(k)->GetEndRangeStr(false));
        auto window = tv::GridWindow::New(grid);
        window->Show();
        window->InitFromGrid();
        QApplication::processEvents();
        fw::ListBox* list = window->LConstructs;
        auto start = Clock::now();
        list->pressHeader(tv::GridWindow::kConstructLeftColumn);
        text += secondsSince(start);
        std::vector<QString> shown;
        shown.reserve(size_t(n));
        for (int r = 0; r < list->rowCount(); ++r)
            shown.push_back(list->cell(r, tv::GridWindow::kConstructLeftColumn));
        start = Clock::now();
        list->pressHeader(tv::GridWindow::kConstructNumberColumn);
        number += secondsSince(start);
        const bool sorted = int(shown.size()) == n && std::is_sorted(shown.begin(), shown.end(), before) &&
                            list->cell(0, 0).trimmed() == QLatin1String("1") &&
                            list->cell(n - 1, 0).trimmed() == QString::number(n);
        window->Close();
        if (!sorted) {
            state.SkipWithError("the list did not sort");
            return;
        }
        // A list of the same rows whose cells hold their texts.
        fw::ListBoxModel kept;
        kept.setColumnCount(2);
        for (int k = 0; k < n; ++k)
            kept.addRow(QStringList{QString::number(k + 1), poles[size_t(k)]});
        start = Clock::now();
        kept.pressHeader(1);
        stored += secondsSince(start);
        start = Clock::now();
        std::stable_sort(poles.begin(), poles.end(), before);
        reference += secondsSince(start);
        benchmark::DoNotOptimize(poles.data());
    }
    const double iterations = double(state.iterations());
    state.counters["x_ref"] = text / reference;
    state.counters["x_ref_num"] = number / reference;
    state.counters["x_stored"] = text / stored;
    state.counters["ms_text"] = 1e3 * text / iterations;
    state.counters["ms_number"] = 1e3 * number / iterations;
}

BENCHMARK(BM_GridWindowSortConstructs)->Arg(50000)->Arg(200000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
