// Files and folders dropped on the collection window join the collection:
// each dropped file that reads as a grid is added, each dropped folder is
// walked as "Add Grids" walks it (the program's folders of kept work left
// out, and said so); what is already in the collection, or is
// no grid, is passed over without a message.
#include <QSet>

#include "collection/ui/GridsWindow.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "util/FileU.h"

namespace tv {

void GridsWindow::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    (void)action;
    DoDrop(item);
}

void GridsWindow::DoDrop(fw::DragItem& item) {
    QSet<QString> held = HeldFiles();
    FolderWalk walk;
    bool any = false;
    do {
        // Text dropped with no file names no grid.
        if (!item.folderItemAvailable())
            continue;
        const fw::FolderItem target = FileU::Resolve(fw::FolderItem::fromNativePath(item.folderItem()));
        if (target.isNull() || !target.exists())
            continue;
        any = true;
        if (target.isFolder())
            addFolder(target, walk, held);
        else
            OpenGrid(target, held);
    } while (item.nextItem());
    if (!any)
        return;
    tellLeftOut(walk);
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
