// Script engine speed: the loop, recursion, string building, command calls,
// compilation, the start of a cached run, objects in cycles, and arrays and
// texts counted against the memory budget.
#include <cstdio>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "framework/script/TavroScript.h"

namespace {

using namespace fw::script;

class BenchHost : public ContextObject {
public:
    const CommandTable* commands() const override {
        static const auto t = CommandTable().add("hAdd", &BenchHost::hAdd);
        return &t;
    }
    qint64 hAdd(qint64 a, qint64 b) { return a + b; }
};

void runOnce(benchmark::State& state, const QString& src, std::shared_ptr<ContextObject> ctx = nullptr) {
    auto s = std::make_shared<TavroScript>();
    s->setSource(src);
    s->setContext(std::move(ctx));
    bool failed = false;
    s->onCompilerError = [&](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&](const fw::RuntimeException&, int) { failed = true; };
    s->compile();
    for (auto _ : state)
        s->run();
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
void BM_ArrayAppend1M(benchmark::State& st) {
    runOnce(st, QStringLiteral("Dim a(-1) As Integer\nFor i As Integer = 1 To 1000000\na.Append i\nNext"));
}
void BM_DistinctTexts1M(benchmark::State& st) {
    runOnce(st, QStringLiteral("Dim a(999999) As String\nFor i As Integer = 0 To 999999\na(i) = \"item \" + Str(i)\nNext"));
}

// The same loop in another interpreter, where one is installed: each program
// prints the seconds its loop took (start-up excluded), and the ratio to ours
// is printed beside it.
const char* const kLoopSource = "Dim x As Integer\nFor i As Integer = 1 To 10000000\nx = x + i * 2\n"
                                "If x > 1000000000 Then x = 0\nNext";
struct Other {
    const char* exe;
    const char* program;
};
const Other kOthers[] = {
    {"lua5.4", "local t = os.clock()\nlocal x = 0\nfor i = 1, 10000000 do\n x = x + i * 2\n"
               " if x > 1000000000 then x = 0 end\nend\nprint(os.clock() - t)\n"},
    {"python3", "import time\ndef loop():\n    x = 0\n    for i in range(1, 10000001):\n        x = x + i * 2\n"
                "        if x > 1000000000:\n            x = 0\n    return x\nt = time.perf_counter()\nloop()\n"
                "print(time.perf_counter() - t)\n"},
};

double otherSeconds(const QString& exe, const char* program) {
    QTemporaryFile f;
    if (!f.open())
        return -1;
    f.write(program);
    f.flush();
    const QByteArray cmd = (exe + QLatin1Char(' ') + f.fileName()).toLocal8Bit();
    FILE* p = popen(cmd.constData(), "r");
    if (!p)
        return -1;
    char buf[64] = {};
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    pclose(p);
    bool ok = false;
    const double s = got ? QByteArray(buf).trimmed().toDouble(&ok) : -1;
    return ok ? s : -1;
}

void BM_ForLoopVersus(benchmark::State& st, const Other& other, const QString& exe) {
    auto s = std::make_shared<TavroScript>();
    s->setSource(QString::fromLatin1(kLoopSource));
    s->compile();
    double ours = 0, theirs = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        s->run();
        ours = double(t.nsecsElapsed()) / 1e9;
        theirs = otherSeconds(exe, other.program);
    }
    if (theirs < 0) {
        st.SkipWithError("the other interpreter gave no time");
        return;
    }
    st.counters["script_s"] = ours;
    st.counters[std::string(other.exe) + "_s"] = theirs;
    st.counters["ratio"] = theirs / ours;
    std::printf("For loop: script %.3f s, %s %.3f s, %s / script = %.2f\n", ours, other.exe, theirs, other.exe, theirs / ours);
}

// Registered only for the interpreters found on the PATH.
const bool kOthersRegistered = [] {
    for (const Other& o : kOthers) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(o.exe));
        if (!exe.isEmpty())
            benchmark::RegisterBenchmark((std::string("BM_ForLoopVersus/") + o.exe).c_str(), BM_ForLoopVersus, o, exe)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

BENCHMARK(BM_ForLoop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fib25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppend1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandCalls1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedRunStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectCycles100K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayAppend1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistinctTexts1M)->Unit(benchmark::kMillisecond);

} // namespace
