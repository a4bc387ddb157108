/*
 * Checks a rating scale that stores each value as an offset from its minimum while users type and
 * read points, so 4 on a scale of 1 to 5 is stored as 3. Scales are built from explicit arguments,
 * a TAB-delimited record or a dictionary, then rescaled, mirrored, copied and written out again.
 * Entry 0 of Ranges spans the whole scale and the entries after it name parts of it, usually the
 * two poles; the pole texts, the mirroring and the encodings depend on that order. Results are
 * compared in their stored text forms.
 */
#include "grid/Ratings.h"

#include <gtest/gtest.h>

#include "grid/Categories.h"
#include "grid/Floats.h"
#include "KindsFixtures.h"

namespace {

using kindstest::grid;
using kindstest::ranges;
using kindstest::tabs;
using kindstest::values;
using RatingsRef = fw::Ref<tv::Ratings>;

// A rating scale on the default grid (1 to 5 unless given).
RatingsRef scale(const fw::Ref<tv::Grid>& g, std::int64_t n, std::int64_t lo = -10000, std::int64_t hi = -10000,
                 const QString& left = "bad", const QString& right = "good", const QString& name = "quality") {
    // The value -10000 stands for an end that is not given, and each end falls back to the grid on
    // its own: with only a maximum of 7 the scale runs from 1 to 7.
    auto c = RatingsRef::make();
    c->Constructor(g, n, lo, hi, left, right, name, QString());
    return c;
}

TEST(Ratings, ExplicitConstructorDerivesPoles) {
    struct Row {
        const char* name;
        std::int64_t lo, hi;
        QStringList ranges;
    };
    const Row rows[] = {
        {"grid default", -10000, -10000, {"1\t5\tquality", "1*\t2\tbad", "4*\t5\tgood"}},
        {"default minimum, maximum 7", -10000, 7, {"1\t7\tquality", "1*\t3\tbad", "5*\t7\tgood"}},
        {"-3 to 3", -3, 3, {"-3\t3\tquality", "-3*\t-1\tbad", "1*\t3\tgood"}},
    };
    auto g = grid();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = scale(g, 2, row.lo, row.hi);
        // Each pole takes the points on its side of the midpoint, and the midpoint belongs to
        // neither: on 1 to 7 the middle is 4, so the poles are 1-3 and 5-7; on -3 to 3 the point 0
        // stays out. The star marks both as computed, unlike entry 0.
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(values(*c), QStringList({"?", "?"}));
        EXPECT_EQ(c->GetTypeCodeStr(), "R");
        EXPECT_EQ(c->GetPoleStr(false), "bad");
        EXPECT_EQ(c->GetPoleStr(true), "good");
        EXPECT_EQ(c->Weight, 1);
        EXPECT_EQ(c->mPriority, 0u);
    }
    EXPECT_EQ(scale(g, 0)->GetTypeStr(), "1 to 5");
}

TEST(Ratings, TypedValues) {
    struct Row {
        const char* name;
        std::int64_t lo, hi;
        QString typed, stored;
    };
    const Row rows[] = {
        {"a point", 1, 5, "4", "3"},
        {"blanks around", 1, 5, " 4 ", "3"},
        {"above the scale", 1, 5, "6", "?"},
        {"below the scale", 1, 5, "0", "?"},
        {"rounded", 1, 5, "4.4", "3"},
        {"at the minimum", 1, 5, "1", "0"},
        {"a meta code", 1, 5, "*", "*"},
        {"a word is the point 0", -3, 3, "word", "3"},
    };
    auto g = grid();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = scale(g, 1, row.lo, row.hi);
        // Typed text is read as a point, then kept as an offset: "4.4" counts as 4 and is stored
        // as 3. Points off the scale become "?", while "*" is kept as it stands. A word counts as
        // the point 0, which on -3 to 3 has the offset 0 - (-3) = 3.
        c->SetValStr(0, row.typed);
        EXPECT_EQ(values(*c), QStringList{row.stored});
    }
    auto c = scale(g, 1);
    c->DecodeValStr(0, "7");   // stored texts are offsets: no range test
    EXPECT_EQ(values(*c), QStringList{"7"});
}

TEST(Ratings, ValueTexts) {
    auto c = scale(grid(), 1);
    c->SetValStr(0, "4");
    EXPECT_EQ(c->GetVStr(c->Value(0), false), "4");
    c->rev = true;
    // Reversal changes what is shown and not what is stored: the point 4 appears as 1 + 5 - 4 = 2,
    // and clearing the flag brings 4 back.
    EXPECT_EQ(c->GetVStr(c->Value(0), false), "2");
    c->rev = false;
    c->setPlotCat(true);
    // In category form the name of the part that holds the point replaces the number. Entry 0
    // holds every point of the scale and is not consulted, which is why the middle point 3 gives
    // an empty text. True as the second argument asks for the number in spite of the category
    // setting.
    EXPECT_EQ(c->GetVStr(c->Value(0), false), "good");   // the right pole holds the point 4
    EXPECT_EQ(c->GetVStr(c->Value(0), true), "4");
    EXPECT_EQ(c->GetVStr(fw::Variant(2), false), "");      // the point 3 lies in no range
}

TEST(Ratings, RecordReader) {
    struct Row {
        const char* name;
        std::int64_t version;
        QStringList fields;
        QStringList ranges;
        QString note;
    };
    const Row rows[] = {
        {"range list", 9, {"R", "1", "0", "3", "1", "5", "Q", "1*", "2", "L", "4*", "5", "H", ""},
         {"1\t5\tQ", "1*\t2\tL", "4*\t5\tH"}, ""},
        {"range list with poles after it", 9, {"R", "1", "0", "1", "1", "5", "Q", "a", "b", "n"},
         {"1\t5\tQ", "1*\t2\ta", "4*\t5\tb"}, "n"},
        {"three fields after the ranges", 9,
         {"R", "1", "0", "3", "1", "5", "Q", "1*", "2", "L", "4*", "5", "H", "x", "y", "n"},
         {"1\t5\tQ", "1*\t2\tx", "1*\t2\tL", "4*\t5\tH", "4*\t5\ty"}, "n"},
        {"version 8, nine fields: poles", 8, {"R", "1", "0", "1", "7", "N", "l", "r", "n"},
         {"1\t7\tN", "1*\t3\tl", "5*\t7\tr"}, "n"},
        {"version 8, ten fields: range list", 8, {"R", "1", "0", "1", "1", "5", "Q", "x", "y", "z"},
         {"1\t5\tQ", "1*\t2\tx", "4*\t5\ty"}, "z"},
        {"version 6 reads from field 6", 6, {"R", "9", "9", "9", "9", "2", "6", "N", "l", "r", "n"},
         {"2\t6\tN", "2*\t3\tl", "5*\t6\tr"}, "n"},
        {"no ranges: the grid's scale", 9, {"R", "1", "0", "0", "n"}, {"1\t5\t"}, "n"},
        {"a count past the fields", 9, {"R", "1", "0", "5", "1", "5", "Q"}, {"1\t5\tQ"}, ""},
        {"a TAB-free note with a line end", 9, {"R", "1", "0", "1", "1", "5", "Q", "a\r\nb"}, {"1\t5\tQ"},
         "a\r\nb"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = grid(row.version);
        auto c = RatingsRef::make();
        // The fourth field counts the ranges, and each range takes minimum, maximum and name. What
        // remains decides the rest: one field is the note, three are left pole, right pole and
        // note. Poles behind a full list go around the listed ones, x before L and y after H. A
        // count that is too high ends with the ranges present. Version 8 also has a form without
        // the count, told apart by its nine fields: there 1, 7 and N are the scale itself.
        c->Constructor(g, 3, tabs(row.fields), "\t");
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(c->note, row.note);
        EXPECT_EQ(values(*c), QStringList({"?", "?", "?"}));
        // A range handed out outlives the construct that read it.
        const fw::Ref<tv::cRange> last = c->Ranges[c->Ranges.ubound()];
        c = {};
        EXPECT_EQ(last->Encode(), row.ranges.last());
    }
}

TEST(Ratings, DictionaryForm) {
    struct Row {
        const char* name;
        QList<QPair<QString, QString>> keys;
        QStringList ranges;
    };
    const Row rows[] = {
        {"nothing: the grid's scale", {}, {"1\t5\t"}},
        {"a range", {{"Range", "1\t9"}}, {"1\t9\t"}},
        {"a range outside -100 to 100", {{"Range", "1\t101"}}, {"1\t5\t"}},
        {"both poles", {{"LHP", " bad "}, {"RHP", "good"}}, {"1\t5\t", "1*\t2\tbad", "4*\t5\tgood"}},
        {"one pole only", {{"LHP", "bad"}}, {"1\t5\t"}},
        {"a blank pole", {{"LHP", "bad"}, {"RHP", "  "}}, {"1\t5\t"}},
        {"poles are read without the suffix", {{"LHPx", "bad"}, {"RHPx", "good"}}, {"1\t5\t"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = fw::Dictionary::create();
        for (const auto& [k, v] : row.keys)
            d->setValue(k, v);
        auto c = RatingsRef::make();
        // Poles count only as a pair: if one is missing or blank, the other is dropped too. Keys
        // have to match exactly, so LHPx is not taken for LHP. A maximum of 101 is refused, and
        // the grid's 1 to 5 takes its place.
        c->Constructor(grid(), 2, d, QString());
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(values(*c), QStringList({"?", "?"}));
    }
}

TEST(Ratings, PoleTextsOfShortRangeLists) {
    auto c = scale(grid(), 0);
    // The argument of redim is the highest index, not a count: 0 keeps entry 0, the whole scale,
    // and drops both poles. The pole texts are then empty instead of failing on a missing index,
    // and a single entry added afterwards counts as the left pole.
    c->Ranges.redim(0);
    EXPECT_EQ(c->GetPoleStr(false), "");
    EXPECT_EQ(c->GetPoleStr(true), "");
    c->Ranges.append(fw::Ref<tv::cRange>::make("left", 1, 2));
    EXPECT_EQ(c->GetPoleStr(false), "left");
    EXPECT_EQ(c->GetPoleStr(true), "");
}

// Names, poles and notes end up in TAB-delimited records: a TAB or a line end
// in one must not shift the fields or start a new line.
TEST(Ratings, TextsStayInTheirFields) {
    auto c = RatingsRef::make();
    c->Constructor(grid(), 1, 1, 5, "le\tft", "ri\nght", "na\r\nme", "no\tte");
    // Every TAB, carriage return and line feed turns into one blank of its own, so the name gets
    // two between its halves.
    EXPECT_EQ(ranges(*c), QStringList({"1\t5\tna  me", "1*\t2\tle ft", "4*\t5\tri ght"}));
    EXPECT_EQ(c->note, "no te");
    c->note = "line\r\none\tand";   // set directly, past the constructors
    // A note assigned directly has not been cleaned, so the encoder has to do it. Here a carriage
    // return with its line feed becomes a single placeholder character, unlike the two blanks the
    // constructor makes of it, and the TAB becomes a blank.
    const QString iv = c->EncodeIV();
    EXPECT_FALSE(iv.contains(u'\r'));
    EXPECT_FALSE(iv.contains(u'\n'));
    EXPECT_EQ(iv.split(u'\t').last(), QStringLiteral(u"line\uFFFDone and"));
}

TEST(Ratings, SetRangeCarriesValues) {
    struct Row {
        const char* name;
        std::int64_t lo, hi;
        QStringList before;
        QString low, high;
        QStringList after;
        double min, max;
    };
    const Row rows[] = {
        {"1-5 to 1-9", 1, 5, {"0", "1", "2", "3", "4", "?"}, "1", "9", {"0", "2", "4", "6", "8", "?"}, 1, 9},
        {"1-7 to 1-5", 1, 7, {"0", "1", "2", "3", "4", "5", "6"}, "1", "5", {"0", "0", "1", "2", "3", "4", "4"}, 1, 5},
        {"truncated to the same ends", 1, 5, {"0", "4"}, "1.9", "5.9", {"0", "4"}, 1, 5},
        {"minimum below -100", 1, 5, {"0", "4"}, "-101", "5", {"0", "4"}, 1, 5},
        {"maximum above 100", 1, 5, {"0", "4"}, "1", "101", {"0", "4"}, 1, 5},
        {"equal ends", 1, 5, {"0", "4"}, "5", "5", {"0", "4"}, 1, 5},
        {"an empty minimum is 0", 1, 5, {"0", "1", "2", "3", "4"}, "", "5", {"0", "1", "3", "4", "5"}, 0, 5},
        {"a one-point scale", 3, 3, {"0", "*"}, "1", "5", {"0", "*"}, 1, 5},
    };
    auto g = grid();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = scale(g, row.before.size(), row.lo, row.hi);
        for (int i = 0; i < row.before.size(); ++i)
            c->DecodeValStr(i, row.before[i]);
        // The pole spans are kept for comparison because SetRange changes entry 0 alone: after 1-5
        // becomes 1-9, the left pole still covers 1-2.
        const QStringList poles = ranges(*c).mid(1);
        // Offsets grow or shrink with the width of the scale: from 1-5 to 1-9 they double. From
        // 1-7 to 1-5, offset 1 scales to 0.67 and lands on 0, while offset 5 scales to 3.33 and
        // lands on 4; rounding goes outward from the middle, so both halves are treated alike.
        // Ends are cut to whole numbers, and a refused pair leaves scale and values untouched.
        c->SetRange(row.low, row.high);
        // Codes such as "?" and "*" pass through unscaled. A one-point scale has width 0 and so no
        // ratio to scale by; its offset 0 stays 0.
        EXPECT_EQ(values(*c), row.after);
        EXPECT_EQ(c->Ranges[0]->Min, row.min);
        EXPECT_EQ(c->Ranges[0]->Max, row.max);
        EXPECT_EQ(ranges(*c).mid(1), poles);
    }
}

TEST(Ratings, SetRange79) {
    auto c = scale(grid(), 8, 1, 7);
    const QStringList before{"1", "2", "3", "4", "5", "6", "7", "?"};
    for (int i = 0; i < before.size(); ++i)
        c->DecodeValStr(i, before[i]);
    c->SetRange79("1", "9");
    const QStringList after = values(*c);
    // The numbers 1 to 7 spread evenly over 1 to 9: 4 gives 1 + 3 * 8 / 6 = 5, but 2 gives 2.33.
    // Where the result is not whole, the whole numbers on both sides are accepted; the two ends,
    // the middle and "?" have one answer.
    const QList<QStringList> allowed{{"1"}, {"2", "3"}, {"3", "4"}, {"5"}, {"6", "7"}, {"7", "8"}, {"9"}, {"?"}};
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(allowed[i].contains(after[i])) << after[i].toStdString();
    }
    EXPECT_EQ(c->Ranges[0]->Max, 9);
}

TEST(Ratings, FlipMirrorsValuesAndRanges) {
    auto c = scale(grid(), 3);
    c->DecodeValStr(0, "0");
    c->DecodeValStr(1, "3");
    c->DecodeValStr(2, "?");
    c->Flip();
    // Offsets mirror as 4 - offset, so 0 becomes 4 and 3 becomes 1, while "?" has nothing to
    // mirror. Spans mirror as 6 - end and the poles also trade places in the list, so the left
    // pole stays at entry 1: "bad" moves from 1-2 to 4-5.
    EXPECT_EQ(values(*c), QStringList({"4", "1", "?"}));
    EXPECT_EQ(ranges(*c), QStringList({"1\t5\tquality", "1*\t2\tgood", "4*\t5\tbad"}));
    c->Flip();
    EXPECT_EQ(values(*c), QStringList({"0", "3", "?"}));
    EXPECT_EQ(ranges(*c), QStringList({"1\t5\tquality", "1*\t2\tbad", "4*\t5\tgood"}));

    // Three entries after range 0: the middle one stays.
    auto d = scale(grid(), 0);
    d->Ranges.redim(0);
    d->Ranges.append(fw::Ref<tv::cRange>::make("a", 1, 1));
    d->Ranges.append(fw::Ref<tv::cRange>::make(3, 3, "b", false));
    d->Ranges.append(fw::Ref<tv::cRange>::make("c", 4, 5));
    // The entry c at 4-5 mirrors to 1-2 and comes first, a at 1-1 mirrors to 5-5 and goes last.
    // The entry b keeps its place in the list, and its span 3-3 lies on the middle point.
    d->Flip();
    EXPECT_EQ(ranges(*d), QStringList({"1\t5\tquality", "1*\t2\tc", "3\t3\tb", "5*\t5\ta"}));
}

TEST(Ratings, SetValToEnd) {
    struct Row {
        const char* name;
        bool rev, right;
        QString stored;
    };
    const Row rows[] = {
        {"right", false, true, "4"},
        {"left", false, false, "0"},
        {"right when reversed", true, true, "0"},
        {"left when reversed", true, false, "4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = scale(grid(), 1);
        c->rev = row.rev;
        // The end is meant as it is displayed: on a reversed scale the point 1 shows as 5, so
        // going to the right stores offset 0.
        c->SetValToEnd(0, row.right);
        EXPECT_EQ(values(*c), QStringList{row.stored});
    }
}

TEST(Ratings, CopyConstructTypeAndIdentity) {
    auto g = grid();
    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 2, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
    // This gives the source something the copy must not take over, so the nil check below has a
    // meaning.
    cat->Ranges[1]->mCover = fw::Ref<tv::BitVectorCompPair>::make(2);
    cat->note = "n";
    // What is copied is the scale and not its content: the result is a Ratings even when made from
    // Categories, with range objects of its own and without elements, covers or note.
    auto copy = cat->CopyConstructType(g);
    EXPECT_EQ(copy->className(), "Ratings");
    EXPECT_EQ(ranges(*copy), ranges(*cat));
    EXPECT_FALSE(copy->Ranges[1] == cat->Ranges[1]);
    EXPECT_TRUE(copy->Ranges[1]->mCover.isNil());
    EXPECT_EQ(copy->Count(), 0);
    EXPECT_EQ(copy->note, "");

    struct Row {
        const char* name;
        fw::Ref<tv::Construct> other;
        bool same;
    };
    auto base = scale(g, 0, 1, 5, "bad", "good", "Quality");
    auto floats = fw::Ref<tv::Floats>::make();
    floats->Constructor(g, 0, 0, 1.0, 5.0, "Quality", "");
    const Row rows[] = {
        {"names differing in case", scale(g, 2, 1, 5, "BAD", "good", "quality"), true},
        {"another right pole", scale(g, 0, 1, 5, "bad", "fine", "Quality"), false},
        {"another maximum", scale(g, 0, 1, 7, "bad", "good", "Quality"), false},
        {"a real-number construct", floats, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Identity takes in the kind of construct, the ends of the scale, its name and its poles,
        // with letter case ignored. The number of elements plays no part: the first row matches 2
        // elements against 0.
        EXPECT_EQ(base->SameConstructID(row.other), row.same);
    }
}

TEST(Ratings, ValueListsCategoriesAndTruthValues) {
    struct Row {
        const char* name;
        std::int64_t lo, hi;
        QStringList values;
    };
    const Row rows[] = {
        {"1 to 3", 1, 3, {"1 ", "2 ", "3 "}},
        {"-3 to 3", -3, 3, {"-3 ", "-2 ", "-1 ", "0 ", "1 ", "2 ", "3 "}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = scale(grid(), 0, row.lo, row.hi);
        c->Ranges.redim(0);
        fw::Array<QString> list{"?"};
        c->GetValues(list);
        // GetValues appends, so the "?" already in the list stays in front. With no parts to name,
        // the blank behind each number remains.
        EXPECT_EQ(list.list(), QStringList{"?"} + row.values);
    }

    // A given span before the computed pole: the pole's name still comes first.
    auto c = scale(grid(), 2);
    c->Ranges.insert(1, fw::Ref<tv::cRange>::make(1, 3, "lowish", false));
    EXPECT_EQ(c->GetCategories(1).list(), QStringList({"bad", "lowish"}));
    // The argument is a point and not an offset: the point 3 lies in "lowish" alone, whereas
    // offset 3 would mean the point 4 and give "good".
    EXPECT_EQ(c->GetCategories(3).list(), QStringList({"lowish"}));
    fw::Array<QString> list;
    c->GetValues(list);
    EXPECT_EQ(list.list(), QStringList({"1 bad, lowish", "2 bad, lowish", "3 lowish", "4 good", "5 good"}));

    c->SetValStr(0, "2");
    c->SetValStr(1, "?");
    // These terms follow the order in Ranges, "lowish" before "bad", unlike the category list
    // above, which puts computed parts first. The name of the scale is added behind each.
    EXPECT_EQ(c->GetTruthValA(0, "")->list(), QStringList({"lowish quality", "bad quality"}));
    // A negation text adds the parts that do not hold the value, with that text in front. A
    // missing value gives no terms at all, neither plain nor negated.
    EXPECT_EQ(c->GetTruthValA(0, QStringLiteral("¬"))->list(),
              QStringList({"lowish quality", "bad quality", QStringLiteral("¬good quality")}));
    EXPECT_TRUE(c->GetTruthValA(1, QStringLiteral("¬"))->isEmpty());
    // Without a scale name the term is the bare name of the part, with no blank left at its end.
    c->Ranges[0]->Name.clear();
    c->SetValStr(0, "3");   // on the bound of the given span
    EXPECT_EQ(c->GetTruthValA(0, "")->list(), QStringList({"lowish"}));
}

TEST(Ratings, OtherEncodings) {
    auto g = grid();
    auto c = scale(g, 0);
    EXPECT_EQ(c->EncodeIV(), tabs({"R", "1", "0", "3", "1", "5", "quality", "1*", "2", "bad", "4*", "5", "good", "1",
                                   "5", "quality", "bad", "good", ""}));
    c->note = "abc";
    // The record ends with the note, and the second part is joined to it without a TAB, so the
    // note and the minimum share a field: "abc" and "1" read as "abc1". Without a note that field
    // holds just the minimum, as in the check above.
    EXPECT_EQ(c->EncodeIV(), tabs({"R", "1", "0", "3", "1", "5", "quality", "1*", "2", "bad", "4*", "5", "good",
                                   "abc1", "5", "quality", "bad", "good", "abc"}));
    // Here the second part repeats the whole range list with its count in front, and then the
    // poles and the note. It joins the record in the same way, so the count 3 follows directly on
    // "abc".
    EXPECT_EQ(c->EncodeV(), tabs({"R", "1", "0", "3", "1", "5", "quality", "1*", "2", "bad", "4*", "5", "good",
                                  "abc3", "1", "5", "quality", "1*", "2", "bad", "4*", "5", "good", "bad", "good",
                                  "abc"}));
    // The field for the count stays empty, entry 1 is passed over so that its name appears only
    // among the pole names at the end, and the stars are dropped.
    EXPECT_EQ(c->EncodeRangesx(), tabs({"", "1", "5", "quality", "4", "5", "good", "bad", "good"}));

    auto bare = scale(g, 0);
    bare->Ranges.redim(0);
    // Missing poles still get their empty fields, so the note keeps its position in the second
    // part.
    EXPECT_EQ(bare->EncodeIV(), tabs({"R", "1", "0", "1", "1", "5", "quality", "1", "5", "quality", "", "", ""}));

    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 0, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
    // For categories the second part holds the count and the bare names, with no spans.
    EXPECT_EQ(cat->EncodeIV(), tabs({"C", "1", "512", "2", "Colour", "red", "green", "1", "2", "Colour", "red",
                                     "green", ""}));

    // A given span between the poles keeps the short form; a computed one does not.
    c->Ranges.insert(2, fw::Ref<tv::cRange>::make(2, 4, "mid", false));
    EXPECT_EQ(c->EncodeRangesx(), tabs({"", "1", "5", "quality", "2", "4", "mid", "4", "5", "good", "bad", "good"}));
    c->Ranges[2]->SetComputed(true);
    // The short form writes no stars, so a computed entry between the poles could not be told from
    // a given one; the full form of the base class takes over. The qualified call reaches that
    // form directly.
    EXPECT_EQ(c->EncodeRangesx(), c->Construct::EncodeRanges());

    auto one = scale(g, 0);
    one->Ranges.remove(2);
    // With the right pole removed, entry 1 is still passed over and the field for the right name
    // stays empty.
    EXPECT_EQ(one->EncodeRangesx(), tabs({"", "1", "5", "quality", "bad", ""}));
}

} // namespace
