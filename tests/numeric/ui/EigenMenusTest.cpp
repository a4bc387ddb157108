// The eigen solvers' component menus: their rows and the row they select.
#include <gtest/gtest.h>

#include <functional>

#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/SingleMatrixSquareEigen.h"

namespace {

// Copies the menu's rows in order, so that one comparison checks their number, text and order.
QStringList rows(const fw::PopupMenu& menu) {
    QStringList out;
    for (int i = 0; i < menu.listCount(); ++i)
        out << menu.list(i);
    return out;
}

TEST(EigenMenus, RowsAndTheSelectedRow) {
    // Per cents 45.26, 30.5 and 0.004 of a total of 100.
    tv::DoubleMatrixSquareEigen d;
    d.EigenValues = fw::Array<double>{45.26, 30.5, 0.004};
    // With a total of 100 each eigenvalue is its own per cent, so the same array serves for both.
    d.EVPerCent = d.EigenValues;
    d.TotEV = 100;
    // ((2, 1), (1, 2)): 75 and 25 per cent.
    tv::SingleMatrixSquareEigen s(2);
    s.Data(0, 0) = 2;
    s.Data(0, 1) = 1;
    s.Data(1, 0) = 1;
    s.Data(1, 1) = 2;
    // The matrix must be filled first: its eigenvalues 3 and 1 add up to 4, which gives 75 and 25
    // per cent.
    s.CalcEigen(1);
    const tv::SingleMatrixSquareEigen undecomposed(2);

    // The threshold of 1 drops 0.004, and "None" in row 0 moves the components down by one:
    // component 0 selects row 1, -1 selects row 0, and 5 stops at the last row, 2.
    const QStringList withNone = {"None", "1: 45.26%", "2: 30.50%"};
    // No threshold applies here, so 0.004 stays and is rounded to 0.00%; component and row numbers
    // agree.
    const QStringList all = {"1: 45.26%", "2: 30.50%", "3: 0.00%"};
    const struct Row {
        const char* name;
        std::function<void(fw::PopupMenu&)> fill;
        QStringList rows;
        // Counted from 0; -1 means that no row is selected.
        int selected;
    } table[] = {
        {"a component", [&](fw::PopupMenu& m) { d.SetupEVMenu(m, 0, 1); }, withNone, 1},
        {"none chosen", [&](fw::PopupMenu& m) { d.SetupEVMenu(m, -1, 1); }, withNone, 0},
        {"past the listed components", [&](fw::PopupMenu& m) { d.SetupEVMenu(m, 5, 1); }, withNone, 2},
        {"every per cent below the threshold", [&](fw::PopupMenu& m) { d.SetupEVMenu(m, 0, 50); }, {"None"}, 0},
        {"without None, past the last", [&](fw::PopupMenu& m) { d.SetupEVMenu1(m, 10); }, all, 2},
        {"without None, the first", [&](fw::PopupMenu& m) { d.SetupEVMenu1(m, 0); }, all, 0},
        {"single precision, past the last", [&](fw::PopupMenu& m) { s.SetupEVMenu(m, 5); }, {"1: 75.00%", "2: 25.00%"}, 1},
        {"single precision, none", [&](fw::PopupMenu& m) { s.SetupEVMenu(m, -1); }, {"1: 75.00%", "2: 25.00%"}, -1},
        {"single precision, not decomposed", [&](fw::PopupMenu& m) { undecomposed.SetupEVMenu(m, 0); }, {}, -1},
    };
    fw::Window window(fw::WindowKind::Document, 200, 100);
    auto* menu = window.add<fw::PopupMenu>(QStringLiteral("Components"), 10, 10, 150, 24);
    // Every fill must replace what the menu holds, first these rows and then those of the previous
    // table entry.
    menu->addRows({"old", "rows"});
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        row.fill(*menu);
        EXPECT_EQ(rows(*menu), row.rows);
        EXPECT_EQ(menu->listIndex(), row.selected);
    }
}

} // namespace
