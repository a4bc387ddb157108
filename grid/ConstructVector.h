#pragma once
// The grid's list of constructs in stored order. GetConstruct takes an index
// that may carry the reversed mark (16384) and sets the construct's `rev` from
// it, so a plain index clears it. The E… operations change one element column
// in every construct at once.
#include <cstdint>

#include "framework/core/Array.h"
#include "grid/Construct.h"
#include "grid/VariantVector.h"

namespace tv {

class ConstructVector : public VariantVector {
public:
    ConstructVector() = default;
    QString className() const override { return QStringLiteral("ConstructVector"); }

    // The construct at i AND 16383, its `rev` set from bit 16384 of i.
    virtual fw::Ref<Construct> GetConstruct(std::int64_t i);

    // --- element columns, selections, names, menus (declared as they are built) ---

    // The constructs' PlotCat flags held by PlotCatHoldSet; empty when none held.
    fw::Array<bool> mPlotCat;
};

} // namespace tv
