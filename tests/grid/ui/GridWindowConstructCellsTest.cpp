// Editing the grid window's construct list in place: what is typed into a
// cell is stored under one undo step that undoes to the grid's exact text
// (and an edit that changes nothing leaves no step and no change), the menu
// of values, the output box, Tab from cell to cell and past the last row, and
// the delete keys.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "framework/core/Numbers.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/Ratings.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/GridWindow.h"
#include "support/DialogAnswers.h"
#include "support/Soon.h"

namespace {

using tvtest::ConstructsPage;

// Ann, Ben, Cara and Dan on three scales 1..5: "kind–cruel", "calm–tense"
// and "slow–quick". Dan, the last element, is chosen: he holds 4, 5 and 1.
using tvtest::threeConstructs;

// Every typed edit of row 1 ("calm–tense"): what is stored and shown, and
// whether it is an undo step, which then undoes to the grid's exact text; an
// edit that changes nothing leaves no step and the window unchanged.
TEST(GridWindowConstructCells, TypedEditsAreStoredAndUndoExactly) {
    using C = tv::Construct;
    const auto left = [](C& c) { return c.GetEndRangeStr(false); };
    const auto right = [](C& c) { return c.GetEndRangeStr(true); };
    const auto weight = [](C& c) { return fw::str(c.Weight); };
    const auto level = [](C& c) { return fw::str(double(c.Priority())); };
    const struct Row {
        const char* name;
        int column;
        QString typed;
        std::function<QString(C&)> stored;
        QString expected;
        bool step;
        std::function<void(C&)> before = {};
    } rows[] = {
        {"left pole", 1, "warm", left, "warm", true},
        {"same left pole", 1, "calm", left, "calm", false},
        {"left pole in capitals", 1, "CALM", left, "CALM", true},
        {"left pole with blanks around", 1, "  cool ", left, "cool", true},
        {"right pole", 2, "wound up", right, "wound up", true},
        {"same right pole with blanks", 2, " tense ", right, "tense", false},
        {"name", 3, "Mood", [](C& c) { return c.GetNameStr(); }, "Mood", true},
        {"note", 4, "asked twice", [](C& c) { return c.note; }, "asked twice", true},
        {"empty note left empty", 4, "", [](C& c) { return c.note; }, "", false},
        {"weight", 5, "2.5", weight, "2.5", true},
        {"same weight written otherwise", 5, "1.0", weight, "1", false},
        {"weight that is a word", 5, "heavy", weight, "0", true},
        // A level is a whole number: the point is refused as it is typed and
        // kept, so that the cell is refused, never read as 29.
        {"level typed with a point", 6, "2.9", level, "0", false},
        {"level above 100", 6, "150", level, "100", true},
        {"level below 0", 6, "-3", level, "100", true},
        {"same level", 6, "0", level, "0", false},
        {"level 100 typed as -3", 6, "-3", level, "100", false, [](C& c) { c.setPriority(100); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = threeConstructs();
        if (row.before)
            row.before(*g->Constructs->GetConstruct(1));
        ConstructsPage u(g);
        // The click that opens the cell selects its row, as clicking its number does.
        u.select({1});
        const QString before = u.text();
        u.edit(1, row.column, row.typed);
        EXPECT_EQ(row.stored(*u.construct(1)), row.expected);
        EXPECT_EQ(u.list().cell(1, row.column), row.expected);
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        EXPECT_EQ(u.w->Changed, row.step);
        EXPECT_EQ(u.w->currState, row.step ? 1 : 0);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Construct Data"));
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowConstructCells, ANegativeWeightIsRefusedInWords) {
    ConstructsPage u(threeConstructs());
    u.select({1});
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    u.edit(1, 5, QStringLiteral("-2"));
    EXPECT_EQ(seen.heading, QStringLiteral("The weight was not changed"));
    EXPECT_EQ(u.list().cell(1, 5), QStringLiteral("1"));
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_FALSE(u.w->Changed);
}

TEST(GridWindowConstructCells, PolesNamesAndNotesTakeABlankForATab) {
    for (int column : {1, 2, 3, 4}) {
        SCOPED_TRACE(column);
        ConstructsPage u(threeConstructs());
        QGuiApplication::clipboard()->setText(QStringLiteral("very\tcalm"));
        fw::ListBoxCellEditor* e = u.open(1, column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(u.list().cell(1, column), QStringLiteral("very calm"));
        EXPECT_EQ(u.w->UndoData.size(), 1);
    }
}

// The grid offers every meta value; row 0 ("kind–cruel") holds 4 for Dan.
fw::Ref<tv::Grid> withMetaValues() {
    auto g = tvtest::smallGrid();
    g->setData(QStringLiteral("Meta"), 31);
    g->CreateMetaMaps();
    return tvtest::readBack(g);
}

TEST(GridWindowConstructCells, RatingsTypedIntoTheValueColumn) {
    const QString inapplicable = withMetaValues()->MapFromMeta(QStringLiteral("~"));
    const struct Row {
        const char* name;
        QString typed;
        QString stored;
        bool step;
    } rows[] = {
        {"the value held", "4", "3", false},
        {"another point", "2", "1", true},
        {"rounded up", "2.6", "2", true},
        {"above the scale", "7", "?", true},
        {"below the scale", "0", "?", true},
        {"a meta symbol", inapplicable, "~", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(withMetaValues());
        u.click(0, 0);   // the row a press on its value selects alone
        const QString before = u.text();
        u.edit(0, 8, row.typed);
        EXPECT_EQ(u.construct(0)->GetRawValStr(3), row.stored);
        EXPECT_EQ(u.list().cell(0, 8), u.construct(0)->GetValStr(3, true));
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowConstructCells, WithoutAnElementAValueCellStoresNothing) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    tvtest::addRatings(g, QStringLiteral("kind"), QStringLiteral("cruel"), QString(), {});
    ConstructsPage u(tvtest::readBack(g));
    EXPECT_EQ(u.w->MEConstructs->listIndex(), -1);
    u.click(0, 0);
    const QString before = u.text();
    fw::TestHooks::Scope hooks;   // no menu may open
    u.edit(0, 8, QStringLiteral("3"));
    EXPECT_EQ(u.list().cell(0, 8), QString());
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_EQ(u.text(), before);
}

// A press on a value cell selects its row alone and opens the values menu.
TEST(GridWindowConstructCells, TheValuesMenu) {
    const struct Row {
        const char* name;
        QString choice;   // the item whose text starts so; "" dismisses
        QString stored;
        bool step;
        bool editorOpens;
    } rows[] = {
        {"another value", "3", "2", true, false},
        {"the value shown", "4", "3", false, true},
        {"a meta value", "!", "!", true, false},
        {"dismissed", "", "3", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(withMetaValues());
        u.click(0, 0);
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        QStringList offered;
        const QString prefix = row.choice == QStringLiteral("!") ? u.g->MapFromMeta(row.choice) : row.choice;
        fw::TestHooks::answerPopUp([&](fw::MenuItem& menu) -> fw::MenuItem* {
            fw::MenuItem* chosen = nullptr;
            for (int i = 0; i < menu.count(); ++i) {
                offered << menu.item(i)->text();
                if (!prefix.isEmpty() && !chosen && menu.item(i)->text().startsWith(prefix))
                    chosen = menu.item(i);
            }
            return chosen;
        });
        u.click(0, 8);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        // The five meta values, then the points of the scale.
        ASSERT_EQ(offered.size(), 10) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(offered[5].startsWith(QStringLiteral("1 "))) << offered[5].toStdString();
        EXPECT_EQ(u.list().selCount(), 1);
        EXPECT_EQ(u.construct(0)->GetRawValStr(3), row.stored);
        EXPECT_EQ(u.list().cell(0, 8), u.construct(0)->GetValStr(3, true));
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        EXPECT_EQ(u.editorOpens(row.editorOpens), row.editorOpens);
        if (u.list().activeCell())
            QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// The middle construct on 1..3 (every value 1), the others on 1..5.
fw::Ref<tv::Grid> aShortScaleInTheMiddle() {
    auto g = tvtest::smallGrid();
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, g->Elements->Count(), 1, 3, QStringLiteral("calm"), QStringLiteral("tense"), QString(), QString());
    for (std::int64_t i = 0; i < c->Count(); ++i)
        c->SetValue(i, fw::Variant::fromInt64(0));
    (*g->Constructs)[1] = c;
    return tvtest::readBack(g);
}

TEST(GridWindowConstructCells, AfterSortingARowsMenuAndBoxReachItsOwnConstruct) {
    ConstructsPage u(aShortScaleInTheMiddle());
    u.clickHeader(1);   // by the left pole: calm, kind, slow
    ASSERT_EQ(u.column(0), (QStringList{" 2", " 1", " 3"}));
    u.click(0, 0);
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    QStringList offered;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& menu) -> fw::MenuItem* {
        for (int i = 0; i < menu.count(); ++i)
            offered << menu.item(i)->text();
        return menu.count() > 3 ? menu.item(3) : nullptr;
    });
    u.click(0, 8);
    // "?" first, then the short scale 1 to 3.
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered[0], QStringLiteral("? Open"));
    EXPECT_TRUE(offered[3].startsWith(QStringLiteral("3 ")));
    EXPECT_EQ(u.construct(1)->GetRawValStr(3), QStringLiteral("2"));

    // The output box of the same row.
    u.click(0, 7);
    EXPECT_TRUE(u.construct(1)->Output());
    EXPECT_FALSE(u.construct(0)->Output());
    EXPECT_TRUE(u.list().model().cellCheck(0, 7));
    EXPECT_EQ(u.steps(), (QStringList{"Change Construct Data", "Change Construct Data"}));
    u.pressUndo();
    EXPECT_FALSE(u.construct(1)->Output());
    EXPECT_FALSE(u.list().model().cellCheck(0, 7));
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

TEST(GridWindowConstructCells, TabMovesTheEditingOn) {
    const struct Row {
        const char* name;
        bool names, notes, weights, levels, outputs;
        int row, column;
        int nextRow, nextColumn;   // -1: the editor closes
    } rows[] = {
        {"left pole to right pole", false, false, false, false, false, 0, 1, 0, 2},
        {"right pole to name", true, true, true, true, true, 0, 2, 0, 3},
        {"right pole to weight with weight and output shown", false, false, true, false, true, 0, 2, 0, 5},
        {"weight to output without levels", false, false, true, false, true, 0, 5, 0, 7},
        {"note to level", true, true, false, true, false, 0, 4, 0, 6},
        {"level to the next left pole", true, true, true, true, true, 0, 6, 1, 1},
        {"output to the next left pole", true, true, true, true, true, 1, 7, 2, 1},
        {"right pole to the next row with nothing shown", false, false, false, false, false, 1, 2, 2, 1},
        {"down the values", true, true, true, true, true, 1, 8, 2, 8},
        {"the last value closes", true, true, true, true, true, 2, 8, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(threeConstructs());
        u.set(u.w->ShowNamC, row.names);
        u.set(u.w->ShowNtC, row.notes);
        u.set(u.w->ShowWtC, row.weights);
        u.set(u.w->ShowLevC, row.levels);
        u.set(u.w->ShowOutC, row.outputs);
        // The output box ticks on a click: its cell is only reached by Tab.
        if (row.column == 7)
            u.w->LBEditTimerSet(&u.list(), row.row, row.column);
        fw::ListBoxCellEditor* e = row.column == 7 ? u.editor() : u.open(row.row, row.column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Tab);
        if (row.nextRow < 0) {
            EXPECT_EQ(u.list().activeCell(), nullptr);
            EXPECT_FALSE(u.editorOpens());
            EXPECT_EQ(u.list().rowCount(), 3);
            continue;
        }
        (void)QTest::qWaitFor(
            [&] { return u.list().editRow() == row.nextRow && u.list().editColumn() == row.nextColumn; });
        EXPECT_EQ(u.list().editRow(), row.nextRow);
        EXPECT_EQ(u.list().editColumn(), row.nextColumn);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// Tab past the last row's cells adds a construct while the grid may take one.
TEST(GridWindowConstructCells, TabPastTheLastRow) {
    const struct Row {
        const char* name;
        int column;
        std::int64_t limit;
        bool adds;
    } rows[] = {
        {"from the level", 6, 1000000, true},
        {"at the construct limit", 6, 3, false},
        {"from the value", 8, 1000000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = threeConstructs();
        g->SetLimitC(row.limit);
        ConstructsPage u(g);
        u.select({2});
        const QString before = u.text();
        fw::ListBoxCellEditor* e = u.open(2, row.column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Tab);
        if (!row.adds) {
            EXPECT_FALSE(u.editorOpens());
            EXPECT_EQ(u.list().rowCount(), 3);
            EXPECT_TRUE(u.w->UndoData.isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), u.list().focusTarget());
            continue;
        }
        // A rating like the last construct, its left pole open for typing.
        ASSERT_EQ(u.list().rowCount(), 4);
        EXPECT_EQ(u.construct(3)->GetTypeCodeStr(), QStringLiteral("R"));
        EXPECT_EQ(u.steps(), QStringList{"Add Construct"});
        ASSERT_TRUE(QTest::qWaitFor([&u] { return u.list().activeCell() && u.list().editRow() == 3; }));
        EXPECT_EQ(u.list().editColumn(), 1);
        EXPECT_EQ(u.list().activeCell()->selectedText(), QStringLiteral("LHP"));
        QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// A cell asked to open just before Undo took its row away opens nothing, and
// nothing is raised.
TEST(GridWindowConstructCells, AnEditAskedForARowThatUndoTookAwayOpensNothing) {
    ConstructsPage u(threeConstructs());
    QStringList raised;
    const fw::UnhandledExceptionHandler previous =
        fw::setUnhandledExceptionHandler([&raised](const fw::RuntimeException& e) { raised << e.message(); });
    // Adds row 3 and asks for its left pole; no event runs before the undo.
    QTest::mouseClick(u.w->CAdder, Qt::LeftButton, {}, u.w->CAdder->rect().center());
    u.pressUndo();   // before the request is served
    QTest::qWait(30);
    fw::setUnhandledExceptionHandler(previous);
    EXPECT_EQ(raised, QStringList{});
    EXPECT_EQ(u.list().rowCount(), 3);
    EXPECT_EQ(u.list().activeCell(), nullptr);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

// At rest Tab leaves the list for the next control; Return opens the
// selected construct's left pole.
TEST(GridWindowConstructCells, TabLeavesTheListAndReturnOpensTheSelectedPole) {
    ConstructsPage u(threeConstructs());
    u.click(1, 0);
    QWidget* list = u.list().focusTarget();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(u.editorOpens());
    EXPECT_NE(QApplication::focusWidget(), list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(u.editorAt(1, tv::GridWindow::kConstructLeftColumn));
}

TEST(GridWindowConstructCells, TheDeleteKeysDeleteTheSelectedConstructs) {
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key);
        ConstructsPage u(threeConstructs());
        u.select({1});
        const QString before = u.text();
        QTest::keyClick(u.list().focusTarget(), key);
        EXPECT_EQ(u.column(1), (QStringList{"kind", "slow"}));
        EXPECT_EQ(u.steps(), QStringList{"Delete Construct"});
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
    // In an open cell the key edits the text.
    ConstructsPage u(threeConstructs());
    fw::ListBoxCellEditor* e = u.open(1, 3);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("ab"));
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(u.construct(1)->GetNameStr(), QStringLiteral("a"));
    EXPECT_EQ(u.list().rowCount(), 3);
}

TEST(GridWindowConstructCells, AnEditEndedByAContextualClickStoresNothing) {
    ConstructsPage u(threeConstructs());
    u.select({1});
    const QString before = u.text();
    fw::ListBoxCellEditor* e = u.open(1, 3);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("Never"));
    u.click(0, 0, Qt::RightButton);
    EXPECT_EQ(u.construct(1)->GetNameStr(), QString());
    EXPECT_EQ(u.list().cell(1, 3), QString());
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    // The output box still ticks after an edit so ended.
    u.click(1, 7);
    EXPECT_TRUE(u.construct(1)->Output());
    EXPECT_EQ(u.steps(), QStringList{"Change Construct Data"});
}

} // namespace
