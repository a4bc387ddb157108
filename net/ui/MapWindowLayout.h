#pragma once
// The arithmetic of the net window's layout, apart from its controls: the
// scroll bars' settings from the net's extent, the rows of link-type
// buttons, the window size that shows a net, and the window state a net
// keeps under "Window".
//
// Scroll bars carry the canvas origin plus kScrollBias, so that a bar at
// 10000 shows origin 0 and a negative origin stays a positive bar value.
//
//   auto x = tv::MapWindowLayout::Scroll(1000, 485, 0);   // 10000..10515, steps 48 / 475
#include <cstdint>

#include <QList>
#include <QString>

namespace tv {

class MapWindowLayout {
public:
    static constexpr int kScrollBias = 10000;

    struct ScrollSetting {
        int minimum, maximum, value, lineStep, pageStep;
    };
    // One bar from the net's extent, the canvas's length and the origin on
    // that axis: the range holds 0, the origin and, for a net longer than
    // the canvas, the origin at which the net's far edge meets the canvas's;
    // a range of 1 to 7 collapses onto its maximum. Values are kept within
    // what a bar holds.
    static ScrollSetting Scroll(std::int64_t netExtent, std::int64_t canvasLength, std::int64_t origin);

    struct ButtonGrid {
        std::int64_t across, rows, width, height;
    };
    // `count` buttons `length` wide and `height` high in balanced rows across
    // a window `windowWidth` wide, 2 apart: the most that fit across (at
    // least one, however narrow the window), the rows that takes, the
    // buttons per row evened out, and the panel's size.
    static ButtonGrid LinkButtons(std::int64_t count, std::int64_t length, std::int64_t height,
                                  std::int64_t windowWidth);

    // The size asked for to show a net of the extent: at least the request,
    // the net's width + 16 across and its bottom (top + height) + 16 down:
    // the canvas beside and above the scroll bars, 16 thick, shows it whole.
    static void WindowSize(std::int64_t netWidth, std::int64_t netTop, std::int64_t netHeight, std::int64_t& width,
                           std::int64_t& height);

    // The printed net cut into page-sized tiles, left to right, then top to
    // bottom: each tile's offset in net units (0 or negative: where the
    // net's origin goes on that page). `scale` is the points one net unit
    // takes: 1, or with `fit` the most that shows the net on one page (never
    // above 1), and then there is one page. Page sizes are in points.
    struct PrintTile {
        std::int64_t x, y;
    };
    static QList<PrintTile> PrintTiles(double netWidth, double netHeight, double pageWidth, double pageHeight, bool fit,
                                       double& scale);

    // "left,top,width,height,oriX,oriY".
    static QString WindowState(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                               std::int64_t oriX, std::int64_t oriY);
};

} // namespace tv
