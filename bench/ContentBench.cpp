// The content analysis of a collection: 200 (and 400) grids × 30 constructs
// (6,000 rows) over 20 elements on the collection window's kind of list
// box. Each operation is timed on its own and printed with x_fill, its time
// over filling the same list box with as many plain one-cell rows, measured
// in the same iteration. Targets: every operation under 250 ms at 200 grids;
// populating at most 3 × the plain fill; at 400 grids at most 2.3 × the
// 200-grid time (compare the Arg rows).
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchGrids.h"
#include "bench/BenchApplication.h"
#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/ContentListBox.h"
#include "util/VersionU.h"
#include "util/ui/cListBox.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

fw::Ref<tv::GridVector> gridSet(int grids) {
    auto set = fw::Ref<tv::GridVector>::make();
    for (int g = 0; g < grids; ++g) {
        auto grid = tvbench::randomGrid(20, 30, std::uint64_t(g + 1), true);
        grid->setData(QStringLiteral("Name"), QStringLiteral("Grid %1").arg(g));
        set->Push(grid);
    }
    return set;
}

double plainFill(tv::cListBox& list, int rows) {
    list.deleteAllRows();
    const auto start = Clock::now();
    for (int r = 0; r < rows; ++r)
        list.addRow(QStringLiteral("Grid"));
    const double t = seconds(start);
    list.deleteAllRows();
    return t;
}

enum class Op { Populate, Group, SortName, SortMatch, Search, SearchGrep, Export, Encode, Decode, Undo };

void run(benchmark::State& state, Op op) {
    tavrobench::ensureApplication();
    tv::VersionU::gUndoMax = 50;
    const int grids = int(state.range(0));
    const auto set = gridSet(grids);
    tv::cListBox list(nullptr, QStringLiteral("ContLB"));
    list.setHierarchical(true);
    list.model().setMultipleSelection(true);
    list.setWidth(600);
    list.setHeight(400);
    tv::ContentListBox view(list);
    tv::ContentHost host;
    std::shared_ptr<tv::GridContent> content;
    list.ExpandRow.bind([&](int r) { content->DoExpand(r); });
    list.CollapseRow.bind([&](int r) { content->DoCollapse(r); });
    list.CompareRows.bind([&](int a, int b, int c, int& result) { return content->CompareRows(a, b, c, result); });
    double work = 0, fill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill += plainFill(list, grids * 30);
        Clock::time_point start;
        if (op == Op::Populate) {
            start = Clock::now();
            content = tv::GridContent::Make(view, host, set, true, 1.0, 2);
            work += seconds(start);
            state.ResumeTiming();
            continue;
        }
        content = tv::GridContent::Make(view, host, set, true, 1.0, 2);
        const auto groupAll = [&] {
            // Each grid's rows become one group, from the last grid up; the
            // group made last is the one row selected before the next.
            for (int g = grids - 1; g >= 0; --g) {
                if (g * 30 + 30 < list.rowCount())
                    list.setSelected(g * 30 + 30, false);
                for (int r = g * 30; r < g * 30 + 30; ++r)
                    list.setSelected(r, true);
                content->DoGroup();
            }
        };
        if (op != Op::Group)
            groupAll();
        const QString snapshot = content->Encode();
        if (op == Op::Undo)
            content->UndoSave(QStringLiteral("Drag"));
        start = Clock::now();
        switch (op) {
        case Op::Populate: break;
        case Op::Group: groupAll(); break;
        case Op::SortName: list.pressHeader(content->mColName); break;
        case Op::SortMatch: list.pressHeader(content->mColMatch); break;
        case Op::Search:
            content->DoFind({QStringLiteral("left 7"), QStringLiteral("right 29"), QStringLiteral("Grid")}, true, true,
                            false, false, false);
            break;
        case Op::SearchGrep:
            content->DoFind({QStringLiteral("^left 1[0-9]$"), QStringLiteral("right 2."), QStringLiteral("G.*d")},
                            true, true, true, false, false);
            break;
        case Op::Export: benchmark::DoNotOptimize(content->ExportTS(0, QStringLiteral("  ")).size()); break;
        case Op::Encode: {
            QStringList numbers;
            for (int g = 0; g < grids; ++g)
                numbers << QString::number(g);
            benchmark::DoNotOptimize(content->EncodeRecord(numbers).size());
            break;
        }
        case Op::Decode: content->Decode(snapshot); break;
        case Op::Undo: content->Undo(); break;
        }
        work += seconds(start);
        state.ResumeTiming();
    }
    state.counters["ms"] = 1000 * work / double(state.iterations());
    state.counters["x_fill"] = work / fill;
    content.reset();
}

#define CONTENT_BENCH(name, op)                                                                               \
    void BM_Content##name(benchmark::State& state) { run(state, Op::op); }                                   \
    BENCHMARK(BM_Content##name)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3)

CONTENT_BENCH(Populate, Populate);
CONTENT_BENCH(GroupEveryGrid, Group);
CONTENT_BENCH(SortByName, SortName);
CONTENT_BENCH(SortByMatch, SortMatch);
CONTENT_BENCH(SearchThreePhrases, Search);
CONTENT_BENCH(SearchThreePatterns, SearchGrep);
CONTENT_BENCH(ExportWithGroups, Export);
CONTENT_BENCH(EncodeRecord, Encode);
CONTENT_BENCH(DecodeRecord, Decode);
CONTENT_BENCH(OneUndo, Undo);

} // namespace
