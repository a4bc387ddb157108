// A picture's measures and painting: selection band and highlight layer,
// handles and border in resize mode, the decorations.
#include <cmath>

#include <QPainter>

#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
using FTUtilities::Int;
} // namespace

double FTPicture::Event_Width(double scale, double) {
    return double(currentWidth_) * scaledWidthFactor_ * scale;
}

// Event_Height adds the descent twice and this only once, so one descent is left below the
// baseline. The descent is not multiplied by the scale: height 100, factor 1, scale 2 and descent
// 3 give an ascent of 203 and a height of 206.
double FTPicture::Event_Ascent(double scale) {
    return double(currentHeight_) * scaledHeightFactor_ * scale + descent_;
}

double FTPicture::Event_Height(double scale) {
    return double(currentHeight_) * scaledHeightFactor_ * scale + 2 * descent_;
}

// Both screen copies are drawn again from the source picture, never from each other, so repeated
// scale changes do not add up losses.
void FTPicture::Event_ScaleChanged() {
    if (originalPicture_.isNull())
        return;
    const double s = displayScale();
    // The display copy leaves the resize factors out; only the scaled copy applies them. With a
    // current width of 100, a factor of 1.5 and scale 2, they are 200 and 300 pixels wide.
    whitenPicture(display_, Int(double(currentWidth_) * s), Int(double(currentHeight_) * s));
    drawStretched(display_, originalPicture_);
    markOpaque(display_);
    if (!scaledPicture_.isNull()) {
        whitenPicture(scaledPicture_, Int(double(currentWidth_) * scaledWidthFactor_ * s),
                      Int(double(currentHeight_) * scaledHeightFactor_ * s));
        drawStretched(scaledPicture_, originalPicture_);
        markOpaque(scaledPicture_);
    }
    if (handledPictureEvents() & PictureScaleChanged) {
        QImage& shown = scaledPicture_.isNull() ? display_ : scaledPicture_;
        allowTransparency(shown);
        fw::Graphics g(&shown);
        Picture_ScaleChanged(g);
    }
}

void FTPicture::Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t, std::int64_t, std::int64_t,
                                      double r1, double r2, bool printing, double scale) {
    if (display_.isNull())
        return;
    const QImage& P = getPicture();
    // The selection band takes precedence over the background colour. In resize mode or in print a
    // selected picture falls through to its background colour, if it uses one.
    if (isSelected() && !resizeMode_ && !printing) {
        g.setDrawingColor(getObjectColor().toQColor());
        saveSelectDimensions(x, Int(r1), P.width(), Int(r2));
        g.fillRect(double(x), r1, double(P.width()), r2);
    } else if (useBackgroundColor()) {
        g.setDrawingColor(getBackgroundColor().toQColor());
        // P is measured in screen pixels, so a printed band takes its width from the measure at
        // the print scale.
        const double w = printing ? double(Int(Event_Width(scale, 0.0))) : double(P.width());
        g.fillRect(double(x), r1, w, r2);
    }
}

void FTPicture::Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                      std::int64_t i4, double r1, double r2, bool printing, double scale) {
    if (display_.isNull())
        return;
    const double k = getObjectScale(printing, scale);
    QImage P = getPicture();
    if (!printing && !resizeMode_)
        P = selectImage(P, isSelected());
    std::int64_t w = P.width(), h = P.height();
    if (printing) {
        w = Int(double(currentWidth_) * scaledWidthFactor_ * k);
        h = Int(double(currentHeight_) * scaledHeightFactor_ * k);
    }
    // y is the bottom edge of the picture: y 300, height 120, nudge 5 and k 2 give a top of 190.
    // The handles and border below use the same top.
    iTop_ = Int(double(y - h) + nudge_ * k);
    const bool subclassPaints = (handledPictureEvents() & PicturePaintForeground) != 0;
    if (!printing) {
        if (subclassPaints) {
            QImage& shown = scaledPicture_.isNull() ? display_ : scaledPicture_;
            allowTransparency(shown);
            {
                // The inner block ends this painter before the picture is read again.
                fw::Graphics pg(&shown);
                Picture_PaintForeground(pg, x, y, i3, i4, r1, r2, printing, scale);
            }
            // P was taken before the subclass painted, and QImage copies on write, so it must be
            // taken again to show the new pixels.
            P = resizeMode_ ? shown : selectImage(shown, isSelected());
        }
        g.drawPicture(P, double(x), double(iTop_), double(w), double(h));
    } else if (isKind(CustomKind)) {
        // A custom kind prints what its subclass paints on a white picture of the print size, not
        // the held pixels.
        QImage printed = createNewPicture(w, h, 32);
        if (subclassPaints) {
            fw::Graphics pg(&printed);
            Picture_PaintForeground(pg, x, y, i3, i4, r1, r2, printing, scale);
        }
        // createNewPicture may change the size asked for, so the top follows from the height it
        // really has, which keeps the bottom at y.
        g.drawPicture(printed, double(x), double(y - printed.height()));
    } else {
        // Print draws from the source pixels, not from a screen copy.
        g.drawPicture(originalPicture_, double(x), double(y - h), double(w), double(h));
    }
    if (resizeMode_ && !printing) {
        g.setPenSize(1);
        if (drawHandles_ && isResizable()) {
            const std::int64_t a = handleSize();
            // Handles lie inside the picture's edges: x 10, width 100 and handle size 10 put the
            // corner square at 100 to 110 and the bottom middle one at 55.
            const double B = double(iTop_ + h - a), R = double(x + w - a);
            const double Mx = double(Int(double(x) + double(w - a) / 2));
            const double My = double(Int(double(iTop_) + double(h - a) / 2));
            // The first pass fills the squares grey, the second outlines them in black.
            for (int pass = 0; pass < 2; ++pass) {
                g.setDrawingColor(pass == 0 ? fw::rgb(0xCA, 0xCA, 0xCA).toQColor() : QColor(Qt::black));
                auto square = [&](double sx, double sy) {
                    if (pass == 0)
                        g.fillRect(sx, sy, double(a), double(a));
                    else
                        g.drawRect(sx, sy, double(a), double(a));
                };
                // A middle handle needs a side longer than two handles: at size 10, a width of 20
                // shows none at the bottom, 21 does. The corner handle is drawn at any size.
                if (2 * a < w)
                    square(Mx, B);
                square(R, B);
                if (2 * a < h)
                    square(R, My);
            }
        }
        if (drawBorder_) {
            g.setDrawingColor(borderColor.toQColor());
            g.drawRect(double(x), double(iTop_), double(w), double(h));
        }
    }
    drawUnderline(0.0, g, w, x, y, printing, scale);
    drawMark(g, w, x, y, printing, scale);
    drawStrikethrough(0.0, g, w, x, y, printing, scale);
}

QImage FTPicture::selectImage(const QImage& picture, bool selected) const {
    if (!selected)
        return picture;
    // The layer goes onto a new image, so the held copy stays unmarked. A new QImage has undefined
    // pixels, hence the transparent fill.
    QImage out(picture.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    p.drawImage(0, 0, getHighlightPicture(picture.width(), picture.height()));
    p.end();
    // An opaque picture stays opaque under the layer.
    if (!picture.hasAlphaChannel())
        markOpaque(out);
    return out;
}

// The colour depends on whether the control has the focus. Sides are at least 1, as a QImage with
// a zero side would be null.
QImage FTPicture::getHighlightPicture(std::int64_t width, std::int64_t height) const {
    const auto c = control();
    const fw::Color colour = c->focusState() ? c->highlightColor() : fw::rgb(0xDA, 0xDA, 0xDA);
    // A mask of grey 100 leaves the layer 155 of 255 opaque.
    QColor layer = colour.toQColor();
    layer.setAlpha(155);
    QImage out(int(std::max<std::int64_t>(width, 1)), int(std::max<std::int64_t>(height, 1)), QImage::Format_ARGB32);
    out.fill(layer);
    return out;
}

} // namespace tv
