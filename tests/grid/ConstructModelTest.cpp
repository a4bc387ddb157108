#include "grid/Construct.h"

#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "framework/core/Exceptions.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"

namespace {

using tv::Construct;

// A construct of no kind: only the base's own behaviour.
fw::Ref<Construct> bare(std::int64_t count, std::uint32_t flags) {
    auto c = fw::Ref<Construct>::make();
    c->Constructor(fw::Ref<tv::Grid>(), count, 1, flags);
    return c;
}

TEST(ConstructModel, NewConstructHoldsOpenValues) {
    auto c = bare(3, 0);
    ASSERT_EQ(c->Count(), 3);
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(c->Value(i).toString(), "?");
    EXPECT_EQ(c->Priority(), 0);
    EXPECT_FALSE(c->Selected());
    EXPECT_FALSE(c->Output());
    EXPECT_FALSE(c->PlotCat());
    EXPECT_TRUE(c->Ordered());
    EXPECT_EQ(c->mDPForm(), "-0");
    EXPECT_EQ(c->mBins, 4);
    EXPECT_EQ(c->Ranges.count(), 0);
    EXPECT_TRUE(c->itsGrid().isNil());
}

TEST(ConstructModel, FlagWordProperties) {
    auto c = bare(0, 1157);   // 1024 + 128 + 5
    EXPECT_EQ(c->Priority(), 5);
    EXPECT_TRUE(c->Selected());
    EXPECT_FALSE(c->Output());
    EXPECT_FALSE(c->Ordered());
    c->setSelected(false);
    EXPECT_EQ(c->mPriority, 1029u);
    c->setOutput(true);
    EXPECT_EQ(c->mPriority, 1285u);

    auto d = bare(0, 1157);
    d->setPriority(150);
    EXPECT_EQ(d->mPriority, 1252u);

    auto e = bare(0, 0);
    e->setOrdered(false);
    EXPECT_EQ(e->mPriority, 1024u);
    e->setOrdered(true);
    e->setPlotCat(true);
    EXPECT_EQ(e->mPriority, 512u);
}

TEST(ConstructModel, PriorityKeepsLevelWithinBounds) {
    struct Row {
        const char* name;
        std::uint32_t flags;
        std::int64_t level;
        std::uint32_t word;
    } rows[] = {
        {"above 100", 0, 101, 100},
        {"negative", 0, -1, 100},
        {"far above", 0, 1000, 100},
        {"zero", 0, 0, 0},
        {"plotcat and selected kept", 640, 5, 645},
        {"read level 127 replaced", 127, 3, 3},
        {"high bits kept", 0xFFFF0000u, 7, 0xFFFF0007u},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = bare(0, row.flags);
        c->setPriority(row.level);
        EXPECT_EQ(c->mPriority, row.word);
    }
    EXPECT_EQ(bare(0, 127)->Priority(), 127);
}

TEST(ConstructModel, PoleLabelsDependOnEntryCount) {
    struct Row {
        const char* name;
        int entries;
        const char* lhp;
        const char* rhp;
    } rows[] = {
        {"name only", 1, "", ""},
        {"two entries", 2, "e1", ""},
        {"five entries", 5, "e1", "e4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = bare(0, 0);
        for (int i = 0; i < row.entries; ++i)
            c->Ranges.append(fw::Ref<tv::cRange>::make(0, 0, QStringLiteral("e%1").arg(i), false));
        EXPECT_EQ(c->LHP(), row.lhp);
        EXPECT_EQ(c->RHP(), row.rhp);
        c->setLHP("L");
        c->setRHP("R");
        EXPECT_EQ(c->LHP(), row.entries >= 2 ? "L" : "");
        EXPECT_EQ(c->RHP(), row.entries >= 3 ? "R" : "");
        EXPECT_EQ(c->Ranges[0]->Name, "e0");
        if (row.entries == 5) {
            EXPECT_EQ(c->Ranges[3]->Name, "e3");
        }
    }
}

TEST(ConstructModel, DecimalPlaces) {
    auto c = bare(0, 0);
    c->setmDP(2);
    EXPECT_EQ(c->mDP(), 2);
    EXPECT_DOUBLE_EQ(c->mDPPow(), 100);
    EXPECT_DOUBLE_EQ(c->mDPInv(), 0.01);
    EXPECT_EQ(c->mDPForm(), "-0.00");
    c->setmDP(0);
    EXPECT_DOUBLE_EQ(c->mDPPow(), 1);
    EXPECT_DOUBLE_EQ(c->mDPInv(), 1);
    EXPECT_EQ(c->mDPForm(), "-0");
    // Negative places are kept: steps of tens.
    c->setmDP(-1);
    EXPECT_EQ(c->mDP(), -1);
    EXPECT_DOUBLE_EQ(c->mDPPow(), 0.1);
    EXPECT_DOUBLE_EQ(c->mDPInv(), 10);
    EXPECT_EQ(c->mDPForm(), "-0");
}

TEST(ConstructModel, BaseCannotCopyItsKind) {
    auto c = bare(2, 0);
    EXPECT_THROW(c->CopyConstructType({}), fw::OverrideException);
    EXPECT_THROW(c->CloneType({}), fw::OverrideException);
    EXPECT_THROW(c->Clone({}), fw::OverrideException);
}

TEST(ConstructModel, ClonesKeepValuesWeightAndLevel) {
    ctk::init();
    auto g = ctk::grid(3, {2, 0});
    auto c = ctk::scale(1, 5, "q", {0, "?", 4}, g);
    c->Weight = 2.5;
    c->mPriority = 1024 + 256 + 9;
    ctk::entry(*c, "low", 1, 2, true);
    auto other = ctk::grid(0);

    auto type = c->CloneType(other);
    EXPECT_EQ(type->Count(), 0);
    EXPECT_DOUBLE_EQ(type->Weight, 2.5);
    // The level is copied; the other bits are those of the kind's empty copy.
    EXPECT_EQ(type->mPriority, 9u);
    EXPECT_EQ(type->itsGrid(), other);
    EXPECT_EQ(type->LHP(), "low");

    auto clone = c->Clone(other);
    ASSERT_EQ(clone->Count(), 3);
    EXPECT_EQ(clone->Value(2).toInt64(), 4);
    clone->SetValue(2, 1);
    EXPECT_EQ(c->Value(2).toInt64(), 4);

    // The display order of the construct's own grid: elements 2 and 0.
    auto sorted = c->CloneSorted(other);
    ASSERT_EQ(sorted->Count(), 2);
    EXPECT_EQ(sorted->Value(0).toInt64(), 4);
    EXPECT_EQ(sorted->Value(1).toInt64(), 0);
    EXPECT_EQ(sorted->itsGrid(), other);

    auto orphan = ctk::scale(1, 5, "", {1});
    EXPECT_THROW(orphan->CloneSorted(other), fw::NilObjectException);
}

TEST(ConstructModel, CloneOfARatingKeepsItsRanges) {
    ctk::init();
    auto g = ctk::grid(2);
    auto r = fw::Ref<tv::Ratings>::make();
    r->Constructor(g, 2, 1, 7, "bad", "good", "quality", "");
    r->setPriority(4);
    r->SetValue(1, fw::Variant::fromInt64(6));
    auto clone = r->Clone(g);
    EXPECT_EQ(clone->GetTypeCodeStr(), "R");
    EXPECT_EQ(clone->Encode(), r->Encode());
    EXPECT_EQ(clone->Value(1).toInt64(), 6);
}

TEST(ConstructModel, DumpListsValueTextsThenTheIdentifier) {
    ctk::init();
    auto g = ctk::grid(3);
    auto c = ctk::scale(1, 5, "", {0, "?", 2}, g);
    const QString line = "1, ?, 3, 1\u20145\n";
    tv::LogStream kept("-0", 64);
    c->DumpConstruct(kept, false);
    EXPECT_EQ(kept.GetString(true), line);
    EXPECT_EQ(kept.Text(), "");
    tv::LogStream flushed("-0", 64);
    c->DumpConstruct(flushed, true);
    EXPECT_EQ(flushed.Text(), line);
}

} // namespace
