#pragma once
// A bar chart drawn into a net: a group of bars per category, a bar per
// series within it, a baseline with a tick under each group, the category
// labels under the ticks and, when asked, a vertical count axis. Each bar is
// tagged with its series and category ("i TAB j", from 0), and a pointer over
// the chart gives a message for the net's interaction script together with
// the object that built the chart.
//
// Plot draws with the origin at the left end of the baseline (bars rise into
// negative y) and sets six positions relative to the chart's rectangle, so
// they travel with it. Then come the decorations (a mean and deviation
// marker, growing the top to take it in, captions beside the chart) and the
// placing: charts stack one below another with PlaceTopAt.
//
//   auto h = fw::Ref<tv::cHistoGraph>::make(net, "2\t7", owner);
//   h->Plot({{1, 2, 3.2}, {0, 1, 2}}, 3, {3, 4}, {}, 3, 2, 1, 8, 4, false);
//   // category centres 8, 23, 38; baseline 0 to 45; series 0 bars at x 5, 20, 35
//   h->AddMeanSD("T", 0.5, 0.25, 3, 5);
//   h->TopUp(5);
//   h->AddLabel("L", "Ratings", 3, 0);
//   const std::int64_t next = h->PlaceTopAt(bottom + 8, false);
#include <cstdint>
#include <optional>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "net/Graph.h"

namespace tv {

class Map;
class Node;

class cHistoGraph : public Graph {
public:
    // An empty chart of the net; `interaction` (may be nil) is the object
    // that built it, handed out with every message and not kept alive.
    cHistoGraph(const fw::Ref<Map>& net, const QString& tag, const fw::Ref<fw::Object>& interaction);
    QString className() const override { return QStringLiteral("cHistoGraph"); }

    // Relative to `left`: the baseline's ends, the first and last category
    // centres; relative to `top`: the baseline and the scale maximum.
    std::int64_t mHistoL = 0;
    std::int64_t mHistoR = 0;
    std::int64_t mScaleL = 0;
    std::int64_t mScaleR = 0;
    std::int64_t mHistoB = 0;
    std::int64_t mHistoT = 0;
    // The caption nodes, in order; the net owns them.
    fw::Array<fw::Ref<Node>> mLabels;
    // The rectangle united with the captions; none until Complete.
    std::optional<cRect> mSurround;
    QString mTag;
    fw::WeakRef<fw::Object> mInteract;

    // values(series, category); one node type per series; labels empty or one
    // per category (more are measured but not drawn). The widths, gaps and
    // margin are in pixels, unit height in pixels per unit of value.
    void Plot(const fw::Array2D<double>& values, std::int64_t textType, const fw::Array<std::int64_t>& seriesTypes,
              const fw::Array<QString>& labels, std::int64_t barWidth, std::int64_t unitHeight,
              std::int64_t barGap, std::int64_t groupGap, std::int64_t margin, bool withAxis);
    // The older form: ticks and labels only for as many categories as there
    // are labels.
    void Plotx(const fw::Array2D<double>& values, std::int64_t textType, const fw::Array<std::int64_t>& seriesTypes,
               const fw::Array<QString>& labels, std::int64_t barWidth, std::int64_t unitHeight,
               std::int64_t barGap, std::int64_t groupGap, std::int64_t margin, bool withAxis);
    // "GC", TAB, the tag, TAB and the bar's tag over a bar; "G", TAB, the tag
    // and TAB elsewhere; `interaction` becomes the chart's builder.
    QString GetMessage(std::int64_t x, std::int64_t y, fw::Variant& interaction) override;

    // --- decorations and placing ---------------------------------------------------
    // A caption beside the chart: "L" or "R" beside the baseline's ends
    // (4 + offset away, centred on the baseline's height), "B" or "T" below or
    // above the whole rectangle (offset away, centred on the baseline's
    // middle); another side leaves it at (0, 0).
    fw::Ref<Node> AddLabel(const QString& side, const QString& text, std::int64_t type, std::int64_t offset);
    // A caption stacked above another node, its bottom offset above the
    // node's top: right edges in line for "L", left edges for "R".
    fw::Ref<Node> AddLabel(const QString& side, const QString& text, std::int64_t type, const fw::Ref<Node>& node,
                           std::int64_t offset);
    // With side "T": a bar mean ± sd and a tick at the mean, offset above the
    // scale maximum; mean 0 is the first category's centre, 1 the last's. Any
    // other side adds the (empty) group only.
    void AddMeanSD(const QString& side, double mean, double sd, std::int64_t type, std::int64_t offset);
    // The rectangle reaches n pixels higher; the positions keep naming the
    // same heights.
    void TopUp(std::int64_t n);
    // The surround: the rectangle united with the captions made so far.
    void Complete();
    // Moves the chart, its captions and its surround.
    void MoveHistogramBy(std::int64_t dx, std::int64_t dy, bool redraw);
    // Moves vertically so that the surround's top lies at y (making the
    // surround first when there is none); answers the surround's bottom.
    std::int64_t PlaceTopAt(std::int64_t y, bool redraw);

private:
    void plot(const fw::Array2D<double>& values, std::int64_t textType, const fw::Array<std::int64_t>& seriesTypes,
              const fw::Array<QString>& labels, std::int64_t barWidth, std::int64_t unitHeight, std::int64_t barGap,
              std::int64_t groupGap, std::int64_t margin, bool withAxis, bool ticksByLabels);
};

} // namespace tv
