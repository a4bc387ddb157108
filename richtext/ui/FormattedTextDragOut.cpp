// Dragging the selection or the picture in resize mode out of the control,
// and moving content or a picture within it as one undo step "Move".
//
// A drag runs in Qt's drag loop, which takes the press's release: when it
// returns the press ends here. A drop on this control arrives inside that
// loop and moves (the drop handling decides). The outline of what is
// dragged follows the pointer at the distance the press had from it.
#include "richtext/ui/FormattedText.h"

#include "framework/gui/DragItem.h"
#include "richtext/ui/FTTestDragItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

void carry(fw::DragItem& item, const FormattedText::Flavours& flavours) {
    item.setText(flavours.text);
    item.setPicture(flavours.picture);
    for (const auto& [type, data] : flavours.raw)
        item.setRawData(type, data);
}

} // namespace

QString FormattedText::dragHandle() const { return QString::number(reinterpret_cast<quintptr>(this)); }

void FormattedText::outlineDrag(fw::DragItem& item, std::int64_t x, std::int64_t y) {
    std::int64_t l = 0, t = 0, w = 0, h = 0;
    findSelectionRectangle(l, t, w, h);
    // Window coordinates, as the rectangle's: the control stands at left(), top().
    item.setDragRectangle(QRect(int(l + x - mouseDownX), int(t + y - mouseDownY), int(w), int(h)),
                          QPoint(left() + int(x), top() + int(y)));
}

void FormattedText::carryDrag(const fw::DragItem& item) {
    setMouseCursor(QCursor(Qt::ArrowCursor));
    inDragAndDrop = true;
    // No more drag steps of this press reach the control meanwhile.
    endPress();
    // Another program takes a copy: this control keeps its content.
    item.drag(this, Qt::CopyAction);
    callMouseUp(int(mouseDragX), int(mouseDragY));
}

std::unique_ptr<fw::DragItem> FormattedText::handleContentDrag(std::int64_t x, std::int64_t y, bool test) {
    const auto d = getDoc();
    if (!DragAndDrop || !d)
        return nullptr;
    // The test item stands on no window and outlines nothing.
    std::unique_ptr<fw::DragItem> item =
        test ? std::make_unique<FTTestDragItem>() : std::make_unique<fw::DragItem>();
    if (!test)
        outlineDrag(*item, x, y);
    carry(*item, selectionFlavours(true));
    item->setPrivateRawData(FormattedText::kOwnDrag, dragHandle().toUtf8());
    if (test) {
        setMouseCursor(QCursor(Qt::ArrowCursor));
        item->drag(this);
        inDragAndDrop = true;
        return item;
    }
    carryDrag(*item);
    return item;
}

void FormattedText::handlePictureDrag(std::int64_t x, std::int64_t y) {
    const auto d = getDoc();
    if (!DragAndDrop || !d)
        return;
    const auto picture = d->getResizePicture();
    if (!picture)
        return;
    // The press on the picture put the caret in its paragraph; a picture
    // found nowhere there is not dragged.
    auto before = d->getInsertionOffset();
    const auto paragraph = d->getParagraph(before->paragraph);
    const std::int64_t position = paragraph ? paragraph->findOffsetOfPicture(*picture) : -1;
    if (position < 1)
        return;
    before->offset = position - 1;
    const auto after = before->operator_add(1);
    if (!after)
        return;
    fw::DragItem item;
    outlineDrag(item, x, y);
    carry(item, rangeFlavours(*before, *after, picture->sourcePicture(), true));
    item.setPrivateRawData(FormattedText::kOwnDrag, QStringLiteral("%1/%2/%3")
                                          .arg(dragHandle())
                                          .arg(before->paragraph)
                                          .arg(before->offset + 1)
                                          .toUtf8());
    carryDrag(item);
}

// --- moving within the control -----------------------------------------------------------------

void FormattedText::handleMoveContent(const FTInsertionOffset& selStart, const FTInsertionOffset& selEnd,
                                      const FTInsertionOffset& target) {
    const auto d = getDoc();
    d->markDirtySelectedParagraphs();
    const auto start = selStart.clone(), end = selEnd.clone();
    const auto first = d->getParagraph(start->paragraph), last = d->getParagraph(end->paragraph);
    if (!first || !last)
        return;
    const auto firstAttributes = first->getParagraphAttributes();
    const auto lastAttributes = last->getParagraphAttributes();
    const QString xml = d->getXML(*start, *end);
    if (target.operator_compare(end.get()) > 0)
        handleMoveContentDown(xml, *start, *end, target);
    else
        handleMoveContentUp(xml, target);
    updateDisplay(true, true);
    fw::Ref<FTInsertionOffset> newStart, newEnd;
    d->getSelectionRange(newStart, newEnd);
    if (auto* u = getUndoManager())
        u->saveMove(*start, *newStart, *newEnd, xml, firstAttributes, lastAttributes);
}

void FormattedText::handleMoveContentDown(const QString& xml, const FTInsertionOffset& selStart,
                                          const FTInsertionOffset& selEnd, const FTInsertionOffset& target) {
    const auto d = getDoc();
    d->deselectAll();
    d->setResizePicture();
    auto at = target.clone();
    if (const auto paragraph = at->getParagraph(); paragraph && at->offset > paragraph->getLength())
        at->offset = paragraph->getLength();
    at = at->operator_subtract(1);
    if (!at)
        return;
    d->setInsertionPoint(at.get(), false);
    const auto opening = fw::Ref<FTMarker>::make(link(), 1);
    opening->setParagraph(d->getParagraph(at->paragraph));
    d->insertObject(opening);
    d->insertXml(xml, false, false);
    d->compose();
    const auto end = d->getInsertionOffset();
    const auto closing = fw::Ref<FTMarker>::make(link(), 2);
    closing->setParagraph(d->getParagraph(end->paragraph));
    d->insertObject(closing);
    d->compose();
    d->deleteSegment(selStart, selEnd);
    d->compose();
    const auto openingParagraph = opening->getParagraph(), closingParagraph = closing->getParagraph();
    const auto a = d->newInsertionOffset(openingParagraph->getAbsoluteIndex(), opening->getEndPosition() + 1);
    const auto b = d->newInsertionOffset(closingParagraph->getAbsoluteIndex(), closing->getEndPosition());
    openingParagraph->removeMarkers();
    closingParagraph->removeMarkers();
    d->selectSegment(a.get(), b.get());
}

void FormattedText::handleMoveContentUp(const QString& xml, const FTInsertionOffset& target) {
    const auto d = getDoc();
    d->deleteSelected();
    const auto at = target.clone();
    setInsertionPoint(at.get(), false);
    insertXML(xml);
    d->selectSegment(at.get(), d->getInsertionOffset().get());
}

void FormattedText::handleMovePicture(const FTInsertionOffset& pictureOffset, const FTInsertionOffset& target) {
    const auto d = getDoc();
    if (const auto after = target.operator_add(1); after && pictureOffset.operator_compare(after.get()) == 0)
        return;
    {
        UpdatesInhibited inhibited(*this);
        if (d->getPictureAtOffset(pictureOffset)) {
            d->setResizePicture();
            const auto before = pictureOffset.operator_subtract(1);
            if (before) {
                d->selectSegment(before.get(), &pictureOffset);
                handleMoveContent(*before, pictureOffset, target);
                fw::Ref<FTInsertionOffset> start, end;
                d->getSelectionRange(start, end);
                d->deselectResizePictures();
                d->setResizePictureAtOffset(*start);
                d->deselectAll();
            }
        }
    }
    updateDisplay(true, true);
}

} // namespace tv
