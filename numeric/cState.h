#pragma once
// One state of an automaton model: its symbols, each mapped to the index of
// the transition taken on it in the model's transition list, and the total
// count of those transitions. Symbols compare exactly ("A" and "a" are two)
// and keep the order in which they were added; every operation that visits
// the transitions takes the model's list.
//
//   tv::cState s;
//   s.AddTransition("a", 0);
//   s.GetTransition(QStringLiteral("a"));   // 0; an unknown symbol gives -1
#include <cstdint>
#include <utility>
#include <vector>

#include <QString>

#include "numeric/cTransition.h"

namespace tv {

class OStream;

class cState {
public:
    using Transitions = std::vector<cTransition>;

    cState() = default;
    virtual ~cState() = default;
    cState(const cState&) = default;
    cState& operator=(const cState&) = default;

    // The transition index for the symbol, −1 when the state has none.
    virtual std::int64_t GetTransition(const QString& symbol) const;
    virtual void ZeroCounts(Transitions& list) const;
    // Per symbol: two blanks, the symbol, ": " and the transition's line.
    virtual void Dump(OStream& out, const Transitions& list) const;
    // totTrans becomes the sum of the counts; each transition's probability
    // its count over that sum.
    virtual void SetupProbabilities(Transitions& list);
    // The transition index under the i-th symbol in the order they were
    // added; outside 0..count − 1 raises OutOfBoundsException.
    virtual std::int64_t GetTransition(std::int64_t position) const;
    // Maps the symbol to the index, replacing an earlier entry in its place.
    virtual void AddTransition(const QString& symbol, std::int64_t index);
    virtual void RemoveTransition(const QString& symbol);
    // The sum of the transitions' costs in nats.
    virtual double NLOGP(const Transitions& list) const;

    std::int64_t Count() const { return std::int64_t(mTransitions.size()); }

    std::vector<std::pair<QString, std::int64_t>> mTransitions;
    std::int64_t totTrans = 0;

private:
    static const cTransition& at(const Transitions& list, std::int64_t index);
    static cTransition& at(Transitions& list, std::int64_t index);
};

} // namespace tv
