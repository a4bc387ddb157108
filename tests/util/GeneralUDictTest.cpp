/*
 * Checks the dictionary helpers of ExtendsU: copying entries while a key prefix is added or taken
 * off, and fetching a nested dictionary or vector under a key, made on first use. Both halves rely
 * on shared references: copied values and fetched containers are the same objects, not duplicates.
 * Entries are compared by position, so the tests also depend on the dictionary keeping the order
 * of insertion.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "util/VariantVector.h"
#include "util/ExtendsU.h"

namespace {

using namespace tv;
using fw::Dictionary;
using fw::Variant;

// Builds a dictionary in the order listed, which the comparisons by index below rely on.
fw::Ref<Dictionary> dictOf(std::initializer_list<std::pair<Variant, Variant>> entries) {
    auto d = Dictionary::create();
    for (const auto& [k, v] : entries)
        d->setValue(k, v);
    return d;
}

TEST(ExtendsUDict, CopyByPrefix) {
    struct Row {
        const char* name;
        fw::Ref<Dictionary> source;
        QString prefix;
        bool all;   // CopyAll, else CopyPrefixed
        QList<Variant> keys;
        QList<Variant> values;
    };
    // CopyPrefixed takes only keys that start with the prefix, and its new keys are texts: 12
    // without "1" becomes the text "2", and "_" alone becomes an empty key. CopyAll keeps a number
    // key as a number only while the prefix is empty.
    const Row rows[] = {
        {"prefix taken off", dictOf({{"_Note", 1}, {"Name", 2}, {"_", 3}}), "_", false, {"Note", ""}, {1, 3}},
        {"number key cut as text", dictOf({{12, "x"}}), "1", false, {"2"}, {"x"}},
        {"prefix ignores case", dictOf({{"ABc", 1}}), "ab", false, {"c"}, {1}},
        {"empty prefix makes texts", dictOf({{7, 1}}), "", false, {"7"}, {1}},
        {"all keeps number keys", dictOf({{7, 1}, {"a", 2}}), "", true, {7, "a"}, {1, 2}},
        {"all with prefix", dictOf({{7, 1}, {"a", 2}}), "_", true, {"_7", "_a"}, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto target = Dictionary::create();
        if (row.all)
            ExtendsU::CopyAll(target, row.source, row.prefix);
        else
            ExtendsU::CopyPrefixed(target, row.source, row.prefix);
        // Equal counts are required before the loop, since it reads the target by the index of the
        // expected keys.
        ASSERT_EQ(target->count(), row.keys.size());
        for (qsizetype i = 0; i < row.keys.size(); ++i) {
            // The type is checked apart from the value, so that a number key 7 and a text key "7"
            // are told apart.
            EXPECT_EQ(target->key(i).type(), row.keys[i].type());
            EXPECT_EQ(target->key(i), row.keys[i]);
            EXPECT_EQ(target->valueAt(i), row.values[i]);
        }
    }
}

TEST(ExtendsUDict, CopiesShareValuesAndReplaceEntries) {
    auto inner = Dictionary::create();
    auto source = dictOf({{"_a", inner}, {"_b", 2}});
    auto target = dictOf({{"b", "old"}});
    ExtendsU::CopyPrefixed(target, source, QStringLiteral("_"));
    EXPECT_EQ(target->value("b"), Variant(2));
    // The nested dictionary is shared: source and target refer to the same object.
    EXPECT_EQ(target->value("a").toRef<Dictionary>(), inner);

    // A grid's keyed data survives the round trip through its dictionary form.
    auto data = dictOf({{"Note", "n"}, {5, "five"}});
    auto form = dictOf({{"Name", "grid"}});
    // The prefix keeps the data's keys apart from the form's own "Name", and the copy back skips
    // that entry, so two remain.
    ExtendsU::CopyAll(form, data, QStringLiteral("_"));
    auto back = Dictionary::create();
    ExtendsU::CopyPrefixed(back, form, QStringLiteral("_"));
    EXPECT_EQ(back->count(), 2);
    EXPECT_EQ(back->value("Note"), Variant("n"));
    // The number key 5 went out as "_5", so it returns as the text "5" and no longer as a number.
    EXPECT_EQ(back->value("5"), Variant("five"));

    EXPECT_THROW(ExtendsU::CopyAll(fw::Ref<Dictionary>(), source, {}), fw::NilObjectException);
    EXPECT_THROW(ExtendsU::CopyPrefixed(target, fw::Ref<Dictionary>(), {}), fw::NilObjectException);
}

TEST(ExtendsUDict, NestedDictionaryUnderAKey) {
    auto d = Dictionary::create();
    auto made = ExtendsU::hAdd(d, "r", false);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->count(), 0);
    EXPECT_EQ(ExtendsU::hAdd(d, "R", false), made);   // keys ignore case

    made->setValue("x", 1);
    // A second reference shows what happens to the object itself: passing true empties it in
    // place, so everyone who holds it sees it empty.
    auto holder = made;
    EXPECT_EQ(ExtendsU::hAdd(d, "r", false)->count(), 1);
    EXPECT_EQ(ExtendsU::hAdd(d, "r", true), made);
    EXPECT_EQ(holder->count(), 0);

    d->setValue("text", "not a dictionary");
    // A value of another kind under the key is an error and is not replaced by a new dictionary.
    EXPECT_THROW(ExtendsU::hAdd(d, "text", false), fw::IllegalCastException);
    d->setValue("vector", fw::Ref<VariantVector>::make());
    EXPECT_THROW(ExtendsU::hAdd(d, "vector", true), fw::IllegalCastException);
    d->setValue("nil", Variant());
    // A nil value counts as an existing entry, so nothing is made: false hands back a null
    // reference, and true throws because there is nothing to empty.
    EXPECT_FALSE(ExtendsU::hAdd(d, "nil", false));
    EXPECT_THROW(ExtendsU::hAdd(d, "nil", true), fw::NilObjectException);
    EXPECT_THROW(ExtendsU::hAdd(fw::Ref<Dictionary>(), "k", false), fw::NilObjectException);
}

TEST(ExtendsUDict, VectorUnderAKey) {
    auto d = Dictionary::create();
    auto v = ExtendsU::vAdd(d, 3, 2);
    ASSERT_TRUE(v);
    // Bound is the last index, so a size of 2 gives 1 and an empty vector gives -1. New places
    // hold nil.
    EXPECT_EQ(v->Bound(), 1);
    EXPECT_TRUE((*v)[0].isNil());

    (*v)[0] = "a";
    (*v)[1] = "b";
    v->Push("c");
    // A later call gives back the same vector, fitted to the size asked for: the third entry is
    // cut off here, and growing to 4 below keeps the first ones.
    EXPECT_EQ(ExtendsU::vAdd(d, 3, 2), v);
    EXPECT_EQ(v->Bound(), 1);   // the first two kept
    EXPECT_EQ((*v)[1], Variant("b"));
    EXPECT_EQ(ExtendsU::vAdd(d, 3, 4)->Bound(), 3);
    EXPECT_EQ((*v)[0], Variant("a"));
    EXPECT_EQ(ExtendsU::vAdd(d, 3, 0), v);
    EXPECT_EQ(v->Bound(), -1);

    d->setValue("dict", Dictionary::create());
    EXPECT_THROW(ExtendsU::vAdd(d, "dict", 0), fw::IllegalCastException);
    d->setValue("nil", Variant());
    // Unlike hAdd with false, a nil value under the key throws here.
    EXPECT_THROW(ExtendsU::vAdd(d, "nil", 0), fw::NilObjectException);
}

} // namespace
