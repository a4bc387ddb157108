#pragma once
// The match percentages between the items of one order list (elements or
// constructs), with the chains FOCUS builds over them in Links. Positions
// are places in the order list handed to the constructor.
//
// An element matrix (Upper) is symmetric with 100 on the diagonal. In a
// construct matrix cell (i, j), i < j, is the match of the two constructs as
// they stand, (j, i) the match with one reversed, and the diagonal each
// construct's match with itself reversed; no chain ever takes the diagonal.
//
//   tv::MatchMatrix m(3, order, true);   // order: the grid's ESort
//   ... fill m.Data ...
//   m.CalcFOCUSInterior();
//   m.Links->MakeNewSort();              // order now follows the chain
#include <cstdint>

#include "analysis/MatchVector.h"
#include "framework/core/Ref.h"
#include "numeric/SingleMatrixSquare.h"

namespace tv {

class MatchMatrix : public SingleMatrixSquare {
public:
    MatchMatrix(std::int64_t n, const fw::Ref<VariantVector>& items, bool upper) {
        MatchMatrix::Constructor(n, items, upper);
    }

    QString className() const override { return QStringLiteral("MatchMatrix"); }

    // n x n zeros; an empty item list is filled in place with 0..n-1 (the
    // caller sees it); Links starts on the list.
    virtual void Constructor(std::int64_t n, const fw::Ref<VariantVector>& items, bool upper);
    // The best unmarked match, first in row order among equals (only right
    // of the diagonal when Upper); -1 when no cell is left.
    float FindMax(std::int64_t& row, std::int64_t& column) override;
    // Greedy chains: again and again the best match not yet used, starting,
    // extending or joining chains at their ends. Cells are clamped to 0..100
    // first (a value that is not a number counts 0), since used cells are
    // marked by their sign; on return they hold their values again.
    virtual void CalcFOCUSOriginal();
    // Chains from all pairs taken once each, best first; a match whose item
    // lies inside a chain attaches the other item at that chain's better end.
    // Clamps the cells as CalcFOCUSOriginal and changes them no further.
    virtual void CalcFOCUSInterior();
    // The larger of the two cells of a pair; i and j are swapped when (j, i)
    // holds it (on a tie too). In an Upper matrix simply (i, j).
    virtual float GetMaxData(std::int64_t& i, std::int64_t& j) const;
    // Swaps a with b and c with d when `reversed` differs from b < a.
    virtual void EnsureRev(std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d, bool reversed) const;

    fw::Ref<MatchVector> Links;
    bool Upper = false;

private:
    void clampMatches_();
};

} // namespace tv
