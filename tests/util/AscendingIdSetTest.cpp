#include "util/AscendingIdSet.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Against std::set, through ids added in order, out of order and again,
// and taken out and added back.
TEST(AscendingIdSet, HoldsWhatASetHoldsInEveryOrder) {
    const std::vector<std::vector<std::int64_t>> inserts = {
        {1, 5, 9, 12},
        {12, 9, 5, 1},
        {4, 2, 8, 2, 6, 8, -3},
        {},
    };
    for (const auto& order : inserts) {
        tv::AscendingIdSet ids;
        std::set<std::int64_t> expected;
        const auto same = [&] {
            EXPECT_EQ(ids.size(), expected.size());
            EXPECT_EQ(ids.empty(), expected.empty());
            for (std::int64_t id = -4; id <= 13; ++id)
                EXPECT_EQ(ids.contains(id), expected.count(id) == 1) << id;
        };
        const auto add = [&](std::int64_t id) {
            ids.insert(id);
            expected.insert(id);
            same();
        };
        const auto drop = [&](std::int64_t id) {
            ids.erase(id);
            expected.erase(id);
            same();
        };
        for (const std::int64_t id : order)
            add(id);
        // Out, once more out, and back in its old place.
        for (const std::int64_t id : order) {
            drop(id);
            drop(id);
            add(id);
        }
        for (const std::int64_t id : order)
            drop(id);
        // Emptied, it starts afresh.
        add(7);
    }
}

} // namespace
