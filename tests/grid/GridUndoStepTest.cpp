// A grid's undo step made around each kind of change of the model: applied,
// it gives the grid's exact text as before the change; applied again, as
// after it. What it keeps is what changed.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Array.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridUndoStep.h"
#include "grid/cClasses.h"
#include "util/cText.h"

namespace {

// Ann, Ben, Cara and Dan on three scales; a class of construct 1 as a whole
// and one of the first class, both in use.
fw::Ref<tv::Grid> fixture() {
    auto g = tvtest::smallGrid();
    g->mClassRecords.append(QStringLiteral("0\t0\t1\t1 +\tWarm\tof calm"));
    g->mClassRecords.append(QStringLiteral("1\t0\t1\t0\tAlso warm\t"));
    auto read = tv::Grid::New();
    read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid"))));
    read->Classes->Load();
    return read;
}

QString text(tv::Grid& g) {
    g.ResetSorts(true, true);
    return g.Encode(QStringLiteral("TavroGrid"));
}

// What an Apply tells it changed, in words: for each list, E or C, whether
// its items moved and the places exchanged, whose values alone or whose
// flags changed; then the keyed values, the form and the classes.
QString told(const tv::GridUndoStep::Applied& applied) {
    QStringList parts;
    const auto places = [](std::vector<std::int64_t> at) {
        std::sort(at.begin(), at.end());
        QStringList numbers;
        for (const std::int64_t i : at)
            numbers << QString::number(i);
        return numbers.join(QLatin1Char(' '));
    };
    for (const auto& [name, list] : {std::pair{"E", &applied.elements}, std::pair{"C", &applied.constructs}}) {
        const QString prefix = QLatin1String(name) + QLatin1Char(' ');
        if (list->moved)
            parts << prefix + QStringLiteral("moved");
        std::vector<std::int64_t> exchanged;
        for (const auto& [at, item] : list->exchanged)
            exchanged.push_back(at);
        using Places = std::pair<const char*, const std::vector<std::int64_t>*>;
        for (const auto& [what, at] :
             {Places{"exchanged ", &exchanged}, Places{"values ", &list->values}, Places{"flags ", &list->flags}})
            if (!at->empty())
                parts << prefix + QLatin1String(what) + places(*at);
    }
    for (const auto& [what, on] : {std::pair{"data", applied.data}, std::pair{"form", applied.form},
                                   std::pair{"classes", applied.classes}})
        if (on)
            parts << QLatin1String(what);
    return parts.join(QStringLiteral("; "));
}

TEST(GridUndoStep, EachChangeIsUndoneAndDoneAgainExactly) {
    using G = tv::Grid;
    const auto c = [](G& g, std::int64_t k) { return g.Constructs->GetConstruct(k); };
    const struct Row {
        const char* name;
        std::function<void(G&)> change;
        // What Apply tells it changed, each time.
        const char* told;
    } rows[] = {
        {"a construct's note", [&](G& g) { c(g, 1)->note = QStringLiteral("late"); }, "C exchanged 1"},
        {"a rating", [&](G& g) { c(g, 2)->SetValStr(3, QStringLiteral("5")); }, "C values 2"},
        {"a construct reversed", [&](G& g) { c(g, 0)->Flip(); }, "C exchanged 0"},
        {"an element's name and selection",
         [](G& g) {
             g.Elements->GetElement(1)->name = QStringLiteral("Bo");
             g.Elements->GetElement(2)->setSelected(true);
         },
         "E exchanged 1 2"},
        // Every construct gains, loses or moves a value.
        {"an element added", [](G& g) { g.AddElement1(QStringLiteral("Eve"), QStringLiteral("new"), 2); },
         "E moved; C values 0 1 2"},
        {"an element inserted first", [](G& g) { g.InsertElement(0, QStringLiteral("Al"), QString()); },
         "E moved; C values 0 1 2"},
        {"an element removed", [](G& g) { g.RemoveElement(2); }, "E moved; C values 0 1 2"},
        {"elements moved", [](G& g) { g.MoveElements(fw::Array<std::int64_t>{0, 1}, 4); },
         "E moved; C values 0 1 2"},
        {"a construct changed, then removed",
         [&](G& g) {
             c(g, 1)->note = QStringLiteral("gone");
             g.Constructs->Remove(1);
         },
         "C moved; classes"},
        {"a construct added", [](G& g) { g.AddConstruct(QStringLiteral("R")); }, "C moved"},
        {"the constructs in reverse order", [](G& g) { g.Constructs->Reverse(); }, "C moved"},
        {"every construct's note", [](G& g) { g.Constructs->SetNote(QStringLiteral("all")); },
         "C exchanged 0 1 2"},
        {"a keyed value", [](G& g) { g.setData(QStringLiteral("Name"), QStringLiteral("Moods")); }, "data"},
        {"a class renamed", [](G& g) { g.Classes->GetClass(1)->name = QStringLiteral("Kin"); }, "classes"},
        {"a class removed", [](G& g) { g.Classes->Remove(1); }, "classes"},
        {"the whole grid read in its place",
         [](G& g) {
             auto other = tvtest::smallGrid({"Xi", "Yu"});
             auto read = tv::Grid::New();
             read->Decode(fw::Ref<tv::cText>::make(other->Encode(QStringLiteral("TavroGrid"))));
             g.takeContents(*read);
         },
         "E moved; C moved; data; classes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = fixture();
        const QString before = text(*g);
        auto step = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit"));
        step->Open();
        row.change(*g);
        EXPECT_TRUE(step->Close());
        const QString after = text(*g);
        ASSERT_NE(after, before);
        EXPECT_EQ(step->ElementsAfterApply(), 4);
        EXPECT_EQ(step->ConstructsAfterApply(), 3);
        EXPECT_EQ(told(step->Apply()), QLatin1String(row.told));
        EXPECT_EQ(text(*g), before);
        EXPECT_EQ(g->Elements->Count(), 4);
        EXPECT_EQ(g->Constructs->Count(), 3);
        for (std::int64_t k = 0; k < g->Constructs->Count(); ++k)
            EXPECT_EQ(c(*g, k)->itsGrid().get(), g.get());
        EXPECT_EQ(told(step->Apply()), QLatin1String(row.told));
        EXPECT_EQ(text(*g), after);
        EXPECT_EQ(told(step->Apply()), QLatin1String(row.told));
        EXPECT_EQ(text(*g), before);
    }
}

// A change of one construct of many keeps that construct, a change of one
// value of each keeps those values, and a change that changes nothing keeps
// nothing.
TEST(GridUndoStep, WhatIsKeptIsWhatChanged) {
    auto g = fixture();
    const auto model = g->Constructs->GetConstruct(0);
    for (int k = 0; k < 20000; ++k)
        g->Constructs->Push(fw::Variant(model->Copy(g)));
    auto looked = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit"));
    looked->Open();
    for (std::int64_t k = 0; k < 100; ++k)
        (void)g->Constructs->GetConstruct(k)->GetNameStr();
    EXPECT_FALSE(looked->Close());
    EXPECT_LT(looked->BytesKept(), 1024);

    auto one = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit"));
    one->Open();
    g->Constructs->GetConstruct(15000)->note = QStringLiteral("late");
    EXPECT_TRUE(one->Close());
    EXPECT_LT(one->BytesKept(), 2048);
    one->Apply();
    EXPECT_EQ(g->Constructs->GetConstruct(15000)->note, QString());

    // An element added gives every construct a value: each construct keeps
    // its values' difference, not a copy of itself.
    const QString before = text(*g);
    auto added = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit"));
    added->Open();
    g->AddElement1(QStringLiteral("Eve"), QString(), 1);
    EXPECT_TRUE(added->Close());
    const QString after = text(*g);
    EXPECT_LT(added->BytesKept(), 100 * g->Constructs->Count());
    added->Apply();
    EXPECT_EQ(text(*g), before);
    added->Apply();
    EXPECT_EQ(text(*g), after);
    added->Apply();

    auto removed = fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit"));
    removed->Open();
    g->Constructs->Remove(19000);
    EXPECT_TRUE(removed->Close());
    EXPECT_LT(removed->BytesKept(), 2048);
    EXPECT_EQ(removed->ConstructsAfterApply(), g->Constructs->Count() + 1);
}

// Steps one after the other on the same construct, undone newest first and
// done again oldest first: a later step's Undo puts a copy of the construct
// in its place, and the earlier step reaches the copy.
TEST(GridUndoStep, StepsOnTheSameConstructUndoAndRedoInTurn) {
    auto g = fixture();
    // A rating set to one that differs from the one it holds.
    const auto rate = [](std::int64_t e) {
        return [e](tv::Grid& g) {
            const auto c = g.Constructs->GetConstruct(1);
            c->SetValStr(e, c->GetValStr(e, false) == QStringLiteral("1") ? QStringLiteral("5") : QStringLiteral("1"));
        };
    };
    const std::function<void(tv::Grid&)> changes[] = {
        rate(2),
        [](tv::Grid& g) { g.Constructs->GetConstruct(1)->note = QStringLiteral("late"); },
        rate(0),
    };
    QStringList texts{text(*g)};
    std::vector<fw::Ref<tv::GridUndoStep>> steps;
    for (const auto& change : changes) {
        steps.push_back(fw::Ref<tv::GridUndoStep>::make(g, QStringLiteral("Edit")));
        steps.back()->Open();
        change(*g);
        ASSERT_TRUE(steps.back()->Close());
        texts << text(*g);
    }
    for (int i = int(steps.size()) - 1; i >= 0; --i) {
        steps[std::size_t(i)]->Apply();
        EXPECT_EQ(text(*g), texts[i]) << i;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]->Apply();
        EXPECT_EQ(text(*g), texts[qsizetype(i) + 1]) << i;
    }
}

} // namespace
