// An Undo and a Redo in a grid window on screen, of a note typed into a
// construct, for grids of 1,000 and of 1,000,000 constructs of one element:
// five Undos and five Redos, each followed by the events it leaves (its
// drawing among them), while a thread of the benchmark's own asks the main
// thread for a call again and again (tavrobench::longestWait), against the
// construct list drawn again as often with the events between, measured in
// the same run. Counters:
//   pause_ms   the longest a call waited over the ten steps;
//   paint_ms   the same over the ten drawings of the list (the reference);
//   x_paint    their ratio, the median of each iteration's;
//   grown_MB   what the process holds more after the iterations' steps than
//              before them.
// Target: x_paint under 10 at both sizes (a step costs a few drawings of
// what it changed, whatever the grid's size; of the 1.8 ms left at a
// million, about 1 ms is the list finding its first row for the focus bar
// from the row last drawn again, as after any edit of a row) and grown_MB
// under 4. Measured (a machine at load 8, an -O2 build): while each step
// filled the whole window again (both lists over every construct, the
// pages, the fields), pause_ms 2.1 and 481 (x_paint 4.1 and 1,450), grown_MB
// 0.9 and 57; drawing only the row the step changed, pause_ms 0.64 and 1.8
// (x_paint 2.1 and 5.1), grown_MB 0.9 and 0.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include "bench/BenchGrids.h"
#include "bench/BenchMainThreadWait.h"
#include "bench/BenchMemory.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "framework/gui/ListBox.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace {

constexpr int kSteps = 5;

void BM_GridWindowUndoOfANote(benchmark::State& state) {
    tavrobench::ensureWindows();
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(1, int(state.range(0)));
    const fw::Ref<tv::GridWindow> window = tv::GridWindow::New(grid);
    window->Show();
    window->InitFromGrid();
    QApplication::processEvents();
    // The Constructs page, as the note is typed there.
    window->Pane_Clicked(2);
    QApplication::processEvents();
    window->RecordEdit(QStringLiteral("Change Construct Data"), [&] {
        grid->Constructs->GetConstruct(3)->note = QStringLiteral("late");
        return true;
    });
    QApplication::processEvents();
    QWidget* rows = window->LConstructs->view()->viewport();
    const std::int64_t before = tavrobench::statusBytes("VmRSS:");
    bool undone = true;
    tavrobench::medianAgainstReference(
        state, "paint",
        [&] {
            return tavrobench::longestWait([&] {
                for (int i = 0; i < 2 * kSteps; ++i) {
                    rows->repaint();
                    QApplication::processEvents();
                }
            });
        },
        "pause",
        [&] {
            return tavrobench::longestWait([&] {
                for (int i = 0; i < kSteps; ++i) {
                    undone = window->Undo() && undone;
                    QApplication::processEvents();
                    undone = window->Redo() && undone;
                    QApplication::processEvents();
                }
            });
        });
    state.counters["grown_MB"] = double(tavrobench::statusBytes("VmRSS:") - before) / (1 << 20);
    if (!undone || grid->Constructs->GetConstruct(3)->note != QStringLiteral("late"))
        state.SkipWithError("the note was not undone and done again");
    window->Close();
}

} // namespace

BENCHMARK(BM_GridWindowUndoOfANote)->Arg(1000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
