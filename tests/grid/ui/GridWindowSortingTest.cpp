// Sorting the grid window's lists: a heading click orders the rows by the
// column's kind (text, numbers, ticks, ratings with the meta values first)
// on screen only; a Sort button, enabled while its list is out of the
// grid's order, stores the order shown as one step that undoes to the
// grid's exact text.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QTest>

#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/GridWindowKit.h"
#include "text/LogStream.h"
#include "text/cUndo.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace {

using tvtest::ListDriver;

// A list page shown with every column of its list shown.
struct SortWindow : tvtest::ShownGridWindow {
    SortWindow(const fw::Ref<tv::Grid>& grid, int page) : ShownGridWindow(grid), g(grid) {
        QTest::mouseClick(w->Pane[page], Qt::LeftButton, {}, w->Pane[page]->rect().center());
        const QList<fw::CheckBox*> boxes = page == 1 ? QList<fw::CheckBox*>{w->ShowNtE, w->ShowWtE, w->ShowValE}
                                                     : QList<fw::CheckBox*>{w->ShowNamC, w->ShowNtC, w->ShowWtC,
                                                                            w->ShowLevC, w->ShowOutC, w->ShowValC};
        if (page == 1 || page == 2)
            for (fw::CheckBox* box : boxes)
                if (!box->value())
                    QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        w->Changed = false;
        QApplication::processEvents();
    }
    ListDriver list(int page) {
        return {page == 1 ? *w->LElements : page == 2 ? *w->LConstructs : *w->LClasses};
    }
    // Cmd+Z on the list of the page shown.
    void pressUndo(int page) {
        QWidget* target = list(page).list().focusTarget();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }

    fw::Ref<tv::Grid> g;
};

// E1 to E5 on the three scales of the small grid; the last scale, the one
// the element list shows, holds 3, "?", 1, "~" and "!".
fw::Ref<tv::Grid> fiveRatings() {
    auto g = tvtest::smallGrid({"E1", "E2", "E3", "E4", "E5"});
    auto c = g->Constructs->GetConstruct(2);
    const fw::Variant values[] = {fw::Variant::fromInt64(2), QStringLiteral("?"), fw::Variant::fromInt64(0),
                                  QStringLiteral("~"), QStringLiteral("!")};
    for (std::int64_t i = 0; i < 5; ++i)
        c->SetValue(i, values[i]);
    return tvtest::readBack(g);
}

// Every stored value, keyed by its element's name and its construct's left pole.
QMap<QString, QString> valuesByName(const fw::Ref<tv::Grid>& g) {
    QMap<QString, QString> out;
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        const auto c = g->Constructs->GetConstruct(k);
        for (std::int64_t e = 0; e < g->Elements->Count(); ++e)
            out[g->Elements->GetElement(e)->name + QLatin1Char('|') + c->GetEndRangeStr(false)] = c->Value(e).toString();
    }
    return out;
}

TEST(GridWindowSorting, AHeadingSortsTheRowsByTheColumnsKind) {
    const struct Row {
        const char* name;
        int page;
        std::function<fw::Ref<tv::Grid>()> grid;
        int column;
        QStringList ascending;   // the rows' numbers
        QStringList descending;
    } rows[] = {
        {"element names as text", 1, [] { return tvtest::readBack(tvtest::smallGrid({"Ben", "Cara", "Ann"})); }, 1,
         {" 3", " 1", " 2"}, {" 2", " 1", " 3"}},
        {"element weights as numbers", 1,
         [] {
             auto g = tvtest::smallGrid({"A", "B", "C"});
             const double weights[] = {9, 10, 2};
             for (std::int64_t i = 0; i < 3; ++i)
                 g->Elements->GetElement(i)->Weight = weights[i];
             return tvtest::readBack(g);
         },
         3, {" 3", " 1", " 2"}, {" 2", " 1", " 3"}},
        {"ratings with the meta values first", 1, fiveRatings, 4, {" 2", " 5", " 4", " 3", " 1"},
         {" 1", " 3", " 4", " 5", " 2"}},
        {"construct weights as numbers", 2,
         [] {
             auto g = tvtest::smallGrid({"A", "B"});
             const double weights[] = {10, 9, 0.5};
             for (std::int64_t k = 0; k < 3; ++k)
                 g->Constructs->GetConstruct(k)->Weight = weights[k];
             return tvtest::readBack(g);
         },
         5, {" 3", " 2", " 1"}, {" 1", " 2", " 3"}},
        {"construct levels as numbers", 2,
         [] {
             auto g = tvtest::smallGrid({"A", "B"});
             const int levels[] = {20, 100, 9};
             for (std::int64_t k = 0; k < 3; ++k)
                 g->Constructs->GetConstruct(k)->setPriority(levels[k]);
             return tvtest::readBack(g);
         },
         6, {" 3", " 1", " 2"}, {" 2", " 1", " 3"}},
        {"outputs ticked first", 2,
         [] {
             auto g = tvtest::smallGrid({"A", "B"});
             g->Constructs->GetConstruct(1)->setOutput(true);
             return tvtest::readBack(g);
         },
         7, {" 2", " 1", " 3"}, {" 1", " 3", " 2"}},
        {"construct ratings for the chosen element", 2,
         [] {
             // The last element is chosen: it holds 3, "?" and 1.
             auto g = tvtest::smallGrid({"A", "B"});
             const fw::Variant values[] = {fw::Variant::fromInt64(2), QStringLiteral("?"), fw::Variant::fromInt64(0)};
             for (std::int64_t k = 0; k < 3; ++k)
                 g->Constructs->GetConstruct(k)->SetValue(1, values[k]);
             return tvtest::readBack(g);
         },
         8, {" 2", " 3", " 1"}, {" 1", " 3", " 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SortWindow u(row.grid(), row.page);
        const QString before = u.text();
        ListDriver list = u.list(row.page);
        list.clickHeader(row.column);
        EXPECT_EQ(list.column(0), row.ascending);
        list.clickHeader(row.column);
        EXPECT_EQ(list.column(0), row.descending);
        // On screen only.
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// Sorted by a heading, the Sort button comes on; it stores the order shown
// as one step, after which the list is numbered from 1 again and the
// button goes off; the step undoes to the grid's exact text.
TEST(GridWindowSorting, TheSortButtonStoresTheOrderShown) {
    const struct Row {
        const char* name;
        int page;
        int column;   // sorted ascending, then as often again as `presses` says
        int presses;
        QString caption;
        QStringList names;   // of the elements or constructs afterwards
    } rows[] = {
        {"elements by their ratings", 1, 4, 1, "Sort Elements", {"E2", "E5", "E4", "E3", "E1"}},
        {"constructs by number, descending", 2, 0, 2, "Sort Constructs", {"slow", "calm", "kind"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SortWindow u(fiveRatings(), row.page);
        tv::KClick* sorter = row.page == 1 ? u.w->ESorter : u.w->CSorter;
        ListDriver list = u.list(row.page);
        EXPECT_TRUE(tvtest::enabledSoon(sorter, false));
        EXPECT_EQ(sorter->GetLabel(), QStringLiteral("Sort"));
        const QString before = u.text();
        const auto values = valuesByName(u.g);
        for (int i = 0; i < row.presses; ++i)
            list.clickHeader(row.column);
        EXPECT_TRUE(tvtest::enabledSoon(sorter, true));

        tvtest::clickButton(sorter);
        QStringList names;
        if (row.page == 1)
            for (std::int64_t e = 0; e < u.g->Elements->Count(); ++e)
                names << u.g->Elements->GetElement(e)->name;
        else
            for (std::int64_t k = 0; k < u.g->Constructs->Count(); ++k)
                names << u.g->Constructs->GetConstruct(k)->GetEndRangeStr(false);
        EXPECT_EQ(names, row.names);
        // Every rating stays with its element and its construct.
        EXPECT_EQ(valuesByName(u.g), values);
        EXPECT_EQ(u.steps(), QStringList{row.caption});
        const QStringList numbers = list.column(0);
        for (int r = 0; r < numbers.size(); ++r)
            EXPECT_EQ(numbers[r].toInt(), r + 1);
        EXPECT_TRUE(tvtest::enabledSoon(sorter, false));

        u.pressUndo(row.page);
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

TEST(GridWindowSorting, SortingBackByNumberTurnsTheButtonOff) {
    SortWindow u(fiveRatings(), 1);
    ListDriver list = u.list(1);
    list.clickHeader(4);
    ASSERT_TRUE(tvtest::enabledSoon(u.w->ESorter, true));
    list.clickHeader(0);
    EXPECT_EQ(list.column(0), (QStringList{" 1", " 2", " 3", " 4", " 5"}));
    EXPECT_TRUE(tvtest::enabledSoon(u.w->ESorter, false));
    // A button that is off takes no click.
    tvtest::clickButton(u.w->ESorter);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_FALSE(u.w->Changed);
}

// The class list sorts through the same code: its numbers as numbers, its
// Sort button storing the order shown.
TEST(GridWindowSorting, TheClassListSortsByItsNumbers) {
    auto g = tvtest::smallGrid({"A", "B"});
    for (const char* name : {"first", "second", "third"})
        g->Classes->Push(fw::Ref<tv::cClass>::make(QLatin1String(name)));
    SortWindow u(g, 3);
    // Rows as the class list holds them: the class number in column 0.
    fw::ListBox& classes = *u.w->LClasses;
    classes.deleteAllRows();
    for (const char* number : {"3", "1", "2"})
        classes.addRow(QStringList{QLatin1String(number)});
    ListDriver list = u.list(3);
    list.clickHeader(0);
    EXPECT_EQ(list.column(0), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(tvtest::enabledSoon(u.w->XSorter, false));
    list.clickHeader(0);
    EXPECT_EQ(list.column(0), (QStringList{"3", "2", "1"}));
    ASSERT_TRUE(tvtest::enabledSoon(u.w->XSorter, true));
    tvtest::clickButton(u.w->XSorter);
    QStringList names;
    for (std::int64_t i = 0; i < g->Classes->Count(); ++i)
        names << g->Classes->GetClass(i)->name;
    EXPECT_EQ(names, (QStringList{"third", "second", "first"}));
    EXPECT_EQ(u.steps(), QStringList{QStringLiteral("Sort Classes")});
}

// A list that does not show each item once (a fault of the window) stores
// nothing: no item is lost or doubled, and the log says why.
TEST(GridWindowSorting, AListThatDoesNotShowEachItemOnceStoresNothing) {
    const struct Row {
        const char* name;
        std::function<void(fw::ListBox&)> damage;
    } rows[] = {
        {"a row missing", [](fw::ListBox& l) { l.removeRow(0); }},
        {"a number twice", [](fw::ListBox& l) { l.setCell(0, 0, QStringLiteral(" 2")); }},
        {"a number past the last", [](fw::ListBox& l) { l.setCell(0, 0, QStringLiteral("9")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SortWindow u(fiveRatings(), 1);
        ASSERT_TRUE(tvtest::enabledSoon(u.w->ESorter, false));
        row.damage(*u.w->LElements);
        u.list(1).click(0, 0);   // the selection check follows
        ASSERT_TRUE(tvtest::enabledSoon(u.w->ESorter, true));
        const QString before = u.text();
        const qsizetype from = tv::GeneralU::Log().Text().size();
        tvtest::clickButton(u.w->ESorter);
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
        EXPECT_FALSE(u.w->Changed);
        EXPECT_TRUE(tv::GeneralU::Log().Text().mid(from).contains(QStringLiteral("\"Sort Elements\" left the grid")));
    }
}

// The buttons that work on the selected rows are enabled while a row is
// selected: Delete under each list, and Reverse under the constructs.
TEST(GridWindowSorting, TheSelectionButtonsFollowTheSelection) {
    using GW = tv::GridWindow;
    const struct Row {
        const char* name;
        tvtest::WindowList list;
        std::vector<tv::KClick* GW::*> buttons;
    } rows[] = {
        {"elements", {&GW::LElements, 1}, {&GW::EDelete}},
        {"constructs", {&GW::LConstructs, 2}, {&GW::CDelete, &GW::CFlip}},
        {"classes", {&GW::LClasses, 3}, {&GW::XDeleter}},
    };
    auto g = tvtest::smallGrid({"A", "B"});
    for (const char* name : {"first", "second"})
        g->Classes->Push(fw::Ref<tv::cClass>::make(QLatin1String(name)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ListPage u(tvtest::readBack(g), row.list);
        const auto enabled = [&](bool on) {
            for (tv::KClick* GW::*button : row.buttons)
                EXPECT_TRUE(tvtest::enabledSoon(u.w.get()->*button, on));
        };
        enabled(false);
        u.click(1, 0);
        enabled(true);
        u.click(1, 0, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_EQ(u.list().selCount(), 0);
        enabled(false);
    }
}

} // namespace
