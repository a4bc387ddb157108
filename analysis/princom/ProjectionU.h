#pragma once
// What the principal-components map and the crossplot draw alike: points
// turned by a rotation and projected flat onto the net (whole pixels), the
// frame of the base plane, the margins text, the quadrant of a label, and
// the marker and label nodes with their links.
//
//   std::int64_t x, y, sx, sy;
//   tv::ProjectionU::Project(rot, false, tv::Double3(100, -50, 20), x, y, sx, sy);
//   // with the rotation of 45, 30 and 0 degrees: (77, 12), shadow (77, 48)
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/Double3.h"
#include "numeric/Double33.h"

namespace tv {
class cLocation;
class Map;
class Node;
} // namespace tv

namespace tv::ProjectionU {

// The value rounded to the nearest whole number (halves away from zero) or
// truncated toward zero; a value beyond the integers saturates, NaN gives 0.
std::int64_t Round(double v);
std::int64_t Trunc(double v);

// The drawing position (x, y) of p: flat, its first two coordinates; else p
// turned by the first two rows of `rot`. In three dimensions (sx, sy) is the
// position of p's shadow (p with its vertical coordinate 0); flat leaves it.
void Project(const Double33& rot, bool flat, const Double3& p, std::int64_t& x, std::int64_t& y, std::int64_t& sx,
             std::int64_t& sy);
// The position of (u, v, w) turned by `rot`, each coordinate truncated.
void ProjectTrunc(const Double33& rot, double u, double v, double w, std::int64_t& x, std::int64_t& y);

// The four-sided frame of the base plane between the first and third
// coordinates of lo and hi: four corner markers and the four edges.
void DrawPlane(const fw::Ref<Map>& net, const Double33& rot, const Double3& lo, const Double3& hi);

// The Voronoi edges of the sites clipped to the box (left, right, top,
// bottom), the cells left open at the box: one chart of lines in the head colour of node type
// 1, its rectangle the box, put beneath every node of the net. Each edge
// end is truncated toward zero.
void DrawVoronoi(const fw::Ref<Map>& net, const fw::Array<fw::Ref<cLocation>>& sites, double xl, double xr,
                 double yt, double yb);

// "h|v": h the leading number of the first field, v that of the second,
// or h when the second is empty; both truncated.
void DecodeMargins(const QString& text, std::int64_t& h, std::int64_t& v);

// 1 when x is 0 or more, plus 2 when y is 0 or more.
std::int64_t Quadrant(std::int64_t x, std::int64_t y);

// An element's label beside its point: the number next to the point, then
// the name, the note in parentheses and the weight in brackets, each left
// out when empty; mirrored (weight first) for a label left of its point.
QString ElementLabel(const QString& name, const QString& number, const QString& note, const QString& weight,
                     bool left);
// Places a label made at its point (x, y): above or below it (`aboveBelow`:
// below when y > 0), else beside it 5 pixels off, on the side of x; its
// temp becomes the point's quadrant.
void PlaceLabel(Node& label, std::int64_t x, std::int64_t y, bool aboveBelow);

// A node at (x, y) sized by its label and type (a marker keeps the zero box),
// no mark, nothing repainted.
fw::Ref<Node> AddAt(const fw::Ref<Map>& net, std::int64_t type, std::int64_t x, std::int64_t y,
                    const QString& label = QString(), const QString& note = QString());
// A link of the type between two nodes: no second type, no flags, no label.
void Join(const fw::Ref<Map>& net, const fw::Ref<Node>& from, const fw::Ref<Node>& to, std::int64_t type);

} // namespace tv::ProjectionU
