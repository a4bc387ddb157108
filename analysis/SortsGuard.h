#pragma once
// Keeps what a grid window shows while an analysis rearranges the grid's
// order lists or turns its constructs: the two order lists and every
// construct's reversal are saved when the guard is made and put back when it
// goes.
//
//   {
//       tv::SortsGuard keep(*grid);
//       grid->SetSelectedSorts(false, true);
//       table = grid->MakeEMatchMatrixT(1, false);
//   }   // the window's order and reversals again
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Variant.h"

namespace tv {

class Grid;

class SortsGuard {
public:
    explicit SortsGuard(Grid& grid);
    ~SortsGuard();
    SortsGuard(const SortsGuard&) = delete;
    SortsGuard& operator=(const SortsGuard&) = delete;
    // Leaves the grid as it will be when the guard goes (its saved lists no
    // longer fit a grid that was edited meanwhile).
    void Dismiss() { active_ = false; }

private:
    Grid& grid_;
    fw::Array<fw::Variant> elements_;
    fw::Array<fw::Variant> constructs_;
    std::vector<bool> reversed_;
    bool active_ = true;
};

} // namespace tv
