// Comparison of two elements' values across a whole grid.
#include "grid/Grid.h"

namespace tv {

bool Grid::SameElementValues(std::int64_t a, std::int64_t b) {
    for (std::int64_t k = 0; k < Constructs->Count(); ++k)
        if (!Constructs->GetConstruct(k)->SameElementValues(a, b))
            return false;
    return true;
}

} // namespace tv
