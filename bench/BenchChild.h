#pragma once
// Starting the programs of bench/once/ (built beside tavro_bench) or another
// interpreter as a child process per sample, for first-use and whole-process
// figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/BenchClock.h"

namespace tavrobench {

// The folder tavro_bench runs from, where the child programs are built.
inline std::string benchFolder() {
    char buf[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path(buf, n > 0 ? size_t(n) : 0);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Quotes one argument for the shell.
inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The processor seconds (user and system) of the children ended so far.
inline double childrenCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct ChildRun {
    bool ok = false;
    double wallSeconds = 0;        // from just before the start to its end
    double cpuSeconds = 0;         // the processor time of the whole child
    double started = 0;            // the monotonic clock just before the start
    std::vector<double> numbers;   // what it printed on its first line
    // ok: it ended with 0
};

// The shell's command for a child of these words (quoted here), its errors
// left out.
inline std::string childCommand(const std::vector<std::string>& words) {
    std::string cmd = "exec";
    for (const auto& w : words)
        cmd += ' ' + quoted(w);
    return cmd + " 2>/dev/null";
}

// Runs the command and gives back all it printed; empty when it did not end
// with 0.
inline std::string runChildOutput(const std::vector<std::string>& words) {
    std::string out;
    FILE* p = popen(childCommand(words).c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    if (pclose(p) != 0)
        out.clear();
    return out;
}

// Runs the command (its words quoted here) and reads the numbers it prints.
inline ChildRun runChild(const std::vector<std::string>& words) {
    const std::string cmd = childCommand(words);
    ChildRun run;
    const double cpuBefore = childrenCpuSeconds();
    run.started = monotonicSeconds();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return run;
    char buf[256] = {};
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    const int status = pclose(p);
    run.wallSeconds = monotonicSeconds() - run.started;
    run.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    if (status != 0)
        return run;
    run.ok = true;
    const char* s = got ? buf : "";
    char* end = nullptr;
    for (double v = std::strtod(s, &end); end != s; v = std::strtod(s, &end)) {
        run.numbers.push_back(v);
        s = end;
    }
    return run;
}

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The number of fresh children a first-in-a-process row takes its median of.
// On this shared machine a fresh process meets a fast or a slow host from
// start to start (fresh memory the host must back again, a busy neighbour);
// with fifteen the median stands on the larger kind, and each half holds
// enough children to show where it stands.
constexpr int kFreshChildren = 15;

// The medians of the lower and of the upper half of the samples (of an odd
// count the middle one belongs to neither). Of times, the fast and the slow
// children: a run shows whether its median met the line with the machine's
// fast processes or fell among its slow ones.
struct Halves {
    double low = 0, high = 0;
};

inline Halves halves(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto half = std::ptrdiff_t(v.size() / 2);
    if (half == 0)
        return {median(v), median(v)};
    return {median({v.begin(), v.begin() + half}), median({v.end() - half, v.end()})};
}

// Sets key to the samples' median and key_fast and key_slow to their
// halves' (a time or a ratio of times: the fast half is the lower), each
// times scale.
// (A template, so that the child programs, which link no benchmark library,
// may include this file.)
template <class State>
void setMedianAndHalves(State& state, const std::string& key, const std::vector<double>& samples,
                               double scale = 1) {
    const Halves h = halves(samples);
    state.counters[key] = median(samples) * scale;
    state.counters[key + "_fast"] = h.low * scale;
    state.counters[key + "_slow"] = h.high * scale;
}

// Sets key to amount over the samples' median (a rate of times: megabytes a
// second) and key_fast and key_slow to amount over their halves' medians.
template <class State>
void setRateAndHalves(State& state, const std::string& key, double amount,
                             const std::vector<double>& seconds) {
    const Halves h = halves(seconds);
    state.counters[key] = amount / median(seconds);
    state.counters[key + "_fast"] = amount / h.low;
    state.counters[key + "_slow"] = amount / h.high;
}

} // namespace tavrobench
