#pragma once
// A node that shows a chart an analysis drew, below its label. The chart is
// drawn unscaled, centred across the node, from yImage down.
#include "net/Graph.h"
#include "net/Node.h"

namespace tv {

class NodeGraph : public Node {
public:
    NodeGraph(const fw::Ref<Map>& net, std::int64_t type) : Node(net, type) { moreThanRecord_ = true; }
    QString className() const override { return QStringLiteral("NodeGraph"); }

    // Takes the chart's rectangle as its box, then CalcRect.
    static fw::Ref<NodeGraph> New(const fw::Ref<Map>& net, const fw::Ref<Graph>& chart, std::int64_t type);

    fw::Ref<Graph> mGraph;

    // The shift from chart to net coordinates: answers dx, sets dy.
    std::int64_t ImageOffset(std::int64_t& dy) const;
    QString GetMessage(std::int64_t x, std::int64_t y, fw::Variant& interaction) override;
    const cRect* GetImageRect(bool& scalable) const override;
    void PaintImage(fw::Graphics& g, const Style& type, std::int64_t xOffset, std::int64_t yOffset) override;
    void PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& styleMap,
                  fw::Array<std::int64_t>& markMap) override;
    void DeleteStyle(std::int64_t index, bool repaint) override;

    // The chart moved into the node's image area as group "G" + index; the
    // chart is put back where it was afterwards, also when writing fails.
    void ExportSVGImage(OStream& stream, bool scale, std::int64_t index) override;

    // The chart's vector group shifted into the image area (the chart stays).
    void O2DImage(fw::Group2D& group, const Style& style) const override;

    // "G" and the node record, then the chart's records, which always begin
    // with its rectangle record.
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    void EncodeTo(QString& out, std::int64_t dx, std::int64_t dy) const override { out += Encode(dx, dy); }
    // Reads a chart record from `line` and `text`, leaving the next line in
    // `line`; raises NetException when the chart's rectangle record is missing.
    static fw::Ref<NodeGraph> FromRecord(const fw::Ref<Map>& net, QString& line, QString& text,
                                         const QString& delimiter);
};

} // namespace tv
