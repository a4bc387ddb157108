/*
 * Checks the real-number construct kind and the whole-number kind: reading and writing their
 * records, turning typed text into values, changing the scale, and computing bins, labels and
 * categories. Values are stored as distances from the minimum, while range 0 is the whole scale
 * and further ranges follow it. Most tests build a construct, act on it and compare its texts
 * through values(), ranges() and bins(). Computed bins are kept inside the construct, so the order
 * of calls matters wherever the bin count changes.
 */
#include "grid/Floats.h"

#include <gtest/gtest.h>

#include "framework/core/Numbers.h"
#include "grid/Integers.h"
#include "KindsFixtures.h"
#include "util/GeneralU.h"

namespace {

using kindstest::grid;
using kindstest::ranges;
using kindstest::tabs;
using kindstest::values;
using FloatsRef = fw::Ref<tv::Floats>;
using IntegersRef = fw::Ref<tv::Integers>;

// Builds in two steps, make() and then Constructor, which takes the number of values n, the
// decimal places and the ends of range 0. The note stays empty.
FloatsRef floats(const fw::Ref<tv::Grid>& g, std::int64_t n, std::int64_t places, double lo, double hi,
                 const QString& name = "length") {
    auto c = FloatsRef::make();
    c->Constructor(g, n, places, lo, hi, name, QString());
    return c;
}

// The bins of GetRanges after range 0, as "Min Max Name".
QStringList bins(tv::Floats& c) {
    QStringList out;
    const auto& r = c.GetRanges();
    // ubound is the last index and not the count, so the loop includes it. A list with range 0
    // alone gives no bins.
    for (qsizetype j = 1; j <= r.ubound(); ++j)
        out << QStringLiteral("%1 %2 %3").arg(fw::str(r[j]->Min), fw::str(r[j]->Max), r[j]->Name);
    return out;
}

TEST(Floats, RecordReader) {
    struct Row {
        const char* name;
        std::int64_t version;
        QStringList fields;
        // Places and bins share one field, split by a space. Without a second number there are 4
        // bins, and fractions are cut, not rounded: "2.9 7.9" gives 2 and 7. The version 6 row has
        // one more field before the range count, and its "5 9" is not used: 2 and 4 come out.
        std::int64_t places, bins;
        // A range reads minimum, maximum, name, and an asterisk after the minimum marks it as
        // computed. A range count of 0 gives the scale 0 to 100 without a name.
        QStringList ranges;
        QString note;
    };
    const Row rows[] = {
        {"places only", 9, {"F", "1", "0", "3", "1", "0", "10", "x", "n"}, 3, 4, {"0\t10\tx"}, "n"},
        {"places and bins", 9, {"F", "1", "0", "2 7", "1", "0", "10", "x", "n"}, 2, 7, {"0\t10\tx"}, "n"},
        {"fractions truncated", 9, {"F", "1", "0", "2.9 7.9", "1", "0", "10", "x", "n"}, 2, 7, {"0\t10\tx"}, "n"},
        {"computed marks", 9, {"F", "1", "0", "1 4", "2", "0", "10", "x", "1.5*", "3", "a", "n"}, 1, 4,
         {"0\t10\tx", "1.5*\t3\ta"}, "n"},
        {"version 6", 6, {"F", "1", "0", "5 9", "x", "1", "0", "10", "x", "n"}, 2, 4, {"0\t10\tx"}, "n"},
        {"no ranges: a default scale", 9, {"F", "1", "0", "0 4", "0", "n"}, 0, 4, {"0\t100\t"}, "n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = FloatsRef::make();
        c->Constructor(grid(row.version), 2, tabs(row.fields), "\t");
        EXPECT_EQ(c->mDP(), row.places);
        EXPECT_EQ(c->mBins, row.bins);
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(c->note, row.note);
        // The record carries no element values, so both start as unknown.
        EXPECT_EQ(values(*c), QStringList({"?", "?"}));
    }
}

TEST(Floats, RecordRoundTrip) {
    auto g = grid();
    auto c = floats(g, 0, 2, -5, 5);
    c->mBins = 6;
    c->Ranges.append(fw::Ref<tv::cRange>::make(1.5, 2.25, "given", false));
    // This form of make, with the name first, gives a computed range, hence the asterisk in the
    // encoded -1* below. The form above, with the ends first and false last, gives one without it.
    c->Ranges.append(fw::Ref<tv::cRange>::make("computed", -1, 0));
    c->note = "a note";
    // The range count 3 includes range 0. After the first two fields each range takes three, 2 + 3
    // * 3 = 11 in all.
    EXPECT_EQ(c->EncodeRanges(), tabs({"2 6", "3", "-5", "5", "length", "1.5", "2.25", "given", "-1*", "0", "computed"}));
    auto back = FloatsRef::make();
    // EncodeRanges yields only the middle of a record, so the three leading fields and the note
    // are put around it before it can be read back.
    back->Constructor(g, 0, tabs({"F", "1", "0", c->EncodeRanges(), c->note}), "\t");
    EXPECT_EQ(back->mDP(), 2);
    EXPECT_EQ(back->mBins, 6);
    EXPECT_EQ(ranges(*back), ranges(*c));
    EXPECT_EQ(back->note, "a note");
}

TEST(Floats, TypedAndStoredValues) {
    struct Row {
        const char* name;
        // Rounding comes before the range test. On 10 to 20 with one place, 20.04 becomes 20.0 and
        // is stored as 10, the distance from the minimum, while 20.06 becomes 20.1, lies past the
        // maximum and is stored as unknown.
        QString typed, stored, shown;
    };
    const Row rows[] = {
        {"rounded to the places", "12.47", "2.5", "12.5"},
        {"the maximum", "20", "10", "20.0"},
        {"rounded onto the maximum", "20.04", "10", "20.0"},
        {"rounded past the maximum", "20.06", "?", ""},
        {"below the minimum", "9", "?", ""},
        {"a meta code", "*", "*", ""},
    };
    auto g = grid();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = floats(g, 1, 1, 10, 20);
        c->SetValStr(0, row.typed);
        EXPECT_EQ(values(*c), QStringList{row.stored});
        if (!row.shown.isEmpty()) {
            EXPECT_EQ(c->GetVStr(c->Value(0), true), row.shown);
        }
    }
    auto c = floats(g, 3, 1, 10, 20);
    // Raw text already counts from the minimum. 12.47 is rounded to 12.5 and kept, although the
    // scale is only 10 wide, and it shows as 10 + 12.5 = 22.5.
    c->SetRawValStr(0, "12.47");
    c->SetRawValStr(1, "?x");
    c->SetRawValStr(2, "");
    EXPECT_EQ(values(*c), QStringList({"12.5", "?", "?"}));
    EXPECT_EQ(c->GetVStr(c->Value(0), true), "22.5");
    EXPECT_EQ(c->GetRawValStrxx(0), "12.5");
    c->DecodeValStr(2, "3.14159");   // stored texts: no rounding, no range test
    EXPECT_EQ(values(*c)[2], "3.14159");

    auto d = floats(g, 1, 2, -5, 5);
    EXPECT_EQ(d->GetVStr(fw::Variant(0.0), false), "-5.00");
    EXPECT_EQ(d->GetTypeStr(), "-5.00 to 5.00");
    EXPECT_EQ(d->GetEndValueStr(false), "-5.00");
    EXPECT_EQ(d->GetEndValueStr(true), "5.00");
    // Reversing swaps the two ends. The upper end now reads -5.00, and setting a value to the
    // lower end stores 10, the full width from -5 to 5.
    d->rev = true;
    EXPECT_EQ(d->GetEndValueStr(true), "-5.00");
    d->SetValToEnd(0, false);
    EXPECT_EQ(values(*d), QStringList{"10"});
    d->SetValToEnd(0, true);
    EXPECT_EQ(values(*d), QStringList{"0"});
    EXPECT_GT(d->GetFieldWidthNum(), 0);
    EXPECT_DOUBLE_EQ(d->RoundF(3.14159), 3.14);
}

TEST(Floats, DictionaryListAndCopies) {
    auto g = grid();
    auto dict = fw::Dictionary::create();
    auto c = FloatsRef::make();
    c->Constructor(g, 1, dict, QString());
    EXPECT_EQ(ranges(*c), QStringList{"0\t100\t"});
    EXPECT_EQ(c->mDP(), 0);
    dict->setValue("Range", "1.5\t9.25");
    // Running Constructor again on the same object replaces the old scale instead of adding a
    // range. The places follow the texts of the ends: 9.25 needs two.
    c->Constructor(g, 1, dict, QString());
    EXPECT_EQ(ranges(*c), QStringList{"1.5\t9.25\t"});
    EXPECT_EQ(c->mDP(), 2);

    fw::Array<fw::Ref<tv::cRange>> list{fw::Ref<tv::cRange>::make(0, 1, "a", false),
                                        fw::Ref<tv::cRange>::make("b", 0, 0)};
    auto fromList = FloatsRef::make();
    fromList->Constructor(g, 2, 3, list);
    EXPECT_EQ(ranges(*fromList), QStringList({"0\t1\ta", "0*\t0\tb"}));
    // The construct holds its own range objects, so a later change to the caller's list does not
    // reach it.
    EXPECT_FALSE(fromList->Ranges[0] == list[0]);
    EXPECT_EQ(fromList->mDPForm(), "-0.000");

    auto ints = IntegersRef::make();
    ints->Constructor(g, 1, 0, 100, "count", "");
    // Copying an integer construct this way gives the real-number kind, with the same ranges and
    // still no places.
    auto copy = ints->CopyConstructType(g);
    EXPECT_EQ(copy->className(), "Floats");
    EXPECT_EQ(copy->GetTypeCodeStr(), "F");
    EXPECT_EQ(copy->mDP(), 0);
    EXPECT_EQ(ranges(*copy), ranges(*ints));

    struct Row {
        const char* name;
        fw::Ref<tv::Construct> a, b;
        // Places and range ends count. Letter case in the name does not, and neither does the
        // kind: a real "count" and an integer "COUNT", both 0 to 100 without places, are the same.
        bool same;
    };
    auto i2 = IntegersRef::make();
    i2->Constructor(g, 0, 0, 100, "COUNT", "");
    const Row rows[] = {
        {"places differ", floats(g, 0, 1, 0, 10, "x"), floats(g, 0, 2, 0, 10, "x"), false},
        {"equal", floats(g, 0, 1, 0, 10, "x"), floats(g, 0, 1, 0, 10, "X"), true},
        {"a real and an integer construct", floats(g, 0, 0, 0, 100, "count"), i2, true},
        {"another maximum", floats(g, 0, 0, 0, 100, "count"), floats(g, 0, 0, 0, 99, "count"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a->SameConstructID(row.b), row.same);
    }
}

TEST(Floats, SetRange) {
    auto g = grid();
    auto c = floats(g, 4, 0, 0, 100);
    for (const auto& [i, typed] : {std::pair{0, "5"}, {1, "50"}, {2, "95"}, {3, "^"}})
        c->SetValStr(i, typed);
    // Stored distances are moved to the new minimum: 50 was stored as 50 and is now 50 - 10 = 40.
    // 5 and 95 fall outside 10 to 90 and become unknown, while the meta code stays.
    c->SetRange("10", "90");
    EXPECT_EQ(values(*c), QStringList({"?", "40", "?", "^"}));
    EXPECT_EQ(ranges(*c), QStringList{"10\t90\tlength"});

    struct Row {
        const char* name;
        QString low, high;
    };
    const Row rows[] = {{"reversed ends", "50.5", "10"}, {"the current ends", "0.000", "100"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = floats(g, 1, 0, 0, 100);
        d->SetValStr(0, "50");
        d->SetRange(row.low, row.high);
        // Reversed or unchanged ends leave the scale and the values alone, yet the places are
        // still taken from the two texts.
        EXPECT_EQ(d->mDP(), std::max(tv::GeneralU::GetDecPlace(row.low), tv::GeneralU::GetDecPlace(row.high)));
        EXPECT_EQ(ranges(*d), QStringList{"0\t100\tlength"});
        EXPECT_EQ(values(*d), QStringList{"50"});
    }
}

TEST(Floats, AutomaticBins) {
    struct Row {
        const char* name;
        std::int64_t places, count;
        double lo, hi;
        // Each bin is the width divided by the count, and the next one starts one unit of the last
        // place higher. With two places, 100 / 4 = 25 ends the first bin and 25.01 starts the
        // second; with none, the second starts at 26.
        QStringList bins;
        // A count of 0 or below becomes 4, and that number is written back to mBins.
        std::int64_t binsAfter;
    };
    const Row rows[] = {
        {"two places", 2, 4, 0, 100,
         {"0 25 0.00-25.00", "25.01 50 25.01-50.00", "50.01 75 50.01-75.00", "75.01 100 75.01-100.00"}, 4},
        {"whole numbers", 0, 4, 0, 100, {"0 25 0-25", "26 50 26-50", "51 75 51-75", "76 100 76-100"}, 4},
        {"negative lower end", 1, 4, -5, 5,
         {"-5 -2.5 -5.0--2.5", "-2.4 0 -2.4-0.0", "0.1 2.5 0.1-2.5", "2.6 5 2.6-5.0"}, 4},
        {"no bins: four", 0, 0, 0, 100, {"0 25 0-25", "26 50 26-50", "51 75 51-75", "76 100 76-100"}, 4},
        {"negative count: four", 0, -3, 0, 100, {"0 25 0-25", "26 50 26-50", "51 75 51-75", "76 100 76-100"}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = floats(grid(), 0, row.places, row.lo, row.hi);
        c->mBins = row.count;
        EXPECT_EQ(bins(*c), row.bins);
        EXPECT_EQ(c->mBins, row.binsAfter);
        // The computed list begins with the construct's own range 0, which is why bins() starts at
        // index 1.
        EXPECT_TRUE(c->GetRanges()[0] == c->Ranges[0]);
    }

    auto thirds = floats(grid(), 0, 0, 0, 10);
    thirds->mBins = 3;
    const auto& r = thirds->GetRanges();
    EXPECT_EQ(r[1]->Name, "0-3");
    EXPECT_EQ(r[2]->Name, "4-7");
    EXPECT_EQ(r[3]->Name, "8-10");
    // Names are rounded to the places but the bounds are not. 10 / 3 ends the first bin near 3.33
    // and the second starts near 4.33, so 4 lies in neither, though the second is named 4-7.
    EXPECT_FALSE(r[1]->InRange(4) || r[2]->InRange(4) || r[3]->InRange(4));

    auto gap = floats(grid(), 0, 2, 0, 100);
    gap->mBins = 3;
    bool inAny = false;
    for (qsizetype j = 1; j <= gap->GetRanges().ubound(); ++j)
        inAny = inAny || gap->GetRanges()[j]->InRange(33.34);
    EXPECT_FALSE(inAny);

    // The bins stay until cleared; PlotCat hands out the explicit ranges.
    auto c = floats(grid(), 0, 0, 0, 100);
    const QStringList before = bins(*c);
    c->mBins = 2;
    EXPECT_EQ(bins(*c), before);
    c->ClearRangesN();
    EXPECT_EQ(bins(*c), QStringList({"0 50 0-50", "51 100 51-100"}));
    c->setPlotCat(true);
    // Only range 0 was given explicitly, so the list drops from three entries to one.
    EXPECT_EQ(c->GetRanges().count(), 1);

    c->mBins = 1;
    c->ComputeRangesNx();
    // A single bin is raised to two, while counts of 0 or below gave four in the rows above.
    EXPECT_EQ(c->mBins, 2);
}

TEST(Floats, ValueLists) {
    struct Row {
        const char* name;
        std::int64_t places;
        double lo, hi;
        // In these rows the step is a fiftieth of the width but at least one unit of the last
        // place. 0 to 7 would give 0.14, raised to 1, hence 8 values. When the step is wider than
        // the scale only the two ends are listed, and equal ends give one entry.
        qsizetype count;
        QString first, last;
    };
    const Row rows[] = {
        {"0 to 100 in steps of 2", 0, 0, 100, 51, "0 ", "100 "},
        {"0 to 5 in steps of 0.1", 1, 0, 5, 51, "0.0 ", "5.0 "},
        {"0 to 7: the step raised to one unit", 0, 0, 7, 8, "0 ", "7 "},
        {"0.1 to 0.15: only the ends", 0, 0.1, 0.15, 2, "0 ", "0 "},
        {"zero width", 0, 5, 5, 1, "5 ", "5 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = floats(grid(), 0, row.places, row.lo, row.hi);
        fw::Array<QString> list;
        c->GetValues(list);
        EXPECT_EQ(list.count(), row.count);
        EXPECT_EQ(list[0], row.first);
        EXPECT_EQ(list.last(), row.last);
    }
    auto c = floats(grid(), 0, 0, 0, 100);
    fw::Array<QString> list;
    c->GetValues(list);
    EXPECT_EQ(list[1], "2 ");

    c->Ranges.append(fw::Ref<tv::cRange>::make(10, 20, "low", false));
    c->Ranges.append(fw::Ref<tv::cRange>::make("", 15, 30));
    c->Ranges.append(fw::Ref<tv::cRange>::make("mid", 15, 30));
    // Range 0 also holds 15 but is not a category, and the range without a name is left out. 15 is
    // the lower end of "mid", so the ends count as inside.
    EXPECT_EQ(c->GetCategories(15).list(), QStringList({"low", "mid"}));
    // A given range shows its ends and name, a computed one only its name, even when that is
    // empty.
    EXPECT_EQ(c->GetLabels(" ").list(), QStringList({"10 20 low", "", "mid"}));
    auto two = floats(grid(), 2, 2, 10, 20, "len");
    two->Ranges.append(fw::Ref<tv::cRange>::make(12, 15, "mid", false));
    two->Ranges.append(fw::Ref<tv::cRange>::make(17, 17, "point", false));
    // Equal ends are written once, as for 17.
    EXPECT_EQ(two->GetLabels("|").list(), QStringList({"12.00|15.00|mid", "17.00|point"}));

    two->SetValStr(0, "15");
    two->SetValStr(1, "?");
    // 15 is the upper end of "mid" and still inside it. A range that misses the value is listed
    // too, with the given sign in front.
    EXPECT_EQ(two->GetTruthValA(0, QStringLiteral("¬"))->list(), QStringList({"mid len", QStringLiteral("¬point len")}));
    EXPECT_TRUE(two->GetTruthValA(1, "")->isEmpty());
}

TEST(Integers, Kind) {
    struct Row {
        const char* name;
        std::int64_t version;
        // The range count may follow the three leading fields at once or come after a
        // places-and-bins field such as "0 5". In the version 6 rows two fields are passed over
        // and the next one is the count. A 0 there means no ranges, so the scale is 0 to 100 and
        // the following 1 becomes the note.
        QStringList fields;
        QStringList ranges;
        QString note;
        std::int64_t bins;
    };
    const Row rows[] = {
        {"short layout", 9, {"I", "1", "0", "2", "0", "10", "n", "1*", "3", "low", "note"},
         {"0\t10\tn", "1*\t3\tlow"}, "note", 4},
        {"our own layout", 9, {"I", "1", "0", "0 5", "1", "0", "10", "n", "note"}, {"0\t10\tn"}, "note", 5},
        {"version 6, short layout", 6, {"I", "1", "0", "x", "x", "1", "0", "10", "n", "note"}, {"0\t10\tn"}, "note", 4},
        {"version 6, real-number layout", 6, {"I", "1", "0", "x", "x", "0", "1", "0", "10", "n", "note"},
         {"0\t100\t"}, "1", 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = IntegersRef::make();
        c->Constructor(grid(row.version), 1, tabs(row.fields), "\t");
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(c->note, row.note);
        EXPECT_EQ(c->mDP(), 0);
        EXPECT_EQ(c->mBins, row.bins);
        EXPECT_EQ(c->GetTypeCodeStr(), "I");
    }

    auto c = IntegersRef::make();
    c->Constructor(grid(), 3, 0, 10, "n", "");
    c->SetValStr(0, "3.5");
    c->SetValStr(1, "10.4");
    c->SetValStr(2, "10.6");
    EXPECT_EQ(values(*c), QStringList({"4", "10", "?"}));
    // Ends are rounded to whole numbers, 1.5 to 2 and 9.5 to 10, where the real-number kind would
    // take on a decimal place.
    c->SetRange("1.5", "9.5");
    EXPECT_EQ(c->mDP(), 0);
    EXPECT_EQ(ranges(*c), QStringList{"2\t10\tn"});
    c->SetRange("0", "100");
    // Drops computed bins, so that the next GetRanges works from the new scale.
    c->ClearRangesN();
    EXPECT_EQ(bins(*c), QStringList({"0 25 0-25", "26 50 26-50", "51 75 51-75", "76 100 76-100"}));
    EXPECT_EQ(c->Clone(grid())->GetTypeCodeStr(), "F");
    EXPECT_EQ(c->EncodeRanges().section(u'\t', 0, 0), "0 4");

    auto d = IntegersRef::make();
    auto dict = fw::Dictionary::create();
    dict->setValue("Range", "0.25\t9.75");
    d->Constructor(grid(), 0, dict, QString());
    EXPECT_EQ(d->mDP(), 0);
    EXPECT_EQ(ranges(*d), QStringList{"0\t10\t"});
}

} // namespace
