// The batch of single-grid analyses on the SOCIO page: the ticked analyses
// of every selected grid, the last selected first, each on a copy of its
// grid that carries the collection's style grid's settings, so that all
// come out alike and the collection's grids keep their own settings.
//
// Each analysis opens a window, which only the main thread may do: the
// batch runs there a grid at a time, and between grids the events waiting
// are handled (the web server and timers answered), so that past the box's
// delay the box with Stop shows, and a Stop, a Quit or a signal that ends
// the program ends the batch at the next grid. The windows opened so far
// stay, and a program's end keeps their work as any other window's.
#include <algorithm>

#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/princom/GridPrinCom.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// A batch that would open more windows than this asks first.
constexpr qsizetype kBatchWindowsWithoutAsking = 200;

int gBatchBoxAfterMs = 1000;

} // namespace

void GridsWindow::SetBatchBoxAfterMs(int ms) { gBatchBoxAfterMs = std::max(ms, 0); }

void GridsWindow::DoBatch() {
    const QList<fw::Ref<Grid>> grids = GetGrids(false);
    const fw::Ref<Grid> style = GetDefaultGrid();
    // Read once: the batch touches nothing of the window while it runs.
    const bool ridiRere = BatRidiRere->value(), focus = BatFocus->value(), display = BatDisplay->value(),
               synopsis = BatSynopsis->value();
    // Principal components and FOCUS need two elements and two constructs.
    const auto large = [](Grid& grid) { return grid.Getne() > 1 && grid.Getnc() > 1; };
    qsizetype windows = 0;
    for (const fw::Ref<Grid>& grid : grids)
        windows += (large(*grid) ? int(ridiRere) + int(focus) : 0) + int(display) + int(synopsis);
    if (windows > kBatchWindowsWithoutAsking &&
        GeneralU::ShowConfirm(QStringLiteral("Open %1 windows?").arg(windows),
                              QStringLiteral("The batch opens a window for each analysis of each grid."), this,
                              QStringLiteral("Open")) != 1)
        return;
    auto take = [&](Grid& copy, const char* key) {
        copy.setData(QString::fromLatin1(key), style->Data(QString::fromLatin1(key)).toString());
    };
    bool stopped = false;
    // Made at once, shown after its delay: a signal or a Quit that comes
    // before it shows stops the batch the same way.
    fw::RunningBox box(QStringLiteral("Analyzing the grids\u2026"), [&stopped] { stopped = true; },
                       fw::RunningBox::Bar::Shown);
    box.setObjectName(QStringLiteral("BatchRunningBox"));
    box.showAfter(gBatchBoxAfterMs, fw::RunningBox::ShowAt::Polls);
    // The windows come to the front as one, at the end: the box stays in
    // front meanwhile, and each window's activation costs nothing.
    const fw::ActivationHold hold;
    for (qsizetype n = grids.size() - 1; n >= 0 && !stopped; --n) {
        const fw::Ref<Grid> copy = grids[n]->Clone();
        take(*copy, "Style");
        if (ridiRere && large(*copy)) {
            take(*copy, "RidiRere");
            const auto analysis = fw::Ref<GridPrinCom>::make(copy);
            analysis->CalcPrinCom(false, false);
            analysis->Output();
        }
        if (focus && large(*copy)) {
            take(*copy, "Focus");
            GridFOCUS analysis(copy, false, false);
            analysis.CalcFOCUS();
            analysis.Output();
        }
        if (display) {
            take(*copy, "Display");
            GridDisplay analysis(copy, false, false);
            analysis.Output();
        }
        if (synopsis) {
            // The synopsis reads its histogram and scree settings, not the
            // "Synopsis" value alone: all three come from the style grid.
            for (const char* key : {"Synopsis", "Histogram", "Scree"})
                take(*copy, key);
            GridSynopsis analysis(copy, false, false);
            analysis.Output();
        }
        box.setProgress(int((grids.size() - n) * 100 / grids.size()));
        box.poll();
    }
}

} // namespace tv
