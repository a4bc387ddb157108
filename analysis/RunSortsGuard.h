#pragma once
// Gives a grid shown in a window its order lists and construct reversals
// back when a run of scripts ends. The keyed queries rebuild the order lists
// and turn constructs as they go, and the scripts of one run read those
// effects in sequence ("MatchC" then "NumV"); the window must not keep them.
// The script context makes one when its outermost run starts and drops it
// when that run ends:
//
//   {
//       tv::RunSortsGuard keep(grid);     // nil grid, or none shown: nothing
//       script->run();                    // gGet "MatchC" … "NumV" …
//   }   // the window's order and reversals again
//
// When a keyed change (gSet, gLoad) altered the grid during the run, the
// window is shown afresh; when the change added or removed items, the saved
// lists no longer fit and the window shows every item in grid order.
#include <cstdint>
#include <memory>

#include "framework/core/Ref.h"

namespace tv {

class Grid;
class SortsGuard;

class RunSortsGuard {
public:
    explicit RunSortsGuard(const fw::Ref<Grid>& grid);
    ~RunSortsGuard();
    RunSortsGuard(const RunSortsGuard&) = delete;
    RunSortsGuard& operator=(const RunSortsGuard&) = delete;

private:
    fw::Ref<Grid> grid_;
    std::unique_ptr<SortsGuard> kept_;
    std::uint64_t edits_ = 0;
    std::int64_t elements_ = 0, constructs_ = 0;
};

} // namespace tv
