#pragma once
// An ordered set of grids, held through GridInterface (in practice the grids
// themselves), in insertion order from position 0. The set never copies a
// grid and checks no entry: the same grid may be there twice.
//
// Its central service is finding the items every grid shares: the constructs
// (CSame) or elements (ESame) of the first grid that each other grid also
// has. With set-up it lines the grids' order lists up, so that position k of
// every grid's list names the same common item, in the first grid's order;
// the analyses over a set (data arrays, composites, the difference grid,
// SOCIO) then walk positions. That set-up is the one thing the set leaves in
// its grids; it lasts until the lists are reset. A common construct of
// another grid is listed by its plain index, so it is handed out unreversed.
//
//   auto set = fw::Ref<tv::GridVector>::make();
//   set->Push(a);  set->Push(b);
//   set->CSame(true);                 // a's and b's construct lists lined up
//   set->GetDescriptor(true);         // "2  grids, 9 constructs, 4 elements in common"
//
// A set made from another (the sharing constructor) uses the other's entry
// list itself: pushing, removing and emptying through either is seen by
// both; the kinds of set built over a given set (SOCIO, distributions) make
// their base so. A position outside 0..Bound raises OutOfBoundsException, an
// empty entry NilObjectException; nothing is caught here.
//
// The operations live by topic: GridVector.cpp (the container, common
// items, names), GridVectorData.cpp (data arrays, statistics),
// GridVectorComposite.cpp (composite grids), GridVectorDiff.cpp (the
// difference grid of two grids).
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array3D.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "grid/Grid.h"

namespace tv {

class VariantVector;

class GridVector : public fw::Object {
public:
    GridVector();
    // Shares the other set's entry list (not a copy).
    explicit GridVector(const fw::Ref<GridVector>& shared);
    ~GridVector() override;
    GridVector(const GridVector&) = delete;
    GridVector& operator=(const GridVector&) = delete;
    QString className() const override { return QStringLiteral("GridVector"); }

    // --- the container -------------------------------------------------------------
    void Push(const fw::Ref<GridInterface>& entry);
    // Later entries move up one place.
    void Remove(std::int64_t position);
    // Drops every entry; the grids are untouched.
    void Empty();
    std::int64_t Count() const;
    // Count − 1 (−1 for an empty set).
    std::int64_t Bound() const;
    fw::Ref<Grid> GetGrid(std::int64_t position) const;
    fw::Ref<Grid> operator[](std::int64_t position) const { return GetGrid(position); }
    fw::Ref<GridInterface> GetGI(std::int64_t position) const;
    // The grid at each position, in the order given.
    fw::Array<fw::Ref<Grid>> GetGrids(const fw::Array<std::int64_t>& positions) const;

    // --- common items ------------------------------------------------------------
    // The number of constructs (elements) of the first grid's order list that
    // every other grid has (the first match in its stored list). With setUp
    // every grid's order list becomes its common items in the first grid's
    // order (the first grid's entries keep their reversal marks); the lists
    // are replaced only at the end, so a failure before leaves them all as
    // they were. An empty set gives 0; a set of one grid the length of its
    // order list, changing nothing.
    std::int64_t CSame(bool setUp);
    std::int64_t ESame(bool setUp);
    // Grid::ResetSorts on every grid.
    void ResetSorts(bool elements, bool constructs);
    // Stored constructs (constructs) or stored elements over all grids.
    std::int64_t Count(bool constructs) const;
    // The number of grids; `total` as Count(constructs), `common` the common
    // elements (constructs) or common constructs (elements), lining nothing up.
    std::int64_t Count(bool constructs, std::int64_t& total, std::int64_t& common);
    // "3  grids, 12 constructs, 5 elements in common" (constructs) or
    // "… elements, … constructs in common".
    QString GetDescriptor(bool constructs);

    // --- names and items -------------------------------------------------------
    // Every grid's MakeGridID(flags, "") joined with the separator.
    QString CompoundName(std::int64_t flags, const QString& separator) const;
    // Each grid's Data(key) as text, then (numbered) the separator and its
    // position, with no blank between.
    fw::Array<QString> GetGridItems(const QString& key, bool numbered, const QString& separator) const;
    fw::Array<QString> GetGridItems(const fw::Array<std::int64_t>& positions, const QString& key, bool numbered,
                                    const QString& separator) const;
    // The first grid whose Data(key) text equals `value` (begins with it when
    // `prefix`), ignoring case; nil when none.
    fw::Ref<Grid> FindGridByItem(const QString& key, const QString& value, bool prefix) const;
    // Maps each grid's file path to its position in `map` (when nil a new
    // dictionary whose paths compare exactly, letter case included) and appends to `positions` the position of every grid with no
    // file or with a path already mapped. Answers the map.
    fw::Ref<fw::Dictionary> GetGridMap(fw::Array<std::int64_t>& positions, fw::Ref<fw::Dictionary> map) const;

    // --- data arrays and statistics (GridVectorData.cpp) ----------------------------
    // Lines up elements, then constructs, and answers grid × common construct
    // × common element values in the first grid's order; `first` receives the
    // first grid's copy over the common items (left alone for an empty set).
    // Every grid's order lists are reset afterwards. The coded form gives
    // each value on its construct's own scale, as the construct is shown
    // (a construct handed out reversed gives its mirrored value), a meta
    // code the scale's midpoint, and `codes` the meta code's place in
    // "?!*^~" (0 for a number). The form without codes gives the same
    // values (a script's "Data" cube is one whichever command asks).
    fw::Array3D<double> GetGridData(fw::Array3D<std::uint8_t>& codes, fw::Ref<Grid>& first);
    fw::Array3D<double> GetGridData(fw::Ref<Grid>& first);
    // Smallest, largest and mean numbers of stored elements, then of stored
    // constructs, per grid; all 0 for an empty set. Answers the number of grids.
    std::int64_t Statistics(std::int64_t& minE, std::int64_t& maxE, double& meanE, std::int64_t& minC,
                            std::int64_t& maxC, double& meanC) const;

    // --- composite grids (GridVectorComposite.cpp) -----------------------------------
    // Every stored element of every grid over the common constructs
    // (MakeCompositeCSame), or every stored construct over the common elements
    // (MakeCompositeESame), grid after grid; each item's note names its grid by
    // the identifier flags. Ratings are taken as each source construct shows
    // them and rescaled to the composite construct's scale (meta codes kept).
    // The order lists of the matched kind are reset afterwards.
    // OutOfBoundsException for an empty set, before anything is made.
    fw::Ref<Grid> MakeCompositeCSame(std::int64_t flags);
    fw::Ref<Grid> MakeCompositeESame(std::int64_t flags);

    // --- the difference grid (GridVectorDiff.cpp) -------------------------------------
    // Pairs grid i's items with grid j's (as the same item, or by best match)
    // and answers the grid of the distances between paired ratings; the per
    // cent matches of the paired elements and constructs and of the whole pair
    // come back through the references, and the order lists of A, B and the
    // difference grid run in step, sorted by those matches. Nil, with the
    // matches empty and `overall` 0, when the pair has no cell to compare.
    fw::Ref<Grid> MakeDiffGrid(std::int64_t i, std::int64_t j, bool sameElements, bool sameConstructs,
                               bool constructRows, double power, fw::Ref<VariantVector>& elementMatches,
                               fw::Ref<VariantVector>& constructMatches, double& overall);

    // The entries, shared with every set made from this one.
    std::shared_ptr<fw::Array<fw::Ref<GridInterface>>> mGI;

private:
    std::int64_t same_(bool constructs, bool setUp);
};

} // namespace tv
