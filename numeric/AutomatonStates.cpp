// Symbol sequences, automaton states and their transitions.
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "numeric/cSequence.h"
#include "numeric/cState.h"
#include "numeric/cTransition.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Holds the parts an automaton is made of: the symbol sequence, the transitions with their counts
// and costs, and the states that map symbols to transitions. A state owns no transitions, only
// pairs of a symbol and an index into a list its caller passes in, so that list and the indices
// must be kept in step. Counts are filled first, then SetupProbabilities totals them per state,
// and only then does NLOGP mean anything.
[[noreturn]] void outOfBounds(const char* what, std::int64_t index, std::int64_t bound) {
    throw fw::OutOfBoundsException(
        QStringLiteral("%1 %2 is out of bounds (0 to %3)").arg(QLatin1String(what)).arg(index).arg(bound));
}

} // namespace

// --- the sequence ---------------------------------------------------------------------

void cSequence::SeqLoad(cText& source) {
    while (!source.EOF_()) {
        const QString line = source.NextNonEmpty();
        // Only blanks separate symbols, and runs of them count as one. Symbols are added after
        // those already loaded, and each is copied because the views point into a line that lasts
        // one turn of the loop.
        for (const QStringView field : QStringView(line).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            mSeq.append(field.toString());
    }
}

void cSequence::Dump(OStream& out) const {
    for (qsizetype i = 0; i < mSeq.size(); ++i)
        out.Writeln(StringU::NStr(double(i + 1), QStringLiteral("###"), QStringLiteral(" ")) + QStringLiteral(": ")
                    + mSeq[i]);
}

QString cSequence::GetSym(std::int64_t i) const {
    if (i < 0 || i > Bound())
        outOfBounds("Symbol", i, Bound());
    return mSeq[qsizetype(i)];
}

// --- the transition -------------------------------------------------------------------

void cTransition::Dump(OStream& out) const {
    // States are shown counting from 1, to match the headings in the automaton's own dump.
    out.Writeln(QString::number(mNextState + 1) + QStringLiteral(" (") + QString::number(mCount)
                + QStringLiteral(")  ") + fw::str(mProbability));
}

// An unused transition costs nothing; without this case a probability of 0 would give 0 times an
// infinite logarithm, which is not a number and would spoil every sum it enters.
double cTransition::NLOGP() const { return mCount == 0 ? 0.0 : -double(mCount) * std::log(mProbability); }

// --- the state ------------------------------------------------------------------------

const cTransition& cState::at(const Transitions& list, std::int64_t index) {
    if (index < 0 || index >= std::int64_t(list.size()))
        outOfBounds("Transition", index, std::int64_t(list.size()) - 1);
    return list[std::size_t(index)];
}

cTransition& cState::at(Transitions& list, std::int64_t index) {
    return const_cast<cTransition&>(at(static_cast<const Transitions&>(list), index));
}

// Returns an index into the automaton's list, not a position in this state; -1 tells BuildNext
// that the walk needs a new transition.
std::int64_t cState::GetTransition(const QString& symbol) const {
    for (const auto& [key, index] : mTransitions)
        if (key == symbol)
            return index;
    return -1;
}

void cState::ZeroCounts(Transitions& list) const {
    for (const auto& entry : mTransitions)
        at(list, entry.second).mCount = 0;
}

void cState::Dump(OStream& out, const Transitions& list) const {
    for (const auto& [key, index] : mTransitions) {
        out.Write(QStringLiteral("  ") + key + QStringLiteral(": "));
        at(list, index).Dump(out);
    }
}

void cState::SetupProbabilities(Transitions& list) {
    totTrans = 0;
    // The total must be complete before any probability is set: with counts 3 and 1, both
    // transitions are handed 4.
    for (const auto& entry : mTransitions)
        totTrans += at(list, entry.second).mCount;
    for (const auto& entry : mTransitions)
        at(list, entry.second).SetProbability(double(totTrans));
}

// This overload takes a position among the state's own entries, from 0 to Count() - 1, and gives
// the list index stored there.
std::int64_t cState::GetTransition(std::int64_t position) const {
    if (position < 0 || position >= Count())
        outOfBounds("Transition position", position, Count() - 1);
    return mTransitions[std::size_t(position)].second;
}

void cState::AddTransition(const QString& symbol, std::int64_t index) {
    for (auto& entry : mTransitions)
        if (entry.first == symbol) {
            // A known symbol is redirected rather than added again, so a state keeps one entry per
            // symbol and the lookup has one answer.
            entry.second = index;
            return;
        }
    mTransitions.emplace_back(symbol, index);
}

void cState::RemoveTransition(const QString& symbol) {
    for (auto it = mTransitions.begin(); it != mTransitions.end(); ++it)
        if (it->first == symbol) {
            // Only the state's entry goes; the transition itself is the caller's to remove.
            // Erasing invalidates the iterator, hence the immediate return.
            mTransitions.erase(it);
            return;
        }
}

double cState::NLOGP(const Transitions& list) const {
    double sum = 0;
    for (const auto& entry : mTransitions)
        sum += at(list, entry.second).NLOGP();
    return sum;
}

} // namespace tv
