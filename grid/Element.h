#pragma once
// One element of a grid: its name, note, weight and status word (bit value 1 =
// selected). The element holds no values: element k's value on a construct is
// entry k of that construct's values.
#include <cstdint>

#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class Grid;

class Element : public fw::Object {
public:
    Element() = default;
    QString className() const override { return QStringLiteral("Element"); }

    // Links the element weakly to the grid; name and note trimmed with every
    // TAB replaced by a blank; status 0.
    virtual void Constructor(const fw::Ref<Grid>& grid, const QString& name, const QString& note, double weight);

    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    void setItsGrid(const fw::Ref<Grid>& g) { grid_ = g; }
    bool Selected() const { return (mStatus & 1) != 0; }
    void setSelected(bool on) { mStatus = on ? (mStatus | 1) : (mStatus & ~std::int64_t(1)); }

    // --- record and dictionary forms, labels (declared as they are built) ---

    QString name;
    double Weight = 1;
    QString note;
    std::int64_t mStatus = 0;

private:
    fw::WeakRef<Grid> grid_;
};

} // namespace tv
