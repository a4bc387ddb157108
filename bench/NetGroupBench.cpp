// A net file's group record that names many sub-groups is read in time
// linear in them. The row reads one record ("<members> TAB <sub-groups>",
// as a net file's group section holds it) naming every group of a net of
// `subgroups` groups of one node each, against the same record over 1,000
// groups, measured in the same run: the time a sub-group of each.
//   small_us_a_group  the record over 1,000 groups, a sub-group's share;
//   large_us_a_group  the record over all of them, a sub-group's share;
//   x_small           large over small. Target: x_small near 1 at both
//                     sizes (the cost of a sub-group flat).
// The figures are medians over the iterations.
// Each sub-group was looked for among those named before it: at 20,000 /
// 100,000 sub-groups 8.9 / 78 us a sub-group (the record read in 0.18 /
// 7.8 s) against 0.32 at 1,000, x_small 27 / 248. A set of those named
// keeps them now: 0.09 / 0.22 us against 0.07 / 0.25, x_small 1.4 / 0.9.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGroup.h"

namespace {

constexpr int kSmallGroups = 1000;

struct GroupedNet {
    fw::Ref<tv::Map> net = fw::Ref<tv::Map>::make();
    QString record;
};

// A net of `count` nodes each in a group of its own, and the record of a
// group of all those groups.
GroupedNet groupedNet(int count) {
    GroupedNet g;
    g.net->AddDefaults();
    QStringList subs;
    for (int i = 0; i < count; ++i) {
        const fw::Ref<tv::Node> n =
            g.net->AddNode(1, 40 + (i % 200) * 140, 40 + (i / 200) * 60, 0, 0, QString::number(i), QString(), 0, false);
        g.net->AddGroup(fw::Array<fw::Ref<tv::Node>>{n});
        subs.append(QString::number(i));
    }
    g.record = QStringLiteral("\t") + subs.join(QLatin1Char(' '));
    return g;
}

// The seconds a sub-group of the record's read; the group it made is
// dissolved afterwards, untimed.
double perGroup(GroupedNet& g, int count) {
    const auto start = std::chrono::steady_clock::now();
    const fw::Ref<tv::NodeGroup> top = g.net->AddGroup(g.record, QStringLiteral("\t"));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g.net->RemoveGroup(top);
    return s / double(count);
}

void BM_GroupRecordRead(benchmark::State& state) {
    // The nodes measure their labels.
    tavrobench::ensureApplication();
    const int count = int(state.range(0));
    GroupedNet small = groupedNet(kSmallGroups);
    GroupedNet large = groupedNet(count);
    // Once each first, untimed.
    perGroup(small, kSmallGroups);
    perGroup(large, count);
    std::vector<double> smalls, larges, ratios;
    for (auto _ : state) {
        // The small record several times: once is too short to time alone.
        double s = 0;
        for (int k = 0; k < 20; ++k)
            s += perGroup(small, kSmallGroups);
        smalls.push_back(s / 20);
        larges.push_back(perGroup(large, count));
        ratios.push_back(larges.back() / smalls.back());
    }
    state.counters["small_us_a_group"] = tavrobench::median(smalls) * 1e6;
    state.counters["large_us_a_group"] = tavrobench::median(larges) * 1e6;
    state.counters["x_small"] = tavrobench::median(ratios);
}
BENCHMARK(BM_GroupRecordRead)->ArgNames({"subgroups"})->Arg(20000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
