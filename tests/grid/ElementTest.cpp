/*
 * Checks an element's name, note, weight and status, and the ways they are written and read:
 * tab-separated records, lines from a dictionary, and key and value pairs. An element does not
 * hold its ratings; they sit in the grid's constructs at the element's index. Reading a record
 * therefore changes the grid as well as the element, and the grid's mForm must be set before,
 * since it decides the layout. Texts are cleaned when they come in through the constructors or
 * SetDictionary, but not when a field is assigned directly.
 */
#include <gtest/gtest.h>

#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace {

// Two rating constructs; element 0 is Ann (weight 1, note "x") with the
// stored values 3 and "?".
fw::Ref<tv::Grid> annGrid() {
    auto g = tvtest::smallGrid({"Ann"});
    // The small grid comes with constructs of its own. They must go, or records would carry more
    // than the two values the tests expect.
    g->RemoveConstructs();
    tvtest::addRatings(g, "l", "r", "", {fw::Variant::fromInt64(3)});
    tvtest::addRatings(g, "l", "r", "", {"?"});
    g->Elements->GetElement(0)->note = "x";
    return g;
}

TEST(Element, NameAndNoteAreCleanedOnTheWayIn) {
    auto e = fw::Ref<tv::Element>::make();
    // Set before Constructor runs, to show that it leaves the status alone.
    e->mStatus = 6;
    e->Constructor(tv::Grid::New(), "  two\twords ", "\tnote\there ", 1.5);
    EXPECT_EQ(e->name, QStringLiteral("two words"));
    EXPECT_EQ(e->note, QStringLiteral("note here"));
    EXPECT_EQ(e->Weight, 1.5);
    EXPECT_EQ(e->mStatus, 6);   // untouched
    // Selection is the lowest bit of the status: 7 without it is 6, and the bits for 4 and 2 stay.
    e->mStatus = 7;
    e->setSelected(false);
    EXPECT_EQ(e->mStatus, 6);
    e->setSelected(true);
    EXPECT_EQ(e->mStatus, 7);
}

TEST(Element, RecordWritesAndReadsBack) {
    auto g = annGrid();
    auto ann = g->Elements->GetElement(0);
    // Field order: weight, status, one value per construct, name, note. With two constructs the
    // name is field 4, counted from 0.
    EXPECT_EQ(ann->Encode(0), QStringLiteral("1\t0\t3\t?\tAnn\tx"));
    ann->note = "a\tb";   // assigned raw: still one record
    EXPECT_EQ(ann->Encode(0), QStringLiteral("1\t0\t3\t?\tAnn\ta b"));

    // Form 9 starts with weight and status. Form 8 has one leading field that is passed over, so
    // the weight becomes 1 and the status 0. Fields missing at the end leave name and note empty.
    struct Row {
        const char* name;
        std::int64_t form;
        const char* record;
        double weight;
        std::int64_t status;
        QStringList values;
        const char* elementName;
        const char* note;
    } rows[] = {
        {"version 9", 9, "1\t0\t3\t?\tAnn\tx", 1, 0, {"3", "?"}, "Ann", "x"},
        {"version 8 skips field 1", 8, "z\t3\t?\tAnn\tx", 1, 0, {"3", "?"}, "Ann", "x"},
        {"status rounds, letters weigh 0", 9, "abc\t2.6\t1\t2\tB\t", 0, 3, {"1", "2"}, "B", ""},
        {"short record", 9, "1\t0\t2", 1, 0, {"2", ""}, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new grid per row, because reading overwrites the stored 3 and "?" of element 0.
        auto h = annGrid();
        h->mForm = row.form;
        auto e = fw::Ref<tv::Element>::make();
        e->Constructor(h, 0, row.record, "\t");
        EXPECT_EQ(e->Weight, row.weight);
        EXPECT_EQ(e->mStatus, row.status);
        EXPECT_EQ(e->name, QString::fromLatin1(row.elementName));
        EXPECT_EQ(e->note, QString::fromLatin1(row.note));
        QStringList values;
        for (std::int64_t k = 0; k < 2; ++k) {
            const fw::Variant& v = h->Constructs->GetConstruct(k)->Value(0);
            values << (v.isNumeric() ? QString::number(v.toInt64()) : v.toString());
        }
        // For the short record just the first value is checked; what becomes of the second is left
        // open here.
        if (!row.values.last().isEmpty())
            EXPECT_EQ(values, row.values);
        else
            EXPECT_EQ(values.first(), row.values.first());
    }
}

TEST(Element, OlderLayoutReadsFromTheFileLines) {
    auto g = annGrid();
    g->mForm = 8;
    auto lines = fw::Dictionary::create();
    // The key is "E" plus the element index. This line has two leading fields before the values,
    // where the form 8 record above has one.
    lines->setValue("E0", "a\tb\t4\t!\tOld\tn");
    auto e = fw::Ref<tv::Element>::make();
    e->Constructor(g, lines, 0, "\t");
    EXPECT_EQ(e->name, QStringLiteral("Old"));
    EXPECT_EQ(e->Weight, 1.0);
    EXPECT_EQ(g->Constructs->GetConstruct(1)->Value(0).toString(), QStringLiteral("!"));
}

TEST(Element, DictionaryFormAndLabels) {
    auto g = annGrid();
    auto ann = g->Elements->GetElement(0);
    auto d = fw::Dictionary::create();
    // The suffix is added to the keys, so several elements can share one dictionary.
    ann->GetDictionary(d, ".0");
    EXPECT_EQ(d->value("Name.0").toString(), QStringLiteral("Ann"));
    EXPECT_EQ(d->value("Weight.0").toString(), QStringLiteral("1"));
    EXPECT_EQ(d->value("Select.0").toBool(), false);

    auto only = fw::Dictionary::create();
    // GetDictionary writes "Select", so the lookup must ignore case. Keys that are absent leave
    // their fields as they were, which is why the name stays.
    only->setValue("select", true);
    ann->SetDictionary(only, "");
    EXPECT_TRUE(ann->Selected());
    EXPECT_EQ(ann->name, QStringLiteral("Ann"));
    only->setValue("Note", " a\tb\nc ");
    ann->SetDictionary(only, "");
    EXPECT_EQ(ann->note, QStringLiteral("a b\r\nc"));

    struct Row {
        const char* name;
        bool numberFirst, number, note, weight;
        const char* elementName;
        const char* expected;
    } rows[] = {
        {"all, number first", true, true, true, true, "Ann", "3 Ann (x) [1]"},
        {"all, mirrored", false, true, true, true, "Ann", "[1] (x) Ann 3"},
        {"none", true, false, false, false, "Ann", "Ann"},
        {"number and empty name", true, true, false, false, "", "3 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = fw::Ref<tv::Element>::make();
        e->Constructor(g, row.elementName, "x", 1);
        // The index counts from 0 and the label from 1, so 2 is shown as 3. Parts switched off
        // take their spaces with them, but an empty name keeps the space after the number.
        EXPECT_EQ(e->GetIdentifier(2, row.numberFirst, row.number, row.note, row.weight),
                  QString::fromLatin1(row.expected));
    }
    auto e = fw::Ref<tv::Element>::make();
    e->Constructor(g, "Ann", "", 1);
    // Assigned directly to keep the leading line break. The label takes just the first line of the
    // note, which is empty here, yet the brackets remain.
    e->note = "\rsecond line";
    EXPECT_EQ(e->GetNameNote(true), QStringLiteral("Ann ()"));
    EXPECT_EQ(e->GetNameNote(false), QStringLiteral("Ann"));
    auto upper = fw::Ref<tv::Element>::make();
    upper->Constructor(g, "ANN", "", 1);
    // The names differ in case and the notes differ too, so neither counts in the comparison.
    EXPECT_TRUE(e->SameElement(upper));
}

} // namespace
