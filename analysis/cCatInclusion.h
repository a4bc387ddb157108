#pragma once
// Which categories of one construct include which: one row and one column per
// category, (i, j) true when category i includes category j. Made all false;
// the construct fills it (Construct::GetCatInclusion).
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class cCatInclusion : public fw::Object {
public:
    cCatInclusion() = default;
    QString className() const override { return QStringLiteral("cCatInclusion"); }

    // Keeps the name and the labels; mIncludes all false, every level 0.
    virtual void Constructor(const QString& name, const fw::Array<QString>& labels);

    QString mName;
    fw::Array<QString> mNames;
    std::int64_t Bound = -1;   // the last category index
    fw::Array2D<bool> mIncludes;
    fw::Array<std::int64_t> mLevels;
};

} // namespace tv
