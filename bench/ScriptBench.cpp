// Script engine speed: the loop, recursion, string building, command calls,
// compilation and the start of a cached run.
#include <benchmark/benchmark.h>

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

BENCHMARK(BM_ForLoop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fib25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppend1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandCalls1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedRunStart)->Unit(benchmark::kMicrosecond);

} // namespace
