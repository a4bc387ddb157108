#pragma once
// An integer construct (type code "I"): a real-number construct held at 0
// decimal places. Its record reader also takes the short layout without the
// field of decimal places and bins. Copies are Floats.
#include <cstdint>

#include <QString>

#include "grid/Floats.h"

namespace tv {

class Integers : public Floats {
public:
    Integers() = default;
    QString className() const override { return QStringLiteral("Integers"); }
    using Floats::Constructor;

    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                     const QString& delimiter) override;
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                     const QString& suffix) override;
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t minimum,
                             std::int64_t maximum, const QString& name, const QString& note);
    QString GetTypeCodeStr() override;
    fw::Ref<Construct> Copy(const fw::Ref<Grid>& grid) override;
    // Does nothing: the decimal places stay 0.
    void SetDP(const QString& low, const QString& high) override;
};

} // namespace tv
