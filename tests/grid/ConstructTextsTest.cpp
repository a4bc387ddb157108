/*
 * Checks the texts shown for single values, the choice of the label for a value, and the width of
 * the column that holds them. A value passes from its stored offset to the shown number through
 * the scale and rev, and to a label through the entries. PlotCat switches between numbers and
 * labels, and the width follows the same switch.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "framework/core/TextMetrics.h"
#include "util/StringU.h"

namespace {

class ConstructTexts : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

TEST_F(ConstructTexts, ValueTextsInTheirThreeForms) {
    // The order makes display position 0 element 1 and position 1 element 2, so a mix-up of
    // position and element gives a different text.
    auto g = ctk::grid(3, {1, 2, 0});
    g->setData("?", "-");
    g->CreateMetaMaps();
    auto c = ctk::scale(1, 5, "speed", {0, 2, "?"}, g);
    ctk::entry(*c, "low", 1, 2);
    ctk::entry(*c, "high", 4, 5);
    struct Row {
        const char* name;
        bool rev;
        std::int64_t i;
        const char* raw;
        const char* shown;
        // The full text is label, blank and construct name. Without a label the blank stays in
        // front, as in " speed", while a meta code stands alone. The label follows the stored
        // value and not rev: stored 0 is "low" even when shown as 5.
        const char* full;
    } rows[] = {
        {"low end", false, 0, "0", "1", "low speed"},
        {"low end reversed", true, 0, "0", "5", "low speed"},
        {"middle either way, no label", true, 1, "2", "3", " speed"},
        {"open value in the grid's symbol", false, 2, "?", "-", "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        c->rev = row.rev;
        EXPECT_EQ(c->GetRawValStr(row.i), row.raw);
        EXPECT_EQ(c->GetValStr(row.i, false), row.shown);
        EXPECT_EQ(c->GetValFullStr(row.i), row.full);
    }
    // Display position 1 is element 2.
    EXPECT_EQ(c->GetSValStr(1, false), "-");
    EXPECT_EQ(c->GetSValStr(0, false), "3");
    // The category text keeps the code "?" itself, where GetValStr gives the symbol set in the
    // grid.
    EXPECT_EQ(c->GetVCat(c->Value(2)), "?");
    EXPECT_EQ(c->GetRawValStrx(1), "2");

    auto unnamed = ctk::scale(1, 5, "", {4}, g);
    ctk::entry(*unnamed, "high", 4, 5);
    EXPECT_EQ(unnamed->GetValFullStr(0), "high");
}

TEST_F(ConstructTexts, TheNarrowestLatestEntryLabelsAValue) {
    struct Row {
        const char* name;
        std::vector<std::tuple<const char*, double, double>> entries;
        int stored;
        const char* label;
    } rows[] = {
        {"three spans: low", {{"low", 1, 2}, {"mid", 3, 3}, {"high", 4, 5}}, 0, "low"},
        {"three spans: mid", {{"low", 1, 2}, {"mid", 3, 3}, {"high", 4, 5}}, 2, "mid"},
        {"three spans: high", {{"low", 1, 2}, {"mid", 3, 3}, {"high", 4, 5}}, 4, "high"},
        {"narrowest wins", {{"all", 1, 5}, {"some", 2, 3}}, 1, "some"},
        {"equally narrow: the later", {{"first", 2, 2}, {"second", 2, 2}}, 1, "second"},
        {"narrow first, wide later", {{"point", 2, 2}, {"all", 1, 5}}, 1, "point"},
        {"no entry holds it", {{"low", 1, 2}}, 3, ""},
        {"no entries", {}, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "n");
        for (const auto& [label, lo, hi] : row.entries)
            ctk::entry(*c, label, lo, hi);
        // The stored number is an offset, so 1 means 2 on this scale. Of the entries that hold 2,
        // "some" spans 2 to 3 and beats "all" with 1 to 5; on a tie the later entry wins.
        EXPECT_EQ(c->GetVCat(fw::Variant::fromInt64(row.stored)), row.label);
    }
}

TEST_F(ConstructTexts, CategoryLabelsAndKindNames) {
    auto g = ctk::grid(0);
    auto c = ctk::scale(1, 5, "n", {}, g);
    // Index 0 gives the construct name, since the scale is entry 0. An index past the end answers
    // "?", but a negative one raises.
    EXPECT_EQ(c->GetCatLabel(0), "n");
    EXPECT_EQ(c->GetCatLabel(1), "?");
    EXPECT_THROW(c->GetCatLabel(-1), fw::OutOfBoundsException);
    EXPECT_EQ(c->GetTypeGenStr(), "Ratings");
    c->code = "F";
    EXPECT_EQ(c->GetTypeGenStr(), "Numbers");
    // A code that has no kind name raises instead of giving an empty text.
    c->code = "";
    EXPECT_THROW(c->GetTypeGenStr(), fw::KeyNotFoundException);
}

TEST_F(ConstructTexts, FieldWidths) {
    auto c = ctk::scale(1, 100, "n");
    EXPECT_EQ(c->GetFieldWidthCat(), 0);
    ctk::entry(*c, "a", 1, 1);
    ctk::entry(*c, "a much longer label", 2, 2);
    // The expected widths come from the same measuring function, because the pixels depend on the
    // font in use.
    const auto numWidth = std::max(tv::StringU::StringWidth("1"), tv::StringU::StringWidth("100"));
    const auto labelWidth = tv::StringU::StringWidth("a much longer label");
    EXPECT_EQ(c->GetFieldWidthNum(), numWidth);
    EXPECT_EQ(c->GetFieldWidth(), numWidth);
    c->setPlotCat(true);
    EXPECT_EQ(c->GetFieldWidthCat(), labelWidth);
    EXPECT_EQ(c->GetFieldWidth(), labelWidth);
    // If both widths were equal, the checks above could not tell which one GetFieldWidth had
    // returned.
    EXPECT_GT(labelWidth, numWidth);
}

// Column widths in the fixed measurer: 0.6 of the pixel size a character,
// rounded to whole pixels.
TEST_F(ConstructTexts, FieldWidthsInTheFixedMeasurer) {
    const fw::FixedTextMetrics fixed;
    // Declared after the measurer it refers to, so it is destroyed first and the measurer outlives
    // its use.
    const fw::ScopedTextMetrics use(fixed);
    auto c = ctk::scale(1, 100, "n");
    ctk::entry(*c, "a", 1, 1);
    ctk::entry(*c, "a much longer label", 2, 2);
    struct Row {
        const char* name;
        int size;
        bool plotCat;
        // "100" has 3 characters of 6 pixels, 18 in all, and the long label has 19, giving 114. At
        // 12 pixels a character takes 7.2.
        std::int64_t width;
    } rows[] = {
        {"numbers: the wider end, \"100\"", 10, false, 18},
        {"numbers at 12 px: 21.6 rounds up", 12, false, 22},
        {"categories: the longest label", 10, true, 114},
        {"categories at 12 px: 136.8 rounds up", 12, true, 137},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // StringWidth takes only the text, so the size has to be set up before the width is asked
        // for.
        tv::StringU::StringWidthSetup("Geneva", row.size, false, false, false);
        c->setPlotCat(row.plotCat);
        EXPECT_EQ(c->GetFieldWidth(), row.width);
    }
}

} // namespace
