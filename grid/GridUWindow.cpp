// Grid helpers: opening a grid window, the bound of analysis powers.
#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/core/Ref.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "util/cText.h"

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

fw::Ref<GridWindowInterface> OpenMadeGrid(const fw::Ref<Grid>& grid, const QString& title) {
    auto w = MakeGridWindow(grid);
    if (!w)
        return nullptr;
    w->setTitle(title);
    w->Changed = true;
    return w;
}

QString FixPower(const QString& power) { return fw::str(std::clamp(fw::val(power), 0.01, 100.0)); }

fw::Ref<Grid> ReadGridFile(const fw::FolderItem& file) {
    if (file.isNull() || !file.exists() || file.isFolder())
        return {};
    auto grid = Grid::New();
    grid->setitsFile(file);
    try {
        const auto text = fw::Ref<cText>::make(file);
        grid->mFileNote = text->fileNote;
        if (grid->DecodeOnScale(*text) != 0)
            return {};
    } catch (const fw::IOException&) {
        return {};   // unreadable: no grid either
    }
    return grid;
}

} // namespace tv::GridU
