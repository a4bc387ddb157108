#pragma once
// A printer's page in its own dots, as layout code that draws at the
// printer's resolution needs it: the resolution, the printable area, the
// paper, and the paper's top-left corner relative to the printable area
// (0 or negative: the unprintable strips at the left and the top). The
// window library derives it from a printer setup (PrinterSetup::geometry);
// code without windows takes it as a plain value.
//
//   fw::PrinterGeometry::fromPoints(300, {612, 792}, {576, 756}, {-18, -18});
//   // 300 dpi Letter with quarter-inch margins: 2400 × 3150 of 2550 × 3300, corner (-75, -75)
#include <cstdint>

#include <QPointF>
#include <QSizeF>

namespace fw {

struct PrinterGeometry {
    std::int64_t horizontalResolution = 0;
    std::int64_t width = 0, height = 0;
    std::int64_t pageWidth = 0, pageHeight = 0;
    std::int64_t pageLeft = 0, pageTop = 0;

    // From sizes in points (1/72 inch) at the resolution r: each value
    // × r / 72, truncated.
    static PrinterGeometry fromPoints(std::int64_t resolution, QSizeF paper, QSizeF printable, QPointF corner) {
        const double k = double(resolution) / 72;
        PrinterGeometry g;
        g.horizontalResolution = resolution;
        g.width = std::int64_t(printable.width() * k);
        g.height = std::int64_t(printable.height() * k);
        g.pageWidth = std::int64_t(paper.width() * k);
        g.pageHeight = std::int64_t(paper.height() * k);
        g.pageLeft = std::int64_t(corner.x() * k);
        g.pageTop = std::int64_t(corner.y() * k);
        return g;
    }
    bool operator==(const PrinterGeometry&) const = default;
};

} // namespace fw
