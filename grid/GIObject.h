#pragma once
// The smallest item that orders, writes and copies itself: it wraps one number,
// and vectors of such items sort by that number.
//
//   auto a = fw::Ref<GIObject>::make(28.7);
//   a->Compare(fw::Variant(fw::Ref<GIObject>::make(-123.456)), 0);   // -1: a orders after
#include <cstdint>

#include "framework/core/Variant.h"
#include "util/CloneInterface.h"
#include "util/CompareInterface.h"
#include "util/WriteInterface.h"

namespace tv {

class GIObject : public fw::Object, public CompareInterface, public WriteInterface, public CloneInterface {
public:
    explicit GIObject(double sortval = 0) : sortval(sortval) {}

    QString className() const override { return QStringLiteral("GIObject"); }

    virtual double GetSortValue() const { return sortval; }
    // A variant holding a new GIObject with the same number.
    fw::Variant Clone() override;
    // +1 when this number is the smaller, -1 when the other's is, 0 otherwise
    // (NaN on either side included); the sort type is ignored. An object of
    // another class gives 0, as it has no order against this one; nil raises
    // NilObjectException and a value that is no object IllegalCastException.
    std::int64_t Compare(const fw::Variant& other, std::int64_t sortType) override;

    // "GIObject " and the number with the mask "-0.###", blanks in front up to
    // the mask's six characters; no line end.
    void Write(OStream& stream) override;

    double sortval = 0;
};

} // namespace tv
