// A picture's resize handles, the drag that resizes it, its cursors and the
// base answers of its interaction hooks.
#include <cmath>

#include <QPainter>

#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "util/NumU.h"

namespace tv {

namespace {
using FTUtilities::Int;

// The control through the picture's paragraph, else its own.
fw::Ref<FormattedTextInterface> pictureControl(const FTPicture& picture) {
    // The paragraph's control wins; the picture's own also answers when the paragraph exists but
    // has no control.
    if (const auto p = picture.paragraph())
        if (const auto c = p->parentControl())
            return c;
    return picture.parentControl();
}
} // namespace

std::int64_t FTPicture::handleSize() const {
    const auto c = pictureControl(*this);
    return c && c->IsHiDPT() ? 20 : 10;
}

void FTPicture::setResizeMode(bool on) {
    // The focus calls run on a change of mode only, so asking twice for the same mode does not
    // repeat them.
    if (on == resizeMode_)
        return;
    drawHandles_ = true;
    resizeMode_ = on;
    if (on)
        callGotFocus();
    else
        callLostFocus();
}

void FTPicture::setCursor(Cursor cursor) {
    const auto c = pictureControl(*this);
    // When the control already shows the cursor nothing is written, currentCursor_ included.
    if (!c || c->mouseCursor() == cursor)
        return;
    c->setMouseCursor(cursor);
    currentCursor_ = cursor;
}

// Both ends of every range count as hits. A shown size of 100 by 60 with no nudge and handles of
// 10 gives the corner at x 90 to 100, y 50 to 60, the right handle at y 25 to 35 and the bottom
// one at x 45 to 55.
FTPicture::Handle_Type FTPicture::isPointInHandle(std::int64_t x, std::int64_t y) const {
    if (!isResizable())
        return Handle_Type::None;
    const QSize shown = shownSize();
    const std::int64_t W = shown.width(), H = shown.height();
    const std::int64_t g = handleSize();
    const std::int64_t n = Int(nudge_ * displayScale());
    const std::int64_t B = H + n;
    const std::int64_t mx = Int(double(W - g) / 2), my = Int(double(B - g) / 2);
    // The right strip is settled first and returns in every case, so on a picture too small to
    // keep the handles apart the corner wins over both middle ones.
    if (W - g <= x && x <= W) {
        if (B - g <= y && y <= B)
            return Handle_Type::BottomRight;
        if (my <= y && y <= my + g)
            return Handle_Type::RightMiddle;
        return Handle_Type::None;
    }
    if (mx <= x && x <= mx + g && B - g <= y && y <= B)
        return Handle_Type::BottomMiddle;
    return Handle_Type::None;
}

bool FTPicture::isPointWithin(std::int64_t x, std::int64_t y) const {
    const QSize shown = shownSize();
    const double W = shown.width(), H = shown.height();
    const double s = displayScale();
    // The nudge moves the picture down, not its size: a nudge of 4 at scale 1.5 makes a height of
    // 60 reach from y 6 to 66.
    const std::int64_t n = Int(nudge_ * s);
    const auto c = pictureControl(*this);
    if (c && c->IsHiDPT())
        return x >= 0 && double(x) * s <= W && y >= n && double(y) * s <= double(n) + H;
    return x >= 0 && double(x) <= W && y >= n && double(y) <= double(n) + H;
}

// The width is the mean of a and of the width that b asks for at slope_ (height over width), and
// the height follows from it. With slope 0.5, a 120 and b 40 give 100 by 50; against a current
// size of 90 by 45 the deltas are 10 and 5.
void FTPicture::findDeltas(std::int64_t a, std::int64_t b, std::int64_t& dW, std::int64_t& dH) {
    const double k = slope_;
    const std::int64_t w1 = Int((double(b) + k * double(a)) / (2 * k));
    const std::int64_t h1 = Int(double(w1) * k);
    // The picture's own size: the item's height adds twice the descent,
    // which made proportional drags come out short.
    const double s = displayScale();
    const double currentW = double(currentWidth_) * scaledWidthFactor_;
    const double currentH = double(currentHeight_) * scaledHeightFactor_;
    dW = Int(double(w1) - currentW * s);
    dH = Int(double(h1) - currentH * s);
}

void FTPicture::resizePictureMouseDrag(Handle_Type handle, std::int64_t left, std::int64_t top, std::int64_t x,
                                       std::int64_t y, bool keepProportions) {
    const auto c = pictureControl(*this);
    // The pointer's display position is kept because x and y are converted to page coordinates,
    // while the tooltip is placed from the display ones.
    const std::int64_t mx = x, my = y;
    std::int64_t page = 0;
    if (c)
        c->convertDisplayToPageCoordinates(mx, my, page, x, y);
    const std::int64_t W = getPicture().width(), H = getPicture().height();
    std::int64_t dW = 0, dH = 0;
    if (keepProportions) {
        // A middle handle passes the picture's present size for the side it does not move, so the
        // mean follows the pointer at half speed: at 100 by 50, a pointer at 120 gives a width of
        // 110.
        if (handle == Handle_Type::RightMiddle)
            findDeltas(x - left, H, dW, dH);
        else if (handle == Handle_Type::BottomMiddle)
            findDeltas(W, y - top, dW, dH);
        else
            findDeltas(x - left, y - top, dW, dH);
    } else {
        switch (handle) {
        case Handle_Type::RightMiddle:
            dW = x - (left + W);
            break;
        case Handle_Type::BottomMiddle:
            dH = y - (top + H);
            break;
        case Handle_Type::BottomRight:
            dW = x - (left + W);
            dH = y - (top + H);
            break;
        default:
            // A free drag without a handle ends here, before the picture or the slope is touched.
            return;
        }
    }
    std::int64_t maxW = 0, maxH = 0;
    textArea(maxW, maxH);
    std::int64_t newW = W + dW, newH = H + dH;
    // The limits come before the picture is made, so the picture and the tooltip's figures share
    // one size.
    checkDimensions(newW, newH, maxW, maxH, keepProportions);
    if (newW == display_.width() && newH == display_.height())
        resetSize();
    else
        scaledPicture_ = createNewPicture(newW, newH, 32);
    calculateScaleFactor();
    // A free drag sets a new shape, which later proportional drags then keep.
    if (!keepProportions && getPicture().width() > 0)
        slope_ = double(getPicture().height()) / double(getPicture().width());
    if (!c)
        return;
    std::int64_t sx = mx, sy = my;
    c->windowToScreenCoord(sx, sy);
    // Percentages are of display_, not of the size before the drag: 150 on a width of 200 reads
    // 75. An empty side reads 0 instead of dividing by it.
    const double pw = display_.width() > 0 ? NumU::RoundDP(100.0 * double(newW) / display_.width(), 2) : 0;
    const double ph = display_.height() > 0 ? NumU::RoundDP(100.0 * double(newH) / display_.height(), 2) : 0;
    const QString text = fw::str(pw) + QStringLiteral("% ") + fw::str(ph) + QStringLiteral("%\n") + fw::str(double(newW))
                         + QLatin1Char(' ') + fw::str(double(newH));
    c->showTooltip(text, sx - 80, sy - 50, true);
}

void FTPicture::callResize() {
    if (scaledPicture_.isNull())
        return;
    allowTransparency(scaledPicture_);   // drawn over as when it was made
    QPainter p(&scaledPicture_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn from display_ each time, so repeated resizing does not add up the losses of earlier
    // scalings.
    p.drawImage(QRectF(0, 0, scaledPicture_.width(), scaledPicture_.height()), readWithAlpha(display_));
    // The painter has to let go of the image before markOpaque works on it.
    p.end();
    markOpaque(scaledPicture_);
}

void FTPicture::callResized() {
    if (scaledPicture_.isNull())
        return;
    callResize();
    markForUpdate();
}

} // namespace tv
