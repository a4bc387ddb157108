#include <gtest/gtest.h>

#include "grid/Grid.h"

namespace {

TEST(GridModel, NewGridIsEmptyWithTypeNames) {
    auto g = tv::Grid::New();
    EXPECT_EQ(g->Getne(), 0);
    EXPECT_EQ(g->Getnc(), 0);
    EXPECT_EQ(g->Constructs->Count(), 0);
    EXPECT_EQ(g->Elements->Count(), 0);
    ASSERT_EQ(g->mTypeNames->count(), 4);
    EXPECT_EQ(g->mTypeNames->key(3).toString(), QStringLiteral("F"));
    EXPECT_EQ(g->mTypeNames->valueAt(3).toString(), QStringLiteral("Numbers"));
    EXPECT_EQ(g->mLimitE, 1000000);
    EXPECT_EQ(g->mLimitC, 1000000);
}

} // namespace
