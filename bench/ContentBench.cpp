// The content analysis of a collection: 200 grids × 30 constructs (6,000
// rows) over 20 elements on the collection window's kind of list box, and
// the same with 400 grids. Each operation is timed on its own and printed
// with x_fill, its time over filling the same list box with as many plain
// one-cell rows, measured in the same round. Targets: every operation under
// 250 ms at 200 grids; populating at most 3 × the plain fill; with 400 grids
// at most 2.3 × the 200-grid time (x_200).
//
// Every round measures both sizes, each on a list box and content made anew
// as opening a collection makes them, one right after the other and in turns
// which goes first, so x_200 is the median of ratios taken a moment apart:
// a machine whose speed drifts between benchmarks (a shared host, a clock
// that steps) stretches both sides alike. fill_x_200 is the same ratio for
// the plain fill, what the machine itself gives twice the rows; x_200_cpu
// uses the thread's processor time; faults and faults_200 are the page
// faults the operation took at 400 and at 200 grids.
#include <algorithm>
#include <chrono>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "BenchGrids.h"
#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/ContentListBox.h"
#include "util/VersionU.h"
#include "util/ui/cListBox.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall and thread processor seconds, and page faults, at one moment.
struct Moment {
    Clock::time_point wall = Clock::now();
    double cpu = tavrobench::threadCpuSeconds();
    long faults = tavrobench::threadFaults();
};

struct Span {
    double wall = 0, cpu = 0;
    long faults = 0;
};

Span since(const Moment& start) {
    const Moment now;
    return {std::chrono::duration<double>(now.wall - start.wall).count(), now.cpu - start.cpu,
            now.faults - start.faults};
}

fw::Ref<tv::GridVector> gridSet(int grids) {
    auto set = fw::Ref<tv::GridVector>::make();
    for (int g = 0; g < grids; ++g) {
        auto grid = tvbench::randomGrid(20, 30, std::uint64_t(g + 1), true);
        grid->setData(QStringLiteral("Name"), QStringLiteral("Grid %1").arg(g));
        set->Push(grid);
    }
    return set;
}

enum class Op { Populate, Group, SortName, SortMatch, Search, SearchGrep, Export, Encode, Decode, Undo };

constexpr int kSearches = 10;

// One collection's content list: the window's list box and the content
// bound to it over the collection's grids, made anew for every measurement
// as opening a collection makes them.
class Collection {
public:
    explicit Collection(const fw::Ref<tv::GridVector>& grids)
        : mGrids(int(grids->Count())), mSet(grids), mList(nullptr, QStringLiteral("ContLB")), mView(mList) {
        mList.setHierarchical(true);
        mList.model().setMultipleSelection(true);
        mList.setWidth(600);
        mList.setHeight(400);
        mList.ExpandRow.bind([this](int r) { mContent->DoExpand(r); });
        mList.CollapseRow.bind([this](int r) { mContent->DoCollapse(r); });
        mList.CompareRows.bind(
            [this](int a, int b, int c, int& result) { return mContent->CompareRows(a, b, c, result); });
    }
    // The plain fill of as many one-cell rows as the content has.
    Span plainFill() {
        mList.deleteAllRows();
        const Moment start;
        for (int r = 0; r < mGrids * 30; ++r)
            mList.addRow(QStringLiteral("Grid"));
        const Span fill = since(start);
        mList.deleteAllRows();
        return fill;
    }

    Span measure(Op op) {
        if (op == Op::Populate) {
            const Moment start;
            populate();
            return since(start);
        }
        populate();
        if (op != Op::Group)
            groupAll();
        const QString snapshot = mContent->Encode();
        QStringList numbers;
        for (int g = 0; g < mGrids; ++g)
            numbers << QString::number(g);
        const Moment start;
        switch (op) {
        case Op::Populate: break;
        case Op::Group: groupAll(); break;
        case Op::SortName: mList.pressHeader(mContent->mColName); break;
        case Op::SortMatch: mList.pressHeader(mContent->mColMatch); break;
        // A search takes a tenth of a millisecond: each is timed as the
        // mean of ten in a row (they select the same rows each time).
        case Op::Search:
            for (int k = 0; k < kSearches; ++k)
                mContent->DoFind({QStringLiteral("left 7"), QStringLiteral("right 29"), QStringLiteral("Grid")},
                                 true, true, false, false, false);
            break;
        case Op::SearchGrep:
            for (int k = 0; k < kSearches; ++k)
                mContent->DoFind(
                    {QStringLiteral("^left 1[0-9]$"), QStringLiteral("right 2."), QStringLiteral("G.*d")}, true,
                    true, true, false, false);
            break;
        case Op::Export: benchmark::DoNotOptimize(mContent->ExportTS(0, QStringLiteral("  ")).size()); break;
        case Op::Encode: benchmark::DoNotOptimize(mContent->EncodeRecord(numbers).size()); break;
        case Op::Decode: mContent->Decode(snapshot); break;
        // Takes back the last grouping: the first grid's rows come back.
        case Op::Undo: mContent->Undo(); break;
        }
        Span span = since(start);
        if (op == Op::Search || op == Op::SearchGrep) {
            span.wall /= kSearches;
            span.cpu /= kSearches;
            span.faults /= kSearches;
        }
        return span;
    }

private:
    void populate() { mContent = tv::GridContent::Make(mView, mHost, mSet, true, 1.0, 2); }

    // Each grid's rows become one group, from the last grid up; the group
    // made last is the one row selected before the next.
    void groupAll() {
        for (int g = mGrids - 1; g >= 0; --g) {
            if (g * 30 + 30 < mList.rowCount())
                mList.setSelected(g * 30 + 30, false);
            for (int r = g * 30; r < g * 30 + 30; ++r)
                mList.setSelected(r, true);
            mContent->DoGroup();
        }
    }

    int mGrids;
    fw::Ref<tv::GridVector> mSet;
    tv::cListBox mList;
    tv::ContentListBox mView;
    tv::ContentHost mHost;
    std::shared_ptr<tv::GridContent> mContent;
};

void run(benchmark::State& state, Op op) {
    tavrobench::ensureApplication();
    tv::VersionU::gUndoMax = 50;
    const fw::Ref<tv::GridVector> sets[2] = {gridSet(200), gridSet(400)};
    std::vector<double> ms, ms400, xFill, xFill400, x200, x200Cpu, fillX200, faults, faults200;
    bool smallFirst = true;
    for (auto _ : state) {
        Span fill[2], work[2];
        for (int turn = 0; turn < 2; ++turn) {
            const int size = (turn == 0) == smallFirst ? 0 : 1;
            // The memory the other size's list left free goes back first,
            // so neither size finds room the other made.
            malloc_trim(0);
            Collection c(sets[size]);
            fill[size] = c.plainFill();
            work[size] = c.measure(op);
        }
        smallFirst = !smallFirst;
        ms.push_back(1000 * work[0].wall);
        ms400.push_back(1000 * work[1].wall);
        xFill.push_back(work[0].wall / fill[0].wall);
        xFill400.push_back(work[1].wall / fill[1].wall);
        x200.push_back(work[1].wall / work[0].wall);
        x200Cpu.push_back(work[1].cpu / work[0].cpu);
        fillX200.push_back(fill[1].wall / fill[0].wall);
        faults.push_back(double(work[1].faults));
        faults200.push_back(double(work[0].faults));
    }
    state.counters["ms"] = tavrobench::median(ms);
    state.counters["ms_400"] = tavrobench::median(ms400);
    state.counters["x_fill"] = tavrobench::median(xFill);
    state.counters["x_fill_400"] = tavrobench::median(xFill400);
    state.counters["x_200"] = tavrobench::median(x200);
    state.counters["x_200_cpu"] = tavrobench::median(x200Cpu);
    state.counters["fill_x_200"] = tavrobench::median(fillX200);
    state.counters["faults"] = tavrobench::median(faults);
    state.counters["faults_200"] = tavrobench::median(faults200);
}

#define CONTENT_BENCH(name, op)                                                                               \
    void BM_Content##name(benchmark::State& state) { run(state, Op::op); }                                   \
    BENCHMARK(BM_Content##name)->Unit(benchmark::kMillisecond)->Iterations(15)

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
