// Marking used cells of a single matrix for chain building: a used cell v
// (v >= 0) holds -v - 1, so marked cells are told by their sign alone and
// unmarking gives v back to the precision of a single at v + 1.
#include "numeric/MatrixKernels.h"
#include "numeric/SingleMatrix.h"

namespace tv {

void SingleMatrix::MarkPosItem(std::int64_t row, std::int64_t column) {
    float& cell = Data(row, column);
    if (cell >= 0)
        cell = float(-double(cell) - 1.0);
}

void SingleMatrix::MarkRowCol(std::int64_t row, std::int64_t column) {
    const std::int64_t rows = RowBound(), cols = ColBound();
    for (std::int64_t c = 0; c <= cols; ++c)
        MarkPosItem(row, c);
    for (std::int64_t r = 0; r <= rows; ++r)
        MarkPosItem(r, column);
}

float SingleMatrix::FindMax(std::int64_t& row, std::int64_t& column) {
    float best = -1;
    const std::int64_t rows = RowBound(), cols = ColBound();
    for (std::int64_t i = 0; i <= rows; ++i)
        for (std::int64_t j = 0; j <= cols; ++j) {
            if (j == i)
                continue;
            const float v = Data(i, j);
            if (v > best) {
                best = v;
                row = i;
                column = j;
            }
        }
    return row < 0 ? 0 : best;
}

float SingleMatrix::FindMaxUpper(std::int64_t& row, std::int64_t& column) {
    float best = -1;
    const std::int64_t rows = RowBound(), cols = ColBound();
    for (std::int64_t i = 0; i < rows; ++i)
        for (std::int64_t j = i + 1; j <= cols; ++j) {
            const float v = Data(i, j);
            if (v > best) {
                best = v;
                row = i;
                column = j;
            }
        }
    return best;
}

void SingleMatrix::UnmarkAll() {
    float* p = MatrixKernels::Cells(Data);
    const qsizetype n = Data.rows() * Data.columns();
    for (qsizetype e = 0; e < n; ++e)
        if (p[e] < 0)
            p[e] = float(-1.0 - double(p[e]));
}

} // namespace tv
