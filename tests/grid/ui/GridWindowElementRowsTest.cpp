// The grid window's element list: each row shows its element, a click on a
// cell opens it, what is typed is stored under one undo step that undoes to
// the grid's exact text (and an edit that changes nothing leaves no step and
// no change), the values menu, Tab from cell to cell, the show boxes and the
// text of the selected rows.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>

#include "framework/core/Numbers.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "grid/Categories.h"
#include "grid/Element.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/GridWindowKit.h"
#include "support/DialogAnswers.h"
#include "support/MenuPlayer.h"
#include "util/cText.h"
#include "text/ui/KBase.h"
#include "util/GeneralUConstants.h"
#include "support/Soon.h"

namespace {

using tvtest::ElementsWindow;
using tvtest::readBack;
using tvtest::threeElements;

TEST(GridWindowElementRows, EachRowShowsItsElement) {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    auto ben = g->Elements->GetElement(1);
    ben->note = QStringLiteral("asked twice");
    ben->Weight = 0.5;
    ben->setSelected(true);
    ElementsWindow u(g);

    const auto cells = [&u](int row) {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << u.list().cell(row, c);
        return out;
    };
    ASSERT_EQ(u.list().rowCount(), 2);
    // The last construct (slow..quick) is chosen: Ann 3, Ben 4.
    EXPECT_EQ(cells(0), (QStringList{" 1", "Ann", "", "1", "3"}));
    EXPECT_EQ(cells(1), (QStringList{" 2", "Ben", "asked twice", "0.5", "4"}));
    EXPECT_TRUE(u.list().selected(1));
    EXPECT_FALSE(u.list().selected(0));
    EXPECT_EQ(u.w->MCElements->listIndex(), 2);
    const QStringList headings = {"#", "Name", "Note", "Wt", "1 to 5"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(u.list().heading(c), headings[c]);
    // Selecting rows with the mouse sets the elements' flags.
    u.click(0, 0);
    EXPECT_TRUE(g->Elements->GetElement(0)->Selected());
    EXPECT_FALSE(g->Elements->GetElement(1)->Selected());
}

TEST(GridWindowElementRows, NumbersPadToTwoAndReadBack) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (int i = 0; i < 100; ++i)
        g->AddElement1(QStringLiteral("e%1").arg(i), QString(), 1);
    ElementsWindow u(g);
    const struct Row {
        const char* name;
        int row;
        QString number;
    } rows[] = {{"first", 0, " 1"}, {"ninth", 8, " 9"}, {"tenth", 9, "10"}, {"hundredth", 99, "100"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.list().cell(row.row, 0), row.number);
        EXPECT_EQ(u.w->EGetNum(row.row), row.row);
    }
}

// Every typed edit: what is stored, and whether it is an undo step, which
// then undoes to the grid's exact text; an edit that changes nothing leaves
// no step and the window unchanged.
TEST(GridWindowElementRows, TypedEditsAreStoredAndUndoExactly) {
    const struct Row {
        const char* name;
        int column;
        QString typed;
        std::function<QString(tv::Grid&)> stored;
        QString expected;
        bool step;
    } rows[] = {
        {"new name", 1, "Zed", [](tv::Grid& g) { return g.Elements->GetElement(1)->name; }, "Zed", true},
        {"same name", 1, "Ben", [](tv::Grid& g) { return g.Elements->GetElement(1)->name; }, "Ben", false},
        {"same name with blanks", 1, "  Ben ", [](tv::Grid& g) { return g.Elements->GetElement(1)->name; }, "Ben",
         false},
        {"name in another case", 1, "BEN", [](tv::Grid& g) { return g.Elements->GetElement(1)->name; }, "BEN", true},
        {"new note", 2, "seen twice", [](tv::Grid& g) { return g.Elements->GetElement(1)->note; }, "seen twice",
         true},
        {"same note", 2, "nb", [](tv::Grid& g) { return g.Elements->GetElement(1)->note; }, "nb", false},
        {"weight", 3, "2.5", [](tv::Grid& g) { return fw::str(g.Elements->GetElement(1)->Weight); }, "2.5", true},
        {"same weight", 3, "1", [](tv::Grid& g) { return fw::str(g.Elements->GetElement(1)->Weight); }, "1", false},
        {"same weight written otherwise", 3, "1.0",
         [](tv::Grid& g) { return fw::str(g.Elements->GetElement(1)->Weight); }, "1", false},
        {"weight that is a word", 3, "heavy", [](tv::Grid& g) { return fw::str(g.Elements->GetElement(1)->Weight); },
         "0", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ElementsWindow u(threeElements());
        // The click that opens the cell selects its row, as clicking its number does.
        u.select({1});
        const QString before = u.text();
        u.edit(1, row.column, row.typed);
        EXPECT_EQ(row.stored(*u.g), row.expected);
        EXPECT_EQ(u.list().cell(1, row.column), row.expected);
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        EXPECT_EQ(u.w->Changed, row.step);
        EXPECT_EQ(u.w->currState, row.step ? 1 : 0);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Element Data"));
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
}

// On the scale 1..5 of the chosen construct: the value shown and stored.
TEST(GridWindowElementRows, RatingsTypedIntoTheValueColumn) {
    const auto grid = [] {
        auto g = threeElements();
        g->setData(QStringLiteral("Meta"), 31);
        g->CreateMetaMaps();
        return readBack(g);
    }();
    const QString inapplicable = grid->MapFromMeta(QStringLiteral("~"));
    const QString open = grid->MapFromMeta(QStringLiteral("?"));
    ASSERT_FALSE(inapplicable.isEmpty());
    // Ann holds 3 (stored 2).
    const struct Row {
        const char* name;
        QString typed;
        QString stored;
        bool step;
    } rows[] = {
        {"the value held", "3", "2", false},
        {"another point", "5", "4", true},
        {"rounded up", "3.6", "3", true},
        {"rounded down", "1.4", "0", true},
        {"above the scale", "7", "?", true},
        {"below the scale", "0", "?", true},
        {"a meta symbol", inapplicable, "~", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ElementsWindow u(readBack(grid));
        u.click(0, 0);   // the row a press on its value selects alone
        const QString before = u.text();
        u.edit(0, 4, row.typed);
        auto c = u.g->Constructs->GetConstruct(2);
        EXPECT_EQ(c->GetRawValStr(0), row.stored);
        EXPECT_EQ(u.list().cell(0, 4), c->GetValStr(0, true));
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
    // "?" is shown by its symbol.
    ElementsWindow u(readBack(grid));
    u.edit(1, 4, QStringLiteral("9"));
    EXPECT_EQ(u.list().cell(1, 4), open);
}

TEST(GridWindowElementRows, ACategoryThatIsNoLabelIsOpen) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, 1, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue"}));
    c->SetValStr(0, QStringLiteral("?"));
    g->Constructs->Push(c);
    ElementsWindow u(readBack(g));
    auto k = u.g->Constructs->GetConstruct(0);
    u.edit(0, 4, QStringLiteral("BLUE"));
    EXPECT_NE(k->GetRawValStr(0), QStringLiteral("?"));
    EXPECT_EQ(u.list().cell(0, 4), k->GetValStr(0, true));
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    fw::ListBoxCellEditor* e = u.open(0, 4);
    ASSERT_NE(e, nullptr);
    tvtest::answerMessage(0, &seen);
    QTest::keyClicks(e, QStringLiteral("green"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(k->GetRawValStr(0), QStringLiteral("?"));
    EXPECT_EQ(seen.heading, QStringLiteral("\"green\" is not a value of this construct"));
    EXPECT_EQ(u.w->UndoData.size(), 2);
}

// A rating typed is stored as the construct's kind makes it (off the
// scale or no value: open; between two points: the nearer one), and the
// user is told whenever that is not what was typed.
TEST(GridWindowElementRows, ARatingNotStoredAsTypedIsToldInWords) {
    const struct Row {
        const char* name;
        const char* typed;
        const char* stored;   // Ben's stored offset on the chosen scale 1..5
        const char* heading;  // "" when nothing is said
    } rows[] = {
        {"a point of the scale", "2", "1", ""},
        {"between two points", "3.5", "3", "\"3.5\" was stored as 4"},
        {"off the scale", "9", "?", "\"9\" is not on the scale"},
        {"no number", "abc", "?", "\"abc\" is not a value of this construct"},
        {"the open value", "?", "?", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ElementsWindow u(threeElements());
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        fw::ListBoxCellEditor* e = u.open(1, 4);
        ASSERT_NE(e, nullptr);
        tvtest::answerMessage(0, &seen);
        QTest::keyClicks(e, QLatin1String(row.typed));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(u.g->Constructs->GetConstruct(2)->GetRawValStr(1), QLatin1String(row.stored));
        EXPECT_EQ(seen.heading, QLatin1String(row.heading));
        if (!seen.heading.isEmpty()) {
            EXPECT_FALSE(seen.description.isEmpty());
        }
    }
}

// A number past what a double holds, typed or pasted into a cell of a
// real-number construct, is refused in words: the value stays, no step.
TEST(GridWindowElementRows, ANumberBeyondADoubleIsRefusedInWordsAndChangesNothing) {
    for (const char* typed : {"1e999", "-1e400"}) {
        SCOPED_TRACE(typed);
        auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
        auto f = fw::Ref<tv::Floats>::make();
        f->Constructor(g, g->Elements->Count(), 2, 0.0, 100.0, QStringLiteral("Length"), QString());
        for (std::int64_t i = 0; i < f->Count(); ++i)
            f->SetValue(i, fw::Variant(10.0 * double(i)));
        g->Constructs->Push(f);
        g->ResetSorts(true, true);
        ElementsWindow u(g);
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        fw::ListBoxCellEditor* e = u.open(1, 4);
        ASSERT_NE(e, nullptr);
        // As the click that opened the editor left it (the row selected).
        const QString before = u.text();
        tvtest::answerMessage(0, &seen);
        QTest::keyClicks(e, QLatin1String(typed));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(seen.heading, QStringLiteral("\"%1\" is not a finite number").arg(QLatin1String(typed)));
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(f->GetRawValStr(1), QStringLiteral("10.00"));
        EXPECT_TRUE(u.w->UndoData.isEmpty());
        EXPECT_FALSE(u.w->Changed);
    }
}

TEST(GridWindowElementRows, ANegativeWeightIsRefusedInWords) {
    ElementsWindow u(threeElements());
    u.select({1});
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    u.edit(1, 3, QStringLiteral("-2"));
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, QStringLiteral("The weight was not changed"));
    EXPECT_EQ(u.list().cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_FALSE(u.w->Changed);
}

TEST(GridWindowElementRows, ANameWithATabIsStoredWithABlank) {
    ElementsWindow u(threeElements());
    QGuiApplication::clipboard()->setText(QStringLiteral("Big\tBen"));
    u.click(1, 1);
    fw::ListBoxCellEditor* e = u.editor();
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(u.g->Elements->GetElement(1)->name, QStringLiteral("Big Ben"));
}

TEST(GridWindowElementRows, WithoutConstructsTheValuesAreEmptyAndTypingStoresNothing) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    g->AddElement1(QStringLiteral("Ben"), QString(), 1);
    ElementsWindow u(readBack(g));
    EXPECT_EQ(u.w->MCElements->listIndex(), -1);
    EXPECT_EQ(u.list().heading(4), QStringLiteral("Value"));
    EXPECT_EQ(u.column(4), (QStringList{"", ""}));
    u.click(0, 0);
    const QString before = u.text();
    u.edit(0, 4, QStringLiteral("3"));
    EXPECT_EQ(u.list().cell(0, 4), QString());
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_EQ(u.text(), before);
}

TEST(GridWindowElementRows, AfterSortingEditsReachTheRowsElementAndSortAgain) {
    ElementsWindow u(threeElements());
    u.g->Elements->GetElement(0)->setSelected(true);
    u.clickHeader(1);   // by name: Ann, Ben, Cara
    u.clickHeader(1);   // descending
    ASSERT_EQ(u.column(0), (QStringList{" 3", " 2", " 1"}));
    u.edit(2, 1, QStringLiteral("Zoe"));   // Ann's row
    EXPECT_EQ(u.g->Elements->GetElement(0)->name, QStringLiteral("Zoe"));
    EXPECT_EQ(u.list().cell(2, 1), QStringLiteral("Zoe"));
    // The row takes its selection from the element.
    EXPECT_TRUE(u.list().selected(2));
    // Sorted by the edited column, the list sorts again shortly after.
    (void)QTest::qWaitFor([&u] { return u.column(1).first() == QStringLiteral("Zoe"); });
    EXPECT_EQ(u.column(1), (QStringList{"Zoe", "Cara", "Ben"}));
    // The constructs page shows the edited element.
    EXPECT_EQ(u.w->MEConstructs->listIndex(), 0);
}

TEST(GridWindowElementRows, TheValueColumnSortsAgainWhenTheConstructChanges) {
    auto g = threeElements();
    auto first = g->Constructs->GetConstruct(0);
    for (std::int64_t i = 0; i < 3; ++i)
        first->SetValue(i, fw::Variant::fromInt64(i == 2 ? 0 : 4 - i));   // Ann 5, Ben 4, Cara 1
    ElementsWindow u(g);
    u.clickHeader(4);
    EXPECT_EQ(u.column(0), (QStringList{" 1", " 2", " 3"}));   // 3, 4, 5
    u.chooseConstruct(0);
    EXPECT_EQ(u.column(0), (QStringList{" 3", " 2", " 1"}));
    EXPECT_EQ(u.column(4), (QStringList{"1", "4", "5"}));
    u.clickHeader(4);   // descending
    EXPECT_EQ(u.column(0), (QStringList{" 1", " 2", " 3"}));
    EXPECT_TRUE(u.w->Changed);   // the chosen construct is window state
}

// A press on a value cell selects its row alone and opens the values menu.
TEST(GridWindowElementRows, TheValuesMenu) {
    const struct Row {
        const char* name;
        QString choice;   // the item whose text starts so; "" dismisses
        QString stored;
        bool step;
        bool editorOpens;
    } rows[] = {
        {"another value", "5", "4", true, false},
        {"the value shown", "4", "3", false, true},   // Ben holds 4 (stored 3)
        {"a meta value", "!", "!", true, false},
        {"dismissed", "", "3", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = threeElements();
        g->setData(QStringLiteral("Meta"), 31);
        ElementsWindow u(readBack(g));
        u.click(1, 0);   // the row the press selects alone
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
        u.click(1, 4);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        // The meta values first, then the points of the scale.
        ASSERT_EQ(offered.size(), 10) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(offered[5].startsWith(QStringLiteral("1 "))) << offered[5].toStdString();
        EXPECT_TRUE(u.list().selected(1));
        EXPECT_EQ(u.list().selCount(), 1);
        auto c = u.g->Constructs->GetConstruct(2);
        EXPECT_EQ(c->GetRawValStr(1), row.stored);
        EXPECT_EQ(u.list().cell(1, 4), c->GetValStr(1, true));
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

// A double-click on a value cell: the first press opens the real menu of
// values, the second click (a few pixels off, as a hand makes it) lands in
// the menu while it is still the same double-click. It must choose nothing;
// a click once the double-click is over chooses as always. A long pole is
// elided in the menu, never a screen-wide menu.
TEST(GridWindowElementRows, TheSecondClickOfADoubleClickChoosesNoValue) {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    tvtest::addRatings(g, QString(400, QLatin1Char('w')), QStringLiteral("quick"), QString(),
                       {fw::Variant::fromInt64(2), fw::Variant::fromInt64(3), fw::Variant::fromInt64(4)});
    g->ResetSorts(true, true);
    ElementsWindow u(readBack(g));
    u.click(1, 0);
    const QString before = u.text();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Seen {
        int width = 0;
        bool open = false;
    };
    // Plays the user on the menu once it is open: a click at the pointer (a
    // few pixels off) or on the item starting with `choose`, after waitMs.
    const auto pressWhileOpen = [&](int waitMs, const QString& choose, Seen& seen) {
        tvtest::whenMenuOpens([&seen, waitMs, choose](QMenu& menu) {
            seen.open = true;
            seen.width = menu.width();
            QPoint at = menu.mapFromGlobal(QCursor::pos()) + QPoint(3, 3);
            if (!choose.isEmpty())
                for (QAction* a : menu.actions())
                    if (a->text().startsWith(choose))
                        at = menu.actionGeometry(a).center();
            QTest::qWait(waitMs);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
            if (QApplication::activePopupWidget() == &menu)
                menu.close();
        });
    };
    Seen seen;
    fw::TestHooks::letPopUpOpen();
    u.pointTo(1, 4);
    pressWhileOpen(0, QString(), seen);
    {
        // A long interval, so that a loaded machine's pause between opening
        // the menu and the second click still counts as one double click.
        QStyleHints* hints = QGuiApplication::styleHints();
        hints->setMouseDoubleClickInterval(5000);
        QTest::mousePress(u.viewport(), Qt::LeftButton, {}, u.at(1, 4));
        QTest::mouseRelease(u.viewport(), Qt::LeftButton, {}, u.at(1, 4));
        hints->setMouseDoubleClickInterval(interval);
    }
    // A loaded machine may show the menu only after the click has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.open; }, 5000));
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_LE(seen.width, u.w->window()->screen()->availableGeometry().width() / 2 + 50);

    // Past the double-click interval the user's click is a choice. Well past
    // it: the test's mouse events carry timestamps of their own, and one
    // only just past the interval after the clicks into the first menu was
    // sometimes still taken for the second click of a double click.
    Seen later;
    // A menu dismissed without a choice leaves the cell's editor opening, as
    // a click on a value cell does; its text box would take the pointer over
    // the cell, so it is closed before the next click.
    ASSERT_TRUE(u.editorAt(1, 4));
    QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
    EXPECT_EQ(u.list().activeCell(), nullptr);
    fw::TestHooks::letPopUpOpen();
    u.pointTo(1, 0);
    u.pointTo(1, 4);
    pressWhileOpen(interval + 50, QStringLiteral("5"), later);
    QTest::mouseClick(u.viewport(), Qt::LeftButton, {}, u.at(1, 4), 2 * interval + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.open; }, 5000));
    EXPECT_EQ(u.g->Constructs->GetConstruct(3)->GetRawValStr(1), QStringLiteral("4"));
    if (u.list().activeCell())
        QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
}

// A rated cell's menu of values offers "?" as an open cell's does, and
// every cell's menu opens with its entries in the same places from the
// pointer: a click aimed where 4 stands in an open cell's menu gives 4 to
// a cell rated 2, and "?" there sets the rating open again.
TEST(GridWindowElementRows, EveryValueMenuOffersOpenWithItsValuesInTheSamePlaces) {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    // The construct the list shows first: Ann's cell open, Ben's rated.
    tvtest::addRatings(g, QStringLiteral("near"), QStringLiteral("far"), QString(),
                       {fw::Variant(QStringLiteral("?")), fw::Variant::fromInt64(0)});
    g->ResetSorts(true, true);
    ElementsWindow u(readBack(g));
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // How far below the pointer each entry of the menu stands, by its value
    // (the entry's text up to the blank).
    using Places = QMap<QString, int>;
    // The user presses on the value cell of the row, and once the menu is
    // open (and the double-click time over) clicks where `aim` puts `choose`,
    // or leaves the menu when there is nothing to choose.
    const auto useMenu = [&](int row, const Places& aim, const QString& choose) {
        Places seen;
        bool open = false;
        tvtest::whenMenuOpens([&](QMenu& menu) {
            open = true;
            const QPoint pointer = QCursor::pos();
            for (QAction* a : menu.actions())
                if (!a->isSeparator())
                    seen[a->text().remove(QLatin1Char('&')).section(QLatin1Char(' '), 0, 0)] =
                        menu.mapToGlobal(menu.actionGeometry(a).center()).y() - pointer.y();
            QTest::qWait(interval + 50);
            if (aim.contains(choose))
                QTest::mouseClick(&menu, Qt::LeftButton, {},
                                  menu.mapFromGlobal(QPoint(pointer.x() + 10, pointer.y() + aim.value(choose))));
            if (QApplication::activePopupWidget() == &menu)
                menu.close();
        });
        fw::TestHooks::letPopUpOpen();
        u.pointTo(row, 0);
        u.pointTo(row, 4);
        QTest::mouseClick(u.viewport(), Qt::LeftButton, {}, u.at(row, 4), 2 * interval + 100);
        EXPECT_TRUE(QTest::qWaitFor([&] { return open; }, 5000));
        // A menu left without a choice opens the cell's editor, which is closed.
        if (u.editorOpens() && u.list().activeCell())
            QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
        return seen;
    };

    ASSERT_EQ(u.list().cell(0, 4), QStringLiteral("?"));
    const Places open = useMenu(0, {}, QString());
    EXPECT_EQ(open.keys(), (QStringList{"1", "2", "3", "4", "5", "?"}));
    // A construct rated throughout: Ben's cell shows 2.
    u.chooseConstruct(0);
    ASSERT_EQ(u.list().cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(useMenu(1, open, QStringLiteral("4")), open);
    EXPECT_EQ(u.list().cell(1, 4), QStringLiteral("4"));
    useMenu(1, open, QStringLiteral("?"));
    EXPECT_EQ(u.list().cell(1, 4), QStringLiteral("?"));
    EXPECT_EQ(u.g->Constructs->GetConstruct(0)->GetRawValStr(1), QStringLiteral("?"));
}

TEST(GridWindowElementRows, WithoutAConstructAPressOnAValueCellOpensItsEditor) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    ElementsWindow u(readBack(g));
    fw::TestHooks::Scope hooks;
    u.click(0, 4);
    EXPECT_TRUE(u.list().selected(0));
    fw::ListBoxCellEditor* e = u.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(u.list().editColumn(), 4);
}

TEST(GridWindowElementRows, TabMovesTheEditingOn) {
    const struct Row {
        const char* name;
        bool notes;
        bool weights;
        int row;
        int column;
        int nextRow;   // -1: the editor closes
        int nextColumn;
    } rows[] = {
        {"name to note", true, true, 0, 1, 0, 2},
        {"note to weight", true, true, 0, 2, 0, 3},
        {"weight to the next name", true, true, 0, 3, 1, 1},
        {"name to weight without notes", false, true, 0, 1, 0, 3},
        {"name to the next name without either", false, false, 1, 1, 2, 1},
        {"note to the next name without weights", true, false, 0, 2, 1, 1},
        {"down the values", true, true, 1, 4, 2, 4},
        {"the last value closes", true, true, 2, 4, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ElementsWindow u(threeElements());
        u.set(u.w->ShowNtE, row.notes);
        u.set(u.w->ShowWtE, row.weights);
        fw::ListBoxCellEditor* e = u.open(row.row, row.column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Tab);
        if (row.nextRow < 0) {
            EXPECT_EQ(u.list().activeCell(), nullptr);
            EXPECT_FALSE(u.editorOpens());
            continue;
        }
        (void)QTest::qWaitFor([&] { return u.list().editRow() == row.nextRow && u.list().editColumn() == row.nextColumn; });
        EXPECT_EQ(u.list().editRow(), row.nextRow);
        EXPECT_EQ(u.list().editColumn(), row.nextColumn);
        EXPECT_EQ(u.list().activeCell()->selectedText(), u.list().cell(row.nextRow, row.nextColumn));
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// At rest the list leaves Tab and Shift+Tab to the window, which moves the
// focus on and back; Return opens the selected row's name, and Tab in a
// value cell still goes down the column.
TEST(GridWindowElementRows, TabLeavesTheListAndReturnOpensTheSelectedName) {
    ElementsWindow u(threeElements());
    u.click(1, 0);
    QWidget* list = u.list().focusTarget();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(u.editorOpens(false));
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, list);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_FALSE(u.editorOpens(false));

    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(u.editorAt(1, tv::GridWindow::kElementNameColumn));
    u.list().activeCell()->selectAll();
    QTest::keyClicks(u.list().activeCell(), QStringLiteral("Bea"));
    QTest::keyClick(u.list().activeCell(), Qt::Key_Return);
    EXPECT_EQ(u.g->Elements->GetElement(1)->name, QStringLiteral("Bea"));

    fw::ListBoxCellEditor* e = u.open(0, tv::GridWindow::kElementValueColumn);
    ASSERT_NE(e, nullptr);
    const char* values[] = {"5", "2", "1"};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(QTest::qWaitFor([&u, r] { return u.list().activeCell() && u.list().editRow() == r; }));
        QTest::keyClicks(u.list().activeCell(), QLatin1String(values[r]));
        QTest::keyClick(u.list().activeCell(), Qt::Key_Tab);
    }
    EXPECT_EQ(u.list().activeCell(), nullptr);
    EXPECT_EQ(u.column(4), (QStringList{"5", "2", "1"}));
}

// Left and Right on the list at rest choose the construct whose ratings the
// value column shows, within the menu's rows: the arrows and a digit reach
// and rate every cell.
TEST(GridWindowElementRows, LeftAndRightChooseTheConstructThatTheDigitsRate) {
    ElementsWindow u(threeElements());
    u.click(1, 0);
    QWidget* list = u.list().focusTarget();
    list->setFocus();
    ASSERT_EQ(u.w->MCElements->listIndex(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(u.w->MCElements->listIndex(), 1);
    QTest::keyClick(list, '5');
    EXPECT_EQ(u.construct(1)->GetValStr(1, true), QStringLiteral("5"));
    EXPECT_EQ(u.list().cell(1, tv::GridWindow::kElementValueColumn), QStringLiteral("5"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(u.w->MCElements->listIndex(), 0);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(u.w->MCElements->listIndex(), 2);
    EXPECT_FALSE(u.editorOpens(false));
}

TEST(GridWindowElementRows, EditsThatEndWithoutStoring) {
    const struct Row {
        const char* name;
        std::function<void(ElementsWindow&)> end;
    } rows[] = {
        {"a contextual click", [](ElementsWindow& u) { u.click(0, 0, Qt::RightButton); }},
        // Edit › Undo while the cell is being edited.
        {"undo",
         [](ElementsWindow& u) {
             fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("EditUndo")), u.w->window());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ElementsWindow u(threeElements());
        u.edit(2, 2, QStringLiteral("first"));
        ASSERT_EQ(u.w->UndoData.size(), 1);
        u.select({1});
        const QString before = u.text();
        u.click(1, 1);
        fw::ListBoxCellEditor* e = u.editor();
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, QStringLiteral("Never"));
        row.end(u);
        EXPECT_EQ(u.g->Elements->GetElement(1)->name, QStringLiteral("Ben"));
        EXPECT_EQ(u.list().cell(1, 1), QStringLiteral("Ben"));
        if (fw::sameText(QLatin1String(row.name), QStringLiteral("undo"))) {
            EXPECT_TRUE(u.w->UndoData.isEmpty());
            EXPECT_EQ(u.g->Elements->GetElement(2)->note, QStringLiteral("nc"));
        } else {
            EXPECT_EQ(u.text(), before);
            EXPECT_EQ(u.w->UndoData.size(), 1);
        }
    }
}

TEST(GridWindowElementRows, ShowBoxesAndTheTextOfTheSelectedRows) {
    auto g = tvtest::smallGrid({"A", "B", "C"});
    g->Elements->GetElement(0)->note = QStringLiteral("na");
    g->Elements->GetElement(1)->note = QStringLiteral("nb");
    ElementsWindow u(g);
    EXPECT_EQ(u.w->EGetData(), QString());
    u.click(0, 0);
    u.click(1, 0, Qt::LeftButton, Qt::ControlModifier);
    const QString eol = tv::GeneralU::gEOL;
    EXPECT_EQ(u.w->EGetData(), "A\tna" + eol + "B\tnb" + eol);
    EXPECT_EQ(u.list().model().columnWidth(2).text(), QStringLiteral("1*"));

    u.set(u.w->ShowNtE, false);
    EXPECT_EQ(u.list().model().columnWidth(2).text(), QStringLiteral("0"));
    EXPECT_EQ(u.list().view()->header()->sectionResizeMode(2), QHeaderView::Fixed);
    EXPECT_EQ(u.w->EGetData(), "A" + eol + "B" + eol);
    EXPECT_EQ(u.list().cell(0, 2), QStringLiteral("na"));   // hidden, not emptied
    EXPECT_TRUE(u.w->Changed);
    u.set(u.w->ShowNtE, true);
    EXPECT_EQ(u.list().model().columnWidth(2).text(), QStringLiteral("1*"));
    EXPECT_EQ(u.list().view()->header()->sectionResizeMode(2), QHeaderView::Interactive);

    u.set(u.w->ShowWtE, false);
    EXPECT_EQ(u.list().model().columnWidth(3).text(), QStringLiteral("0"));
    u.set(u.w->ShowWtE, true);
    EXPECT_EQ(u.list().model().columnWidth(3).text(), QStringLiteral("26"));

    u.set(u.w->ShowValE, false);
    EXPECT_EQ(u.list().model().columnWidth(4).text(), QStringLiteral("0"));
    EXPECT_FALSE(u.w->MCElements->isVisible());
    EXPECT_FALSE(u.w->NamCElements->isVisible());
    u.set(u.w->ShowValE, true);
    EXPECT_EQ(u.list().model().columnWidth(4).text(), u.w->getValWidthStr());
    EXPECT_TRUE(u.w->MCElements->isVisible());
}

// Ctrl and Shift held on a name change the selection as on the row's number
// and open no editor; a plain click selects the row alone and opens it, and
// a later Shift-click extends from that row. The selection is the grid's.
TEST(GridWindowElementRows, CtrlAndShiftOnANameSelectWithoutEditing) {
    ElementsWindow u(tvtest::smallGrid({"A", "B", "C", "D", "E", "F", "G", "H"}));
    const int name = tv::GridWindow::kElementNameColumn;
    const auto selected = [&u] { return u.list().selectedRows(); };
    u.click(1, 0);
    for (int r : {2, 4})
        u.click(r, 0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(selected(), (std::vector<int>{1, 2, 4}));

    u.click(6, name, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(u.editorOpens(false));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(u.g->Elements->GetSelectStr(true, QStringLiteral(",")), QStringLiteral("1,2,4,6"));

    u.click(2, name, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(u.editorOpens(false));
    EXPECT_EQ(selected(), (std::vector<int>{1, 4, 6}));

    u.click(3, name);
    ASSERT_TRUE(u.editorAt(3, name));
    EXPECT_EQ(selected(), std::vector<int>{3});
    QTest::keyClick(u.list().activeCell(), Qt::Key_Return);
    ASSERT_EQ(u.list().activeCell(), nullptr);

    u.click(5, name, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(u.editorOpens(false));
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(u.g->Elements->GetSelectStr(true, QStringLiteral(",")), QStringLiteral("3,4,5"));
}

// Ratings typed: with a row selected (a click on its number) and the list
// focused, a digit stores what the values menu's entry of that value would,
// as one undo step per change; Down goes on to the next row. A digit the
// menu does not offer, or one typed while the value column is hidden,
// changes nothing.
TEST(GridWindowElementRows, ADigitTypedOnTheSelectedRowRatesIt) {
    const struct Row {
        const char* name;
        bool constructs;   // the construct list (the chosen element Cara), else the element list
        bool shown;        // the value column
        int row;
        QString keys;      // "v" presses Down
        QStringList stored;   // the raw values of rows 0 to 2 after the keys
        QStringList steps;
    } rows[] = {
        {"one rating", false, true, 1, "2", {"2", "1", "4"}, {"Change Element Data"}},
        {"down the column", false, true, 0, "1v5v1", {"0", "4", "0"},
         {"Change Element Data", "Change Element Data", "Change Element Data"}},
        {"the rating it holds", false, true, 1, "4", {"2", "3", "4"}, {}},
        {"off the scale", false, true, 1, "7", {"2", "3", "4"}, {}},
        {"zero is off the scale", false, true, 1, "0", {"2", "3", "4"}, {}},
        {"value column hidden", false, false, 1, "2", {"2", "3", "4"}, {}},
        {"on the construct list", true, true, 0, "1", {"0", "", ""}, {"Change Construct Data"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<tvtest::ElementsWindow> elements;
        std::optional<tvtest::ConstructsPage> constructs;
        tvtest::ListPage* page = nullptr;
        if (row.constructs)
            page = &constructs.emplace(threeElements());
        else
            page = &elements.emplace(threeElements());
        if (!row.shown)
            tvtest::ListPage::set(page->w->ShowValE, false);
        page->click(row.row, 0);
        ASSERT_TRUE(page->list().selected(row.row));
        const QString before = page->text();
        QWidget* target = page->list().focusTarget();
        target->setFocus();
        for (const QChar key : row.keys) {
            if (key == QLatin1Char('v'))
                QTest::keyClick(target, Qt::Key_Down);
            else
                QTest::keyClick(target, key.toLatin1());
        }
        QApplication::processEvents();
        EXPECT_EQ(page->list().activeCell(), nullptr);
        if (row.constructs) {
            // Cara's rating on the construct of row 0 changed, the others kept.
            const auto c = page->g->Constructs->GetConstruct(page->w->CGetNum(row.row));
            EXPECT_EQ(c->GetRawValStr(2), row.stored[0]);
            EXPECT_EQ(page->list().cell(row.row, 8), c->GetValStr(2, true));
        } else {
            const auto c = page->g->Constructs->GetConstruct(2);
            QStringList stored;
            for (std::int64_t e = 0; e < 3; ++e)
                stored << c->GetRawValStr(e);
            EXPECT_EQ(stored, row.stored);
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(page->list().cell(r, 4), c->GetValStr(page->w->EGetNum(r), true));
        }
        EXPECT_EQ(page->steps(), row.steps);
        while (!page->w->UndoData.isEmpty())
            page->pressUndo();
        EXPECT_EQ(page->text(), before);
    }
}

TEST(GridWindowElementRows, TheConstructMenuChoosesTheLastOrNone) {
    ElementsWindow three(threeElements());
    three.w->SetupElementsCMenu(-1);
    EXPECT_EQ(three.w->MCElements->listIndex(), 2);
    three.w->SetupElementsCMenu(7);
    EXPECT_EQ(three.w->MCElements->listIndex(), 2);
    three.w->SetupElementsCMenu(0);
    EXPECT_EQ(three.column(4), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(three.list().heading(4), QStringLiteral("1 to 5"));
    tvtest::initHelpers();
    ElementsWindow none(tv::Grid::New());
    none.w->SetupElementsCMenu(-1);
    EXPECT_EQ(none.w->MCElements->listIndex(), -1);
}

} // namespace
