#pragma once
// A chart drawn into a net (a plot, a histogram), held by a chart node: a
// rectangle in the chart's own coordinates with its drawn items. The charts
// themselves come with the chart drawing; this is what the net model asks of
// one, and the plain chart's answers.
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/cRect.h"

namespace tv {

class Map;

class Graph : public fw::Object, public cRect {
public:
    Graph() = default;
    Graph(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
        : cRect(left, top, width, height, 1) {}
    QString className() const override { return QStringLiteral("Graph"); }

    // Reads a chart from the net text: its rectangle record from `line`, its
    // item records taken off the front of `text`; leaves the first line after
    // the chart in `line`. With `types`, the item records' node types are
    // renumbered through it (keys: the written numbers).
    static fw::Ref<Graph> Constructor(const fw::Ref<Map>& net, QString& line, QString& text,
                                      const QString& delimiter, const fw::Ref<fw::Dictionary>& types);
    // The chart's rectangle record and item records, shifted by (dx, dy);
    // every line ends with a line end.
    virtual QString Encode(std::int64_t dx, std::int64_t dy) const;

    // The chart's message for a point in chart coordinates; the plain chart has none.
    virtual QString GetMessage(std::int64_t, std::int64_t, fw::Variant&) { return {}; }
    // After a paste: renumbers the node types its items use by the map,
    // copying a type into the net where the map has none. The plain chart has no items.
    virtual void PasteFix(const fw::Ref<Map>&, fw::Array<std::int64_t>&) {}
    // Node type `index` was deleted: items of it fall back to 0, later ones
    // move down. The plain chart has no items.
    virtual void DeleteStyle(std::int64_t, bool) {}
};

} // namespace tv
