// The collection's default grid and net: the files named in the compare
// page's two style menus, from which the grids, reports and nets the
// analyses across grids make take their styles. Each request reads the
// file again, so a default saved since reaches the next analysis.
#include "app/App.h"
#include "collection/ui/GridsWindow.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "util/cText.h"

namespace tv {

fw::Ref<Grid> GridsWindow::GetDefaultGrid() const {
    // A missing or unreadable default is the empty grid: the analyses go on
    // with the built-in styles.
    const fw::FolderItem file = DefaultFile(QStringLiteral("Grid"));
    if (file.isNull())
        return Grid::New();
    if (const fw::Ref<Grid> grid = GridU::ReadGridFile(file, TavroApp::OpeningInWords(file)).grid)
        return grid;
    return Grid::New();
}

fw::Ref<Map> GridsWindow::GetDefaultMap() const {
    const fw::FolderItem file = DefaultFile(QStringLiteral("Net"));
    fw::Ref<Map> net = Map::New();
    if (file.isNull())
        return net;
    try {
        cText text(file);
        if (!net->Decode(text))
            return Map::New();   // a net read in part styles nothing
    } catch (const fw::IOException&) {
        return Map::New();
    }
    return net;
}

} // namespace tv
