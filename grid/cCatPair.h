#pragma once
// One category of a construct as the class logic keeps it: the category number
// (range entry number - 1) and the label it had when made or last validated,
// by which the category is found again after the ranges change.
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class Construct;

class cCatPair : public fw::Object {
public:
    cCatPair() = default;
    QString className() const override { return QStringLiteral("cCatPair"); }

    virtual void Constructor(std::int64_t category, const QString& label);
    // Category k of the construct with its current label (range k + 1's).
    virtual void Constructor(const fw::Ref<Construct>& construct, std::int64_t category);
    virtual fw::Ref<cCatPair> Clone() const;
    // Brings the pair up to date with the construct's range list.
    virtual void Validate(const fw::Ref<Construct>& construct);

    std::int64_t idx = 0;
    QString label;
};

} // namespace tv
