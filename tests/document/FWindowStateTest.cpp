#include "document/FWindowState.h"

#include <gtest/gtest.h>

namespace {

using tv::FWindowState;
using Bounds = FWindowState::Bounds;

TEST(FWindowState, ReadsEachFieldOnItsOwnAndMissingNumbersAsZero) {
    struct Row {
        const char* name;
        QString tag;
        QString panel;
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

} // namespace
