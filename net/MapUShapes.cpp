// The geometry of link lines, end polygons and decorations, and their screen
// drawers. The lists are exact (not rounded); the drawers round each
// coordinate to the nearest whole pixel.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainterPath>

#include "framework/core/Graphics.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/GeneralUColours.h"

namespace tv::MapU {

QSizeF PageSize() {
    if (gPageSize) {
        const QSizeF size = gPageSize();
        if (size.width() >= 1 && size.height() >= 1)
            return size;
    }
    return {595, 842};
}

fw::Color FillCol(fw::Color colour, std::int64_t shading) {
    switch (shading) {
    case 1:
        return GeneralU::ColDarken(colour);
    case 2:
        return GeneralU::ColDark(colour);
    case 3:
        return fw::rgb(240, 22, 196);
    default:
        return colour;
    }
}

void setNodesWrap(const fw::Array<fw::Ref<Node>>& nodes, bool wrap) {
    for (const auto& node : nodes)
        node->setWrap(wrap);
}

namespace {

void setPen(fw::Graphics& g, fw::Color colour) {
    g.setDrawingColor(colour.toQColor());
    g.setPenSize(1);
}

// Whether a figure within the box of its corners (x, y pairs from `from`
// on) can leave a mark in the area: an empty area answers yes. The area is
// where lines may mark the device, with room for the antialiased edge, so
// what lies wholly outside it draws nothing there: the heads and decorations
// of most links seen through a window onto a large net.
bool mayMark(const std::vector<double>& v, std::size_t from, const QRectF& area) {
    if (area.isEmpty() || v.size() < from + 2)
        return true;
    double left = v[from], right = left, top = v[from + 1], bottom = top;
    for (std::size_t i = from + 2; i + 1 < v.size(); i += 2) {
        left = std::min(left, v[i]), right = std::max(right, v[i]);
        top = std::min(top, v[i + 1]), bottom = std::max(bottom, v[i + 1]);
    }
    // NaN corners (no direction) compare false and are drawn as before.
    return !(right < area.left() - 1 || left > area.right() + 1 || bottom < area.top() - 1 ||
             top > area.bottom() + 1);
}

// std::round, halves away from zero and the sign of a zero kept, without a
// call into the maths library for each of the tens of thousands of
// coordinates a paint rounds. Below 2^52 in size the part after the point
// is exact; above it (and for infinities and NaN) the value is its own
// rounding.
double nearestWhole(double v) {
    if (!(std::abs(v) < 4503599627370496.0))
        return v;
    const double whole = double(std::int64_t(v));
    const double rest = v - whole;
    // Without branches: which way a coordinate rounds follows no pattern.
    return std::copysign(whole + double(rest >= 0.5) - double(rest <= -0.5), v);
}

void drawSegments(fw::Graphics& g, QList<double>& v) {
    for (double& c : v)
        c = nearestWhole(c);
    g.drawLines(v);
}

// The numbers of the screen's lines, made and drawn again for every link
// seen: one list per thread, emptied and filled again, keeps its room.
QList<double>& segmentsBuffer() {
    thread_local QList<double> segments;
    segments.clear();
    return segments;
}

// The numbers of a figure or of the dashes of a segment while they are made:
// a plain vector, as a list checks for sharing and room at every number.
using Numbers = std::vector<double>;

// The figure's vector of the thread, emptied, with its room.
Numbers& figureBuffer() {
    thread_local Numbers figure;
    figure.clear();
    return figure;
}

// Four numbers at the end.
template <class List>
void append4(List& out, double a, double b, double c, double d) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(d);
}

// The numbers at the end of the list, at once.
void appendAll(QList<double>& out, const Numbers& v) {
    const qsizetype at = out.size();
    out.resize(at + qsizetype(v.size()));
    std::copy(v.begin(), v.end(), out.begin() + at);
}

} // namespace

// --- link lines -------------------------------------------------------------------

namespace {

// What ShapeLData and the segments drawn share: the ends ordered, the
// direction turned, the pattern chosen, and each segment handed on.
template <class Segment>
void lineSegments(std::int64_t code, double& ax, double& ay, double& bx, double& by, double& ux, double& uy,
                  const QList<double>*& dashes, const Segment& segment) {
    if (code & 512) {
        ux = -ux;
        uy = -uy;
    } else {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    switch (code & 255) {
    case 2: dashes = &dashA; break;
    case 3: dashes = &dashB; break;
    case 4: dashes = &dashC; break;
    case 5: dashes = &dashD; break;
    case 6: dashes = &dashE; break;
    default: break;
    }
    if (code & 256) {
        segment(ax + uy, ay - ux, bx + uy, by - ux);
        segment(ax - uy, ay + ux, bx - uy, by + ux);
    } else {
        segment(ax, ay, bx, by);
    }
}

// ShapeL's segments appended to out, without a list of their own.
void appendShapeL(QList<double>& out, std::int64_t code, double x1, double y1, double x2, double y2, double ux,
                  double uy, const QRectF& area) {
    if (code == 0)
        return;
    const QList<double>* dashes = nullptr;
    lineSegments(code, x2, y2, x1, y1, ux, uy, dashes, [&](double sx, double sy, double ex, double ey) {
        if (dashes)
            DashedLines(out, *dashes, sx, sy, ex, ey, ux, uy, area);
        else
            append4(out, sx, sy, ex, ey);
    });
}

} // namespace

QList<double> ShapeLData(std::int64_t code, double& ax, double& ay, double& bx, double& by, double& ux,
                         double& uy, const QList<double>*& dashes) {
    if (code == 0)
        return {};
    QList<double> out;
    lineSegments(code, ax, ay, bx, by, ux, uy, dashes,
                 [&out](double sx, double sy, double ex, double ey) { append4(out, sx, sy, ex, ey); });
    return out;
}

QList<double> ShapeL(std::int64_t code, double x1, double y1, double x2, double y2, double ux, double uy,
                     const QRectF& area) {
    QList<double> out;
    appendShapeL(out, code, x1, y1, x2, y2, ux, uy, area);
    return out;
}

namespace {

// DashedLines into a vector.
void walkDashes(Numbers& out, const QList<double>& pattern, double x1, double y1, double x2, double y2, double ux,
                double uy, const QRectF& area) {
    double total = 0;
    for (double p : pattern)
        total += std::max(0.0, p);
    // A walk that could never reach the end: the segment as one stroke.
    if (pattern.size() < 2 || !(total > 0) || !std::isfinite(total) || !std::isfinite(ux) ||
        !std::isfinite(uy) || (ux == 0 && uy == 0)) {
        append4(out, x1, y1, x2, y2);
        return;
    }
    const bool alongX = std::abs(uy) < std::abs(ux);
    const bool forward = alongX ? ux > 0 : uy > 0;
    auto reached = [&](double px, double py) {
        const double end = alongX ? x2 : y2, at = alongX ? px : py;
        return forward ? end <= at : end >= at;
    };
    // A window onto a large net shows a few of a long link's dashes: the
    // walk goes on over the others (each dash stands where the walk from the
    // start puts it) without keeping them.
    const bool within = !area.isEmpty();
    const QRectF near = area.adjusted(-1, -1, 1, 1);
    const auto shown = [&](double ax, double ay, double bx, double by) {
        return !within || !(std::max(ax, bx) < near.left() || std::min(ax, bx) > near.right() ||
                            std::max(ay, by) < near.top() || std::min(ay, by) > near.bottom());
    };
    // With no negative length in the pattern every step moves the walk the
    // same way along each axis (adding a number of one sign never turns a
    // double back). So once a dash starts beyond the area's far side on an
    // axis, in the walk's direction, and the segment's end (where the last
    // dash is cut) lies beyond it as well, every dash still to come does, and
    // the walk stops there.
    const bool onward = within && std::all_of(pattern.begin(), pattern.end(), [](double p) { return p >= 0; });
    const auto pastX = [&](double px) { return ux > 0 ? px > near.right() : ux < 0 && px < near.left(); };
    const auto pastY = [&](double py) { return uy > 0 ? py > near.bottom() : uy < 0 && py < near.top(); };
    const bool endPastX = pastX(x2), endPastY = pastY(y2);
    double cx = x1, cy = y1;
    // The pattern's dash and gap pairs in turn (a long link walks over
    // thousands of dashes: the turn is counted on, not divided out).
    const double* steps = pattern.constData();
    const qsizetype cycle = 2 * (pattern.size() / 2);
    qsizetype j = 0;
    int made = 0;
    if (onward) {
        // The dashes before the area: along the walk's main axis (on which
        // it always moves) a dash whose end has not reached the area's near
        // side is not shown, and needs no more than its step. The first dash
        // that may be shown, or may be the last, is left to the whole walk
        // below, which makes it from the same numbers.
        const double nearSide = alongX ? (forward ? near.left() : near.right()) : (forward ? near.top() : near.bottom());
        for (; made < kMaxDashes; ++made, j = j + 2 < cycle ? j + 2 : 0) {
            if ((endPastX && pastX(cx)) || (endPastY && pastY(cy)))
                return;
            const double ex = cx + steps[j] * ux, ey = cy + steps[j] * uy;
            const double along = alongX ? ex : ey;
            if (!(forward ? along < nearSide : along > nearSide) || reached(ex, ey))
                break;
            cx = ex + steps[j + 1] * ux;
            cy = ey + steps[j + 1] * uy;
            if (reached(cx, cy))
                return;
        }
    }
    for (; made < kMaxDashes; ++made, j = j + 2 < cycle ? j + 2 : 0) {
        if (onward && ((endPastX && pastX(cx)) || (endPastY && pastY(cy))))
            return;
        double ex = cx + steps[j] * ux, ey = cy + steps[j] * uy;
        const bool last = reached(ex, ey);
        if (last) {
            ex = x2;
            ey = y2;
        }
        if (shown(cx, cy, ex, ey))
            append4(out, cx, cy, ex, ey);
        if (last)
            return;
        cx = ex + steps[j + 1] * ux;
        cy = ey + steps[j + 1] * uy;
        if (reached(cx, cy))
            return;
    }
}

} // namespace

void DashedLines(QList<double>& out, const QList<double>& pattern, double x1, double y1, double x2, double y2,
                 double ux, double uy, const QRectF& area) {
    thread_local Numbers dashes;
    dashes.clear();
    walkDashes(dashes, pattern, x1, y1, x2, y2, ux, uy, area);
    appendAll(out, dashes);
}

void DrawShapeL(fw::Graphics& g, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
                double ux, double uy) {
    if (code == 0)
        return;
    setPen(g, colour);
    QList<double>& segments = segmentsBuffer();
    appendShapeL(segments, code, x1, y1, x2, y2, ux, uy, g.lineArea());
    drawSegments(g, segments);
}

// --- end polygons ---------------------------------------------------------------------

namespace {

// A point of a figure: b back from the reference along the link, s to the side.
struct Offset2 {
    double b, s;
};

} // namespace

namespace {

// ShapeP into `out`, whatever it held before.
void endPolygon(Numbers& out, std::int64_t code, double& length, double x, double y, double ux, double uy,
                double w, double l, double n) {
    out.clear();
    out.resize(9, 0.0);
    const double tx = x + ux, ty = y + uy;  // the tip, one unit beyond the end
    auto make = [&](std::initializer_list<Offset2> points, double reach) {
        out.resize(1);
        out[0] = 0.0;
        for (const Offset2& p : points) {
            out.push_back(tx - p.b * ux + p.s * uy);
            out.push_back(ty - p.b * uy - p.s * ux);
        }
        length = reach;
    };
    switch (code) {
    case 1: make({{0, 0}, {l, -w}, {n, 0}, {l, w}}, l); break;
    case 2: make({{0, 0}, {l, -w}, {l + 0.5 * n, 0}, {l, w}}, l + 0.5 * n); break;
    case 3:
        make({{0, 0}, {l, -w}, {n, 0}, {0.7 * n + l, -w}, {1.7 * n, 0}, {0.7 * n + l, w}, {0.7 * n, 0}, {l, w}},
             0.7 * n + l);
        break;
    case 4: make({{0, 0}, {7, -5}, {4, 0}, {7, 5}}, 7); break;
    case 5: make({{0, 0}, {7, -5}, {10, 0}, {7, 5}}, 10); break;
    case 6: make({{0, 0}, {7, -5}, {4, 0}, {11, -5}, {8, 0}, {11, 5}, {4, 0}, {7, 5}}, 11); break;
    case 7: make({{0, 0}, {0.4 * l, -0.7 * w}, {0.4 * l, 0.7 * w}}, 0.4 * l); break;
    case 8: make({{0, 0}, {l, -w}, {l, w}}, l); break;
    case 9: make({{0, 0}, {w, -w}, {2 * w, 0}, {w, w}}, 2 * w); break;
    case 90: out.clear(); length = 0; break;
    case 91: out.clear(); length = 2; break;
    case 92: out.clear(); length = 5; break;
    case 93: out.clear(); length = 9; break;
    case 94: out.clear(); length = 14; break;
    case 95: out.clear(); length = 19; break;
    default: break;
    }
    length += 2;
}

} // namespace

QList<double> ShapeP(std::int64_t code, double& length, double x, double y, double ux, double uy, double w,
                     double l, double n) {
    Numbers out;
    endPolygon(out, code, length, x, y, ux, uy, w, l, n);
    return QList<double>(out.begin(), out.end());
}

namespace {

// Fills the polygon of a placeholder-first list of `values` numbers, the
// number at i given by at(i).
template <class At>
void fillPoints(fw::Graphics& g, qsizetype values, const At& at) {
    if (values - 1 < 4)
        return;
    QPainterPath path;
    path.reserve(int(values / 2 + 1));
    path.moveTo(at(1), at(2));
    for (qsizetype i = 3; i + 1 < values; i += 2)
        path.lineTo(at(i), at(i + 1));
    path.closeSubpath();
    g.fillPath(path);
}

} // namespace

void FillPoly(fw::Graphics& g, const QList<std::int64_t>& points) {
    fillPoints(g, points.size(), [&points](qsizetype i) { return double(points[i]); });
}

double DrawShapeP(fw::Graphics& g, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                  double w, double l, double n) {
    g.setDrawingColor(colour.toQColor());
    double length = 0;
    Numbers& points = figureBuffer();
    endPolygon(points, code, length, x, y, ux, uy, w, l, n);
    if (!mayMark(points, 1, g.lineArea()))
        return length;
    // Each corner on its nearest whole pixel, as FillPoly takes them.
    fillPoints(g, qsizetype(points.size()),
               [&points](qsizetype i) { return double(std::int64_t(std::llround(points[std::size_t(i)]))); });
    return length;
}

// --- decorations -------------------------------------------------------------------------

namespace {

// A coordinate c + k·S of a decoration figure.
struct Sized {
    double c, k;
};
struct Stroke {
    Sized b1, s1, b2, s2;
};
struct Decoration {
    bool endGrows;        // end mode: the offset grows by S first
    double centreShift;   // centre mode: added to the halved shift
    double after;         // added at the end in both modes
    std::vector<Stroke> strokes;
};

constexpr Sized S{0, 1}, mS{0, -1}, Z{0, 0};
constexpr Sized c(double v) { return {v, 0}; }
constexpr Sized cS(double v, double k) { return {v, k}; }

#define SQUARE {mS, S, S, S}, {mS, S, mS, mS}, {mS, mS, S, mS}, {S, S, S, mS}

const Decoration& decorationOf(std::int64_t code) {
    static const Decoration table[] = {
        /* 1 */ {false, 0, 0, {{Z, S, Z, mS}}},
        /* 2 */ {false, -1.5, 3, {{Z, S, Z, mS}, {c(3), S, c(3), mS}}},
        /* 3 */ {false, -3, 6, {{Z, S, Z, mS}, {c(3), S, c(3), mS}, {c(6), S, c(6), mS}}},
        /* 4 */ {true, 0, 0, {{mS, S, S, mS}, {S, S, mS, mS}}},
        /* 5 */ {true, 0, 0, {{mS, S, S, mS}, {S, S, mS, mS}, {Z, S, Z, mS}, {mS, Z, S, Z}}},
        /* 6 */ {true, 0, 0, {{mS, S, S, Z}, {mS, mS, S, Z}}},
        /* 7 */ {true, 0, 0, {{S, mS, mS, Z}, {S, S, mS, Z}}},
        /* 8 */
        {true, -2.5, 0, {{mS, S, S, Z}, {mS, mS, S, Z}, {cS(5, -1), S, cS(5, 1), Z}, {cS(5, -1), mS, cS(5, 1), Z}}},
        /* 9 */
        {true, -2.5, 0, {{S, mS, mS, Z}, {S, S, mS, Z}, {cS(5, 1), mS, cS(5, -1), Z}, {cS(5, 1), S, cS(5, -1), Z}}},
        /* 10 */ {false, 0, 0, {{Z, cS(0, 0.6), Z, cS(0, -0.6)}}},
        /* 11 */ {false, 0, 0, {}},  // computed apart
        /* 12 */ {true, 0, 0, {{mS, S, S, S}, {mS, mS, S, mS}}},
        /* 13 */ {true, 0, 0, {{mS, S, mS, mS}, {S, S, S, mS}}},
        /* 14 */ {true, 0, 0, {{mS, S, S, S}, {S, S, S, mS}, {mS, mS, S, mS}}},
        /* 15 */ {true, 0, 0, {{mS, S, S, S}, {mS, S, mS, mS}, {mS, mS, S, mS}}},
        /* 16 */ {true, 0, 0, {{mS, S, S, S}, {mS, S, S, mS}, {mS, mS, S, mS}}},
        /* 17 */ {true, 0, 0, {{mS, S, S, S}, {S, S, mS, mS}, {mS, mS, S, mS}}},
        /* 18 */ {true, 0, 0, {SQUARE}},
        /* 19 */ {true, 0, 0, {SQUARE, {mS, S, S, mS}}},
        /* 20 */ {true, 0, 0, {SQUARE, {S, S, mS, mS}}},
        /* 21 */ {true, 0, 0, {SQUARE, {mS, S, S, mS}, {S, S, mS, mS}}},
        /* 22 */ {true, 0, 0, {{Z, S, mS, Z}, {mS, Z, Z, mS}, {Z, mS, S, Z}, {S, Z, Z, S}}},
    };
    return table[code - 1];
}

#undef SQUARE

} // namespace

namespace {

// ShapeD into `out`, whatever it held before.
void decorationStrokes(Numbers& out, std::int64_t code, double& offset, double x, double y, double ux,
                       double uy, double size) {
    out.clear();
    out.resize(4, 0.0);
    const bool centre = offset > 500000;
    if (centre)
        offset = (offset - 1000000) * 0.5;
    if (code < 1 || code > 22)
        return;
    const double nx = uy, ny = -ux;
    // The point (b, s) about the reference point (rx, ry).
    auto point = [&](double rx, double ry, double b, double s) {
        return std::pair{rx - b * ux + s * nx, ry - b * uy + s * ny};
    };
    if (code == 11) {
        if (!centre)
            offset += size + 6;
        const double rx = x - 0.6 * offset * ux, ry = y - 0.6 * offset * uy, h = 0.6 * size;
        const auto [ax, ay] = point(rx, ry, -h, h);
        const auto [bx, by] = point(rx, ry, h, -h);
        const auto [cx, cy] = point(rx, ry, h, h);
        const auto [dx, dy] = point(rx, ry, -h, -h);
        out.clear();
        append4(out, ax, ay, bx, by);
        append4(out, cx, cy, dx, dy);
        return;
    }
    const Decoration& d = decorationOf(code);
    if (centre)
        offset += d.centreShift;
    else if (d.endGrows)
        offset += size;
    const double rx = x - offset * ux, ry = y - offset * uy;
    auto at = [&](Sized v) { return v.c + v.k * size; };
    out.clear();
    out.reserve(4 * d.strokes.size());
    for (const Stroke& st : d.strokes) {
        const auto [ax, ay] = point(rx, ry, at(st.b1), at(st.s1));
        const auto [bx, by] = point(rx, ry, at(st.b2), at(st.s2));
        append4(out, ax, ay, bx, by);
    }
    offset += d.after;
}

} // namespace

QList<double> ShapeD(std::int64_t code, double& offset, double x, double y, double ux, double uy, double size,
                     double, double) {
    Numbers out;
    decorationStrokes(out, code, offset, x, y, ux, uy, size);
    return QList<double>(out.begin(), out.end());
}

void DrawShapeD(fw::Graphics& g, std::int64_t code, fw::Color colour, double& offset, double x, double y,
                double ux, double uy, double size, double, double) {
    setPen(g, colour);
    Numbers& strokes = figureBuffer();
    decorationStrokes(strokes, code, offset, x, y, ux, uy, size);
    if (!mayMark(strokes, 0, g.lineArea()))
        return;
    QList<double>& segments = segmentsBuffer();
    appendAll(segments, strokes);
    drawSegments(g, segments);
}

} // namespace tv::MapU
