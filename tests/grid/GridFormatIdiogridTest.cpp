/*
 * Checks the two Idiogrid layouts: the INI form through DecodeIdioGridN and the plain line form
 * through DecodeIdioGrid. iniFile and textFile each return a whole text, and the tests replace
 * single lines of it by index before reading it into a fresh grid. In both forms the construct
 * names become right poles and the opposites left poles. Inserting a line into either text shifts
 * the indices used throughout the tests.
 */
#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

// Two constructs with opposites, three elements, ratings 1 to 5.
QStringList iniFile() {
    // The odd entries are on purpose: blanks around Ann, an empty name, and a last rating row with
    // a fraction, a double blank and words after the third number. Index 0 is the first line.
    return {"[Idiogrid 2.3]",
            "Grid Label = My grid",
            "Grid File Name = x.grd",
            "Grid Type = Rating",
            "Number of Constructs = 2",
            "Number of Elements = 3",
            "Number of Poles = 2",
            "Grid Min = 1",
            "Grid Max = 5",
            "[BEGIN Constructs]",
            "warm",
            "quiet",
            "[END Constructs]",
            "[BEGIN Construct Opposites]",
            "cold",
            "loud",
            "[END Construct Opposites]",
            "[BEGIN Elements]",
            " Ann ",
            "",
            "Cid",
            "[END Elements]",
            "[BEGIN Grid Data]",
            "1 5 3",
            "4.7  2 1 trailing words",
            "[END Grid Data]"};
}

TEST(GridFormatIdiogrid, IniWholeFileWithNotes) {
    auto g = freshGrid();
    // The word Notes: is cut from the first note line, the lines are joined by CR, and what
    // follows the end marker is left out.
    ASSERT_TRUE(g->DecodeIdioGridN(crLines(iniFile() + QStringList{"[BEGIN Notes]", "Notes: first line", "second",
                                                                   "[END Notes]", "ignored"})));
    EXPECT_EQ(data(g, "Name"), "My grid");
    EXPECT_EQ(tvtest::poles(g), QStringList({"cold|warm", "loud|quiet"}));
    EXPECT_EQ(tvtest::names(g), QStringList({" Ann", "", "Cid"}));   // padding dropped, the lead kept
    EXPECT_EQ(cells(g, 0), QStringList({"0", "4", "2"}));
    // Fractions are cut here, not rounded: 4.7 counts as 4 and is stored as 3, where rounding
    // would have given 4.
    EXPECT_EQ(cells(g, 1), QStringList({"3", "1", "0"}));
    EXPECT_EQ(data(g, "Annotation"), "first line\rsecond");
}

// The reader goes line by line, so a count that disagrees with the lines fails at the marker: with
// 2 elements announced, Cid stands where [END Elements] is due. Markers may differ in case but not
// by a trailing blank. The pole count goes by its first character, so 20 is taken as two poles.
TEST(GridFormatIdiogrid, IniLayoutChecks) {
    const struct {
        const char* name;
        int line;   // index in iniFile() to replace; -1 appends
        QString text;
        bool ok;
    } rows[] = {
        {"capital first line", 0, "[IDIOGRID", true},
        {"wrong first line", 0, "[Idio", false},
        {"misspelt key", 4, "Number of Construct = 2", false},
        {"marker in other case", 9, "[begin constructs]", true},
        {"marker with trailing blank", 9, "[BEGIN Constructs] ", false},
        {"poles 20 counts as two", 6, "Number of Poles = 20", true},
        {"scale 1 to 1", 8, "Grid Max = 1", false},
        {"scale min -100", 7, "Grid Min = -100", false},
        {"elements 1001", 5, "Number of Elements = 1001", false},
        {"fewer elements than counted", 5, "Number of Elements = 2", false},
        {"more constructs than counted", 4, "Number of Constructs = 1", false},
        {"huge construct count", 4, "Number of Constructs = 900000000", false},
        {"rating below the scale", 23, "1 0 3", false},
        {"row ends early", 23, "1 5", false},
        {"tab separated", 23, "1\t5\t3", false},
        {"notes without end", -1, "[BEGIN Notes]", false},
        {"other line after the data", -1, "whatever", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new copy for each row, so one replaced line doesn't carry over into the next.
        QStringList lines = iniFile();
        if (row.line < 0)
            lines << row.text;
        else
            lines[row.line] = row.text;
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeIdioGridN(crLines(lines)), row.ok);
        // Also holds for refused rows: a count of 900000000 must not leave more constructs than
        // the text has lines for.
        EXPECT_LE(g->Constructs->Count(), 2);
    }
}

TEST(GridFormatIdiogrid, IniOnePole) {
    QStringList lines = iniFile();
    lines[6] = "Number of Poles =  2";   // two blanks: one pole
    // Takes out cold and loud, the lines at 14 and 15, but leaves the two markers around them,
    // which are still expected with one pole.
    lines.remove(14, 2);
    auto g = freshGrid();
    ASSERT_TRUE(g->DecodeIdioGridN(crLines(lines)));
    // Without opposites the left pole is made from the right one with a ~ in front.
    EXPECT_EQ(tvtest::poles(g), QStringList({"~warm|warm", "~quiet|quiet"}));
    EXPECT_TRUE(data(g, "Annotation").isEmpty());
}

// Name, type and scale, counts, constructs, opposites, rows, elements.
QStringList textFile() {
    // The second line holds type, scale low and scale high, the third the counts of constructs,
    // elements and poles. The row "4-1" at index 8 is meant to be refused, so a test that needs a
    // good file replaces it first.
    return {"My grid", "7 1 5", "2 3 2", "warm", "quiet", "cold", "loud", "1 5 3", "4-1", "Ann", "", "Cid"};
}

TEST(GridFormatIdiogrid, TextWholeFileAndNotes) {
    auto g = freshGrid();
    EXPECT_FALSE(g->DecodeIdioGrid(crLines(textFile())));   // "4-1": -1 is below the scale
    QStringList lines = textFile();
    lines[8] = "4 2 1";
    g = freshGrid();
    // The notes marker is taken in lower case too, and trailing blanks are dropped from a note
    // line.
    ASSERT_TRUE(g->DecodeIdioGrid(crLines(lines + QStringList{"notes: one", "two  "})));
    EXPECT_EQ(tvtest::poles(g), QStringList({"cold|warm", "loud|quiet"}));
    EXPECT_EQ(cells(g, 0), QStringList({"0", "4", "2"}));
    // An empty name gets the default E2 in this form, whereas the INI form keeps it empty.
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "E2", "Cid"}));
    EXPECT_EQ(data(g, "Annotation"), "one\rtwo");
}

// A minus may stand apart from its digits, so "1 - 5 5" is type 1 with scale -5 to 5. A fraction
// passes as the last number of a row but not with more numbers after it. With one pole announced,
// cold and loud are no longer taken as opposites and land where rating rows are due.
TEST(GridFormatIdiogrid, TextNumbersAndRows) {
    const struct {
        const char* name;
        int line;
        QString text;
        bool ok;
    } rows[] = {
        {"signed scale with blank after minus", 1, "1 - 5 5", true},
        {"blank before the first number", 1, " 7 1 5", false},
        {"fraction in the scale", 1, "7 1.5 5", false},
        {"scale 1 to 1", 1, "7 1 1", false},
        {"scale -99 to 99", 1, "7 -99 99", true},
        {"one pole shifts the lines", 2, "2 3 1", false},
        {"huge construct count", 2, "900000000 3 2", false},
        {"fraction rating with more following", 7, "1 4.7 3", false},
        {"fraction rating last", 8, "4 2 1.7", true},
        {"tab separated", 7, "1\t5\t3", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList lines = textFile();
        // Must come before the row's own replacement, since one row puts its text at index 8 as
        // well.
        lines[8] = "4 2 1";
        lines[row.line] = row.text;
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeIdioGrid(crLines(lines)), row.ok);
    }
}

// Idiogrid writes names padded with blanks to a fixed width (about 100
// characters in files of published studies): the readers drop the padding
// and keep blanks that lead a name.
TEST(GridFormatIdiogrid, PaddedNamesLoseTheirTrailingBlanks) {
    const QString pad(96, QLatin1Char(' '));
    QStringList text = textFile();
    text[8] = "4 2 1";
    text[0] = "Family" + pad;
    text[3] = "warm" + pad;
    text[5] = "cold" + pad;
    text[9] = "self" + pad;
    text[10] = pad;   // nothing but padding: the default name
    text[11] = "  ideal self" + pad;
    QStringList ini = iniFile();
    ini[1] = "Grid Label = Family" + pad;
    ini[10] = "warm" + pad;
    ini[14] = "cold" + pad;
    ini[18] = "self" + pad;
    // The same padding that gives E2 in the line form gives an empty name here.
    ini[19] = pad;
    ini[20] = "  ideal self" + pad;
    const struct {
        const char* name;
        bool ini;
        QStringList lines;
        QStringList names;
    } rows[] = {
        {"plain line form", false, text, {"self", "E2", "  ideal self"}},
        {"INI form", true, ini, {"self", "", "  ideal self"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        ASSERT_TRUE(row.ini ? g->DecodeIdioGridN(crLines(row.lines)) : g->DecodeIdioGrid(crLines(row.lines)));
        EXPECT_EQ(data(g, "Name"), "Family");
        EXPECT_EQ(tvtest::names(g), row.names);
        // The left pole would show as cold followed by 96 blanks if its padding were kept. The
        // first construct is the only padded one.
        EXPECT_EQ(tvtest::poles(g).first(), "cold|warm");
    }
}

} // namespace
