/*
 * Decodes small comma-separated grids through DecodeTG and checks what the grid then holds, which
 * inputs are refused and what a refusal leaves behind. tgFile supplies a complete valid text as a
 * list of lines; some tests change its head, append trailer lines or overwrite its count lines,
 * the others build their own lists. crLines turns each list into the decoder's input. Each decode
 * gets a new grid from freshGrid, so no row inherits state from the one before.
 */
#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

// Head, note, context, name, spare line, two construct blocks, three elements.
QStringList tgFile(const QString& head = ",1,2,4,3") {
    // Lines open with a comma, so field 0 is empty and values start at field 1. A construct block
    // takes four lines: range, left pole, an unused line, right pole. An element line holds one
    // rating per construct from field 3 on, then the name.
    return {head,
            ",Some note",
            ",Friends",
            ",My grid",
            ",ignored",
            ",2,,,,1,5,trait,traits",
            ",,,,1,5",
            ",,warm",
            ",,ignored",
            ",,cold",
            ",,,,2,7",
            ",,quiet",
            ",,",
            ",,loud",
            ",3,,,,person,people",
            ",,,3,B, Ann ",
            ",,,U,7,Bob",
            ",,,,n,Cid"};
}

TEST(GridFormatTG, WholeFile) {
    auto g = freshGrid();
    ASSERT_TRUE(g->DecodeTG(crLines(tgFile())));
    EXPECT_EQ(data(g, "Note"), "Some note");
    EXPECT_EQ(data(g, "Context"), "Friends");
    EXPECT_EQ(data(g, "Name"), "My grid");
    // The top of the scale stays 5 although the second block's range runs to 7.
    EXPECT_EQ(g->Data("MaxR").toInt64(), 5);
    EXPECT_EQ(data(g, "Cs"), "traits");
    EXPECT_EQ(data(g, "Es"), "people");
    EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "quiet|loud"}));
    EXPECT_EQ(tvtest::names(g), QStringList({" Ann ", "Bob", "Cid"}));
    EXPECT_EQ(cells(g, 0), QStringList({"2", "?", "-1"}));
    // Ratings are stored one lower than written: 7 becomes 6, even in the block whose range starts
    // at 2.
    EXPECT_EQ(cells(g, 1), QStringList({"*", "6", "~"}));
}

TEST(GridFormatTG, HeadLineAndTrailer) {
    const struct {
        const char* name;
        QString head;
        QStringList tail;
        bool ok;
    } rows[] = {
        {"ends after the elements", ",1,2,4,3", {}, true},
        {"rounded head values", ",1,2.4,4,3", {}, true},
        {"wrong head value", ",1,2,4,4", {}, false},
        {"third trailer line empty", ",1,2,4,3", {"x", "y", ""}, true},
        {"third trailer line text", ",1,2,4,3", {"", "", "z"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeTG(crLines(tgFile(row.head) + row.tail)), row.ok);
        // Compared as QString, since == on two char pointers would compare addresses. A bad head
        // is refused before anything is built, so both counts are zero.
        if (QString(row.name) == "wrong head value") {
            EXPECT_EQ(g->Constructs->Count() + g->Elements->Count(), 0);
        }
    }
}

TEST(GridFormatTG, RatingFields) {
    const struct {
        const char* field;
        const char* stored;
    } rows[] = {{"?", "?"}, {"U", "?"}, {"u", "?"}, {"B", "*"}, {"b", "*"}, {"N", "~"},
                {"3", "2"}, {"3.5", "3"}, {"2.4", "1"}, {"-2.5", "-4"}, {"", "-1"}, {"U ", "-1"}, {"0", "-1"}};
    // Numbers round with halves away from zero, then drop by one: 3.5 gives 4 and is stored as 3,
    // -2.5 gives -3 and is stored as -4. Text that is no code counts as 0, so "U " with its
    // trailing blank ends as -1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        auto g = freshGrid();
        const QStringList lines = {",1,2,4,3", ",", ",", ",", ",", ",1,,,,1,5", ",,,,1,5", ",,a", ",", ",,b",
                                   ",1", QStringLiteral(",,,%1,Ann").arg(row.field)};
        ASSERT_TRUE(g->DecodeTG(crLines(lines)));
        EXPECT_EQ(cells(g, 0), QStringList({row.stored}));
    }
}

TEST(GridFormatTG, CountsBeyondTheLinesPresentBuildNothing) {
    const struct {
        const char* name;
        QString constructs;
        QString elements;
    } rows[] = {
        {"huge construct count", ",900000000,,,,1,5", ",0"},
        {"construct count one beyond the blocks", ",3,,,,1,5", ",3"},
        {"huge element count", ",2,,,,1,5", ",900000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList lines = tgFile();
        // Index 5 is the construct count line and 14 the element count line, so a line added to
        // tgFile shifts both. With a count of 3, the third block takes indexes 14 to 17 and no
        // line is left for the element count.
        lines[5] = row.constructs;
        lines[14] = row.elements;
        auto g = freshGrid();
        EXPECT_FALSE(g->DecodeTG(crLines(lines)));
        // The two complete blocks may already be built when a count fails, so up to 2 constructs
        // are accepted, but no element.
        EXPECT_LE(g->Constructs->Count(), 2);
        EXPECT_EQ(g->Elements->Count(), 0);
    }
}

// Element lines of one field still give every construct a value: cells
// beyond the free ones need lines that hold them.
TEST(GridFormatTG, ElementLinesTooShortForTheCellsAreRefused) {
    const struct {
        const char* name;
        int nc, ne;
        QString eline;   // "" for a line of nc ratings and a name
        bool ok;
    } rows[] = {
        {"one-character lines", 1100, 1000, ",", false},
        {"one-character lines within the free cells", 300, 300, ",", true},
        {"lines holding their ratings", 40, 30, "", true},
    };
    for (const auto& row : rows) {
        // 1100 by 1000 asks for 1,100,000 cells from one-character lines and is refused, while 300
        // by 300, or 90,000, still passes.
        SCOPED_TRACE(row.name);
        QStringList lines = {",1,2,4,3", ",", ",", ",", ",", QStringLiteral(",%1,,,,1,5").arg(row.nc)};
        for (int k = 0; k < row.nc; ++k)
            lines << ",,,,1,5" << ",,L" << "," << ",,R";
        lines << QStringLiteral(",%1").arg(row.ne);
        const QString full = QStringLiteral(",,,") + QStringList(row.nc, QStringLiteral("3")).join(QLatin1Char(',')) +
                             QStringLiteral(",E");
        for (int i = 0; i < row.ne; ++i)
            lines << (row.eline.isEmpty() ? full : row.eline);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeTG(crLines(lines)), row.ok);
        EXPECT_EQ(g->Elements->Count(), row.ok ? row.ne : 0);
        EXPECT_EQ(g->mDecodeReason,
                  row.ok ? QString() : QStringLiteral("the element lines are too short for the counts of the head"));
        if (row.ok) {
            // Checks the very last cell: a written 3 is stored as 2, and a rating absent from a
            // short line as -1.
            EXPECT_EQ(cells(g, row.nc - 1).value(row.ne - 1), row.eline.isEmpty() ? "2" : "-1");
        }
    }
}

} // namespace
