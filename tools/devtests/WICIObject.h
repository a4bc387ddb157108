#pragma once
// A test object that writes itself ("WICIObject " and its number, as
// WIObject) and orders itself against another WICIObject by its number: 1
// when it comes first (the smaller), -1 when the other does, 0 for equal
// numbers and for anything that is not a WICIObject.
#include "framework/core/Variant.h"
#include "util/CompareInterface.h"
#include "util/WriteInterface.h"

namespace tv {

class WICIObject : public fw::Object, public WriteInterface, public CompareInterface {
public:
    explicit WICIObject(double value) : sortval(value) {}
    QString className() const override { return QStringLiteral("WICIObject"); }
    std::int64_t Compare(const fw::Variant& other, std::int64_t sortType) override;
    void Write(OStream& stream) override;

    const double sortval;
};

} // namespace tv
