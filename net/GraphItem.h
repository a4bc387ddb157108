#pragma once
// One drawable item of a chart drawn into a net (a rectangle, a line, a text,
// or a group of items). An item knows only its geometry; the group that holds
// it chooses colour, pen and font from one of the net's node types.
// Coordinates are net pixels; Paint gets the net point that falls on the
// surface's origin, Encode the shift its record is written with.
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace fw {
class Graphics;
class Group2D;
}

namespace tv {

class OStream;

class GraphItem : public fw::Object {
public:
    QString className() const override { return QStringLiteral("GraphItem"); }

    // Moves the item for good.
    virtual void Offset(std::int64_t, std::int64_t) {}
    virtual void Paint(fw::Graphics&, std::int64_t, std::int64_t) {}
    // The rows the item's painting may reach, in net points, given how far
    // anything drawn reaches beyond the points it is drawn at (pen and text);
    // false when the item cannot tell, and is always painted.
    virtual bool RowsReached(double, double&, double&) const { return false; }
    // The item's chart record with its positions shifted; every line ends
    // with a line end.
    virtual QString Encode(std::int64_t, std::int64_t) const { return {}; }
    // How many records of its group the item writes (a run of cells one
    // for each cell).
    virtual std::int64_t Records() const { return 1; }
    virtual void ExportSVG(OStream&) const {}
    // The hover text at the net point; "" when the point misses.
    virtual QString GetHit(std::int64_t, std::int64_t) const { return {}; }
    // Appends the item's vector shapes, in the colour and font of `g`.
    virtual void O2D(fw::Group2D&, fw::Graphics&) const {}
};

} // namespace tv
