/*
 * Checks the grid's two line-based readers: DecodeOld, which reads a whole text from header to
 * words, and DecodeBlock, which fills the ratings of a grid that already has its elements and
 * constructs. Each case decodes into a grid of its own from freshGrid and compares what tvtest's
 * helpers give back. A rating is expected as its distance from the scale's minimum, so 1 on a
 * scale from 1 to 5 appears as 0, while metas appear as characters.
 */
#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"
#include "util/cText.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

TEST(GridFormatOld, HeaderFormsAndBounds) {
    // A comma header gives elements, constructs, minimum and maximum. The line form has no
    // minimum, so 5, 3, 7 must come out as the scale 1 to 7.
    const struct {
        const char* name;
        QStringList head;
        bool ok;
        std::int64_t ne, nc, minR, maxR;
    } rows[] = {
        {"comma form", {"5,3,1,7"}, true, 5, 3, 1, 7},
        {"line form", {"5", "3", "7"}, true, 5, 3, 1, 7},
        {"fractions cut", {"5.9,3.2,1,7.8"}, true, 5, 3, 1, 7},
        {"minimum not below maximum", {"5,3,7,7"}, false, 0, 0, 0, 0},
        {"maximum above 99", {"5,3,0,100"}, false, 0, 0, 0, 0},
        {"minimum below -99", {"5,3,-100,5"}, false, 0, 0, 0, 0},
        {"too many elements", {"1001,3,1,5"}, false, 0, 0, 0, 0},
        {"negative constructs", {"5,-1,1,5"}, false, 0, 0, 0, 0},
        {"no scale", {"5,3"}, false, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        QStringList lines = row.head;
        lines << "12345" << "12345" << "12345";
        EXPECT_EQ(g->DecodeOld(crLines(lines)), row.ok);
        if (!row.ok) {
            EXPECT_EQ(g->Constructs->Count(), 0);
            continue;
        }
        EXPECT_EQ(g->Elements->Count(), row.ne);
        EXPECT_EQ(g->Constructs->Count(), row.nc);
        EXPECT_EQ(g->Data("MinR").toInt64(), row.minR);
        EXPECT_EQ(g->Data("MaxR").toInt64(), row.maxR);
    }
}

TEST(GridFormatOld, RatingValues) {
    // Ratings are rounded before the minimum is taken off: on 1 to 5, 2.5 becomes 3 and is
    // expected as 2, while 0.4 becomes 0 and is expected as -1. On -3 to 3 a 0 is expected as 3.
    // The letters N, U and b are read as the metas ^, ! and *.
    const struct {
        const char* name;
        QStringList lines;   // header, then what stands before the rating line
        bool ok;
        QStringList values;
    } rows[] = {
        {"characters", {"5,1,1,5", "12345"}, true, {"0", "1", "2", "3", "4"}},
        {"comma fields with metas", {"5,1,1,5", "1,2,?,U,b"}, true, {"0", "1", "?", "!", "*"}},
        {"meta characters", {"5,1,1,5", "N^~!*"}, true, {"^", "^", "~", "!", "*"}},
        {"longer number sorting below 9, fraction rounded", {"5,1,1,5", "10,45,3.5,7,1"}, true, {"9", "44", "3", "6", "0"}},
        {"fractions rounded half away from zero", {"4,1,1,5", "2.5,4.49,1.5,0.4"}, true, {"2", "3", "1", "-1"}},
        {"nine and more", {"5,1,1,5", "1,2,3,4,95"}, false, {}},
        {"blank after comma", {"5,1,1,5", "1, 2,3,4,5"}, false, {}},
        {"signed scale", {"2,1,-3,3", "0,3"}, true, {"3", "6"}},
        {"signed field", {"2,1,-3,3", "0,-1"}, false, {}},
        {"fewer values than elements", {"5,1,1,5", "1,2,3,4"}, false, {}},
        {"surplus ignored after three texts", {"3,1,1,5", "ctx", "name", "note", "1,2,3,4,5"}, true, {"0", "1", "2"}},
        {"comma context taken as ratings", {"3,1,1,5", "a,b,c", "123"}, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeOld(crLines(row.lines)), row.ok);
        if (row.ok) {
            EXPECT_EQ(cells(g, 0), row.values);
        }
    }
}

TEST(GridFormatOld, WholeFileTextsPolesNamesWordsAndEnd) {
    // An empty line still takes its place: the missing poles fall back to R1 and L2, and the
    // missing second name to E2.
    const QStringList body = {"3,2,1,5", "Friends", "My grid", "A note", "123", "4,5,?", "warm", "", "",
                              "loud",    "Ann",     "",        "Cid",    "person", "people", "", "trait"};
    const struct {
        const char* name;
        QStringList tail;
        bool ok;
    } rows[] = {
        {"ends after the words", {}, true},
        {"spare line then empty end", {"spare", ""}, true},
        {"empty end then more text", {"spare", "", "more"}, true},
        {"text where the end is due", {"spare", "more"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        // Everything below is compared even when the read answers false, because text where the
        // end is due is met only after the rest has been stored.
        EXPECT_EQ(g->DecodeOld(crLines(body + row.tail)), row.ok);
        EXPECT_EQ(data(g, "Context"), "Friends");
        EXPECT_EQ(data(g, "Name"), "My grid");
        EXPECT_EQ(data(g, "Note"), "A note");
        EXPECT_EQ(cells(g, 0), QStringList({"0", "1", "2"}));
        EXPECT_EQ(cells(g, 1), QStringList({"3", "4", "?"}));
        EXPECT_EQ(tvtest::poles(g), QStringList({"warm|R1", "L2|loud"}));
        EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "E2", "Cid"}));
        EXPECT_EQ(data(g, "E"), "person");
        EXPECT_EQ(data(g, "Cs"), "trait");
    }
    // A file cut after the element lines is read; completion gives the words.
    auto g = freshGrid();
    ASSERT_TRUE(g->DecodeOld(crLines(body.mid(0, 13))));
    EXPECT_EQ(g->DecodeCheck(), 0);
    EXPECT_EQ(data(g, "Es"), "elements");
}

} // namespace

namespace {

// A block of rating lines read into a grid that has its elements and
// constructs: three elements, two constructs, on the header's scale.
TEST(GridFormatOld, DecodeBlockCodesAndStoredValues) {
    // The code tells why reading stopped, and lines before that point keep their ratings. A wrong
    // number of values leaves its own line untouched, but a bad value keeps those to its left: 126
    // stores 0 and 1, then stops with 5. Fractions are cut here, not rounded as in DecodeOld, so
    // 2.7 counts as 2 and is expected as 1.
    const struct {
        const char* name;
        const char* header;
        QStringList block;
        std::int64_t code;
        QStringList first, second;
    } rows[] = {
        {"characters then end", "3,2,1,5", {"123", "45?"}, 0, {"0", "1", "2"}, {"3", "4", "?"}},
        {"comma fields, fraction cut, meta by first character", "3,2,1,5", {"2.7,1,*x", "5,5,~"}, 0,
         {"1", "0", "*"}, {"4", "4", "~"}},
        {"offset from a scale below zero", "3,2,-3,3", {"0,3,1", "2,2,2"}, 0, {"3", "6", "4"}, {"5", "5", "5"}},
        {"empty line", "3,2,1,5", {"123", ""}, 1, {"0", "1", "2"}, {"?", "?", "?"}},
        {"text after the last line", "3,2,1,5", {"123", "123", "more"}, 2, {"0", "1", "2"}, {"0", "1", "2"}},
        {"fewer values", "3,2,1,5", {"12"}, 3, {"?", "?", "?"}, {"?", "?", "?"}},
        {"more values", "3,2,1,5", {"1,2,3,4"}, 4, {"?", "?", "?"}, {"?", "?", "?"}},
        {"above the scale", "3,2,1,5", {"126"}, 5, {"0", "1", "?"}, {"?", "?", "?"}},
        {"below the scale", "3,2,-3,3", {"1,-4,1"}, 5, {"4", "?", "?"}, {"?", "?", "?"}},
        {"old letters not taken", "3,2,1,5", {"12U"}, 5, {"0", "1", "?"}, {"?", "?", "?"}},
        {"empty comma field", "3,2,1,5", {"1,,2"}, 5, {"0", "?", "?"}, {"?", "?", "?"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        ASSERT_TRUE(g->DecodeOld(crLines({row.header, "???", "???"})));
        tv::cText source(crLines(row.block));
        EXPECT_EQ(g->DecodeBlock(source), row.code);
        EXPECT_EQ(cells(g, 0), row.first);
        EXPECT_EQ(cells(g, 1), row.second);
    }
}

} // namespace
