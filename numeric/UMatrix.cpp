// Packed index pairs and the cells of a matrix sorted by value.
#include "numeric/UMatrix.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "framework/core/Text.h"

namespace tv::UMatrix {

fw::Array2D<std::int64_t> A2I(const fw::Array<std::uint64_t>& pairs) {
    fw::Array2D<std::int64_t> out(pairs.count() - 1, 1);
    for (qsizetype k = 0; k < pairs.count(); ++k) {
        out(k, 0) = a(pairs[k]);
        out(k, 1) = b(pairs[k]);
    }
    return out;
}

fw::Array<std::uint64_t> Sort(const fw::Array2D<double>& matrix, const QString& selection) {
    const bool upper = fw::sameText(selection, QStringLiteral("upper"));
    const bool nodiag = fw::sameText(selection, QStringLiteral("nodiag"));
    std::vector<std::uint64_t> pairs;
    std::vector<double> values;
    for (qsizetype i = 0; i < matrix.rows(); ++i)
        for (qsizetype j = 0; j < matrix.columns(); ++j) {
            if ((upper && j <= i) || (nodiag && j == i))
                continue;
            pairs.push_back(Pack(i, j));
            values.push_back(matrix(i, j));
        }
    std::vector<std::size_t> order(pairs.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&values](std::size_t x, std::size_t y) { return values[x] < values[y]; });
    fw::Array<std::uint64_t> out;
    for (const std::size_t k : order)
        out.append(pairs[k]);
    return out;
}

} // namespace tv::UMatrix
