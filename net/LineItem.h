#pragma once
// A straight line of a chart, from (x1, y1) to (x2, y2).
#include "net/GraphItem.h"

namespace tv {

class LineItem : public GraphItem {
public:
    LineItem(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    QString className() const override { return QStringLiteral("LineItem"); }

    std::int64_t x1, y1, x2, y2;

    void Offset(std::int64_t dx, std::int64_t dy) override;
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override;
    bool RowsReached(double reach, double& top, double& bottom) const override;
    // "L", x1 + dx, y1 + dy, x2 + dx, y2 + dy.
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    void ExportSVG(OStream& stream) const override;
    void O2D(fw::Group2D& group, fw::Graphics& g) const override;
    QString SVGLine() const;
};

} // namespace tv
