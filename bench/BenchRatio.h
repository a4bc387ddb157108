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

// Long work measured against its reference together with the longest the
// event loop waited meanwhile, an iteration at a time; reported as medians:
// "reference_ms", "<name>_ms", "x_reference" (the median of each
// iteration's ratio), "<wait>_ms" and "x_<wait>" (the wait over the
// reference).
class TimesWithWait {
public:
    void add(double reference, double measured, double wait) {
        reference_.push_back(reference);
        measured_.push_back(measured);
        wait_.push_back(wait);
        ratio_.push_back(measured / reference);
        waitRatio_.push_back(wait / reference);
    }
    double referenceSeconds() const { return median(reference_); }
    double measuredSeconds() const { return median(measured_); }
    void report(benchmark::State& state, const std::string& name, const std::string& wait) const {
        state.counters["reference_ms"] = median(reference_) * 1e3;
        state.counters[name + "_ms"] = median(measured_) * 1e3;
        state.counters["x_reference"] = median(ratio_);
        state.counters[wait + "_ms"] = median(wait_) * 1e3;
        state.counters["x_" + wait] = median(waitRatio_);
    }

private:
    std::vector<double> reference_, measured_, wait_, ratio_, waitRatio_;
};

} // namespace tavrobench
