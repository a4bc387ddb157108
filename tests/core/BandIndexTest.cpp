// Items filed by the rows they reach: a band's visit list holds every item
// whose rows meet the band's, in drawing order and once each.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/core/BandIndex.h"

namespace {

using Rows = fw::BandIndex::Rows;

// Every item a band of rows from to to must visit, in drawing order.
std::vector<std::uint32_t> meeting(const std::vector<Rows>& items, double from, double to) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].known || (items[i].bottom >= from && items[i].top <= to))
            out.push_back(std::uint32_t(i));
    return out;
}

// Whether `visited` holds every one of `needed`, ascending and without repeats.
::testing::AssertionResult coversInOrder(const std::vector<std::uint32_t>& visited,
                                         const std::vector<std::uint32_t>& needed) {
    for (std::size_t k = 1; k < visited.size(); ++k)
        if (visited[k - 1] >= visited[k])
            return ::testing::AssertionFailure() << "out of order or twice at " << k;
    for (const std::uint32_t i : needed)
        if (!std::binary_search(visited.begin(), visited.end(), i))
            return ::testing::AssertionFailure() << "item " << i << " left out";
    return ::testing::AssertionSuccess();
}

TEST(BandIndex, EveryBandVisitsTheItemsThatReachItInDrawingOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<Rows> items;
        double bucketRows;
    } cases[] = {
        {"one item across many buckets, small ones around it",
         {{5, 6, true}, {0, 95, true}, {40, 41, true}, {39, 40, true}, {90, 99, true}}, 10},
        {"items ending exactly on bucket edges", {{10, 20, true}, {20, 30, true}, {30, 30, true}, {0, 10, true}}, 10},
        {"rows given bottom first, unknown rows, rows that are no number",
         {{30, 10, true}, {0, 0, false}, {nan, 5, true}, {12, 12, true}}, 7},
        {"items far apart: taller buckets", {{0, 1, true}, {1e12, 1e12 + 3, true}, {5e11, 5e11, true}}, 10},
        {"no known rows", {{0, 0, false}, {0, 0, false}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fw::BandIndex index(c.items, c.bucketRows, 0);
        std::vector<std::uint32_t> visited;
        for (const Rows& item : c.items) {
            if (!item.known || !std::isfinite(item.top) || !std::isfinite(item.bottom))
                continue;
            // Bands just touching the item from above and below, inside it,
            // and just past each end.
            const double top = std::min(item.top, item.bottom), bottom = std::max(item.top, item.bottom);
            const double bands[][2] = {{top - c.bucketRows, top},
                                       {bottom, bottom + c.bucketRows},
                                       {top, top},
                                       {(top + bottom) / 2, (top + bottom) / 2 + 1},
                                       {bottom + 0.5, bottom + 2 * c.bucketRows},
                                       {top - 3 * c.bucketRows, top - 0.5}};
            for (const auto& band : bands) {
                index.reaching(band[0], band[1], visited);
                EXPECT_TRUE(coversInOrder(visited, meeting(c.items, band[0], band[1])))
                    << "band " << band[0] << " to " << band[1];
            }
        }
        // Far above and below everything only the unknown rows remain.
        index.reaching(-1e15, -1e14, visited);
        EXPECT_TRUE(coversInOrder(visited, meeting(c.items, -1e15, -1e14)));
        index.reaching(1e14, 1e15, visited);
        EXPECT_TRUE(coversInOrder(visited, meeting(c.items, 1e14, 1e15)));
    }
}

TEST(BandIndex, ABandVisitsOnlyWhatIsNearIt) {
    // A thousand one-row items a row apart, in buckets of ten rows: a band of
    // ten rows visits the items of at most two buckets, not the thousand.
    std::vector<Rows> items;
    for (int k = 0; k < 1000; ++k)
        items.push_back({double(k), double(k), true});
    const fw::BandIndex index(items, 10, 0);
    std::vector<std::uint32_t> visited;
    index.reaching(500, 510, visited);
    EXPECT_TRUE(coversInOrder(visited, meeting(items, 500, 510)));
    EXPECT_LE(visited.size(), 30u);
    // Rows that say nothing (from below to) visit every item.
    index.reaching(5, 4, visited);
    EXPECT_EQ(visited.size(), 1000u);
}

} // namespace
