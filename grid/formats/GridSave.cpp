// Saving a grid as a one-grid document file: the byte-order mark and the
// native text, written atomically.
#include "grid/Grid.h"
#include "grid/GridWindowInterface.h"
#include "text/SharedDialogs.h"
#include "util/FileU.h"

namespace tv {

bool Grid::Save(const fw::FolderItem& file) {
    mSaveFailure.clear();
    mSaveFailureReason.clear();
    if (file.isNull())
        return false;
    if (!FileU::SaveData(Encode(QStringLiteral("TavroGrid")), QStringLiteral("Tavro Grid"), file, true,
                         &mSaveFailureReason)) {
        mSaveFailure = file.nativePath();
        return false;
    }
    if (RecentUpdate)
        RecentUpdate(file);
    return true;
}

bool Grid::Save(const fw::Ref<GridWindowInterface>& window) {
    mSaveFailure.clear();
    if (mFile.isNull())
        return SaveAs(window);
    if (!Save(mFile))
        return false;
    // Only a written file matches the grid: a refused or failed write keeps
    // the window marked as changed.
    if (window)
        window->Changed = false;
    return true;
}

bool Grid::SaveAs(const fw::Ref<GridWindowInterface>& window) {
    // The dialog's proposal and the new title come from the window.
    mSaveFailure.clear();
    if (!window)
        return false;
    const QString path = ChooseSaveFile(QStringLiteral("Tavro Grid"), window->Title() + QStringLiteral(".tgrid"));
    if (path.isEmpty())
        return false;
    // A Save As that does not write keeps the grid's old file and the
    // window's old title, so that a later Save does not go to a file that was
    // never made.
    const fw::FolderItem oldFile = mFile;
    const QString oldTitle = window->Title();
    const auto restore = [&] {
        setitsFile(oldFile);
        window->setTitle(oldTitle);
    };
    setitsFile(fw::FolderItem::fromNativePath(path));
    window->setTitle(FileU::StripExtension(mFile.name()));
    bool saved = false;
    try {
        saved = Save(window);
    } catch (...) {
        restore();
        throw;
    }
    if (!saved)
        restore();
    return saved;
}

bool Grid::SaveInFolder(const QString& name, const QString& folder) {
    return Save(FileU::MakeFolderItem(name, FileU::GetFolder(folder), false));
}

} // namespace tv
