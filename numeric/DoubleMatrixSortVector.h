#pragma once
// The cells of a matrix of doubles as a list of (row, column) pairs that the
// list's own sort orders by the cells' values (read from the matrix at each
// use), strongest last when ascending. Read in a descending order, the list
// is a ranking of links between the matrix's items, from which a chain or a
// layout can be made.
//
//   tv::DoubleMatrixSortVector cells(matrix, false);
//   cells.PopulateHalf(0.5);
//   cells.Sort(false);                   // largest first
//   double v = cells.GetSort(0, r, c);   // the strongest cell
#include <cstdint>
#include <optional>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "util/VariantVector.h"

namespace tv {

class DoubleMatrix;
class DoubleMatrixSquareEigen;
class OStream;

class DoubleMatrixSortVector : public VariantVector {
public:
    // Keeps the caller's matrix (not a copy).
    DoubleMatrixSortVector(const fw::Ref<DoubleMatrix>& matrix, bool absolute);
    // A matrix of its own holding a copy of the values.
    DoubleMatrixSortVector(const fw::Array2D<double>& values, bool absolute);

    QString className() const override { return QStringLiteral("DoubleMatrixSortVector"); }

    // Row by row, every cell at or above x / between low and high (both
    // inclusive); a value that is not a number is never listed.
    virtual void PopulateFull(double x);
    virtual void PopulateFull(double low, double high);
    // Of each pair of mirror cells off the diagonal, the larger (magnitudes
    // when absolute; the upper cell on a tie), when it reaches x.
    virtual void PopulateHalf(double x);
    virtual void PopulateRow(std::int64_t row);
    virtual void PopulateCol(std::int64_t column);
    // -1 when a's value (magnitude when absolute) is the greater, 1 when b's.
    std::int64_t Compare(const fw::Variant& a, const fw::Variant& b) override;
    // Entry k's row and column, and its signed value.
    virtual double GetSort(std::int64_t k, std::int64_t& row, std::int64_t& column) const;
    virtual fw::Array2D<std::int64_t> GetSortArray();
    // The number of leading entries whose value is at least x.
    virtual std::int64_t CountAbove(double x) const;
    // The weakest of the rows' (columns') largest off-diagonal values, never
    // below 0; 1e21 for an empty matrix.
    virtual double LinkedValRow() const;
    virtual double LinkedValCol() const;
    // "  1:   0.85 3:5" a line per entry.
    virtual void Dump(OStream& stream) const;
    // Numbered lines of value and named row and column while magnitudes reach x.
    virtual void WriteSort(OStream& stream, const fw::Array<QString>& names, double x) const;

    // --- the list read as ranked links between items -------------------------------------
    // The value of the entry that brought in the last item not yet linked (k
    // its index), or 0 when the entries run out first.
    virtual double AllAtLeastOneLink(std::int64_t& k) const;
    // All items in one chain grown at its two ends from the strongest links;
    // nothing when the matrix is not square, has fewer than two rows, or the
    // entries run out first.
    virtual std::optional<fw::Array<std::int64_t>> MakeChain() const;
    // Link lengths (1, and 0.25 more for each link an item already has),
    // written to the stream and decomposed; nothing when not square.
    virtual fw::Ref<DoubleMatrixSquareEigen> MakeLayoutMatrix(OStream& stream) const;

    fw::Ref<DoubleMatrix> itsMatrix;
    bool absolute = false;

private:
    double value_(const fw::Variant& entry) const;
    void push_(std::int64_t row, std::int64_t column);
};

} // namespace tv
