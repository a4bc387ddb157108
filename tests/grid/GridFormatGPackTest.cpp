/*
 * Reads GPack texts with DecodeGPack and checks the resulting grid, then checks that TABs are
 * taken out of imported names by both this reader and the Flexi one. The layout is one item to a
 * line: name, counts with constructs first, element names, poles, then the ratings construct by
 * construct. Ratings are stored one below the number in the text.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"
#include "util/GeneralU.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

// Poles may share a line as a quoted pair or take two lines, and both forms occur here in one
// text. The line "more" lies past the last rating and is ignored.
TEST(GridFormatGPack, WholeFileWithBothPoleForms) {
    auto g = freshGrid();
    ASSERT_TRUE(g->DecodeGPack(crLines({"\"Test, two\"", "2,3", "\"Ann\"", "\"Bob\"", "\"Cid\"", "\"warm\",\"cold\"",
                                         "quiet", "loud", "1", "2", "3", "7", "6", "5", "more"})));
    EXPECT_EQ(data(g, "Name"), "Test, two");
    // The text states no scale; 7 is the highest rating in it.
    EXPECT_EQ(g->Data("MaxR").toInt64(), 7);
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "quiet|loud"}));
    EXPECT_EQ(cells(g, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(cells(g, 1), QStringList({"6", "5", "4"}));
}

// Unlike in Flexi, a comma inside a quoted pole does split it: "warm, soft","cold" gives warm and
// soft with its leading blank. Halves round away from zero before 1 is taken off, so 2.5 is stored
// as 2 and -2.5, by way of -3, as -4.
TEST(GridFormatGPack, CountsPolesAndRatings) {
    const struct {
        const char* name;
        QStringList body;   // from the counts line on
        bool ok;
        QStringList poles;
        QStringList values;
    } rows[] = {
        {"quoted counts read as 0", {"\"1\",\"2\""}, true, {}, {}},
        {"negative construct count", {"-1,5"}, false, {}, {}},
        {"construct count above 100", {"101,5"}, false, {}, {}},
        {"element count above 100", {"5,101"}, false, {}, {}},
        {"comma inside a quoted pole", {"1,1", "A", "\"warm, soft\",\"cold\"", "3.5"}, true, {"warm| soft"}, {"3"}},
        {"fractions rounded half away from zero", {"1,3", "A", "B", "C", "p", "q", "2.5", "4.49", "-2.5"}, true, {"p|q"}, {"2", "3", "-4"}},
        {"unquoted pole pair", {"1,2", "A", "B", "warm,cold", "next", "3", "9"}, true, {"warm,cold|next"}, {"2", "8"}},
        // Rating 0, or "?", is an open rating.
        {"open ratings", {"1,3", "A", "B", "C", "p", "q", "?", "0", " ? "}, true, {"p|q"}, {"?", "?", "?"}},
        // An empty or non-numeric line, or one past the text's end, reads as 0.
        {"empty and non-numeric lines", {"1,3", "A", "B", "C", "p", "q", "", "abc", "\"4\""}, true, {"p|q"}, {"?", "?", "?"}},
        {"missing lines", {"1,2"}, true, {"L1|R1"}, {"?", "?"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeGPack(crLines(QStringList{"Name"} + row.body)), row.ok);
        // The name is expected for refused counts too, since it is read before them.
        EXPECT_EQ(data(g, "Name"), "Name");
        EXPECT_EQ(tvtest::poles(g), row.poles);
        // Rows without expected values include grids with no construct, where there is no
        // construct 0 to ask for cells.
        if (!row.values.isEmpty()) {
            EXPECT_EQ(cells(g, 0), row.values);
        }
    }
}

// A TAB in an imported name or pole would split the native records on save.
TEST(GridFormatGPack, TabsInNamesAndPolesBecomeBlanks) {
    struct Row {
        const char* name;
        std::function<bool(const fw::Ref<tv::Grid>&)> read;
    };
    const Row rows[] = {
        {"GPack", [](const fw::Ref<tv::Grid>& g) {
             return g->DecodeGPack(crLines({"My\tgrid", "1,1", "An\tn", "\"wa\trm\",\"co\tld\"", "3"}));
         }},
        {"Flexi", [](const fw::Ref<tv::Grid>& g) {
             return g->DecodeFlexi(crLines({"1,\"x\",1,\"y\",5,\"My\tgrid\"", "3", "\"wa\trm\",\"co\tld\"", "An\tn"}));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        ASSERT_TRUE(row.read(g));
        EXPECT_EQ(data(g, "Name"), "My grid");
        EXPECT_EQ(tvtest::names(g), QStringList({"An n"}));
        EXPECT_EQ(tvtest::poles(g), QStringList({"wa rm|co ld"}));
        // The key, weight, status, one value, name and note: six fields.
        const QStringList lines = g->Encode(QString()).split(tv::GeneralU::gEOL);
        // The E0 record holds the only element, whose name came in as An, TAB, n. With the TAB
        // kept, the split below would give seven fields.
        const auto e0 = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& line) { return line.startsWith(QStringLiteral("E0\t")); });
        // Has to stop the test here, as the next line dereferences e0.
        ASSERT_NE(e0, lines.end());
        EXPECT_EQ(e0->split(QLatin1Char('\t')).size(), 6) << e0->toStdString();
    }
}

} // namespace
