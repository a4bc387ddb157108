// The model's base: the host's tag, held as a Variant holds it, and the weak
// control and document every object reads, shared among the objects of one
// pair yet each object's own to change.
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "richtext/FTBase.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"

namespace {

using fw::Variant;
using tv::FTBase;
using tv::FTTagValue;

struct Named : fw::Object {
    QString className() const override { return QStringLiteral("Named"); }
};

struct TagRow {
    const char* name;
    Variant value;
};

std::vector<TagRow> tagRows() {
    constexpr std::int64_t wordMax = (std::int64_t(1) << 62) - 1;
    return {
        {"nil", Variant()},
        {"Int32", Variant::fromInt32(-7)},
        {"Int64 zero", Variant::fromInt64(0)},
        {"Int64 minus one", Variant::fromInt64(-1)},
        {"Int64 a line's level", Variant::fromInt64((3 << 8) | 2)},
        {"Int64 highest in a word", Variant::fromInt64(wordMax)},
        {"Int64 lowest in a word", Variant::fromInt64(-wordMax - 1)},
        {"Int64 past a word", Variant::fromInt64(wordMax + 1)},
        {"Int64 highest", Variant::fromInt64(std::numeric_limits<std::int64_t>::max())},
        {"Int64 lowest", Variant::fromInt64(std::numeric_limits<std::int64_t>::min())},
        {"Double", Variant(2.5)},
        {"String", Variant(QStringLiteral("a note"))},
        {"empty String", Variant(QString())},
        {"Boolean false", Variant(false)},
        {"Object", Variant(fw::Ref<Named>::make())},
        {"Bytes", Variant(QByteArray("\0\1", 2))},
    };
}

void expectHolds(const FTTagValue& tag, const Variant& v) {
    EXPECT_EQ(tag.typeCode(), v.typeCode());
    EXPECT_EQ(tag.isNil(), v.isNil());
    EXPECT_EQ(tag.isObject(), v.isObject());
    EXPECT_TRUE(tag.value().equals(v));
    if (v.isObject()) {
        EXPECT_EQ(tag.toObject(), v.toObject());
        return;   // an object has no text
    }
    EXPECT_EQ(tag.toString(), v.toString());
    if (v.isNumeric()) {
        EXPECT_EQ(tag.toInt64(), v.toInt64());
    }
}

// Every kind reads back as it was given, through a copy too, and the copy
// stays as it was when the original takes another value (of every kind,
// from every kind: a number in the word, a value on the heap, nil).
TEST(TagValue, HoldsEveryKindAsTheVariantGivenAndCopiesItWhole) {
    const auto rows = tagRows();
    for (const auto& from : rows) {
        for (const auto& to : rows) {
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            FTTagValue tag;
            tag = from.value;
            expectHolds(tag, from.value);
            const FTTagValue copy = tag;
            tag = to.value;
            expectHolds(tag, to.value);
            expectHolds(copy, from.value);
            FTTagValue moved = std::move(tag);
            expectHolds(moved, to.value);
            EXPECT_TRUE(tag.isNil());   // NOLINT(bugprone-use-after-move): a moved tag reads nil
            moved = copy;
            expectHolds(moved, from.value);
        }
    }
}

// An object's tag, handed on by copy() and by the object's copy, is the
// same value, and the two objects' tags stay apart afterwards.
TEST(TagValue, AnObjectsCopyTakesItsTag) {
    for (const auto& row : tagRows()) {
        SCOPED_TRACE(row.name);
        FTBase a;
        a.tag = row.value;
        FTBase b;
        b.tag = QStringLiteral("before");
        a.copy(b);
        expectHolds(b.tag, row.value);
        FTBase c(a);
        expectHolds(c.tag, row.value);
        a.tag = Variant();
        expectHolds(b.tag, row.value);
        expectHolds(c.tag, row.value);
    }
}

// Objects bound to one control and its document read both until each goes;
// a change of one object's binding leaves the others sharing the old pair.
TEST(BaseBinding, EachObjectReadsItsOwnPairUntilEitherGoes) {
    auto control = tv::HeadlessTextControl::make();
    auto first = control->getDoc();
    FTBase a(control);
    FTBase b(control, first);
    FTBase c(a);
    for (const FTBase* o : {&a, &b, &c}) {
        EXPECT_EQ(o->parentControl(), control);
        EXPECT_EQ(o->doc(), first);
    }
    EXPECT_TRUE(FTBase().parentControl().isNil());
    EXPECT_TRUE(FTBase().doc().isNil());
    EXPECT_THROW(FTBase(fw::Ref<tv::FormattedTextInterface>()), fw::NilObjectException);

    a.setDoc({});
    EXPECT_TRUE(a.doc().isNil());
    EXPECT_EQ(a.parentControl(), control);
    EXPECT_EQ(b.doc(), first);
    EXPECT_EQ(c.doc(), first);
    c.setParentControl({});
    EXPECT_TRUE(c.parentControl().isNil());
    EXPECT_EQ(c.doc(), first);
    EXPECT_EQ(b.parentControl(), control);
    FTBase d;
    d = c;
    EXPECT_TRUE(d.parentControl().isNil());
    EXPECT_EQ(d.doc(), first);
    d = b;
    EXPECT_EQ(d.parentControl(), control);
    d = FTBase();
    EXPECT_TRUE(d.doc().isNil());

    // The control takes a new document; the first goes with its last holder.
    control->document = tv::FTDocument::make(control);
    first.reset();
    for (const FTBase* o : {&a, &b, &c})
        EXPECT_TRUE(o->doc().isNil());
    EXPECT_EQ(b.parentControl(), control);
    b.setParent(control);
    EXPECT_EQ(b.doc(), control->getDoc());

    const auto second = control->getDoc();
    control.reset();
    for (const FTBase* o : {&a, &b, &c})
        EXPECT_TRUE(o->parentControl().isNil());
    EXPECT_EQ(b.doc(), second);
}

// Bindings to more pairs than are kept at hand at once, in turn and in
// either order of control and document, each read their own pair; and a
// pair made where a gone one was (the heap gives its room again) is not
// taken for it: what was bound to the gone pair reads nil.
TEST(BaseBinding, ManyPairsInTurnAndNewPairsWhereGoneOnesWere) {
    std::vector<fw::Ref<tv::HeadlessTextControl>> controls;
    for (int i = 0; i < 7; ++i)
        controls.push_back(tv::HeadlessTextControl::make());
    std::vector<FTBase> objects;
    objects.reserve(3 * controls.size() * 3);
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : controls) {
            objects.emplace_back(c);
            objects.emplace_back().setDoc(c->getDoc());
            objects.back().setParentControl(c);
            objects.emplace_back().setParentControl(c);
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& c = controls[(i / 3) % controls.size()];
        EXPECT_EQ(objects[i].parentControl(), c);
        EXPECT_EQ(objects[i].doc(), i % 3 == 2 ? fw::Ref<tv::FTDocument>() : c->getDoc());
    }

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto gone = tv::HeadlessTextControl::make();
        const FTBase bound(gone);
        gone.reset();
        const auto fresh = tv::HeadlessTextControl::make();
        const FTBase now(fresh);
        EXPECT_TRUE(bound.parentControl().isNil());
        EXPECT_TRUE(bound.doc().isNil());
        EXPECT_EQ(now.parentControl(), fresh);
        EXPECT_EQ(now.doc(), fresh->getDoc());
    }
}

} // namespace
