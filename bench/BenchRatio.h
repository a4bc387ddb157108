#pragma once
// One operation measured against its reference in the same run: each
// iteration times the reference, then the operation (each callable returns
// its seconds); the counters give both in milliseconds ("<name>_ms") and
// their ratio ("x_<reference name>", the operation's time over the
// reference's).
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace tavrobench {

inline void againstReference(benchmark::State& state, const std::string& referenceName,
                             const std::function<double()>& reference, const std::string& name,
                             const std::function<double()>& measured) {
    double referenceSeconds = 0, seconds = 0;
    for (auto _ : state) {
        referenceSeconds = reference();
        seconds = measured();
    }
    state.counters[referenceName + "_ms"] = referenceSeconds * 1000;
    state.counters[name + "_ms"] = seconds * 1000;
    state.counters["x_" + referenceName] = seconds / referenceSeconds;
}

} // namespace tavrobench
