// Plot charts: scales, polylines, label nodes and the scree plot.
#include "analysis/charts/cPlot.h"

#include <algorithm>
#include <cmath>

#include "analysis/charts/ChartMeasure.h"
#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "text/DoublePair.h"
#include "text/Style.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A tick of units or pixels below 1 would never end the scale's loops.
std::int64_t atLeastOne(std::int64_t value) { return std::max<std::int64_t>(value, 1); }

// The height of a value: it rises into negative y.
std::int64_t heightOf(double value, std::int64_t unitsPerTick, std::int64_t pixelsPerTick) {
    // Multiplying before dividing keeps fractions until the final rounding: value 30 at 2 units
    // and 3 pixels per tick gives 30 × 3 / 2 = 45, so y is -45. The divisor must not be 0, which
    // is why callers pass it through atLeastOne.
    return -fw::roundToInt64(value * double(pixelsPerTick) / double(unitsPerTick));
}

} // namespace

cPlot::cPlot(const fw::Ref<Map>& net) : Graph(net) {}

void cPlot::ScaleH(GraphItems& group, std::int64_t count, std::int64_t step, std::int64_t margin) {
    const std::int64_t ascent = ChartMeasure::Ascent();
    const std::int64_t height = ChartMeasure::Height();
    // The margin is left free at both ends and count points have count - 1 gaps between them: 4
    // points, step 20 and margin 10 give 20 + 60 = 80, with ticks at 10, 30, 50 and 70.
    const std::int64_t d = 2 * margin + (count - 1) * step;
    group.AddLineItem(0, 0, d, 0);
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::int64_t x = margin + (i - 1) * step;
        group.AddLineItem(x, 0, x, 3);
        const QString number = QString::number(i);
        group.AddTextItem(x - fw::roundToInt64(StringU::TextWidth(number) / 2), ascent + 3, number);
    }
    Union(-2, -2, d + 4, height + 7, 1);
}

void cPlot::ScaleV(GraphItems& group, std::int64_t top, std::int64_t unitsPerTick, std::int64_t pixelsPerTick) {
    const std::int64_t u = atLeastOne(unitsPerTick);
    const std::int64_t p = atLeastOne(pixelsPerTick);
    const std::int64_t ascent = ChartMeasure::Ascent();
    const std::int64_t height = ChartMeasure::Height();
    // The pixel y of the axis' upper end, in whole numbers and cut towards zero: top 60 at 1 unit
    // and 3 pixels per tick gives -180. Both loops below stop once y has passed it.
    const std::int64_t f = -(top * p) / u;
    group.AddLineItem(0, f, 0, 0);
    std::int64_t y = -p;
    std::int64_t k = 1;
    // The test comes last, so one tick is drawn even for a top of 0. The loop ends because p is at
    // least 1 and y therefore falls on each pass.
    do {
        group.AddLineItem(0, y, k % 5 == 0 ? 4 : 2, y);
        ++k;
        y -= p;
    } while (y >= f);

    // The number step: the first of its series that one text line's worth of
    // units does not exceed.
    const double t = double(height * u) / double(p);
    static const std::int64_t single[] = {1, 2, 5, 10, 20, 25, 50};
    static const std::int64_t other[] = {2, 10, 20, 50};
    // Stays in force when t is larger than the last entry of the series used.
    std::int64_t s = 100;
    if (u == 1) {
        for (std::int64_t candidate : single)
            if (t <= double(candidate)) {
                s = candidate;
                break;
            }
    } else {
        // This series is all even, so at 2 units per tick each number falls on a tick: s = 10 with
        // 3 pixels per tick moves 15 pixels, which is five ticks. A 25 would land between two
        // ticks.
        for (std::int64_t candidate : other)
            if (t <= double(candidate)) {
                s = candidate;
                break;
            }
    }
    std::int64_t n = 0;
    std::int64_t w = 0;
    y = 0;
    do {
        const QString number = QString::number(n);
        w = fw::toInt64(StringU::TextWidth(number));
        group.AddTextItem(-w - 3, y + ascent / 2, number);
        n += s;
        // A step found in the series satisfies height × u / p <= s, so this moves up by at least
        // one text height.
        y -= (s * p) / u;
    } while (y >= f);
    // After the loop w is the width of the last and largest number, whose text starts at -w - 3;
    // the left edge is set 2 pixels beyond that.
    Union(-w - 5, f - 2, 2, 2, 1);
}

void cPlot::PlotLine(GraphItems& group, const fw::Array<double>& values, std::int64_t unitsPerTick,
                     std::int64_t pixelsPerTick, std::int64_t step, std::int64_t margin) {
    const std::int64_t u = atLeastOne(unitsPerTick);
    const std::int64_t p = atLeastOne(pixelsPerTick);
    std::int64_t x = margin;
    // Each pass joins point i - 1 to point i, and x moves on by one step to stay on the left of
    // the pair. An empty array draws nothing either.
    for (qsizetype i = 1; i < values.count(); ++i) {
        group.AddLineItem(x, heightOf(values[i - 1], u, p), x + step, heightOf(values[i], u, p));
        x += step;
    }
}

fw::Ref<Node> cPlot::AddLabel(const QString& text, std::int64_t type, std::int64_t x, std::int64_t y,
                              std::int64_t hcode, std::int64_t vcode, std::int64_t dx, std::int64_t dy) {
    fw::Ref<Node> node = ItsMap()->AddNode(type, x, y, text);
    node->Place(hcode, vcode, dx, dy);
    // GetRect, MoveBy and Complete find the labels through this list; a label missing here would
    // stay behind when the chart moves and be left out of its group.
    mNodes.append(node);
    return node;
}

void cPlot::AddPlotLabels(const fw::Array<fw::Ref<DoublePair>>& points, std::int64_t type,
                          std::int64_t unitsPerTick, std::int64_t pixelsPerTick, std::int64_t step,
                          std::int64_t margin) {
    const std::int64_t u = atLeastOne(unitsPerTick);
    const std::int64_t p = atLeastOne(pixelsPerTick);
    for (const fw::Ref<DoublePair>& point : points) {
        const QString text = StringU::NStr(point->a, QStringLiteral("0.0"), QStringLiteral(" "));
        // Positions count from 1 and may be fractional: 2.5 with step 20 and margin 10 gives 1.5 ×
        // 20 + 10 = 40, halfway between the points at 30 and 50.
        const std::int64_t x = fw::roundToInt64((point->a - 1) * double(step)) + margin;
        AddLabel(text, type, x, heightOf(point->b, u, p), 0, 1, 3, 3);
    }
}

cRect cPlot::GetRect() const {
    QList<const cRect*> labels;
    labels.reserve(mNodes.count());
    for (const fw::Ref<Node>& n : mNodes)
        labels.append(n.get());
    cRect r(labels);
    r.Union(static_cast<const cRect*>(this), 0);
    return r;
}

void cPlot::Position(std::int64_t x, std::int64_t y, std::int64_t hcode, std::int64_t vcode) {
    const cRect r = GetRect();
    const auto shift = [](std::int64_t code, std::int64_t extent) {
        return code == 1 ? extent / 2 : code == 2 ? extent : 0;
    };
    // The distance from the present edge to the wanted one, less the part of the extent the code
    // asks for: left -20, width 100, x 0 and hcode 1 give 0 + 20 - 50 = -30, so the left edge
    // lands on -50 and the centre on 0.
    MoveBy(x - r.left - shift(hcode, r.width), y - r.top - shift(vcode, r.height), false);
}

void cPlot::PlotScree(const fw::Array<double>& values, std::int64_t type, std::int64_t comparison,
                      std::int64_t unitsPerTick, std::int64_t pixelsPerTick, std::int64_t step,
                      std::int64_t margin) {
    const fw::Ref<Map> net = ItsMap();
    const Style& style = *net->Styles[type];
    // The first value is taken as the largest, so the axis height suits values given in descending
    // order. It is read unconditionally, hence the need for at least one value.
    double largest = values[0];
    const std::int64_t u = atLeastOne(unitsPerTick);
    const std::int64_t p = atLeastOne(pixelsPerTick);
    ChartMeasure::SetupWidths(style);

    // The last index, not the count: the horizontal scale below therefore gets n + 1 points.
    const std::int64_t n = values.ubound();
    fw::Array<double> frontier;
    if (comparison > 0) {
        frontier = GridU::EVDistrib(n);
        largest = std::max(largest, frontier[0]);
    }
    // With one unit per tick the top is the next whole number, otherwise the next even one: 60.5
    // becomes 61 in the first case and 2 × 31 = 62 in the second.
    const std::int64_t top = u == 1 ? fw::toInt64(std::ceil(largest)) : 2 * fw::toInt64(std::ceil(largest / 2));

    auto scales = fw::Ref<GraphItems>::make(net, type, 3);
    Add(scales);
    ScaleV(*scales, top, u, p);
    ScaleH(*scales, n + 1, step, margin);
    if (comparison > 0) {
        auto expected = fw::Ref<GraphItems>::make(net, type, 1);
        Add(expected);
        PlotLine(*expected, frontier, u, p, step, margin);
    }
    auto observed = fw::Ref<GraphItems>::make(net, type, 0);
    Add(observed);
    PlotLine(*observed, values, u, p, step, margin);
    // The crossings need the frontier, which is filled because a comparison above 1 is also above
    // 0.
    if (comparison > 1)
        AddPlotLabels(GridU::EVCross(values, frontier), 4, u, p, step, margin);
}

void cPlot::MoveBy(std::int64_t dx, std::int64_t dy, bool redraw) {
    Graph::MoveBy(dx, dy, redraw);
    const fw::Ref<Map> net = ItsMap();
    const Map::LinkUpdates links(net.get());
    // The labels are nodes of the net, not items of the chart, so each one has to be shifted by
    // the same offset.
    for (const fw::Ref<Node>& n : mNodes)
        n->MoveMeBy(dx, dy, redraw);
}

void cPlot::Complete() {
    const fw::Ref<Map> net = ItsMap();
    // The net receives a shared reference to this very object, so the plot must already be held by
    // a Ref when this is called.
    const fw::Ref<Node> chartNode = net->AddGraph(fw::Ref<Graph>(sharedAs<Graph>()), -1, false);
    if (mNodes.isEmpty())
        return;
    fw::Array<fw::Ref<Node>> members{chartNode};
    for (const fw::Ref<Node>& n : mNodes)
        members.append(n);
    net->AddGroup(members);
}

} // namespace tv
