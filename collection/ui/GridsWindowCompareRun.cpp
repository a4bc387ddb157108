// What the compare page's two buttons do with the pair the page set up:
// draw the comparison into a new net window, or open the left grid in a
// grid window with the right grid as its comparison grid, where the
// comparison's options are asked before it is drawn.
#include "analysis/GridCompare.h"
#include "analysis/GridVector.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridWindowInterface.h"
#include "grid/ui/GridWindow.h"

namespace tv {

bool GridsWindow::ReadCompareFields() {
    for (fw::TextField* f : {CCutoff, CThreshold, CScale})
        if (!fw::readNumberField(*f)) {
            f->qt()->setFocus();
            return false;
        }
    return true;
}

void GridsWindow::DoCompare() {
    // The pair is the last one the page found comparable.
    if (itsCompare->itsGrids.isNil() || itsCompare->itsGrids->Count() < 2 || itsCompare->opt == 0 ||
        !ReadCompareFields())
        return;
    const QString title = QStringLiteral("Compare:  ") + itsCompare->itsGrids->GetGrid(0)->GetShownIdentifier() +
                          QStringLiteral(" with ") + itsCompare->itsGrids->GetGrid(1)->GetShownIdentifier();
    itsCompare->OutputCompareMap(GetCompareParam(), title, GetDefaultGrid());
    itsCompare->FirstGrid()->ResetSorts(true, true);
    itsCompare->SecondGrid()->ResetSorts(true, true);
}

void GridsWindow::DoCompareOpen() {
    if (itsCompare->itsGrids.isNil() || itsCompare->itsGrids->Count() < 2 || itsCompare->opt == 0 ||
        !ReadCompareFields())
        return;
    // In comparison order: the second grid first when the order is reversed.
    const fw::Ref<Grid> left = itsCompare->itsGrids->GetGrid(0);
    const fw::Ref<Grid> right = itsCompare->itsGrids->GetGrid(1);
    const fw::Ref<GridWindow> window = left->OpenCopy().as<GridWindow>();
    if (!window)
        return;   // no window library: nothing to compare in
    const fw::Ref<Grid> copy = window->Document();
    copy->setData(QStringLiteral("Compare"), GetCompareParam());
    window->itsCompare->SetSecondGrid(right);
    // The window's own comparison, its options asked first.
    window->DoAnalysis(QStringLiteral("Compare"), true);
}

} // namespace tv
