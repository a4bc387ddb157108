// The grid window's table exports to the clipboard and the expansion of the
// grid by category or by weight. The exports leave the grid as it was; an
// expansion is one undo step, marks the window changed and fills the window
// again, and one that changes nothing records no step.
#include <functional>

#include "framework/core/Text.h"
#include "framework/gui/Clipboard.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace tv {

namespace {

// Runs the expansion as one step; true when the grid changed.
bool expand(GridWindow& w, Grid& grid, const QString& caption, void (Grid::*expansion)()) {
    return w.RecordEdit(caption, [&] {
        const QString before = grid.Encode(QStringLiteral("TavroGrid"));
        (grid.*expansion)();
        return !fw::sameExact(before, grid.Encode(QStringLiteral("TavroGrid")));
    });
}

} // namespace

bool GridWindow::_GridExcel_Action() {
    fw::Clipboard::setText(grid_->MakeExcelList());
    return true;
}

bool GridWindow::_GridMathematica_Action() {
    fw::Clipboard::setText(grid_->MakeMathematicaList());
    return true;
}

bool GridWindow::_GridExpand_Action() {
    expand(*this, *grid_, QStringLiteral("Expand Categories"), &Grid::ExpandAny);
    // The order lists were reset to every item: the window shows them all.
    Init();
    return true;
}

bool GridWindow::_GridExpandWeight_Action() {
    expand(*this, *grid_, QStringLiteral("Expand Weights"), &Grid::ExpandWeights);
    Init();
    return true;
}

} // namespace tv
