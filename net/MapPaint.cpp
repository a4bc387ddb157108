// Painting a whole net in its layering order.
#include "framework/core/Graphics.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/GeneralUColours.h"

namespace tv {

void Map::PaintMap(fw::Graphics& g, std::int64_t mode, std::int64_t width, std::int64_t height,
                   std::int64_t xOffset, std::int64_t yOffset) {
    // The page is known before anything is drawn: finding it never asks.
    const bool outlines = mPrinter && mode == 0;
    const QSizeF page = outlines ? MapU::PageSize() : QSizeF();
    const ScopedBW greys(*this);
    g.setDrawingColor(GetBackColor().toQColor());
    g.fillRect(0, 0, double(width), double(height));

    const qsizetype last = Nodes.count() - 1;
    qsizetype i = 0;
    for (; i <= last && Nodes[i]->back; ++i)
        Nodes[i]->Paint(g, mode, xOffset, yOffset);
    PaintLinks(g, mode == 2, width, height, xOffset, yOffset);
    for (; i <= last; ++i)
        Nodes[i]->Paint(g, mode, xOffset, yOffset);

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
