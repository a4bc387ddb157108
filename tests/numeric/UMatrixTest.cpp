// Packed index pairs and the cells of a matrix sorted by value.
#include <gtest/gtest.h>

#include "numeric/UMatrix.h"

namespace {

QList<std::pair<std::int64_t, std::int64_t>> cellsOf(const fw::Array<std::uint64_t>& pairs) {
    QList<std::pair<std::int64_t, std::int64_t>> out;
    for (const std::uint64_t p : pairs)
        out.append({tv::UMatrix::a(p), tv::UMatrix::b(p)});
    return out;
}

TEST(UMatrix, PackedPairs) {
    const std::uint64_t p = tv::UMatrix::Pack(3, 70000);
    EXPECT_EQ(p, (std::uint64_t(3) << 32) + 70000);
    EXPECT_EQ(tv::UMatrix::a(p), 3);
    EXPECT_EQ(tv::UMatrix::b(p), 70000);
    EXPECT_EQ(tv::UMatrix::A2I({p, tv::UMatrix::Pack(0, 1)}), (fw::Array2D<std::int64_t>{{3, 70000}, {0, 1}}));
    EXPECT_EQ(tv::UMatrix::A2I({}).rows(), 0);
}

TEST(UMatrix, SortByValueWithTheSelection) {
    const fw::Array2D<double> m{{5, 1, 3}, {1, 0, 2}, {4, 1, 9}};
    using Cells = QList<std::pair<std::int64_t, std::int64_t>>;
    const struct Row {
        const char* name;
        const char* selection;
        Cells cells;
    } rows[] = {
        // Equal values keep the row-by-row order.
        {"all", "all", {{1, 1}, {0, 1}, {1, 0}, {2, 1}, {1, 2}, {0, 2}, {2, 0}, {0, 0}, {2, 2}}},
        {"upper triangle", "Upper", {{0, 1}, {1, 2}, {0, 2}}},
        {"without the diagonal", "nodiag", {{0, 1}, {1, 0}, {2, 1}, {1, 2}, {0, 2}, {2, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cellsOf(tv::UMatrix::Sort(m, QLatin1String(row.selection))), row.cells);
    }
    EXPECT_EQ(tv::UMatrix::Sort(fw::Array2D<double>(), "all").count(), 0);
}

} // namespace
