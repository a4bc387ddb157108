// The control's press and release: focus, the caret, click series (double
// clicks select words, triple clicks paragraphs), Shift-presses, pictures
// and custom objects under the pointer, links, and the end of a picture
// resize with its undo step.
#include "richtext/ui/FormattedText.h"

#include <cmath>

#include "framework/core/Clock.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

// A press made this soon after the one that found nothing selected keeps
// the selection it falls in (a third click, a drag of the selection).
constexpr std::int64_t kKeepSelectionTicks = 120;

void clearPosition(fw::Ref<FTInsertionOffset>& position, const fw::Ref<FTDocument>& document) {
    if (!position)
        position = FTInsertionOffset::make(document);
    position->clear();
}

bool sameOffset(const fw::Ref<FTInsertionOffset>& a, const fw::Ref<FTInsertionOffset>& b) {
    if (!a || !b)
        return !a && !b;
    return a->operator_compare(b.get()) == 0;
}

} // namespace

bool FormattedText::Event_MouseDown(int x, int y) {
    if (IsHiDPT)
        return callMouseDown(x * 2, y * 2);
    return callMouseDown(x, y);
}

void FormattedText::Event_MouseUp(int x, int y) {
    if (IsHiDPT)
        callMouseUp(x * 2, y * 2);
    else
        callMouseUp(x, y);
}

void FormattedText::Event_DoubleClick(int, int) {}

bool FormattedText::pictureUnderPoint(int x, int y, fw::Ref<FTParagraph>& paragraph,
                                      fw::Ref<FTPicture>& picture) const {
    paragraph = {};
    picture = {};
    return doc->isPointInPicture(x, y, vScrollValue, getDisplayHeight(), paragraph, picture) && picture;
}

bool FormattedText::callMouseDown(int x, int y) {
    targetCustomObject = {};
    // The host may take the press: then nothing else happens, and no release follows.
    if (MouseDown(x, y))
        return false;
    if (!doc) {
        setFocus(Qt::MouseFocusReason);
        return false;
    }
    const auto d = doc;
    inMouseDownEvent = true;
    if (!d->isSelected())
        absoluteMouseDownTime = fw::Clock::ticks();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    m_inMouseDrag = false;
    inDragAndDrop = false;
    currentResizePicture = d->getResizePicture();
    targetResizePicture = {};
    // The contextual menu takes over; it ends the press however it closes.
    if (isContextualClick())
        return false;
    imageResizeWidthOld = imageResizeHeightOld = imageResizeWidthNew = imageResizeHeightNew = -1;
    imageResizeOffset = {};
    clearPosition(anchorLeft, d);
    clearPosition(anchorRight, d);
    anchorType = 0;

    if (handlePictureResize(x, y))
        handleMouseDown(x, y);
    handleClickCount(x, y);
    handleClicks(x, y);

    // A picture under the press is chosen for resizing; a press beside the
    // picture in resize mode ends that mode.
    fw::Ref<FTParagraph> paragraph;
    fw::Ref<FTPicture> picture;
    const auto choose = [&] {
        if (!ReadOnly)
            targetResizePicture = picture;
        if (picture != d->getResizePicture()) {
            d->deselectResizePictures();
            d->setResizePicture(picture, paragraph, x, y);
        }
        if (const auto custom = picture.as<FTCustom>())
            targetCustomObject = custom;
    };
    if (d->isInResizeMode()) {
        if (pictureUnderPoint(x, y, paragraph, picture))
            choose();
        else
            d->deselectResizePictures();
    } else if (!d->isSelected() && pictureUnderPoint(x, y, paragraph, picture)) {
        choose();
    }
    if (targetCustomObject)
        targetCustomObject->callMouseDown(x, y);

    mouseDownX = mouseDragX = x;
    mouseDownY = mouseDragY = y;
    // Typing after the press starts a new undo group.
    if (undo)
        undo->startNewInsertion(*d->getInsertionPoint()->getOffset());
    return true;
}

void FormattedText::handleMouseDown(int x, int y) {
    const auto d = doc;
    currentInsertionOffset = d->getInsertionOffset();
    if (isShiftKeyPressed()) {
        mouseShiftDragSelection(x, y);
        return;
    }
    bool bias = false;
    if (!d->findInsertionPoint(x, y, bias))
        return;
    anchorOffset = d->getInsertionOffset();
    clearPosition(lastEndPosition, d);
    if (d->isSelected()) {
        // A quick press inside a fresh selection keeps it for the next click
        // of the series or a drag of the selection. Without drag and drop
        // there is nothing to drag: the press starts a new selection.
        const bool keep = DragAndDrop && d->isPositionSelected(*anchorOffset) &&
                          fw::Clock::ticks() - absoluteMouseDownTime <= kKeepSelectionTicks;
        if (!keep) {
            d->deselectAll();
            updateDisplay(true, true);
        }
        return;
    }
    if (anchorOffset->isSet()) {
        const auto item = d->getObjectAtOffset(*anchorOffset);
        if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get()); run && run->isHyperlink())
            HyperlinkClick(run->hyperLink());
    }
    blinkCaret(true);
}

std::int64_t FormattedText::getTripleClickTime() const {
    return tripleClickTime;
}

void FormattedText::handleClickCount(int, int) {
    const std::int64_t now = fw::Clock::ticks();
    // The window runs from the series' first press; nearness is the same
    // text position, not pixels.
    const bool continues = getTripleClickTime() >= now - mouseDownStartTime && clickCount >= 1 &&
                           clickCount <= 3 && sameOffset(anchorOffset, lastClickOffset);
    if (continues) {
        ++clickCount;
        return;
    }
    lastClickOffset = anchorOffset ? anchorOffset->clone() : fw::Ref<FTInsertionOffset>();
    mouseDownStartTime = now;
    clickCount = 1;
}

void FormattedText::handleClicks(int x, int y) {
    if (clickCount == 2)
        handleDoubleClick(x, y);
    else if (clickCount == 3)
        handleTripleClick(x, y);
}

bool FormattedText::wordAroundCaret(std::int64_t& paragraph, std::int64_t& left, std::int64_t& right) const {
    const auto caret = doc->getInsertionPoint();
    const auto p = caret->getCurrentParagraph();
    if (!p)
        return false;
    const auto at = caret->getOffset();
    paragraph = at->paragraph;
    const QString text = p->getText(true);
    const std::int64_t length = p->getLength();
    // 1-based character positions; the one past the text divides nothing.
    const auto divides = [&](std::int64_t position) {
        return position >= 1 && position <= text.size() && FTUtilities::isWordDivider(QStringView(text).mid(position - 1, 1));
    };
    left = at->offset;
    right = at->offset + 1;
    while (left > 0) {
        if (divides(left)) {
            ++left;
            break;
        }
        --left;
    }
    while (right <= length + 1) {
        if (divides(right)) {
            --right;
            break;
        }
        ++right;
    }
    left = std::max<std::int64_t>(left, 1);
    // A word reaching the paragraph's end ends at its length: no position
    // lies beyond the last character.
    right = std::min(right, length);
    return true;
}

void FormattedText::selectWordAroundCaret() {
    const auto d = doc;
    std::int64_t paragraph = 0, left = 0, right = 0;
    if (!wordAroundCaret(paragraph, left, right) || right < left)
        return;
    const auto p = d->getParagraph(paragraph);
    if (left == right && p->isOffsetPicture(left)) {
        d->deselectAll();
        if (isOptionKeyPressed())
            if (const auto picture = p->getItem(p->findItem(left, false)).as<FTPicture>())
                picture->setResizeMode(true);
        d->selectSegment(paragraph, left - 1, paragraph, right);
        if (!anchorLeft)
            anchorLeft = FTInsertionOffset::make(d);
        if (!anchorRight)
            anchorRight = FTInsertionOffset::make(d);
        anchorLeft->set(paragraph, left - 1);
        anchorRight->set(paragraph, right);
        anchorType = 2;
        updateDisplay(true, true);
        return;
    }
    if (p->getText(true).mid(int(left - 1), int(right - left + 1)).trimmed().isEmpty())
        return;
    d->deselectAll();
    d->selectSegment(paragraph, left - 1, paragraph, right);
    anchorLeft = d->newInsertionOffset(paragraph, left - 1);
    anchorRight = d->newInsertionOffset(paragraph, right);
    anchorType = 2;
    updateDisplay(true, true);
}

void FormattedText::selectWordFromInsertionPoint() {
    if (doc)
        selectWordAroundCaret();
}

void FormattedText::handleDoubleClick(int x, int y) {
    const auto d = doc;
    // A double click on the picture in resize mode selects nothing.
    if (d->isInResizeMode())
        if (const auto picture = d->getResizePicture()) {
            std::int64_t page = 0, left = 0, top = 0, pageNumber = 0, px = 0, py = 0;
            const bool onPage = findPictureCoordinates(*picture, page, left, top);
            convertDisplayToPageCoordinates(x, y, pageNumber, px, py);
            if (onPage && page == pageNumber && picture->isPointWithin(px - left, py - top))
                return;
        }
    selectWordAroundCaret();
    DoubleClick(x, y);
}

void FormattedText::handleTripleClick(int x, int y) {
    const auto d = doc;
    // The caret's paragraph from its start to its last character (an empty
    // one gives two equal ends, which select nothing).
    const auto caret = d->getInsertionPoint()->getOffset();
    const auto start = findAnchorPosition(3, *caret, false);
    const auto end = findAnchorPosition(3, *caret, true);
    if (!start || !end)
        return;
    d->deselectAll();
    d->deselectResizePictures();
    d->selectSegment(start.get(), end.get());
    anchorLeft = start;
    anchorRight = end;
    anchorType = 3;
    updateDisplay(true, true);
    TripleClick(x, y);
}

void FormattedText::callMouseUp(int x, int y) {
    const auto d = doc;
    if (d && !inDragAndDrop) {
        if (clickCount == 1 && !(targetResizePicture && targetResizePicture == currentResizePicture))
            handleSingleClick(x, y);
        if (targetResizePicture && d->isInResizeMode()) {
            targetResizePicture->setDrawHandles(true);
            targetResizePicture->callResized();
            setHandleCursor(0);
            if (const auto paragraph = d->getResizeParagraph())
                paragraph->makeDirty();
            // A click that only selects the picture (or a drag that left its
            // size as it was) changes nothing of the document.
            const auto resized = d->getResizePicture();
            if (imageResizeOffset && resized &&
                (std::int64_t(std::trunc(resized->getWidth(1.0, 0.0))) != imageResizeWidthOld ||
                 std::int64_t(std::trunc(resized->getHeight(1.0))) != imageResizeHeightOld))
                callTextChanged();
            updateDisplay(true, true);
        }
        // One "Image Resize" step when a resize drag took place (the undo
        // manager skips an unchanged size).
        if (imageResizeOffset && undo)
            if (const auto picture = d->getResizePicture())
                undo->saveImageChange(*imageResizeOffset, imageResizeWidthOld, imageResizeHeightOld,
                                      std::int64_t(std::trunc(picture->getWidth(1.0, 0.0))),
                                      std::int64_t(std::trunc(picture->getHeight(1.0))));
        setMousePointer(x, y);
        if (targetCustomObject)
            targetCustomObject->callMouseUp(x, y);
        MouseUp(x, y);
    }
    if (d)
        d->setAnchor();
    inMouseDownEvent = false;
    currentResizePicture = {};
    targetResizePicture = {};
    m_inMouseDrag = false;
    inDragAndDrop = false;
}

bool FormattedText::handleSingleClick(int x, int y) {
    const auto d = doc;
    if (!m_inMouseDrag) {
        fw::Ref<FTParagraph> paragraph;
        fw::Ref<FTPicture> picture;
        if (pictureUnderPoint(x, y, paragraph, picture) && picture != d->getResizePicture()) {
            d->deselectResizePictures();
            d->setResizePicture(picture, paragraph, x, y);
            if (undo)
                undo->startNewInsertion(*d->getInsertionPoint()->getOffset());
        }
    }
    d->getInsertionPoint()->setCaretState(false);
    updateDisplay(true, true);
    SingleClick(x, y);
    if (d->getResizePicture()) {
        deselectAll();
        return true;
    }
    if (!m_inMouseDrag) {
        bool bias = false;
        if (d->findInsertionPoint(x, y, bias)) {
            setStyleBinding({});
            if (undo)
                undo->startNewInsertion(*d->getInsertionPoint()->getOffset());
            if (d->isPositionSelected(*d->getInsertionOffset())) {
                deselectAll();
                d->setAnchor();
                return true;
            }
            d->setAnchor();
        }
    }
    if (!d->isSelected()) {
        const std::int64_t offset = d->getInsertionOffset()->offset;
        if (offset != Lastinsertion) {
            callSelectionChangedEvent();
            Lastinsertion = offset;
        }
    }
    return false;
}

} // namespace tv
