#include "util/AscendingIdSet.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What std::set answers for the least id at or above id.
std::optional<std::int64_t> atOrAbove(const std::set<std::int64_t>& set, std::int64_t id) {
    const auto at = set.lower_bound(id);
    return at == set.end() ? std::nullopt : std::optional<std::int64_t>(*at);
}

// Against std::set, through ids added in order, out of order and again,
// and taken out and added back.
TEST(AscendingIdSet, HoldsWhatASetHoldsInEveryOrder) {
    const std::vector<std::vector<std::int64_t>> inserts = {
        {1, 5, 9, 12},
        {12, 9, 5, 1},
        {4, 2, 8, 2, 6, 8, -3},
        {},
        // Runs in steps, then ids between and beside them that part or
        // join the runs.
        {-3, 0, 3, 6, 9, 12, 4, 5, 1, 2, -2, -1, 7, 8, 10, 11},
        {1, 2, 4, 5, 3, 7, 8, 10, 11, 13, 9, 6, 12},
        {0, 5, 10, 1, 6, 11, 2, 3, 4},
    };
    for (const auto& order : inserts) {
        tv::AscendingIdSet ids;
        std::set<std::int64_t> expected;
        const auto same = [&] {
            EXPECT_EQ(ids.size(), expected.size());
            EXPECT_EQ(ids.empty(), expected.empty());
            for (std::int64_t id = -4; id <= 13; ++id) {
                EXPECT_EQ(ids.contains(id), expected.count(id) == 1) << id;
                EXPECT_EQ(ids.firstFrom(id), atOrAbove(expected, id)) << id;
            }
            EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()),
                      std::vector<std::int64_t>(expected.begin(), expected.end()));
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

// Ids far apart, at the ends of the range and steps too wide for a run,
// each taken out from the middle of what holds it.
TEST(AscendingIdSet, HoldsIdsFarApart) {
    constexpr auto low = std::numeric_limits<std::int64_t>::min();
    constexpr auto high = std::numeric_limits<std::int64_t>::max();
    const std::vector<std::int64_t> order = {low, low + 1, -(std::int64_t(1) << 40), 0, std::int64_t(1) << 33,
                                             (std::int64_t(1) << 34), (std::int64_t(1) << 35), high - 2, high, high - 1};
    tv::AscendingIdSet ids;
    std::set<std::int64_t> expected;
    const auto same = [&] {
        EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()),
                  std::vector<std::int64_t>(expected.begin(), expected.end()));
        for (const std::int64_t id : order) {
            EXPECT_EQ(ids.contains(id), expected.count(id) == 1) << id;
            EXPECT_EQ(ids.firstFrom(id), atOrAbove(expected, id)) << id;
            if (id > low) {
                EXPECT_EQ(ids.firstFrom(id - 1), atOrAbove(expected, id - 1)) << id;
            }
        }
        EXPECT_FALSE(ids.contains(1));
        EXPECT_FALSE(ids.contains(low + 2));
    };
    for (const std::int64_t id : order) {
        ids.insert(id);
        expected.insert(id);
        same();
    }
    for (const std::size_t at : {std::size_t(4), std::size_t(1), std::size_t(8), std::size_t(0)}) {
        ids.erase(order[at]);
        expected.erase(order[at]);
        same();
    }
}

// A long run in steps, as an opened script's lines take ids, taken out one
// by one from its middle outwards and put back in the other order.
TEST(AscendingIdSet, PartsAndJoinsALongRun) {
    tv::AscendingIdSet ids;
    std::set<std::int64_t> expected;
    for (std::int64_t id = 100; id < 100 + 3 * 400; id += 3) {
        ids.insert(id);
        expected.insert(id);
    }
    std::vector<std::int64_t> middleOut;
    for (std::int64_t k = 0; k < 200; ++k) {
        middleOut.push_back(100 + 3 * (199 - k));
        middleOut.push_back(100 + 3 * (200 + k));
    }
    for (const std::int64_t id : middleOut) {
        ids.erase(id);
        expected.erase(id);
        ASSERT_EQ(ids.size(), expected.size());
        ASSERT_FALSE(ids.contains(id));
    }
    EXPECT_TRUE(ids.empty());
    for (auto at = middleOut.rbegin(); at != middleOut.rend(); ++at) {
        ids.insert(*at);
        expected.insert(*at);
        ASSERT_TRUE(ids.contains(*at));
    }
    EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()),
              std::vector<std::int64_t>(expected.begin(), expected.end()));
    EXPECT_FALSE(ids.contains(101));
    EXPECT_EQ(ids.firstFrom(101), std::optional<std::int64_t>(103));
    EXPECT_EQ(ids.firstFrom(100 + 3 * 399 + 1), std::nullopt);
}

} // namespace
