// Saving the documents of the windows that take typing.
#include "text/ui/DocumentSaving.h"

#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"
#include "text/SharedDialogs.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

fw::FolderItem ChooseSaveAs(fw::Window* window, const QString& kind, const QString& proposal) {
    QString name = proposal;
    if (name.isEmpty()) {
        const auto registered = FileTypes::Named(kind);
        name = (window ? window->title() : QString()) + (registered ? registered->Extension : QStringLiteral(".txt"));
    }
    const QString path = ChooseSaveFile(kind, name);
    if (path.isEmpty())
        return {};
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    if (window)
        window->setTitle(FileU::StripExtension(file.name()));
    return file;
}

void EnableSaveItems(bool changed) {
    fw::MenuItem& bar = fw::MenuBar::model();
    if (fw::MenuItem* save = bar.find(QStringLiteral("FileSave")))
        save->setEnabled(changed);
    if (fw::MenuItem* saveAs = bar.find(QStringLiteral("FileSaveAs")))
        saveAs->setEnabled(true);
}

bool WriteDocument(const QString& text, const fw::FolderItem& file, bool withBom, fw::Window* window) {
    if (FileU::SaveData(text, QStringLiteral("Tavro Text"), file, withBom))
        return true;
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                        QStringLiteral("The file could not be written. The text stays open with its changes."), window);
    return false;
}

bool KeepOpenForSaving(fw::Window* window, const QString& kind, const std::function<bool()>& save) {
    switch (FileU::ShowSave(kind, window ? window->title() : QString(), window)) {
    case 0: return true;
    case 1: return !save();
    default: return false;
    }
}

} // namespace tv
