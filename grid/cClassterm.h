#pragma once
// A class term of a class description: another class of the same grid,
// plainly or negated ("not" read as rules, "prefer" read as cases). The
// class is held weakly: once it has gone the term names nothing, and the
// class list's validation drops the term.
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class BitVectorCompPair;
class OStream;
class cClass;

class cClassterm : public fw::Object {
public:
    cClassterm() = default;
    QString className() const override { return QStringLiteral("cClassterm"); }

    // A term on the class (which may be none) with the negation.
    virtual void Constructor(const fw::Ref<cClass>& c, bool negated);
    static fw::Ref<cClassterm> New(const fw::Ref<cClass>& c, bool negated);

    fw::Ref<cClass> mClass() const { return wrC.lock(); }
    void setmClass(const fw::Ref<cClass>& c) { wrC = c; }

    // In words, after what came before: " and " for a plain term after
    // something; a negated one " but " and "not "/"prefer " first, " or "
    // after another negated one; then the class's name.
    virtual void Write(OStream& out, bool writtenSoFar, bool afterNegated, bool asRules) const;
    // Whether the term names that very class; its negation into negated.
    virtual bool FindClass(const cClass& c, bool& negated) const;
    // The named class's number, "-" before it when negated; raises
    // NilObjectException when the class has gone.
    virtual QString Encode() const;
    // As Encode, with the class's number as `number` gives it.
    QString Encode(std::int64_t number) const { return (mNeg ? QStringLiteral("-") : QString()) + QString::number(number); }
    // The named class's cover itself, or its negation (the two sets swapped);
    // NilObjectException when the class or its cover is missing.
    virtual fw::Ref<BitVectorCompPair> GetCover() const;
    // True when the named class has gone.
    virtual bool ValidateCT() const { return !wrC.lock(); }
    virtual fw::Ref<cClassterm> Clone() const;
    // A plain term: the owner's cases times the named class's, merged slot by
    // slot, the named class's case first; a negated term: the named class's
    // name joins the owner's preferences. At most `limit` cases are made;
    // false when more would be needed (the owner's cases then stay as they were).
    virtual bool SetupCases(cClass& owner, std::int64_t limit = INT64_MAX) const;
    // In logic notation: " ⊓ ", "¬", " ≺ ", " ⊔ " as the reading asks.
    virtual void WriteLogic(OStream& out, bool writtenSoFar, bool afterNegated, bool asRules,
                            const QString& letters) const;

    bool mNeg = false;
    fw::WeakRef<cClass> wrC;
};

} // namespace tv
