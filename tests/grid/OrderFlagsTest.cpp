#include <gtest/gtest.h>

#include "grid/OrderFlags.h"

namespace {

// In memory the mark stands apart from every construct number; a bit above
// the mark is no part of the number: plainIndex drops it, toggling leaves it
// alone.
TEST(OrderFlags, MarkAndNumber) {
    constexpr std::int64_t R = tv::kReversedFlag;
    struct Row {
        const char* name;
        std::int64_t value;
        bool reversed;
        std::int64_t plain;
        std::int64_t toggled;
    } rows[] = {
        {"plain", 3, false, 3, 3 + R},
        {"reversed", 3 + R, true, 3, 3},
        {"a number past 14 bits", 16384, false, 16384, 16384 + R},
        {"the highest number", R - 1, false, R - 1, 2 * R - 1},
        {"higher bit set", 2 * R + R + 1, true, 1, 2 * R + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tv::isReversed(row.value), row.reversed);
        EXPECT_EQ(tv::plainIndex(row.value), row.plain);
        EXPECT_EQ(tv::toggleReversed(row.value), row.toggled);
        EXPECT_EQ(tv::toggleReversed(tv::toggleReversed(row.value)), row.value);
    }
}

// Scripts see a grid of up to 16,383 constructs in 14 bits with 16384 for
// the mark, the numbers they always saw; a larger grid as it stands.
TEST(OrderFlags, TheFormScriptsSee) {
    constexpr std::int64_t R = tv::kReversedFlag;
    struct Row {
        const char* name;
        std::int64_t constructs;
        std::int64_t entry;   // in memory
        std::int64_t outer;   // as a script sees it
    } rows[] = {
        {"narrow plain", 16383, 16382, 16382},
        {"narrow reversed", 16383, 16382 + R, 16382 + 16384},
        {"narrow reversed first", 3, R, 16384},
        {"wide plain past 14 bits", 16384, 16383, 16383},
        {"wide 16384 plain", 20000, 16384, 16384},
        {"wide reversed", 20000, 19999 + R, 19999 + R},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tv::toOuterEntry(row.entry, row.constructs), row.outer);
        EXPECT_EQ(tv::fromOuterEntry(row.outer, row.constructs), row.entry);
    }
    // What a script gives a narrow grid is read as it always was: bits above
    // the mark dropped.
    EXPECT_EQ(tv::fromOuterEntry(32768 + 16384 + 1, 10), 1 + R);
    EXPECT_EQ(tv::fromOuterEntry(32768 + 5, 10), 5);
}

} // namespace
