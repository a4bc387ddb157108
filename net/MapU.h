#pragma once
// The net drawing module's settings, shared by the net window, its canvas and
// the painting of links. They are 0 and empty until the start-up sets them
// (Init), and only read afterwards; nothing paints a net before that.
//
// Besides the settings it holds the logic-net type set and the geometry of
// link lines, end polygons and decorations (MapUShapes.cpp). The geometry is
// computed as flat lists of doubles that the screen, SVG and vector-picture
// writers share; only the screen drawers round to whole pixels.
//
//   tv::MapU::Init();
//   tv::MapU::dashD;   // {2, 2, 2, 2, 2, 6}: dash, gap, dash, gap, ...
//   double len = 0;
//   tv::MapU::ShapeP(8, len, 100, 50, 1, 0, 4, 10, 7);   // {0, 101,50, 91,54, 91,46}, len 12
#include <cstdint>
#include <functional>
#include <memory>

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include "framework/core/Array.h"
#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "util/cRect.h"

namespace fw {
class Graphics;
class Group2D;
class Object2D;
class Window;
}

namespace tv {
class Map;
class Node;
class OStream;
}

namespace tv::MapU {

// The node-type state bit that puts an enclosure's label before its type
// name in the head band.
inline constexpr std::int64_t MapHeadLeft = 8192;

// Ticks (60 a second): a second change of the selected link type within
// MClickTime of the first is ignored; two clicks within MDoubleTime make a
// double click.
inline std::int64_t MClickTime = 0;
inline std::int64_t MDoubleTime = 0;
// The most the mouse may move between the two clicks of a double click, in pixels.
inline std::int64_t MDoubleMaxMove = 0;
// The canvas colour of nets, AARRGGBB (0 opaque).
inline quint32 MCanvasCol = 0;

// The dash patterns of line kinds 2 to 6, in drawing units, read as pairs of
// dash length and gap length repeated along the line.
inline QList<double> dashA;
inline QList<double> dashB;
inline QList<double> dashC;
inline QList<double> dashD;
inline QList<double> dashE;

// Click time 12, double-click time 32, double-click move 5, canvas colour
// RGB(255, 255, 225), then the dash patterns (InitDashes).
void Init();
// dashA 10, 6; dashB 6, 6; dashC 2, 2; dashD 2, 2, 2, 2, 2, 6; dashE 2, 2, 2, 6.
// Each is a new list that replaces the one before.
void InitDashes();

// The page for the page outlines the net canvas shows, in net units: the
// window library installs the answer from the stored page setup, and it must
// never ask the user (it is read while painting). Without one, or for an
// empty answer, A4 (595 × 842).
inline std::function<QSizeF()> gPageSize;
QSizeF PageSize();

// The colour of a special (point-like) node for its selection state:
// 1 darkened (× 0.7), 2 halved, 3 the fixed &cF016C4, any other unchanged.
fw::Color FillCol(fw::Color colour, std::int64_t shading);
// Sets the wrap of every node of the list, in order.
void setNodesWrap(const fw::Array<fw::Ref<Node>>& nodes, bool wrap);

// --- link lines ----------------------------------------------------------------
// Line code: 0 no line; bits 0-7 the kind (2 to 6 dash patterns A to E,
// anything else solid); 256 double (one unit to each side); 512 reversed
// (from B to A, the direction negated). Without 512 the points are exchanged.
// Segments come in groups of four (x1, y1, x2, y2); `dashes` receives the
// shared pattern of a dashed kind and is left alone otherwise.
QList<double> ShapeLData(std::int64_t code, double& ax, double& ay, double& bx, double& by, double& ux,
                         double& uy, const QList<double>*& dashes);
// The segments of a link line from (x1, y1) to (x2, y2), dashes applied;
// with an area (not empty), only the dashes that come within a point of it.
QList<double> ShapeL(std::int64_t code, double x1, double y1, double x2, double y2, double ux, double uy,
                     const QRectF& area = QRectF());
// Appends the dashes of one segment: a dash at its start, the last one cut at
// the end, a gap that reaches the end ends it. A pattern without a positive
// length, or a direction that is zero or not finite, gives the segment as one
// stroke; at most kMaxDashes dashes are made. With an area (not empty) the
// dashes whose box stays more than a point outside it are walked over and
// not appended: the others are the same numbers as without it.
inline constexpr int kMaxDashes = 100000;
void DashedLines(QList<double>& out, const QList<double>& pattern, double x1, double y1, double x2, double y2,
                 double ux, double uy, const QRectF& area = QRectF());
// Draws the line in the colour at pen size 1, rounded to whole pixels; code 0
// changes nothing.
void DrawShapeL(fw::Graphics& g, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
                double ux, double uy);

// --- end polygons ----------------------------------------------------------------
// The polygon of a head or tail code at the end (x, y) pointing out along
// (ux, uy), with half width w, length l and notch depth n: element 0 a
// placeholder, then x, y pairs. `length` receives how far the figure reaches
// back, plus 2 (codes without a figure only add 2). Codes 90-95 reserve a
// length and give no points.
QList<double> ShapeP(std::int64_t code, double& length, double x, double y, double ux, double uy, double w,
                     double l, double n);
// Fills the polygon in the colour and answers its length.
double DrawShapeP(fw::Graphics& g, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                  double w, double l, double n);
// Fills a placeholder-first point list of whole numbers; fewer than two points draw nothing.
void FillPoly(fw::Graphics& g, const QList<std::int64_t>& points);

// --- decorations -------------------------------------------------------------------
// The strokes of decoration code 1 to 22 (four zeros for any other code) laid
// behind `offset` from (x, y) against (ux, uy); an offset above 500000 is
// 1000000 plus a shift and centres the figure half that shift back. The
// offset is written back (see MapUShapes.cpp).
QList<double> ShapeD(std::int64_t code, double& offset, double x, double y, double ux, double uy, double size,
                     double, double);
// Draws the strokes in the colour at pen size 1, rounded to whole pixels.
void DrawShapeD(fw::Graphics& g, std::int64_t code, fw::Color colour, double& offset, double x, double y,
                double ux, double uy, double size, double l, double n);

// --- SVG of link lines, end polygons and decorations (MapUSVG.cpp) ------------------
// The tenth text of SVG coordinates (SvgText::tenth): 3.14159 "3.1", -7.96 "-8".
QString SVGn(double value);
// A font-family value (SvgText::fontFamily): quoted when the name has a blank.
QString SVGFont(const QString& name);
// One <line> per piece of the line code (two for a double line), dashed by
// its low byte; code 0 writes nothing. Coordinates in tenth text.
void SVGShapeL(OStream& stream, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
               double ux, double uy);
// The polyline of an end polygon (none for codes 90 to 95); answers its set-back.
double SVGShapeP(OStream& stream, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                 double w, double l, double n);
// One <line> per stroke of a decoration; the offset is moved past it.
void SVGShapeD(OStream& stream, std::int64_t code, fw::Color colour, double& offset, double x, double y, double ux,
               double uy, double w, double l, double n);

// --- vector pictures (MapUO2D.cpp) ----------------------------------------------------
// A new shape of the same kind with the same settings (groups and figures
// with copies of all their members; a curve as a line between its two end
// points); null for a kind it does not know. An empty member stays empty.
std::shared_ptr<fw::Object2D> Clone(const fw::Object2D& source);
// The settings every shape shares: Border, BorderColor, BorderWidth, Fill,
// FillColor, Rotation, Scale, X and Y.
void O2DCopy(const fw::Object2D& source, fw::Object2D& target);
// Moves the shapes of the tree by (dx, dy): anchors, curve ends and control
// points, figure items.
void O2DMove(fw::Object2D& shape, double dx, double dy);
// The link pieces as shapes appended to the group: one CurveShape per line
// piece or dash, a FigureShape of closed edges per end polygon (answering
// its set-back), one CurveShape per decoration stroke.
void O2DShapeL(fw::Group2D& group, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
               double ux, double uy);
double O2DShapeP(fw::Group2D& group, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                 double w, double l, double n);
void O2DShapeD(fw::Group2D& group, std::int64_t code, fw::Color colour, double& offset, double x, double y,
               double ux, double uy, double w, double l, double n);

// --- arranging nodes by hand (MapUArrange.cpp) ------------------------------------
// The canvas's commands on single nodes: a grouped node changes alone.

// The farthest a number typed for a position, distance or step may reach, in
// net units: larger texts are clamped to it, so no sum of coordinates overflows.
inline constexpr std::int64_t kTypedLimit = 1000000000;
// The leading number of a typed text clamped to ±kTypedLimit (0 without one);
// the whole form truncates toward zero.
double TypedNumber(const QString& text);
std::int64_t TypedInteger(const QString& text);
// The nodes a command on the canvas works on: the net's selected nodes in
// net order, then `extra` (the node under the mouse) when it is not among them.
fw::Array<fw::Ref<Node>> CommandNodes(const Map& net, const fw::Ref<Node>& extra);
// The nodes take the largest width and/or height among them, each keeping
// its centre (Node::SetSize); their links follow.
void NodesSameSize(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool sameWidth, bool sameHeight, bool repaint);
// Mirrors the arrangement about the middle of the nodes' union, which it
// answers; sizes stay. With `repaint` the union (widened by 3) is invalid.
cRect NodesFlip(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool across, bool down, bool repaint);
// Each node shrinks to its content about its centre; links follow.
void NodesMinimize(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool repaint);
// Moves each node by (dx, dy), repainting, with its links.
void NodesNudge(const fw::Array<fw::Ref<Node>>& nodes, std::int64_t dx, std::int64_t dy);
// "left top width height label" per node, joined by ", ".
QString LocationText(const fw::Array<fw::Ref<Node>>& nodes);
// Reads "x y width height …" (split at single blanks; the size is required
// but not used) and moves the nodes as one so that the first one's top-left
// corner lands on x, y. False, moving nothing, for fewer than four parts.
bool LocationSet(Map& net, const fw::Array<fw::Ref<Node>>& nodes, const QString& text);

// Appends the logic-net types (11 node, 10 link and 8 mark types) to the
// net's lists, whatever they hold.
void AddLogicStyles(Map& net);
// A new net with the logic types and the data value "LastScript" = "CNet",
// marked unchanged. With a title it is the net of a new net window of that
// title (window set to it); without one, or when no net window can be
// made, a net of its own (window null).
fw::Ref<Map> MakeLogicMap();
fw::Ref<Map> MakeLogicMap(fw::Window*& window, const QString& title);

} // namespace tv::MapU
