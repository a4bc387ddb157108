// Files and folders dropped on the collection window join the collection:
// each dropped file that reads as a grid is added, each dropped folder is
// walked as "Add Grids" walks it (the program's folders of kept work left
// out, and said so); what is already in the collection, or is
// no grid, is passed over without a message.
#include <QSet>

#include "collection/ui/GridsWindow.h"
#include "app/App.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "util/FileU.h"

namespace tv {

void GridsWindow::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    (void)action;
    DoDrop(item);
}

void GridsWindow::DoDrop(fw::DragItem& item) {
    QList<fw::FolderItem> targets;
    do {
        // Text dropped with no file names no grid.
        if (!item.folderItemAvailable())
            continue;
        // Its link followed on the worker, as the disk may not answer.
        if (const fw::FolderItem target = fw::FolderItem::fromNativePath(item.folderItem()); !target.isNull())
            targets << target;
    } while (item.nextItem());
    if (targets.isEmpty())
        return;
    // Walked and read on a worker under the open's box: a Stop adds nothing.
    std::optional<GridFileReads::FolderFound> found = GridFileReads::walkFolders(
        TavroApp::OpeningInWords(targets.first()), targets, true, givenToAWalk());
    if (!found) {
        TavroApp::SayOpenStopped(targets.first());
        return;
    }
    if (found->there == 0)
        return;
    QSet<QString> held = found->held;
    for (GridFileReads::Read& read : found->grids)
        addRead(read, held);
    tellLeftOut(*found);
    Recount();
    MarkChanged();
}

void GridsWindow::DoDrop1(fw::DragItem& item) {
    do {
        if (!item.folderItemAvailable() || item.textAvailable())
            continue;
        const fw::FolderItem target = FileU::Resolve(fw::FolderItem::fromNativePath(item.folderItem()));
        if (!target.isNull() && target.isFolder())
            DoOpenFolder(target);
    } while (item.nextItem());
    Recount();
    MarkChanged();
}

void GridsWindow::DoPastex() {
    // What the clipboard holds is not read: taking it is all there is.
    (void)fw::Clipboard::textAvailable();
    Recount();
}

} // namespace tv
