// The automaton window's search of "a b c d e a b c d e" over one to five
// states (196,771 models enumerated; 1, 111, 5,032, 41,547 and 98,132 of
// exact complexity, each costed) beside a minimal enumerator of the same
// automata over integer symbols and plain arrays. Target: at most 3 times
// the reference. Counters: models per second and the ratio.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"
#include "numeric/cAutomaton.h"
#include "numeric/cSequence.h"
#include "util/cText.h"

namespace {

constexpr int kSymbols = 5;
const std::vector<int> kSequence{0, 1, 2, 3, 4, 0, 1, 2, 3, 4};

// The same depth-first enumeration as the model's, over integers: each
// transition made for a position advances through the existing states, then
// one new state while the limit allows, then gives way to the one before.
struct Reference {
    struct Transition {
        int seqPos, from, to;
        bool made;
    };
    std::vector<std::array<int, kSymbols>> next;   // per state: transition index per symbol, -1 none
    std::vector<Transition> transitions;
    double cost = 0;
    std::int64_t models = 0;

    bool buildNext(int limit) {
        int p = 0, c = 0;
        if (!transitions.empty()) {
            for (;;) {
                Transition& t = transitions.back();
                p = t.seqPos + 1;
                const int n = t.to + 1;
                if (n < int(next.size())) {
                    t.to = c = n;
                    break;
                }
                if (!t.made && int(next.size()) < limit) {
                    next.push_back({-1, -1, -1, -1, -1});
                    t.to = c = n;
                    t.made = true;
                    break;
                }
                const Transition gone = t;
                transitions.pop_back();
                if (gone.made)
                    next.pop_back();
                next[std::size_t(gone.from)][std::size_t(kSequence[std::size_t(gone.seqPos)])] = -1;
                if (transitions.empty())
                    return false;
            }
        }
        for (; p < int(kSequence.size()); ++p) {
            int& k = next[std::size_t(c)][std::size_t(kSequence[std::size_t(p)])];
            if (k < 0) {
                transitions.push_back({p, c, 0, false});
                k = int(transitions.size()) - 1;
            }
            c = transitions[std::size_t(k)].to;
        }
        return true;
    }

    double bits() const {
        std::vector<int> count(transitions.size(), 0), total(next.size(), 0);
        int c = 0;
        for (const int s : kSequence) {
            const int k = next[std::size_t(c)][std::size_t(s)];
            ++count[std::size_t(k)];
            c = transitions[std::size_t(k)].to;
        }
        for (std::size_t k = 0; k < transitions.size(); ++k)
            total[std::size_t(transitions[k].from)] += count[k];
        double nats = 0;
        for (std::size_t k = 0; k < transitions.size(); ++k)
            if (count[k] > 0)
                nats -= count[k] * std::log(double(count[k]) / total[std::size_t(transitions[k].from)]);
        return nats / std::log(2.0);
    }

    void run() {
        double best = 1e13;
        for (int i = 1; i <= 5; ++i) {
            next.assign(1, {-1, -1, -1, -1, -1});
            transitions.clear();
            while (buildNext(i)) {
                if (int(next.size()) != i)
                    continue;
                ++models;
                best = std::min(best, bits());
            }
        }
        cost = best;
    }
};

double seconds(const auto& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AutomatonSearch(benchmark::State& state) {
    tv::cSequence sequence;
    tv::cText text(QStringLiteral("a b c d e a b c d e"));
    sequence.SeqLoad(text);
    std::int64_t referenceModels = 0;
    double searchSeconds = 0;
    tavrobench::againstReference(
        state, "reference",
        [&] {
            Reference r;
            const double s = seconds([&] { r.run(); });
            referenceModels = r.models;
            return s;
        },
        "search",
        [&] {
            searchSeconds = seconds([&] {
                tv::AtomSearch(sequence, 0, [] { return false; }, [](const QString&) {});
            });
            return searchSeconds;
        });
    state.counters["models"] = double(referenceModels);
    state.counters["models_per_s"] = double(referenceModels) / searchSeconds;
}
BENCHMARK(BM_AutomatonSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
