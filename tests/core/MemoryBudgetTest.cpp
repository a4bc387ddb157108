// Element counts checked before anything is allocated, and the memory budget
// that containers charge while one is current.
#include <limits>

#include <gtest/gtest.h>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Dictionary.h"
#include "framework/core/MemoryBudget.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(MemoryBudget, ElementCounts) {
    struct Row {
        const char* name;
        std::initializer_list<std::int64_t> lastIndexes;
        std::int64_t count;  // -1: OutOfMemoryException, -2: OutOfBoundsException
    };
    const Row rows[] = {
        {"one dimension", {4}, 5},
        {"empty dimension", {-1, 7}, 0},
        {"three dimensions", {1, 2, 3}, 24},
        {"product wraps to two", {5, 3074457345618258602}, -1},
        {"product wraps to zero", {1, kMax / 2}, -1},
        {"one more than the largest index", {kMax}, -1},
        {"beyond the limit given", {1000, 1000}, -1},
        {"bound below -1", {3, -2}, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.count == -1)
            EXPECT_THROW(fw::checkedCount(row.lastIndexes, 1000000), fw::OutOfMemoryException);
        else if (row.count == -2)
            EXPECT_THROW(fw::checkedCount(row.lastIndexes, 1000000), fw::OutOfBoundsException);
        else
            EXPECT_EQ(fw::checkedCount(row.lastIndexes, 1000000), row.count);
    }
}

TEST(MemoryBudget, ArraysRefuseCountsNoIndexReaches) {
    fw::Array2D<double> m(1, 2);
    m(1, 2) = 5;
    EXPECT_THROW(m.redim(5, 3074457345618258602), fw::OutOfMemoryException);
    EXPECT_THROW(m.redim(1, kMax), fw::OutOfMemoryException);
    EXPECT_EQ(m.ubound(2), 2);  // unchanged
    EXPECT_EQ(m(1, 2), 5);
    EXPECT_THROW(m.redim(-2, 0), fw::OutOfBoundsException);

    fw::Array<int> a{1, 2};
    EXPECT_THROW(a.redim(kMax), fw::OutOfMemoryException);
    EXPECT_THROW(a.redim(kMax / 2), fw::OutOfMemoryException);
    EXPECT_EQ(a.ubound(), 1);
}

TEST(MemoryBudget, ChargesAndRecounts) {
    auto budget = std::make_shared<fw::MemoryBudget>(1000);
    budget->charge(600);
    EXPECT_THROW(budget->charge(500), fw::OutOfMemoryException);
    EXPECT_EQ(budget->used(), 600);
    budget->refund(200);
    budget->charge(500);
    EXPECT_EQ(budget->used(), 900);

    // The estimate passes the limit: it is recounted, and only what is
    // really held (plus the bytes just added) stays.
    std::int64_t held = 10;
    budget->measure = [&held] { return held; };
    budget->addEstimate(60);
    budget->addEstimate(60);  // 1020 in all: recounted as the 10 held and these 60
    EXPECT_EQ(budget->used(), 970);
    held = 500;
    EXPECT_THROW(budget->addEstimate(50), fw::OutOfMemoryException);
    EXPECT_THROW(budget->charge(1), fw::OutOfMemoryException);
}

TEST(MemoryBudget, DictionariesChargeWhatIsAddedUnderABudget) {
    auto d = fw::Dictionary::create();
    d->setValue("outside", QString(30000, QLatin1Char('x')));  // no budget: not counted
    auto budget = std::make_shared<fw::MemoryBudget>(100000);
    {
        fw::MemoryBudget::Scope scope(budget.get());
        d->setValue("a", 1);
        const std::int64_t oneEntry = budget->used();
        EXPECT_GT(oneEntry, 0);
        EXPECT_LT(oneEntry, 1000);
        d->setValue("b", QString(20000, QLatin1Char('y')));
        EXPECT_GE(budget->used(), oneEntry + 40000);

        // Too much: an error, and the dictionary as it was.
        EXPECT_THROW(d->setValue("c", QString(60000, QLatin1Char('z'))), fw::OutOfMemoryException);
        EXPECT_THROW(d->setValue("a", QString(60000, QLatin1Char('z'))), fw::OutOfMemoryException);
        EXPECT_FALSE(d->hasKey("c"));
        EXPECT_EQ(d->value("a"), fw::Variant(1));
        EXPECT_EQ(d->count(), 3);

        d->remove("b");
        EXPECT_EQ(budget->used(), oneEntry);
        auto copy = d->clone();  // a new dictionary: all of it counts
        EXPECT_GT(budget->used(), oneEntry + 60000);
        copy.reset();
        EXPECT_EQ(budget->used(), oneEntry);
    }
    // Emptied after the budget's time, it still gives back to it.
    d->clear();
    EXPECT_EQ(budget->used(), 0);
}

} // namespace
