// The compare page's Open: one grid of the pair, as a copy in a grid window
// of its own, set to be compared there with the other grid in the page's
// way. The collection's grids are not changed.
#include "analysis/GridCompare.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/CheckBox.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace tv {

void GridsWindow::DoCompareOpen() {
    if (!itsCompare)
        throw fw::NilObjectException(QStringLiteral("GridsWindow::DoCompareOpen: no pair to compare"));
    const bool reverse = CReverse->value();
    const fw::Ref<Grid> open = reverse ? itsCompare->SecondGrid() : itsCompare->FirstGrid();
    const fw::Ref<Grid> partner = reverse ? itsCompare->FirstGrid() : itsCompare->SecondGrid();
    if (!open || !partner)
        return;
    const fw::Ref<GridWindowInterface> handle = open->OpenCopy();
    auto* window = dynamic_cast<GridWindow*>(handle.get());
    if (!window)
        return;
    // The setter drops a value equal to the grid's default.
    window->Document()->setData(QStringLiteral("Compare"), GetCompareParam());
    window->itsCompare->SetSecondGrid(partner);
    window->DoAnalysis(QStringLiteral("Compare"), true);
}

} // namespace tv
