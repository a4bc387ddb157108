// A command on many selected nodes must lay their links out in time linear in
// the net, not in the nodes times the links. The benchmark reports:
//   BM_NudgeSelection  nudging every node of a net of 20,000 nodes and
//                      30,000 links (as the arrow keys do with all selected),
//                      against laying every link of the net out once
//                      (Map::CalcLinks), the least a move of every node
//                      asks. Target: x_links <= 3 (the nudge also moves and
//                      repaints the 20,000 nodes).
// The figures are medians over the iterations.
//
// Each node's move looked through every link for the ones meeting it: 600
// million comparisons a nudge, about 100 times the reference. The links are
// now laid out once when the command is done (Map::LinkUpdates).
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"

#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_NudgeSelection(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    auto net = tv::Map::New();
    net->AddDefaults();
    for (int i = 0; i < 20000; ++i)
        net->AddNode(i % 12, (i % 100) * 120, (i / 100) * 60, 0, 0, QStringLiteral("Node %1").arg(i), QString(), 0,
                     false)->sel = 1;
    for (int i = 0; i < 30000; ++i) {
        const int a = i % 20000, b = (a * 7 + 1 + i / 20000) % 20000;
        net->AddLink(net->Nodes[a], net->Nodes[b == a ? (a + 1) % 20000 : b], 0, -1, 0, QString());
    }
    const fw::Array<fw::Ref<tv::Node>> nodes = net->GetSelectedNodes({});
    std::int64_t step = 1;
    tavrobench::medianAgainstReference(
        state, "links",
        [&] {
            const auto start = Clock::now();
            net->CalcLinks(false);
            return since(start);
        },
        "nudge",
        [&] {
            const auto start = Clock::now();
            tv::MapU::NodesNudge(nodes, step, 0);
            step = -step;
            return since(start);
        });
}
BENCHMARK(BM_NudgeSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
