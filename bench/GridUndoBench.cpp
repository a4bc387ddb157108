// A grid's undo step against the edit it records, on grids of 1,000 and
// 1,000,000 constructs (three elements each). Each iteration makes a run of
// edits of one construct's note, spread over the grid:
//
//   change_ms   the edits alone, with no undo step (the reference)
//   edit_ms     the same edits, each recorded as a step (opened, changed,
//               closed: GridUndoStep), as the grid window records an edit
//   undo_ms     each of those steps applied, which puts the note back (Undo)
//   x_change    edit_ms over change_ms, and x_undo undo_ms over change_ms,
//               each the median of the iterations' ratios
//   step_bytes  what one closed step keeps
//
// An edit and its undo cost what the change costs times a factor that does
// not grow with the grid: the two sizes show about the same ratios, where a
// step that held the whole grid's text grew with it a thousandfold.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchGrids.h"
#include "bench/BenchRatio.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridUndoStep.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kEdits = 2000;

void BM_GridUndoStepOfANote(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const fw::Ref<tv::Grid> g = tvbench::randomGrid(3, int(n));
    // The constructs edited, spread over the grid.
    std::vector<std::int64_t> places;
    for (int i = 0; i < kEdits; ++i)
        places.push_back((std::int64_t(i) * 7919) % n);
    std::int64_t round = 0;
    const auto noteOf = [&round](int i) { return QStringLiteral("note %1 %2").arg(round).arg(i); };
    std::vector<fw::Ref<tv::GridUndoStep>> steps;
    steps.reserve(kEdits);
    double undo = 0;
    std::vector<double> undos;
    std::vector<double> undoRatios;
    double change = 0;
    std::int64_t bytes = 0;
    tavrobench::medianAgainstReference(
        state, "change",
        [&] {
            ++round;
            const auto start = Clock::now();
            for (int i = 0; i < kEdits; ++i)
                g->Constructs->GetConstruct(places[std::size_t(i)])->note = noteOf(i);
            change = secondsSince(start);
            return change;
        },
        "edit",
        [&] {
            ++round;
            steps.clear();
            const auto start = Clock::now();
            for (int i = 0; i < kEdits; ++i) {
                auto step = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Change Construct Data"));
                step->Open();
                g->Constructs->GetConstruct(places[std::size_t(i)])->note = noteOf(i);
                step->Close();
                steps.push_back(step);
            }
            const double edit = secondsSince(start);
            bytes = steps.back()->BytesKept();
            const auto undoStart = Clock::now();
            for (auto it = steps.rbegin(); it != steps.rend(); ++it)
                (*it)->Apply();
            undo = secondsSince(undoStart);
            undos.push_back(undo);
            undoRatios.push_back(undo / change);
            steps.clear();
            return edit;
        });
    state.counters["undo_ms"] = tavrobench::median(undos) * 1000;
    state.counters["x_undo"] = tavrobench::median(undoRatios);
    state.counters["step_bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_GridUndoStepOfANote)->Arg(1000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
