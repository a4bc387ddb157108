// The item base's measuring and painting: the raising of the item events and
// the decorations every kind can carry (background box, selection highlight,
// mark line, underline, strike-through, hyperlink underline).
#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
using FTUtilities::Int;

// The thickness of the three bars from the font size: the pen height, or 1 × scale below 1.
double barHeight(fw::Graphics& g, double fontSize, double scale) {
    // A fontSize of 24 gives 1.32, which is the returned bar height; a fontSize of 12 gives 0.66,
    // so the bar is 1 × scale high instead. The pen itself takes the truncated value, 1 and 0
    // here, while the callers fill with the returned height.
    const double pen = fontSize / 10 * 0.55;
    g.setPenHeight(int(pen));
    return pen >= 1 ? pen : 1 * scale;
}
} // namespace

// --- the events --------------------------------------------------------------------------------

double FTObject::getAscent(double scale) {
    return handles(Ascent) ? Event_Ascent(scale) : 0;
}

double FTObject::getHeight(double scale) {
    return handles(Height) ? Event_Height(scale) : 0;
}

double FTObject::getWidth(double scale, double offset) {
    return handles(Width) ? Event_Width(scale, offset) : 0;
}

// Positions count from 1 within the item and both ends are included. drawSelectedBackground asks
// for 1 to s - 1, which is the empty range 1 to 0 when the selection starts at the first position.
double FTObject::getWidth(std::int64_t start, std::int64_t end, double scale, double offset) {
    return handles(PartialWidth) ? Event_PartialWidth(start, end, scale, offset) : 0;
}

void FTObject::drawBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                              double r1, double r2, bool printing, double scale) {
    if (handles(PaintBackground))
        Event_PaintBackground(g, x, y, i3, i4, r1, r2, printing, scale);
}

// The event is not told the page. The place is recorded after the event and even when the kind
// paints no foreground, so a handler that reads it still sees the previous drawing's values.
void FTObject::drawForeground(fw::Graphics& g, std::int64_t page, std::int64_t x, std::int64_t y, std::int64_t i3,
                              std::int64_t i4, double r1, double r2, bool printing, double scale) {
    if (handles(PaintForeground))
        Event_PaintForeground(g, x, y, i3, i4, r1, r2, printing, scale);
    FTObjectPlace& p = editPlace();
    p.lastDrawnPage = page;
    p.lastDrawnX = x;
    p.lastDrawnY = y;
}

// Measures just the piece that a line shows when a paint range is set, otherwise the whole item.
// drawObjectBackground sizes its box with this.
double FTObject::paintedWidth(double scale) {
    return hasPaintRange() ? getWidth(paintFrom(), paintTo(), scale, 0) : getWidth(scale, 0);
}

void FTObject::callScaleChanged() {
    if (handles(ScaleChanged))
        Event_ScaleChanged();
}

bool FTObject::callConstructContextualMenu(FTMenu& base, std::int64_t x, std::int64_t y) {
    return handles(ConstructContextualMenu) && Event_ConstructContextualMenu(base, x, y);
}

bool FTObject::callContextualMenuAction(const FTMenu::Entry& hitItem) {
    return handles(ContextualMenuAction) && Event_ContextualMenuAction(hitItem);
}

// --- colours -----------------------------------------------------------------------------------

fw::Color FTObject::getTextColor() const {
    // A transparent text colour stands for "none of its own" and resolves to the control's default
    // on every call, so a changed default shows without touching the item.
    return textColor.isTransparent() ? control()->DefaultTextColor() : textColor;
}

fw::Color FTObject::getHyperLinkColor(std::int64_t state) const {
    // The range test also guards the array lookup below, which relies on Normal, Rollover, Visited
    // and Disabled running from 0 to 3 in the order of the array.
    if (state < Normal || state > Disabled)
        return fw::rgb(0, 0, 0);
    if (const FTObjectExtras& x = extras(); x.useCustomHyperLinkColor) {
        const fw::Color own[] = {x.hyperLinkColor, x.hyperLinkColorRollover, x.hyperLinkColorVisited,
                                 x.hyperLinkColorDisabled};
        return own[state];
    }
    const auto c = control();
    switch (state) {
    case Rollover:
        return c->defaultHyperLinkColorRollover();
    case Visited:
        return c->defaultHyperLinkColorVisited();
    case Disabled:
        return c->defaultHyperLinkColorDisabled();
    default:
        return c->defaultHyperLinkColor();
    }
}

// Hands out the stored colours even when useCustomHyperLinkColor is off, whereas getHyperLinkColor
// would then answer with the control's defaults. The underline flags are stored as "no underline",
// hence the negations.
void FTObject::getHyperLinkColorAndUnderline(fw::Color& normal, fw::Color& rollover, fw::Color& visited,
                                             fw::Color& disabled, bool& ulNormal, bool& ulRollover,
                                             bool& ulVisited, bool& ulDisabled) const {
    const FTObjectExtras& x = extras();
    normal = x.hyperLinkColor;
    rollover = x.hyperLinkColorRollover;
    visited = x.hyperLinkColorVisited;
    disabled = x.hyperLinkColorDisabled;
    ulNormal = !x.noHyperlinkUlNormal;
    ulRollover = !x.noHyperlinkUlRollover;
    ulVisited = !x.noHyperlinkUlVisited;
    ulDisabled = !x.noHyperlinkUlDisabled;
}

// The selection colour: the control's highlight with focus, a light grey without. Over an item
// with its own background each channel drops by 50, so the unfocused 218 becomes 168.
fw::Color FTObject::getObjectColor() const {
    const auto c = control();
    fw::Color sel = c->focusState() ? c->highlightColor() : fw::rgb(218, 218, 218);
    if (useBackgroundColor())
        sel = fw::rgb(sel.red() - 50, sel.green() - 50, sel.blue() - 50, 0);
    return sel;
}

// The scale passed in counts only for printing; on screen the control's display scale replaces it.
double FTObject::getObjectScale(bool printing, double scale) const {
    return printing ? scale : control()->getDisplayScale();
}

// --- decorations -------------------------------------------------------------------------------

void FTObject::drawUnderline(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                             bool, double scale) {
    if (getLength() == 0 || !underline || width < 1)
        return;
    drawUnderlineBar(fontSize, g, width, x, y, scale);
}

// Tests nothing itself: drawUnderline and drawHyperLink check length and width first. It fills in
// the current drawing colour, which drawHyperLink uses to colour its line.
void FTObject::drawUnderlineBar(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                                double scale) {
    const double h = barHeight(g, fontSize, scale);
    g.setPenWidth(int(1 * scale));
    // With y 100, scale 1 and fontSize 12 the top is 100 + 0.75 + 1.2 = 101.95 before Int makes it
    // whole, so larger fonts get their line further below y.
    g.fillRect(double(x), double(Int(double(y) + 0.75 * scale + fontSize / 10)), double(width), h);
}

void FTObject::drawStrikethrough(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x,
                                 std::int64_t y, bool printing, double scale) {
    if (getLength() == 0 || !strikeThrough)
        return;
    const double h = barHeight(g, fontSize, scale);
    if (printing)
        g.setPenWidth(1);
    // The bar lies a third of the ascent above y: with y 100 and an ascent of 12 it is at 96. A
    // kind that does not handle Ascent measures 0 and gets the bar at y itself.
    g.fillRect(double(x), double(Int(double(y) - getAscent(scale) / 3)), double(width), h);
}

void FTObject::drawHyperLink(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                             bool, double scale) {
    if (getLength() == 0 || noHyperlinkUlNormal() || hyperLink().isEmpty() || width < 1)
        return;
    const QColor before = g.drawingColor();
    fw::Color c = getHyperLinkColor(Normal);
    // An opacity of 0 counts as not set and leaves the link colour as it is. Other values go from
    // percent to the 0 to 255 range: 50 gives 127.5 before Int.
    if (const double opacity = colorOpacity(); opacity > 0)
        c = fw::rgb(c.red(), c.green(), c.blue(), int(Int(opacity / 100 * 255)));
    g.setDrawingColor(c.toQColor());
    drawUnderlineBar(fontSize, g, width, x, y, scale);
    g.setDrawingColor(before);
}

void FTObject::drawMark(fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y, bool printing,
                        double scale) {
    if (getLength() == 0 || !marked)
        return;
    double y0 = 0;
    // Printed, pen and distance grow with the scale: at scale 4 and y 100 the pen is 8 and the
    // line is at 104. On screen the pen is 2 and the line at 101, whatever the scale.
    if (printing) {
        g.setPenHeight(int(2 * scale));
        g.setPenWidth(g.penHeight());
        y0 = double(Int(double(y) + 1 * scale));
    } else {
        g.setPenHeight(2);
        y0 = double(y + 1);
    }
    const QColor before = g.drawingColor();
    g.setDrawingColor(markColor.toQColor());
    g.drawLine(double(x), y0, double(x + width), y0);
    g.setDrawingColor(before);
}

void FTObject::drawObjectBackground(fw::Graphics& g, std::int64_t x, std::int64_t right, double top, double height,
                                    bool printing, double scale) {
    if (!useBackgroundColor())
        return;
    const double s = getObjectScale(printing, scale);
    std::int64_t w = Int(paintedWidth(s));
    // Cuts the box off at the right limit. The test for 0 comes after this, so an item without
    // width, or one starting exactly at the limit, still shows a box 5 wide.
    if (right < x + w)
        w = right - x;
    if (w == 0)
        w = 5;
    g.setDrawingColor(getBackgroundColor().toQColor());
    g.fillRect(double(x), top, double(w), height);
}

void FTObject::drawSelectedBackground(fw::Graphics& g, std::int64_t x, std::int64_t right, double top,
                                      double height, bool printing) {
    if (printing || !isSelected())
        return;
    std::int64_t s = 0, e = 0;
    // Has to run before emptySelect_ is read below, because getSelection sets that flag along with
    // the two positions.
    getSelection(s, e);
    const double d = control()->getDisplayScale();
    if (hasPaintRange()) {
        // Only the part of the selection inside the piece a line shows.
        const std::int64_t from = paintFrom(), to = paintTo();
        // Both ends are inclusive. For a piece 5 to 10 and a selection 7 to 20 this leaves 7 to
        // 10, and the width before it is that of 5 to 6.
        s = std::max(s, from);
        e = std::min(e, to);
        if (s > e)
            return;
        const double before = s > from ? getWidth(from, s - 1, d, 0) : 0;
        const double selected = getWidth(s, e, d, 0);
        // With whole 100, before 20 and selected 30 the highlight starts at x + 20, or at x + 100
        // - 20 - 30 = x + 50 in a right-to-left part.
        const double whole = getWidth(from, to, d, 0);
        // A right-to-left part shows its first characters at its right.
        const std::int64_t left =
            Int(double(x) + (paintsRightToLeft() ? std::max(whole - before - selected, 0.0) : before));
        // One more than the measured width, then limited twice: by the right limit and by the end
        // of the piece. A selected width of 30.4 gives 31, cut to 30 if the piece ends 30 after
        // left.
        std::int64_t w = Int(selected) + 1;
        if (right < x + w)
            w = right - x;
        w = std::min(w, Int(whole - double(left - x)));
        g.setDrawingColor(getObjectColor().toQColor());
        saveSelectDimensions(left, Int(top), w, Int(height));
        g.fillRect(double(left), double(Int(top)), double(w), double(Int(height)));
        return;
    }
    const std::int64_t left = Int(double(x) + getWidth(1, s - 1, d, 0));
    // In an empty paragraph getSelection leaves no usable positions, so the highlight is a fixed 5
    // wide and skips the limits below.
    std::int64_t w = 5;
    if (!emptySelect_) {
        // A fully selected item is measured through the Width event rather than PartialWidth, so a
        // kind that handles only Width still gets its full highlight.
        const double W = (s == 1 && e == getLength()) ? getWidth(d, 0) : getWidth(s, e, d, 0);
        w = Int(W) + 1;
        if (right < x + w)
            w = right - x;
    }
    g.setDrawingColor(getObjectColor().toQColor());
    if (!emptySelect_) {
        const double F = getWidth(d, 0);
        // K is what remains of the item from left to its end. With K 30 a w of 31 is cut to 30 and
        // a w of 29 is stretched to 30, closing a gap of one at the end; 28 stays.
        const std::int64_t K = Int(F - double(left - x));
        w = std::min(w, K);
        if (w == K - 1)
            w = K;
    }
    saveSelectDimensions(left, Int(top), w, Int(height));
    g.fillRect(double(left), double(Int(top)), double(w), double(Int(height)));
}

} // namespace tv
