// Drawing the composed document into the control's display picture. Page
// view draws every page that lies in the visible band, one page unit (the
// page at the zoom plus the gap) below the other; the other views draw the
// visible window of their one long page. The pages paint themselves
// (FTPageDraw.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

namespace {

fw::Graphics& displayOf(FormattedTextInterface& c) {
    auto* g = c.getDisplay();
    if (!g)
        throw fw::NilObjectException(QStringLiteral("The control has no display picture to draw into"));
    return *g;
}

// The pixels of columns left … right − 1 in rows from … to − 1 go dy rows
// down (up when negative), in place: row by row from the far end of the
// move, so no row is overwritten before it has moved. The painter drawing
// into the picture began on it, so its pixels are its own and are written
// where the painter writes (the caller makes sure no other picture shares them).
void moveRowPixels(QImage& image, std::int64_t left, std::int64_t right, std::int64_t from, std::int64_t to,
                   std::int64_t dy) {
    const auto depth = std::size_t(image.depth() / 8);
    const auto bytes = std::size_t(right - left) * depth;
    const auto line = std::size_t(image.bytesPerLine());
    uchar* const bits = image.bits();
    const auto row = [&](std::int64_t r) { return bits + std::size_t(r) * line + std::size_t(left) * depth; };
    if (dy > 0)
        for (auto r = to - 1; r >= from; --r)
            std::memmove(row(r + dy), row(r), bytes);
    else
        for (auto r = from; r < to; ++r)
            std::memmove(row(r + dy), row(r), bytes);
}

} // namespace

void FTDocument::draw(std::int64_t x, std::int64_t y, std::int64_t height) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The document has no control to draw for"));
    if (c->isPageViewMode())
        drawPageViewMode(x, y, height);
    else
        drawNormalViewMode(x, y);
}

void FTDocument::drawPageViewMode(std::int64_t x, std::int64_t y, std::int64_t height) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The document has no control to draw for"));
    const double top = std::abs(double(y));
    const std::int64_t first = findVisiblePage(std::int64_t(std::trunc(top)));
    std::int64_t last = findVisiblePage(std::int64_t(std::trunc(top + double(height))));
    if (getNumberOfPages() - 1 < last)
        last = getNumberOfPages() - 1;
    std::int64_t pageY = 0, pitch = 0;
    firstPageTop(*c, y, pageY, pitch);
    auto& g = displayOf(*c);
    for (auto i = first; i <= last; ++i) {
        getPage(i)->drawPageViewMode(g, *this, x, pageY, caret_.get(), false, 1.0);
        pageY += pitch;
    }
}

void FTDocument::firstPageTop(const FormattedTextInterface& c, std::int64_t y, std::int64_t& pageY,
                              std::int64_t& pitch) const {
    // The page unit findVisiblePage divides by, truncated once.
    pitch = std::int64_t(std::trunc(c.getScale() * double(getPageHeightLength()) + double(pageSpace)));
    // The display y of the top of the first page drawn: the remainder has
    // the sign of y, so for y ≤ 0 it lies in (−pitch, 0].
    pageY = pitch != 0 ? y % pitch : y;
}

std::optional<QRect> FTDocument::drawPageBand(std::int64_t x, std::int64_t y, std::int64_t height,
                                              std::int64_t page, double top, double bottom, bool pagesBelow) {
    const auto c = parentControl();
    if (!c || !c->isPageViewMode())
        return std::nullopt;
    const double visible = std::abs(double(y));
    const std::int64_t first = findVisiblePage(std::int64_t(std::trunc(visible)));
    const std::int64_t last = std::min(findVisiblePage(std::int64_t(std::trunc(visible + double(height)))),
                                       getNumberOfPages() - 1);
    const auto drawn = getPage(page);
    if (page < first || page > last || !drawn)
        return std::nullopt;
    std::int64_t pageY = 0, pitch = 0;
    firstPageTop(*c, y, pageY, pitch);
    pageY += (page - first) * pitch;
    // Rows below the display's foot are not shown: the band stops there, and
    // the lines past it that stand where they were drawn are passed.
    bottom = std::max(top, std::min(bottom, double(height - pageY)));
    auto& g = displayOf(*c);
    auto shown = drawn->drawPageViewBand(g, *this, x, pageY, caret_.get(), top, bottom);
    if (!shown || !pagesBelow)
        return shown;
    const QSize size = getClippingPage()->deviceIndependentSize().toSize();
    for (auto i = page + 1; i <= last; ++i) {
        pageY += pitch;
        getPage(i)->drawPageViewMode(g, *this, x, pageY, caret_.get(), false, 1.0);
        *shown |= QRect(QPoint(int(x), int(pageY)), size);
    }
    return shown;
}

std::optional<FTDocument::MovedRows> FTDocument::moveDrawnRows(std::int64_t x, std::int64_t y, std::int64_t height,
                                                              std::int64_t page, std::int64_t top,
                                                              std::int64_t bottom, std::int64_t dy) {
    const auto c = parentControl();
    if (!c || !c->isPageViewMode() || !getPage(page) || !getClippingPage())
        return std::nullopt;
    const double visible = std::abs(double(y));
    const std::int64_t first = findVisiblePage(std::int64_t(std::trunc(visible)));
    const std::int64_t last = std::min(findVisiblePage(std::int64_t(std::trunc(visible + double(height)))),
                                       getNumberOfPages() - 1);
    if (page < first || page > last)
        return std::nullopt;
    auto& g = displayOf(*c);
    auto* image = dynamic_cast<QImage*>(g.painter().device());
    // Moved in place below: whole bytes per pixel, and a buffer no other picture shares.
    if (!image || image->devicePixelRatio() != 1 || image->depth() % 8 != 0 || !image->isDetached())
        return std::nullopt;
    std::int64_t pageY = 0, pitch = 0;
    firstPageTop(*c, y, pageY, pitch);
    pageY += (page - first) * pitch;
    const std::int64_t rows = image->height();
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right =
        std::min<std::int64_t>(x + std::int64_t(getClippingPage()->deviceIndependentSize().width()), image->width());
    // From: the rows the display holds; to: where they go, as far as it holds them.
    const std::int64_t from0 = std::max<std::int64_t>(pageY + top, 0);
    const std::int64_t from1 = std::min(pageY + bottom, rows);
    const std::int64_t to0 = std::max<std::int64_t>(pageY + top + dy, 0);
    const std::int64_t to1 = std::min(pageY + bottom + dy, rows);
    MovedRows moved;
    const std::int64_t got0 = std::max(from0 + dy, to0), got1 = std::min(from1 + dy, to1);
    if (right > left && got1 > got0) {
        moveRowPixels(*image, left, right, got0 - dy, got1 - dy, dy);
        moved.shown = QRect(int(left), int(got0), int(right - left), int(got1 - got0));
    }
    // What the move reaches on the display but brought nothing to.
    if (got1 <= got0) {
        if (to1 > to0)
            moved.bare.emplace_back(double(to0 - pageY), double(to1 - pageY));
    } else {
        if (got0 > to0)
            moved.bare.emplace_back(double(to0 - pageY), double(got0 - pageY));
        if (to1 > got1)
            moved.bare.emplace_back(double(got1 - pageY), double(to1 - pageY));
    }
    return moved;
}

void FTDocument::drawNormalViewMode(std::int64_t x, std::int64_t y) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The document has no control to draw for"));
    const auto page = getPage(0);
    if (!page)
        throw fw::OutOfBoundsException(QStringLiteral("The document has no page to draw"));
    page->drawNormalViewMode(displayOf(*c), *this, x, y, caret_.get());
}

} // namespace tv
