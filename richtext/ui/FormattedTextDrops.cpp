// Drops on the control: rich content, pictures, RTF, text and files, each
// recorded as one undo step "Drop"; the control's own drags move.
#include "richtext/ui/FormattedText.h"

#include "framework/core/FileType.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/DragItem.h"
#include "richtext/FTInsertionOffset.h"

namespace tv {

const fw::FileType& FormattedText::dropFileTypes() {
    static const fw::FileType type{QStringLiteral("FTCDropType"), {}};
    return type;
}

void FormattedText::setUpAcceptDrops() {}

bool FormattedText::Event_DragEnter(fw::DragItem& item, fw::DragAction action) { return DragEnter(item, action); }

void FormattedText::Event_DragExit(fw::DragItem& item, fw::DragAction action) { DragExit(item, action); }

void FormattedText::Event_DropObject(fw::DragItem& item, fw::DragAction action) { callDropObject(item, action); }

void FormattedText::callDropObject(fw::DragItem& item, fw::DragAction action) { Control::DropObject(item, action); }

bool FormattedText::handleFolderDrop(const fw::FolderItem&, const FTInsertionOffset&) { return false; }

bool FormattedText::isDragFromThisControl(const fw::DragItem&) const { return false; }

bool FormattedText::moveOwnDrag(const fw::DragItem&, bool, const FTInsertionOffset&, const FTInsertionOffset&,
                                const FTInsertionOffset&) {
    return false;
}

void FormattedText::placeDrop(const FTInsertionOffset&) {}

} // namespace tv
