// Restoring a windowed grid's order lists at the end of a run of scripts.
#include "analysis/RunSortsGuard.h"

#include "analysis/SortsGuard.h"
#include "grid/Grid.h"
#include "grid/GridWindowInterface.h"

namespace tv {

RunSortsGuard::RunSortsGuard(const fw::Ref<Grid>& grid) : grid_(grid) {
    if (!grid_ || !grid_->ItsWindow())
        return;
    kept_ = std::make_unique<SortsGuard>(*grid_);
    edits_ = grid_->mKeyedEdits;
    elements_ = grid_->Elements->Count();
    constructs_ = grid_->Constructs->Count();
}

RunSortsGuard::~RunSortsGuard() {
    if (!kept_)
        return;
    if (grid_->mKeyedEdits == edits_) {
        kept_.reset();
        return;
    }
    // The saved lists fit only while the counts are the same; otherwise the
    // window shows every item in grid order.
    if (grid_->Elements->Count() != elements_ || grid_->Constructs->Count() != constructs_) {
        kept_->Dismiss();
        grid_->ResetSorts(true, true);
    }
    kept_.reset();
    if (const fw::Ref<GridWindowInterface> window = grid_->ItsWindow())
        window->Refresh();
}

} // namespace tv
