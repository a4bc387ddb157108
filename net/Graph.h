#pragma once
// A chart drawn into a net (a plot, a histogram, Voronoi cells), held by a
// chart node: a rectangle with one root item group (type -1) that holds the
// chart's typed groups of rectangles, lines and texts. The items keep their
// own net coordinates; the rectangle frames them and moves with them.
//
// In the net text a chart is its rectangle line ("R", left, top, width,
// height) followed by the root group's records (GraphItems.h).
//
//   auto chart = fw::Ref<tv::Graph>::make(net);
//   auto lines = fw::Ref<tv::GraphItems>::make(net, 3, 2);
//   lines->AddLineItem(0, 100, 60, 100);
//   chart->Add(lines);
//   chart->Union(0, 0, 60, 100, 1);
//   chart->Encode(0, 0);   // "R\t0\t0\t60\t100\nG\t1\t-1\t0\nG\t1\t3\t2\nL\t0\t100\t60\t100\n"
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "net/GraphItems.h"
#include "util/cRect.h"

namespace fw {
class Graphics;
class Object2D;
}

namespace tv {

class Map;
class OStream;

class Graph : public fw::Object, public cRect {
public:
    // An empty chart without a net and an unset rectangle.
    Graph();
    // An empty chart of the net, rectangle unset.
    explicit Graph(const fw::Ref<Map>& net);
    Graph(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
    QString className() const override { return QStringLiteral("Graph"); }

    // Reads a chart from the net text: its rectangle from `line`, its item
    // records taken off the front of `text`; leaves the first line after the
    // chart in `line`. With `types`, the item records' node types are
    // renumbered through it (keys: the written numbers). A `line` that is not
    // a rectangle line belongs to the items: the chart then has no rectangle.
    // Groups nested too deep or too many items raise NetException.
    static fw::Ref<Graph> Constructor(const fw::Ref<Map>& net, QString& line, QString& text,
                                      const QString& delimiter, const fw::Ref<fw::Dictionary>& types);
    // The chart's rectangle line (always written, so that a reader finds it)
    // and item records, shifted by (dx, dy); every line ends with a line end.
    virtual QString Encode(std::int64_t dx, std::int64_t dy) const;

    fw::Ref<GraphItems> mItems;

    void Add(const fw::Ref<GraphItem>& item) { mItems->AddItem(item); }
    fw::Ref<Map> ItsMap() const { return mItems->itsMap(); }
    // Paints the items; (x, y) is the net point that falls on the surface's origin.
    virtual void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y);
    // Moves the rectangle and the items.
    void Offset(std::int64_t dx, std::int64_t dy) override;
    // An opening "<g id="G<id>">", the items' SVG, "</g>".
    virtual void ExportSVG(OStream& stream, std::int64_t id) const;
    // "SVG" (any case) as ExportSVG; every other kind writes nothing.
    void Export(OStream& stream, const QString& kind, std::int64_t id) const;
    // A new vector-picture group of the items' shapes, at their coordinates.
    std::shared_ptr<fw::Object2D> O2D() const;
    // "Graph  " and the rectangle line, then the items' listing.
    void DumpGraph(OStream& stream) const;

    // The chart's message for a point in chart coordinates; the plain chart has none.
    virtual QString GetMessage(std::int64_t, std::int64_t, fw::Variant&) { return {}; }
    // After a paste: renumbers the node types its items use by the map,
    // copying a type into the net where the map has none.
    virtual void PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& typeMap);
    // Node type `index` was deleted: items of it fall back to 0, later ones
    // move down; with `invalidate` a changed chart asks for a repaint.
    virtual void DeleteStyle(std::int64_t index, bool invalidate);
};

} // namespace tv
