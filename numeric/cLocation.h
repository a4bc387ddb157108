#pragma once
// A site of a Voronoi diagram (an input point, one per cell) or a vertex (a
// corner where edges meet), in the caller's units with y growing downward.
// A site's `id` is the index of its cell in the diagram's cells, set by the
// sweep when it makes that cell; a vertex keeps 0. Edges and half-edges refer
// to sites and vertices by identity, never by coordinates.
//
//   auto s = fw::Ref<tv::cLocation>::make(12, -3.4);
//   s->str();             // "  12   -3"  (each coordinate through the mask "-###")
//   s->strID("0", ",");   // "0: 12,-3"
#include <cstdint>

#include <QString>

namespace tv {

class cLocation {
public:
    cLocation() = default;
    cLocation(double x_, double y_) : x(x_), y(y_) {}

    double x = 0;
    double y = 0;
    std::int64_t id = 0;

    // x, the separator, y; each coordinate through StringU::NStr with the
    // mask and a blank as pad.
    QString str(const QString& fmt = QStringLiteral("-###"), const QString& sep = QStringLiteral(" ")) const;
    // `id` in decimal, ": ", then str.
    QString strID(const QString& fmt = QStringLiteral("-###"), const QString& sep = QStringLiteral(" ")) const;
};

} // namespace tv
