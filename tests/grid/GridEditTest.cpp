/*
 * Checks that edits keep a grid's elements and the values in its constructs in step: a construct
 * stores one value per element, so an element edit must change the same place in the constructs
 * too. A test builds its own grid, edits it, then reads the element names back through names() and
 * a construct's stored values, as text, through column(). The later tests cover the limits on
 * adding and the two expansions, which turn "*" values into further elements and weights into
 * repeated constructs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "framework/core/Exceptions.h"
#include "grid/Categories.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace {

QStringList names(const fw::Ref<tv::Grid>& g) {
    const auto a = g->Elements->GetNames();
    return QStringList(a.begin(), a.end());
}

using tvtest::column;

TEST(GridEdit, ElementsAndValueColumnsMoveTogether) {
    struct Row {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> edit;
        QStringList elements;
        // A "?" here belongs to an element that came without a value; the add row passes its "*"
        // itself.
        QStringList values;   // construct 0, whose values are 0 1 2 3 4
    } rows[] = {
        {"add", [](auto g) { g->AddElement("f", "n", 2, "*"); }, {"a", "b", "c", "d", "e", "f"}, {"0", "1", "2", "3", "4", "*"}},
        {"insert", [](auto g) { g->InsertElement(1, "x", ""); }, {"a", "x", "b", "c", "d", "e"}, {"0", "?", "1", "2", "3", "4"}},
        {"insert past the end", [](auto g) { g->InsertElement(99, "x", ""); }, {"a", "b", "c", "d", "e", "x"}, {"0", "1", "2", "3", "4", "?"}},
        {"remove", [](auto g) { g->RemoveElement(0); }, {"b", "c", "d", "e"}, {"1", "2", "3", "4"}},
        {"move a block", [](auto g) { g->MoveElements(fw::Array<std::int64_t>{0, 1}, 4); }, {"c", "d", "a", "b", "e"}, {"2", "3", "0", "1", "4"}},
        {"move to the front", [](auto g) {
             // The same move through the other list type that MoveElements takes: d leaves place 3
             // for place 0 and brings its value 3 along.
             tv::VariantVector list;
             list.Push(fw::Variant::fromInt64(3));
             g->MoveElements(list, 0);
         }, {"d", "a", "b", "c", "e"}, {"3", "0", "1", "2", "4"}},
        {"remove all", [](auto g) { g->RemoveElements(); }, {}, {}},
    };
    // In the block move the target 4 counts places before anything is taken out: a and b (0 and 1)
    // land in front of e, which gives c, d, a, b, e.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid({"a", "b", "c", "d", "e"});
        row.edit(g);
        EXPECT_EQ(names(g), row.elements);
        EXPECT_EQ(column(g, 0), row.values);
        EXPECT_EQ(g->Constructs->Count(), 3);
        // Construct 2 is the last of the three, so its count shows that the edit did not stop at
        // the first construct.
        EXPECT_EQ(g->Constructs->GetConstruct(2)->Count(), row.elements.size());
        EXPECT_EQ(g->Getne(), 5);   // order lists untouched
    }
}

TEST(GridEdit, AddedElementTakesWeightAndCleanText) {
    auto g = tv::Grid::New();
    g->AddElement(" two\twords ", "a\tnote", 2, "*");   // no constructs: only the list
    auto e = g->Elements->GetElement(0);
    // The inner tab becomes a space and the outer spaces go; the tab in the note is replaced in
    // the same way.
    EXPECT_EQ(e->name, QStringLiteral("two words"));
    EXPECT_EQ(e->note, QStringLiteral("a note"));
    EXPECT_EQ(e->Weight, 2.0);
    EXPECT_EQ(e->itsGrid().get(), g.get());
}

TEST(GridEdit, ElementsFromDictionaries) {
    auto g = tvtest::smallGrid({"a"});
    auto blank = fw::Dictionary::create();
    blank->setValue("Name", "   ");
    // Adding from a dictionary whose name is only spaces does nothing, and the constructs do not
    // grow either.
    g->AddElement(blank);
    EXPECT_EQ(g->Elements->Count(), 1);
    EXPECT_EQ(g->Constructs->GetConstruct(0)->Count(), 1);
    // Inserting is less strict than adding: the same dictionary gives an element with an empty
    // name.
    g->InsertElement(0, blank);
    EXPECT_EQ(names(g), (QStringList{"", "a"}));
    auto d = fw::Dictionary::create();
    d->setValue("Name", "b");
    // The weight is given as text on purpose; it has to arrive as the number 0.5.
    d->setValue("Weight", "0.5");
    d->setValue("Select", true);
    g->AddElement(d);
    auto e = g->Elements->GetElement(2);
    EXPECT_EQ(e->name, QStringLiteral("b"));
    EXPECT_EQ(e->Weight, 0.5);
    EXPECT_TRUE(e->Selected());
    EXPECT_EQ(column(g, 1).last(), QStringLiteral("?"));
}

TEST(GridEdit, RemoveElementsSortsTheCallersList) {
    auto g = tvtest::smallGrid({"e0", "e1", "e2", "e3", "e4"});
    fw::Array<std::int64_t> list{3, 1, 3};
    // The repeated 3 counts twice. The result matches removal from the highest index down: 3 takes
    // e3, the second 3 takes e4, which has moved up, and 1 takes e1, so e0 and e2 stay.
    g->RemoveElements(list);
    EXPECT_EQ(names(g), (QStringList{"e0", "e2"}));
    EXPECT_EQ((QList<std::int64_t>(list.begin(), list.end())), (QList<std::int64_t>{1, 3, 3}));
    EXPECT_THROW(g->RemoveElement(7), fw::OutOfBoundsException);
    EXPECT_EQ(column(g, 0).size(), 2);   // no construct changed
    // The constructs outlive their last element, so the next element added gets a "?" in them.
    g->RemoveElements();
    g->AddElement1("new", "", 1);
    EXPECT_EQ(column(g, 2), QStringList{"?"});
}

// Removing runs none of the program's waiting events in between: nothing
// sees the elements and the constructs' values half removed.
TEST(GridEdit, RemovingElementsRunsNoEventsMeanwhile) {
    auto g = tvtest::smallGrid({"e0", "e1", "e2", "e3", "e4"});
    bool ran = false;
    // A zero timer fires only once the event loop runs, so the flag stays false unless the removal
    // itself processes events.
    QTimer::singleShot(0, [&ran] { ran = true; });
    fw::Array<std::int64_t> list{4, 0, 2};
    g->RemoveElements(list);
    EXPECT_FALSE(ran);
    EXPECT_EQ(names(g), (QStringList{"e1", "e3"}));
    EXPECT_EQ(column(g, 0), (QStringList{"1", "3"}));
    // Proves that the timer was really waiting; otherwise the check for false above would pass
    // without meaning anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(GridEdit, ConstructsByLetterNumberAndDictionary) {
    struct Row {
        const char* name;
        std::function<fw::Ref<tv::Construct>(const fw::Ref<tv::Grid>&)> add;
        const char* code;   // "" nothing made
    } rows[] = {
        {"A", [](auto g) { return g->AddConstruct(QStringLiteral("A")); }, "R"},
        {"r", [](auto g) { return g->AddConstruct(QStringLiteral("r")); }, "R"},
        {"U", [](auto g) { return g->AddConstruct(QStringLiteral("U")); }, "C"},
        {"I", [](auto g) { return g->AddConstruct(QStringLiteral("I")); }, "I"},
        {"N", [](auto g) { return g->AddConstruct(QStringLiteral("N")); }, "F"},
        {"unknown letter", [](auto g) { return g->AddConstruct(QStringLiteral("Z")); }, ""},
        {"kind number 1", [](auto g) { return g->AddConstruct(std::int64_t(1)); }, "C"},
        {"dictionary Ratings", [](auto g) {
             auto d = fw::Dictionary::create();
             d->setValue("Type", "Ratings");
             return g->AddConstruct(d, QString());
         }, "R"},
        {"dictionary N", [](auto g) {
             auto d = fw::Dictionary::create();
             // As a letter N gives a construct with code F, but through a dictionary it makes
             // nothing.
             d->setValue("Type.2", "N");
             return g->AddConstruct(d, QStringLiteral(".2"));
         }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid({"a", "b"});
        g->RemoveConstructs();
        EXPECT_EQ(g->Elements->Count(), 2);
        auto c = row.add(g);
        // An empty code means that nil is returned and that nothing was appended to the grid.
        if (!*row.code) {
            EXPECT_TRUE(c.isNil());
            EXPECT_EQ(g->Constructs->Count(), 0);
            continue;
        }
        ASSERT_FALSE(c.isNil());
        EXPECT_EQ(c->GetTypeCodeStr(), QString::fromLatin1(row.code));
        EXPECT_EQ(column(g, 0), (QStringList{"?", "?"}));
        EXPECT_EQ(c->Weight, 1.0);
    }
    // MaxR has to be set before the construct is added: the new scale then runs from 1 to 7, with
    // the default poles.
    auto g = tv::Grid::New();
    g->setData("MaxR", 7);
    auto r = g->AddConstruct(QStringLiteral("A"));
    EXPECT_EQ(r->Ranges[0]->Min, 1.0);
    EXPECT_EQ(r->Ranges[0]->Max, 7.0);
    EXPECT_EQ(r->LHP(), QStringLiteral("Similarity"));
    EXPECT_EQ(r->RHP(), QStringLiteral("Opposite"));
    // A kind number out of range throws, whereas an unknown letter gives nil.
    EXPECT_THROW(g->AddConstruct(std::int64_t(4)), fw::OutOfBoundsException);
}

// Adding is allowed only while the count is below the limit: with 3 elements a limit of 3 refuses
// and a limit of 4 accepts.
TEST(GridLimits, AddTestsCompareStrictly) {
    auto g = tvtest::smallGrid({"a", "b", "c"});
    g->SetLimitE(3);
    EXPECT_FALSE(g->AddEOK());
    g->SetLimitE(4);
    EXPECT_TRUE(g->AddEOK());
    g->SetLimitC(0);
    EXPECT_FALSE(g->AddCOK());
    g->AddCreator("Composite", "");
    EXPECT_EQ(g->Data("Creator").toString(), QStringLiteral("Composite"));
    // The second call replaces the first entry. The detail follows after a tab with its trailing
    // space kept, and an empty detail adds no tab.
    g->AddCreator("Composite", "Elements ");
    EXPECT_EQ(g->Data("Creator").toString(), QStringLiteral("Composite\tElements "));
}

// Add the elements first, since the construct is sized by their count, and pass no more values
// than there are elements. The first label names the construct and the rest are its categories,
// stored as 0, 1 and so on.
fw::Ref<tv::Categories> addCategories(const fw::Ref<tv::Grid>& g, QList<QString> labels, QList<fw::Variant> values) {
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, g->Elements->Count(), fw::Ref<fw::Array<QString>>::make(labels));
    for (qsizetype i = 0; i < values.size(); ++i)
        c->SetValue(i, values[i]);
    g->Constructs->Push(c);
    return c;
}

TEST(GridLimits, AnyBecomesOneElementPerCategory) {
    struct Row {
        const char* name;
        QStringList expectedNames;
    } rows[] = {{"two stars, 2 x 3 categories; the later scan meets X-2 first", {"Q", "X-2-1", "X-2-2", "X-2-3", "X-1-1", "X-1-2", "X-1-3"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        g->AddElement1("X", "", 1);
        g->AddElement1("Q", "", 1);
        tvtest::addRatings(g, "l", "r", "", {fw::Variant::fromInt64(2), "!"});
        addCategories(g, {"A", "a1", "a2"}, {"*", fw::Variant::fromInt64(0)});
        addCategories(g, {"B", "b1", "b2", "b3"}, {"*", "~"});
        g->ExpandAny();
        // X has "*" in both constructs, so 2 x 3 elements replace it, placed after Q. A suffix is
        // the stored category plus one: X-2-3 holds 1 and 2. The "~" of Q is not expanded.
        EXPECT_EQ(names(g), row.expectedNames);
        EXPECT_EQ(column(g, 0), (QStringList{"!", "2", "2", "2", "2", "2", "2"}));
        EXPECT_EQ(column(g, 1), (QStringList{"0", "1", "1", "1", "0", "0", "0"}));
        EXPECT_EQ(column(g, 2), (QStringList{"~", "0", "1", "2", "0", "1", "2"}));
        // Seven elements exist now, but the order list still holds the two from before.
        EXPECT_EQ(g->Getne(), 2);   // reset before the expansion
    }
}

TEST(GridLimits, AnyExpansionDropsExistingCombinations) {
    auto g = tv::Grid::New();
    g->AddElement1("Known", "", 1);
    g->AddElement1("P", "", 1);
    tvtest::addRatings(g, "l", "r", "", {fw::Variant::fromInt64(3), fw::Variant::fromInt64(3)});
    addCategories(g, {"A", "a1", "a2"}, {fw::Variant::fromInt64(0), "*"});
    g->ExpandAny();
    // P-1 would hold 3 and 0, just like Known, so it is dropped; P-2 keeps its number although it
    // stands alone.
    EXPECT_EQ(names(g), (QStringList{"Known", "P-2"}));

    auto plain = tvtest::smallGrid({"a", "b"});
    plain->Constructs->GetConstruct(0)->SetValue(0, "*");   // not a categories construct
    plain->ExpandAny();
    EXPECT_EQ(names(plain), (QStringList{"a", "b"}));
}

TEST(GridLimits, WeightsBecomeRepeatedConstructs) {
    auto g = tvtest::smallGrid({"a"});
    g->RemoveConstructs();
    const double weights[] = {3, 1, 0.5, 2.0};
    // Hides the names() helper inside this test, which is why the construct names are collected by
    // hand below.
    const char* names[] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k)
        tvtest::addRatings(g, "l", "r", names[k], {fw::Variant::fromInt64(k)}).Weight = weights[k];
    g->ExpandWeights();
    QStringList seen;
    QList<double> seenWeights;
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        seen << g->Constructs->GetConstruct(k)->GetNameStr();
        seenWeights << g->Constructs->GetConstruct(k)->Weight;
    }
    EXPECT_EQ(seen, (QStringList{"A", "A", "A", "B", "C", "D", "D"}));
    // Copies stand next to each other and keep the full weight, not a share of it; 0.5 still gives
    // one construct.
    EXPECT_EQ(seenWeights, (QList<double>{3, 3, 3, 1, 0.5, 2, 2}));
    // Place 1 is the second copy of A, so it shows A's value 0; B would show 1.
    EXPECT_EQ(column(g, 1), QStringList{"0"});
}

} // namespace
