// A report window appends line after line to a text area; deciding whether
// each append changed the text must not cost the whole text every time.
#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/Window.h"

namespace {

using tavrobench::ensureApplication;

void BM_TextAreaAppendLines(benchmark::State& state) {
    ensureApplication();
    const auto lines = state.range(0);
    for (auto _ : state) {
        fw::Window w(fw::WindowKind::Document, 400, 300);
        auto* area = w.add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
        int changes = 0;
        area->TextChange.bind([&] { ++changes; });
        for (std::int64_t i = 0; i < lines; ++i)
            area->appendText(QStringLiteral("line %1 of the report with some words in it\r").arg(i));
        benchmark::DoNotOptimize(changes);
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_TextAreaAppendLines)->RangeMultiplier(4)->Range(1 << 8, 1 << 12)->Complexity(benchmark::oN);

} // namespace
