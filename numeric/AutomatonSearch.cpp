// The automaton model search: the enumeration of every model of bounded
// complexity on which a sequence is a path, and each model's coding cost.
#include <cmath>
#include <numbers>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "numeric/cAutomaton.h"
#include "numeric/cSequence.h"
#include "util/OStream.h"
#include "util/TimeU.h"

namespace tv {

namespace {

// Enumerates, one at a time, the automata on which a given sequence is a path, and prices each by
// the bits its transitions need to code that sequence. BuildNext is a backtracking step that edits
// one model in place: the transition list doubles as the search stack, and states refer to
// transitions by their index in it. For each model the order is BuildNext, SetupCounts,
// SetupProbabilities, NLOGP, since each reads what the one before it left. AtomSearch drives this
// for one to five states and reports the cheapest models through a callback.
template <class T>
const T& checked(const std::vector<T>& list, std::int64_t index, const char* what) {
    // The size is compared as a signed number, so the -1 a state returns for an unknown symbol is
    // refused too.
    if (index < 0 || index >= std::int64_t(list.size()))
        throw fw::OutOfBoundsException(QStringLiteral("%1 %2 is out of bounds (0 to %3)")
                                           .arg(QLatin1String(what))
                                           .arg(index)
                                           .arg(std::int64_t(list.size()) - 1));
    return list[std::size_t(index)];
}

} // namespace

// State 0 must exist from the start, because every walk over a sequence begins there.
cAutomaton::cAutomaton(std::int64_t complexityType) : typComplexity(complexityType) { mStates.emplace_back(); }

cState& cAutomaton::GetState(std::int64_t index) {
    return const_cast<cState&>(static_cast<const cAutomaton&>(*this).GetState(index));
}

const cState& cAutomaton::GetState(std::int64_t index) const { return checked(mStates, index, "State"); }

cTransition& cAutomaton::GetTransition(std::int64_t index) {
    return const_cast<cTransition&>(static_cast<const cAutomaton&>(*this).GetTransition(index));
}

const cTransition& cAutomaton::GetTransition(std::int64_t index) const {
    return checked(mTransitions, index, "Transition");
}

cTransition* cAutomaton::GetLastTransition() { return mTransitions.empty() ? nullptr : &mTransitions.back(); }

bool cAutomaton::SetupCounts(const cSequence& sequence) {
    ZeroCounts();
    std::int64_t c = 0;
    for (qsizetype p = 0; p < sequence.mSeq.size(); ++p) {
        // A symbol with no transition from the current state gives -1 here, and the outer lookup
        // then throws; after a successful BuildNext on the same sequence every step is found.
        cTransition& t = GetTransition(GetState(c).GetTransition(sequence.mSeq[p]));
        ++t.mCount;
        c = t.mNextState;
    }
    return true;
}

void cAutomaton::ZeroCounts() {
    for (const cState& s : mStates)
        s.ZeroCounts(mTransitions);
}

void cAutomaton::SetupProbabilities() {
    for (cState& s : mStates)
        s.SetupProbabilities(mTransitions);
}

// The states sum in natural logarithms and the division turns the total into bits: counts 3 and 1
// with probabilities 0.75 and 0.25 give 2.249 nats, or 3.245 bits.
double cAutomaton::NLOGP() const {
    double nats = 0;
    for (const cState& s : mStates)
        nats += s.NLOGP(mTransitions);
    return nats / std::numbers::ln2;
}

void cAutomaton::Dump(OStream& out) const {
    for (std::size_t s = 0; s < mStates.size(); ++s) {
        out.Writeln(QStringLiteral("State: ") + QString::number(s + 1) + QStringLiteral(" (")
                    + QString::number(mStates[s].totTrans) + QStringLiteral(")"));
        mStates[s].Dump(out, mTransitions);
    }
}

void cAutomaton::Empty() {
    mStates.clear();
    mTransitions.clear();
    mStates.emplace_back();
    emptyShown_ = false;
}

std::int64_t cAutomaton::GetComplexity() const {
    return std::int64_t(typComplexity == kTransitions ? mTransitions.size() : mStates.size());
}

// For the sequence A B with a limit of two states, successive calls give A and B both to state 0;
// then B to a new state 1; then A to a new state 1 with B leading from there to 0, and next to 1.
// The fifth call returns false.
bool cAutomaton::BuildNext(const cSequence& sequence, std::int64_t limit) {
    const QStringList& symbols = sequence.mSeq;
    std::int64_t p = 0;
    std::int64_t c = 0;
    if (!mTransitions.empty()) {
        // Advance the last transition to its next target; when it has tried
        // them all, drop it (with the state it made) and advance the one before.
        for (;;) {
            cTransition& t = mTransitions.back();
            p = t.mSeqPos + 1;
            const std::int64_t n = t.mNextState + 1;
            if (n < std::int64_t(mStates.size())) {
                t.mNextState = n;
                c = n;
                break;
            }
            // A fresh state always takes the next free number, so no two models differ only in how
            // their states are numbered. A transition makes at most one, its last choice.
            if (!t.mNewState && GetComplexity() < limit) {
                mStates.emplace_back();
                t.mNextState = n;
                t.mNewState = true;
                c = n;
                break;
            }
            // A copy, since the reference dies with the pop and the clean-up below still needs its
            // fields.
            const cTransition dropped = t;
            mTransitions.pop_back();
            if (dropped.mNewState)
                mStates.pop_back();
            GetState(dropped.mCurrState).RemoveTransition(symbols[qsizetype(dropped.mSeqPos)]);
            if (mTransitions.empty())
                return false;
        }
    } else if (symbols.isEmpty()) {
        // The bare start state is the one model of an empty sequence.
        if (emptyShown_)
            return false;
        emptyShown_ = true;
        return true;
    }
    // Extend the walk from p, making the transitions the rest of the sequence needs.
    for (; p < symbols.size(); ++p) {
        const QString& s = symbols[qsizetype(p)];
        cState& state = mStates[std::size_t(c)];
        std::int64_t k = state.GetTransition(s);
        if (k == -1) {
            mTransitions.emplace_back(p, c, false, 0);
            k = std::int64_t(mTransitions.size()) - 1;
            state.AddTransition(s, k);
        }
        c = mTransitions[std::size_t(k)].mNextState;
    }
    return true;
}

void AtomSearch(const cSequence& sequence, double origin, const std::function<bool()>& shouldStop,
                const std::function<void(const QString&)>& flushln) {
    OStream pending(QStringLiteral("-0"), 1000);
    sequence.Dump(pending);
    cAutomaton model(cAutomaton::kStates);
    double bestCost = 1e13;
    std::int64_t bestNumber = 0;
    for (std::int64_t i = 1; i <= 5; ++i) {
        std::optional<cAutomaton> kept;
        std::int64_t j = 0;
        bool stopped = false;
        pending.Writeln(QStringLiteral("Complexity: ") + QString::number(i));
        while (model.BuildNext(sequence, i)) {
            if (shouldStop()) {
                stopped = true;
                break;
            }
            // The limit is an upper bound, so smaller models turn up again here; they were counted
            // in an earlier round.
            if (model.GetComplexity() != i)
                continue;
            ++j;
            model.SetupCounts(sequence);
            model.SetupProbabilities();
            const double cost = model.NLOGP();
            // The best cost carries over between rounds, so a larger model is reported only if it
            // is strictly cheaper than all the smaller ones.
            if (bestCost > cost) {
                // Copied after its counts and probabilities are set, because the next BuildNext
                // alters the model in place.
                kept.emplace(model);
                bestCost = cost;
                bestNumber = j;
            }
        }
        flushln(pending.GetString(true) + QStringLiteral("Complexity: ") + QString::number(i)
                + QStringLiteral("  Models: ") + QString::number(j) + QStringLiteral("  Time: ")
                + TimeU::TimeStr(origin) + (stopped ? QStringLiteral("  (stopped)") : QString()));
        if (kept) {
            pending.Writeln(QStringLiteral("Best Model: ") + QString::number(bestNumber) + QStringLiteral(" NLOGP=")
                            + fw::str(bestCost));
            kept->Dump(pending);
            flushln(pending.GetString(true));
        }
        if (stopped)
            return;
        // An exhausted search is already back at the bare start state, but the flag for an empty
        // sequence is cleared only here.
        model.Empty();
    }
}

} // namespace tv
