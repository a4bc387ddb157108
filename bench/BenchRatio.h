#pragma once
// One operation measured against its reference in the same run: each
// iteration times the reference, then the operation (each callable returns
// its seconds); the counters give both in milliseconds ("<name>_ms") and
// their ratio ("x_<reference name>", the operation's time over the
// reference's).
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchChild.h"

namespace tavrobench {

namespace detail {

// The seconds of each iteration, reference and operation.
struct PairedTimes {
    std::vector<double> reference, measured, ratios;
};

inline PairedTimes timePaired(benchmark::State& state, const std::function<double()>& reference,
                              const std::function<double()>& measured) {
    PairedTimes t;
    for (auto _ : state) {
        t.reference.push_back(reference());
        t.measured.push_back(measured());
        t.ratios.push_back(t.measured.back() / t.reference.back());
    }
    return t;
}

inline void reportPaired(benchmark::State& state, const std::string& referenceName, const std::string& name,
                         double referenceSeconds, double seconds, double ratio) {
    state.counters[referenceName + "_ms"] = referenceSeconds * 1000;
    state.counters[name + "_ms"] = seconds * 1000;
    state.counters["x_" + referenceName] = ratio;
}

} // namespace detail

// The counters of the last iteration.
inline void againstReference(benchmark::State& state, const std::string& referenceName,
                             const std::function<double()>& reference, const std::string& name,
                             const std::function<double()>& measured) {
    const detail::PairedTimes t = detail::timePaired(state, reference, measured);
    if (!t.ratios.empty())
        detail::reportPaired(state, referenceName, name, t.reference.back(), t.measured.back(), t.ratios.back());
}

// The counters as medians over the iterations, the ratio the median of each
// iteration's ratio (its two times taken a moment apart): one iteration
// slowed by other work on a shared machine does not decide the figures.
inline void medianAgainstReference(benchmark::State& state, const std::string& referenceName,
                                   const std::function<double()>& reference, const std::string& name,
                                   const std::function<double()>& measured) {
    const detail::PairedTimes t = detail::timePaired(state, reference, measured);
    detail::reportPaired(state, referenceName, name, median(t.reference), median(t.measured), median(t.ratios));
}

} // namespace tavrobench
