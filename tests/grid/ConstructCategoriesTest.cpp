#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "grid/cCatInclusion.h"
#include "grid/cCatPair.h"

namespace {

// Categories 1, 2, 3 (entries 1 to 3) and the span 1 to 3 (entry 4).
fw::Ref<ctk::Scale> fourCategories() {
    auto c = ctk::scale(1, 3, "kind");
    ctk::entry(*c, "one", 1, 1);
    ctk::entry(*c, "two", 2, 2);
    ctk::entry(*c, "three", 3, 3);
    ctk::entry(*c, "any", 1, 3);
    return c;
}

QString list(const fw::Array<std::int64_t>& a) {
    QStringList parts;
    for (auto x : a)
        parts.append(QString::number(x));
    return parts.join(' ');
}

TEST(ConstructCategories, Expansion) {
    auto c = fourCategories();
    struct Row {
        const char* name;
        std::int64_t entry;
        const char* expected;
    } rows[] = {
        {"span expands into its points", 4, "1 2 3"},
        {"a point stands for itself", 2, "2"},
        {"the whole scale", 0, "1 2 3 4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list(c->ExpandCategory(row.entry)), row.expected);
    }
    EXPECT_THROW(c->ExpandCategory(5), fw::OutOfBoundsException);
}

TEST(ConstructCategories, Negation) {
    auto c = fourCategories();
    const auto pairs = c->GetNegCats(0);
    ASSERT_EQ(pairs.count(), 2);
    EXPECT_EQ(pairs[0]->idx, 1);
    EXPECT_EQ(pairs[0]->label, "two");
    EXPECT_EQ(pairs[1]->idx, 2);
    EXPECT_EQ(pairs[1]->label, "three");
    EXPECT_EQ(c->GetNegCats(3).count(), 0);
    EXPECT_THROW(c->GetNegCats(4), fw::OutOfBoundsException);
}

TEST(ConstructCategories, InclusionTable) {
    auto c = fourCategories();
    auto t = c->GetCatInclusion();
    EXPECT_EQ(t->mName, "kind");
    EXPECT_EQ(t->mNames.list(), (QList<QString>{"one", "two", "three", "any"}));
    EXPECT_EQ(t->Bound, 3);
    EXPECT_EQ(t->mLevels.count(), 4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(QString("%1 %2").arg(i).arg(j).toStdString());
            EXPECT_EQ(t->mIncludes(i, j), i == 3 && j < 3);
        }

    // A computed span includes nothing, but is included.
    auto p = fourCategories();
    p->Ranges[4]->SetComputed(true);
    ctk::entry(*p, "wide", 1, 3);
    auto u = p->GetCatInclusion();
    for (int j = 0; j < 5; ++j)
        EXPECT_FALSE(u->mIncludes(3, j));
    EXPECT_TRUE(u->mIncludes(4, 3));
    EXPECT_TRUE(u->mIncludes(3, 4) == false);

    // Two categories: nothing filled, even where one includes the other.
    auto two = ctk::scale(1, 3, "");
    ctk::entry(*two, "all", 1, 3);
    ctk::entry(*two, "one", 1, 1);
    auto w = two->GetCatInclusion();
    EXPECT_EQ(w->mName, "all" + QStringLiteral("\u2014") + "one");
    EXPECT_FALSE(w->mIncludes(0, 1));
}

TEST(ConstructCategories, Validation) {
    struct Row {
        const char* name;
        std::int64_t index;
        const char* label;
        bool replaced;
        std::int64_t newIndex;
        const char* newLabel;
    } rows[] = {
        {"clamped and valid", 7, "ANY", false, 4, "ANY"},
        {"moved", 7, "two", false, 2, "two"},
        {"gone: takes the new label", 7, "nine", true, 4, "any"},
        {"valid in place", 1, "one", false, 1, "one"},
        {"the construct's name", 3, "Kind", false, 0, "Kind"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = fourCategories();
        std::int64_t index = row.index;
        QString label = row.label;
        EXPECT_EQ(c->ValidateCategory(index, label), row.replaced);
        EXPECT_EQ(index, row.newIndex);
        EXPECT_EQ(label, row.newLabel);
    }
    auto c = fourCategories();
    std::int64_t index = -1;
    QString label = "x";
    EXPECT_THROW(c->ValidateCategory(index, label), fw::OutOfBoundsException);

    // The class logic's pair keeps category numbers (entry - 1).
    auto pair = fw::Ref<tv::cCatPair>::make();
    pair->Constructor(0, "three");
    pair->Validate(c);
    EXPECT_EQ(pair->idx, 2);
    pair->Constructor(9, "nine");
    pair->Validate(c);
    EXPECT_EQ(pair->idx, 3);
    EXPECT_EQ(pair->label, "any");
}

} // namespace
