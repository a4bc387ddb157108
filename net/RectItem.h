#pragma once
// A rectangle of a chart: framed (type 0 rectangle, 1 rounded, 2 ellipse) or
// filled (3, 4, 5 the same). Any other type is kept and moves and writes its
// record, but draws nothing. The tag is its hover text; it is not written.
#include "net/GraphItem.h"

namespace tv {

class cRect;

class RectItem : public GraphItem {
public:
    RectItem(std::int64_t type, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
             const QString& tag)
        : left(left), top(top), width(width), height(height), type(type), tag(tag) {}
    RectItem(std::int64_t type, const cRect& rect, const QString& tag);
    QString className() const override { return QStringLiteral("RectItem"); }

    std::int64_t left, top, width, height, type;
    QString tag;

    void Offset(std::int64_t dx, std::int64_t dy) override;
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override;
    bool RowsReached(double reach, double& top, double& bottom) const override;
    // The rows a rectangle from top, height high, reaches.
    static void RowsOf(std::int64_t top, std::int64_t height, double reach, double& from, double& to);
    // "R", type, left + dx, top + dy, width, height.
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    // One element in net coordinates; colours come from the group around it.
    void ExportSVG(OStream& stream) const override;
    // The same element with a "style" attribute ("fill: none;" framed,
    // "stroke: none;" filled) in place of the fill or stroke attribute.
    void ExportSVG1(OStream& stream) const;
    // Edges included; the same for every form.
    bool Includes(std::int64_t x, std::int64_t y) const;
    QString GetHit(std::int64_t x, std::int64_t y) const override;
    // A shape for the framed and filled rectangle; the other forms add nothing.
    void O2D(fw::Group2D& group, fw::Graphics& g) const override;
    // The SVG element as one line.
    QString SVGLine() const;
    // The element as one line with the given attribute that turns fill or stroke off.
    QString SVGLine(const QString& framedOff, const QString& filledOff) const;
};

} // namespace tv
