// Saving the documents of the windows that take typing.
#include "text/ui/DocumentSaving.h"

#include <QPointer>

#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"
#include "text/SharedDialogs.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// The chooser over `filter`, proposing `proposal` or the window's title
// with the extension; `added`, when not empty, is put after a chosen name
// that does not end in it, before anything is decided on the name.
fw::FolderItem chooseFile(fw::Window* window, const QString& filter, const QString& extension,
                          const QString& proposal, const QString& added) {
    const QString name = proposal.isEmpty() ? (window ? window->title() : QString()) + extension : proposal;
    // The chooser runs events, in which the window may close and go.
    // A window gone meanwhile took its document along: nothing is saved,
    // and its caller, which may have gone with it, does nothing more.
    const QPointer<fw::Window> alive(window);
    const auto gone = [&] { return window && !alive; };
    const QString path = ChooseSaveFile(filter, name, added);
    if (path.isEmpty() || gone())
        return {};
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    if (window)
        window->setTitle(FileU::StripExtension(file.name()));
    return file;
}

} // namespace

fw::FolderItem ChooseSaveAs(fw::Window* window, const QString& kind, const QString& proposal) {
    const auto registered = FileTypes::Named(kind);
    return chooseFile(window, kind, registered ? registered->Extension : QStringLiteral(".txt"), proposal, {});
}

fw::FolderItem ChooseSaveAsKind(fw::Window* window, const QString& kind) {
    const auto registered = FileTypes::Named(kind);
    if (!registered)
        return ChooseSaveAs(window, kind);
    return chooseFile(window, FileTypes::ExtensionAddedName(*registered), registered->Extension, {},
                      registered->Extension);
}

void EnableSaveItems(bool changed) {
    fw::MenuItem& bar = fw::MenuBar::model();
    if (fw::MenuItem* save = bar.find(QStringLiteral("FileSave")))
        save->setEnabled(changed);
    if (fw::MenuItem* saveAs = bar.find(QStringLiteral("FileSaveAs")))
        saveAs->setEnabled(true);
}

namespace {

// The alert of a write that failed; false.
bool notWritten(const fw::FolderItem& file, const QString& why, fw::Window* window) {
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                        QStringLiteral("The file could not be written: %1. The text stays open with its changes.").arg(why),
                        window);
    return false;
}

} // namespace

bool WriteDocument(const QString& text, const fw::FolderItem& file, bool withBom, fw::Window* window,
                   FileU::FileNote* written) {
    QString why;
    return FileU::SaveData(text, QStringLiteral("Tavro Text"), file, withBom, &why, written) ||
           notWritten(file, why, window);
}

bool WriteDocumentInPieces(const FileU::TextPieces& write, const fw::FolderItem& file, bool withBom,
                           fw::Window* window, FileU::FileNote* written) {
    QString why;
    return FileU::SaveDataInPieces(write, file, withBom, &why, written) || notWritten(file, why, window);
}

bool KeepOpenForSaving(fw::Window* window, const QString& kind, const std::function<bool()>& save) {
    switch (FileU::ShowSave(kind, window ? window->title() : QString(), window)) {
    case 0: return true;
    case 1: return !save();
    default: return false;
    }
}

} // namespace tv
