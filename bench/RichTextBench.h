#pragma once
// What the rich-text benchmarks share before they measure: the application
// and the installed benchmark fonts.
#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/RichTextKit.h"

namespace tavrobench {

// The application made and every benchmark font installed; otherwise the
// benchmark is skipped with the missing font's name, and false.
inline bool readyToMeasureText(benchmark::State& state) {
    ensureApplication();
    if (const QString missing = missingBenchFont(); !missing.isEmpty()) {
        state.SkipWithError(QStringLiteral("the font %1 is not installed").arg(missing).toStdString().c_str());
        return false;
    }
    return true;
}

} // namespace tavrobench
