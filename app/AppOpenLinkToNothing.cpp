// Opening a symbolic link that leads to nothing, as editors do: a new, empty
// document of the kind the link's name gives, titled with that name, whose
// Save makes the file the link leads to (the link stays a link). Where that
// file cannot be made at all (its folder is not there, the links go round
// in a loop) the user is told why and nothing opens.
#include "app/App.h"

#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/cText.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// Whether the link's name gives it the kind.
bool namedAsKind(const QString& name, const FileType& kind) {
    return !kind.Extension.isEmpty() && name.endsWith(kind.Extension, Qt::CaseInsensitive);
}

fw::Window* newGridAt(const fw::FolderItem& file, const FileU::FileNote& note, const QString& title) {
    auto grid = Grid::New();
    grid->setitsFile(file);
    grid->mFileNote = note;
    if (!grid->WindowSetup(title))
        return nullptr;
    auto window = grid->ItsWindow().as<GridWindow>();
    return window ? window->window() : nullptr;
}

fw::Window* newNetAt(const fw::FolderItem& file, const FileU::FileNote& note, const QString& title) {
    MapWindow* window = ManagerWindow::MakeBlankMap();
    if (!window)
        return nullptr;
    Map& map = *window->itsMapCanvas().itsMap;
    map.itsFile = file;
    map.itsFileNote = note;
    window->setTitle(title);
    return window;
}

fw::Window* newDocumentAt(const fw::FolderItem& file, const FileU::FileNote& note, const QString& title) {
    FWindow* window = ManagerWindow::MakeBlankDoc();
    window->ftc()->itsFile = file;
    window->ftc()->itsFileNote = note;
    window->setTitle(title);
    return window;
}

fw::Window* newCollectionAt(const fw::FolderItem& file, const FileU::FileNote& note, const QString& title) {
    GridsWindow* window = GridsWindow::Construct();
    window->mFile = file;
    window->mFileNote = note;
    window->setTitle(title);
    window->showWindow();
    return window;
}

} // namespace

fw::Window* TavroApp::OpenLinkToNothing(const fw::FolderItem& link, const LinkToNothing& looked) {
    const auto refuse = [&](const QString& why) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(link.name()), why, nullptr);
        return nullptr;
    };
    const fw::FolderItem& file = looked.end;
    if (file.isNull())
        return refuse(QStringLiteral("It is a link that leads round through links to itself, never to a file."));
    if (!looked.folderThere)
        return refuse(QStringLiteral("It is a link to \u201C%1\u201D, but the folder \u201C%2\u201D is not there: the "
                                     "file cannot be made.")
                          .arg(file.nativePath(), file.parent().nativePath()));
    // The window made of it before, still unsaved, is the one: a second
    // would write over the first one's saves.
    if (fw::Window* w = looked.shownIn) {
        w->showWindow();
        w->raise();
        w->activateWindow();
        return w;
    }
    // Bound to the file the link leads to, as a link to a file opens that
    // file: its Save makes it there, and the links the document holds
    // (a collection's grids) are written from where it is read back. The
    // note of nothing: a file another program puts there meanwhile is asked
    // about before the Save writes over it.
    const FileU::FileNote note = FileU::NoteBytes(file, QByteArray());
    const QString name = link.name();
    const QString title = FileU::StripExtension(name);
    if (namedAsKind(name, FileTypes::TavroGrid()))
        return newGridAt(file, note, title);
    if (namedAsKind(name, FileTypes::TavroGrids()))
        return newCollectionAt(file, note, title);
    if (namedAsKind(name, FileTypes::TavroNet()))
        if (fw::Window* net = newNetAt(file, note, title))
            return net;
    if (namedAsKind(name, FileTypes::TavroDoc()))
        return newDocumentAt(file, note, title);
    cText empty;
    empty.file = file;
    empty.fileNote = note;
    fw::Window* window = namedAsKind(name, FileTypes::TavroScript()) ? OpenScript(empty) : OpenText(empty);
    if (window)
        window->setTitle(title);
    return window;
}

} // namespace tv
