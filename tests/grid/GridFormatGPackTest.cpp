#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

TEST(GridFormatGPack, WholeFileWithBothPoleForms) {
    auto g = freshGrid();
    ASSERT_TRUE(g->DecodeGPack(crLines({"\"Test, two\"", "2,3", "\"Ann\"", "\"Bob\"", "\"Cid\"", "\"warm\",\"cold\"",
                                         "quiet", "loud", "1", "2", "3", "7", "6", "5", "more"})));
    EXPECT_EQ(data(g, "Name"), "Test, two");
    EXPECT_EQ(g->Data("MaxR").toInt64(), 7);
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "quiet|loud"}));
    EXPECT_EQ(cells(g, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(cells(g, 1), QStringList({"6", "5", "4"}));
}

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
        {"comma inside a quoted pole", {"1,1", "A", "\"warm, soft\",\"cold\"", "3.5"}, true, {"warm| soft"}, {"2.5"}},
        {"unquoted pole pair", {"1,2", "A", "B", "warm,cold", "next", "?", "9"}, true, {"warm,cold|next"}, {"-1", "8"}},
        {"missing lines", {"1,2"}, true, {"L1|R1"}, {"-1", "-1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeGPack(crLines(QStringList{"Name"} + row.body)), row.ok);
        EXPECT_EQ(data(g, "Name"), "Name");
        EXPECT_EQ(tvtest::poles(g), row.poles);
        if (!row.values.isEmpty()) {
            EXPECT_EQ(cells(g, 0), row.values);
        }
    }
}

} // namespace
