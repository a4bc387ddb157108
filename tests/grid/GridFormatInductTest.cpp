/*
 * Reads induction case files, in which attributes become category constructs and cases become
 * elements. The first line ends with the counts of attributes and cases; attribute lines follow,
 * then case lines with one value number for each attribute and an optional name. The tests go
 * through readInduct, which wraps the lines in a text source.
 */
#include <gtest/gtest.h>

#include "grid/Categories.h"
#include "grid/GridFormatForeignKit.h"
#include "grid/cRange.h"
#include "util/cText.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::freshGrid;

bool readInduct(const fw::Ref<tv::Grid>& g, const QStringList& lines) {
    auto t = fw::Ref<tv::cText>::make(crLines(lines));
    return g->DecodeInduct(*t);
}

// Value numbers count from 1 and are stored from 0: the case 2,1,Ann is stored as 1 for Colour and
// 0 for Size. Blank lines are skipped, the name is trimmed, and a case without one gets its
// default, E2.
TEST(GridFormatInduct, AttributesBecomeCategoryConstructsAndCasesElements) {
    auto g = freshGrid();
    ASSERT_TRUE(readInduct(g, {",D,x,2,3", "", "Colour,red,green,blue", "", "Size,small,big", "2,1,Ann", "",
                               "?,2", "3,1, Cid ,extra", "ignored after the last case"}));
    ASSERT_EQ(g->Constructs->Count(), 2);
    auto colour = g->Constructs->GetConstruct(0);
    EXPECT_TRUE(colour->PlotCat());
    // Range 0 carries the attribute's name, so the values start at range 1 and green is range 2.
    EXPECT_EQ(colour->Ranges[0]->Name, "Colour");
    EXPECT_EQ(colour->Ranges[2]->Name, "green");
    EXPECT_EQ(cells(g, 0), QStringList({"1", "?", "2"}));
    EXPECT_EQ(cells(g, 1), QStringList({"0", "1", "0"}));
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "E2", "Cid"}));
}

// Counts beyond the lines present are refused before anything is built. A case with too few fields
// fails later, when both constructs are already in the grid.
TEST(GridFormatInduct, CountsAndShortCases) {
    const struct {
        const char* name;
        QStringList lines;
        bool ok;
        std::int64_t nc, ne;
    } rows[] = {
        {"no attributes: field 1 names the case", {",D,x,0,2", "Ann", "Bob"}, true, 0, 2},
        {"no cases", {",D,x,1,0", "Colour,red"}, true, 1, 0},
        {"case with too few fields", {",D,x,2,1", "Colour,red", "Size,big", "1"}, false, 2, 0},
        {"more cases than lines", {",D,x,1,3", "Colour,red", "1,Ann"}, false, 0, 0},
        {"huge attribute count", {",D,x,900000000,1", "Colour,red", "1"}, false, 0, 0},
        {"huge case count", {",D,x,1,900000000", "Colour,red", "1"}, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(readInduct(g, row.lines), row.ok);
        EXPECT_EQ(g->Constructs->Count(), row.nc);
        EXPECT_EQ(g->Elements->Count(), row.ne);
    }
}

} // namespace
