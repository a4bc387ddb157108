#include "collection/ui/GridsOpeners.h"

#include "collection/GridsFile.h"
#include "collection/ui/GridsWindow.h"
#include "util/Openers.h"
#include "util/cText.h"

namespace tv {

namespace {

bool lastDamaged = false;

// A text that does not read as a collection gives no window (and no message):
// the caller shows it as plain text instead.
fw::Window* openCollection(cText& text, std::int64_t) {
    auto* window = new GridsWindow;
    QString refusal;
    try {
        refusal = window->Decode(text);
    } catch (...) {
        // A stopped open, or one out of memory: the half-filled window goes.
        delete window;
        throw;
    }
    lastDamaged = !refusal.isEmpty() && refusal != GridsFile::kNotCollection;
    if (!refusal.isEmpty()) {
        delete window;
        return nullptr;
    }
    const QString name = text.GetFileName(true);
    if (!name.isEmpty())
        window->setTitle(name);
    window->showWindow();
    return window;
}

// The caller shows the window. The folder is walked and its grids read
// before the window is made: a Stop in the box opens nothing.
fw::Window* openFolder(const fw::FolderItem& folder) {
    std::optional<GridFileReads::FolderFound> found = GridsWindow::FindInFolder(folder, nullptr);
    if (!found)
        return nullptr;
    auto* window = new GridsWindow;
    window->OpenFolderFound(folder, *found);
    return window;
}

} // namespace

bool LastCollectionWasDamaged() { return lastDamaged; }

void RegisterGridsOpeners() {
    Openers::Register(OpenerKind::Socio, openCollection);
    Openers::RegisterFolder(openFolder);
}

} // namespace tv
