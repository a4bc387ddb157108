#pragma once
// A deterministic probabilistic automaton induced from one symbol sequence:
// states numbered from 0 (the start state), at most one transition per
// symbol from each, probabilities estimated from how often the sequence
// takes them. BuildNext turns the model, one call at a time, into every
// automaton of bounded complexity on which the whole sequence is a path from
// state 0 — an exhaustive depth-first enumeration — and the cost of each is
// the bits needed to code the sequence with it.
//
//   tv::cAutomaton m(tv::cAutomaton::kStates);
//   while (m.BuildNext(sequence, 2)) {
//       m.SetupCounts(sequence);
//       m.SetupProbabilities();
//       m.NLOGP();   // 4, 2.755…, 4, 4, 0, … for "a b a b"
//   }
#include <cstdint>
#include <functional>
#include <vector>

#include "numeric/cState.h"
#include "numeric/cTransition.h"

class QString;

namespace tv {

class OStream;
class cSequence;

class cAutomaton {
public:
    // How complexity is counted: transitions, or (any other value) states.
    static constexpr std::int64_t kTransitions = 1;
    static constexpr std::int64_t kStates = 0;

    // No states and no transitions.
    cAutomaton() = default;
    // The fresh model: the start state alone.
    explicit cAutomaton(std::int64_t complexityType);
    virtual ~cAutomaton() = default;
    // A deep copy with its counts, probabilities and totals, independent of later changes to the source.
    cAutomaton(const cAutomaton&) = default;
    cAutomaton& operator=(const cAutomaton&) = default;

    // The state with that number; outside the states raises OutOfBoundsException.
    virtual cState& GetState(std::int64_t index);
    virtual const cState& GetState(std::int64_t index) const;
    // Counts how often the sequence takes each transition; a symbol without a
    // transition from the state the walk stands in raises OutOfBoundsException.
    virtual bool SetupCounts(const cSequence& sequence);
    virtual void ZeroCounts();
    // Per state "State: " number (1-based), " (", its total, ")" and its transition lines.
    virtual void Dump(OStream& out) const;
    virtual void SetupProbabilities();
    // Moves to the next model of the enumeration with at most `limit` of
    // complexity; false (the model fresh again) when none is left. An empty
    // sequence has one model, the bare start state: handed out once, then
    // false until Empty.
    virtual bool BuildNext(const cSequence& sequence, std::int64_t limit);
    // The transition at that index; outside the list raises OutOfBoundsException.
    virtual cTransition& GetTransition(std::int64_t index);
    virtual const cTransition& GetTransition(std::int64_t index) const;
    // The last transition, null when there is none.
    virtual cTransition* GetLastTransition();
    // The fresh model again; the complexity type stays.
    virtual void Empty();
    virtual std::int64_t GetComplexity() const;
    // The coding cost of the sequence with the model, in bits.
    virtual double NLOGP() const;

    std::vector<cState> mStates;
    std::vector<cTransition> mTransitions;
    std::int64_t typComplexity = 0;

private:
    // Set once the bare model of an empty sequence has been handed out.
    bool emptyShown_ = false;
};

// The automaton window's search of a sequence over one to five states: per
// number of states i, the line "Complexity: i", the summary "Complexity: i
// Models: j  Time: " with the seconds since `origin` (a microsecond clock
// reading, as TimeU keeps) — "  (stopped)" after it when shouldStop ended
// the search there — and, when that number brought a model cheaper than any
// before, "Best Model: " with its place and cost and its listing, then an
// empty line. The sequence's listing leads. flushln gets what was written
// up to each flush point (the summary, then the best model) and ends it
// with a line end.
void AtomSearch(const cSequence& sequence, double origin, const std::function<bool()>& shouldStop,
                const std::function<void(const QString&)>& flushln);

} // namespace tv
