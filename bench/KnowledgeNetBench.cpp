// Knowledge nets: (1) the model count of 8 exactly-one pairs and 8 free
// nodes (65,536 models) beside a depth-first count of the same clauses over
// plain arrays (target: at most 4 times the reference); (2) building a
// knowledge net over 2,000 nodes, 4,000 links and 50 contexts nested five
// deep, with its listing into the in-memory log, beside encoding the same
// net (target: at most 3 times); (3) the time one search budget takes to run out (target:
// under 2 s); (4) the probe tables of 20 open, unlinked nodes (some 1.8
// million rows of models unbounded), which the row budget stops (targets:
// under 1 s, and the peak resident size grows by under 100 MB); (5) building
// a knowledge net of 20,000 contexts side by side, each around one concept,
// beside 10,000 (x_half, target at most 3: each context finds what is
// inside it without looking at every node; about 2.4, for the contexts of a
// column still share one span of left edges, and 5 when each looked at all).
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "BenchMemory.h"
#include "BenchRatio.h"
#include "framework/core/Exceptions.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "text/LogStream.h"
#include "text/Style.h"
#include "net/knowledge/KNet.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

fw::Ref<tv::Map> logicNet() {
    auto net = tv::Map::New();
    for (const char* name : {"Concept", "Context"})
        net->AddStyle(tv::Style::Make(QLatin1String(name), 0, 0, QStringLiteral("Geneva"), fw::Color(), 9, 0,
                                      fw::Color(), fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString()));
    for (int k = 1; k <= 13; ++k)
        net->AddLinkStyle(QStringLiteral("R%1").arg(k), 1, fw::Color(), fw::Color());
    return net;
}

QString linkRoles() {
    QStringList names;
    for (int k = 1; k <= 13; ++k)
        names << QStringLiteral("R%1").arg(k);
    return names.join(QLatin1Char(';'));
}

// Depth-first count of the models of "exactly one of a and b" pairs and free
// variables: the assignment copied at each choice, unit propagation over the
// implications of each literal.
struct ReferenceCount {
    int n;
    std::vector<std::vector<int>> implied;   // literal 2v (true) / 2v+1 (false) → literals
    std::int64_t count = 0;

    bool propagate(std::vector<signed char>& value, int literal) {
        std::vector<int> queue{literal};
        while (!queue.empty()) {
            const int l = queue.back();
            queue.pop_back();
            const int v = l / 2;
            const signed char want = (l % 2 == 0) ? 1 : 2;
            if (value[std::size_t(v)] == want)
                continue;
            if (value[std::size_t(v)] != 0)
                return false;
            value[std::size_t(v)] = want;
            for (int next : implied[std::size_t(l)])
                queue.push_back(next);
        }
        return true;
    }
    void search(const std::vector<signed char>& value) {
        int v = 0;
        while (v < n && value[std::size_t(v)] != 0)
            ++v;
        if (v == n) {
            ++count;
            return;
        }
        for (int side = 1; side >= 0; --side) {
            std::vector<signed char> copy = value;
            if (propagate(copy, 2 * v + side))
                search(copy);
        }
    }
};

void BM_KnowledgeModels(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    auto net = logicNet();
    std::vector<fw::Ref<tv::Node>> nodes;
    for (int i = 0; i < 24; ++i)
        nodes.push_back(net->AddNode(0, 100 * i, 0, 50, 30, QStringLiteral("N%1").arg(i), QString(), 0, false));
    ReferenceCount reference{24, std::vector<std::vector<int>>(48)};
    for (int p = 0; p < 8; ++p) {
        const int a = 2 * p, b = 2 * p + 1;
        net->AddLink(nodes[std::size_t(a)], nodes[std::size_t(b)], 7, -1, 0, QString());   // role 8
        reference.implied[std::size_t(2 * a)].push_back(2 * b + 1);
        reference.implied[std::size_t(2 * a + 1)].push_back(2 * b);
        reference.implied[std::size_t(2 * b)].push_back(2 * a + 1);
        reference.implied[std::size_t(2 * b + 1)].push_back(2 * a);
    }
    auto k = fw::Ref<tv::KNet>::make(net, QString(), QStringLiteral("Concept;Context"), linkRoles(), false);
    tv::GeneralU::CloseLog();
    std::int64_t counted = 0;
    tavrobench::againstReference(
        state, "arrays",
        [&] {
            const auto t0 = Clock::now();
            reference.count = 0;
            reference.search(std::vector<signed char>(24, 0));
            benchmark::DoNotOptimize(reference.count);
            return since(t0);
        },
        "models", [&] {
            const auto t0 = Clock::now();
            counted = k->kGet({fw::Variant(QStringLiteral("Models")), fw::Variant(QStringLiteral("0"))}, {}, {}, {})
                          .toString()
                          .section(QLatin1Char('\t'), 0, 0)
                          .toLongLong();
            return since(t0);
        });
    state.counters["models"] = double(counted);
    state.counters["reference_models"] = double(reference.count);
}

void BM_KnowledgeCreate(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    auto net = logicNet();
    // 50 contexts: ten houses of five rooms, each room inside the one before,
    // the innermost room of each holding 195 concepts.
    for (int house = 0; house < 10; ++house)
        for (int room = 0; room < 5; ++room)
            net->AddNode(1, 10000 * house + 10 * room, 10 * room, 9000 - 20 * room, 20000 - 20 * room,
                         QStringLiteral("Room %1.%2").arg(house).arg(room), QString(), 0, false);
    std::vector<fw::Ref<tv::Node>> concepts;
    for (int i = 0; i < 1950; ++i) {
        const int house = i % 10, k = i / 10;
        concepts.push_back(net->AddNode(0, 10000 * house + 200 + 100 * (k % 40), 200 + 50 * (k / 40), 60, 30,
                                        QStringLiteral("Idea %1").arg(i % 1000), QString(), 0, false));
    }
    for (int j = 0; j < 4000; ++j)
        net->AddLink(concepts[std::size_t(j % 1950)], concepts[std::size_t((j * 7 + 3) % 1950)], j % 12, -1, 0,
                     QString());
    // The log is made once, as in a running program; each listing adds to it.
    tv::GeneralU::Log();
    tavrobench::againstReference(
        state, "encode",
        [&] {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(net->Encode(false, false).size());
            return since(t0);
        },
        "create", [&] {
            const auto t0 = Clock::now();
            {
                auto k = fw::Ref<tv::KNet>::make(net, QString(), QStringLiteral("Concept;Context"), linkRoles(), false);
                benchmark::DoNotOptimize(k->mNodes->Bound());
            }
            return since(t0);
        });
}

// A net of `contexts` contexts in rows of 200, each around one concept.
fw::Ref<tv::Map> sideBySide(int contexts) {
    auto net = logicNet();
    for (int i = 0; i < contexts; ++i) {
        const int x = 200 * (i % 200), y = 200 * (i / 200);
        net->AddNode(1, x, y, 150, 150, QStringLiteral("C%1").arg(i), QString(), 0, false);
        net->AddNode(0, x + 20, y + 20, 60, 30, QStringLiteral("N%1").arg(i), QString(), 0, false);
    }
    return net;
}

void BM_KnowledgeManyContexts(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    constexpr int kContexts = 20000;
    const fw::Ref<tv::Map> nets[] = {sideBySide(kContexts / 2), sideBySide(kContexts)};
    double seconds[2] = {};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            auto kn = fw::Ref<tv::KNet>::make(nets[k], QString(), QStringLiteral("Concept;Context"), linkRoles(),
                                              false);
            seconds[k] += since(t0);
            tv::GeneralU::CloseLog();
            if (kn->mNodes->Bound() + 1 != 2 * kContexts / 2 * (k + 1)) {
                state.SkipWithError("the nodes did not all arrive");
                return;
            }
        }
    }
    state.counters["contexts"] = kContexts;
    state.counters["ms"] = 1000 * seconds[1] / double(state.iterations());
    state.counters["x_half"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
}

// A knowledge net over `count` open, unlinked nodes, its listing kept in memory.
fw::Ref<tv::KNet> openNodes(int count) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    auto net = logicNet();
    for (int i = 0; i < count; ++i)
        net->AddNode(0, 100 * i, 0, 50, 30, QStringLiteral("F%1").arg(i), QString(), 0, false);
    auto k = fw::Ref<tv::KNet>::make(net, QString(), QStringLiteral("Concept;Context"), linkRoles(), false);
    tv::GeneralU::CloseLog();
    return k;
}

void BM_KnowledgeBudget(benchmark::State& state) {
    auto k = openNodes(30);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        try {
            k->kGet({fw::Variant(QStringLiteral("Models")), fw::Variant(QStringLiteral("0"))}, {}, {}, {});
        } catch (const fw::RuntimeException&) {
        }
        seconds = since(t0);
        state.SetIterationTime(seconds);
    }
    state.counters["budget_s"] = seconds;
    state.counters["steps"] = double(tv::KNet::StepBudget());
}

// Arg 0: the probe table, 1: the compatibility table. Each is best run in a
// process of its own (--benchmark_filter=KnowledgeProbeRows/1): the growth
// is counted from the resident size, which keeps what the case before freed.
void BM_KnowledgeProbeRows(benchmark::State& state) {
    auto k = openNodes(20);
    const bool compatible = state.range(0) != 0;
    double seconds = 0;
    std::int64_t growth = 0;
    bool stopped = false;
    for (auto _ : state) {
        tavrobench::resetPeak();
        const std::int64_t before = tavrobench::statusBytes("VmRSS:");
        const auto t0 = Clock::now();
        try {
            k->kGetA2I({fw::Variant(QStringLiteral("Probes")), fw::Variant(compatible)});
        } catch (const fw::RuntimeException&) {
            stopped = true;
        }
        seconds = since(t0);
        growth = std::max(growth, tavrobench::statusBytes("VmHWM:") - before);
        state.SetIterationTime(seconds);
    }
    state.counters["probe_s"] = seconds;
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    state.counters["row_budget_MB"] = double(tv::KNet::RowByteBudget()) / 1e6;
    state.counters["stopped"] = stopped ? 1 : 0;
}

} // namespace

BENCHMARK(BM_KnowledgeProbeRows)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KnowledgeModels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KnowledgeCreate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KnowledgeManyContexts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KnowledgeBudget)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
