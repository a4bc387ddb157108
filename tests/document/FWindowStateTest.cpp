/*
 * Checks how a window's state and its panel's settings are read from short texts and written back.
 * A window state has three fields parted by semicolons: the panel's own text, four numbers for the
 * bounds, and a split code with a ruler flag. The panel's text is kept whole by the first reader
 * and taken apart by the second, into flags, mode and zoom. Reading does not fail on bad input:
 * each field falls back on its own, and what was read must survive being written and read again.
 */
#include "document/FWindowState.h"

#include <gtest/gtest.h>

namespace {

using tv::FWindowState;
using tv::PanelSettings;
using Bounds = FWindowState::Bounds;

TEST(FWindowState, ReadsEachFieldOnItsOwnAndMissingNumbersAsZero) {
    struct Row {
        const char* name;
        QString tag;
        QString panel;
        // An empty or absent field gives no value at all, which differs from zeros: the bounds
        // text 10 x is present and reads as 10, 0, 0, 0, with x and the two missing numbers as 0.
        std::optional<Bounds> bounds;
        std::optional<std::int64_t> split;
        bool ruler;
    };
    const Row rows[] = {
        {"a whole state", QStringLiteral("0 1 100;40 60 632 804;1 0"), QStringLiteral("0 1 100"),
         Bounds{40, 60, 632, 804}, 1, false},
        {"the panel alone", QStringLiteral("1 0 150"), QStringLiteral("1 0 150"), std::nullopt, std::nullopt, false},
        {"no panel, off every screen, split and ruler", QStringLiteral(";-5000 -5000 700 500;2 1"), QString(),
         Bounds{-5000, -5000, 700, 500}, 2, true},
        {"a ruler flag above 1 is on, a split code kept as read", QStringLiteral(";;7 3"), QString(), std::nullopt, 7,
         true},
        {"a negative ruler flag is off", QStringLiteral(";;2 -1"), QString(), std::nullopt, 2, false},
        {"bounds short of numbers or not numbers read 0", QStringLiteral(";10 x;"), QString(), Bounds{10, 0, 0, 0},
         std::nullopt, false},
        {"huge and negative sizes are kept for the window to judge",
         QStringLiteral("0 1 100;0 0 2000000000 -5;9 9"), QStringLiteral("0 1 100"), Bounds{0, 0, 2000000000, -5}, 9,
         true},
        {"no tag", QString(), QString(), std::nullopt, std::nullopt, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FWindowState s = FWindowState::parse(r.tag);
        EXPECT_EQ(s.panel, r.panel);
        EXPECT_EQ(s.bounds, r.bounds);
        EXPECT_EQ(s.split, r.split);
        EXPECT_EQ(s.ruler, r.ruler);
    }
}

// Fields are told apart by position, so absent bounds must still leave their semicolon: the text
// becomes 0 1 100;;1 1. Without it, the split and ruler would be read back as bounds.
TEST(FWindowState, WritesTheThreeFieldsAndReadsBackWhatItWrote) {
    FWindowState s;
    s.panel = QStringLiteral("0 1 100");
    s.bounds = Bounds{40, 60, 632, 804};
    s.split = 1;
    EXPECT_EQ(s.toText(), QStringLiteral("0 1 100;40 60 632 804;1 0"));
    s.ruler = true;
    s.bounds.reset();
    EXPECT_EQ(s.toText(), QStringLiteral("0 1 100;;1 1"));
    EXPECT_EQ(FWindowState::parse(s.toText()), s);
}

// Flags keep their low four bits, so 31 becomes 15. A mode outside the known ones, such as 9 or
// -1, becomes 0, while 2.9 is cut to 2. A zoom that is missing, not a number, or too small, such
// as 0.5 or -5, is read as empty. The twenty-digit number is too large for an integer and still
// ends as 15.
TEST(PanelSettings, ReadsMissingAndNonNumericFieldsAsZeroAndAModeOutOfRangeAsPreview) {
    struct Row {
        const char* text;
        int flags;
        int mode;
        const char* zoom;
    };
    const Row rows[] = {
        {"9 1 150", 9, 1, "150"},
        {"6 0 0", 6, 0, ""},           // no zoom: the box keeps its text
        {"x y z", 0, 0, ""},
        {"4 9 -5", 4, 0, ""},
        {"15 -1 75", 15, 0, "75"},
        {"9 1", 9, 1, ""},
        {"", 0, 0, ""},
        {"31 3 150", 15, 3, "150"},    // bits beyond the four are dropped
        {"12abc 2.9 125.5", 12, 2, "125.5"},   // numbers read from a field's start
        {"0 0 0.5", 0, 0, ""},
        {"99999999999999999999 2 5", 15, 2, "5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const PanelSettings s = PanelSettings::parse(QString::fromLatin1(r.text));
        EXPECT_EQ(s.flags, r.flags);
        EXPECT_EQ(s.mode, r.mode);
        EXPECT_EQ(s.zoom, QString::fromLatin1(r.zoom));
        // What is compared is the cleaned result, not the input text: once read, a setting must
        // come back unchanged from its own text.
        EXPECT_EQ(PanelSettings::parse(s.toText()), s);
    }
    EXPECT_EQ(PanelSettings::toText(9, 1, QStringLiteral("150")), QStringLiteral("9 1 150"));
}

} // namespace
