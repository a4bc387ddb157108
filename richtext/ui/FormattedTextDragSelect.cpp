// The drag steps of a press: selecting by characters, words or paragraphs,
// resizing a picture by its handles, and starting drags of the selection or
// of the picture in resize mode once the drag delay has passed.
#include "richtext/ui/FormattedText.h"

#include "framework/core/Clock.h"
#include "framework/gui/DragItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTPage.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTPicture.h"

namespace tv {

namespace {

// Positions equal in place and bias; an unset or missing one equals only
// another unset or missing one.
bool samePlace(const FTInsertionOffset* a, const FTInsertionOffset* b) {
    const bool aSet = a && a->isSet(), bSet = b && b->isSet();
    if (!aSet || !bSet)
        return aSet == bSet;
    return a->operator_compare(b) == 0 && a->bias == b->bias;
}

} // namespace

void FormattedText::Event_MouseDrag(int x, int y) {
    if (IsHiDPT)
        callMouseDrag(std::int64_t(x) * 2, std::int64_t(y) * 2);
    else
        callMouseDrag(x, y);
}

bool FormattedText::dragDelayPassed() const {
    return fw::Clock::ticks() - absoluteMouseDownTime > kDragStartDelay - 1;
}

void FormattedText::callMouseDrag(std::int64_t x, std::int64_t y) {
    const auto d = getDoc();
    if (!d)
        return;
    scrollToMouse(int(x), int(y));
    mouseDragX = x;
    mouseDragY = y;
    d->blinkCaret(false);
    MouseDrag(int(x), int(y));
    setMousePointer(int(x), int(y));
    if (d->isInResizeMode()) {
        const auto handle = d->getResizeHandle();
        if (handle != 0) {
            resizePictureByHandle(handle, x, y);
        } else if (const auto picture = d->getResizePicture()) {
            // An embedded object takes the drag first; a plain picture moves
            // out once the delay has passed after a single click.
            if (!picture->callMouseDrag(x, y) && !m_inMouseDrag && dragDelayPassed() && clickCount == 1)
                handlePictureDrag(x, y);
        }
    } else if (DragAndDrop && !m_inMouseDrag && d->isSelected() && dragDelayPassed() && clickCount == 1) {
        handleContentDrag(x, y, false);
    } else {
        // Without drags a press on the selection extends it like any other.
        mouseDragSelection(x, y);
    }
    // The drag may have closed the control.
    if (const auto after = getDoc())
        after->blinkCaret(true);
}

void FormattedText::mouseDragSelection(std::int64_t x, std::int64_t y) {
    const auto d = getDoc();
    if (!d)
        return;
    bool bias = false;
    d->findInsertionPoint(x, y, bias);
    const auto p = d->getInsertionOffset();
    if (samePlace(p.get(), lastEndPosition.get()) && !p->isBeginning() && !p->isEnd())
        return;
    lastEndPosition = p->clone();
    fw::Ref<FTInsertionOffset> s = anchorOffset ? anchorOffset->clone() : fw::Ref<FTInsertionOffset>();
    fw::Ref<FTInsertionOffset> e = p;
    if (!samePlace(s.get(), e.get()) || anchorType > 0) {
        if (s && s->operator_compare(e.get()) > 0) {
            s = p->clone();
            e = anchorOffset->clone();
        }
        if (anchorType > 0 && s && anchorLeft && anchorRight) {
            const bool beforeUnit = s->operator_compare(anchorLeft.get()) < 0;
            const bool afterUnit = e->operator_compare(anchorRight.get()) > 0;
            if (beforeUnit && !afterUnit) {
                s = findAnchorPosition(anchorType, *s, false);
                e = anchorRight->clone();
            } else if (!beforeUnit && afterUnit) {
                s = anchorLeft->clone();
                e = findAnchorPosition(anchorType, *e, true);
            } else {
                s = anchorLeft->clone();
                e = anchorRight->clone();
            }
        }
        d->selectSegment(s.get(), e.get());
    } else {
        d->deselectAll();
    }
    m_inMouseDrag = true;
    updateDisplay(true, true);
}

// --- resizing a picture by a handle ------------------------------------------------------------

void FormattedText::recordResizeSizes() {
    const auto picture = getDoc()->getResizePicture();
    const auto width = FTUtilities::Int(picture->getWidth(1.0, 0.0));
    const auto height = FTUtilities::Int(picture->getHeight(1.0));
    if (!imageResizeOffset) {
        imageResizeWidthOld = width;
        imageResizeHeightOld = height;
        imageResizeOffset = getDoc()->getInsertionOffset();
    }
    imageResizeWidthNew = width;
    imageResizeHeightNew = height;
}

void FormattedText::resizePictureByHandle(std::int64_t handle, std::int64_t x, std::int64_t y) {
    const auto d = getDoc();
    const auto picture = d->getResizePicture();
    recordResizeSizes();
    std::int64_t page = -1, left = 0, top = 0;
    findPictureCoordinates(*picture, page, left, top);
    if (!isPageViewMode()) {
        top -= vScrollValue;
        left -= hScrollValue;
    }
    const bool proportional = !isOptionKeyPressed();
    picture->resizePictureMouseDrag(static_cast<FTPicture::Handle_Type>(handle), left, top, x, y, proportional);
    recordResizeSizes();
    picture->callResize();
    updatePartial(1, 1);
    std::int64_t newPage = -1, newLeft = 0, newTop = 0;
    // A picture grown onto the next page: show that page's top.
    if (findPictureCoordinates(*picture, newPage, newLeft, newTop) && newPage != page)
        vScrollTo(d->getPageTop(newPage, getScale()));
}

} // namespace tv
