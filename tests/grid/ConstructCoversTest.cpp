#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "util/BitVectorCompPair.h"
#include "grid/Floats.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"

namespace {

class ConstructCovers : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

// A cover as text: one of 1, 0, "*", "^" per item.
QString cover(const tv::cRange& r) {
    QString s;
    for (std::int64_t i = 0; i < r.mCover->a->Getnbits(); ++i)
        s += r.mCover->GetVal(i).toString();
    return s;
}

TEST_F(ConstructCovers, EveryEntryCoversTheValues) {
    struct Row {
        const char* name;
        const char* metaList;
        const char* whole;
        const char* low;
        const char* high;
    } rows[] = {
        {"open counts either way", "?", "11*01", "10*^0", "00*^0"},
        {"no codes listed", "", "11^01", "10^^0", "00^^0"},
        {"listed ignoring case, every code", "?~^", "11***", "10***", "00***"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "", {0, 2, "?", "~", "^"});
        ctk::entry(*c, "low", 1, 2);
        ctk::entry(*c, "high", 4, 5);
        c->SetupCover(row.metaList);
        EXPECT_EQ(cover(*c->Ranges[0]), row.whole);
        EXPECT_EQ(cover(*c->Ranges[1]), row.low);
        EXPECT_EQ(cover(*c->Ranges[2]), row.high);
    }
    auto c = ctk::scale(1, 5, "", {"!", "*"});
    ctk::entry(*c, "low", 1, 2);
    c->SetupCover("");
    EXPECT_EQ(cover(*c->Ranges[0]), "1^");
    EXPECT_EQ(cover(*c->Ranges[1]), "0^");
    c->SetupCoverInit(3);
    EXPECT_EQ(cover(*c->Ranges[1]), "^^^");
    EXPECT_THROW(fw::Ref<ctk::Scale>::make()->SetupCover(""), fw::OutOfBoundsException);
}

TEST_F(ConstructCovers, CaseRangesGiveStoredValues) {
    auto g = ctk::grid(1);
    auto rating = fw::Ref<tv::Ratings>::make();
    rating->Constructor(g, 1, 1, 5, "l", "r", "", "");
    auto integer = fw::Ref<tv::Integers>::make();
    integer->Constructor(g, 1, 1, 5, "", "");
    auto real = fw::Ref<tv::Floats>::make();
    real->Constructor(g, 1, 1, 1.0, 5.0, "", "");
    auto plain = ctk::scale(1, 5, "", {"?"});

    enum Way { first, middleOfScale, middleOfRange };
    struct Row {
        const char* name;
        fw::Ref<tv::Construct> c;
        Way way;
        double lo, hi;
        fw::Variant stored;
    } rows[] = {
        {"upper half gives its top", rating, first, 4, 5, fw::Variant::fromInt64(4)},
        {"lower half gives its bottom", rating, first, 1, 2, fw::Variant::fromInt64(0)},
        {"at the middle counts as upper", rating, first, 3, 5, fw::Variant::fromInt64(4)},
        {"empty range", rating, first, 5, 4, fw::Variant("^")},
        // Across the middle the range's middle, 3.5, is rounded as a typed
        // rating would be, so the value survives a save and a reload.
        {"across the middle on a rating", rating, first, 2, 5, fw::Variant::fromInt64(3)},
        {"across the middle on integers", integer, first, 2, 5, fw::Variant(3.0)},
        {"across the middle on one decimal", real, first, 2.25, 5, fw::Variant(2.6)},
        {"across the middle without a kind", plain, first, 2, 5, fw::Variant(2.5)},
        {"scale middle", rating, middleOfScale, 2, 5, fw::Variant::fromInt64(2)},
        {"scale middle, upper half", rating, middleOfScale, 4, 5, fw::Variant::fromInt64(4)},
        {"range middle", rating, middleOfRange, 1, 2, fw::Variant::fromInt64(1)},
        {"range middle on one decimal", real, middleOfRange, 4, 5, fw::Variant(3.5)},
        {"range middle, empty", real, middleOfRange, 2, 1, fw::Variant("^")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto range = fw::Ref<tv::cRange>::make(row.lo, row.hi, QString(), false);
        if (row.way == first)
            row.c->SetValFromCase(0, range);
        else if (row.way == middleOfScale)
            row.c->SetValFromCase1(0, range);
        else
            row.c->SetValFromCase2(0, range);
        const fw::Variant& v = row.c->Value(0);
        EXPECT_EQ(v.typeCode(), row.stored.typeCode());
        if (row.stored.isString())
            EXPECT_EQ(v.toString(), row.stored.toString());
        else
            EXPECT_NEAR(v.toDouble(), row.stored.toDouble(), 1e-12);
    }
    EXPECT_THROW(rating->SetValFromCase(0, {}), fw::NilObjectException);
    EXPECT_THROW(rating->SetValFromCase(1, fw::Ref<tv::cRange>::make(1, 2, QString(), false)),
                 fw::OutOfBoundsException);
    EXPECT_TRUE(rating->MakeAttMatrix().isNil());
}

TEST_F(ConstructCovers, CaseValueOfARatingSurvivesItsRecord) {
    auto g = ctk::grid(1);
    auto rating = fw::Ref<tv::Ratings>::make();
    rating->Constructor(g, 1, 1, 5, "l", "r", "", "");
    rating->SetValFromCase(0, fw::Ref<tv::cRange>::make(2, 5, QString(), false));
    const double before = rating->GetRawVal(0);
    rating->DecodeValStr(0, rating->GetRawValStr(0));
    EXPECT_DOUBLE_EQ(rating->GetRawVal(0), before);
}

} // namespace
