// The grid's keyed changes gSet and gLoad: keys by count, errors with the
// call as their message, one undo step per change of a windowed grid, and
// loading that leaves the grid as it was when the text is no grid.
#include <gtest/gtest.h>

#include "analysis/RunSortsGuard.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/GridException.h"
#include "grid/GridWindowInterface.h"
#include "grid/GridKeysKit.h"

namespace {

using tvtest::KeyedGrid;

// A window that records what the grid asks of it.
class EditRecordingWindow : public tv::GridWindowInterface {
public:
    void InitFromGrid() override {}
    // Counts redraws instead of drawing. The last test reads the count to tell a run that changed
    // the grid from one that did not.
    void Refresh() override { ++fills; }
    void Show() override {}
    void setTitle(const QString&) override {}
    QString Title() const override { return {}; }
    void Close() override {}
    // Notes the caption, then hands the change to the base class. This override does not run the
    // change itself, so without that call an edit would be recorded but not carried out.
    void KeyedEdit(const QString& caption, const std::function<void()>& change) override {
        steps << caption;
        GridWindowInterface::KeyedEdit(caption, change);
    }
    QStringList steps;
    int fills = 0;
};

// Returns the window as its own class, because steps and fills are declared there and not in the
// interface.
fw::Ref<EditRecordingWindow> attachWindow(const fw::Ref<tv::Grid>& g) {
    auto w = fw::Ref<EditRecordingWindow>::make();
    g->setItsWindow(w);
    return w;
}

// Builds the dictionaries that calls such as NewE and E name by their key in k.h. Keys are read as
// Latin-1, so a literal with other characters would come out garbled.
fw::Ref<fw::Dictionary> dictionaryOf(std::initializer_list<std::pair<const char*, fw::Variant>> entries) {
    auto d = fw::Dictionary::create();
    for (const auto& [key, value] : entries)
        d->setValue(QString::fromLatin1(key), value);
    return d;
}

TEST(GridUpdate, FailuresCarryTheCallAndTheirReason) {
    // Ten elements make 0 to 9 the valid range, which the message for RemoveE 99 has to quote.
    KeyedGrid k(tvtest::smallGrid({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
    struct Row {
        QStringList call;
        QString expected;
    } rows[] = {
        {{"Foo", "1", "2"}, "GridException: gSet(Foo, 1, 2)"},
        {{"Foo"}, "GridException: gSet(Foo)"},
        {{"V", "0", "0", "1", "2"}, "GridException: gSet(V, 0, 0, 1, 2)"},
        {{"RemoveE", "99"}, "OutOfBoundsException: gSet(RemoveE, 99): Index 99 is out of bounds (0 to 9)"},
        {{"NewE", "nobody"}, "KeyNotFoundException: gSet(NewE, nobody): The key \"nobody\" is not in the dictionary"},
    };
    // The rows share this grid and its text is compared once, after the loop: a failing call that
    // still changed something shows there, but not which row it was.
    const QString before = k.g->Encode(QString());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call.join(' ').toStdString());
        EXPECT_EQ(tvtest::failure([&] { k.set(row.call); }), row.expected);
    }
    EXPECT_EQ(k.g->Encode(QString()), before);
    // String without a text after it is an error of the call and throws; a text that is no grid
    // gives a return code instead.
    EXPECT_EQ(tvtest::failure([&] { k.load({"String"}); }), "GridException: gLoad(String)");
}

TEST(GridUpdate, KeyedValuesAndItems) {
    KeyedGrid k(tvtest::smallGrid());
    k.set({});   // nothing, no error
    k.set({"Focus", "1,2"});
    EXPECT_EQ(k.g->Data("Focus").toString(), "1,2");
    // Setting an entry to its default drops it rather than storing it.
    k.set({"Focus", k.g->DataDefault("Focus").toString()});
    EXPECT_FALSE(k.g->DataExists("Focus"));
    k.set({"Mood", "calm"});
    EXPECT_EQ(k.g->Data("Mood").toString(), "calm");
    k.set({"Mood", ""});
    EXPECT_FALSE(k.g->DataExists("Mood"));

    // With I, the name and the value are trimmed. Focus is stored as _Focus, so the grid's own
    // Focus entry stays absent, while Mood below keeps its name.
    k.set({"I", " Focus ", "1,2"});
    EXPECT_EQ(k.g->Data("_Focus").toString(), "1,2");
    EXPECT_FALSE(k.g->DataExists("Focus"));
    k.set({"I", "Mood", " calm "});
    EXPECT_EQ(k.g->Data("Mood").toString(), "calm");
}

TEST(GridUpdate, ElementsAndConstructs) {
    KeyedGrid k(tvtest::smallGrid());
    k.h->setValue("anon", dictionaryOf({{"Note", "n"}}));
    k.h->setValue("eve", dictionaryOf({{"Name", "Eve"}, {"Select", true}}));
    k.set({"NewE", "anon"});
    EXPECT_EQ(k.g->Elements->Count(), 4) << "an element without a name is not added";
    // With a position given, even an element without a name is added. That makes five elements, so
    // eve, added at the end, gets index 5 and an open rating there.
    k.set({"NewE", "0", "anon"});
    EXPECT_EQ(k.g->Elements->GetElement(0)->name, QString());
    k.set({"NewE", "eve"});
    EXPECT_EQ(k.g->Elements->GetElement(5)->name, "Eve");
    EXPECT_EQ(k.g->Constructs->GetConstruct(0)->GetRawValStr(5), "?");
    k.set({"RemoveE", "0"});
    EXPECT_EQ(k.g->Elements->Count(), 5);

    k.h->setValue("rating", dictionaryOf({{"Type", "Rating"}, {"Name", "new"}}));
    k.h->setValue("x", dictionaryOf({{"Type", "X"}}));
    k.set({"NewC", "rating"});
    EXPECT_EQ(k.g->Constructs->Count(), 4);
    // Type X adds nothing and raises no error, so the count stays at 4 and index 3 is still the
    // new rating when RemoveC takes it out.
    k.set({"NewC", "x"});
    EXPECT_EQ(k.g->Constructs->Count(), 4);
    k.set({"RemoveC", "3"});
    EXPECT_EQ(k.g->Constructs->Count(), 3);

    k.set({"SelectE", "all"});
    EXPECT_EQ(k.g->Elements->GetNSelected(true), 5);
    // A list replaces the selection instead of adding to it: of the five selected before, 1 and 3
    // remain.
    k.set({"SelectE", "1\t3"});
    EXPECT_EQ(k.g->Elements->GetSelectStr(true, "\t"), "1\t3");
    k.set({"SelectC", "2", "true"});
    EXPECT_TRUE(k.g->Constructs->GetConstruct(2)->Selected());

    k.h->setValue("renamed", dictionaryOf({{"Name", "Zed"}}));
    k.set({"E", "1", "renamed"});
    EXPECT_EQ(k.g->Elements->GetElement(1)->name, "Zed");
}

TEST(GridUpdate, MovesElementsWithTheirValuesAsConstructsMove) {
    KeyedGrid k(tvtest::smallGrid());
    const QStringList before = tvtest::column(k.g, 0);
    // No target is given, so the listed elements go to the front in their order: 2, 3, 0, 1. Each
    // construct's values must follow, or ratings would end up under the wrong names.
    k.set({"MoveE", "2\t3"});
    EXPECT_EQ(k.g->Elements->GetNames(), (fw::Array<QString>{"Cara", "Dan", "Ann", "Ben"}));
    EXPECT_EQ(tvtest::column(k.g, 0), (QStringList{before[2], before[3], before[0], before[1]}));
    k.set({"MoveC", "2"});
    EXPECT_EQ(k.g->Constructs->GetConstruct(0)->GetEndStr(false, true), "slow");
}

TEST(GridUpdate, SingleValuesByTextRawAndEnd) {
    KeyedGrid k(tvtest::smallGrid());
    // 16386 is 16384 + 2: the call reaches construct 2 and leaves it reversed.
    k.set({"V", "16386", "0", "2"});
    EXPECT_TRUE(tvtest::reversed(k.g, 2));
    k.set({"V", "2", "0", "9"});
    EXPECT_EQ(k.g->Constructs->GetConstruct(2)->GetRawValStr(0), "?") << "outside the scale";
    k.set({"RawV", "2", "0", "3"});
    EXPECT_EQ(k.g->Constructs->GetConstruct(2)->GetRawValStr(0), "3");
    k.set({"EndV", "2", "1", "true"});
    EXPECT_EQ(k.g->Constructs->GetConstruct(2)->GetValStr(1, true), "5");
    // The same end as in the call before, but with the construct addressed reversed: it is now the
    // opposite pole, stored as raw 0.
    k.set({"EndV", "16386", "1", "true"});
    EXPECT_EQ(k.g->Constructs->GetConstruct(2)->GetRawValStr(1), "0");
}

TEST(GridUpdate, LoadReadsIntoANewGridAndKeepsTheOldOneOnFailure) {
    KeyedGrid k(tvtest::smallGrid());
    const QString six = tvtest::smallGrid({"a", "b", "c", "d", "e", "f"})->Encode(QString());
    const QString before = k.g->Encode(QString());
    EXPECT_EQ(k.load({"String", "not a grid"}), 1);
    EXPECT_EQ(k.g->Encode(QString()), before);
    // A missing entry, and one that holds no grid, both give 0, as a successful load does further
    // down. The code alone does not tell whether a grid was read, so the grid itself is compared.
    EXPECT_EQ(k.load({"Data", "absent"}), 0);
    k.h->setValue("nogrid", dictionaryOf({{"Name", "x"}}));
    EXPECT_EQ(k.load({"Data", "nogrid"}), 0);
    EXPECT_EQ(k.g->Encode(QString()), before);

    // Six elements against a limit of five gives 2. The limit is no part of the encoded text, so
    // the comparison with the earlier text still holds.
    k.set({"LimitE", "5"});
    EXPECT_EQ(k.load({"String", six}), 2);
    // The native reader refuses a grid over the limit before it makes one:
    // nothing was read, and the grid is not emptied.
    EXPECT_EQ(k.g->Encode(QString()), before);
    EXPECT_EQ(k.g->mLimitE, 5);
    EXPECT_EQ(k.g->gLoad({}, k.h, k.v), 0);

    KeyedGrid from(tvtest::smallGrid({"p", "q"}));
    from.get({"Grid", "d"});
    k.h->setValue("two", from.h->value("d"));
    EXPECT_EQ(k.load({"Data", "two"}), 0);
    EXPECT_EQ(k.g->Elements->GetNames(), (fw::Array<QString>{"p", "q"}));
}

TEST(GridUpdate, AChangeOfAWindowedGridIsOneUndoStepAndMarksItChanged) {
    KeyedGrid k(tvtest::smallGrid());
    auto w = attachWindow(k.g);
    k.set({"LimitE", "9"});
    k.set({"Save"});
    EXPECT_TRUE(w->steps.isEmpty()) << "limits and saves change nothing to undo";
    EXPECT_FALSE(w->Changed);
    k.set({"V", "0", "0", "2"});
    EXPECT_EQ(w->steps.size(), 1);
    EXPECT_TRUE(w->Changed);
    k.load({"String", "not a grid"});
    EXPECT_EQ(w->steps.size(), 1) << "nothing read, nothing to undo";
}

TEST(GridUpdate, TheEndOfARunGivesTheWindowItsOrderListsBack) {
    auto g = tvtest::smallGrid();
    auto w = attachWindow(g);
    g->Elements->GetElement(1)->setSelected(true);
    // Called for its side effect: asking with the flag leaves construct 2 reversed, a state the
    // run has to give back.
    g->Constructs->GetConstruct(2 + tv::kReversedFlag);   // the window shows construct 2 reversed
    {
        // The guard must exist before the run touches the order lists, and the inner block ends
        // its life, so the checks after it see what it restored.
        tv::RunSortsGuard keep(g);
        KeyedGrid k(g);
        k.get({"MatchC", "0", "1"});
        k.get({"V", "2", "0"});
        EXPECT_EQ(g->Getne(), 1) << "the run sees its own lists";
    }
    EXPECT_EQ(g->Getne(), 4);
    EXPECT_TRUE(tvtest::reversed(g, 2));
    EXPECT_EQ(w->fills, 0);
    {
        tv::RunSortsGuard keep(g);
        KeyedGrid k(g);
        // Removing an element leaves three, so lists kept for four cannot be put back. The count
        // of fills started at 0, so 1 means a single redraw for the whole run.
        k.set({"RemoveE", "0"});
    }
    EXPECT_EQ(w->fills, 1) << "a changed grid is shown afresh";
    EXPECT_EQ(g->Getne(), 3) << "the old lists no longer fit: every element";
}

} // namespace
