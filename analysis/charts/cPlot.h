#pragma once
// A line plot drawn into a net: a horizontal and a vertical scale and
// polylines as chart items, with label nodes made beside the chart that move
// with it and are grouped with its chart node at the end. The one complete
// drawing is the scree plot of component percentages, optionally against
// the broken-stick expectation (the frontier) with a label where the values
// fall from above it to below.
//
// The plot draws around its own origin, where the axes meet; values rise into
// negative y: value v lies at y = -(v × pixels per tick ÷ units per tick),
// point i (from 0) at x = margin + i × step. Units and pixels per tick below
// 1 count as 1 (a smaller step would never end the scale).
//
//   auto plot = fw::Ref<tv::cPlot>::make(net);
//   plot->PlotScree({60, 30, 10}, 2, 3, 1, 3, 20, 10);
//   plot->Position(0, net->GetRect().top + net->GetRect().height + 20, 1, 0);
//   plot->Complete();   // the chart node first in the net, grouped with its labels
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "net/Graph.h"

namespace tv {

class DoublePair;
class GraphItems;
class Map;
class Node;

class cPlot : public Graph {
public:
    explicit cPlot(const fw::Ref<Map>& net);
    QString className() const override { return QStringLiteral("cPlot"); }

    // The label nodes made by AddLabel, in order; the net owns them.
    fw::Array<fw::Ref<Node>> mNodes;

    // The horizontal axis over `count` points, a tick and its number (from 1)
    // under each; the rectangle grows to cover them.
    void ScaleH(GraphItems& group, std::int64_t count, std::int64_t step, std::int64_t margin);
    // The vertical axis up to the value `top`, ticks every pixelsPerTick
    // (every fifth longer) and numbers at a step that leaves a text line
    // between them; the rectangle grows to cover the numbers.
    void ScaleV(GraphItems& group, std::int64_t top, std::int64_t unitsPerTick, std::int64_t pixelsPerTick);
    // The values as a polyline; one value draws nothing.
    void PlotLine(GraphItems& group, const fw::Array<double>& values, std::int64_t unitsPerTick,
                  std::int64_t pixelsPerTick, std::int64_t step, std::int64_t margin);
    // A node of the type with the text, aligned on (x, y) by Node::Place.
    fw::Ref<Node> AddLabel(const QString& text, std::int64_t type, std::int64_t x, std::int64_t y,
                           std::int64_t hcode, std::int64_t vcode, std::int64_t dx, std::int64_t dy);
    // A label ("0.0" of the position) beside each point (position from 1, value).
    void AddPlotLabels(const fw::Array<fw::Ref<DoublePair>>& points, std::int64_t type, std::int64_t unitsPerTick,
                       std::int64_t pixelsPerTick, std::int64_t step, std::int64_t margin);
    // The chart's rectangle united with its label nodes; nothing changes.
    cRect GetRect() const;
    // Moves plot and labels so that their left edge, centre or right edge
    // (hcode 0, 1, 2) and top, middle or bottom (vcode) land on (x, y).
    void Position(std::int64_t x, std::int64_t y, std::int64_t hcode, std::int64_t vcode);
    // The whole scree plot: scales, the frontier (comparison 1 or more), the
    // values, and crossing labels of node type 4 (comparison 2 or more).
    // Needs at least one value and the node type in the net.
    void PlotScree(const fw::Array<double>& values, std::int64_t type, std::int64_t comparison,
                   std::int64_t unitsPerTick, std::int64_t pixelsPerTick, std::int64_t step, std::int64_t margin);
    // The chart and its labels move together.
    void MoveBy(std::int64_t dx, std::int64_t dy, bool redraw);
    // Adds the chart to its net (first in the node list) and groups its node
    // with the labels when there are any.
    void Complete();
};

} // namespace tv
