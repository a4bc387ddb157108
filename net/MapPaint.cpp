// Painting a whole net in its layering order.
#include <algorithm>
#include <climits>
#include <typeinfo>

#include "framework/core/Graphics.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/GeneralUColours.h"

namespace tv {

namespace {

// How far a plain node's selection frame, mark frame and outline reach
// beyond its box.
constexpr std::int64_t kNodeReach = 16;

// False only when nothing a node paints can fall into the area (0, 0, width,
// height): its box, widened by the frames around it and by text wider than
// the box (drawn centred across it, the head beside or above the label) or
// lower (lines below one another), with room to spare. Picture and chart
// nodes paint what they hold and are always painted; so is everything when
// the area has no size.
bool mayShow(const Node& n, std::int64_t width, std::int64_t height, std::int64_t xOffset, std::int64_t yOffset) {
    if (width <= 0 || height <= 0 || typeid(n) != typeid(Node))
        return true;
    // The node's type as GetStyle finds it, without taking a reference to
    // it for each of the thousands of nodes a window looks through.
    const fw::Ref<Map> net = n.itsMap();
    const Style* listed = net ? net->ListedStyle(n.type) : nullptr;
    const fw::Ref<Style> blank = listed ? fw::Ref<Style>() : n.GetStyle();
    const Style* s = listed ? listed : blank.get();
    std::int64_t widest = 0;
    for (const std::int64_t w : n.wid)
        widest = std::max(widest, w);
    const std::int64_t text = 2 * (widest + std::max<std::int64_t>(s->width, 0) + 8);
    const std::int64_t reach = kNodeReach + std::max<std::int64_t>(s->pensize, 0);
    const std::int64_t spill = std::max<std::int64_t>(0, text - n.width) / 2 + reach;
    const std::int64_t lines = std::max(n.num.count(), n.wid.count()) + 2;
    const std::int64_t low = std::max({n.height, n.yBody + lines * s->th, n.yHead + s->th}) + reach;
    const std::int64_t x = n.left - xOffset, y = n.top - yOffset;
    return x + n.width + spill >= 0 && x - spill <= width && y + low >= 0 && y - reach <= height;
}

} // namespace

QRect Map::PaintedPart(std::int64_t width, std::int64_t height, const QRect& exposed) {
    const auto side = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, INT_MAX)); };
    const QRect area(0, 0, side(width), side(height));
    if (area.isEmpty() || exposed.isEmpty())
        return area;
    const QRect part = area & exposed;
    return part.isEmpty() ? exposed : part;
}

void Map::PaintMap(fw::Graphics& g, std::int64_t mode, std::int64_t width, std::int64_t height,
                   std::int64_t xOffset, std::int64_t yOffset, const QRect& exposed) {
    // The page is known before anything is drawn: finding it never asks.
    const bool outlines = mPrinter && mode == 0;
    const QSizeF page = outlines ? MapU::PageSize() : QSizeF();
    const ScopedBW greys(*this);
    // Room for a few texts of every node and link label, and a chart's, up
    // to some megabytes of glyphs: a window onto a larger net shows a part of
    // it, and a picture of it drawn whole shapes as it draws.
    constexpr qsizetype kMostTexts = 16384;
    shapes_.setMaxTexts(std::size_t(std::min(kMostTexts, 256 + 4 * (Nodes.count() + Links.count()))));
    const fw::Graphics::ShapedTextsLent shaped(g, shapes_);
    g.setDrawingColor(GetBackColor().toQColor());
    g.fillRect(0, 0, double(width), double(height));

    const qsizetype last = Nodes.count() - 1;
    qsizetype i = 0;
    // Nodes wholly outside the painted area (a window onto a large net), or
    // outside the part of it exposed, are not drawn.
    const QRect seen = PaintedPart(width, height, exposed);
    const auto paint = [&](Node& n) {
        if (mayShow(n, seen.width(), seen.height(), xOffset + seen.x(), yOffset + seen.y()))
            n.Paint(g, mode, xOffset, yOffset);
    };
    for (; i <= last && Nodes[i]->back; ++i)
        paint(*Nodes[i]);
    PaintLinks(g, mode == 2, width, height, xOffset, yOffset, exposed);
    for (; i <= last; ++i)
        paint(*Nodes[i]);

    g.setDrawingColor(GeneralU::ColComplement(mBackColor).toQColor());
    const std::int64_t l = TempRect.left - xOffset, t = TempRect.top - yOffset;
    switch (TempRect.active) {
    case 1:
        g.setPenSize(4);
        g.drawRect(l, t, TempRect.width, TempRect.height);
        break;
    case 2:
        g.setPenSize(1);
        g.drawLine(l, t, l + TempRect.width, t + TempRect.height);
        break;
    case 3:
        g.setPenSize(1);
        g.drawLine(l + TempRect.width, t, l, t + TempRect.height);
        break;
    default: break;
    }
    if (outlines)
        PaintPrinter(g, xOffset, yOffset, std::int64_t(page.width()), std::int64_t(page.height()));
}

void Map::PaintPrinter(fw::Graphics& g, std::int64_t xOffset, std::int64_t yOffset, std::int64_t pageWidth,
                       std::int64_t pageHeight) {
    const std::int64_t w = std::max<std::int64_t>(1, pageWidth), h = std::max<std::int64_t>(1, pageHeight);
    const std::int64_t columns = width / w + 1, rows = height / h + 1;
    g.setDrawingColor(GeneralU::ColComplement(mBackColor).toQColor());
    for (std::int64_t k = 0; k <= columns + 1; ++k)
        g.drawLine(k * w - xOffset, -yOffset, k * w - xOffset, rows * h - yOffset);
    for (std::int64_t k = 0; k <= rows + 1; ++k)
        g.drawLine(-xOffset, k * h - yOffset, columns * w - xOffset, k * h - yOffset);
}

} // namespace tv
