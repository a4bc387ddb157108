// A script reading the grid by key: one million gGet "NE" calls through the
// script context (target: under 3 times the reference), beside the engine's
// bare two-argument command call, one million times, run in the same
// iteration. The ratio of the two CPU times is the counter "vs_bare".
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "BenchGrids.h"
#include "ScriptBenchKit.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "script/cScriptContext.h"

namespace {

using namespace fw::script;

using tavrobench::cpuSeconds;

std::shared_ptr<TavroScript> compiled(const QString& source, std::shared_ptr<ContextObject> context, bool& failed) {
    auto s = std::make_shared<TavroScript>();
    s->setSource(source);
    s->setContext(std::move(context));
    s->onCompilerError = [&failed](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&failed](const fw::RuntimeException&, int) { failed = true; };
    s->compile();
    return s;
}

void BM_GridGetNE1M(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto context = fw::Ref<tv::cScriptContext>::make(tvbench::randomGrid(20, 10));
    bool failed = false;
    // The context owns its scripts, not the other way round.
    const std::shared_ptr<ContextObject> unowned(std::shared_ptr<void>(), context.get());
    const auto grid = compiled(QStringLiteral("Dim n As String\nFor i As Integer = 1 To 1000000\n"
                                              "n = gGet(\"NE\")\nNext"),
                               unowned, failed);
    const auto bare = compiled(QStringLiteral("Dim x As Integer\nFor i As Integer = 1 To 1000000\n"
                                              "x = hAdd(x, 1)\nNext"),
                               std::make_shared<tavrobench::BenchHost>(), failed);
    double ours = 0, reference = 0;
    for (auto _ : state) {
        double t = cpuSeconds();
        grid->run();
        ours += cpuSeconds() - t;
        state.PauseTiming();
        t = cpuSeconds();
        bare->run();
        reference += cpuSeconds() - t;
        state.ResumeTiming();
    }
    if (reference > 0)
        state.counters["vs_bare"] = ours / reference;
    if (failed)
        state.SkipWithError("script failed");
}

} // namespace

BENCHMARK(BM_GridGetNE1M)->Unit(benchmark::kMillisecond)->Iterations(3);
