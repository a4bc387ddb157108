// Grid helpers: opening a grid window, the bound of analysis powers.
#include <algorithm>

#include "framework/core/Numbers.h"
#include "framework/core/Ref.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"

namespace tv::GridU {

fw::Ref<GridWindowInterface> MakeGridWindow(const fw::Ref<Grid>& grid) {
    if (!GridWindowInterface::Construct)
        return nullptr;
    auto w = GridWindowInterface::Construct(grid);
    if (!w)
        return nullptr;
    w->Show();
    w->InitFromGrid();
    return w;
}

QString FixPower(const QString& power) { return fw::str(std::clamp(fw::val(power), 0.01, 100.0)); }

} // namespace tv::GridU
