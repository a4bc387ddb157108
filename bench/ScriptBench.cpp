// Script engine speed: the loop, recursion, string building, command calls,
// compilation, the compilation of many declarations (x_half: twice the
// declarations against the time for half; target at most 2.5), the start of
// a cached run, objects in cycles, arrays and texts counted against the
// memory budget, a text built by a chain of appends at two sizes, a text's
// characters walked one by one at two sizes, and six
// programs beside Lua and CPython.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStandardPaths>

#include "BenchChild.h"
#include "ScriptBenchKit.h"
#include "framework/core/Dictionary.h"
#include "framework/script/TavroScript.h"

namespace {

using namespace fw::script;

using tavrobench::BenchHost;
using tavrobench::cpuSeconds;
using tavrobench::heapBytes;
using tavrobench::VersusHost;

// Runs the script once per iteration. With a reference (the same work in
// plain C++), that runs beside it, untimed, and "vs_cpp" is the ratio of the
// script's CPU time to the reference's.
void runOnce(benchmark::State& state, const QString& src, std::shared_ptr<ContextObject> ctx = nullptr,
             void (*reference)() = nullptr) {
    auto s = std::make_shared<TavroScript>();
    s->setSource(src);
    s->setContext(std::move(ctx));
    bool failed = false;
    s->onCompilerError = [&](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&](const fw::RuntimeException&, int) { failed = true; };
    s->compile();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        double t = cpuSeconds();
        s->run();
        ours += cpuSeconds() - t;
        if (reference) {
            state.PauseTiming();
            t = cpuSeconds();
            reference();
            theirs += cpuSeconds() - t;
            state.ResumeTiming();
        }
    }
    if (reference && theirs > 0)
        state.counters["vs_cpp"] = ours / theirs;
    if (failed)
        state.SkipWithError("script failed");
}

void BM_ForLoop10M(benchmark::State& st) {  // target ≤ 1 s
    runOnce(st, QStringLiteral("Dim x As Integer\nFor i As Integer = 1 To 10000000\nx = x + i * 2\n"
                               "If x > 1000000000 Then x = 0\nNext"));
}
void BM_Fib25(benchmark::State& st) {  // target ≤ 0.5 s
    runOnce(st, QStringLiteral("Function Fib(n As Integer) As Integer\nIf n < 2 Then Return n\n"
                               "Return Fib(n - 1) + Fib(n - 2)\nEnd Function\nDim r As Integer = Fib(25)"));
}
void BM_StringAppend1M(benchmark::State& st) {  // target ≤ 0.3 s
    runOnce(st, QStringLiteral("Dim s As String\nFor i As Integer = 1 To 1000000\ns = s + \"x\"\nNext"));
}
// A text built by a chain that starts with the variable (s = s + Str(i) +
// ","), at 10,000 and at 40,000 appends in one iteration: x_growth, the
// second's CPU time over the first's, 4 when the work grows as the text
// does (it was 83 when every statement copied the whole text).
QString appendChain(int n) {
    return QStringLiteral("Dim s As String\nFor i As Integer = 1 To %1\ns = s + Str(i) + \",\"\nNext").arg(n);
}
void BM_AppendChainGrowth(benchmark::State& st) {
    auto small = std::make_shared<TavroScript>(), large = std::make_shared<TavroScript>();
    small->setSource(appendChain(10000));
    large->setSource(appendChain(40000));
    if (!small->compile() || !large->compile()) {
        st.SkipWithError("the script does not compile");
        return;
    }
    double a = 0, b = 0;
    for (auto _ : st) {
        double t = cpuSeconds();
        small->run();
        a += cpuSeconds() - t;
        t = cpuSeconds();
        large->run();
        b += cpuSeconds() - t;
    }
    st.counters["small_ms"] = a * 1e3 / double(st.iterations());
    st.counters["large_ms"] = b * 1e3 / double(st.iterations());
    if (a > 0)
        st.counters["x_growth"] = b / a;
}
// A text's characters taken one by one with Mid, forward and back, and
// counted with Len as a text grows: "wide" is a text that holds characters
// of two code units (an emoji among every four letters), "narrow" the same
// length in letters alone. At 10,000 and at 40,000 characters: x_growth, the
// wide text's second time over its first, 4 when a loop walks the text once
// (16 when each Mid walked it from its start); x_narrow, the wide text's
// time over the narrow one's at the larger size.
QString characterWalk(int n, bool wide) {
    return QStringLiteral("Dim unit As String = %1\nDim s As String\nFor i As Integer = 1 To %2\n"
                          "s = s + unit\nIf Len(s) < i Then Print \"short\"\nNext\n"
                          "Dim out As String\nFor i As Integer = 1 To Len(s)\nout = out + Mid(s, i, 1)\nNext\n"
                          "For i As Integer = Len(s) DownTo 1\nout = Mid(s, i, 1)\nNext")
        .arg(wide ? QStringLiteral("\"abc\" + Chr(&h1F600)") : QStringLiteral("\"abcd\""))
        .arg(n / 4);
}
void BM_CharacterWalkGrowth(benchmark::State& st) {
    std::shared_ptr<TavroScript> scripts[3];
    const QString sources[3] = {characterWalk(10000, true), characterWalk(40000, true), characterWalk(40000, false)};
    for (int k = 0; k < 3; ++k) {
        scripts[k] = std::make_shared<TavroScript>();
        scripts[k]->setSource(sources[k]);
        if (!scripts[k]->compile()) {
            st.SkipWithError("the script does not compile");
            return;
        }
    }
    double times[3] = {0, 0, 0};
    for (auto _ : st) {
        for (int k = 0; k < 3; ++k) {
            const double t = cpuSeconds();
            scripts[k]->run();
            times[k] += cpuSeconds() - t;
        }
    }
    st.counters["small_ms"] = times[0] * 1e3 / double(st.iterations());
    st.counters["large_ms"] = times[1] * 1e3 / double(st.iterations());
    if (times[0] > 0)
        st.counters["x_growth"] = times[1] / times[0];
    if (times[2] > 0)
        st.counters["x_narrow"] = times[1] / times[2];
}
void BM_CommandCalls1M(benchmark::State& st) {  // target ≤ 0.2 s
    runOnce(st, QStringLiteral("Dim x As Integer\nFor i As Integer = 1 To 1000000\nx = hAdd(x, 1)\nNext"),
            std::make_shared<BenchHost>());
}
void BM_Compile5000Lines(benchmark::State& st) {  // target ≤ 100 ms
    QString src = QStringLiteral("Dim x As Integer\n");
    for (int k = 0; k < 1250; ++k)
        src += QStringLiteral("x = x + %1\nIf x > 100 Then\nx = x - 1\nEnd If\n").arg(k);
    for (auto _ : st) {
        auto s = std::make_shared<TavroScript>();
        s->setSource(src);
        benchmark::DoNotOptimize(s->compile());
    }
}
// A script of n globals, each used, and one class of n fields and n
// methods, each used, compiled against one of 2n (CPU times, the faster of
// the iterations): x_half, the ratio, at most 2.5. Each declaration and use
// once searched every name declared before it, and each field written as
// "name As Type" moved every later token of the script: this script took
// 4.7 s for 5,000 and 26 s for 10,000; now 0.16 s and 0.31 s.
QString declarations(int n) {
    QString src;
    for (int i = 0; i < n; ++i)
        src += QStringLiteral("Dim v%1 As Integer = %1\n").arg(i);
    src += QStringLiteral("Class C\n");
    for (int i = 0; i < n; ++i)
        src += QStringLiteral("X%1 As Integer\nFunction M%1() As Integer\nReturn %1\nEnd Function\n").arg(i);
    src += QStringLiteral("End Class\nDim c As New C\n");
    for (int i = 0; i < n; ++i)
        src += QStringLiteral("v%1 = v%1 + c.M%1()\nc.X%1 = v%1\n").arg(i);
    return src;
}
void BM_CompileManyDeclarations(benchmark::State& st) {
    constexpr int kHalf = 5000;
    const QString sources[2] = {declarations(kHalf), declarations(2 * kHalf)};
    double best[2] = {0, 0};
    for (auto _ : st) {
        for (int k = 0; k < 2; ++k) {
            auto s = std::make_shared<TavroScript>();
            s->setSource(sources[k]);
            const double t = cpuSeconds();
            if (!s->compile())
                st.SkipWithError("the script did not compile");
            const double took = cpuSeconds() - t;
            best[k] = best[k] > 0 ? std::min(best[k], took) : took;
        }
    }
    st.counters["half_ms"] = best[0] * 1000;
    st.counters["whole_ms"] = best[1] * 1000;
    st.counters["x_half"] = best[0] > 0 ? best[1] / best[0] : 0;
}
void BM_CachedRunStart(benchmark::State& st) {  // target ≤ 20 µs
    runOnce(st, QStringLiteral("Dim x As Integer = 1"));
}
// 100,000 pairs of objects that point at each other, all freed when the run
// ends: the cost of making tracked objects and of breaking their cycles.
void BM_ObjectCycles100K(benchmark::State& st) {
    runOnce(st, QStringLiteral("Class Node\nOther As Node\nEnd Class\nFor i As Integer = 1 To 100000\n"
                               "Dim a As New Node\nDim b As New Node\na.Other = b\nb.Other = a\nNext"));
}

// Growing an array one element at a time, and filling one with texts made
// one by one: what counting them against the run's memory budget costs.
// Each beside the same work in plain C++.
void appendInCpp() {
    std::vector<std::int64_t> a;
    for (std::int64_t i = 1; i <= 1000000; ++i)
        a.push_back(i);
    benchmark::DoNotOptimize(a.data());
}
void textsInCpp() {
    std::vector<QString> a(1000000);
    for (int i = 0; i < 1000000; ++i)
        a[size_t(i)] = QStringLiteral("item ") + QString::number(i);
    benchmark::DoNotOptimize(a.data());
}
void BM_ArrayAppend1M(benchmark::State& st) {
    runOnce(st, QStringLiteral("Dim a(-1) As Integer\nFor i As Integer = 1 To 1000000\na.Append i\nNext"), nullptr, &appendInCpp);
}
void BM_DistinctTexts1M(benchmark::State& st) {
    runOnce(st, QStringLiteral("Dim a(999999) As String\nFor i As Integer = 0 To 999999\na(i) = \"item \" + Str(i)\nNext"), nullptr,
            &textsInCpp);
}

// A dictionary of 100,000 text keys emptied key by key, in the order they
// were added, against filling it (x_fill, CPU times). Target: 2 or less.
// Each removal once moved every later entry up and renumbered the index, so
// emptying took time by the square of the size: 10,000 keys 1.1 s, 40,000
// 18 s; now emptying 100,000 takes about 0.6 of the time filling them does.
void BM_DictionaryRemoveAll100K(benchmark::State& st) {
    constexpr int kKeys = 100000;
    std::vector<fw::Variant> keys;
    keys.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i)
        keys.emplace_back(QStringLiteral("key") + QString::number(i));
    double fill = 0, removal = 0;
    for (auto _ : st) {
        auto d = fw::Dictionary::create();
        double t = cpuSeconds();
        for (int i = 0; i < kKeys; ++i)
            d->setValue(keys[size_t(i)], i);
        fill += cpuSeconds() - t;
        t = cpuSeconds();
        for (const auto& key : keys)
            d->remove(key);
        removal += cpuSeconds() - t;
        if (d->count() != 0)
            st.SkipWithError("keys were left");
    }
    if (fill > 0)
        st.counters["x_fill"] = removal / fill;
}

// The same programs in other interpreters: bench/script/<name>.tvs is ours,
// <name>.lua and <name>.py the same work in Lua 5.4 and CPython (make bench
// installs both when missing). Each of theirs prints the CPU seconds its
// work took, start-up excluded, and for "strings" also the bytes its array
// held; ours is the CPU time of the run, and the bytes the array holds are
// what the heap grew by when the script calls hHeldNow. One line per program
// gives the three CPU times and the ratios ours / theirs.
// Theirs run in fresh processes, and so does ours for the ratios
// (tavro_script_once --timed: the run alone, as theirs print it). Run here
// instead, after the other benchmarks of this process, a program that makes
// many small allocations took up to twice as long (100,000 dictionary keys:
// 0.04 s fresh, 0.07-0.15 s here; freeing 200,000 small texts five times as
// long), on a heap cut up by the work before it; that figure is given beside
// the ratios as "here".
// Beside them, the whole process as a user starting a script meets it: our
// engine's program alone (tavro_script_once) running the file in a fresh
// process, start, first run with a fresh heap and exit, against lua5.4
// running its file the same way (the medians of the runs' wall times,
// "process_s" and "process_lua_s", their ratio "process_lua_ratio", and the
// processor times' ratio "process_lua_ratio_cpu"). Both are whole-process
// wall times, so they move with the machine's load; the line gives the load
// average when measured. Target: process_lua_ratio 1.2 or less for fib.
// On the shared machine the same process runs at one of two speeds, the slow
// about 1.6 times the fast, switching every few tenths of a second; with five
// samples a side the two medians often fell in different speeds, and with
// more, about as many samples in each speed, a side's median still jumps
// between them. So each of the kVersusRuns turns starts kVersusProcessPairs
// pairs of processes, the side that goes first changing from pair to pair,
// and the ratios are the medians of the pairs' ratios (the two processes of
// a pair mostly meet the same speed); "process_medians_ratio" is the ratio
// of the two medians beside it.
constexpr int kVersusRuns = 5;
constexpr int kVersusProcessPairs = 4;
struct Versus {
    const char* name;
    const char* what;
};
const Versus kVersus[] = {
    {"loop", "10M integer loop"},
    {"fib", "recursive fib(30)"},
    {"matrix", "300x300 Double matrix product"},
    {"strings", "1M string array with Join"},
    {"dict", "dictionary of 100k string keys"},
    {"concat", "40k appends s = s + Str(i) + \",\""},
};

struct Theirs {
    double seconds = -1;
    double held = -1;
};

Theirs theirRun(const QString& exe, const QString& program) {
    const QByteArray cmd = (exe + QLatin1Char(' ') + program).toLocal8Bit();
    FILE* p = popen(cmd.constData(), "r");
    if (!p)
        return {};
    char buf[128] = {};
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    pclose(p);
    const QList<QByteArray> parts = got ? QByteArray(buf).simplified().split(' ') : QList<QByteArray>();
    Theirs t;
    bool ok = false;
    if (!parts.isEmpty() && (t.seconds = parts[0].toDouble(&ok), !ok))
        t.seconds = -1;
    if (parts.size() > 1 && (t.held = parts[1].toDouble(&ok), !ok))
        t.held = -1;
    return t;
}

QString benchFile(const char* name, const char* ext) {
    return QStringLiteral(TAVRO_BENCH_DIR "/script/%1.%2").arg(QLatin1String(name), QLatin1String(ext));
}

void BM_Versus(benchmark::State& st, const Versus& v) {
    QFile f(benchFile(v.name, "tvs"));
    if (!f.open(QIODevice::ReadOnly)) {
        st.SkipWithError("the script is missing");
        return;
    }
    auto host = std::make_shared<VersusHost>();
    auto s = std::make_shared<TavroScript>();
    s->setSource(QString::fromUtf8(f.readAll()));
    s->setContext(host);
    bool failed = false;
    s->onCompilerError = [&](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&](const fw::RuntimeException&, int) { failed = true; };
    if (!s->compile() || failed) {
        st.SkipWithError("the script does not compile");
        return;
    }
    // The programs run kVersusRuns times on each side, the three sides taking
    // turns so that a change in the machine's load falls on all of them, and
    // each side keeps its best (least) CPU time.
    struct Side {
        const char* exe;
        const char* ext;
        QString path;
        Theirs best;
    };
    Side sides[] = {{"lua5.4", "lua", {}, {}}, {"python3", "py", {}, {}}};
    for (Side& side : sides)
        side.path = QStandardPaths::findExecutable(QString::fromLatin1(side.exe));
    double here = -1, ours = -1, oursHeld = -1;
    // Whole processes: ours and Lua's, taking turns with the runs above.
    const std::string scriptOnce = tavrobench::benchFolder() + "/tavro_script_once";
    const std::string ourFile = benchFile(v.name, "tvs").toStdString();
    const std::string luaFile = benchFile(v.name, "lua").toStdString();
    std::vector<double> process, processCpu, luaProcess, luaProcessCpu, pairRatio, pairRatioCpu;
    bool oursRunsAlone = true;
    for (auto _ : st) {
        for (int run = 0; run < kVersusRuns && !failed; ++run) {
            host->base = heapBytes();
            const double t = cpuSeconds();
            s->run();
            const double one = cpuSeconds() - t;
            if (here < 0 || one < here)
                here = one;
            st.PauseTiming();
            const auto fresh = tavrobench::runChild({scriptOnce, "--timed", ourFile});
            if (fresh.ok && fresh.numbers.size() >= 2 && (ours < 0 || fresh.numbers[0] < ours)) {
                ours = fresh.numbers[0];
                oursHeld = fresh.numbers[1];
            }
            const auto whole = [](const std::string& exe, const std::string& file, std::vector<double>& wall,
                                  std::vector<double>& cpu) {
                const auto r = tavrobench::runChild({exe, file});
                if (r.ok) {
                    wall.push_back(r.wallSeconds);
                    cpu.push_back(r.cpuSeconds);
                }
                return r.ok;
            };
            const std::string lua = sides[0].path.toStdString();
            // A program that needs the benchmark's host (hDict, hHeldNow)
            // fails in the runner: its Lua side is not run for nothing.
            for (int pair = 0; pair < kVersusProcessPairs && oursRunsAlone; ++pair) {
                const bool oursFirst = (run * kVersusProcessPairs + pair) % 2 == 0;
                const std::pair before(process.size(), luaProcess.size());
                if (oursFirst)
                    oursRunsAlone = whole(scriptOnce, ourFile, process, processCpu);
                if (!lua.empty() && oursRunsAlone)
                    whole(lua, luaFile, luaProcess, luaProcessCpu);
                if (!oursFirst)
                    oursRunsAlone = whole(scriptOnce, ourFile, process, processCpu);
                if (process.size() == before.first + 1 && luaProcess.size() == before.second + 1) {
                    pairRatio.push_back(process.back() / luaProcess.back());
                    pairRatioCpu.push_back(processCpu.back() / luaProcessCpu.back());
                }
            }
            for (Side& side : sides) {
                const Theirs t = side.path.isEmpty() ? Theirs{} : theirRun(side.path, benchFile(v.name, side.ext));
                if (t.seconds > 0 && (side.best.seconds <= 0 || t.seconds < side.best.seconds))
                    side.best = t;
            }
            st.ResumeTiming();
        }
    }
    if (failed) {
        st.SkipWithError("the script failed");
        return;
    }
    // Without a fresh run (the runner missing or failing), the figures of
    // this process stand in.
    if (ours < 0) {
        ours = here;
        oursHeld = double(host->held);
    }
    st.counters["script_s"] = ours;
    st.counters["script_here_s"] = here;
    QString line = QStringLiteral("%1  CPU: script %2 s (here %3 s)")
                       .arg(QLatin1String(v.what), -32)
                       .arg(ours, 0, 'f', 3)
                       .arg(here, 0, 'f', 3);
    if (oursHeld >= 0)
        line += QStringLiteral(" %1 MB").arg(oursHeld / 1e6, 0, 'f', 1);
    for (const Side& side : sides) {
        const Theirs& t = side.best;
        if (t.seconds <= 0) {
            line += QStringLiteral(" | %1 none").arg(QLatin1String(side.exe));
            continue;
        }
        st.counters[std::string(side.ext) + "_ratio"] = ours / t.seconds;
        line += QStringLiteral(" | %1 %2 s, ours/theirs %3")
                    .arg(QLatin1String(side.exe))
                    .arg(t.seconds, 0, 'f', 3)
                    .arg(ours / t.seconds, 0, 'f', 2);
        if (t.held > 0 && oursHeld >= 0)
            st.counters[std::string(side.ext) + "_mem_ratio"] = oursHeld / t.held;
        if (t.held > 0 && oursHeld >= 0)
            line += QStringLiteral(", %1 MB, ours/theirs %2")
                        .arg(t.held / 1e6, 0, 'f', 1)
                        .arg(oursHeld / t.held, 0, 'f', 2);
    }
    if (!pairRatio.empty()) {
        const double p = tavrobench::median(process), l = tavrobench::median(luaProcess);
        const double ratio = tavrobench::median(pairRatio), ratioCpu = tavrobench::median(pairRatioCpu);
        st.counters["process_s"] = p;
        st.counters["process_lua_s"] = l;
        st.counters["process_lua_ratio"] = ratio;
        st.counters["process_lua_ratio_cpu"] = ratioCpu;
        st.counters["process_medians_ratio"] = p / l;
        const double load = tavrobench::loadAverage();
        st.counters["load"] = load;
        line += QStringLiteral(" | whole process %1 s, lua5.4 %2 s, ours/theirs %3 (CPU %4; of the medians %5) at load %6")
                    .arg(p, 0, 'f', 3)
                    .arg(l, 0, 'f', 3)
                    .arg(ratio, 0, 'f', 2)
                    .arg(ratioCpu, 0, 'f', 2)
                    .arg(p / l, 0, 'f', 2)
                    .arg(load, 0, 'f', 1);
    }
    std::printf("%s\n", line.toLocal8Bit().constData());
}

const bool kVersusRegistered = [] {
    for (const Versus& v : kVersus)
        benchmark::RegisterBenchmark((std::string("BM_Versus/") + v.name).c_str(), BM_Versus, v)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

BENCHMARK(BM_ForLoop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fib25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppend1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendChainGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterWalkGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandCalls1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileManyDeclarations)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CachedRunStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectCycles100K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayAppend1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistinctTexts1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryRemoveAll100K)->Unit(benchmark::kMillisecond);

} // namespace
