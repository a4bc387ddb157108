#pragma once
// Which categories of one construct include which: one row and one column per
// category, (i, j) true when category i includes category j. Made all false;
// the construct fills it (Construct::GetCatInclusion). The levels put the
// categories no other includes at 0, those included only by them at 1, and
// so on; the sub-net draws them in rows by level inside a frame.
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class Map;
class OStream;
class SubMaps;

class cCatInclusion : public fw::Object {
public:
    cCatInclusion() = default;
    QString className() const override { return QStringLiteral("cCatInclusion"); }

    // Keeps the name and the labels; mIncludes all false, every level 0.
    virtual void Constructor(const QString& name, const fw::Array<QString>& labels);
    // The name line, the matrix (" t"/" f" per cell, a line per row, then an
    // empty line) and an empty line.
    virtual void Dump(OStream& out);
    // The levels computed, one node per category, a link from each category
    // to every including one a level up, the rows laid out, a "Construct"
    // frame labelled with the name, one group when asked. Drawn by the
    // analyses (analysis/cCatInclusionNet.cpp), which the grid does not need.
    virtual fw::Ref<SubMaps> MakeSubMap(Map& net, std::int64_t linkType, bool group);
    // One pass: every remaining category that no remaining category includes
    // takes the level; the others go on to the next. A pass that frees none
    // (categories including each other) gives them all this level and ends.
    virtual void CalcLevels(std::int64_t level, std::vector<std::int64_t>& remaining);
    virtual void CalcLevels();

    QString mName;
    fw::Array<QString> mNames;
    std::int64_t Bound = -1;   // the last category index
    fw::Array2D<bool> mIncludes;
    fw::Array<std::int64_t> mLevels;
};

} // namespace tv
