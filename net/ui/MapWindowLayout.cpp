#include "net/ui/MapWindowLayout.h"

#include <algorithm>
#include <limits>

#include <QStringList>

#include "framework/core/Numbers.h"

namespace tv {

namespace {
// A bar's value with the bias stays an int.
constexpr std::int64_t kFarthest = std::numeric_limits<int>::max() / 2;

int barValue(std::int64_t origin) {
    return int(std::clamp<std::int64_t>(origin, -kFarthest, kFarthest) + MapWindowLayout::kScrollBias);
}
} // namespace

MapWindowLayout::ScrollSetting MapWindowLayout::Scroll(std::int64_t netExtent, std::int64_t canvasLength,
                                                       std::int64_t origin) {
    const std::int64_t farEdge = netExtent - canvasLength;
    ScrollSetting s{};
    // A net that fits the canvas gives the bar no room below 0: the bar of a
    // net shown from its top left stands at its start, not at its end.
    s.maximum = barValue(std::max({std::int64_t(0), farEdge, origin}));
    s.minimum = barValue(std::min(std::int64_t(0), origin));
    s.value = barValue(origin);
    s.lineStep = int(std::clamp<std::int64_t>(canvasLength / 10, 10, kFarthest));
    s.pageStep = int(std::clamp<std::int64_t>(canvasLength - 10, 20, kFarthest));
    const std::int64_t range = std::int64_t(s.maximum) - s.minimum;
    if (range > 0 && range < 8)
        s.minimum = s.maximum;
    return s;
}

MapWindowLayout::ButtonGrid MapWindowLayout::LinkButtons(std::int64_t count, std::int64_t length, std::int64_t height,
                                                         std::int64_t windowWidth) {
    if (count < 1)
        return {0, 0, 0, 0};
    const std::int64_t pitch = std::max<std::int64_t>(length + 2, 1);
    // A window narrower than one button still shows them, one a row.
    const std::int64_t most = std::max<std::int64_t>((windowWidth - 4) / pitch, 1);
    const std::int64_t rows = (count + most - 1) / most;
    const std::int64_t across = (count + rows - 1) / rows;
    return {across, rows, across * pitch, rows * (height + 2)};
}

void MapWindowLayout::WindowSize(std::int64_t netWidth, std::int64_t netTop, std::int64_t netHeight,
                                 std::int64_t& width, std::int64_t& height) {
    width = std::max(width, netWidth + 16);
    height = std::max(height, netTop + netHeight + 16);
}

QList<MapWindowLayout::PrintTile> MapWindowLayout::PrintTiles(double netWidth, double netHeight, double pageWidth,
                                                               double pageHeight, bool fit, double& scale) {
    scale = 1;
    if (fit && netWidth > 0 && netHeight > 0)
        scale = std::min(1.0, std::min(pageWidth / netWidth, pageHeight / netHeight));
    if (fit)
        return {{0, 0}};
    // A page takes at least one net unit, so the tiles always move on.
    const std::int64_t stepX = std::max<std::int64_t>(fw::toInt64(pageWidth / scale), 1);
    const std::int64_t stepY = std::max<std::int64_t>(fw::toInt64(pageHeight / scale), 1);
    QList<PrintTile> tiles;
    std::int64_t x = 0, y = 0;
    for (;;) {
        tiles.append({x, y});
        x -= stepX;
        if (netWidth + double(x) <= 0) {
            x = 0;
            y -= stepY;
            if (netHeight + double(y) <= 0)
                break;
        }
    }
    return tiles;
}

QString MapWindowLayout::WindowState(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                                     std::int64_t oriX, std::int64_t oriY) {
    QStringList fields;
    for (const std::int64_t v : {left, top, width, height, oriX, oriY})
        fields.append(fw::str(v));
    return fields.join(QLatin1Char(','));
}

} // namespace tv
