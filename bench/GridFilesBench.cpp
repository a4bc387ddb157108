// Grid files must open and save in time linear in their size. Each benchmark
// reads or writes a native grid file of n × n ratings or real numbers, made
// here, and reports:
//   MB/s     the file's size over the time of one open or save;
//   x_read   that time over the time of reading the file's bytes into memory,
//            measured in the same run (the floor any reader stands on);
//   x_200    for the 1000 × 1000 file, its time over the 200 × 200 one's
//            (the file is 22 times larger; linear growth keeps this near 22).
// Times are wall-clock times; on a machine shared with other work they run
// long, so MB/s_cpu and x_200_cpu give the same from the thread's processor
// time (the CPU column).
// The First benchmarks give the same for the first open or save in a fresh
// process (tavro_bench_once, started once per sample; the median of fifteen
// samples, and beside ms and MB/s the medians of the faster and the slower
// half, _fast and _slow), beside reading the file's bytes in a fresh process: what a user
// waits for after starting the program, with no warm heap or tables; for an
// open, "faults" is the median of the page faults the child took in it; "load"
// is the machine's load average when they ran, which the wall times move with.
// B/cell is the heap the opened grid holds (its file's text gone) over its
// cells, elements and constructs with their names included.
// Targets: the 1000 × 1000 grid opens and saves at 50 MB/s or more, the
// first time as well as later, and x_200 stays at 30 or below; a grid of
// ratings holds 24 bytes a cell or less.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "framework/core/FolderItem.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace {

enum class Values { Ratings, Reals };

using Clock = std::chrono::steady_clock;

struct Times {
    Clock::time_point wall = Clock::now();
    double cpu = tavrobench::threadCpuSeconds();
};

// A folder of the run's files, removed when the program ends.
QString folder() {
    static const struct Folder {
        QString path = QDir::tempPath() + QStringLiteral("/tavro-grid-bench-") +
                       QString::number(QCoreApplication::applicationPid());
        Folder() { QDir().mkpath(path); }
        ~Folder() { QDir(path).removeRecursively(); }
    } folder;
    return folder.path;
}

void initTexts() {
    static const bool done = [] {
        tv::GeneralU::Init();
        return true;
    }();
    (void)done;
}

// A grid of n elements and m constructs (n when not given): ratings on 1..5
// with an open value now and then, or real numbers with two decimal places
// on 0..1000. With `longer`, each element's name and each pole's text is
// that many letters longer, so that a grid of one shape fills its file up
// to the cap without more elements or constructs than a grid may hold.
fw::Ref<tv::Grid> makeGrid(std::int64_t n, Values kind, std::int64_t m = -1, qsizetype longer = 0) {
    if (m < 0)
        m = n;
    initTexts();
    const QString more = longer > 0 ? QLatin1Char(' ') + QString(longer - 1, QLatin1Char('x')) : QString();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Benchmark"));
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (std::int64_t i = 0; i < n; ++i) {
        auto e = fw::Ref<tv::Element>::make();
        e->Constructor(g, QStringLiteral("Element ") + QString::number(i + 1) + more, QString(), 1);
        g->Elements->Push(fw::Variant(e));
    }
    for (std::int64_t k = 0; k < m; ++k) {
        fw::Ref<tv::Construct> c;
        if (kind == Values::Ratings) {
            auto r = fw::Ref<tv::Ratings>::make();
            r->Constructor(g, n, 1, 5, QStringLiteral("left ") + QString::number(k + 1) + more,
                           QStringLiteral("right ") + QString::number(k + 1) + more, QString(), QString());
            c = r;
        } else {
            auto f = fw::Ref<tv::Floats>::make();
            f->Constructor(g, n, 2, 0.0, 1000.0, QStringLiteral("measure ") + QString::number(k + 1), QString());
            c = f;
        }
        g->Constructs->Push(fw::Variant(c));
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t x = next();
            if (x % 97 == 0)
                c->SetValStr(i, QStringLiteral("?"));
            else if (kind == Values::Ratings)
                c->SetValStr(i, QString::number(1 + x % 5));
            else
                c->SetValStr(i, QString::number(double(x % 100000) / 100.0, 'f', 2));
        }
    }
    g->ResetSorts(true, true);
    return g;
}

struct Sample {
    fw::Ref<tv::Grid> grid;
    QString path;
    double bytes = 0;
    double readSeconds = 0;   // reading the file's bytes into memory
};

// The median of several reads of the file's bytes.
double readBytesSeconds(const QString& path) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const auto start = Clock::now();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    return times[4];
}

const Sample& sample(std::int64_t n, Values kind) {
    static std::map<std::pair<std::int64_t, int>, Sample> samples;
    auto& s = samples[{n, int(kind)}];
    if (!s.grid) {
        s.grid = makeGrid(n, kind);
        s.path = folder() + QStringLiteral("/grid-%1-%2.tgrid").arg(n).arg(int(kind));
        s.grid->Save(fw::FolderItem::fromNativePath(s.path));
        s.bytes = double(QFileInfo(s.path).size());
    }
    s.readSeconds = readBytesSeconds(s.path);
    return s;
}

// Wall and processor seconds per iteration of each benchmark by name and
// size, for x_200.
std::map<std::pair<std::string, std::int64_t>, std::pair<double, double>>& timings() {
    static std::map<std::pair<std::string, std::int64_t>, std::pair<double, double>> t;
    return t;
}

void report(benchmark::State& state, const char* name, std::int64_t n, const Sample& s, const Times& start) {
    const double iterations = double(state.iterations());
    const double wall = std::chrono::duration<double>(Clock::now() - start.wall).count() / iterations;
    const double cpu = (tavrobench::threadCpuSeconds() - start.cpu) / iterations;
    state.counters["MB/s"] = s.bytes / 1e6 / wall;
    state.counters["MB/s_cpu"] = s.bytes / 1e6 / cpu;
    state.counters["x_read"] = wall / s.readSeconds;
    state.counters["ms"] = wall * 1e3;
    state.counters["ms_cpu"] = cpu * 1e3;
    state.counters["MB"] = s.bytes / 1e6;
    timings()[{name, n}] = {wall, cpu};
    if (n == 1000) {
        const auto small = timings().find({name, 200});
        if (small != timings().end()) {
            state.counters["x_200"] = wall / small->second.first;
            state.counters["x_200_cpu"] = cpu / small->second.second;
        }
    }
}

template <Values kind>
void BM_GridOpen(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const Sample& s = sample(n, kind);
    const auto file = fw::FolderItem::fromNativePath(s.path);
    const Times start;
    for (auto _ : state) {
        auto g = tv::Grid::New();
        const std::int64_t code = g->Decode(fw::Ref<tv::cText>::make(file));
        if (code != 0 || g->Getne() != n) {
            state.SkipWithError("the grid file did not read back");
            return;
        }
        benchmark::DoNotOptimize(g);
    }
    report(state, kind == Values::Ratings ? "open ratings" : "open reals", n, s, start);
}

template <Values kind>
void BM_GridSave(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const Sample& s = sample(n, kind);
    const auto file = fw::FolderItem::fromNativePath(folder() + QStringLiteral("/saved.tgrid"));
    const Times start;
    for (auto _ : state) {
        if (!s.grid->Save(file)) {
            state.SkipWithError("the grid was not saved");
            return;
        }
    }
    report(state, kind == Values::Ratings ? "save ratings" : "save reals", n, s, start);
}

// The first open (or save) in a fresh process, in tavrobench::kFreshChildren
// children.

template <Values kind, bool save>
void BM_GridFirst(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const Sample& s = sample(n, kind);
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    const std::string path = s.path.toStdString();
    const std::string out = (folder() + QStringLiteral("/first-saved.tgrid")).toStdString();
    std::vector<double> times, reads, cpuTimes, cpuReads, faults, held;
    for (auto _ : state) {
        for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
            const auto read = tavrobench::runChild({once, "read-bytes", path});
            const auto run = save ? tavrobench::runChild({once, "grid-save", path, out})
                                  : tavrobench::runChild({once, "grid-open", path});
            if (!read.ok || !run.ok || read.numbers.size() < 2 || run.numbers.size() < 2) {
                state.SkipWithError("tavro_bench_once failed");
                return;
            }
            reads.push_back(read.numbers[0]);
            times.push_back(run.numbers[0]);
            cpuReads.push_back(read.numbers[1]);
            cpuTimes.push_back(run.numbers[1]);
            if (run.numbers.size() > 2)
                faults.push_back(run.numbers[2]);
            if (!save && run.numbers.size() > 3)
                held.push_back(run.numbers[3]);
        }
    }
    const double t = tavrobench::median(times), cpu = tavrobench::median(cpuTimes);
    tavrobench::setRateAndHalves(state, "MB/s", s.bytes / 1e6, times);
    tavrobench::setRateAndHalves(state, "MB/s_cpu", s.bytes / 1e6, cpuTimes);
    tavrobench::setMedianAndHalves(state, "ms", times, 1e3);
    tavrobench::setMedianAndHalves(state, "ms_cpu", cpuTimes, 1e3);
    state.counters["x_read"] = t / tavrobench::median(reads);
    state.counters["x_read_cpu"] = cpu / tavrobench::median(cpuReads);
    state.counters["MB"] = s.bytes / 1e6;
    if (!faults.empty())
        state.counters["faults"] = tavrobench::median(faults);
    if (!held.empty())
        state.counters["B/cell"] = tavrobench::median(held) / double(n * n);
    state.counters["load"] = tavrobench::loadAverage();
}

// The peak memory of the first open of a ratings grid in a fresh process,
// read as File › Open reads it, over the file's size: x_file_gross as it
// is, x_file less what the first open of a 2 × 2 grid grows by in the same
// run (the reader's code and tables touched for the first time, which no
// file's size makes larger), and x_file_warm for a second open in the same
// process. The reference beside them is the peak of reading the file's
// bytes alone (x_file_bytes, about 1). Args: elements, constructs, and how
// many letters longer each name and pole is. Four shapes, each at two
// sizes, the larger near the grid's cap on a file (128 MiB): a square
// (1000 × 1000, 8000 × 8000), ten elements a construct (10,000 × 1000),
// constructs of one element (250,000; 1,000,000 with poles of some 45
// letters) and elements of one construct (250,000; 1,000,000 with names of
// some 110 letters), where what each construct or element costs beside its
// values shows. Target: x_file and x_file_warm <= 8 for every shape at the
// cap, <= 4 for grids of ratings. Measured, the records read from the
// file's UTF-8 bytes with its text let go: squares 2.7-3.0, ten elements a
// construct 2.9, a million elements of one construct 4.8, a million
// one-element constructs 8.06 (250,000 of them, 14 MB, 14.3); warm opens
// at the cap 1.4-3.7 (a grid of 250,000 constructs gives its heap back
// once it goes, so that a second open grows again by some twelve times its
// file). Since a range holds its cover through one word that also keeps
// its Computed mark (48 bytes, was 64; a construct's three ranges in a
// block of 176 bytes of heap, was 224): the million one-element
// constructs 7.68 (warm 1.36), the 250,000 13.46 (warm 9.4); squares
// 2.7-3.0, ten elements a construct 2.9, a million elements of one
// construct 4.84 (250,000 of them 11.5), as before. At the peak, once
// the constructs are made (heaptrack, the million): the construct objects
// 232 MB, their poles' texts 219, their ranges 160 and range lists 66, the
// file's bytes 134 (127.5 of them touched), the table of the records 34
// and the construct list 34; the element record's reading after it holds
// about as much in place of the table (its fields 13 MB, the list of the
// constructs handed to it 16).
void BM_GridOpenPeak(benchmark::State& state) {
    const std::int64_t elements = state.range(0), constructs = state.range(1);
    const auto longer = qsizetype(state.range(2));
    const auto fileOf = [](std::int64_t e, std::int64_t c, qsizetype l) {
        const QString path = folder() + QStringLiteral("/peak-%1x%2+%3.tgrid").arg(e).arg(c).arg(l);
        if (!QFileInfo::exists(path))
            makeGrid(e, Values::Ratings, c, l)->Save(fw::FolderItem::fromNativePath(path));
        return path;
    };
    const std::string path = fileOf(elements, constructs, longer).toStdString();
    const std::string tiny = fileOf(2, 2, 0).toStdString();
    const double bytes = double(QFileInfo(QString::fromStdString(path)).size());
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    std::vector<double> gross, net, warm, alone;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto o = tavrobench::runChild({once, "grid-peak", path});
            const auto t = tavrobench::runChild({once, "grid-peak", tiny});
            const auto b = tavrobench::runChild({once, "grid-peak", path, "bytes"});
            if (!o.ok || !t.ok || !b.ok || o.numbers.size() < 2 || t.numbers.empty() || b.numbers.empty()) {
                state.SkipWithError("tavro_bench_once failed");
                return;
            }
            gross.push_back(o.numbers[0] / bytes);
            net.push_back((o.numbers[0] - t.numbers[0]) / bytes);
            warm.push_back(o.numbers[1] / bytes);
            alone.push_back(b.numbers[0] / bytes);
        }
    }
    state.counters["x_file"] = tavrobench::median(net);
    state.counters["x_file_gross"] = tavrobench::median(gross);
    state.counters["x_file_warm"] = tavrobench::median(warm);
    state.counters["x_file_bytes"] = tavrobench::median(alone);
    state.counters["MB"] = bytes / 1e6;
}

BENCHMARK(BM_GridOpenPeak)
    ->Args({1000, 1000, 0})
    ->Args({8000, 8000, 0})
    ->Args({10000, 1000, 0})
    ->Args({1, 250000, 0})
    ->Args({1, 1000000, 36})
    ->Args({250000, 1, 0})
    ->Args({1000000, 1, 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirst<Values::Ratings, false>)->Name("BM_GridOpenFirst<Ratings>")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirst<Values::Reals, false>)->Name("BM_GridOpenFirst<Reals>")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirst<Values::Ratings, true>)->Name("BM_GridSaveFirst<Ratings>")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirst<Values::Reals, true>)->Name("BM_GridSaveFirst<Reals>")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOpen<Values::Ratings>)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridOpen<Values::Reals>)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridSave<Values::Ratings>)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridSave<Values::Reals>)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
