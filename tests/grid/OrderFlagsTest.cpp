#include <gtest/gtest.h>

#include "grid/OrderFlags.h"

namespace {

// Scripts and stored order lists see the flagged numbers as they stand, so
// the flag's value is part of the contract. A bit above the flag is no part
// of the construct number: plainIndex drops it, toggling leaves it alone.
TEST(OrderFlags, MarkAndNumber) {
    EXPECT_EQ(tv::kReversedFlag, 16384);
    struct Row {
        const char* name;
        std::int64_t value;
        bool reversed;
        std::int64_t plain;
        std::int64_t toggled;
    } rows[] = {
        {"plain", 3, false, 3, 16387},
        {"reversed", 16387, true, 3, 3},
        {"highest number", 16383, false, 16383, 32767},
        {"higher bit set", 32768 + 16384 + 1, true, 1, 32769},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tv::isReversed(row.value), row.reversed);
        EXPECT_EQ(tv::plainIndex(row.value), row.plain);
        EXPECT_EQ(tv::toggleReversed(row.value), row.toggled);
        EXPECT_EQ(tv::toggleReversed(tv::toggleReversed(row.value)), row.value);
    }
}

} // namespace
