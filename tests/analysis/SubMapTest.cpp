// Sub-map layouts with nodes of given sizes: the bowed column right of a
// head node, the row, the level hierarchy, and the inclusion levels of
// categories (also when two categories include each other).
#include <gtest/gtest.h>

#include "analysis/charts/SubMaps.h"
#include "grid/GridFixtures.h"
#include "grid/cCatInclusion.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace {

// Returns the node it was given, so that a node can be added, sized and kept in one expression.
// The positions expected below are worked out from these sizes.
fw::Ref<tv::Node> sized(const fw::Ref<tv::Node>& n, std::int64_t width, std::int64_t height) {
    n->width = width;
    n->height = height;
    return n;
}

TEST(SubMap, TheBowedColumnRightOfTheHead) {
    tvtest::initHelpers();
    // The outermost left, 128, is the head's width of 100 plus the gap of 28. Three or four items
    // put their ends at 100, the head's right edge. From five on, the ends go back to 0 and item i
    // of the upper half stands at 128 * i / (n / 2), rounded down: for seven items 0, 42 and 85,
    // then 128 in the middle. An even count has two middle items at 128, and the lower half
    // mirrors the upper.
    const struct Row {
        int items;
        std::vector<std::int64_t> lefts;
    } rows[] = {
        {1, {128}}, {2, {128, 128}}, {3, {100, 128, 100}}, {4, {100, 128, 128, 100}},
        {5, {0, 64, 128, 64, 0}}, {6, {0, 42, 128, 128, 42, 0}}, {7, {0, 42, 85, 128, 85, 42, 0}},
        {8, {0, 32, 64, 128, 128, 64, 32, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items);
        auto net = tv::MapU::MakeLogicMap();
        tv::SubMap m(*net, QStringLiteral("head"));
        sized(m.GetNode(), 100, 30);
        std::vector<fw::Ref<tv::Node>> items;
        for (int i = 0; i < row.items; ++i)
            items.push_back(sized(m.AddNewNode(QStringLiteral("x")), 40, 20));
        m.LayoutAttR(28, 6);
        std::vector<std::int64_t> lefts;
        for (const auto& n : items)
            lefts.push_back(n->left);
        EXPECT_EQ(lefts, row.lefts);
    }
}

TEST(SubMap, TheColumnStartsHalfItsHeightAboveTheHeadsMiddle) {
    // Five items of 20 with four gaps of 6 make a column 124 high. Its top is (30 - 124) / 2 =
    // -47. For the odd height, (25 - 124) / 2 is -49.5 and is cut towards zero to -49; halving
    // each height first would give 12 - 62 = -50.
    for (const auto& [headHeight, top] : {std::pair<std::int64_t, std::int64_t>{30, -47}, {25, -49}}) {
        auto net = tv::MapU::MakeLogicMap();
        tv::SubMap m(*net, QStringLiteral("head"));
        sized(m.GetNode(), 100, headHeight);
        fw::Ref<tv::Node> first;
        for (int i = 0; i < 5; ++i) {
            auto n = sized(m.AddNewNode(QStringLiteral("x")), 40, 20);
            if (!first)
                first = n;
        }
        m.LayoutAttR(28, 6);
        EXPECT_EQ(first->top, top) << headHeight;
    }
}

TEST(SubMap, ARowCentresItsItemsOnTheTallest) {
    auto net = tv::MapU::MakeLogicMap();
    tv::SubMap m(*net);
    const auto a = sized(m.AddNewNode(QStringLiteral("a")), 50, 20);
    const auto b = sized(m.AddNewNode(QStringLiteral("b")), 60, 31);
    const auto c = sized(m.AddNewNode(QStringLiteral("c")), 70, 40);
    m.LayoutH(6);
    // The tallest item is 40 high, so the tops are (40 - 20) / 2 = 10, (40 - 31) / 2 = 4 rounded
    // down, and 0.
    EXPECT_EQ((std::vector<std::int64_t>{a->top, b->top, c->top}), (std::vector<std::int64_t>{10, 4, 0}));
    // Each left is the previous left plus that item's width and the gap of 6: 0 + 50 + 6 = 56,
    // then 56 + 60 + 6 = 122. The total width has no gap after the last item: 122 + 70 = 192.
    EXPECT_EQ((std::vector<std::int64_t>{a->left, b->left, c->left}), (std::vector<std::int64_t>{0, 56, 122}));
    EXPECT_EQ(m.CalcWidth(6), 192);
}

TEST(SubMaps, RowsByLevelSpreadOverTheWidest) {
    auto net = tv::MapU::MakeLogicMap();
    tv::SubMaps m(*net);
    const auto small1 = sized(m.AddNewNode(QStringLiteral("s1")), 30, 20);
    const auto wide = sized(m.AddNewNode(QStringLiteral("w")), 100, 20);
    const auto small2 = sized(m.AddNewNode(QStringLiteral("s2")), 30, 20);
    std::vector<std::int64_t> levels{1, 0, 1};
    m.LayoutHierarchy(levels, 6, 14);
    // The caller's levels come back sorted, so afterwards they no longer match the order in which
    // the nodes were added.
    EXPECT_EQ(levels, (std::vector<std::int64_t>{0, 1, 1}));
    EXPECT_EQ(wide->left, 0);
    // The lower row needs 30 + 6 + 30 = 66 of the widest row's 100. The 34 left over is split in
    // three, 11 each: the first item starts at 11, the second at 11 + 30 + 6 + 11 = 58.
    EXPECT_EQ(small1->left, 11);
    EXPECT_EQ(small2->left, 58);
    // The first row starts one vertical gap down, at 14, and the next at 14 + 20 + 14 = 48.
    EXPECT_EQ(wide->top, 14);
    EXPECT_EQ(small1->top, 48);
}

TEST(SubMaps, TallerAndShorterItemsShareACentreLine) {
    auto net = tv::MapU::MakeLogicMap();
    tv::SubMaps m(*net);
    const auto shorter = sized(m.AddNewNode(QStringLiteral("a")), 30, 20);
    const auto taller = sized(m.AddNewNode(QStringLiteral("b")), 30, 40);
    // With no levels given, both items fall into one row. The shorter one is lowered by (40 - 20)
    // / 2 = 10, from 14 to 24.
    std::vector<std::int64_t> levels;
    m.LayoutHierarchy(levels, 6, 14);
    EXPECT_EQ(taller->top, 14);
    EXPECT_EQ(shorter->top, 24);
}

TEST(CatInclusion, LevelsFromInclusionAndAnEndOnMutualInclusion) {
    // Level 0 is for a category that no other includes. With equal bounds, A and B are each
    // included by the other, so neither gets level 0; they stand at 1 together with C, and D alone
    // is at 0.
    const struct Row {
        const char* name;
        std::vector<std::pair<int, int>> includes;   // (i, j): i includes j
        std::vector<std::int64_t> levels;
    } rows[] = {
        // A[1,10] B[1,5] C[6,10] D[2,3]
        {"nested ranges", {{0, 1}, {0, 2}, {0, 3}, {1, 3}}, {0, 1, 1, 2}},
        {"none", {}, {0, 0, 0, 0}},
        // Two categories with equal bounds include each other: they share a level.
        {"equal bounds", {{0, 1}, {1, 0}, {0, 2}, {1, 2}}, {1, 1, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cCatInclusion inc;
        // The loop below writes just the true pairs, so it counts on a matrix that starts out
        // false for the four labels.
        inc.Constructor(QStringLiteral("K"), fw::Array<QString>{"A", "B", "C", "D"});
        for (const auto& [i, j] : row.includes)
            inc.mIncludes(i, j) = true;
        inc.CalcLevels();
        EXPECT_EQ(std::vector<std::int64_t>(inc.mLevels.begin(), inc.mLevels.end()), row.levels);
    }
}

TEST(CatInclusion, TheSubNetLinksNeighbouringLevelsOnly) {
    auto net = tv::MapU::MakeLogicMap();
    tv::cCatInclusion inc;
    inc.Constructor(QStringLiteral("K"), fw::Array<QString>{"A", "B", "C", "D"});
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 3}})
        inc.mIncludes(i, j) = true;
    // CalcLevels is not called beforehand, so MakeSubMap has to come to the levels from mIncludes
    // itself.
    const auto sub = inc.MakeSubMap(*net, 0, true);
    QStringList links;
    for (const auto& l : net->Links)
        links << l->startNode->label + QStringLiteral(">") + l->endNode->label;
    // Links run from the included category to the including one. A also includes D, but they lie
    // at levels 0 and 2, so D is linked to B alone.
    EXPECT_EQ(links, (QStringList{"B>A", "C>A", "D>B"}));
    ASSERT_TRUE(sub->GetNode());
    EXPECT_EQ(sub->GetNode()->label, QStringLiteral("K"));
}

} // namespace
