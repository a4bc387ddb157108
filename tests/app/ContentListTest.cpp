#include "ContentKit.h"

#include <functional>

#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/RecordingStream.h"
#include "analysis/content/ContentLayoutException.h"
#include "collection/ui/ContentListBox.h"
#include "analysis/content/cContentC.h"
#include "collection/ui/GridsOpeners.h"
#include "analysis/content/cContentGroupC.h"
#include "analysis/content/cContentGroupE.h"
#include "framework/gui/CheckBox.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "support/Soon.h"
#include "util/StringU.h"

// The content list on the collection window's list box: population, groups,
// the layout text, undo, grades and texts, export, search and hostile layouts.
namespace {

using namespace tv;
using tvtest::ContentFixture;

const QString kStar = QStringLiteral("\u2739");

// The layouts as the undo steps were taken: each edit's step saves the list
// as it was just before the edit.
struct UndoSteps {
    GridContent& list;
    QStringList taken{};
    void take(const std::function<void()>& edit) {
        taken << list.Encode();
        edit();
    }
};

TEST_F(ContentFixture, PopulateListsEveryConstructGridByGridWithItsColumns) {
    addThree();
    auto& c = populate();
    EXPECT_EQ(lb().rowCount(), 9);
    EXPECT_EQ(lb().columnCount(), 9);
    EXPECT_EQ(lb().columnWidths().section(QLatin1Char(','), 5), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(lb().heading(0), QStringLiteral("   ID"));
    EXPECT_EQ(lb().heading(8), QStringLiteral("#   %"));
    EXPECT_EQ(lb().cell(0, 1), QStringLiteral("kind"));
    EXPECT_EQ(lb().cell(0, 2), QStringLiteral("cruel"));
    EXPECT_EQ(lb().cell(0, 3), QStringLiteral("warmth"));
    EXPECT_EQ(lb().cell(0, 4), QStringLiteral("first"));
    EXPECT_EQ(c.mCount, 9);
    EXPECT_EQ(rows().value(3), QStringLiteral("I\t1\t0\t"));
    EXPECT_EQ(c.EncodeLines().first(), QStringLiteral("O\t-1\t"));
    EXPECT_EQ(w->ContIndexText->text(), QStringLiteral("0/3"));
}

TEST_F(ContentFixture, AnElementListHasSevenColumnsAndNoReverse) {
    addThree();
    auto& c = populate(true);
    EXPECT_FALSE(c.mCon);
    EXPECT_EQ(lb().columnCount(), 7);
    EXPECT_EQ(lb().rowCount(), 12);
    EXPECT_EQ(lb().cell(1, 1), QStringLiteral("Ben"));
    EXPECT_FALSE(w->ContRevBut->isVisible());
}

TEST_F(ContentFixture, GroupingReversingAndTheLayoutLines) {
    addThree();
    auto& c = populate();
    select({1, 4});
    w->XChanged = false;
    c.DoGroup();
    // A change to the arrangement is a change to the collection.
    EXPECT_TRUE(w->XChanged);
    // The group stands where the topmost selected row was, collapsed, named
    // after its first child.
    ASSERT_EQ(lb().rowCount(), 8);
    EXPECT_EQ(rows().value(1), QStringLiteral("G\t2\t\tmood\t\tcalm\ttense"));
    EXPECT_EQ(rows().value(2), QStringLiteral("I\t0\t1\t"));
    EXPECT_EQ(rows().value(3), QStringLiteral("I\t1\t1\t"));
    c.DoReverse(7, QStringLiteral("Reverse"));
    EXPECT_EQ(rows().last(), QStringLiteral("I\t2\t2\t\tR"));
    EXPECT_EQ(lb().cell(7, 1), QStringLiteral("old"));
    // Reversing twice gives back the same line.
    c.DoReverse(7, QStringLiteral("Reverse"));
    EXPECT_EQ(rows().last(), QStringLiteral("I\t2\t2\t"));
}

TEST_F(ContentFixture, ElementGroupLinesHaveFiveFieldsAndConstructGroupLinesSeven) {
    addThree();
    populate(true);
    select({0});
    list().DoGroup();
    EXPECT_EQ(rows().first().split(QLatin1Char('\t')).size(), 5);
    w->DoContPopulate();   // discarded after the question
    answer.code = 1;
    w->DoContPopulate();
    EXPECT_FALSE(w->itsContent);
    populate();
    select({0});
    list().DoGroup();
    EXPECT_EQ(rows().first().split(QLatin1Char('\t')).size(), 7);
}

TEST_F(ContentFixture, NestedGroupsReadBackToTheSameText) {
    addThree();
    auto& c = populate();
    select({0, 1});
    c.DoGroup();            // row 0: inner (2 children)
    select({0, 1});
    c.DoGroup();            // row 0: outer holding inner and row "I 0 2"
    lb().setExpanded(0, true);
    lb().setExpanded(1, true);   // the inner group shows its rows
    select({0});
    c.DoGroup();            // a collapsed group holding the expanded outer group
    lb().setExpanded(0, true);   // top expanded, outer expanded inside it
    const QString before = c.Encode();
    c.Decode(before);
    EXPECT_EQ(c.Encode(), before);
    const auto top = c.GetCCG(0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->CountVisible(), lb().rowCount() - 6);
}

TEST_F(ContentFixture, EachUndoRestoresTheListAsItWasWhenItsStepWasTaken) {
    addThree();
    auto& c = populate();
    // The layout as each step was taken; changes between the steps that take
    // none (expanding, an index target, a sort) are undone with the step after.
    UndoSteps steps{c};
    QStringList& taken = steps.taken;
    const auto step = [&](const std::function<void()>& edit) { steps.take(edit); };
    step([&] { select({1, 2, 3}); c.DoGroup(); });
    lb().setExpanded(1, true);
    c.IndexSet(0, false);
    step([&] { c.DoReverse(3, QStringLiteral("Reverse")); });
    step([&] { select({5, 6}); c.DoGroup(); });
    lb().pressHeader(c.mColName);
    step([&] { select({0, 1}); c.DoGroup(); });
    step([&] { select({0}); c.DoUngroup(); });
    step([&] { c.DoReverse(-1, QStringLiteral("Reverse")); });
    ASSERT_EQ(c.UndoStack().size(), std::size_t(taken.size()));
    for (qsizetype k = taken.size() - 1; k >= 0; --k) {
        c.Undo();
        EXPECT_EQ(c.Encode(), taken[k]) << k;
    }
    EXPECT_TRUE(c.UndoStack().empty());
}

TEST_F(ContentFixture, MixedEditsInsideNestedGroupsUndoOneByOne) {
    addThree();
    auto& c = populate();
    const QString del(QChar(127));
    // The layout as each step was taken, with changes that take no step of
    // their own (expanding, an index target) between the steps.
    QStringList taken;
    const auto step = [&](const std::function<void()>& edit) {
        const std::size_t had = c.UndoStack().size();
        taken << c.Encode();
        edit();
        EXPECT_EQ(c.UndoStack().size(), had + 1) << taken.size();
    };
    step([&] { select({0, 1, 2, 3}); c.DoGroup(); });
    const auto outer = c.GetCCG(0);
    ASSERT_TRUE(outer);
    lb().setExpanded(0, true);
    step([&] { select({2, 3}); c.DoGroup(); });   // a group inside the expanded one
    const auto inner = c.GetCCG(2);
    ASSERT_TRUE(inner);
    c.IndexSet(3, false);
    step([&] { EXPECT_TRUE(c.DoGroupAppend(2, 4)); });   // a top-level row into the collapsed inner group
    lb().setExpanded(2, true);
    step([&] { select({4}); c.DoKey(del); });   // a row deleted inside the inner group
    step([&] { c.DoReverse(lb().rowCount() - 1, QStringLiteral("Reverse")); });
    lb().setExpanded(2, false);
    step([&] { c.DoReverse(2, QStringLiteral("Reverse")); });   // the collapsed inner group and its rows
    step([&] { EXPECT_TRUE(c.SetGroupNote(inner, QStringLiteral("inner note"))); });
    step([&] { select({lb().rowCount() - 2, lb().rowCount() - 1}); EXPECT_TRUE(c.DragReorder(1, 0)); });
    step([&] { select({c.FindItem(inner.get(), 0, false)}); c.DoUngroup(); });
    step([&] { select({2}); c.DoGroup(); });
    step([&] { select({0}); c.DoKey(del); });   // the outer group with everything in it
    const QString last = c.Encode();
    for (qsizetype k = taken.size() - 1; k >= 0; --k) {
        c.Undo();
        EXPECT_EQ(c.Encode(), taken[k]) << k;
    }
    EXPECT_TRUE(c.UndoStack().empty());
    // Redo gives every step back in turn, and they undo again as before.
    taken << last;
    for (qsizetype k = 1; k < taken.size(); ++k) {
        c.Redo();
        EXPECT_EQ(c.Encode(), taken[k]) << k;
    }
    EXPECT_EQ(c.RedoState(), QString());
    for (qsizetype k = taken.size() - 2; k >= 0; --k) {
        c.Undo();
        EXPECT_EQ(c.Encode(), taken[k]) << k;
    }
}

TEST_F(ContentFixture, StepsTakenAfterAnUndoRestoreAsWellAsTheFirstOnes) {
    addThree();
    auto& c = populate();
    // Expected layouts, one a step; an undo takes the newest one back.
    UndoSteps steps{c};
    QStringList& taken = steps.taken;
    const auto step = [&](const std::function<void()>& edit) { steps.take(edit); };
    const auto undo = [&] {
        c.Undo();
        EXPECT_EQ(c.Encode(), taken.takeLast()) << taken.size();
    };
    step([&] { select({6, 7, 8}); c.DoGroup(); });
    step([&] { select({0, 1}); c.DoGroup(); });
    undo();
    // The rows at the top now are new objects: the next step compares lines.
    step([&] { select({lb().rowCount() - 1}); c.DoGroup(); });
    lb().setExpanded(6, true);
    step([&] { c.DoReverse(7, QStringLiteral("Reverse")); });
    step([&] {
        lb().setCell(6, 3, QStringLiteral("typed"));
        c.CellAction(6, 3);
    });
    // The group's note is a step; an index target on the top rows changes
    // them above the next edit without a step of its own.
    step([&] { EXPECT_TRUE(c.SetGroupNote(c.GetCCG(6), QStringLiteral("a note"))); });
    c.IndexSet(0, false);
    step([&] { select({lb().rowCount() - 1}); c.DoUngroup(); });
    undo();
    step([&] { select({1, 2}); c.DoGroup(); });
    lb().pressHeader(c.mColName);
    step([&] { select({0}); c.DoUngroup(); });
    while (!taken.isEmpty())
        undo();
    EXPECT_TRUE(c.UndoStack().empty());
}

// What the list shows, row by row: depth, folder and expanded flags,
// selection and every cell.
QStringList shownRows(cListBox& l) {
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << QStringLiteral("%1 %2%3%4 ").arg(l.model().rowDepth(r)).arg(l.model().rowIsFolder(r)).arg(
                   l.model().expanded(r)).arg(l.model().selected(r)) + l.model().cell(r, -1);
    return out;
}

TEST_F(ContentFixture, AnUndoShowsWhatTheListBuiltAnewFromTheStepShows) {
    // Each case: edits before the step (some take steps of their own), then
    // the step's edit; the undo that follows may keep rows at either end.
    struct Case {
        const char* name;
        std::function<void(GridContent&, cListBox&)> before, edit;
    };
    const QString del(QChar(127));
    const auto sel = [](cListBox& l, std::initializer_list<int> rows) {
        for (int r = 0; r < l.rowCount(); ++r)
            l.setSelected(r, false);
        for (int r : rows)
            l.setSelected(r, true);
    };
    const auto nested = [&](GridContent& c, cListBox& l) {
        sel(l, {1, 2, 3, 4});
        c.DoGroup();
        l.setExpanded(1, true);
        sel(l, {3, 4});
        c.DoGroup();
        l.setExpanded(3, true);
    };
    const Case cases[] = {
        {"an edit inside nested groups", nested, [](GridContent& c, cListBox&) { c.DoReverse(4, QStringLiteral("Reverse")); }},
        {"a row appended to the inner group", nested,
         [](GridContent& c, cListBox& l) { EXPECT_TRUE(c.DoGroupAppend(3, l.rowCount() - 1)); }},
        {"rows dragged out of the inner group", nested,
         [&](GridContent& c, cListBox& l) {
             sel(l, {4, 5});
             EXPECT_TRUE(c.DragReorder(l.rowCount() - 2, -1));
         }},
        {"a row deleted inside the inner group", nested,
         [&](GridContent& c, cListBox& l) {
             sel(l, {5});
             c.DoKey(del);
         }},
        {"the inner group collapsed after the step", nested,
         [&](GridContent& c, cListBox& l) {
             c.UndoSave(QStringLiteral("Drag"));
             l.setExpanded(3, false);
         }},
        {"the outer group collapsed after a step inside it", nested,
         [&](GridContent& c, cListBox& l) {
             c.DoReverse(5, QStringLiteral("Reverse"));
             l.setExpanded(1, false);
         }},
        {"a group expanded after a sort, then a step at the end",
         [&](GridContent& c, cListBox& l) {
             sel(l, {0, 1, 2});
             c.DoGroup();
             l.pressHeader(c.mColName);
         },
         [&](GridContent& c, cListBox& l) {
             sel(l, {l.rowCount() - 1});
             c.DoGroup();
             l.setExpanded(0, !l.model().expanded(0));
         }},
        {"the last child of a group dragged out just below it",
         [&](GridContent& c, cListBox& l) {
             sel(l, {0, 1, 2});
             c.DoGroup();
             l.setExpanded(0, true);
         },
         [&](GridContent& c, cListBox& l) {
             sel(l, {3});
             EXPECT_TRUE(c.DragReorder(3, -1));
             EXPECT_EQ(l.model().rowDepth(3), 0);
         }},
        {"a top-level row deleted", nested,
         [&](GridContent& c, cListBox& l) {
             sel(l, {0});
             c.DoKey(del);
         }},
        {"a step that changed nothing", nested,
         [](GridContent& c, cListBox&) { c.UndoSave(QStringLiteral("Drag")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w = std::make_unique<tv::GridsWindow>();
        addThree();
        auto& c = populate();
        k.before(c, lb());
        c.IndexSet(6, false);
        const QString taken = c.Encode();
        k.edit(c, lb());
        // Selected rows that stay are deselected as a list built anew has them.
        sel(lb(), {0, lb().rowCount() - 1});
        c.Undo();
        EXPECT_EQ(c.Encode(), taken);
        const QStringList undone = shownRows(lb());
        const auto target = c.MatchTarget();
        c.Decode(c.Encode());
        EXPECT_EQ(shownRows(lb()), undone);
        EXPECT_EQ(c.MatchTarget() ? c.MatchTarget()->mGN : -1, target ? target->mGN : -1);
        // The step below restores as well, its rows compared by their lines.
        if (!c.UndoStack().empty()) {
            c.Undo();
            const QStringList again = shownRows(lb());
            c.Decode(c.Encode());
            EXPECT_EQ(shownRows(lb()), again);
        }
    }
}

TEST_F(ContentFixture, EveryGroupShowsItsCountAfterAnEditThatMovesItemsBetweenGroupsAndAfterItsUndo) {
    // Each case groups rows 0 and 1 first (then a second group for the
    // moves between groups); the edit moves items into, out of or between
    // groups; every group row then shows what counting all again shows.
    struct Case {
        const char* name;
        std::function<void(GridContent&)> edit;
    };
    const Case cases[] = {
        {"a top-level row appended to a collapsed group", [](GridContent& c) { EXPECT_TRUE(c.DoGroupAppend(0, 3)); }},
        {"a top-level row appended to an expanded group",
         [this](GridContent& c) {
             lb().setExpanded(0, true);
             EXPECT_TRUE(c.DoGroupAppend(0, 5));
         }},
        {"a child of one group appended to another",
         [this](GridContent& c) {
             select({1, 2});
             c.DoGroup();   // row 1
             lb().setExpanded(0, true);
             EXPECT_TRUE(c.DoGroupAppend(3, 1));
         }},
        {"a child of an expanded group grouped with a top-level row",
         [this](GridContent& c) {
             lb().setExpanded(0, true);
             select({2, 4});
             c.DoGroup();
         }},
    };
    addThree();
    auto& c = populate();
    const QString start = c.Encode();
    const auto percents = [&] {
        QStringList shown;
        for (int r = 0; r < lb().rowCount(); ++r)
            if (c.GetCCG(r))
                shown << QString::number(r) + QLatin1Char(':') + lb().cell(r, c.mColPercent);
        return shown;
    };
    const auto expectCounted = [&](const char* name, const char* when) {
        const QStringList shown = percents();
        ASSERT_FALSE(shown.isEmpty()) << name;
        c.UpDatePercent();
        EXPECT_EQ(shown, percents()) << name << ", " << when;
    };
    for (const Case& k : cases) {
        c.Decode(start);
        select({0, 1});
        c.DoGroup();
        k.edit(c);
        expectCounted(k.name, "after the edit");
        c.Undo();
        expectCounted(k.name, "after its undo");
    }
}

TEST(ContentListBoxRows, TheRowsKeptAtEitherEndAreCountedFromTheListBoxItself) {
    // Ten rows: a folder at 2 with two children shown (3, 4), the rest plain.
    struct Row {
        const char* name;
        std::function<void(cListBox&, ContentListBox&)> change;
        int top, bottom;
    };
    const Row rows[] = {
        {"cell texts and selection", [](cListBox& l, ContentListBox&) { l.setCell(5, 0, "x"); l.setSelected(5, true); },
         10, 10},
        {"a row inserted", [](cListBox& l, ContentListBox&) { l.insertRow(6, "new", 0); }, 6, 4},
        {"two rows removed", [](cListBox& l, ContentListBox&) { l.removeRows(6, 2); }, 6, 2},
        {"a folder collapsed", [](cListBox& l, ContentListBox&) { l.setExpanded(2, false); }, 3, 5},
        {"a folder removed with its children", [](cListBox& l, ContentListBox&) { l.removeRow(2); }, 2, 5},
        {"an object given to a row", [](cListBox&, ContentListBox& v) { v.setRowItem(8, nullptr); }, 8, 1},
        {"a sort", [](cListBox& l, ContentListBox&) { l.pressHeader(0); }, 0, 0},
        {"rows moved", [](cListBox& l, ContentListBox&) { l.setSelected(9, true); l.model().moveSelectedRows(0, -1); },
         0, 0},
        {"every row deleted", [](cListBox& l, ContentListBox&) { l.deleteAllRows(); }, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cListBox list(nullptr, QStringLiteral("Rows"));
        list.setHierarchical(true);
        list.model().setMultipleSelection(true);
        ContentListBox view(list);
        for (int r = 0; r < 8; ++r)
            r == 2 ? list.addFolder(QStringLiteral("folder")) : list.addRow(QString::number(r));
        list.ExpandRow.bind([&](int) {
            list.addRow(QStringLiteral("child a"));
            list.addRow(QStringLiteral("child b"));
        });
        list.setExpanded(2, true);
        ASSERT_EQ(list.rowCount(), 10);
        view.restartUnmoved();
        row.change(list, view);
        const UnmovedRows kept = view.unmoved();
        EXPECT_EQ(kept.top, row.top);
        EXPECT_EQ(kept.bottom, row.bottom);
    }
}

TEST_F(ContentFixture, UndoKeepsTheLastFiftyOneSnapshots) {
    addThree();
    auto& c = populate();
    QStringList after;
    for (int k = 0; k < 52; ++k) {
        c.DoReverse(k % 9, QStringLiteral("Reverse"));
        after << c.Encode();
    }
    EXPECT_EQ(c.UndoStack().size(), 51u);
    for (int k = 0; k < 51; ++k)
        c.Undo();
    EXPECT_EQ(c.Encode(), after.first());
    EXPECT_EQ(c.UndoState(), QString());
    c.Undo();
    EXPECT_EQ(c.Encode(), after.first());
    c.DoGroup();
    c.DoUngroup();
    EXPECT_EQ(c.UndoState(), QStringLiteral("Ungroup"));
    c.Undo();
    EXPECT_EQ(c.UndoState(), QStringLiteral("Group"));
}

TEST(ContentGrades, GradesByThirdsOfTheRanks) {
    struct Row {
        const char* name;
        std::vector<float> values;
        QStringList grades;
    };
    const Row rows[] = {
        {"distinct", {95, 90, 80, 70, 60, 50}, {"H", "H", "I", "I", "L", "L"}},
        {"tie within the top", {90, 80, 80, 70, 60, 50}, {"H", "H", "H", "I", "L", "L"}},
        {"long middle tie", {90, 50, 50, 50, 50, 10}, {"H", "I", "I", "I", "I", "L"}},
        {"three high", {80, 80, 80, 20}, {"H", "H", "H", "L"}},
        {"input order kept", {50, 95, 60, 90, 70, 80}, {"L", "H", "L", "H", "I", "I"}},
        {"empty", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GridContent::IndexCalc(row.values), row.grades);
    }
}

TEST_F(ContentFixture, NumberTextsOfIndexMatchAndPercent) {
    addThree();
    auto& c = populate();
    EXPECT_EQ(StringU::NStr(66.664, QStringLiteral("##0.00")), QStringLiteral(" 66.66"));
    EXPECT_EQ(StringU::NStr(66.664 + 0.002, QStringLiteral("##0.00")), QStringLiteral(" 66.67"));
    EXPECT_EQ(StringU::NStr(100, QStringLiteral("##0.00")), QStringLiteral("100.00"));
    EXPECT_EQ(StringU::NStr(5, QStringLiteral("##0.00")), QStringLiteral("  5.00"));
    EXPECT_EQ(c.GetPercentStr(-1, -1, QStringLiteral("###")), QStringLiteral("888 100.0"));
    EXPECT_EQ(c.GetPercentStr(5, 40, QStringLiteral("###")), QStringLiteral("  5  12.5"));
    // Nothing to take a share of: the count alone, no division by zero.
    EXPECT_EQ(c.GetPercentStr(5, 0, QStringLiteral("###")), QStringLiteral("  5 "));
    // The match prefix of a construct row against a reversed target.
    const auto target = std::dynamic_pointer_cast<cContentC>(c.GetCC(0));
    const auto row = std::dynamic_pointer_cast<cContentC>(c.GetCC(1));
    target->mRev = true;
    double m = 45;
    EXPECT_EQ(row->GetMatchPrefix(m, *target) + StringU::NStr(m, QStringLiteral("##0.00")), kStar + " 45.00");
    m = -45;
    EXPECT_EQ(row->GetMatchPrefix(m, *target) + StringU::NStr(m, QStringLiteral("##0.00")), QStringLiteral(" 45.00"));
    target->mRev = false;
    m = -45;
    EXPECT_EQ(row->GetMatchPrefix(m, *target), kStar);
}

TEST_F(ContentFixture, IndexingOneGridMarksTheTargetAndCountsTheGrid) {
    addThree();
    auto& c = populate();
    c.IndexSet(0, false);
    EXPECT_EQ(lb().cell(0, c.mColIndex), GridContent::kTarget);
    EXPECT_FALSE(lb().cell(1, c.mColIndex).isEmpty());
    EXPECT_TRUE(lb().cell(3, c.mColIndex).isEmpty());
    EXPECT_EQ(w->ContIndexText->text(), QStringLiteral("1/3"));
    // Every grid at once: the same construct is the target in each.
    c.IndexSet(0, true);
    EXPECT_EQ(w->ContIndexText->text(), QStringLiteral("3/3"));
    EXPECT_EQ(lb().cell(6, c.mColIndex), GridContent::kTarget);
    // The layout marks the indexed grids again when it is read, also for a
    // target inside a group (grid 1's, row 3 here).
    select({3, 4});
    c.DoGroup();
    const QString text = c.Encode();
    ASSERT_TRUE(text.contains(QStringLiteral("G\t2\t")));
    c.mGIndexed->setBits(false);
    c.Decode(text);
    EXPECT_EQ(c.mGIndexed->Count(), 3);
    EXPECT_EQ(w->ContIndexText->text(), QStringLiteral("3/3"));
}

TEST_F(ContentFixture, MergedConstructsAndElementsOfGroups) {
    const QStringList people{"Ann", "Ben"};
    for (int v : {1, 2, 4})
        w->AddGrid(tvtest::contentGrid(QStringLiteral("M%1").arg(v), people,
                                       {{"kind", "cruel", "warmth", "", {v, v}}}),
                   -1, QString());
    w->CountSame();
    auto& c = populate();
    select({0, 1, 2});
    c.DoGroup();
    select({0});
    const fw::Ref<Grid> made = c.ExportGrid(1 | 4, 0);
    ASSERT_EQ(made->Constructs->Count(), 1);
    const auto merged = made->Constructs->GetConstruct(0);
    EXPECT_EQ(merged->GetTypeCodeStr(), QStringLiteral("R"));
    EXPECT_EQ(merged->Weight, 3);
    // 2, 3 and 5 on 1..5: 3.33 rounds to 3.
    EXPECT_EQ(merged->GetValStr(0, false), QStringLiteral("3"));
    EXPECT_EQ(made->Data(QStringLiteral("Name")).toString(),
              QStringLiteral("Selected constructs from content analysis of Grids"));
}

TEST_F(ContentFixture, AMergeTakesEachScaleAsItIs) {
    const QStringList people{"Ann"};
    w->AddGrid(tvtest::contentGrid(QStringLiteral("Five"), people, {{"a", "b", "n", "", {4}}}), -1, QString());
    auto seven = tvtest::contentGrid(QStringLiteral("Seven"), people, {});
    auto c7 = fw::Ref<Ratings>::make();
    c7->Constructor(seven, 1, 1, 7, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("n"), QString());
    c7->SetValStr(0, QStringLiteral("7"));
    seven->Constructs->Push(c7);
    seven->ResetSorts(true, true);
    w->AddGrid(seven, -1, QString());
    w->CountSame();
    auto& c = populate();
    select({0, 1});
    c.DoGroup();
    select({0});
    const auto merged = c.ExportGrid(1 | 4, 0)->Constructs->GetConstruct(0);
    EXPECT_EQ(merged->GetValStr(0, false), QStringLiteral("7"));
    EXPECT_EQ(merged->GetEndValue(true), 7);
}

TEST_F(ContentFixture, ElementGroupsMergeToTheMeans) {
    auto g = tvtest::contentGrid(QStringLiteral("E"), {"Ann", "Ben"},
                                 {{"a", "b", "x", "", {2, 4}}, {"c", "d", "y", "", {4, 6 % 5}}});
    w->AddGrid(g, -1, QString());
    w->CountSame();
    auto& c = populate(true);
    select({0, 1});
    c.DoGroup();
    select({0});
    const fw::Ref<Grid> made = c.ExportGrid(1 | 4, 2);
    ASSERT_EQ(made->GetElements()->Count(), 1);
    EXPECT_EQ(made->GetElements()->GetElement(0)->Weight, 2);
    EXPECT_DOUBLE_EQ(made->Constructs->GetConstruct(0)->GetRawVal(0), 3);
}

TEST_F(ContentFixture, ExportIndentsMarksAndCountsEveryOptionSet) {
    addThree();
    auto& c = populate();
    select({0, 1});
    c.DoGroup();
    select({0, 1});
    c.DoGroup();   // depth 2 below the outer group
    const auto outer = c.GetCCG(0);
    outer->mNote = QStringLiteral("a\tb\nc");
    c.IndexSet(2, false);
    for (int options = 0; options < 8; ++options) {
        SCOPED_TRACE(options);
        select({0, 3});
        const QString text = c.ExportTS(options, QStringLiteral(">"));
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(c.ExportCount(options), lines.size() - 1);
    }
    const QString text = c.ExportTS(0, QStringLiteral(">"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("ID\tLHP\tRHP\tName\tNote"));
    EXPECT_EQ(lines[1], QStringLiteral("Group\tkind\tcruel\twarmth\ta b c\t"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(">>G0\t")));
    w->ContIndexCB->setValue(true);
    w->mData[QStringLiteral("ContentExport")] = QStringLiteral("0\t\t\t  | ");
    select({0, 2, 3});
    const QString copied = c.CopyText();
    EXPECT_FALSE(copied.contains(kStar));
    EXPECT_TRUE(copied.contains(QStringLiteral("****")));
}

TEST_F(ContentFixture, SearchPlainAndPatterns) {
    addThree();
    auto& c = populate();
    EXPECT_TRUE(c.DoFind({QStringLiteral("young")}, true, true, false, false, false));
    EXPECT_TRUE(lb().selected(2));
    EXPECT_FALSE(lb().selected(0));
    EXPECT_TRUE(c.DoFind({QStringLiteral("^Yo")}, true, true, true, false, false));
    EXPECT_TRUE(lb().selected(2) && lb().selected(5) && lb().selected(8));
    EXPECT_FALSE(lb().selected(0));
    // A pattern that does not compile: said so, the selection as it was.
    QString error;
    EXPECT_FALSE(c.DoFind({QStringLiteral("([")}, true, true, true, false, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(lb().selected(2));
    // A run the engine gives up on is no match, and it ends.
    select({0});
    c.DoGroup();
    std::dynamic_pointer_cast<cContentGroupC>(c.GetCCG(0))->mLHP = QString(40, QLatin1Char('a')) + QLatin1Char('!');
    EXPECT_TRUE(c.DoFind({QStringLiteral("(a+)+$")}, true, true, true, false, false));
    EXPECT_FALSE(lb().selected(0));
}

TEST_F(ContentFixture, AGroupIsNeverAppendedOrDroppedIntoItself) {
    addThree();
    auto& c = populate();
    select({0, 1});
    c.DoGroup();   // row 0
    lb().setExpanded(0, true);
    select({3});
    c.DoGroup();   // row 3: a second group
    const QString before = c.Encode();
    const std::size_t steps = c.UndoStack().size();
    // The first group into its own child: refused.
    select({0});
    EXPECT_FALSE(c.DoGroupAppend(0, 0));
    EXPECT_EQ(c.UndoStack().size(), steps);
    // Appending is an edit like the others: one step, and Undo takes it back.
    EXPECT_TRUE(c.DoGroupAppend(3, 0));
    EXPECT_NE(c.Encode(), before);
    EXPECT_EQ(c.UndoStack().size(), steps + 1);
    EXPECT_EQ(c.UndoState(), QStringLiteral("Append"));
    c.Undo();
    EXPECT_EQ(c.Encode(), before);
}

TEST(ContentLayoutRefusals, HostileRecordsAreRefusedWithTheirLine) {
    tvtest::initHelpers();
    const QStringList people{"Ann", "Ben"};
    QList<fw::Ref<Grid>> grids{tvtest::contentGrid("A", people, {{"a", "b", "n", "", {1, 2}}}),
                               tvtest::contentGrid("B", people, {{"a", "b", "n", "", {1, 2}}})};
    QStringList deep{QStringLiteral("A\tP\tC\t2\t1"), QStringLiteral("0\t1"), QStringLiteral("O\t-1\t")};
    for (int k = 0; k < 100000; ++k)
        deep << QStringLiteral("G\t1\t\tg\t\t\t");
    deep << QStringLiteral("I\t0\t0\t");
    struct Row {
        const char* name;
        QStringList lines;
        const char* line;
    };
    const QString head = QStringLiteral("A\tP\tC\t2\t1");
    const Row rows[] = {
        {"grid 7 of 2", {head, "0\t1", "O\t-1\t", "I\t7\t0\t"}, "line 4:"},
        {"a billion children", {head, "0\t1", "O\t-1\t", "G\t1000000000\t\tg\t\t\t", "I\t0\t0\t"}, "line 4:"},
        {"not a number", {head, "0\t1", "O\t-1\t", "I\tx\t0\t"}, "line 4:"},
        {"grid line", {head, "0\tx", "O\t-1\t"}, "line 2:"},
        {"item outside", {head, "0\t1", "O\t-1\t", "I\t0\t5\t"}, "line 4:"},
        {"short group", {head, "0\t1", "O\t-1\t", "G\t2\t\tg\t\t\t", "I\t0\t0\t"}, "line"},
        {"nested deep", deep, "nested"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* list = new cListBox(nullptr, QStringLiteral("L"));
        ContentListBox view(*list);
        ContentHost host;
        try {
            GridContent::FromRecord(view, host, row.lines, grids);
            ADD_FAILURE() << "read";
        } catch (const ContentLayoutException& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(row.line))) << e.message().toStdString();
        }
        EXPECT_EQ(list->rowCount(), 0);
        delete list;
    }
}

} // namespace

namespace {

using namespace tv;
using tvtest::ContentFixture;

TEST_F(ContentFixture, AfterSocioModeShowsAndADoubleClickedMatchCellIsTheTarget) {
    addThree();
    auto& c = populate();
    EXPECT_TRUE(lb().cell(0, c.mColMode).isEmpty());
    c.SocioHasRun(tvtest::matchedSocio(c));
    EXPECT_FALSE(lb().cell(0, c.mColMode).isEmpty());
    EXPECT_TRUE(lb().cell(0, c.mColMatch).isEmpty());
    // The Match cell of row 3 remembered by a click, then double-clicked.
    c.mLastClickR = 3;
    c.mLastClickC = c.mColMatch;
    c.DoubleClick();
    EXPECT_EQ(lb().cell(3, c.mColMatch), GridContent::kTarget);
    EXPECT_FALSE(lb().cell(0, c.mColMatch).isEmpty());
    EXPECT_EQ(c.EncodeLines().first(), QStringLiteral("O\t1\t0"));
    // Sorting by Match puts the target first, whichever row it is compared with.
    int result = 0;
    EXPECT_TRUE(c.CompareRows(3, 0, c.mColMatch, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(c.CompareRows(0, 3, c.mColMatch, result));
    EXPECT_EQ(result, 1);
    // Aligning to a row leaves exactly the reversed rows selected, never the reference.
    c.DoAlign(0, false);
    EXPECT_FALSE(lb().selected(0));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Align"));
    // The record says the list was matched.
    EXPECT_TRUE(c.EncodeRecord({"0", "1", "2"}).first().startsWith(QStringLiteral("A\tS\tC\t")));
    // Undo makes the rows anew: the target is the new row of its grid and item.
    c.Undo();
    ASSERT_TRUE(c.MatchTarget());
    EXPECT_EQ(c.MatchTarget(), c.GetCC(3));
    EXPECT_EQ(lb().cell(3, c.mColMatch), GridContent::kTarget);
}

TEST_F(ContentFixture, ColumnSettingsRememberHiddenWidthsAndClasses) {
    addThree();
    auto& c = populate();
    // Name and Note are shown on a new list.
    const QString fresh0 = c.CListGet();
    EXPECT_TRUE(fresh0.endsWith(QStringLiteral("\t3")));
    // Hidden columns are kept at their remembered widths.
    EXPECT_EQ(fresh0.section(QLatin1Char(','), c.mColIndex, c.mColIndex), c.mWidIndex);
    w->ContIndexCB->setValue(true);
    EXPECT_EQ(lb().columnWidths().section(QLatin1Char(','), c.mColIndex, c.mColIndex), c.mWidIndex);
    w->ContNameCB->setValue(false);
    EXPECT_EQ(lb().columnWidths().section(QLatin1Char(','), c.mColName, c.mColName), QStringLiteral("0"));
    EXPECT_EQ(c.mWidName, QStringLiteral("4*"));
    c.DoClassAdd(QStringLiteral("0\t\t1"), true);
    c.DoClassAdd(QStringLiteral("0\t\t1"), true);
    EXPECT_EQ(lb().columnCount(), 10);
    const QString saved = c.CListGet();
    EXPECT_TRUE(saved.endsWith(QStringLiteral("\t6\t0\t\t1"))) << saved.toStdString();
    // Restored on a fresh list: the class column, the boxes, the widths.
    answer.code = 1;
    w->DoContPopulate();
    auto& fresh = populate();
    fresh.CListSet(saved);
    EXPECT_EQ(lb().columnCount(), 10);
    EXPECT_TRUE(w->ContIndexCB->value());
    EXPECT_FALSE(w->ContNameCB->value());
    EXPECT_EQ(fresh.CListGet(), saved);
    fresh.DoClassDelete(QStringLiteral("0\t\t1"), true);
    EXPECT_EQ(lb().columnCount(), 9);
    // A class the window's menu no longer offers loses its column.
    fresh.DoClassAdd(QStringLiteral("0\t\t1"), true);
    EXPECT_TRUE(fresh.ClassShowing(QStringLiteral("0\t\t1")));
    fresh.ClassMenuChanged();
    EXPECT_FALSE(fresh.ClassShowing(QStringLiteral("0\t\t1")));
    EXPECT_EQ(lb().columnCount(), 9);
}

TEST_F(ContentFixture, DroppingRowsIntoACollapsedGroupPutsThemFirst) {
    addThree();
    auto& c = populate();
    select({0});
    c.DoGroup();   // row 0, one child
    select({4, 5});
    // Counted after the moved rows left: the group is still row 0.
    EXPECT_TRUE(c.DragReorder(3, 0));
    EXPECT_EQ(lb().rowCount(), 7);
    EXPECT_EQ(rows().value(1), QStringLiteral("I\t1\t1\t"));
    EXPECT_EQ(rows().value(2), QStringLiteral("I\t1\t2\t"));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Drag"));
    for (int r = 0; r < lb().rowCount(); ++r)
        EXPECT_FALSE(lb().selected(r));
    // A group dropped into its own child is refused, with no undo step.
    lb().setExpanded(0, true);
    select({0});
    const std::size_t steps = c.UndoStack().size();
    EXPECT_FALSE(c.DragReorder(1, 1));
    EXPECT_EQ(c.UndoStack().size(), steps);
}

TEST_F(ContentFixture, DumpLBFitsTheColumnsToTheirWidestCells) {
    addThree();
    populate();
    fw::ListBox& list = lb();
    tvtest::RecordingStream out(QStringLiteral("-0"));
    w->DumpLB(list, out);
    const QStringList lines = out.text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[2], list.columnWidths());
    EXPECT_EQ(lines[0].size(), 4 * list.columnCount());
    EXPECT_FALSE(lines[2].section(QLatin1Char(','), -1).endsWith(QLatin1Char('*')));
}

} // namespace

namespace {

using namespace tv;
using tvtest::ContentFixture;

TEST_F(ContentFixture, ACollectionWhoseContentRecordDoesNotReadOpensWithoutIt) {
    RegisterGridsOpeners();
    const fw::FolderItem study = root.child(QStringLiteral("Study"));
    for (int g = 0; g < 2; ++g)
        write(study, QStringLiteral("g%1.tgrid").arg(g),
              tvtest::contentGrid(QStringLiteral("G%1").arg(g), {"Ann", "Ben"}, {{"a", "b", "n", "", {1, 2}}})
                  ->Encode(QString())
                  .toUtf8());
    w->DoOpenFolder(study);
    populate();
    const fw::FolderItem file = study.child(QStringLiteral("study.tgrids"));
    answer.path = file.nativePath();
    w->DoSave(true);
    answer.path.clear();
    QByteArray bytes = read(file);
    ASSERT_TRUE(bytes.contains("\nI\t1\t0\t\n"));
    bytes.replace("\nI\t1\t0\t\n", "\nI\t7\t0\t\n");
    write(study, QStringLiteral("study.tgrids"), bytes);
    w.reset();
    closeAll();
    dialogs.clear();
    App().OpenFile(file);
    GridsWindow* again = nullptr;
    for (fw::Window* other : fw::Window::windows())
        if (auto* g = dynamic_cast<GridsWindow*>(other))
            again = g;
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->itsContent);
    EXPECT_EQ(again->LFiles->rowCount(), 2);
    // The refusal names the line of the file, as the reader's others do.
    const qsizetype line = bytes.left(bytes.indexOf("\nI\t7\t0\t\n") + 1).count('\n') + 1;
    const QString reason = QStringLiteral("line %1: grid 7 is not one of the 2 grids").arg(line);
    bool said = false;
    for (const auto& d : dialogs)
        said = said || d.explanation.contains(reason);
    EXPECT_TRUE(said) << reason.toStdString();
    EXPECT_EQ(read(file), bytes);
}

} // namespace

namespace {

using namespace tv;
using tvtest::ContentFixture;

TEST_F(ContentFixture, SortingByIndexPutsUnindexedRowsFirstAndTheTargetsLast) {
    addThree();
    auto& c = populate();
    c.IndexSet(0, false);   // grid 0 indexed against its first construct
    lb().pressHeader(c.mColIndex);
    QStringList firsts;
    for (int r = 0; r < lb().rowCount(); ++r)
        firsts << lb().cell(r, c.mColIndex).left(1);
    // No index (grids 1 and 2), then the grades, then the mark.
    EXPECT_EQ(firsts.mid(0, 6), QStringList(6, QString()));
    EXPECT_EQ(lb().cell(8, c.mColIndex), GridContent::kTarget);
    // Names are left to the list box's own comparison.
    int result = 0;
    EXPECT_FALSE(c.CompareRows(0, 1, c.mColName, result));
}

// The heading strip explains each column where the pointer rests; the
// Index and Mode headings also credit the sources of their measures. The
// moves go to the heading itself, as the pointer's would.
TEST_F(ContentFixture, HeadingTooltipsFollowThePointerOverTheHeading) {
    addThree();
    w->showWindow();
    w->Update(4);
    auto& c = populate();
    // Every optional column shown, as its box would show it.
    for (const char* column : {"Index", "Match", "Mode", "Percent"})
        c.ChangeColWidth(QString::fromLatin1(column), true);
    QHeaderView* header = lb().view()->header();
    ASSERT_TRUE(header->isVisible());
    const struct {
        const char* name;
        int column;
        QString tip;
    } rows[] = {
        {"identifier", 0, QStringLiteral("Identifier of grid or group")},
        {"left pole", 1, QStringLiteral("Left hand pole name of construct or group")},
        {"name", c.mColName, QStringLiteral("Name of construct or group")},
        {"note", c.mColNote, QString()},
        {"index", c.mColIndex,
         QStringLiteral("Indices of relevance of construct to target construct indicated by ") + GridContent::kTarget},
        {"match", c.mColMatch,
         QStringLiteral("Match between construct and target construct indicated by ") + GridContent::kTarget},
        {"mode", c.mColMode,
         QStringLiteral("Mean match between construct and most closely matched construct in each of the other grids")},
        {"percent", c.mColPercent, QStringLiteral("Number and percentage of total constructs in a group")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GT(header->sectionSize(row.column), 4);
        const QPoint at(header->sectionViewportPosition(row.column) + header->sectionSize(row.column) / 2, 5);
        QTest::mouseMove(header->viewport(), at);
        QApplication::processEvents();
        EXPECT_EQ(c.HeadingTip(header->viewport()->mapTo(&lb(), at).x(), header->viewport()->mapTo(&lb(), at).y()),
                  row.tip);
        if (row.tip.isEmpty()) {
            // An empty tip hides the shown one (after the tip's own fade).
            for (int i = 0; i < 200 && QToolTip::isVisible(); ++i)
                QTest::qWait(10);
            EXPECT_FALSE(QToolTip::isVisible());
        } else
            EXPECT_EQ(QToolTip::text(), row.tip);
    }
    // Below the heading strip nothing is explained.
    EXPECT_EQ(c.HeadingTip(10, 16), QString());
}

} // namespace

namespace {

using namespace tv;

// The grid made of the content list's selection has no file: its window
// opens marked changed, so that its close asks and the keep has it.
TEST_F(ContentFixture, TheGridMadeOfTheSelectionOpensMarkedChanged) {
    for (int v : {1, 2})
        w->AddGrid(tvtest::contentGrid(QStringLiteral("M%1").arg(v), {"Ann", "Ben"},
                                       {{"kind", "cruel", "warmth", "", {v, v}}}),
                   -1, QString());
    w->CountSame();
    auto& c = populate();
    select({0});
    const qsizetype before = GridWindow::OpenWindows().size();
    ASSERT_TRUE(c.ExportGrid(1 | 4, 0));
    ASSERT_EQ(GridWindow::OpenWindows().size(), before + 1);
    const fw::Ref<GridWindow> made = GridWindow::OpenWindows().last();
    EXPECT_SOON(made->window()->isWindowModified());
    made->Changed = false;
    made->Close();
}

} // namespace
