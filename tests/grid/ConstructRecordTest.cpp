/*
 * Checks the record line of a construct in both directions: the head that Constructor reads for a
 * given file version, and the fields that Encode writes. The tab separates the fields, and the
 * grid's mForm selects how weight and flags are read, so it has to be set before Constructor runs.
 */
#include <gtest/gtest.h>

#include "ConstructTestKit.h"

namespace {

class ConstructRecord : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

TEST_F(ConstructRecord, HeadByFileVersion) {
    struct Row {
        const char* name;
        std::int64_t version;
        const char* record;
        double weight;
        // For version 9 the word is taken whole. Version 7 cuts 255.7 down to 128 and adds the
        // level 3, giving 131; version 8 gives 384 + 7 = 391. Versions below 9 leave the weight at
        // 1.
        std::uint32_t flags;
    } rows[] = {
        {"current", 9, "R\t0.5\t1413\t1\t1\t5\tx", 0.5, 1413},
        {"current, fraction of the flag word dropped", 9, "R\t2\t130.9", 2, 130},
        {"current without weight", 9, "R", 0, 0},
        {"current level above 100 kept", 9, "R\t1\t120", 1, 120},
        {"version 8: high bits and level", 8, "R\t388\t7", 1, 391},
        {"version 7: low bits of field 2 dropped", 7, "R\t255.7\t3", 1, 131},
        {"version 6 reads neither", 6, "R\t0.5\t1413", 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = ctk::grid(0);
        g->mForm = row.version;
        ctk::Scale c;
        c.Constructor(g, 3, QString(row.record), "\t");
        EXPECT_DOUBLE_EQ(c.Weight, row.weight);
        EXPECT_EQ(c.mPriority, row.flags);
        EXPECT_EQ(c.Count(), 3);
        // Only the head is read from the record, so the three values start as "?".
        EXPECT_EQ(c.Value(2).toString(), "?");
        EXPECT_EQ(c.itsGrid(), g);
    }
}

TEST_F(ConstructRecord, EncodeWritesHeadRangesAndNote) {
    auto c = ctk::scale(1, 5, "Warmth");
    c->mPriority = 128;
    ctk::entry(*c, "cold", 1, 2, true);
    ctk::entry(*c, "warm", 4, 5, true);
    c->note = "n";
    // The count 3 includes the scale, and a star after the minimum marks a computed entry.
    EXPECT_EQ(c->Encode(), "R\t1\t128\t3\t1\t5\tWarmth\t1*\t2\tcold\t4*\t5\twarm\tn");
    EXPECT_EQ(c->EncodeRanges(), "3\t1\t5\tWarmth\t1*\t2\tcold\t4*\t5\twarm");

    auto d = ctk::scale(1, 5, "");
    d->Weight = 0.25;
    d->mPriority = 0xFFFFFFFFu;
    ctk::entry(*d, "p", 2.5, 2.5, true);
    EXPECT_EQ(d->Encode(), "R\t0.25\t4294967295\t2\t1\t5\t\t2.5*\t2.5\tp\t");
}

TEST_F(ConstructRecord, ATabInTheNoteCannotAddAField) {
    auto c = ctk::scale(1, 5, "Warmth");
    c->note = "first\tsecond";
    const QString record = c->Encode();
    EXPECT_TRUE(record.endsWith("\tfirst second"));
    EXPECT_EQ(c->note, "first\tsecond");   // the construct keeps what it was given
}

TEST_F(ConstructRecord, HeadReadsBackWhatEncodeWrote) {
    auto g = ctk::grid(0);
    g->mForm = 9;
    auto c = ctk::scale(1, 5, "x");
    c->Weight = 2.5;
    c->mPriority = 1024 + 512 + 256 + 128 + 42 + (1u << 20);
    ctk::Scale back;
    back.Constructor(g, 0, c->Encode(), "\t");
    EXPECT_DOUBLE_EQ(back.Weight, 2.5);
    EXPECT_EQ(back.mPriority, c->mPriority);
}

} // namespace
