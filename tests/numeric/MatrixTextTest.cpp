/*
 * Pins the exact text that matrices write to an OStream: framed tables with headings, row labels
 * and a staircase of column labels, integer tables edged with stars, and plain dumps. Tests that
 * compare with a literal first set the line end to a bare newline. GetString(true) returns the
 * text and empties the stream, so one stream can serve several tables in turn.
 */
#include <gtest/gtest.h>

#include "MatrixTestKit.h"
#include "numeric/IntegerMatrix.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"

namespace {

QString dashes(int n) { return QString(n, QChar(0x2014)); }

// The last line ends in a newline too, as the written tables do.
QString lines(std::initializer_list<QString> l) { return QStringList(l).join('\n') + '\n'; }

const tv::DoubleMatrix& table() {
    static const auto m = mtk::dbl({{1.5, 2.25}, {0, 10}});
    return m;
}

TEST(MatrixText, FloatTables) {
    // A column is as wide as its format, six characters for "##0.00", so two columns need 12
    // dashes after this part.
    const QString rule = " " + dashes(3) + "|";
    struct Row {
        const char* name;
        fw::Array<QString> right, bottom, top;
        // Highest column index to write. A value past the end, such as 5 for two columns, writes
        // them all.
        std::int64_t lastColumn;
        QString expected;
    } rows[] = {
        {"numbers only", {}, {}, {}, 5,
         lines({"          1     2", rule + dashes(12), "  1 |  1.50  2.25", "  2 |  0.00 10.00"})},
        {"first column only", {}, {}, {}, 0, lines({"          1", rule + dashes(6), "  1 |  1.50", "  2 |  0.00"})},
        {"row labels", {"Alpha", "Beta"}, {}, {}, 5,
         lines({"          1     2", rule + dashes(12), "  1 |  1.50  2.25  Alpha", "  2 |  0.00 10.00  Beta"})},
        {"a staircase of column labels", {"Alpha", "Beta"}, {"Ea", "Eb"}, {}, 5,
         lines({"          1     2", rule + dashes(12), "  1 |  1.50  2.25  Alpha", "  2 |  0.00 10.00  Beta",
                "          |     |", "          |     Eb", "          Ea"})},
        {"top labels of a wrong count", {}, {}, {"only"}, 5,
         lines({"          1     2", rule + dashes(12), "  1 |  1.50  2.25", "  2 |  0.00 10.00"})},
        {"top labels counting every column", {}, {}, {"Left", "Right"}, 0,
         lines({"       Left", rule + dashes(6), "  1 |  1.50", "  2 |  0.00"})},
    };
    // A single top label for two columns is ignored and the column numbers stay. Two top labels
    // are accepted even when only column 0 is written, so their count is held against the matrix
    // and not against the columns shown.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::OStream s("##0.00", 100);
        s.Seteol("\n");
        tv::DoubleMatrix(table()).WriteMatrix(s, row.right, row.bottom, {}, row.top, row.lastColumn);
        EXPECT_EQ(s.GetString(true), row.expected);
    }
}

TEST(MatrixText, EmptyFloatTables) {
    tv::OStream s("##0.00", 100);
    s.Seteol("\n");
    tv::SingleMatrix(0, 2).WriteMatrix(s);
    EXPECT_EQ(s.GetString(true), lines({"          1     2", " " + dashes(3) + "|" + dashes(12)}));
    // No columns: the empty bottom list counts every written column, so the
    // staircase begins and has no steps.
    tv::SingleMatrix(2, 0).WriteMatrix(s);
    EXPECT_EQ(s.GetString(true), lines({"     ", " " + dashes(3) + "|", "  1 |", "  2 |", "     "}));
}

TEST(MatrixText, SingleTablesMatchDoubleTables) {
    tv::OStream a("##0.00", 100), b("##0.00", 100);
    auto s = mtk::single({{1.5, 2.25}, {0, 10}});
    s.WriteMatrix(a, {"Alpha", "Beta"}, {"Ea", "Eb"});
    // The last column given lies far past the end, so both columns are written, as in the single
    // table.
    tv::DoubleMatrix(table()).WriteMatrix(b, {"Alpha", "Beta"}, {"Ea", "Eb"}, 1000000);
    EXPECT_EQ(a.GetString(true), b.GetString(true));
}

TEST(MatrixText, IntegerTables) {
    tv::IntegerMatrix m(2, 2);
    m.Data = fw::Array2D<std::int64_t>{{1, 12}, {7, 3}};
    tv::OStream s("-##0", 100);
    s.Seteol("\n");
    m.WriteMatrix(s, {}, {}, {});
    // The rule has one star more than the columns are wide: two columns of four give 9.
    EXPECT_EQ(s.GetString(true), lines({"    *   1   2", "   **" + QString(9, '*'), "   1 *   1  12",
                                        "   2 *   7   3"}));
    m.WriteMatrix(s, {"a", "b"}, {"x", "y"}, {"R", "S"});
    EXPECT_EQ(s.GetString(true), lines({"    *   x   y", "   **" + QString(9, '*'), "a *   1  12  R",
                                        "b *   7   3  S"}));
    struct Row {
        const char* name;
        std::int64_t cell;
        // Width of the one column plus one: -9 takes 3 characters, so 4 stars follow the corner.
        int stars;
    } widths[] = {{"below ten", -9, 3 + 1}, {"minus a hundred", -100, 5 + 1}, {"a million", 1000000, 8 + 1}};
    for (const auto& row : widths) {
        SCOPED_TRACE(row.name);
        tv::IntegerMatrix one(1, 1);
        one.Data(0, 0) = row.cell;
        one.WriteMatrix(s, {}, {}, {});
        // The newline after the stars makes the count exact; without it a longer run would match
        // as well.
        EXPECT_TRUE(s.GetString(true).contains("   **" + QString(row.stars, '*') + "\n"));
    }
}

TEST(MatrixText, Dumps) {
    tv::IntegerMatrix m(2, 2);
    m.Data = fw::Array2D<std::int64_t>{{1, 12}, {7, 3}};
    tv::OStream s("##0", 100);
    s.Seteol("\n");
    m.Dump(s);
    EXPECT_EQ(s.GetString(true), "  1 12\n  7  3\n\n");
    tv::IntegerMatrix().Dump(s);
    EXPECT_EQ(s.GetString(true), "\n");

    // A stream that keeps what is flushed to it.
    struct Kept : tv::OStream {
        // Starts with a format other than the one passed to Dump, so the check on GetFormat shows
        // that Dump sets its own and leaves it in place.
        Kept() : tv::OStream("-0", 100) { Seteol("\n"); }
        using tv::OStream::Flush;
        // Emptying the buffer here keeps a second flush from adding the same text again.
        void Flush() override { flushed += GetString(true); }
        QString flushed;
    } d;
    tv::DoubleMatrix(table()).Dump(&d, "##0.0");
    EXPECT_EQ(d.GetFormat(), "##0.0");
    // 2.25 with one decimal comes out as 2.3, so a half is rounded up and not to the even digit.
    // The empty last string stands for the blank line that Dump adds after the table.
    EXPECT_EQ(d.flushed,
              lines({"         1    2", " " + dashes(3) + "|" + dashes(10), "  1 |  1.5  2.3", "  2 |  0.0 10.0", ""}));

    // Without a stream Dump writes to the log. Other tests may have written there before, so only
    // the text past the old length is searched.
    const auto before = tv::GeneralU::Log().Text().size();
    tv::DoubleMatrix(table()).Dump(nullptr, "#0.00");
    EXPECT_TRUE(tv::GeneralU::Log().Text().mid(before).contains("  1 | 1.50 2.25"));
}

} // namespace
