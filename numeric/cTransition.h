#pragma once
// One transition of an automaton model: its source and target states, the
// sequence position for which the model search made it, how often the last
// walk of the sequence took it and its estimated probability.
//
//   tv::cTransition t(0, 0, false, 1);   // made at position 0 from state 0 to state 1
//   t.mCount = 3;
//   t.SetProbability(4);                 // 0.75
//   t.NLOGP();                           // -3 ln 0.75 nats
#include <cstdint>

namespace tv {

class OStream;

class cTransition {
public:
    cTransition() = default;
    virtual ~cTransition() = default;
    cTransition(const cTransition&) = default;
    cTransition& operator=(const cTransition&) = default;
    cTransition(std::int64_t seqPos, std::int64_t currState, bool newState, std::int64_t nextState)
        : mNextState(nextState), mSeqPos(seqPos), mNewState(newState), mCurrState(currState) {}

    // "2 (3)  0.75" and the line end: the target 1-based, the count, the probability.
    virtual void Dump(OStream& out) const;
    // mCount over the total; over a total of 0 the probability is 0.
    virtual void SetProbability(double total) { mProbability = total == 0 ? 0.0 : double(mCount) / total; }
    // The coding cost −mCount·ln(mProbability) in nats; a count of 0 costs 0.
    virtual double NLOGP() const;

    std::int64_t mNextState = 0;
    std::int64_t mCount = 0;
    double mProbability = 0;
    std::int64_t mSeqPos = 0;
    bool mNewState = false;
    std::int64_t mCurrState = 0;
};

} // namespace tv
