#pragma once
// A one-line text of a chart: h the left end, v the baseline.
#include "net/GraphItem.h"

namespace tv {

class TextItem : public GraphItem {
public:
    TextItem(std::int64_t h, std::int64_t v, const QString& text) : h(h), v(v), text(text) {}
    QString className() const override { return QStringLiteral("TextItem"); }

    std::int64_t h, v;
    QString text;

    void Offset(std::int64_t dx, std::int64_t dy) override;
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override;
    bool RowsReached(double reach, double& top, double& bottom) const override;
    // The rows a text on baseline v reaches.
    static void RowsOf(std::int64_t v, const QString& text, double reach, double& top, double& bottom);
    // "T", h + dx, v + dy, the text with TAB and line ends as blanks (they
    // would split the record).
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    void ExportSVG(OStream& stream) const override;
    // A string shape centred half the text's width right of h.
    void O2D(fw::Group2D& group, fw::Graphics& g) const override;
    QString SVGLine() const;
};

} // namespace tv
