// The content list's mouse commands as the user gives them on the list's
// viewport: the context menu of each kind of list and row, every command it
// offers, copying a cell, selecting the list's grids, ending an edit, a
// Shift-click shortening a selection and a Command-click inside a selected
// group.
#include "ContentKit.h"

#include <QTest>
#include <QTreeView>

#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"

namespace {

using namespace tv;
using tvtest::ContentFixture;


class ContentCommandsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        fresh();
    }
    // A new window of the three grids on its content page.
    void fresh() {
        w = std::make_unique<GridsWindow>();
        addThree();
        w->showWindow();
        w->Update(4);
    }
    GridContent& shown(bool elements = false) {
        GridContent& c = populate(elements);
        lb().setWidth(600);
        QApplication::processEvents();
        return c;
    }
    QPoint cellPoint(int row, int column) {
        return lb().view()->visualRect(lb().model().index(row, column)).center();
    }
    void click(int row, int column, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(lb().view()->viewport(), Qt::LeftButton, mods, cellPoint(row, column));
        QApplication::processEvents();
    }
    // A right click on the cell; the menu's captions (submenus by their
    // captions) into `menu`, and the entry whose caption is `choose` chosen,
    // or the first entry of the submenu `sub` when that is given.
    void rightClick(int row, int column, QStringList* menu, const QString& choose = {}, const QString& sub = {}) {
        fw::TestHooks::answerPopUp([=](fw::MenuItem& m) -> fw::MenuItem* {
            if (menu)
                *menu = captions(m);
            for (fw::MenuItem* i : m.items()) {
                if (!sub.isEmpty() && i->text() == sub) {
                    return i->items().empty() ? nullptr : i->items().front();
                } else if (sub.isEmpty() && !choose.isEmpty() && i->text() == choose) {
                    return i;
                }
            }
            return nullptr;
        });
        QTest::mouseClick(lb().view()->viewport(), Qt::RightButton, {}, cellPoint(row, column));
        QApplication::processEvents();
    }
    QList<int> selectedRows() {
        QList<int> out;
        for (int r = 0; r < lb().rowCount(); ++r)
            if (lb().selected(r))
                out << r;
        return out;
    }
    // The row of the first group, -1 for none.
    int groupRow() {
        for (int r = 0; r < lb().rowCount(); ++r)
            if (list().GetCC(r) && list().GetCC(r)->IsGroup())
                return r;
        return -1;
    }
};

TEST_F(ContentCommandsTest, TheContextMenuFollowsTheListKindTheResultAndTheRow) {
    const QStringList copy{"Copy cell", "-"};
    const QStringList reverse{"Reverse this row", "Reverse selected rows", "-"};
    const QStringList align{"Align all to this row", "Align selected to this row", "-"};
    const QStringList groups{"Append this to group", "Append selected to group"};
    const struct Row {
        const char* name;
        bool elements, grouped, matched, onGroup;
        QStringList menu;
    } rows[] = {
        {"elements", true, false, false, false, copy},
        {"elements with a group", true, true, false, false, copy + groups},
        {"constructs", false, false, false, false, copy + reverse},
        {"constructs matched", false, false, true, false, copy + reverse + align},
        {"constructs matched, on a group", false, true, true, true, copy + reverse + groups},
        {"constructs matched, with a group", false, true, true, false, copy + reverse + align + groups},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        GridContent& c = shown(row.elements);
        if (row.grouped) {
            select({1, 2});
            c.DoGroup();
        }
        if (row.matched)
            c.SocioHasRun(tvtest::matchedSocio(c));
        const int target = row.onGroup ? groupRow() : lb().rowCount() - 1;
        ASSERT_GE(target, 0);
        ASSERT_EQ(bool(c.GetCC(target)->IsGroup()), row.onGroup);
        select({0});
        c.mLastClickR = 0;
        c.mLastClickC = 100;
        QStringList menu;
        rightClick(target, 2, &menu);
        EXPECT_EQ(menu, row.menu);
        // Nothing chosen: neither the selection nor the remembered cell changed.
        EXPECT_EQ(selectedRows(), QList<int>{0});
        EXPECT_EQ(c.mLastClickC, 100);
    }
}

TEST_F(ContentCommandsTest, EveryCommandOfTheContextMenu) {
    GridContent& c = shown();
    // Copy cell: the cell's text as shown.
    rightClick(1, 3, nullptr, QStringLiteral("Copy cell"));
    EXPECT_EQ(fw::Clipboard::text(), lb().cell(1, 3));
    ASSERT_FALSE(fw::Clipboard::text().isEmpty());
    // Reverse this row: its poles change places.
    const QString left = lb().cell(1, 1), right = lb().cell(1, 2);
    rightClick(1, 3, nullptr, QStringLiteral("Reverse this row"));
    EXPECT_EQ(lb().cell(1, 1), right);
    EXPECT_EQ(lb().cell(1, 2), left);
    EXPECT_EQ(c.UndoState(), QStringLiteral("Reverse"));
    // Reverse selected rows: those selected, whatever row was clicked.
    const QString left4 = lb().cell(4, 1), left5 = lb().cell(5, 1), left0 = lb().cell(0, 1);
    select({4, 5});
    rightClick(0, 3, nullptr, QStringLiteral("Reverse selected rows"));
    EXPECT_NE(lb().cell(4, 1), left4);
    EXPECT_NE(lb().cell(5, 1), left5);
    EXPECT_EQ(lb().cell(0, 1), left0);
    // Align all to this row, with a result.
    c.SocioHasRun(tvtest::matchedSocio(c));
    rightClick(0, 3, nullptr, QStringLiteral("Align all to this row"));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Align"));
    c.Undo();
    select({2});
    rightClick(0, 3, nullptr, QStringLiteral("Align selected to this row"));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Align"));
    // The group submenus: the clicked row, then the selected rows.
    select({1, 2});
    c.DoGroup();
    const int group = groupRow();
    ASSERT_GE(group, 0);
    const std::int64_t before = c.GetCCG(group)->Count(nullptr);
    const int last = lb().rowCount() - 1;
    rightClick(last, 3, nullptr, {}, QStringLiteral("Append this to group"));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Append"));
    EXPECT_EQ(c.GetCCG(groupRow())->Count(nullptr), before + 1);
    select({lb().rowCount() - 1, lb().rowCount() - 2});
    rightClick(0, 3, nullptr, {}, QStringLiteral("Append selected to group"));
    EXPECT_EQ(c.GetCCG(groupRow())->Count(nullptr), before + 3);
}

TEST_F(ContentCommandsTest, SelectingTheListsGridsAndEndingAnEdit) {
    // The grids are found by their files.
    for (int r = 0; r <= w->Bound(); ++r)
        w->GetGrid(r)->setitsFile(root.child(QStringLiteral("g%1.tgrid").arg(r)));
    GridContent& c = shown();
    // The list's grids, selected in the list of grids.
    w->SelectClear(false);
    ASSERT_TRUE(w->GetGrids(false).isEmpty());
    c.DoSelect();
    EXPECT_EQ(w->GetGrids(false).size(), 3);
    // An edit opened in a group's name cell ends when the list closes it.
    select({1});
    c.DoGroup();
    const int group = groupRow();
    ASSERT_TRUE(c.OpenNextEditable(group, 0));
    ASSERT_EQ(lb().editRow(), group);
    c.CloseCell();
    QApplication::processEvents();
    EXPECT_EQ(lb().editRow(), -1);
    // Copying a cell directly.
    c.CopyCell(0, c.mColName);
    EXPECT_EQ(fw::Clipboard::text(), lb().cell(0, c.mColName));
}

TEST_F(ContentCommandsTest, ShiftClickOnASelectedRowShortensTheSelection) {
    shown();
    click(1, 3);
    click(5, 3, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{1, 2, 3, 4, 5}));
    click(3, 3, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{1, 2, 3}));
}

TEST_F(ContentCommandsTest, CommandClickInsideASelectedGroupChangesNothing) {
    GridContent& c = shown();
    select({2, 3});
    c.DoGroup();
    const int group = groupRow();
    ASSERT_GE(group, 0);
    ASSERT_TRUE(lb().expanded(group) || (lb().setExpanded(group, true), lb().expanded(group)));
    QApplication::processEvents();
    const int inside = group + 1;
    ASSERT_FALSE(bool(c.GetCC(inside)->IsGroup()));
    select({group});
    click(inside, 3, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), QList<int>{group});
    // Outside the group the same click adds the row, and again takes it away.
    const int outside = lb().rowCount() - 1;
    click(outside, 3, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{group, outside}));
    click(outside, 3, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), QList<int>{group});
}

} // namespace
