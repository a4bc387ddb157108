/*
 * Checks two matrices that hold 16-bit integers and multiply them by a scale on reading. The
 * rectangular one stores every cell and is built from row and column counts. The symmetric one is
 * built from its highest index, stores one triangle and answers the diagonal from a single
 * constructor value. Each test sets raw cells, then reads them back raw, scaled, expanded to a
 * full array or written as a text table. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "grid/OrderFlags.h"
#include "numeric/Int16Matrix.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"

namespace {

TEST(Int16Matrix, ShapesScalesAndCopies) {
    tv::Int16Matrix m(3, 2, 0.01);
    EXPECT_EQ(m.RowBound(), 2);
    EXPECT_EQ(m.ColBound(), 1);
    EXPECT_FALSE(m.IsSquare());
    m.set(2, 1, 4321);
    EXPECT_DOUBLE_EQ(m.GetData(2, 1), 43.21);
    EXPECT_DOUBLE_EQ(m.GetMatrixCopyD()(2, 1), 43.21);
    EXPECT_EQ(m.at(0, 0), 0);

    // The copy owns its cells: writing 7 into it must leave the source at 0.
    tv::Int16Matrix copy(m);
    copy.set(0, 0, 7);
    EXPECT_EQ(m.at(0, 0), 0);
    EXPECT_EQ(copy.mScale, 0.01);

    // Transpose reshapes its target, here from 0x0 to 2x3, and moves raw numbers only. The target
    // keeps its own scale of 2 instead of taking 0.01 from the source.
    tv::Int16Matrix t(0, 0, 2);
    t.Transpose(m);
    EXPECT_EQ(t.RowBound(), 1);
    EXPECT_EQ(t.ColBound(), 2);
    EXPECT_EQ(t.at(1, 2), 4321);
    EXPECT_EQ(t.mScale, 2);

    // The argument is a column count, so 5 gives a highest index of 4. The rows stay as they were.
    m.SetColBound(5);
    EXPECT_EQ(m.ColBound(), 4);
    EXPECT_EQ(m.RowBound(), 2);
    EXPECT_THROW(m.at(3, 0), fw::OutOfBoundsException);

    // Unsigned cells keep their 16 bits and are read as signed: 40000 - 65536 = -25536, while 1234
    // fits and is unchanged.
    tv::Int16Matrix fromUnsigned(fw::Array2D<std::uint16_t>{{40000, 1234}}, 1);
    EXPECT_EQ(fromUnsigned.at(0, 0), -25536);
    EXPECT_EQ(fromUnsigned.at(0, 1), 1234);
}

TEST(Int16Matrix, MinMax) {
    struct Row {
        const char* name;
        fw::Array2D<std::int16_t> cells;
        bool skip;
        // Expected results after scaling: raw 500 and 700 at 0.01 give 5 and 7. The maximum never
        // drops below 0, so the all-negative row expects 0 and not -0.02.
        double min, max;
    };
    const Row rows[] = {
        {"skip diagonal", {{10000, 500}, {700, 10000}}, true, 5, 7},
        {"with diagonal", {{10000, 500}, {700, 10000}}, false, 5, 100},
        {"all negative", {{-5, -9}, {-2, -3}}, false, -0.09, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::Int16Matrix m;
        m.Data = row.cells;
        m.mScale = 0.01;
        // Differs from every expected maximum, so a call that failed to write its output argument
        // would be noticed.
        double max = -1;
        EXPECT_DOUBLE_EQ(m.GetMinMax(max, row.skip), row.min);
        EXPECT_DOUBLE_EQ(max, row.max);
    }
    // With no cells the minimum is 0 and the output argument is not written at all.
    tv::Int16Matrix empty;
    double untouched = 42;
    EXPECT_EQ(empty.GetMinMax(untouched, true), 0);
    EXPECT_EQ(untouched, 42);
}

TEST(Int16MatrixT, PackedCellsShareOneSlot) {
    // Highest index 0 means one cell, which lies on the diagonal: nothing is stored, and 10000 *
    // 0.01 is read as 100.
    tv::Int16MatrixT one(0, 10000, 0.01);
    EXPECT_EQ(one.Data.count(), 0);
    EXPECT_DOUBLE_EQ(one.GetData(0, 0), 100);

    // Four rows need 4 * 3 / 2 = 6 slots. Cell (2, 3) takes the last of them, and (3, 2) reads the
    // same slot.
    tv::Int16MatrixT t(3, 10000, 0.01);
    EXPECT_EQ(t.Data.count(), 6);
    t.set(2, 3, 1234);
    EXPECT_EQ(t.Data[5], 1234);
    EXPECT_EQ(t.at(3, 2), 1234);
    EXPECT_DOUBLE_EQ(t.GetData(3, 2), 12.34);
    // Writing to the diagonal has no effect; the constructor's value stays.
    t.set(1, 1, 5);
    EXPECT_EQ(t.at(1, 1), 10000);
    // A negative bound leaves both the size and the stored cells alone.
    t.Redim(-1);
    EXPECT_EQ(t.Bound(), 3);
    EXPECT_EQ(t.at(2, 3), 1234);
    // A negative index beside a large one must not reach another cell's slot.
    EXPECT_THROW(t.at(-2, 3), fw::OutOfBoundsException);
    EXPECT_THROW(t.at(0, 4), fw::OutOfBoundsException);
    // The range check also covers the diagonal: (4, 4) throws, whereas the write to (1, 1) above
    // was dropped silently.
    EXPECT_THROW(t.set(4, 4, 1), fw::OutOfBoundsException);
}

TEST(Int16MatrixT, ReversalMarks) {
    struct Row {
        const char* name;
        std::int16_t stored;
        bool raw;
        double result;
        // The flag is added to the column index when the cell counts as reversed. The raw read
        // marks only negative cells, the scaled read marks zero too; both return the magnitude.
        std::int64_t column;
    };
    const Row rows[] = {
        {"raw negative", -3210, true, 3210, 4 + tv::kReversedFlag},
        {"raw positive", 3210, true, 3210, 4},
        {"raw zero", 0, true, 0, 4},
        {"scaled zero counts as reversed", 0, false, 0, 4 + tv::kReversedFlag},
        {"scaled negative", -3210, false, 32.1, 4 + tv::kReversedFlag},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::Int16MatrixT t(4, 10000, 0.01);
        t.set(1, 4, row.stored);
        // Passed by reference and changed by the call, so each row starts again from 4.
        std::int64_t column = 4;
        EXPECT_DOUBLE_EQ(row.raw ? t.GetRawDataRev(1, column) : t.GetDataRev(1, column), row.result);
        EXPECT_EQ(column, row.column);
    }
}

TEST(Int16MatrixT, Expansions) {
    tv::Int16MatrixT t(2, 10000, 0.01);
    t.set(0, 1, 1);
    t.set(0, 2, 2);
    t.set(1, 2, 3);
    // Three stored cells become nine: each is mirrored across the diagonal, and the diagonal is
    // filled from the constructor's value. The integer forms ignore the scale.
    EXPECT_EQ(t.A2I(), (fw::Array2D<std::int64_t>{{10000, 1, 2}, {1, 10000, 3}, {2, 3, 10000}}));
    EXPECT_EQ(t.A2I16(), (fw::Array2D<std::int16_t>{{10000, 1, 2}, {1, 10000, 3}, {2, 3, 10000}}));
    const auto d = t.A2D();
    const double want[3][3] = {{100, 0.01, 0.02}, {0.01, 100, 0.03}, {0.02, 0.03, 100}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_DOUBLE_EQ(d(i, j), want[i][j]);
            EXPECT_EQ(t.A2S()(i, j), float(want[i][j]));
        }
}

TEST(Int16MatrixT, TextTable) {
    tv::Int16MatrixT t(2, 10000, 0.01);
    t.set(0, 1, 5000);
    tv::OStream plain(QStringLiteral("##0.0"), 1000);
    plain.Seteol(QStringLiteral("\n"));
    // Empty lists are allowed: rows and columns are then numbered from 1.
    t.WriteMatrix(plain, {}, {}, {}, {});
    // Three columns of five characters give the 15 dashes. Cells have no separator, so 100.0 fills
    // its column and touches its neighbour.
    const QString rule = QStringLiteral(" ") + QString(3, QChar(0x2014)) + "|" + QString(15, QChar(0x2014));
    EXPECT_EQ(plain.GetString(true), QStringList({"         1    2    3", rule,
                                                  "  1 |100.0 50.0  0.0", "  2 | 50.0100.0  0.0",
                                                  "  3 |  0.0  0.0100.0", ""})
                                         .join(QStringLiteral("\n")));

    tv::OStream labelled(QStringLiteral("##0.0"), 1000);
    labelled.Seteol(QStringLiteral("\n"));
    t.WriteMatrix(labelled, fw::Array<QString>{"n0", "n1", "n2"}, fw::Array<QString>{"A", "B", "C"},
                  fw::Array<QString>{"a", "b", "c"}, fw::Array<QString>{"x", "y", "z"});
    const QStringList lines = labelled.GetString(true).split(QLatin1Char('\n'));
    // Heading, rule, three rows, a line of bars, three label lines and the empty piece after the
    // last line end make 10. Stopping here protects the indexing below.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "         x    y    z");
    EXPECT_EQ(lines[2], "a |100.0 50.0  0.0  n0");
    EXPECT_EQ(lines[5], "         |    |    |");
    // Each label starts under its column's bar, the last column's first.
    EXPECT_EQ(lines[6], "         |    |    C");
    EXPECT_EQ(lines[7], "         |    B");
    EXPECT_EQ(lines[8], "         A");
}

TEST(Int16MatrixT, AShortLabelListWritesNothing) {
    tv::Int16MatrixT t(2, 10000, 0.01);
    tv::OStream out(QStringLiteral("##0.0"), 1000);
    // Two labels for three rows are refused before the heading is written, so the stream stays
    // empty.
    EXPECT_THROW(t.WriteMatrix(out, {}, {}, fw::Array<QString>{"a", "b"}, {}), fw::InvalidArgumentException);
    EXPECT_EQ(out.GetString(true), "");
}

} // namespace
