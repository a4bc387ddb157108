// The batch of single-grid analyses on the SOCIO page: the ticked analyses
// of every selected grid, the last selected first, each on a copy of its
// grid that carries the collection's style grid's settings, so that all
// come out alike and the collection's grids keep their own settings.
#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/princom/GridPrinCom.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "grid/Grid.h"

namespace tv {

void GridsWindow::DoBatch() {
    const QList<fw::Ref<Grid>> grids = GetGrids(false);
    const fw::Ref<Grid> style = GetDefaultGrid();
    auto take = [&](Grid& copy, const char* key) {
        copy.setData(QString::fromLatin1(key), style->Data(QString::fromLatin1(key)).toString());
    };
    for (qsizetype n = grids.size() - 1; n >= 0; --n) {
        const fw::Ref<Grid> copy = grids[n]->Clone();
        take(*copy, "Style");
        const bool large = copy->Getne() > 1 && copy->Getnc() > 1;
        if (BatRidiRere->value() && large) {
            take(*copy, "RidiRere");
            const auto analysis = fw::Ref<GridPrinCom>::make(copy);
            analysis->CalcPrinCom(false, false);
            analysis->Output();
        }
        if (BatFocus->value() && large) {
            take(*copy, "Focus");
            GridFOCUS focus(copy, false, false);
            focus.CalcFOCUS();
            focus.Output();
        }
        if (BatDisplay->value()) {
            take(*copy, "Display");
            GridDisplay display(copy, false, false);
            display.Output();
        }
        if (BatSynopsis->value()) {
            // The synopsis reads its histogram and scree settings, not the
            // "Synopsis" value alone: all three come from the style grid.
            for (const char* key : {"Synopsis", "Histogram", "Scree"})
                take(*copy, key);
            GridSynopsis synopsis(copy, false, false);
            synopsis.Output();
        }
    }
}

} // namespace tv
