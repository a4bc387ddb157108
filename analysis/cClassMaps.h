#pragma once
// The pairing between the elements of a class grid and the grids of one grid
// set: an element stands for the grid whose identifier (Grid::MakeGridID with
// the class grid's flags and no separator) is its name, compared without
// regard to case. A bit set over the class grid's elements then turns into
// grid numbers, grids, a count or a bit set over the grids.
//
//   tv::cClassMaps maps(classGrid->MakeEMap(), set, flags, classGrid->Elements->Count());
//   auto cover = classGrid->Query(tag, "X");
//   maps.Query(*cover);            // numbers of the grids of the cover, in element order
//   maps.MakeCoverLabel();         // "12  9/10"
//
// The maps are made once and follow neither later changes of the set nor of
// the class grid. When several grids share an identifier the element is
// paired with the last of them.
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace tv {

class BitVector;
class Grid;
class GridVector;

class cClassMaps : public fw::Object {
public:
    // `map`: element name → element index. `elements` is the class grid's
    // element count, so that the maps cover every element even when two
    // elements share a name and the map holds fewer entries (−1: the map's
    // count). Each entry's index must lie below that count.
    cClassMaps(const fw::Dictionary& map, const fw::Ref<GridVector>& set, std::int64_t flags,
               std::int64_t elements = -1);
    QString className() const override { return QStringLiteral("cClassMaps"); }

    // Keeps in `cover` only the paired elements, and answers the numbers of
    // their grids in element order. A cover of another length than the
    // maps raises DataException.
    fw::Array<std::int64_t> Query(BitVector& cover) const;
    // The number of paired elements in the cover; the cover is not changed.
    std::int64_t QueryN(const BitVector& cover) const;
    fw::Array<fw::Ref<Grid>> QueryG(BitVector& cover) const;
    // One bit per grid of the set, set for the grids Query would answer.
    fw::Ref<BitVector> QueryBV(BitVector& cover) const;
    fw::Ref<GridVector> GetGV() const { return mGV; }
    // Elements, two blanks, paired elements, "/", grids: "12  9/10".
    QString MakeCoverLabel() const;
    // Answers the number of elements; paired and grids as in the label.
    std::int64_t GetCoverN(std::int64_t& paired, std::int64_t& grids) const;

    fw::Array<std::int64_t> EG;
    fw::Array<std::int64_t> GE;
    fw::Ref<BitVector> mMask;
    fw::Ref<GridVector> mGV;

private:
    void checkLength_(const BitVector& cover) const;
};

} // namespace tv
