// The 16-bit tables: the rectangular one with its scale and the packed
// symmetric one of the match tables.
#include "numeric/Int16Matrix.h"
#include "numeric/Int16MatrixT.h"
#include "numeric/UMatrix.h"

#include "framework/core/Exceptions.h"
#include "grid/OrderFlags.h"
#include "util/OStream.h"
#include "util/NumU.h"

namespace tv {

// ----- Int16Matrix -----

Int16Matrix::Int16Matrix(const fw::Array2D<std::uint16_t>& source, double scale) : mScale(scale) {
    // Bounds go to bounds here, with no count to convert. The cast below keeps the bits, so 65535
    // becomes -1 and reads as -0.01 at a scale of 0.01.
    Data.redim(source.ubound(1), source.ubound(2));
    for (qsizetype i = 0; i < source.rows(); ++i)
        for (qsizetype j = 0; j < source.columns(); ++j)
            Data(i, j) = std::int16_t(source(i, j));
}

void Int16Matrix::Constructor(std::int64_t rows, std::int64_t columns, double scale) {
    // Turns counts into the last indices that redim takes: 3 rows become bound 2, and 0 rows
    // become -1, an empty table.
    Data.redim(qsizetype(rows) - 1, qsizetype(columns) - 1);
    mScale = scale;
}

// The other dimension is handed back as its own last index and so keeps its size; only the row
// count is reduced by one.
void Int16Matrix::SetRowBound(std::int64_t count) { Data.redim(qsizetype(count) - 1, Data.ubound(2)); }

void Int16Matrix::SetColBound(std::int64_t count) { Data.redim(Data.ubound(1), qsizetype(count) - 1); }

void Int16Matrix::Transpose(const Int16Matrix& source) {
    // Built apart and moved in at the end, so the source may be this very matrix. The bounds are
    // swapped: a 2 by 3 source gives 3 by 2.
    fw::Array2D<std::int16_t> t(source.Data.ubound(2), source.Data.ubound(1));
    for (qsizetype i = 0; i < source.Data.rows(); ++i)
        for (qsizetype j = 0; j < source.Data.columns(); ++j)
            t(j, i) = source.Data(i, j);
    Data = std::move(t);
}

fw::Array2D<double> Int16Matrix::GetMatrixCopyD() const {
    fw::Array2D<double> out(Data.ubound(1), Data.ubound(2));
    for (qsizetype i = 0; i < Data.rows(); ++i)
        for (qsizetype j = 0; j < Data.columns(); ++j)
            out(i, j) = Data(i, j) * mScale;
    return out;
}

double Int16Matrix::GetMinMax(double& maximum, bool skipDiagonal) const {
    // Must come before the search, which starts by reading cell (0, 0).
    if (Data.rows() == 0 || Data.columns() == 0)
        return 0;
    // The search runs on stored values and scales only the two results, which keeps their order
    // for a scale above 0. Cells 0, 500, 700, 0 with the diagonal skipped and a scale of 0.01 give
    // 0 as the smallest, from the starting cell, and 7 as the largest.
    int low = Data(0, 0), high = 0;
    for (qsizetype i = 0; i < Data.rows(); ++i)
        for (qsizetype j = 0; j < Data.columns(); ++j) {
            if (skipDiagonal && i == j)
                continue;
            const int v = Data(i, j);
            if (low > v)
                low = v;
            if (v > high)
                high = v;
        }
    maximum = high * mScale;
    return low * mScale;
}

// ----- Int16MatrixT -----

void Int16MatrixT::Constructor(std::int64_t bound, std::int16_t diagonal, double scale) {
    // Goes first because it can raise; the old diagonal and scale then still match the old cells.
    Redim(bound);
    mDiag = diagonal;
    mScale = scale;
}

void Int16MatrixT::Redim(std::int64_t bound) {
    if (bound < 0)
        return;
    // The slots are counted in 64 bits; a count no array can hold raises
    // before anything changes.
    fw::Array<std::int16_t> d;
    // One slot for each pair off the diagonal, less one for the last index: bound 3 gives 3 * 4 /
    // 2 = 6 slots, indices 0 to 5. Bound 0 gives no slots, as its single cell is the diagonal
    // value.
    d.redim(qsizetype(bound * (bound + 1) / 2 - 1));
    Data = std::move(d);
    mBound = bound;
}

qsizetype Int16MatrixT::slot_(std::int64_t row, std::int64_t column) const {
    // Checked here: a negative index paired with a large one would otherwise
    // land on another cell's slot.
    if (row < 0 || row > mBound)
        throw fw::OutOfBoundsException(QStringLiteral("Row %1 lies outside 0 to %2").arg(row).arg(mBound));
    if (column < 0 || column > mBound)
        throw fw::OutOfBoundsException(QStringLiteral("Column %1 lies outside 0 to %2").arg(column).arg(mBound));
    // MatTIdx is given the row count, not the bound. In-range diagonal cells have no slot and are
    // handled by at and set before they get here.
    return qsizetype(NumU::MatTIdx(row, column, mBound + 1));
}

std::int16_t Int16MatrixT::at(std::int64_t row, std::int64_t column) const {
    // The range is part of the test so that an equal pair outside the matrix, such as (-1, -1),
    // goes on to slot_ and raises instead of answering the diagonal.
    if (row == column && row >= 0 && row <= mBound)
        return mDiag;
    return Data[slot_(row, column)];
}

void Int16MatrixT::set(std::int64_t row, std::int64_t column, std::int16_t value) {
    // A write to the diagonal is dropped without an error, since one value serves all its cells;
    // mDiag is what holds it.
    if (row == column && row >= 0 && row <= mBound)
        return;
    Data[slot_(row, column)] = value;
}

double Int16MatrixT::GetDataRev(std::int64_t row, std::int64_t& column) const {
    // The cell is read before the flag is added, so `column` must come in as a plain index. A
    // stored -1234 at scale 0.01 returns 12.34 with the flag added.
    const double v = at(row, column) * mScale;
    if (v > 0)
        return v;
    column += kReversedFlag;
    return -v;
}

double Int16MatrixT::GetRawDataRev(std::int64_t row, std::int64_t& column) const {
    const double v = at(row, column);
    // Unlike GetDataRev, this tests the unscaled value and lets 0 through unmarked, so the two
    // disagree on a stored 0.
    if (v >= 0)
        return v;
    column += kReversedFlag;
    return -v;
}

// Asks `read` only for cells above the diagonal and writes each answer twice: bound 3 takes six
// reads for twelve cells. The diagonal comes separately, already in the form the caller wants,
// scaled or not.
template <class Cell, class Read>
fw::Array2D<Cell> Int16MatrixT::expanded_(Read read, Cell diagonal) const {
    fw::Array2D<Cell> out(static_cast<qsizetype>(mBound), static_cast<qsizetype>(mBound));
    for (qsizetype i = 0; i <= mBound; ++i) {
        out(i, i) = diagonal;
        for (qsizetype j = i + 1; j <= mBound; ++j) {
            const Cell v = read(i, j);
            out(i, j) = v;
            out(j, i) = v;
        }
    }
    return out;
}

fw::Array2D<float> Int16MatrixT::A2S() const {
    return expanded_<float>([this](qsizetype i, qsizetype j) { return float(GetData(i, j)); }, float(mDiag * mScale));
}

fw::Array2D<double> Int16MatrixT::A2D() const {
    return expanded_<double>([this](qsizetype i, qsizetype j) { return GetData(i, j); }, mDiag * mScale);
}

// Stored values without the scale: 1234 stays 1234 where A2D gives 12.34.
fw::Array2D<std::int64_t> Int16MatrixT::A2I() const {
    return expanded_<std::int64_t>([this](qsizetype i, qsizetype j) { return std::int64_t(at(i, j)); }, mDiag);
}

fw::Array2D<std::int16_t> Int16MatrixT::A2I16() const {
    return expanded_<std::int16_t>([this](qsizetype i, qsizetype j) { return at(i, j); }, mDiag);
}

void Int16MatrixT::WriteMatrix(OStream& stream, const fw::Array<QString>& rowNotes,
                               const fw::Array<QString>& footerLabels, const fw::Array<QString>& rowLabels,
                               const fw::Array<QString>& columnHeads) const {
    // The cells are read through GetData, so the diagonal is written too, as mDiag times the
    // scale.
    UMatrix::WriteTable(
        stream, mBound, mBound, [this](std::int64_t l, std::int64_t m) { return GetData(l, m); }, QString(),
        rowNotes, footerLabels, rowLabels, columnHeads);
}

} // namespace tv
