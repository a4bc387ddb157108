#pragma once
// One value of an induction attribute: its name and two sets over the cases,
// those in which the value may hold (mTrue, all clear when made) and those in
// which it may not (mFalse, all set when made). A case read with this value
// is in mTrue only, one read with another value in mFalse only, a missing
// case ("?") in both.
//
//   tv::cIValue v("red", 3);
//   v.Set(0, true, false);      // case 0 is red
//   v.GetPos()->Str();          // "001"
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "util/BitVector.h"

namespace tv {

class OStream;

class cIValue {
public:
    cIValue(const QString& name, std::int64_t n);

    // Case j's bit of mTrue to mayHold and of mFalse to mayNotHold.
    void Set(std::int64_t j, bool mayHold, bool mayNotHold);
    // The cases in which the value surely holds: mTrue AND NOT mFalse; a new set.
    fw::Ref<BitVector> GetPos() const;
    // The cases in which it surely does not: mFalse AND NOT mTrue; a new set.
    fw::Ref<BitVector> GetNeg() const;

    // Three lines: the name, mTrue and mFalse as bit strings (last case first).
    void Dump(OStream& out) const;
    // Three lines: the name, the positive and the negative set with their counts.
    void Debug(OStream& out) const;

    QString name;
    fw::Ref<BitVector> mTrue;
    fw::Ref<BitVector> mFalse;
};

} // namespace tv
