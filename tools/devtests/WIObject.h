#pragma once
// A test object that writes itself but has no order: "WIObject " and its
// number in the mask "-0.###" padded to six places ("WIObject    -2.").
#include "framework/core/Variant.h"
#include "util/WriteInterface.h"

namespace tv {

class WIObject : public fw::Object, public WriteInterface {
public:
    explicit WIObject(double value) : sortval(value) {}
    QString className() const override { return QStringLiteral("WIObject"); }
    void Write(OStream& stream) override;

    const double sortval;
};

} // namespace tv
