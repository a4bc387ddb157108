// The control's pointer: its shape over what lies under it, hovering, the
// wheel, and the start of a picture resize by its handles.
#include "richtext/ui/FormattedText.h"

#include <QGuiApplication>
#include <QWheelEvent>

#include "framework/gui/Event.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

// An empty result means the control sets no shape of its own; every value without a case here,
// Standard among them, ends that way.
std::optional<QCursor> FormattedText::cursorFor(FormattedTextInterface::Cursor cursor) {
    using Cursor = FormattedTextInterface::Cursor;
    switch (cursor) {
    case Cursor::EastWest:
        return QCursor(Qt::SizeHorCursor);
    case Cursor::NorthSouth:
        return QCursor(Qt::SizeVerCursor);
    case Cursor::NorthWestSouthEast:
        return QCursor(Qt::SizeFDiagCursor);
    default:
        return std::nullopt;
    }
}

namespace {

// Qt's isHidden is false for a bar whose parent is merely not on screen yet, so such a bar counts
// as shown. A null bar does not, which lets callers read its size after this test.
bool isBarShown(const FTScrollbar* bar) {
    return bar && !bar->isHidden();
}

} // namespace

void FormattedText::Event_MouseEnter() {
    callMouseEnter();
}

void FormattedText::Event_MouseExit() {
    callMouseExit();
}

void FormattedText::Event_MouseMove(int x, int y) {
    if (IsHiDPT)
        callMouseMove(x * 2, y * 2);
    else
        callMouseMove(x, y);
}

// The deltas double along with the position, so under IsHiDPT one wheel unit moves a bar by 1 * 2
// * 4 = 8 instead of 4.
bool FormattedText::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    if (IsHiDPT)
        return callMouseWheel(x * 2, y * 2, deltaX * 2, deltaY * 2);
    return callMouseWheel(x, y, deltaX, deltaY);
}

void FormattedText::callMouseEnter() {
    MouseEnter();
}

void FormattedText::callMouseExit() {
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);
    MouseExit();
}

// The handler runs before the shape is chosen, so while the control has focus a shape set in
// MouseMove is replaced at once.
void FormattedText::callMouseMove(int x, int y) {
    setVisibleCursorState(true);
    MouseMove(x, y);
    setMousePointer(x, y);
}

// A picture in resize mode is asked first, and if it takes the turn neither the bars nor the
// MouseWheel handler see it. Otherwise the bars move before the handler runs, and the result is
// the handler's answer alone, whether or not a bar moved.
bool FormattedText::callMouseWheel(int x, int y, int deltaX, int deltaY) {
    if (const auto d = getDoc(); d && d->isInResizeMode())
        if (const auto picture = d->getResizePicture(); picture && picture->callMouseWheel(x, y, deltaX, deltaY))
            return true;
    mouseWheelScroll(hScrollbar.data(), vScrollbar.data(), deltaX, deltaY, 4);
    return MouseWheel(x, y, deltaX, deltaY);
}

// The first match wins: scrollbars, no document, picture being resized, hyperlink, then plain
// text. Without focus the shape stays as it is.
void FormattedText::setMousePointer(int x, int y) {
    if (!focusState())
        return;
    // The display's coordinates are logical pixels on every screen: the
    // window's scale factor is 1 here.
    if (isBarShown(vScrollbar) && x >= width() - vScrollbar->width()) {
        setMouseCursor(std::nullopt);
        return;
    }
    if (isBarShown(hScrollbar) && y >= height() - hScrollbar->height()) {
        setMouseCursor(std::nullopt);
        return;
    }
    const auto d = getDoc();
    if (!d) {
        setMouseCursor(QCursor(Qt::IBeamCursor));
        return;
    }
    if (d->isInResizeMode()) {
        if (const auto picture = d->getResizePicture()) {
            picture->callMouseMovement(x, y);
            // While a button is held the picture keeps the shape setHandleCursor gave it, so the
            // shape lasts through the drag; the first move after release resets it. An FTCustom is
            // exempt and shows its own cursor either way.
            if (!dynamic_cast<FTCustom*>(picture.get()) && QGuiApplication::mouseButtons() == Qt::NoButton) {
                picture->setCursor(FTPicture::Cursor::Standard);
                setMouseCursor(std::nullopt);
            } else {
                setMouseCursor(cursorFor(picture->getCurrentCursor()));
            }
            return;
        }
    }
    if (const auto at = d->findXYOffset(x, y)) {
        const auto item = d->getObjectAtOffset(*at);
        if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get()); run && run->isHyperlink()) {
            setMouseCursor(QCursor(Qt::PointingHandCursor));
            return;
        }
    }
    setMouseCursor(QCursor(Qt::IBeamCursor));
}

// The shape is stored on the picture as well as shown, because setMousePointer reads it back from
// there on each move of the drag. Any other handle returns before the unset local could be read.
void FormattedText::setHandleCursor(std::int64_t handle) {
    FTPicture::Cursor cursor;
    switch (FTPicture::Handle_Type(handle)) {
    case FTPicture::Handle_Type::RightMiddle:
        cursor = FTPicture::Cursor::EastWest;
        break;
    case FTPicture::Handle_Type::BottomMiddle:
        cursor = FTPicture::Cursor::NorthSouth;
        break;
    case FTPicture::Handle_Type::BottomRight:
        cursor = FTPicture::Cursor::NorthWestSouthEast;
        break;
    default:
        return;
    }
    if (const auto d = getDoc())
        if (const auto picture = d->getResizePicture()) {
            picture->setCursor(cursor);
            setMouseCursor(cursorFor(picture->getCurrentCursor()));
        }
}

void FormattedText::mouseWheelScroll(FTScrollbar* horizontal, FTScrollbar* vertical, int deltaX, int deltaY,
                                     int factor) {
    // The bars hold their values inside their ranges, and their value
    // changes scroll the control.
    if (horizontal && deltaX != 0)
        horizontal->setValue(horizontal->value() + deltaX * factor);
    if (vertical && deltaY != 0)
        vertical->setValue(vertical->value() + deltaY * factor);
}

// Returns false only when the point took hold of a handle and a resize starts; true means there is
// nothing to drag, even if a picture is in resize mode. The lookup must come first, since the
// mode, handle and picture are read after it.
bool FormattedText::handlePictureResize(int x, int y) {
    const auto d = getDoc();
    if (!d)
        return true;
    d->findResizeModePicture(x, y);
    if (!d->isInResizeMode())
        return true;
    const std::int64_t handle = d->getResizeHandle();
    if (handle == 0)
        return true;
    setHandleCursor(handle);
    if (const auto picture = d->getResizePicture())
        picture->setDrawHandles(false);
    // Marked before updateDisplay, so that the refresh finds the paragraph already dirty.
    if (const auto paragraph = d->getResizeParagraph())
        paragraph->makeDirty();
    updateDisplay(true, true);
    return false;
}

void FormattedText::wheelEvent(QWheelEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Qt reports 120 for one notch, and finer devices send less. The remainder is carried over:
    // three turns of 50 give 0, 0, then 150 / 120 = 1 unit with 30 left. Division truncates toward
    // zero, so downward turns mirror this.
    wheelRestX_ += e->angleDelta().x();
    wheelRestY_ += e->angleDelta().y();
    const int unitsX = wheelRestX_ / 120, unitsY = wheelRestY_ / 120;
    wheelRestX_ -= unitsX * 120;
    wheelRestY_ -= unitsY * 120;
    // A partial turn is accepted though nothing moves yet, which keeps a parent widget from
    // scrolling on it.
    if (unitsX == 0 && unitsY == 0) {
        e->accept();
        return;
    }
    // A turn away from the user (a positive angle) scrolls up: a negative delta.
    bool handled = false;
    fw::dispatch([&] { handled = Event_MouseWheel(pos.x(), pos.y(), -unitsX, -unitsY); });
    if (!handled)
        e->ignore();
}

} // namespace tv
