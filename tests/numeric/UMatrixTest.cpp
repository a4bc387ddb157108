// Packed index pairs and the cells of a matrix sorted by value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/Exceptions.h"
#include "numeric/MatrixInterface.h"
#include "numeric/UMatrix.h"
#include "util/OStream.h"

namespace {

// A matrix seen only through the interface the utilities take.
class Cells : public tv::MatrixInterface {
public:
    // Takes the array by value and moves it in, so a test can pass a temporary literal.
    explicit Cells(fw::Array2D<double> m) : m_(std::move(m)) {}
    // An empty array gives -1, so a loop that runs up to the bound does nothing.
    std::int64_t ColBound() const override { return m_.columns() - 1; }
    double GetData(std::int64_t row, std::int64_t column) const override { return m_(row, column); }
    std::int64_t RowBound() const override { return m_.rows() - 1; }

private:
    fw::Array2D<double> m_;
};

// Unpacks the pairs into (row, column), so that the expected lists can be written as plain
// indexes.
QList<std::pair<std::int64_t, std::int64_t>> cellsOf(const fw::Array<std::uint64_t>& pairs) {
    QList<std::pair<std::int64_t, std::int64_t>> out;
    for (const std::uint64_t p : pairs)
        out.append({tv::UMatrix::a(p), tv::UMatrix::b(p)});
    return out;
}

TEST(UMatrix, PackedPairs) {
    // 70000 needs more than 16 bits, so a narrower lower half would lose part of it. The first
    // index sits in the upper 32 bits.
    const std::uint64_t p = tv::UMatrix::Pack(3, 70000);
    EXPECT_EQ(p, (std::uint64_t(3) << 32) + 70000);
    EXPECT_EQ(tv::UMatrix::a(p), 3);
    EXPECT_EQ(tv::UMatrix::b(p), 70000);
    // Gives one row per packed pair, with the first index in column 0 and the second in column 1.
    EXPECT_EQ(tv::UMatrix::A2I({p, tv::UMatrix::Pack(0, 1)}), (fw::Array2D<std::int64_t>{{3, 70000}, {0, 1}}));
    EXPECT_EQ(tv::UMatrix::A2I({}).rows(), 0);
}

TEST(UMatrix, SortByValueWithTheSelection) {
    // Sorting starts with the 0 at (1, 1). The three ones follow as (0, 1), (1, 0), (2, 1), in the
    // order a walk along the rows meets them.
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
    // "Upper" leaves out the diagonal as well as the cells below it, so it keeps 3 of the 9 cells;
    // "nodiag" keeps 6.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cellsOf(tv::UMatrix::Sort(m, QLatin1String(row.selection))), row.cells);
    }
    EXPECT_EQ(tv::UMatrix::Sort(fw::Array2D<double>(), "all").count(), 0);
}

TEST(UMatrix, SortThroughTheMatrixInterface) {
    using List = QList<std::pair<std::int64_t, std::int64_t>>;
    // Both fives lie on the diagonal: "nodiag" sees only 1 and 3, and "all" adds the two equal
    // cells at the end in row order.
    const Cells two(fw::Array2D<double>{{5, 1}, {3, 5}});
    EXPECT_EQ(cellsOf(tv::UMatrix::Sort(two, "nodiag")), (List{{0, 1}, {1, 0}}));
    EXPECT_EQ(cellsOf(tv::UMatrix::Sort(two, "all")), (List{{0, 1}, {1, 0}, {0, 0}, {1, 1}}));
    // The zeros on and below the diagonal would sort to the front if they were let in, so the list
    // also shows that they are filtered out.
    const Cells three(fw::Array2D<double>{{0, 7, 2}, {0, 0, 9}, {0, 0, 0}});
    EXPECT_EQ(cellsOf(tv::UMatrix::Sort(three, "Upper")), (List{{0, 2}, {0, 1}, {1, 2}}));
    EXPECT_EQ(tv::UMatrix::Sort(Cells(fw::Array2D<double>()), "all").count(), 0);
}

TEST(UMatrix, CellsThatAreNotANumberComeLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using List = QList<std::pair<std::int64_t, std::int64_t>>;
    // NaN compares false with every number, so plain less-than gives a sort no consistent order.
    // The numbers must come first as 1, 2, 3, then the three NaN cells row by row.
    const fw::Array2D<double> m{{nan, 3, nan}, {1, nan, 2}};
    const List want{{1, 0}, {1, 2}, {0, 1}, {0, 0}, {0, 2}, {1, 1}};
    EXPECT_EQ(cellsOf(tv::UMatrix::Sort(m, "all")), want);
    EXPECT_EQ(cellsOf(tv::UMatrix::Sort(Cells(m), "all")), want);
}

TEST(UMatrix, StoredValuesAreUnsigned) {
    EXPECT_EQ(tv::UMatrix::D(1500, 0.01), 15);
    // std::uint16_t(-1) is 65535, which gives 655.35; read as a signed value it would give -0.01.
    EXPECT_DOUBLE_EQ(tv::UMatrix::D(std::uint16_t(-1), 0.01), 655.35);
    // Converts element by element and keeps the length, so three stored values give a bound of 2.
    const fw::Array<double> reals = tv::UMatrix::DA({0, 1500, std::uint16_t(-1)}, 0.01);
    EXPECT_EQ(reals.ubound(), 2);
    EXPECT_EQ(reals[1], 15);
    EXPECT_DOUBLE_EQ(reals[2], 655.35);
    EXPECT_EQ(tv::UMatrix::DA({}, 0.01).count(), 0);
}

// Writes one table to a fresh stream with a bare newline as line end and returns its text, so no
// call sees the output of another.
QString tableOf(const Cells& m, const fw::Array<QString>& notes, const fw::Array<QString>& footer,
                const QString& format, bool transposed, const fw::Array<QString>& labels,
                const fw::Array<QString>& heads) {
    // The stream's own format applies when the format argument is empty.
    tv::OStream out(QStringLiteral("##0.00"), 1000);
    out.Seteol(QStringLiteral("\n"));
    tv::UMatrix::Write(m, out, notes, footer, format, transposed, labels, heads);
    return out.GetString(true);
}

TEST(UMatrix, WritesATextTable) {
    const Cells m(fw::Array2D<double>{{1, 2.5, 10}, {0, 100, 0.125}});
    // Three columns of six characters make 18 dashes.
    const QString rule = QStringLiteral(" ") + QString(3, QChar(0x2014)) + "|" + QString(18, QChar(0x2014));
    // 100.00 fills all six characters and so follows 0.00 without a space. 0.125 is written as
    // 0.13, a half rounded up.
    EXPECT_EQ(tableOf(m, {}, {}, {}, false, {}, {}),
              QStringList({"          1     2     3", rule, "  1 |  1.00  2.50 10.00", "  2 |  0.00100.00  0.13", ""})
                  .join('\n'));
    // A format of its own, footer labels, notes and row labels.
    const QStringList lines = tableOf(m, {"n1", "n2"}, {"A", "B", "C"}, QStringLiteral("#0"), false, {"r1 ", "r2 "}, {})
                                  .split('\n');
    // A heading, a rule, two rows and four footer lines make 8; splitting after the final newline
    // adds an empty ninth.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral(" ") + QString(3, QChar(0x2014)) + "|" + QString(6, QChar(0x2014)));
    // The row label takes the place of the row number. With the two-character format 2.5 becomes "
    // 3" and 10 fills its column, hence "310"; the note follows after two spaces.
    EXPECT_EQ(lines[2], "r1  | 1 310  n1");
    EXPECT_EQ(lines[4], "          |     |     |");
    // Footer labels are placed from the last column back, one per line, with bars leading down to
    // those still to come.
    EXPECT_EQ(lines[5], "          |     |     C");
    EXPECT_EQ(lines[6], "          |     B");
    EXPECT_EQ(lines[7], "          A");

    const Cells square(fw::Array2D<double>{{1, 2}, {3, 4}});
    // Transposed, the first line runs down column 0 and shows 1 and 3 where it would otherwise
    // show 1 and 2.
    EXPECT_EQ(tableOf(square, {}, {}, QStringLiteral("0"), true, {}, {}).split('\n')[2], "  1 |13");
}

TEST(UMatrix, AShortLabelListWritesNothing) {
    const Cells m(fw::Array2D<double>{{1, 2, 3}, {4, 5, 6}});
    const struct Row {
        const char* name;
        // An empty list means that none is given. A filled one must cover its dimension, 2 for
        // notes and row labels and 3 for footer and heads; each list below is one short.
        fw::Array<QString> notes, footer, labels, heads;
        bool transposed;
    } rows[] = {
        {"notes", {"n1"}, {}, {}, {}, false},
        {"footer", {}, {"A", "B"}, {}, {}, false},
        {"row labels", {}, {}, {"r1"}, {}, false},
        {"heads", {}, {}, {}, {"x", "y"}, false},
        {"transposed, not square", {}, {}, {}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::OStream out(QStringLiteral("##0.00"), 1000);
        EXPECT_THROW(tv::UMatrix::Write(m, out, row.notes, row.footer, {}, row.transposed, row.labels, row.heads),
                     fw::InvalidArgumentException);
        // The lengths must be checked before the first write, or a refused call would leave part
        // of a table in the stream.
        EXPECT_EQ(out.GetString(true), "");
    }
}

} // namespace
