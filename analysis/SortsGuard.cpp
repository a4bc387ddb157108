// Saving and restoring a grid's order lists and reversals around an analysis.
#include "analysis/SortsGuard.h"

#include "grid/Grid.h"

namespace tv {

// Takes the contents of the two order lists, not the lists themselves, since the destructor
// assigns them back into the same lists.
SortsGuard::SortsGuard(Grid& grid)
    : grid_(grid), elements_(*grid.ESort->data), constructs_(*grid.CSort->data) {
    const auto& all = *grid.Constructs->data;
    reversed_.reserve(size_t(all.count()));
    for (qsizetype i = 0; i < all.count(); ++i)
        reversed_.push_back(all[i].toRef<Construct>()->rev);
}

SortsGuard::~SortsGuard() {
    if (!active_)
        return;
    *grid_.ESort->data = elements_;
    *grid_.CSort->data = constructs_;
    const auto& all = *grid_.Constructs->data;
    // Reversals are matched by position. With 3 saved and 5 constructs present, the last two keep
    // their current reversal.
    for (qsizetype i = 0; i < all.count() && size_t(i) < reversed_.size(); ++i)
        all[i].toRef<Construct>()->rev = reversed_[size_t(i)];
}

} // namespace tv
