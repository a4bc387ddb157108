/*
 * Turns the calls a picture receives into the Custom_ events of a subclass and keeps the canvas
 * those events paint. After construction, open must run to raise the opening events and fill the
 * canvas. Gaining focus can start a repeating timer whose firings reach callIdle until focus is
 * lost. Mouse positions are made local to the object from the place where it was last drawn.
 */
#include "richtext/items/FTCustom.h"

#include "framework/core/Clock.h"
#include "framework/core/Graphics.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

FTCustomTimer::FTCustomTimer(FTCustom* object) : obj(object) {
    setAction([this] {
        if (obj)
            obj->callIdle();
    });
}

FTCustomTimer::~FTCustomTimer() {
    setMode(Mode::Off);
}

FTCustom::FTCustom(const fw::Ref<FormattedTextInterface>& control, std::int64_t width, std::int64_t height,
                   bool newId)
    : FTPicture(control, createNewPicture(width, height, 32), newId, false) {
    addKind(kKind);
}

FTCustom::FTCustom(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTPicture(control, element, newId) {
    addKind(kKind);
}

fw::Ref<FTBase> FTCustom::clone() const {
    const auto c = parentControl();
    fw::XmlDocument scratch;
    fw::XmlNode element = callSaveXML(scratch);
    // Three cases fall through to the plain picture copy: no control, a subclass that writes no
    // element, and a host that makes nothing from the element. The picture's own data is written
    // into the element first, so the host gets both.
    if (c && !element.isNull()) {
        writePictureXML(element);
        if (const auto made = c->callXmlObjectCreate(element)) {
            // Same id and place as the source, as every clone has.
            copy(*made);
            return made;
        }
    }
    return FTPicture::clone();
}

FTCustom::~FTCustom() {
    if (idleTimer_)
        idleTimer_->setMode(fw::Timer::Mode::Off);
}

void FTCustom::open(const fw::XmlNode* element) {
    // Stored attributes are read before Custom_Open, so that event and the first painting can
    // already rely on them.
    if (element)
        Custom_OpenXML(*element);
    Custom_Open();
    fw::Graphics g(&originalPicture_);
    callPaint(g, false, 1);
}

void FTCustom::callPaint(fw::Graphics& g, bool printing, double scale) {
    g.setDrawingColor(QColor(Qt::white));
    g.fillRect(0, 0, g.width(), g.height());
    Custom_Paint(g, printing, scale);
}

void FTCustom::callResize() {
    fw::Graphics g(&const_cast<QImage&>(getPicture()));
    Custom_Resize(g);
}

void FTCustom::callResized() {
    fw::Graphics g(&const_cast<QImage&>(getPicture()));
    Custom_Resized(g);
}

void FTCustom::callGotFocus() {
    const std::int64_t period = Custom_GotFocus();
    // An answer below 1 starts no timer. A new timer replaces one that is still held.
    if (period >= 1) {
        idleTimer_ = std::make_unique<FTCustomTimer>(this);
        idleTimer_->setPeriod(int(period));
        idleTimer_->setMode(fw::Timer::Mode::Multiple);
    }
}

void FTCustom::callIdle() {
    const std::int64_t period = Custom_Idle();
    // An answer below 1 keeps the current period and does not stop the timer: after a start with
    // 500, a 0 leaves it at 500.
    if (period >= 1 && idleTimer_)
        idleTimer_->setPeriod(int(period));
}

void FTCustom::callLostFocus() {
    if (idleTimer_) {
        idleTimer_->setMode(fw::Timer::Mode::Off);
        idleTimer_.reset();
    }
    // Forgetting the mouse raises no Custom_MouseExit; the next movement inside raises
    // Custom_MouseEnter again.
    mouseInside_ = false;
    Custom_LostFocus();
}

void FTCustom::toLocal(std::int64_t& x, std::int64_t& y) const {
    std::int64_t page = 0, lx = 0, ly = 0;
    getLastDrawnCoordinates(page, lx, ly);
    x -= lx;
    // The last drawn y is the bottom edge, so the height is added to measure from the top: drawn
    // at 200 with height 50, a y of 160 becomes 10.
    y = y - ly + getPictureHeight();
}

void FTCustom::callMouseDown(std::int64_t x, std::int64_t y) {
    toLocal(x, y);
    Custom_MouseDown(x, y);
    const std::int64_t now = std::int64_t(fw::Clock::ticks());
    // The time is stored only by a click that opens a new window. With a window of 30 ticks,
    // clicks at 100 and 120 make a double click, and one at 135 starts afresh.
    if (now - iLastClickTime_ < FTUtilities::getDoubleClickTime()) {
        if (const auto c = parentControl())
            c->CallObjectDoubleClick(*this);
    } else {
        iLastClickTime_ = now;
    }
}

bool FTCustom::callMouseDrag(std::int64_t x, std::int64_t y) {
    // This needs the untouched control coordinates, as it does its own conversion, so it must come
    // before toLocal overwrites them.
    callMouseMovement(x, y);
    toLocal(x, y);
    return Custom_MouseDrag(x, y);
}

void FTCustom::callMouseUp(std::int64_t x, std::int64_t y) {
    toLocal(x, y);
    Custom_MouseUp(x, y);
}

bool FTCustom::callMouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) {
    toLocal(x, y);
    return Custom_MouseWheel(x, y, dx, dy);
}

void FTCustom::convertToLocalCoordinates(std::int64_t& x, std::int64_t& y) const {
    const auto c = control();
    const double zoom = c->getScale();
    std::int64_t page = 0, lx = 0, ly = 0;
    getLastDrawnCoordinates(page, lx, ly);
    std::int64_t p = 0;
    c->convertDisplayToPageCoordinates(x, y, p, x, y);
    // Outside page view the drawn position goes through the same conversion as the point, so that
    // both are in one system before subtracting. A zoom below 1 is applied to it first: at 0.5,
    // 300 becomes 150.
    if (!c->isPageViewMode()) {
        if (zoom < 1) {
            lx = std::int64_t(double(lx) * zoom);
            ly = std::int64_t(double(ly) * zoom);
        }
        c->convertDisplayToPageCoordinates(lx, ly, p, lx, ly);
    }
    x -= lx;
    y = y - ly + getPictureHeight();
}

bool FTCustom::isPointOnSamePage(std::int64_t x, std::int64_t y) const {
    const auto c = control();
    if (!c->isPageViewMode())
        return true;
    std::int64_t page = 0, px = 0, py = 0, lastPage = 0, lx = 0, ly = 0;
    c->convertDisplayToPageCoordinates(x, y, page, px, py);
    getLastDrawnCoordinates(lastPage, lx, ly);
    return page == lastPage;
}

void FTCustom::callMouseMovement(std::int64_t x, std::int64_t y) {
    if (!isPointOnSamePage(x, y))
        return;
    convertToLocalCoordinates(x, y);
    const QImage& shown = getPicture();
    const bool inside = x >= 0 && x <= shown.width() && y >= 0 && y <= shown.height();
    // The flag lets enter and exit fire once per crossing, before the move event, which is raised
    // outside the bounds too.
    if (inside && !mouseInside_) {
        mouseInside_ = true;
        Custom_MouseEnter();
    } else if (!inside && mouseInside_) {
        mouseInside_ = false;
        Custom_MouseExit();
    }
    Custom_MouseMove(x, y);
}

void FTCustom::resetSize() {
    FTPicture::resetSize();
    fw::Graphics g(&originalPicture_);
    callPaint(g, false, 1);
}

void FTCustom::updateContents() {
    {
        // The inner scope ends the drawing on the canvas before the control is asked to update.
        fw::Graphics g(&originalPicture_);
        callPaint(g, false, 1);
    }
    if (const auto c = parentControl())
        c->update(true, true);
}

void FTCustom::Picture_PaintForeground(fw::Graphics& g, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                       double, double, bool printing, double scale) {
    callPaint(g, printing, scale);
}

} // namespace tv
