// Files of older layouts and other programs read through Grid.Decode: the
// text source's kind picks the reader, and completion or the limit codes follow.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"
#include "grid/GridFormatForeignKit.h"

namespace {

using tvtest::crLines;

// The order of the counts differs by layout, which matters when a row is edited: the old grid text
// and Flexi give elements first (2,1 is two elements, one construct), while GPack, the induction
// file and the Idiogrid text give constructs first (1,2 means the same grid). Code 0 is a
// completed read and 1 a refused one.
TEST(GridFormatForeignDecode, EachKindReachesItsReader) {
    const struct {
        const char* name;
        QString text;
        std::int64_t code;
        std::int64_t ne, nc;
    } rows[] = {
        {"old grid text", crLines({"2,1,1,5", "12", "a", "b", "Ann", "Bob"}), 0, 2, 1},
        {"kind-2 text", crLines({",1,2,4,3", ",", ",", ",", ",", ",1,,,,1,5", ",,,,1,5", ",,a", ",", ",,b", ",1",
                                  ",,,3,Ann"}),
         0, 1, 1},
        {"induction case file", crLines({",D,x,1,2", "Colour,red,green", "1,Ann", "2,Bob"}), 0, 2, 1},
        {"Flexi", crLines({"2,\"x\",1,\"y\",5,T", "12", "\"a\",\"b\"", "Ann", "Bob"}), 0, 2, 1},
        {"GPack", crLines({"\"T\"", "1,2", "\"Ann\"", "\"Bob\"", "\"a\",\"b\"", "1", "2"}), 0, 2, 1},
        {"Idiogrid text", crLines({"T /* Type", "1 1 5", "1 2 1", "a", "1 2", "Ann", "Bob"}), 0, 2, 1},
        {"Idiogrid INI",
         crLines({"[Idiogrid]", "Grid Label = T", "Grid File Name = f", "Grid Type = t", "Number of Constructs = 1",
                  "Number of Elements = 2", "Number of Poles = 1", "Grid Min = 1", "Grid Max = 5",
                  "[BEGIN Constructs]", "a", "[END Constructs]", "[BEGIN Construct Opposites]",
                  "[END Construct Opposites]", "[BEGIN Elements]", "Ann", "Bob", "[END Elements]",
                  "[BEGIN Grid Data]", "1 2", "[END Grid Data]"}),
         0, 2, 1},
        {"GridSuite XML",
         "<grid xmlns:noNameSpaceLocation=\"Grid.xsd\"><elements><element id=\"1\">Ann</element>"
         "<element id=\"2\">Bob</element></elements><constructs><construct id=\"c\"><pole>a</pole>"
         "<pole>b</pole></construct></constructs><ratings min=\"1\" max=\"5\"/></grid>",
         0, 2, 1},
        {"GridSuite XML with a self-closing element",
         "<grid xmlns:noNameSpaceLocation=\"Grid.xsd\"><elements><element id=\"1\"/></elements></grid>", 1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects -1, so a code left unset would show up as a mismatch.
        std::int64_t code = -1;
        auto g = gridformat::readGrid(row.text, code);
        EXPECT_EQ(code, row.code);
        // The counts are compared for the refused row as well: the self-closing element must leave
        // neither an element nor a construct behind.
        EXPECT_EQ(g->Elements->Count(), row.ne);
        EXPECT_EQ(g->Constructs->Count(), row.nc);
    }
}

// Code 2 stands for too many elements and 3 for too many constructs. Each row keeps the other
// limit at 10, well above its count, so one limit alone can be hit: 3,1 in GPack is three
// constructs against a limit of 2 and gives 3.
TEST(GridFormatForeignDecode, CountsOverTheGridsLimitsGiveTheirCodeAndBuildNothing) {
    const struct {
        const char* name;
        QString text;
        std::int64_t limitE, limitC;
        std::int64_t code;
    } rows[] = {
        {"old text, elements", crLines({"3,1,1,5", "123"}), 2, 10, 2},
        {"old text, constructs", crLines({"3,2,1,5", "123", "123"}), 10, 1, 3},
        {"induction, cases", crLines({",D,x,1,3", "A,x", "1", "1", "1"}), 2, 10, 2},
        {"GPack, constructs", crLines({"\"T\"", "3,1", "Ann"}), 10, 2, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // readGrid can't be used here, because the limits have to be set after the grid is made
        // and before Decode runs. The text constants it would have set up are therefore set by
        // hand.
        gridformat::initTexts();
        auto g = tv::Grid::New();
        g->mLimitE = row.limitE;
        g->mLimitC = row.limitC;
        EXPECT_EQ(g->Decode(fw::Ref<tv::cText>::make(row.text)), row.code);
        // Counts can't be negative, so a sum of 0 means that both lists are empty.
        EXPECT_EQ(g->Constructs->Count() + g->Elements->Count(), 0);
    }
}

} // namespace
