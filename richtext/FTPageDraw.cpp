// Painting one page. On screen every page is painted into the document's
// one clipping page (filled whole first, so nothing of the page painted
// before shows) and then copied onto the display, shrunk when the zoom is
// below 1: slices are always drawn at the display scale, which never drops
// below 1. When printing, the page is painted straight onto the printer's
// surface at the printing scale. The clipping page may have a device pixel
// ratio (a sharp picture on a high-density screen): its sizes here are
// logical, and the painter draws at device resolution.
#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

namespace {

using FTUtilities::Int;

fw::Ref<FormattedTextInterface> documentControl(const FTDocument& doc) {
    auto c = doc.parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The document has no control to draw for"));
    return c;
}

QImage& clippingPageOf(FTDocument& doc) {
    auto* picture = doc.getClippingPage();
    if (!picture)
        throw fw::NilObjectException(QStringLiteral("The document has no clipping page yet"));
    return *picture;
}

QSizeF logicalSize(const QImage& picture) {
    return picture.deviceIndependentSize();
}

// The text area's outline, 2 pixels outside it on every side.
void outlineGuide(fw::Graphics& t, const FormattedTextInterface& c, double l, double top, double w, double h) {
    t.setDrawingColor(c.MarginGuideColor().toQColor());
    t.setPenWidth(1);
    t.setPenHeight(1);
    t.drawRect(l - 2, top - 2, w + 4, h + 4);
}

// The part of a page's picture the display shows once the picture is
// copied to (x, y) at the factor k: what the display's painter can paint
// (its clip, else its whole device) taken back into the picture's logical
// pixels, a few pixels wider for the smoothing of a shrunk copy. Nothing
// when the display's painter turns or shears.
std::optional<QRectF> shownPart(fw::Graphics& g, std::int64_t x, std::int64_t y, double k, QSizeF size) {
    QPainter& p = g.painter();
    const QPaintDevice* device = p.device();
    bool invertible = false;
    const QTransform toLogical = p.deviceTransform().inverted(&invertible);
    if (!device || !invertible || p.deviceTransform().type() > QTransform::TxScale || !(k > 0))
        return std::nullopt;
    QRectF area = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (p.hasClipping())
        area &= p.clipBoundingRect();
    const double margin = 2 + 2 / k;
    const QRectF part((area.left() - double(x)) / k - margin, (area.top() - double(y)) / k - margin,
                      area.width() / k + 2 * margin, area.height() / k + 2 * margin);
    return part & QRectF(QPointF(0, 0), size);
}

} // namespace

void FTPage::drawPageViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y,
                              FTInsertionPoint* caret, bool printing, double scale) {
    const auto c = documentControl(doc);
    const double zoom = printing ? scale : c->getScale();
    // The shadow of an earlier redraw is still on the display unless the
    // control has just repainted its background.
    if (!printing && c->displayMoved() && c->UsePageShadow()) {
        const double w = doc.getPageWidthLength() * zoom;
        const double h = double(doc.getPageHeightLength()) * zoom;
        for (int i = 0; i <= 6; ++i) {
            g.setDrawingColor(doc.getPageBorderColor(i).toQColor());
            g.drawRect(double(x - i), double(y - i), w + 2 * i, h + 2 * i);
        }
        g.setPenWidth(1);
        g.setPenHeight(1);
    }
    QImage* clip = printing ? nullptr : &clippingPageOf(doc);
    {
        std::optional<fw::Graphics> own;
        if (clip) {
            own.emplace(clip);
            // Only what the display shows is painted: the rest of the
            // picture is never copied (a later band repaints what it copies).
            if (const auto part = shownPart(g, x, y, zoom < 1 ? zoom : 1, logicalSize(*clip)))
                own->painter().setClipRect(*part);
        }
        fw::Graphics& t = clip ? *own : g;
        paintSlices(t, doc, caret, printing, scale, std::nullopt);
    }
    if (clip)
        drawPage(g, *clip, x, y, zoom);
}

std::optional<QRect> FTPage::drawPageViewBand(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y,
                                              FTInsertionPoint* caret, double top, double bottom) {
    const auto c = documentControl(doc);
    auto& clip = clippingPageOf(doc);
    bottom = std::min(bottom, logicalSize(clip).height());
    const QRectF band(0, top, logicalSize(clip).width(), bottom - top);
    {
        fw::Graphics t(&clip);
        t.painter().setClipRect(band);
        if (!paintSlices(t, doc, caret, false, 1.0, std::pair{top, bottom}))
            return std::nullopt;
    }
    // A band with no rows placed its slices and shows nothing.
    if (band.height() <= 0)
        return QRect();
    const QRectF shown = band.translated(double(x), double(y));
    auto& painter = g.painter();
    painter.save();
    painter.setClipRect(shown);
    drawPage(g, clip, x, y, c->getScale());
    painter.restore();
    return shown.toAlignedRect();
}

bool FTPage::paintSlices(fw::Graphics& t, FTDocument& doc, FTInsertionPoint* caret, bool printing, double scale,
                         std::optional<std::pair<double, double>> band) {
    const auto c = documentControl(doc);
    const double ds = printing ? scale : c->getDisplayScale();
    const QSizeF size = printing ? QSizeF(t.width(), t.height()) : logicalSize(clippingPageOf(doc));
    t.setDrawingColor(doc.getPageBackgroundColor().toQColor());
    t.fillRect(0, 0, size.width(), size.height());
    c->callPrePageDraw(t, *this, printing, scale);
    double py = FTUtilities::getScaledLength(doc.getTopMargin(), ds, 72);
    // Above the band the page keeps what the last drawing left: every slice
    // there must still stand where that drawing put it.
    bool sound = true;
    // The first slice of a page is drawn without its space before,
    // unless its paragraph has a background or bars.
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        const auto held = getParagraph(i);
        if (!held)
            continue;
        auto& slice = *held;
        const bool stands =
            slice.getDrawnHeight() >= 0 && slice.getDrawnTop() == py && slice.drawsBeforeSpace() == (i != 0);
        if (band && stands) {
            const double below = py + double(slice.getDrawnHeight());
            if (below <= band->first || py >= band->second) {
                py = below;
                continue;
            }
        }
        if (band && !stands && py < band->first)
            sound = false;
        py += double(slice.drawPageView(t, i != 0, py, caret, printing, ds));
    }
    if (doc.showMarginGuides() && !printing)
        outlineGuide(t, *c, doc.getLeftMargin() * 72 * ds, doc.getTopMargin() * 72 * ds,
                     doc.getMarginWidth() * 72 * ds, doc.getMarginHeight() * 72 * ds);
    c->callPostPageDraw(t, *this, printing, scale);
    return sound;
}

void FTPage::drawNormalViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y,
                                FTInsertionPoint* caret) {
    const auto c = documentControl(doc);
    const double zoom = c->getScale();
    const double ds = c->getDisplayScale();
    auto& clip = clippingPageOf(doc);
    {
        fw::Graphics t(&clip);
        const QSizeF size = logicalSize(clip);
        t.setDrawingColor(doc.getPageBackgroundColor().toQColor());
        t.fillRect(0, 0, size.width(), size.height());
        c->callPrePageDraw(t, *this, false, 1.0);
        // o: the display y of the first slice's top. Slice positions count
        // from that top, so the window shows the positions −o … −o + height.
        const std::int64_t m = Int(ds * (doc.getTopMargin() * 72));
        const std::int64_t o = m + y;
        const auto last = getParagraphCount() - 1;
        if (last >= 0) {
            const std::int64_t start = findParagraphIndex(-o);
            const std::int64_t end = std::min(findParagraphIndex(Int(double(-o) + size.height())) + 2, last);
            startParagraphNormalMode = start;
            endParagraphNormalMode = end;
            double py = findParagraphPosition(start) + double(o);
            for (auto i = start; i <= end; ++i)
                if (const auto slice = getParagraph(i))
                    py += double(slice->drawNormalView(t, i != 0, py, caret));
        }
        if (doc.showMarginGuides()) {
            std::int64_t L = Int(doc.getLeftMargin() * 72 * ds);
            std::int64_t T = Int(doc.getTopMargin() * 72 * ds + double(y));
            const std::int64_t W = Int(doc.getMarginWidth() * 72 * ds);
            std::int64_t H = doc.getPageHeightLength();
            // The lines of the slices move with the horizontal scroll
            // position in normal view; the guide moves with them.
            if (c->isNormalViewMode())
                L += c->getXDisplayPosition();
            const double th = size.height();
            if (double(H) > th) {
                // A guide that starts above the picture or ends below it has
                // that edge outside the picture.
                const std::int64_t bottom = T + H;
                if (T < 0) {
                    T = -1;
                    H = bottom + 1;
                }
                if (double(bottom) > th)
                    H = Int(th + double(T) + 3);
            }
            outlineGuide(t, *c, double(L), double(T), double(W), double(H));
        }
        c->callPostPageDraw(t, *this, false, 1.0);
    }
    // The slices' lines (and the guide) already moved by the horizontal
    // scroll position inside the clipping page; the x the control passes
    // holds it too outside single view, so the copy takes only the rest
    // (the alignment offset) and the scroll counts once.
    const std::int64_t shift = c->isSingleViewMode() ? 0 : c->getXDisplayPosition();
    drawPage(g, clip, x - shift, 0, zoom);
}

void FTPage::drawPage(fw::Graphics& g, const QImage& picture, std::int64_t x, std::int64_t y, double zoom) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The page has no control to draw for"));
    const QSizeF size = logicalSize(picture);
    // The whole picture as source; the target in logical pixels.
    const double k = zoom < 1 ? zoom : 1;
    QRectF target;
    if (c->isPageViewMode()) {
        target = QRectF(double(x), double(y), size.width() * k, size.height() * k);
        g.drawPicture(picture, target.x(), target.y(), target.width(), target.height());
    } else {
        const auto d = doc();
        if (!d)
            throw fw::NilObjectException(QStringLiteral("The page has no document"));
        g.setDrawingColor(d->getPageBackgroundColor().toQColor());
        g.fillRect(0, 0, g.width(), g.height());
        target = zoom < 1 ? QRectF(double(x), 0, g.width(), g.height())
                          : QRectF(double(x), 0, size.width(), size.height());
        g.drawPicture(picture, target.x(), target.y(), target.width(), target.height());
    }
    // The caret drawn into this picture stands where the copy put it.
    const auto d = doc();
    FTInsertionPoint* caret = d ? d->getInsertionPoint() : nullptr;
    if (!caret || size.isEmpty())
        return;
    if (const auto place = caret->takePlaceInPage()) {
        const double sx = target.width() / size.width(), sy = target.height() / size.height();
        caret->setShownPlace(QRectF(target.x() + place->x() * sx, target.y() + place->y() * sy,
                                    place->width() * sx, place->height() * sy)
                                 .adjusted(-1, -1, 1, 1));
    }
}

} // namespace tv
