// The dictionary form of a grid, through which scripts read and load grids.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"

using gridformat::smallGrid;

namespace {

using gridformat::T;

TEST(GridFormatDictionary, RoundTripKeepsItemsValuesAndKeyedValues) {
    auto g = smallGrid();
    auto e = g->Elements->GetElement(1);
    // The middle element gets values that differ from the defaults, so that a lost field or a
    // shifted index shows in the comparison.
    e->note = QStringLiteral("the elder");
    e->Weight = 3;
    e->setSelected(true);
    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 3, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
    // Wrapped as a reference to the base type, because the list of constructs holds its items as
    // tv::Construct. It becomes the third construct, of another kind than the first two.
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(cat)));
    cat->SetValStr(2, QStringLiteral("2"));
    auto c0 = g->Constructs->GetConstruct(0);
    c0->note = QStringLiteral("first impressions");
    c0->Weight = 0.5;
    c0->setPriority(7);
    g->mClassRecords.append(QStringLiteral("0\t0\t0\tA\t"));

    auto d = fw::Dictionary::create();
    g->EncodeDictionary(d);
    // The target is a filled grid, not an empty one, so the decode has to replace its elements and
    // constructs instead of adding to them.
    auto back = gridformat::smallGrid();
    // A key that the source grid lacks; it has to be gone afterwards, as the keyed values are
    // replaced as a whole.
    back->setData(QStringLiteral("Origin"), QStringLiteral("not in the dictionary"));
    back->DecodeDictionary(d);

    ASSERT_EQ(back->Elements->Count(), 3);
    ASSERT_EQ(back->Constructs->Count(), 3);
    // Class records do not travel in the dictionary, although the source grid has one.
    EXPECT_TRUE(back->mClassRecords.isEmpty());
    // Decoding leaves the order lists empty, so code that needs a display order has to rebuild
    // them afterwards.
    EXPECT_EQ(back->Getne(), 0);
    for (std::int64_t i = 0; i < 3; ++i) {
        auto a = g->Elements->GetElement(i);
        auto b = back->Elements->GetElement(i);
        EXPECT_EQ(b->name, a->name);
        EXPECT_EQ(b->note, a->note);
        EXPECT_EQ(b->Weight, a->Weight);
        EXPECT_EQ(b->Selected(), a->Selected());
    }
    for (std::int64_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        auto a = g->Constructs->GetConstruct(k);
        auto b = back->Constructs->GetConstruct(k);
        EXPECT_EQ(b->GetTypeCodeStr(), a->GetTypeCodeStr());
        EXPECT_EQ(b->note, a->note);
        EXPECT_EQ(b->Weight, a->Weight);
        EXPECT_EQ(b->Priority(), a->Priority());
        EXPECT_EQ(b->PlotCat(), a->PlotCat());
        EXPECT_EQ(b->GetRangeStr(T), a->GetRangeStr(T));
        EXPECT_EQ(b->GetLabels(T).list(), a->GetLabels(T).list());
        // Compared as raw text, so that an open value "?" is covered along with the numbers.
        for (std::int64_t i = 0; i < 3; ++i)
            EXPECT_EQ(b->GetRawValStr(i), a->GetRawValStr(i));
    }
    EXPECT_EQ(back->Data(QStringLiteral("Name")).toString(), QStringLiteral("Family"));
    EXPECT_EQ(back->Data(QStringLiteral("UID")).toString(), g->Data(QStringLiteral("UID")).toString());
    EXPECT_EQ(back->Data(QStringLiteral("Origin")).toString(), QString());
}

TEST(GridFormatDictionary, KeysOfTheWriter) {
    auto d = fw::Dictionary::create();
    smallGrid()->EncodeDictionary(d);
    EXPECT_EQ(d->value(QStringLiteral("Grid")), fw::Variant(0));
    // Construct keys carry a C and element keys are bare numbers, so Name.1 and Name.C1 cannot
    // collide.
    EXPECT_EQ(d->value(QStringLiteral("C")).toString(), QStringLiteral("C0\tC1"));
    EXPECT_EQ(d->value(QStringLiteral("E")).toString(), QStringLiteral("0\t1\t2"));
    int values = 0;
    for (qsizetype i = 0; i < d->count(); ++i)
        values += d->key(i).toString().startsWith(QStringLiteral("V.")) ? 1 : 0;
    // One key per pair of element and construct: 3 x 2 = 6. The element comes first, as in V.1.C0.
    EXPECT_EQ(values, 6);
    EXPECT_EQ(d->value(QStringLiteral("V.1.C0")).toString(), QStringLiteral("4"));   // Mother on warm: 5, stored 4
    EXPECT_EQ(d->value(QStringLiteral("V.2.C0")).toString(), QStringLiteral("?"));
    // Element 1 and construct 1 keep their own names.
    EXPECT_EQ(d->value(QStringLiteral("Name.1")).toString(), QStringLiteral("Mother"));
    EXPECT_EQ(d->value(QStringLiteral("LHP.C1")).toString(), QStringLiteral("calm"));
    EXPECT_EQ(d->value(QStringLiteral("Type.C1")).toString(), QStringLiteral("R"));
    // The underscore sets the grid's own values apart from those of its elements and constructs.
    EXPECT_EQ(d->value(QStringLiteral("_Name")).toString(), QStringLiteral("Family"));

    gridformat::initTexts();
    auto empty = tv::Grid::New();
    auto e = fw::Dictionary::create();
    empty->EncodeDictionary(e);
    EXPECT_EQ(e->value(QStringLiteral("C")).toString(), QString());
    auto back = smallGrid();
    // The dictionary of an empty grid still counts as a grid, so reading it clears the three
    // elements and both constructs of the target.
    back->DecodeDictionary(e);
    EXPECT_EQ(back->Constructs->Count(), 0);
    EXPECT_EQ(back->Elements->Count(), 0);
}

// Dictionaries that a script builds by hand.
TEST(GridFormatDictionary, ScriptMadeDictionaries) {
    auto d = fw::Dictionary::create();
    d->setValue(QStringLiteral("Grid"), 0);
    // E and C list the keys, separated by tabs, and fix the order of the items. Any text will do
    // as a key: "a" here leads to Name.a and V.a.0.
    d->setValue(QStringLiteral("E"), QStringLiteral("a\tb"));
    d->setValue(QStringLiteral("C"), QStringLiteral("0\tx"));
    d->setValue(QStringLiteral("Name.a"), QStringLiteral("Ann"));
    d->setValue(QStringLiteral("Name.b"), QStringLiteral("Bob"));
    d->setValue(QStringLiteral("Type.0"), QStringLiteral("R"));
    // The lowest and highest value of the scale, separated by a tab; the 6 stored below lies
    // within it.
    d->setValue(QStringLiteral("Range.0"), QStringLiteral("1\t7"));
    d->setValue(QStringLiteral("V.a.0"), QStringLiteral("6"));
    d->setValue(QStringLiteral("Type.x"), QStringLiteral("Q"));
    // A value for the construct x of unknown kind. It is passed over together with that construct
    // and does not disturb the reading of the others.
    d->setValue(QStringLiteral("V.a.x"), QStringLiteral("1"));
    d->setValue(QStringLiteral("_Note"), QStringLiteral("by hand"));

    auto g = smallGrid();
    g->DecodeDictionary(d);
    ASSERT_EQ(g->Elements->Count(), 2);
    EXPECT_EQ(g->Elements->GetElement(0)->name, QStringLiteral("Ann"));
    EXPECT_EQ(g->Elements->GetElement(1)->name, QStringLiteral("Bob"));
    // Stops here if the count is wrong, since the next lines fetch construct 0.
    ASSERT_EQ(g->Constructs->Count(), 1);   // the construct of kind Q is not made
    EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(0), QStringLiteral("6"));
    EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(1), QStringLiteral("0"));   // missing value
    EXPECT_EQ(g->Data(QStringLiteral("Note")).toString(), QStringLiteral("by hand"));
    // The target was called Family before; a name that the dictionary does not give is cleared,
    // not kept.
    EXPECT_EQ(g->Data(QStringLiteral("Name")).toString(), QString());

    // Without "Grid" nothing is read.
    auto untouched = smallGrid();
    // The key "Grid" is the condition for reading at all. Without it the target keeps its three
    // elements and its name, although the other keys are still there.
    d->remove(QStringLiteral("Grid"));
    untouched->DecodeDictionary(d);
    EXPECT_EQ(untouched->Elements->Count(), 3);
    EXPECT_EQ(untouched->Data(QStringLiteral("Name")).toString(), QStringLiteral("Family"));
}

} // namespace
