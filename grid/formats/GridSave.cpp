// Saving a grid as a one-grid document file: the byte-order mark and the
// native text, written atomically.
#include "framework/gui/Dialogs.h"
#include "grid/Grid.h"
#include "grid/GridWindow.h"
#include "util/FileU.h"

namespace tv {

bool Grid::Save(const fw::FolderItem& file) {
    if (file.isNull())
        return false;
    if (!FileU::SaveData(Encode(QStringLiteral("TavroGrid")), QStringLiteral("Tavro Grid"), file, true))
        return false;
    if (RecentUpdate)
        RecentUpdate(file);
    return true;
}

bool Grid::Save(const fw::Ref<GridWindow>& window) {
    if (mFile.isNull())
        return SaveAs(window);
    return Save(mFile);
}

bool Grid::SaveAs(const fw::Ref<GridWindow>& window) {
    const QString path = fw::Dialogs::saveFile({{QStringLiteral("Tavro Grid"), {QStringLiteral("tgrid")}}},
                                               window->Title() + QStringLiteral(".tgrid"));
    if (path.isEmpty())
        return false;
    setitsFile(fw::FolderItem::fromNativePath(path));
    window->setTitle(FileU::StripExtension(mFile.name()));
    return Save(mFile);
}

} // namespace tv
