// How the control maps its document onto the screen: the display picture,
// the host's scroll bars with their places, ranges and steps, scrolling by
// value and to the caret, the alignment of a narrow page and the
// conversions between display and page coordinates.
//
// Scroll positions are stored negated (a display scrolled 300 pixels down
// has vScrollValue -300); the bars hold them as positive values.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

namespace {

std::int64_t trunc64(double v) {
    return FTUtilities::Int(v);
}

// A null bar counts as not shown. Visibility is asked relative to the parent, so a bar that is
// switched on counts even while the control itself is still hidden, and the layout already leaves
// room for it.
bool barShown(const FTScrollbar* bar) {
    return bar && bar->isVisibleTo(bar->parentWidget());
}

} // namespace

// --- the display picture --------------------------------------------------------------------

void FormattedText::adjustDisplayPicture() {
    // The document's pixels are logical ones on every screen; the picture
    // takes the screen's density instead (see the header).
    IsHiDPT = false;
    // The cut is measured from where the bars stand now, so they must be placed (adjustScrollbars)
    // before this runs; otherwise the picture gets the size of the old layout.
    const FTScrollbar* v = vScrollbar.data();
    const FTScrollbar* h = hScrollbar.data();
    // The bars are children of the control: their places are in its own coordinates.
    const int cutX = barShown(v) ? width() - v->x() - 1 : 0;
    const int cutY = barShown(h) ? height() - h->y() - 1 : 0;
    // In a control 400 wide with the vertical bar at x 384, cutX is 400 - 384 - 1 = 15 and w is
    // 385, one column more than lies left of the bar. The lower bound of 1 keeps the picture from
    // having an empty size when the control is collapsed.
    const int w = std::max(width() - cutX, 1);
    const int hgt = std::max(height() - cutY, 1);
    double ratio = devicePixelRatioF();
    // displayRatio_ later divides in getDisplayWidth and getDisplayHeight, so a ratio that is
    // zero, below 1 or not finite must not reach it.
    if (!std::isfinite(ratio) || ratio < 1)
        ratio = 1;
    // Rounding up leaves no uncovered strip: 385 logical pixels at ratio 1.5 are 577.5 and become
    // 578. getDisplayWidth goes back with 578 / 1.5 = 385.33, rounded down to 385.
    const QSize wanted{int(std::ceil(w * ratio)), int(std::ceil(hgt * ratio))};
    if (wanted != displayPixels_ || ratio != displayRatio_) {
        displayPixels_ = wanted;
        displayRatio_ = ratio;
        hasMoved = true;
        // The backing store's old pixels are of another size.
        pictureLetGo_ = false;
    }
    if (picDisplay.isNull() || picDisplay.size() != displayPixels_ || picDisplay.devicePixelRatio() != displayRatio_) {
        // A picture of an old size is never drawn on again.
        endDisplayGraphics();
        // A hidden control is left with a null picture. That passes the test above on the next
        // call, so the picture is made once the control is visible.
        picDisplay = QImage();
        if (isVisible())
            makeDisplayPicture();
    }
    if (doc)
        doc->adjustClippingPage();
}

// The picture has whole screen pixels enough for the display (rounded up);
// at a ratio that is no whole number they reach a little way past it, into
// a logical pixel the bars stand on, which the display does not count.
std::int64_t FormattedText::getDisplayWidth() const {
    // The small addend absorbs the error of the division: a quotient of 384.9999999 still counts
    // as 385 and does not lose a pixel.
    return std::int64_t(std::floor(displayPixels_.width() / displayRatio_ + 1e-6));
}

std::int64_t FormattedText::getDisplayHeight() const {
    return std::int64_t(std::floor(displayPixels_.height() / displayRatio_ + 1e-6));
}

// --- the bars ----------------------------------------------------------------------------------

void FormattedText::adjustScrollbars() {
    FTScrollbar* v = vScrollbar.data();
    FTScrollbar* h = hScrollbar.data();
    const bool vShown = barShown(v), hShown = barShown(h);
    // Window coordinates, as every control's bounds.
    if (v) {
        // The bar starts 7 below the top, so without a horizontal bar a length of height() - 8
        // ends it 1 above the bottom edge. With one, it ends where that bar begins, give or take a
        // pixel.
        const int length = hShown && h ? height() - h->height() - 6 : height() - 8;
        v->setBounds(left() + width() - v->width() - 1, top() + 7, v->width(), std::max(length, 1));
    }
    // Both bars are placed even while hidden, so a bar shown later already has sensible bounds.
    // The lengths are kept at 1 or more for a very small control.
    if (h) {
        const int length = vShown && v ? width() - v->width() : width() - 2;
        h->setBounds(left() + 1, top() + height() - h->height(), std::max(length, 1), h->height());
    }
}

void FormattedText::adjustScrollbarParameters() {
    if (!doc)
        return;
    bool changed = false;
    // Only a real change of visibility is noted. Comparing first avoids a resize on each call in
    // which the bars stay as they are.
    const auto setVisible = [&](FTScrollbar* bar, bool visible) {
        if (bar->isVisibleTo(this) != visible) {
            bar->setVisible(visible);
            changed = true;
        }
    };
    if (FTScrollbar* v = vScrollbar.data()) {
        const double total = doc->getTotalPageLength();
        const double visible = double(getDisplayHeight());
        if (total > visible) {
            // The maximum is the part that does not fit: a total of 1000 in a display of 400 gives
            // 600, with a page step of 300 that keeps a quarter of the old view in sight. When all
            // fits, the range is 0 and nothing can be scrolled.
            v->setMaximum(int(trunc64(total - visible)));
            v->setPageStep(int(trunc64(visible * 0.75)));
            if (VScrollbarAutoHide)
                setVisible(v, true);
        } else {
            v->setMaximum(0);
            v->setPageStep(0);
            if (VScrollbarAutoHide)
                setVisible(v, false);
        }
    }
    if (FTScrollbar* h = hScrollbar.data()) {
        // The horizontal extent is the page gap, the page width at the current zoom and the room
        // kept on the left; a negative DisplayLeftRoom counts as 0.
        const double content = double(doc->getPageSpace()) + doc->getPageWidthLength() * scale
                               + double(std::max<std::int64_t>(0, DisplayLeftRoom));
        const double visible = double(getDisplayWidth());
        if (content > visible) {
            h->setMaximum(int(trunc64(content - visible)));
            h->setPageStep(int(trunc64(content / 2)));
            if (HScrollbarAutoHide)
                setVisible(h, true);
        } else {
            h->setMaximum(0);
            h->setPageStep(0);
            if (HScrollbarAutoHide)
                setVisible(h, false);
        }
    }
    // Done once after both bars have their final state, not inside setVisible, so one resize
    // covers a change of either or both.
    if (changed)
        resizeDisplay();
}

// Both bars come from the event hooks and either may be null, which the rest of the code allows
// for. A bar is made a child of the control because adjustDisplayPicture reads its x() and y() as
// places within the control.
void FormattedText::openScrollbars() {
    hScrollbar = Event_GetHorizontalScrollbar();
    vScrollbar = Event_GetVerticalScrollbar();
    if (FTScrollbar* h = hScrollbar.data()) {
        h->setTarget(this);
        if (h->parentWidget() != this)
            h->setParent(this);
        // Anchored on both sides, the bar stretches with the control's width and stays at its
        // bottom; the vertical bar does the same along the right edge.
        h->setAnchors(fw::AnchorLeft | fw::AnchorRight | fw::AnchorBottom);
    }
    if (FTScrollbar* v = vScrollbar.data()) {
        v->setTarget(this);
        if (v->parentWidget() != this)
            v->setParent(this);
        v->setAnchors(fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    }
}

void FormattedText::showHorizontalScrollbar(bool visible) {
    showScrollbar(hScrollbar.data(), visible);
}

void FormattedText::showVerticalScrollbar(bool visible) {
    showScrollbar(vScrollbar.data(), visible);
}

void FormattedText::showScrollbar(FTScrollbar* bar, bool visible) {
    if (!bar || bar->isVisibleTo(this) == visible)
        return;
    bar->setVisible(visible);
    // The order matters: the bars get their new places first, then the picture is cut to them, and
    // only then is the display resized.
    adjustScrollbars();
    adjustDisplayPicture();
    resizeDisplay();
}

// --- scrolling -----------------------------------------------------------------------------------

void FormattedText::hScroll(std::int64_t value) {
    // While scrolling is inhibited the value is dropped, not kept for later, and ScrollChanged is
    // not called.
    if (inhibitScroll)
        return;
    hScrollValue = -value;
    updateDisplay(false, true);
    // Listeners get the stored, negated values: hScroll(40) reports -40 as the horizontal one.
    ScrollChanged(vScrollValue, hScrollValue);
}

void FormattedText::vScroll(std::int64_t value) {
    if (inhibitScroll)
        return;
    // Outside page view a zoom below 1 stores the scroll in unscaled units: value 100 at scale 0.5
    // gives -200. convertDisplayToPageCoordinates relies on this and adds the stored value there
    // without dividing it again.
    if (!isPageViewMode() && scale < 1)
        vScrollValue = trunc64(-double(value) / scale);
    else
        vScrollValue = -value;
    updateDisplay(false, true);
    ScrollChanged(vScrollValue, hScrollValue);
}

void FormattedText::hScrollTo(std::int64_t value) {
    FTScrollbar* h = hScrollbar.data();
    if (!h)
        return;
    // Scrolling by code goes through the bar and does not touch hScrollValue here. The target is
    // held to the bar's present range, so adjustScrollbarParameters must have run after a change
    // of size or zoom, or the target is cut to the old maximum.
    const int v = int(std::clamp<std::int64_t>(value, 0, h->maximum()));
    if (v != h->value())
        h->setValue(v);
}

void FormattedText::vScrollTo(std::int64_t value) {
    FTScrollbar* v = vScrollbar.data();
    if (!v)
        return;
    const int to = int(std::clamp<std::int64_t>(value, 0, v->maximum()));
    if (to != v->value())
        v->setValue(to);
}

void FormattedText::scrollToCaret() {
    if (!doc)
        return;
    const std::int64_t P = trunc64(double(kCaretScrollMargin) * displayScale);
    FTInsertionPoint* ip = doc->getInsertionPoint();
    if (!ip)
        return;
    const auto slice = ip->getCurrentProxyParagraph();
    if (!slice)
        return;
    const std::int64_t k = ip->getOffset()->offset;
    // Here bottom is the height within the paragraph down to the lower edge of the caret's line.
    // Added to the paragraph's position it makes c, the absolute place of that edge; page view
    // also adds the start of the page.
    const double bottom = slice->findLineHeightToOffset(k, false, scale);
    std::int64_t c = 0;
    if (isPageViewMode())
        c = trunc64(slice->getYPosition() + double(doc->getStartOfPageDistance(slice->getAbsolutePage()))
                    + double(trunc64(bottom)));
    else
        c = trunc64(slice->getYPosition() + double(trunc64(bottom)));
    if (c < 0)
        return;
    const std::int64_t v = std::abs(vScrollValue);
    const std::int64_t H = getDisplayHeight();
    // Too near the top or above it: taking bottom off c and adding top gives the line's upper
    // edge, which is put P below the display's top. With c 510, bottom 60, top 45 and P 20 the
    // target is 475. A line between the two margins causes no vertical scroll.
    if (c <= v + P) {
        const double top = slice->findLineHeightToOffset(k, true, scale);
        vScrollTo(trunc64(double(c - trunc64(bottom)) + top - double(P)));
    } else if (c > v + H - P) {
        // Too low: the line's lower edge is put P above the display's bottom. Scrolled to 500 with
        // H 400 and P 20, c 890 passes 880 and the target is 890 + 20 - 400 = 510.
        vScrollTo(c + P - H);
    }
    if (isEditViewMode())
        return;
    // The margins are points at zoom 1 and the caret's offset display
    // pixels: both are taken in display pixels.
    const auto paragraph = slice->getParent();
    const double margins = doc->getLeftMarginWidth() + (paragraph ? paragraph->getLeftMarginWidth() : 0.0);
    const std::int64_t e = trunc64(margins * getDisplayScale() + ip->getCaretOffset(false));
    const std::int64_t h = std::abs(hScrollValue);
    // The horizontal rule mirrors the vertical one: with h 0, W 600 and P 20, a caret at 590 is
    // past 580 and scrolls to 20 + 590 - 600 = 10.
    const std::int64_t W = getDisplayWidth();
    if (e <= h + P)
        hScrollTo(std::max<std::int64_t>(0, e - P));
    else if (e >= h + W - P)
        hScrollTo(std::max<std::int64_t>(0, P + e - W));
}

void FormattedText::scrollToSelection() {
    if (!doc || !doc->isSelected())
        return;
    fw::Ref<FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    // scrollToCaret works from the insertion point, so the caret is put at the selection's start
    // first. The selection is then set again from the two offsets fetched before the caret moved.
    doc->setInsertionPoint(start.get(), false);
    scrollToCaret();
    doc->selectSegment(start.get(), end.get());
    updateDisplay(true, true);
}

// --- alignment -------------------------------------------------------------------------------------

std::int64_t FormattedText::calculateDisplayAlignmentOffset(Display_Alignment alignment) const {
    if (!doc)
        return 0;
    const double page = doc->getPageWidthLength() * scale;
    const double visible = double(getDisplayWidth());
    // The left room is the least offset for every alignment. Centred, a page of 500 in a display
    // of 800 gets 150; a page wider than the display would give a negative offset and gets this
    // minimum instead.
    const std::int64_t least = std::max<std::int64_t>(0, DisplayLeftRoom);
    switch (alignment) {
    case Display_Alignment::AlignCentre:
        return std::max<std::int64_t>(least, trunc64((visible - page) / 2));
    case Display_Alignment::AlignRight:
        return std::max<std::int64_t>(least, trunc64(visible - page));
    default:
        return least;
    }
}

void FormattedText::setDisplayAlignment(Display_Alignment alignment) {
    DisplayAlignment = alignment;
    hasMoved = true;
    updateDisplay(true, true);
}

// --- coordinates ----------------------------------------------------------------------------------

std::int64_t FormattedText::convertDisplayToAbsoluteCoordinates(std::int64_t y) const {
    return trunc64(double(std::abs(vScrollValue)) + double(y));
}

void FormattedText::convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page,
                                                    std::int64_t& outX, std::int64_t& outY) const {
    const double v = double(std::abs(vScrollValue));
    const double h = double(std::abs(hScrollValue));
    const double a = double(xDisplayAlignmentOffset);
    const double s = scale;
    if (isPageViewMode() && doc) {
        const std::int64_t o = trunc64(v + double(y));
        // Pages repeat at the gap plus the scaled page height. With a gap of 10, a height of 1000
        // and scale 0.5 that is 510, so o 1200 falls on page 2, counted from 0. The test on unit
        // avoids a division by zero.
        const double unit = double(doc->getPageSpace()) + double(doc->getPageHeightLength()) * s;
        page = unit > 0 ? trunc64(double(o) / unit) : 0;
        const double top = double(doc->getPageTop(page, s));
        // Only a zoom below 1 is divided out; at 1 and above the results stay in scaled pixels.
        // Callers must expect both.
        if (s < 1) {
            outX = trunc64((h - a + double(x)) / s);
            outY = trunc64((double(o) - top) / s);
        } else {
            outX = trunc64(h - a + double(x));
            outY = trunc64(double(o) - top);
        }
        return;
    }
    page = 0;
    if (s < 1) {
        outX = trunc64(h + (double(x) - a) / s);
        // The scroll value is already unscaled here (see vScroll), so only y is divided: scrolled
        // by 200 at scale 0.5, y 50 becomes 200 + 100 = 300.
        outY = trunc64(v + double(y) / s);
    } else {
        outX = trunc64(h - a + double(x));
        outY = trunc64(v + double(y));
    }
}

void FormattedText::convertPageToDisplayCoordinates(std::int64_t page, std::int64_t x, std::int64_t y,
                                                    std::int64_t& outX, std::int64_t& outY) const {
    const double dx = double(x + hScrollValue);
    double dy = 0;
    // Without a document height and gap are 0, so the page number adds nothing to the result.
    const std::int64_t height = doc ? doc->getPageHeightLength() : 0;
    const std::int64_t gap = doc ? doc->getPageSpace() : 0;
    if (scale < 1)
        dy = double(trunc64(double(page * (height + gap)) + double(y) + double(vScrollValue) / scale));
    else
        dy = double(trunc64((double(gap) + double(height) * scale) * double(page) + double(y) + double(vScrollValue)));
    const double ds = getDisplayScale();
    outX = trunc64(dx / ds);
    outY = trunc64(dy / ds);
}

void FormattedText::constrainToDisplay(std::int64_t& x, std::int64_t& y, std::int64_t& w, std::int64_t& h) const {
    const std::int64_t L = left(), T = top(), W = width(), Hh = height();
    // The left and top edges are clipped before the right and bottom ones, because those tests use
    // the moved x and y. With left() 0, x -30 and w 100 become 0 and 70.
    if (x < 0) {
        w = w + x - L;
        x = L;
    }
    if (y < 0) {
        h = h + y - T;
        y = T;
    }
    const FTScrollbar* v = vScrollbar.data();
    const FTScrollbar* hb = hScrollbar.data();
    const std::int64_t barW = barShown(v) ? v->width() : 0;
    // The far edge stops at a shown bar: in a control 400 wide at left 0 with a bar of 16, x 300
    // and w 150 reach past 384, so w becomes 84.
    if (L + W - barW < x + w)
        w = L + W - barW - x;
    const std::int64_t barH = barShown(hb) ? hb->height() : 0;
    if (T + Hh - barH < y + h)
        h = T + Hh - barH - y;
}

} // namespace tv
