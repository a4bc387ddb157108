/*
 * Finds the picture again by its stored offset at each undo or redo, as the item holds no picture
 * itself. If the document, the position or the picture is missing, nothing changes, the selection
 * included.
 */
#include "richtext/undo/FTCUndoImage.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"

namespace tv {

FTCUndoImage::FTCUndoImage(FTCUndoManager& manager, const FTInsertionOffset& offset, std::int64_t oldW,
                           std::int64_t oldH, std::int64_t newW, std::int64_t newH)
    : FTCUndoBase(manager, QStringLiteral("Image Resize")), oldWidth(oldW), oldHeight(oldH), newWidth(newW),
      newHeight(newH) {
    startPosition = offset.clone();
}

void FTCUndoImage::changePictureSize(std::int64_t width, std::int64_t height) {
    const auto d = doc();
    if (!d || !startPosition)
        return;
    const auto picture = d->getPictureAfterOffset(*startPosition);
    if (!picture)
        return;
    picture->setPictureSize(width, height);
    if (const auto p = picture->paragraph())
        p->makeDirty();
    d->deselectAll();
    // The picture takes one unit, so a picture at offset 7 is selected as 7 to 8.
    const auto end = startPosition->operator_add(1);
    d->selectSegment(startPosition.get(), end.get());
}

} // namespace tv
