/*
 * Checks the parameter texts that the analyses keep in a grid: how a text is read into a params
 * struct, what its accessors and setters make of the fields, and how the struct is written back.
 * Most of the tests run a table of rows through parse and format, or set one field directly and
 * read it through an accessor. A recurring theme is input that is short, fractional, out of range
 * or no number, which has to end in a defined value. Another is the separator: commas divide the
 * fields, so a field that holds several numbers may need another sign between them when stored.
 * Only the test of defaults needs a grid; the others work on the text and the structs alone.
 */
#include <gtest/gtest.h>

#include "AnalysisFixtures.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"

namespace {

using tv::CompareParams;
using tv::CrossplotParams;
using tv::DisplayParams;
using tv::FocusParams;
using tv::HistogramParams;
using tv::MatchParams;
using tv::RidiRereParams;
using tv::ScreeParams;
using tv::StyleParams;

// One instantiation per params type gives them all the same signature, which lets a single table
// hold a row for each type through a plain function pointer.
template <class P>
QString written(const QString& text) {
    return P::parse(text).format();
}

using Rewrite = QString (*)(const QString&);

// Every text in the form the dialogs write reads back to itself; other texts
// are written in that form.
TEST(AnalysisStrings, ReadAndWrittenAgain) {
    // The rows fix which fields are numbers and which stay text. A missing or unreadable number is
    // written as 0, a missing text field stays empty: Focus "567.5,25" becomes "567,25,,,0,",
    // where the fifth field is a number again. Fractions are cut, except in Scree, where 6.6
    // becomes 7. Histogram and Scree keep everything after the first comma as one spacing, so its
    // commas survive. RidiRere and Crossplot drop fields beyond their fourteenth and ninth, while
    // Style keeps just the fields it was given.
    const struct {
        const char* name;
        Rewrite rewrite;
        QString text, expected;
    } rows[] = {
        {"display default", written<DisplayParams>, "7", "7"},
        {"display all bits", written<DisplayParams>, "383", "383"},
        {"display fraction", written<DisplayParams>, "7.9", "7"},
        {"display after a comma", written<DisplayParams>, "39,5", "39"},
        {"display no number", written<DisplayParams>, "abc", "0"},
        {"display negative", written<DisplayParams>, "-1", "-1"},
        {"focus default", written<FocusParams>, "567,25,25,100,62,1.0", "567,25,25,100,62,1.0"},
        {"focus two scales", written<FocusParams>, "567,25,25,70 150,62,2.5", "567,25,25,70 150,62,2.5"},
        {"focus short", written<FocusParams>, "567.5,25", "567,25,,,0,"},
        {"focus empty", written<FocusParams>, "", "0,,,,0,"},
        {"histogram default", written<HistogramParams>, "1,3", "1,3"},
        {"histogram flags alone", written<HistogramParams>, "5", "5,"},
        {"histogram spacing with commas", written<HistogramParams>, "129,4,2,8", "129,4,2,8"},
        {"histogram fraction cut", written<HistogramParams>, "6.9,3", "6,3"},
        {"scree default", written<ScreeParams>, "7,2", "7,2"},
        {"scree fraction rounded", written<ScreeParams>, "6.6,2", "7,2"},
        {"scree spacing", written<ScreeParams>, "23,2,3,20,10", "23,2,3,20,10"},
        {"ridirere default", written<RidiRereParams>, "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V",
         "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V"},
        {"ridirere none axis", written<RidiRereParams>, "0,0,100,-1,1,2,45,30,0,1.0,1.0,D,2.5,20|5 V",
         "0,0,100,-1,1,2,45,30,0,1.0,1.0,D,2.5,20|5 V"},
        {"ridirere fifteen fields", written<RidiRereParams>, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14"},
        {"ridirere fraction", written<RidiRereParams>, "575.9,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V",
         "575,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V"},
        {"match default", written<MatchParams>, "3,0,80,1.0", "3,0,80,1.0"},
        {"match html", written<MatchParams>, "131,5,60,2", "131,5,60,2"},
        {"match short", written<MatchParams>, "3,0", "3,0,,"},
        {"crossplot default", written<CrossplotParams>, "3,100,0,1,2,45,30,0,20", "3,100,0,1,2,45,30,0,20"},
        {"crossplot no axis and two margins", written<CrossplotParams>, "1027,80,-2,,5,10,20,30,20| 5",
         "1027,80,-2,,5,10,20,30,20| 5"},
        {"crossplot short", written<CrossplotParams>, "3,100", "3,100,,,,,,,"},
        {"crossplot ten fields", written<CrossplotParams>, "1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9"},
        {"compare default", written<CompareParams>, "123,11,50,75,100,1.0", "123,11,50,75,100,1.0"},
        {"compare fractions cut", written<CompareParams>, "123.7,79.2,50,75,100,2", "123,79,50,75,100,2"},
        {"compare short", written<CompareParams>, "abc", "0,0,,,,"},
        {"style default", written<StyleParams>, StyleParams::defaultText(), StyleParams::defaultText()},
        {"style short", written<StyleParams>, "12,Serif,,", "12,Serif,,"},
        {"style empty", written<StyleParams>, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.rewrite(row.text), row.expected);
    }
}

// A default exists in three places: the data of a new grid, defaultText() and, except for the
// style, the initial members of the struct. Changing one alone fails here.
TEST(AnalysisStrings, DefaultsAreTheGridsAndTheStructs) {
    auto g = tvtest::ratingsGrid({{0, 1}, {1, 2}});
    const struct {
        QString key, text, structText;
    } rows[] = {
        {DisplayParams::key(), DisplayParams::defaultText(), DisplayParams{}.format()},
        {FocusParams::key(), FocusParams::defaultText(), FocusParams{}.format()},
        {HistogramParams::key(), HistogramParams::defaultText(), HistogramParams{}.format()},
        {ScreeParams::key(), ScreeParams::defaultText(), ScreeParams{}.format()},
        {RidiRereParams::key(), RidiRereParams::defaultText(), RidiRereParams{}.format()},
        {MatchParams::key(), MatchParams::defaultText(), MatchParams{}.format()},
        {CrossplotParams::key(), CrossplotParams::defaultText(), CrossplotParams{}.format()},
        {CompareParams::key(), CompareParams::defaultText(), CompareParams{}.format()},
        {StyleParams::key(), StyleParams::defaultText(), StyleParams::defaultText()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        EXPECT_EQ(g->Data(row.key).toString(), row.text);
        EXPECT_EQ(row.structText, row.text);
    }
    // of() reads the text the grid holds at the time of the call, so it gives the default first
    // and the replaced text after setData.
    EXPECT_EQ(MatchParams::of(*g).format(), "3,0,80,1.0");
    g->setData("Match", fw::Variant(QStringLiteral("131,5,60,2")));
    EXPECT_TRUE(MatchParams::of(*g).has(MatchParams::Html));
}

// Flags share their number with small counted fields, so each setter has to leave the neighbouring
// bits alone. The expected sums below show which bits moved.
TEST(AnalysisStrings, FlagBits) {
    const auto display = DisplayParams::parse("134");
    EXPECT_FALSE(display.has(DisplayParams::Always));
    EXPECT_TRUE(display.has(DisplayParams::Title));
    EXPECT_TRUE(display.has(DisplayParams::ConstructRows));
    EXPECT_FALSE(display.has(DisplayParams::Numbers));
    // The ratings choice is a two-bit number worth 128 and 256 in the flags: 134 is 128 + 4 + 2
    // and gives 1, 383 is 256 + 127 and gives 2, and -1 has both bits set and gives 3.
    EXPECT_EQ(display.ratings(), 1);
    EXPECT_EQ(DisplayParams::parse("383").ratings(), 2);
    EXPECT_EQ(DisplayParams::parse("-1").ratings(), 3);

    auto focus = FocusParams::parse(FocusParams::defaultText());
    for (auto bit : {FocusParams::Plot, FocusParams::Title, FocusParams::ConstructRows, FocusParams::Shading,
                     FocusParams::TreeRight, FocusParams::Interior})
        EXPECT_TRUE(focus.has(bit)) << bit;
    for (auto bit : {FocusParams::Numbers, FocusParams::ElementNotes, FocusParams::ConstructNotes})
        EXPECT_FALSE(focus.has(bit)) << bit;
    // The report bits live in the fifth field, 62 by default, and not among the drawing flags in
    // the first. That is why switching Report on below turns 62 into 63.
    EXPECT_FALSE(focus.has(FocusParams::Report));
    EXPECT_TRUE(focus.has(FocusParams::ReportSorts));
    EXPECT_EQ(focus.ratings(), 0);
    focus.setRatings(2);
    focus.set(FocusParams::Shading, false);
    focus.set(FocusParams::Report, true);
    // From 567 the first field loses 16 for Shading and gains 2048 for ratings 2: 567 - 16 + 2048
    // = 2599.
    EXPECT_EQ(focus.format(), "2599,25,25,100,63,1.0");

    auto histogram = HistogramParams::parse("1,3");
    histogram.setBinLabels(2);
    // Bin labels start at the bit worth 64, so choice 2 adds 128 to the 1 already there. The
    // spacing "3" is untouched.
    EXPECT_EQ(histogram.format(), "129,3");
    EXPECT_EQ(histogram.binLabels(), 2);

    const auto scree = ScreeParams::parse("23,2");
    EXPECT_TRUE(scree.has(ScreeParams::PrinComPlot));
    EXPECT_FALSE(scree.has(ScreeParams::NoCompare));
    EXPECT_TRUE(scree.has(ScreeParams::NoTitle));

    auto pc = RidiRereParams::parse(RidiRereParams::defaultText());
    EXPECT_TRUE(pc.has(RidiRereParams::Constructs));
    EXPECT_FALSE(pc.has(RidiRereParams::NoSpread));
    EXPECT_FALSE(pc.has(RidiRereParams::Report));
    EXPECT_TRUE(pc.has(RidiRereParams::ReportConstructLoadings));
    pc.set(RidiRereParams::Voronoi, true);
    // The new bit is added above the six that the default 63 already has, and none of those is
    // lost.
    EXPECT_EQ(pc.flags, 63 + 131072);

    // One number holds both sets: the match set is its quotient by 3 and the with set its
    // remainder. 5 gives 1 and 2, 8 gives 2 and 2, 9 gives 3 and 0. Division truncates towards
    // zero, so -1 gives 0 and -1, and callers can meet a negative with set.
    const struct {
        const char* text;
        std::int64_t match, with;
    } sets[] = {{"3,0", 0, 0}, {"3,5", 1, 2}, {"3,8", 2, 2}, {"3,9", 3, 0}, {"3,-1", 0, -1}};
    for (const auto& row : sets) {
        SCOPED_TRACE(row.text);
        const auto m = MatchParams::parse(row.text);
        EXPECT_EQ(m.matchSet(), row.match);
        EXPECT_EQ(m.withSet(), row.with);
    }
}

// The element and construct scales share one field of the text, so they are stored with a blank
// between them and shown for editing with a comma. A single scale leaves the construct scale at 0,
// and a third number is ignored by the accessors and dropped from the editing form.
TEST(AnalysisStrings, FocusTreeScales) {
    const struct {
        const char* stored;
        const char* editing;
        double element, construct;
    } rows[] = {
        {"100", "100", 100, 0},
        {"70 150", "70,150", 70, 150},
        {"70  150", "70,150", 70, 150},   // two blanks, as a typed "70, 150" once became
        {"70 150 200", "70,150", 70, 150},
        {"", "", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        FocusParams f;
        f.treeScale = row.stored;
        EXPECT_EQ(f.scaleForEditing(), row.editing);
        EXPECT_EQ(f.elementScale(), row.element);
        EXPECT_EQ(f.constructScale(), row.construct);
    }
    // A semicolon changes what a comma means. Without one, "70,150" is two scales; with one,
    // "87,5; 150" is 87.5 and 150, the comma being a decimal sign. Where that reading does not
    // fit, as in "1,2,3;4", the commas become blanks as well.
    const struct {
        const char* typed;
        const char* stored;
    } typed[] = {{"70,150", "70 150"}, {"70, 150", "70 150"}, {"70 150", "70 150"}, {"100", "100"}, {"", ""},
                 {"87,5; 150", "87.5 150"}, {"87.5;150", "87.5 150"}, {"87,5;", "87.5"},
                 {"1,2,3;4", "1 2 3 4"}};   // never a comma in the stored field
    for (const auto& row : typed)
        EXPECT_EQ(FocusParams::scaleFromEditing(row.typed), row.stored) << row.typed;
}

// The power is held between 0.01 and 100, and an empty text counts as 0 and so ends at 0.01. The
// fixed text is also the shortest form of the number: "2.50" becomes "2.5".
TEST(AnalysisStrings, PowerHeldToItsRange) {
    const struct {
        const char* typed;
        const char* fixed;
    } rows[] = {{"1.0", "1"}, {"", "0.01"}, {"250", "100"}, {"-3", "0.01"}, {"2.50", "2.5"}, {"0.001", "0.01"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(tv::AnalysisStrings::fixedPower(row.typed), row.fixed);
        FocusParams f;
        f.power = row.typed;
        // The expected number is read from the fixed text, which ties powerValue() to the same
        // limits as fixedPower().
        EXPECT_EQ(f.powerValue(), fw::val(QString::fromLatin1(row.fixed)));
    }
}

// Missing histogram numbers have defaults, but the second follows the first: "4" gives 4 and 4,
// not 4 and 3. A text that starts with a blank, " 4,2", gives 3 for the first number and still
// takes the 2.
TEST(AnalysisStrings, Spacings) {
    const struct {
        const char* text;
        HistogramParams::Spacing expected;
    } histograms[] = {
        {"3", {3, 3, 8, 8, 4, 1}},
        {"4", {4, 4, 8, 8, 4, 1}},
        {" 4,2", {3, 2, 8, 8, 4, 1}},
        {"5,6,7,9,2,0", {5, 6, 7, 9, 2, 0}},
    };
    for (const auto& row : histograms) {
        SCOPED_TRACE(row.text);
        HistogramParams h;
        h.spacing = row.text;
        const auto s = h.spacingValues();
        // The six members are compared as arrays, in the same order on both sides, so one check
        // covers the whole struct.
        EXPECT_EQ((std::array{s.barWidth, s.unitHeight, s.histogramGap, s.groupGap, s.endSpace, s.barGap}),
                  (std::array{row.expected.barWidth, row.expected.unitHeight, row.expected.histogramGap,
                              row.expected.groupGap, row.expected.endSpace, row.expected.barGap}));
    }
    // The points per tick are cut to a whole number and held to 1 or 2, so 5 gives 2, while 1.5, 0
    // and unreadable text give 1.
    const struct {
        const char* text;
        std::int64_t interval;
    } screes[] = {{"2", 2}, {"5", 2}, {"1.5", 1}, {"0", 1}, {"x", 1}, {"", 1}};
    for (const auto& row : screes) {
        ScreeParams s;
        s.spacing = row.text;
        EXPECT_EQ(s.spacingValues().pointsPerTick, row.interval) << row.text;
    }
    EXPECT_EQ(ScreeParams::spacingFromEditing(""), "1");
    EXPECT_EQ(ScreeParams::spacingFromEditing("2,3"), "2,3");
}

// Both map scales are held to 20000 either way, and text that is no number gives 0. The last row
// and 1e15 are beyond 32 bits, so the limit has to be applied before any narrowing.
TEST(AnalysisStrings, ScalesOfMapsAreHeldToAPictureANetCanHold) {
    const struct {
        const char* typed;
        double held;
    } rows[] = {{"100", 100}, {"20000", 20000}, {"1e15", 20000}, {"-1e15", -20000}, {"x", 0}, {"99999999999", 20000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        RidiRereParams r;
        r.scale = QLatin1String(row.typed);
        EXPECT_EQ(r.scaleValue(), row.held);
        tv::CrossplotParams c;
        c.scale = QLatin1String(row.typed);
        // The crossplot scale is a whole number, unlike the RidiRere one; every held value in the
        // table is whole, so the conversion loses nothing.
        EXPECT_EQ(c.scaleValue(), std::int64_t(row.held));
    }
}

// complete() fills only the fields missing at the end and keeps those present. The type it fills
// in is D, whereas the default text has V, so a short stored text does not turn into the present
// default. Texts of fourteen or more fields come back unchanged, even a fifteenth field that parse
// and format would drop.
TEST(AnalysisStrings, RidiRereCompletionAndFields) {
    const struct {
        const char* name;
        QString stored, completed;
    } rows[] = {
        {"eleven fields", "63,14,100,0,1,2,45,30,0,1.0,1.0", "63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V"},
        {"one field", "7", "7,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V"},
        {"empty", "", "63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V"},
        {"fourteen", "1,2,3,4,5,6,7,8,9,10,11,12,13,14", "1,2,3,4,5,6,7,8,9,10,11,12,13,14"},
        {"fifteen", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RidiRereParams::complete(row.stored), row.completed);
    }

    // Only the single letter D, in either case, means distance; a longer text that merely starts
    // with D does not.
    const struct {
        const char* type;
        bool distance;
    } types[] = {{"D", true}, {"d", true}, {"V", false}, {"", false}, {"DV", false}};
    for (const auto& row : types) {
        RidiRereParams p;
        p.type = row.type;
        EXPECT_EQ(p.isDistance(), row.distance) << row.type;
    }

    // Margins are stored with a bar between the two numbers, because a comma would start a new
    // field, and edited with a comma. A missing second number takes the first: "12.7|" gives 12
    // and 12, with the fraction cut. A V at the end, with or without a blank before it, sets
    // voronoiOnly.
    const struct {
        const char* stored;
        const char* editing;
        std::int64_t horizontal, vertical;
        bool voronoiOnly;
    } margins[] = {
        {"20 V", "20 V", 20, 20, true},     {"10", "10", 10, 10, false},    {"20|5 V", "20,5 V", 20, 5, true},
        {"10V", "10V", 10, 10, true},       {"10| 4", "10, 4", 10, 4, false}, {"12.7|", "12.7,", 12, 12, false},
    };
    for (const auto& row : margins) {
        SCOPED_TRACE(row.stored);
        RidiRereParams p;
        p.margins = row.stored;
        EXPECT_EQ(p.marginsForEditing(), row.editing);
        // The conversion back must give the stored text exactly, including a blank after the bar
        // and a bar with nothing behind it.
        EXPECT_EQ(RidiRereParams::marginsFromEditing(row.editing), row.stored);
        const auto m = p.marginValues();
        EXPECT_EQ(m.horizontal, row.horizontal);
        EXPECT_EQ(m.vertical, row.vertical);
        EXPECT_EQ(m.voronoiOnly, row.voronoiOnly);
    }
}

TEST(AnalysisStrings, MatchCutoffAndOneFieldTexts) {
    // The cutoff is a whole number of hundredths, so 80.5 becomes 8050 and an empty field 0.
    EXPECT_EQ(MatchParams::parse("3,0,80.5,1.0").threshold(), 8050);
    EXPECT_EQ(MatchParams::parse("3,0,,1.0").threshold(), 0);
    EXPECT_EQ(MatchParams::parse("255,8,0,0.001").powerValue(), 0.01);
    // A text counts as one field when it has no comma, tab or line break. Blanks are allowed,
    // since margins such as "20 V" contain them, and so is an empty text.
    const struct {
        const char* text;
        bool one;
    } rows[] = {{"80", true}, {"", true}, {"80,5", false}, {"8\t0", false}, {"8\n", false}, {"20 V", true}};
    for (const auto& row : rows)
        EXPECT_EQ(tv::AnalysisStrings::isOneField(row.text), row.one) << row.text;
}

// The crossplot's axes, size, rotations and margins as the drawing takes them.
TEST(AnalysisStrings, CrossplotValues) {
    // One text mixes good and odd fields: 120.9 is cut to 120, -2 is NoAxis, an empty axis is 0,
    // "7x" reads as far as its digits, and the rotation "abc" is 0. Rotations keep their fractions
    // and sign.
    const auto p = CrossplotParams::parse("1059,120.9,-2,,7x,12.5,abc,-30,20| 5");
    EXPECT_TRUE(p.has(CrossplotParams::ThreeD));
    EXPECT_TRUE(p.has(CrossplotParams::NoSpread));
    EXPECT_FALSE(p.has(CrossplotParams::Voronoi));
    EXPECT_EQ(p.scaleValue(), 120);
    EXPECT_EQ(p.axis(0), CrossplotParams::NoAxis);
    EXPECT_EQ(p.axis(1), 0);
    EXPECT_EQ(p.axis(2), 7);
    EXPECT_EQ(p.rotationValue(0), 12.5);
    EXPECT_EQ(p.rotationValue(1), 0);
    EXPECT_EQ(p.rotationValue(2), -30);
    EXPECT_EQ(p.marginsForEditing(), "20, 5");
    EXPECT_EQ(CrossplotParams::marginsFromEditing("20, 5"), "20| 5");
}

// Field 2 of "Compare": two bits of option code per kind of comparison,
// kind 1 at the bottom, and the Split bit.
TEST(AnalysisStrings, CompareOptionCodes) {
    // The default options, 11, are 3 + 2 × 4 + 0 × 16, which gives codes 3, 2 and 0 for kinds 1 to
    // 3.
    const auto d = CompareParams::parse(CompareParams::defaultText());
    EXPECT_EQ(d.code(1), 3);
    EXPECT_EQ(d.code(2), 2);
    EXPECT_EQ(d.code(3), 0);
    EXPECT_EQ(d.code(0), 3);   // no kind: the bits of kind 1
    EXPECT_FALSE(d.split());
    // Each row replaces one code and the Split bit, worth 64, and the other codes must survive.
    // Setting kind 2 to 3 with split turns 11 into 3 + 12 + 64 = 79. A code of 7 is masked to 3,
    // giving 12 for kind 2, so it cannot spill into kind 3.
    const struct {
        const char* name;
        std::int64_t options;
        int kind, code;
        bool split;
        std::int64_t written;
    } rows[] = {
        {"kind 2, constructs minus rows, split", 11, 2, 3, true, 79},
        {"kind 3, elements compared", 11, 3, 0, false, 11},
        {"kind 1, elements minus rows", 11, 1, 1, false, 9},
        {"kind 3, constructs, split cleared", 64 + 11, 3, 2, false, 43},
        {"a code beyond two bits keeps its own two", 0, 2, 7, false, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CompareParams p;
        p.options = row.options;
        p.setCode(row.kind, row.code);
        p.setSplit(row.split);
        EXPECT_EQ(p.options, row.written);
    }
    // The sixth field goes through the same power limits, 100 at the top and 0.01 for text that is
    // no number.
    EXPECT_EQ(CompareParams::parse("123,11,50,75,100,250").powerValue(), 100);
    EXPECT_EQ(CompareParams::parse("123,11,50,75,100,abc").powerValue(), 0.01);
}

TEST(AnalysisStrings, StyleFields) {
    auto p = StyleParams::parse(StyleParams::defaultText());
    EXPECT_EQ(p.count(), StyleParams::FieldCount);
    EXPECT_EQ(p.field(StyleParams::Font), "Sans-serif");
    EXPECT_EQ(p.field(StyleParams::VoronoiColour), "FF7E80");
    EXPECT_EQ(p.field(29), "");
    EXPECT_EQ(p.number(StyleParams::Size), 12);
    // The field keeps the text "3.9"; it is number() that cuts it to 3.
    p.setField(StyleParams::IDFlags, "3.9");
    EXPECT_EQ(p.number(StyleParams::IDFlags), 3);
    auto shortStyle = StyleParams::parse("10,Serif");
    // Fields are numbered from 1. Setting the fourth of a two-field style extends it, and the
    // skipped third field is written empty.
    shortStyle.setField(4, "000000");
    EXPECT_EQ(shortStyle.format(), "10,Serif,,000000");
}

} // namespace
