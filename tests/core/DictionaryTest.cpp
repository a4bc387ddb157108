/*
 * Checks a dictionary of Variants that is read by key or by place and keeps its entries in the
 * order they were first stored. Small tables and a four-entry fixture cover key comparison,
 * replacement, removal and errors. Longer runs then make the dictionary grow and shrink, one of
 * them comparing it with a plain vector that follows the same rules. The last tests cover sharing
 * by reference, cloning and the lifetime of stored objects.
 */
#include "framework/core/Dictionary.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

using fw::Dictionary;
using fw::Variant;

namespace {

// Adds nothing to Object. It gives the tests something to use as a key or value by identity and to
// count references on.
class Thing : public fw::Object {};

TEST(Dictionary, KeysCompareAsVariants) {
    auto thing = fw::Ref<Thing>::make();
    struct Row {
        const char* name;
        Variant first, second;
        bool oneKey;
    };
    // The Greek pair needs case folding and not mere lowering: the capital sigma lowers to σ,
    // while the first text ends in ς. The letter beyond 16 bits is stored as two QChars, so
    // comparing them one at a time would miss its other case.
    const Row rows[] = {
        {"texts ignoring case", Variant("CrossPlot"), Variant("Crossplot"), true},
        {"int32 and int64", Variant(10), Variant::fromInt64(10), true},
        {"int32 and whole double", Variant(10), Variant(10.0), true},
        {"number and its text", Variant(10), Variant("10"), false},
        {"same object", Variant(thing), Variant(fw::Ref<fw::Object>(thing)), true},
        {"two equal-looking objects", Variant(fw::Ref<Thing>::make()), Variant(fw::Ref<Thing>::make()), false},
        {"nil and empty text", Variant(), Variant(""), false},
        {"true and 1", Variant(true), Variant(1), false},
        {"accented letters ignoring case", Variant(QStringLiteral("Ärger")), Variant(QStringLiteral("äRGER")), true},
        {"Greek ignoring case", Variant(QStringLiteral("Σίσυφος")), Variant(QStringLiteral("ΣΊΣΥΦΟΣ")), true},
        {"letters beyond 16 bits ignoring case", Variant(QStringLiteral("\U00010400x")), Variant(QStringLiteral("\U00010428X")), true},
        {"accent is not its bare letter", Variant(QStringLiteral("é")), Variant(QStringLiteral("e")), false},
        {"whole double and its text", Variant(2.0), Variant("2"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = Dictionary::create();
        d->setValue(row.first, "a");
        // This either replaces "a" or adds a second entry. With one key both forms then read "b"
        // and the count is 1; with two the first still reads "a".
        d->setValue(row.second, "b");
        EXPECT_EQ(d->count(), row.oneKey ? 1 : 2);
        EXPECT_TRUE(d->hasKey(row.second));
        EXPECT_EQ(d->value(row.second).toString(), QStringLiteral("b"));
        EXPECT_EQ(d->value(row.first).toString(), row.oneKey ? QStringLiteral("b") : QStringLiteral("a"));
        // The key keeps its first form.
        EXPECT_EQ(d->key(0).typeCode(), row.first.typeCode());
    }
}

TEST(Dictionary, TextKeyKeepsItsFirstSpelling) {
    auto d = Dictionary::create();
    d->setValue("CrossPlot", 1);
    d->setValue("Crossplot", 2);
    ASSERT_EQ(d->count(), 1);
    EXPECT_EQ(d->key(0).toString(), QStringLiteral("CrossPlot"));
    EXPECT_EQ(d->valueAt(0).toInt32(), 2);
}

TEST(Dictionary, AnExactDictionaryKeepsTextKeysThatDifferOnlyInCase) {
    auto d = Dictionary::createExact();
    d->setValue("/a/Grid.tgrid", 1);
    d->setValue("/a/grid.tgrid", 2);
    d->setValue("/a/Grid.tgrid", 3);
    d->setValue(10, 4);
    d->setValue(std::int64_t(10), 5);   // numbers still one key by value
    // The texts differing in case make two entries, the third call replaces the first value, and
    // both forms of 10 share one entry: three in all.
    ASSERT_EQ(d->count(), 3);
    EXPECT_EQ(d->value("/a/Grid.tgrid").toInt32(), 3);
    EXPECT_EQ(d->value("/a/grid.tgrid").toInt32(), 2);
    EXPECT_FALSE(d->hasKey("/A/GRID.tgrid"));
    EXPECT_EQ(d->value(10).toInt32(), 5);
    d->remove("/a/grid.tgrid");
    EXPECT_EQ(d->count(), 2);
    EXPECT_TRUE(d->hasKey("/a/Grid.tgrid"));
    // A copy compares as the original does.
    const auto copy = d->clone();
    EXPECT_TRUE(copy->exactText());
    // If the copy ignored case, this would replace the entry of "/a/Grid.tgrid" and the count
    // would stay at 2.
    copy->setValue("/a/GRID.tgrid", 6);
    EXPECT_EQ(copy->count(), 3);
    EXPECT_FALSE(Dictionary::create()->exactText());
}

// GoogleTest builds a new fixture for each test, so each starts with a, b, c, d holding A, B, C,
// D, whatever another test removed.
class DictionaryOrder : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* k : {"a", "b", "c", "d"})
            d->setValue(k, QString::fromLatin1(k).toUpper());
    }
    // Joins the keys in their order into one text, so that a single comparison checks both content
    // and order.
    QString keyList() const {
        QStringList out;
        for (const auto& k : d->keys())
            out << k.toString();
        return out.join(u',');
    }
    fw::Ref<Dictionary> d = Dictionary::create();
};

TEST_F(DictionaryOrder, KeepsInsertionOrderAndPlaceOfReplacedKeys) {
    // "B" finds the entry of "b", so the value at place 1 changes while the key keeps its
    // spelling.
    d->setValue("B", "new");
    EXPECT_EQ(keyList(), QStringLiteral("a,b,c,d"));
    EXPECT_EQ(d->valueAt(1).toString(), QStringLiteral("new"));
}

TEST_F(DictionaryOrder, RemovingRenumbersLaterEntries) {
    d->remove("b");
    EXPECT_EQ(keyList(), QStringLiteral("a,c,d"));
    EXPECT_EQ(d->key(1).toString(), QStringLiteral("c"));
    // Lookups still find the moved entries.
    EXPECT_EQ(d->value("d").toString(), QStringLiteral("D"));
    // A key that was removed does not get its old place back; stored again it goes to the end.
    d->setValue("b", "again");
    EXPECT_EQ(keyList(), QStringLiteral("a,c,d,b"));
    EXPECT_EQ(d->value("C").toString(), QStringLiteral("C"));
}

// Removals leave the others in their order whichever is read next: by key,
// by place, the lists, a copy, or more removals and additions between.
TEST_F(DictionaryOrder, RemovedEntriesAreGoneForEveryWayOfReading) {
    struct Step {
        const char* removed;   // "" for none
        const char* added;     // "" for none
        const char* expected;  // the keys in order after the step
    };
    // The steps build on each other, starting from a, b, c, d. Removing a leaves b,c,d, removing c
    // leaves b,d, and adding a again gives b,d,a. The run goes through an empty dictionary near
    // its end and stores into it once more.
    const Step steps[] = {
        {"a", "", "b,c,d"},   {"c", "", "b,d"},       {"", "a", "b,d,a"}, {"d", "e", "b,a,e"},
        {"b", "", "a,e"},     {"e", "c", "a,c"},      {"a", "", "c"},     {"c", "", ""},
        {"", "b", "b"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.removed) + " " + step.added);
        // The removal comes before the addition, so in a step with both, such as d out and e in,
        // the new key follows the ones that are left.
        if (*step.removed)
            d->remove(step.removed);
        if (*step.added)
            d->setValue(step.added, QString::fromLatin1(step.added).toUpper());
        // Without SkipEmptyParts an empty text would split into one empty key, and the step that
        // leaves nothing would expect a count of 1.
        const QStringList expected = QString::fromLatin1(step.expected).split(u',', Qt::SkipEmptyParts);
        ASSERT_EQ(d->count(), expected.size());
        EXPECT_EQ(keyList(), expected.join(u','));
        const auto copy = d->clone();
        for (int i = 0; i < int(expected.size()); ++i) {
            EXPECT_EQ(d->key(i).toString(), expected[i]);
            EXPECT_EQ(d->valueAt(i).toString(), expected[i].toUpper());
            EXPECT_EQ(d->value(expected[i]).toString(), expected[i].toUpper());
            EXPECT_EQ(copy->key(i).toString(), expected[i]);
        }
        EXPECT_EQ(d->values().size(), expected.size());
        // The first place past the end must raise, so a removed entry cannot still be reached by
        // its place.
        EXPECT_THROW(d->key(qsizetype(expected.size())), fw::OutOfBoundsException);
        if (*step.removed) {
            EXPECT_FALSE(d->hasKey(step.removed));
            // A second removal of the same key raises, and the next step's checks show that the
            // failed call changed nothing.
            EXPECT_THROW(d->remove(step.removed), fw::KeyNotFoundException);
        }
    }
}

// Half the keys of a large dictionary removed one by one, the others read by
// place, then the rest removed: every lookup between finds what is left.
TEST(Dictionary, RemovingManyKeysOneByOneKeepsTheRestInOrder) {
    constexpr int kKeys = 5000;
    auto d = Dictionary::create();
    for (int i = 0; i < kKeys; ++i)
        d->setValue(QStringLiteral("key %1").arg(i), i);
    // The keys were stored as "key" and are removed as "KEY", so ignoring case is tested here too.
    // The even numbers go, which leaves 2500 odd ones.
    for (int i = 0; i < kKeys; i += 2)
        d->remove(QStringLiteral("KEY %1").arg(i));
    ASSERT_EQ(d->count(), kKeys / 2);
    for (int i = 0; i < kKeys / 2; ++i) {
        // Place i now holds 2 * i + 1: place 0 holds 1 and place 2499 holds 4999.
        EXPECT_EQ(d->valueAt(i).toInt32(), 2 * i + 1);
        EXPECT_FALSE(d->hasKey(QStringLiteral("key %1").arg(2 * i)));
        EXPECT_EQ(d->value(QStringLiteral("key %1").arg(2 * i + 1)).toInt32(), 2 * i + 1);
    }
    // Runs backwards over the odd numbers, so 1 stays at the first place until it is removed last.
    for (int i = kKeys - 1; i > 0; i -= 2) {
        d->remove(QStringLiteral("key %1").arg(i));
        // True for 1001 and 3003, so reads by place happen now and then between long runs of
        // removals.
        if (i % 1001 == 0) {
            ASSERT_EQ(d->valueAt(0).toInt32(), 1);
        }
    }
    EXPECT_EQ(d->count(), 0);
    EXPECT_TRUE(d->keys().isEmpty());
    // An emptied dictionary can be used again and starts at place 0.
    d->setValue("again", 1);
    EXPECT_EQ(d->key(0).toString(), QStringLiteral("again"));
}

TEST_F(DictionaryOrder, ValuesFollowKeys) {
    QStringList vals;
    for (const auto& v : d->values())
        vals << v.toString();
    EXPECT_EQ(vals.join(u','), QStringLiteral("A,B,C,D"));
}

TEST_F(DictionaryOrder, MissingKeysAndBadIndexesRaise) {
    EXPECT_THROW(d->value("z"), fw::KeyNotFoundException);
    EXPECT_THROW(d->remove("z"), fw::KeyNotFoundException);
    // Where value raises, lookup returns the fallback. For a key that exists, the fallback is
    // ignored.
    EXPECT_EQ(d->lookup("z", 5).toInt32(), 5);
    EXPECT_EQ(d->lookup("A", 5).toString(), QStringLiteral("A"));
    // The exception is caught by hand because its message is checked as well: it has to name the
    // bad index, 4, one past the last place.
    try {
        d->key(4);
        FAIL() << "no exception";
    } catch (const fw::OutOfBoundsException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4"))) << e.message().toStdString();
    }
    EXPECT_THROW(d->valueAt(-1), fw::OutOfBoundsException);
    d->clear();
    EXPECT_EQ(d->count(), 0);
    EXPECT_FALSE(d->hasKey("a"));
}

// Many keys stored, replaced, removed and looked up in a random order (texts
// in changing case, numbers of several kinds, colliding and growing the
// index) give what a plain list of the entries in their order gives.
TEST(Dictionary, ManyChangesAgreeWithAPlainListOfEntries) {
    auto d = Dictionary::create();
    std::vector<std::pair<Variant, Variant>> model;
    // Gives the place of a key in the model, or -1. It searches with the Variant's own ==, so
    // dictionary and model must agree on which keys are the same.
    const auto place = [&model](const Variant& key) {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (model[i].first == key)
                return std::ptrdiff_t(i);
        return std::ptrdiff_t(-1);
    };
    // The fixed seed makes a given build repeat the same steps, so a failure can be reproduced.
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after a few calls, so they are shifted out
        // before the remainder is taken.
        return (seed >> 8) % n;
    };
    // The five forms stand for two keys per number: the two texts differ in case alone, and the
    // three numeric forms are equal by value. 600 numbers therefore make 1200 different keys.
    const auto keyOf = [](std::uint32_t k, std::uint32_t form) -> Variant {
        switch (form) {
        case 0: return QStringLiteral("Key %1").arg(k);
        case 1: return QStringLiteral("kEY %1").arg(k);
        case 2: return std::int32_t(k);
        case 3: return fw::Variant::fromInt64(k);
        default: return double(k);
        }
    };
    for (int step = 0; step < 10000; ++step) {
        const Variant key = keyOf(next(600), next(5));
        // 0 to 5 store, 6 and 7 remove, 8 and 9 look up. Storing more often than removing keeps
        // the dictionary well filled.
        const std::uint32_t what = next(10);
        const std::ptrdiff_t at = place(key);
        if (what < 6) {
            d->setValue(key, step);
            // The model follows the dictionary's rules: a new key goes to the end, a known one
            // keeps its place and first form and takes just the new value.
            if (at < 0)
                model.emplace_back(key, step);
            else
                model[std::size_t(at)].second = step;
        } else if (what < 8) {
            if (at < 0) {
                // A key the model does not hold must be refused, and the full comparison below
                // would show it if the failed removal had changed something.
                EXPECT_THROW(d->remove(key), fw::KeyNotFoundException);
            } else {
                d->remove(key);
                model.erase(model.begin() + at);
            }
        } else {
            EXPECT_EQ(d->hasKey(key), at >= 0);
            EXPECT_EQ(d->lookup(key, -1), at >= 0 ? model[std::size_t(at)].second : Variant(-1));
        }
        // Comparing everything searches all entries, so it is done at steps 0, 1250, ... 8750 and
        // once more after the last step.
        if (step % 1250 == 0 || step == 9999) {
            ASSERT_EQ(d->count(), qsizetype(model.size()));
            for (std::size_t i = 0; i < model.size(); ++i) {
                EXPECT_TRUE(d->key(qsizetype(i)).equals(model[i].first));
                // equals would accept 10 as a double for 10 as an int32; the type code shows that
                // the first form was kept.
                EXPECT_EQ(d->key(qsizetype(i)).typeCode(), model[i].first.typeCode());
                EXPECT_EQ(d->value(model[i].first), model[i].second);
            }
        }
    }
    // The copy is taken before the clear and checked after it, so it must own its entries and not
    // share them.
    const auto copy = d->clone();
    d->clear();
    EXPECT_FALSE(d->hasKey(model.front().first));
    for (const auto& [key, value] : model)
        EXPECT_EQ(copy->value(key), value);
}

TEST(Dictionary, ValuesMayBeNil) {
    auto d = Dictionary::create();
    d->setValue("k", Variant());
    // A stored nil is a value like others: lookup returns it and not the fallback 3. Whether a key
    // exists can therefore be told by hasKey but not by a nil result.
    EXPECT_TRUE(d->hasKey("k"));
    EXPECT_TRUE(d->value("k").isNil());
    EXPECT_TRUE(d->lookup("k", 3).isNil());
}

TEST(Dictionary, IsSharedByReferenceAndClonedOnRequest) {
    auto d = Dictionary::create();
    d->setValue("x", 1);
    // Copying the Ref copies no entries, so what is stored through one name is seen through the
    // other.
    fw::Ref<Dictionary> same = d;
    same->setValue("y", 2);
    EXPECT_EQ(d->count(), 2);

    auto copy = d->clone();
    copy->setValue("z", 3);
    copy->remove("x");
    EXPECT_EQ(d->count(), 2);
    EXPECT_TRUE(d->hasKey("x"));
    // x was removed from the copy alone, so y moves to its first place while the original keeps
    // both.
    EXPECT_EQ(copy->key(0).toString(), QStringLiteral("y"));

    // A dictionary nested in another as a value is the same object.
    auto outer = Dictionary::create();
    outer->setValue("inner", d);
    EXPECT_TRUE(outer->value("inner").toRef<Dictionary>() == d);
    EXPECT_EQ(outer->value("inner").toObject()->className(), QStringLiteral("Dictionary"));
}

// Entries move in memory as the dictionary grows: their texts and objects
// come through every move, whether stored from the caller's own values,
// from temporaries, or from one of the dictionary's own values (which the
// growth moves while it is being stored).
TEST(Dictionary, EntriesKeepTheirTextsAndObjectsAsTheDictionaryGrows) {
    auto d = Dictionary::create();
    auto thing = fw::Ref<Thing>::make();
    d->setValue("first", QStringLiteral("the first value"));
    constexpr int kKeys = 5000;
    for (int i = 0; i < kKeys; ++i) {
        // The three cases take turns: a shared object from temporaries, texts from named
        // constants, and a value read from this same dictionary.
        switch (i % 3) {
        case 0: d->setValue(Variant(QStringLiteral("key %1").arg(i)), Variant(thing)); break;
        case 1: {
            const Variant key(QStringLiteral("key %1").arg(i)), value(QStringLiteral("text %1").arg(i));
            d->setValue(key, value);
            break;
        }
        default: d->setValue(QStringLiteral("key %1").arg(i), d->value("first")); break;
        }
    }
    ASSERT_EQ(d->count(), kKeys + 1);
    int holding = 0;
    for (int i = 0; i < kKeys; ++i) {
        const Variant& value = d->value(QStringLiteral("KEY %1").arg(i));
        // "first" was stored before the loop and holds place 0, so key i is at place i + 1.
        EXPECT_EQ(d->key(i + 1).toString(), QStringLiteral("key %1").arg(i));
        switch (i % 3) {
        case 0:
            EXPECT_TRUE(value.toRef<Thing>() == thing);
            ++holding;
            break;
        case 1: EXPECT_EQ(value.toString(), QStringLiteral("text %1").arg(i)); break;
        default: EXPECT_EQ(value.toString(), QStringLiteral("the first value")); break;
        }
    }
    // One reference for each entry that holds the object and one for the local variable. For i
    // from 0 to 4999 that is 1667 + 1, and a move that lost or doubled a reference would change
    // the sum.
    EXPECT_EQ(thing->referenceCount(), holding + 1);
    // This is the last reference to the dictionary, so its entries are freed and the local
    // variable alone still holds the object.
    d.reset();
    EXPECT_EQ(thing->referenceCount(), 1);
}

// Each dictionary holding the next, far deeper than the stack: letting go of
// the first frees them one after another.
TEST(Dictionary, LongChainsAreFreedOneLinkAtATime) {
    auto head = Dictionary::create();
    for (int i = 0; i < 300000; ++i) {
        auto d = Dictionary::create();
        d->setValue("next", head);
        // head lets go of the previous dictionary, but the value just stored keeps it alive. After
        // the loop head owns a chain of 300001.
        head = d;
    }
    head.reset();
    // This check is trivial by itself; what matters is that the line is reached, as freeing the
    // chain by nested calls would overflow the stack above.
    EXPECT_FALSE(head);
}

} // namespace
