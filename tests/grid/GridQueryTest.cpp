// The grid query command gGet: the frame (dispatch by count, the guarded
// block and its messages), the keys that read the grid, its items and keyed
// values, and the value, sort and match keys.
#include <gtest/gtest.h>

#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/GridException.h"
#include "grid/Ratings.h"
#include "grid/GridKeysKit.h"

namespace {

using tvtest::KeyedGrid;

// Ann, Ben, Cara, Dan; a rating construct 1..7 first (Ann stored 1, the
// others 0, 3, 6), then the three constructs 1..5 of the small grid.
fw::Ref<tv::Grid> sevenPointGrid() {
    auto g = tvtest::smallGrid();
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, g->Elements->Count(), 1, 7, "good", "bad", QString(), QString());
    c->SetValue(0, fw::Variant::fromInt64(1));
    c->SetValue(1, fw::Variant::fromInt64(0));
    c->SetValue(2, fw::Variant::fromInt64(3));
    c->SetValue(3, fw::Variant::fromInt64(6));
    // Going in at the front moves the small grid's constructs up to 1..3. The order lists do not
    // follow such a change by themselves, hence the ResetSorts after it.
    g->Constructs->Insert(0, fw::Variant(c));
    g->ResetSorts(true, true);
    return g;
}

// A rating is stored from 0 and shown from the scale's low end, so Ann's stored 1 reads as 2 on
// 1..7. Adding 16384 to the construct index reads it mirrored, 8 - 2 = 6, while RawV ignores the
// mark.
TEST(GridQuery, ReadsOneValueAsShownStoredAndScaled) {
    KeyedGrid k(sevenPointGrid());
    struct Row {
        QStringList call;
        QString expected;
    } rows[] = {
        {{"V", "0", "0"}, "2"},
        {{"RawV", "0", "0"}, "1"},
        {{"V", "16384", "0"}, "6"},
        {{"RawV", "16384", "0"}, "1"},   // stored, never mirrored
        {{"v", "0", "3"}, "7"},          // keys ignore case
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call.join(' ').toStdString());
        EXPECT_EQ(k.get(row.call).toString(), row.expected);
    }
    // The scale is spread over -1..1: stored 1 of 0..6 gives 2 * 1 / 6 - 1 = -2/3. Reading it
    // reversed only changes the sign.
    EXPECT_NEAR(k.get({"NumV", "0", "0"}).toDouble(), -2.0 / 3, 1e-9);
    EXPECT_NEAR(k.get({"NumV", "16384", "0"}).toDouble(), 2.0 / 3, 1e-9);
    EXPECT_TRUE(tvtest::reversed(k.g, 0)) << "read reversed: the mark stays";
    k.get({"V", "0", "0"});
    EXPECT_FALSE(tvtest::reversed(k.g, 0)) << "a plain index clears it";
}

TEST(GridQuery, MetaCodesReadRawAsStoredAndScaledAsZero) {
    KeyedGrid k(sevenPointGrid());
    // The single open value sits on construct 1 and element 2, so the total and the counts for
    // that element and that construct below are each 1.
    k.g->Constructs->GetConstruct(1)->SetValue(2, fw::Variant(QStringLiteral("?")));
    EXPECT_EQ(k.get({"RawV", "1", "2"}).toString(), "?");
    EXPECT_EQ(k.get({"V", "1", "2"}).toString(), k.g->MapFromMeta("?"));
    // Zero is the middle of the scaled range, so a meta code leans to neither pole.
    EXPECT_EQ(k.get({"NumV", "1", "2"}).toDouble(), 0.0);
    EXPECT_EQ(k.get({"Open"}).toInt64(), 1);
    EXPECT_EQ(k.get({"OpenC"}).toString(), "1");
    EXPECT_EQ(k.get({"OpenE", "2"}).toInt64(), 1);
    EXPECT_EQ(k.get({"OpenC", "1"}).toInt64(), 1);
}

TEST(GridQuery, AnUnadmittedKeyFailsWithTheCallAsItsMessage) {
    KeyedGrid k(sevenPointGrid());
    // The message repeats the keys in call order, parted by a comma and a space, so a script's
    // writer can see which call failed.
    EXPECT_EQ(tvtest::failure([&] { k.get({"Q", "1"}); }), "GridException: gGet(Q, 1)");
    EXPECT_EQ(tvtest::failure([&] { k.get({"Compare", "0", "x"}); }), "GridException: gGet(Compare, 0, x)");
    // A key alone that is no command reads the keyed value: none here.
    EXPECT_EQ(k.get({"Q"}).toString(), QString());
    EXPECT_EQ(k.get({"Name"}), k.g->Data("Name"));
}

TEST(GridQuery, AHugeIndexFailsWithoutTouchingTheStore) {
    KeyedGrid k(sevenPointGrid());
    // An empty dictionary is put in place first, so that anything written before the index check
    // would show in its count.
    k.h->setValue("d", fw::Dictionary::create());
    // Index 4 is the first one past the end. The bounds read 0 to 3 for elements and constructs
    // alike, since this grid has four of each.
    for (const QStringList& call : {QStringList{"E", "1000000000"}, QStringList{"E", "1000000000", "d"},
                                    QStringList{"E", "4", "d"}, QStringList{"OpenE", "1000000000"},
                                    QStringList{"V", "0", "1000000000"}, QStringList{"NumV", "0", "1000000000"},
                                    QStringList{"Identifier", "1000000000", "", "true", "false", "false"}}) {
        SCOPED_TRACE(call.join(' ').toStdString());
        const QString raised = tvtest::failure([&] { k.get(call); });
        // The call, then the list's own reason.
        EXPECT_TRUE(raised.contains(QStringLiteral("gGet(") + call.join(QStringLiteral(", ")) + "): Index "))
            << raised.toStdString();
        EXPECT_TRUE(raised.endsWith(" is out of bounds (0 to 3)")) << raised.toStdString();
        // The error keeps its own type and only gains the call as a prefix. A handler for
        // GridException alone must not be counted on to catch a bad index.
        EXPECT_FALSE(raised.startsWith("GridException")) << "the list's own kind";
    }
    EXPECT_EQ(k.h->value("d").toRef<fw::Dictionary>()->count(), 0);
    EXPECT_EQ(tvtest::failure([&] { k.get({"V", "99", "0"}); }),
              "OutOfBoundsException: gGet(V, 99, 0): Index 99 is out of bounds (0 to 3)");
}

TEST(GridQuery, CountsSelectionsAndWholeGrid) {
    KeyedGrid k(tvtest::smallGrid({"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(k.get({"SelectE"}).toString(), QString());
    for (int i : {0, 2, 5})
        k.g->Elements->GetElement(i)->setSelected(true);
    EXPECT_EQ(k.get({"SelectE"}).toString(), "0\t2\t5");
    EXPECT_EQ(k.get({"NE"}).toInt64(), 6);
    EXPECT_EQ(k.get({"ne"}).toInt64(), 6);
    EXPECT_EQ(k.get({"NC"}).toInt64(), 3);
    EXPECT_EQ(k.g->gGet({}, k.h, k.v).toString(), k.g->Encode(QString()));
    EXPECT_EQ(k.get({"TypesSupported"}).toInt64(), -1);
    EXPECT_TRUE(k.get({"File"}).isNil());
    EXPECT_EQ(k.get({"LimitE"}).toInt64(), 1000000);
    EXPECT_EQ(k.get({"EncodeIV"}).toString(), k.g->EncodeIV());
    EXPECT_EQ(k.get({"I", "Open"}).toString(), QString()) << "I reads the keyed value, not the count";
    k.g->setData("Open", "yes");
    EXPECT_EQ(k.get({"I", "Open"}).toString(), "yes");
    EXPECT_EQ(k.get({"Open"}).toInt64(), 0);
}

TEST(GridQuery, ItemsIntoNamedDictionaries) {
    KeyedGrid k(sevenPointGrid());
    auto old = fw::Dictionary::create();
    old->setValue("Stale", 1);
    k.h->setValue("e", old);
    // The last key names the entry of k.h that receives the element's fields; the call still
    // returns the name.
    EXPECT_EQ(k.get({"E", "1", "e"}).toString(), "Ben");
    const auto e = k.h->value("e").toRef<fw::Dictionary>();
    EXPECT_EQ(e->count(), 4);
    EXPECT_EQ(e->value("Name").toString(), "Ben");
    EXPECT_FALSE(e->value("Select").toBool());

    // 16387 is 16384 + 3, construct 3 read reversed. The expected name is fetched with the flag as
    // well, because a plain index would give it unreversed and clear the mark that is checked
    // next.
    EXPECT_EQ(k.get({"C", "16387", "c"}).toString(), k.g->Constructs->GetConstruct(3 + tv::kReversedFlag)->GetName());
    EXPECT_TRUE(tvtest::reversed(k.g, 3));
    EXPECT_TRUE(k.h->value("c").toRef<fw::Dictionary>()->hasKey("Identifier"));
    k.get({"C", "3"});
    EXPECT_FALSE(tvtest::reversed(k.g, 3));

    k.get({"Grid", "g"});
    EXPECT_TRUE(k.h->value("g").toRef<fw::Dictionary>()->hasKey("Grid"));
    // A name already taken by something other than a dictionary makes the call fail, and the value
    // there is kept.
    k.h->setValue("x", 5);
    EXPECT_FALSE(tvtest::failure([&] { k.get({"Grid", "x"}); }).isEmpty());
    EXPECT_EQ(k.h->value("x").toInt64(), 5);
}

// A construct asked for turned gives its poles as read, swapped, under every
// key of its dictionary.
TEST(GridQuery, AConstructsDictionaryGivesThePolesAsRead) {
    KeyedGrid k(sevenPointGrid());
    const struct Row {
        const char* construct;
        QString left, right;
    } rows[] = {{"3", "slow", "quick"}, {"16387", "quick", "slow"}, {"3", "slow", "quick"}};
    // The plain index comes again after the turned one, to show that the swap does not stick to
    // the construct.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.construct);
        k.get({"C", r.construct, "c"});
        const auto d = k.h->value("c").toRef<fw::Dictionary>();
        EXPECT_EQ(d->value("L").toString(), r.left);
        EXPECT_EQ(d->value("R").toString(), r.right);
        EXPECT_EQ(d->value("LHP").toString(), r.left);
        EXPECT_EQ(d->value("RHP").toString(), r.right);
        EXPECT_EQ(d->value("Identifier").toString(), r.left + QStringLiteral("\u2014") + r.right);
    }
}

TEST(GridQuery, Identifiers) {
    KeyedGrid k(sevenPointGrid());
    k.g->setData("Name", "B");
    EXPECT_EQ(k.get({"Identifier"}).toString(), "B");
    k.g->setData("ID", "A");
    EXPECT_EQ(k.get({"Identifier", "3"}).toString(), "A: B");
    // The number in front counts from 1, so construct 1 is shown as 2. It is the small grid's
    // first construct, moved up by the inserted one.
    EXPECT_EQ(k.get({"Identifier", "1", "", "true", "false", "false"}).toString(),
              QStringLiteral("2 kind\u2014cruel"));
    // L asks for the left pole alone, and a key beyond the sixth has no effect.
    EXPECT_EQ(k.get({"Identifier", "1", "L", "false", "false", "false", "ignored"}).toString(), "kind");
}

TEST(GridQuery, SortsElementsByValueNumbersFirstThenMetaCodes) {
    KeyedGrid k(tvtest::smallGrid({"a", "b", "c", "d", "e"}));
    auto c = k.g->Constructs->GetConstruct(0);
    // Elements 2 and 4 both hold 1 and keep element order, then comes element 0 with 4. The codes
    // at 1 and 3 follow the numbers, also in element order, which gives 2, 4, 0, 1, 3.
    const fw::Variant values[] = {fw::Variant::fromInt64(4), fw::Variant("?"), fw::Variant::fromInt64(1),
                                  fw::Variant("~"), fw::Variant(1.0)};
    for (int i = 0; i < 5; ++i)
        c->SetValue(i, values[i]);
    k.get({"SortV", "0", "s"});
    EXPECT_EQ(k.vector("s"), (QStringList{"2", "4", "0", "1", "3"}));
    k.get({"SortV", "0", "t", "false"});
    EXPECT_EQ(k.vector("t"), k.vector("s"));
    // An integer and a real of equal value, with a larger integer between:
    // by value, equal ones in element order.
    const fw::Variant changed[] = {fw::Variant(2.5), fw::Variant::fromInt64(10)};
    // The values are now 2.5, 10, 1, ~ and 1.0. Compared as text, 10 would come before 2.5; by
    // number, element 0 stays ahead of element 1.
    for (int i = 0; i < 2; ++i)
        c->SetValue(i, changed[i]);
    k.get({"SortV", "0", "s"});
    EXPECT_EQ(k.vector("s"), (QStringList{"2", "4", "0", "1", "3"}));
}

TEST(GridQuery, PossibleValuesOfARatingScale) {
    KeyedGrid k(tvtest::smallGrid());
    k.g->setData("Meta", 0);
    k.get({"PossV", "0", "p"});
    EXPECT_EQ(k.vector("p").size(), 5);
}

TEST(GridQuery, MatchPairsOfElementsAndConstructs) {
    KeyedGrid k(tvtest::smallGrid());
    // The second key is the lowest match wanted. A match is at most 100, so 101 finds nothing: the
    // text is empty, and with a name given the count is 0 and the vector is still made.
    EXPECT_EQ(k.get({"MatchE", "101", "0"}).toString(), QString());
    EXPECT_EQ(k.get({"MatchE", "101", "0", "none"}).toInt64(), 0);
    EXPECT_TRUE(k.vector("none").isEmpty());

    // Four elements make 4 * 3 / 2 = 6 pairs. Each is listed once with the lower index first, and
    // the values run from the best match down.
    EXPECT_EQ(k.get({"MatchE", "0", "0", "pairs", "values"}).toInt64(), 6);
    const QStringList pairs = k.vector("pairs");
    ASSERT_EQ(pairs.size(), 6);
    for (const QString& p : pairs)
        EXPECT_LT(p.section('\t', 0, 0).toInt(), p.section('\t', 1, 1).toInt()) << p.toStdString();
    const auto values = k.v->value("values").toRef<tv::VariantVector>();
    for (std::int64_t i = 1; i < values->Count(); ++i)
        EXPECT_GE((*values)[i - 1].toDouble(), (*values)[i].toDouble());

    // Three constructs make 3 pairs, and each is listed twice, as it stands and with the second
    // construct reversed. That gives 6 entries, 3 of them with 16384 added to the second index.
    EXPECT_EQ(k.get({"MatchC", "0", "0", "cp"}).toInt64(), 6);
    int reversed = 0;
    for (const QString& p : k.vector("cp"))
        reversed += p.section('\t', 1, 1).toInt() >= 16384;
    EXPECT_EQ(reversed, 3);
    // The five-argument form with a number third: p, which, flags, pairs.
    EXPECT_EQ(k.get({"MatchE", "0", "1", "0", "one"}).toInt64(), 3);
    // With no name to store pairs under, the call returns a text of three fields parted by tabs
    // instead of a count.
    const QString drawn = k.get({"MatchE", "0", "0"}).toString();
    EXPECT_EQ(drawn.count('\t'), 2);
}

TEST(GridQuery, MatchesLeaveTheirOrderListsForTheKeysReadNext) {
    KeyedGrid k(tvtest::smallGrid());
    k.g->Elements->GetElement(2)->setSelected(true);
    // The 1 limits the match to selected elements, which leaves an element order list with the
    // single entry 2.
    k.get({"MatchC", "0", "1"});
    EXPECT_EQ(k.g->Getne(), 1);
    // NumV takes its element key as a position in that list, so 0 now reads element 2. Code that
    // needs the full order after a match must rebuild the lists first.
    EXPECT_EQ(k.get({"NumV", "0", "0"}).toDouble(), k.g->Constructs->GetConstruct(0)->GetRawNum(2));
}

} // namespace
