#pragma once
// One named, closed span of a construct's scale. Entry 0 of a construct's range
// list holds the construct's name and its whole scale; the later entries are its
// poles, scale points, categories or labelled spans. Both ends count as inside
// (Min <= x <= Max); Min above Max marks an empty span. Computed means the span
// was derived (poles, category positions) rather than given.
//
//   tv::cRange r(1, 3, "low", false);
//   r.InRange(3);     // true
//   r.Encode();       // "1\t3\tlow"
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "grid/BitVectorCompPair.h"

namespace tv {

class cRange : public fw::Object {
public:
    cRange() = default;
    // Min, Max, Name and Computed as given.
    cRange(double min, double max, const QString& name, bool computed);
    // Name, Min and Max; Computed is true.
    cRange(const QString& name, double min, double max);

    QString className() const override { return QStringLiteral("cRange"); }

    // Min, "*" when computed, TAB, Max, TAB, Name.
    virtual QString Encode() const;
    virtual bool InRange(double x) const;
    virtual double GetRange() const;
    // The other's span lies within this one.
    virtual bool Includes(const cRange& other) const;
    // The two spans have no value in common.
    virtual bool Disjoint(const cRange& other) const;
    // Item i of the cover: inside when x lies in the span, else outside.
    virtual void SetupCover(std::int64_t i, double x);
    // Item i of the cover: the two sets' bits as given.
    virtual void SetupCover(std::int64_t i, bool first, bool second);

    // --- value ranges: copies, mirrors, intersections, text forms, covers ---
    // (declared by the value-range operations as they are built)

    QString Name;
    double Min = 0;
    double Max = 0;
    bool Computed = false;
    fw::Ref<BitVectorCompPair> mCover;
};

} // namespace tv
