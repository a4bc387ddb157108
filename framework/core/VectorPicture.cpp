/*
 * Draws, measures and places a tree of shapes. Drawing and measuring walk the tree separately but
 * must agree on geometry: how a stroke is widened, how a shape turns about its anchor and which
 * control points count. Neither applies a group's own transform, because placing a group writes
 * the change into its members' coordinates straight away. Measuring gathers the whole tree into
 * one box passed down by reference. The font measures kept between calls are the only state that
 * outlives a call.
 */
#include "framework/core/VectorPicture.h"

#include <cmath>
#include <limits>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "framework/core/Graphics.h"
#include "framework/core/PrintedText.h"

namespace fw {

// One pixel becomes one picture unit, and the source rectangle spans the whole image. The anchor
// stays at the origin, so a 40 by 20 image covers -20 to 20 across and -10 to 10 down until it is
// placed.
PixmapShape::PixmapShape(const QImage& picture) : image(picture) {
    width = picture.width();
    height = picture.height();
    sourceWidth = picture.width();
    sourceHeight = picture.height();
}

void FigureShape::addLine(float x1, float y1, float x2, float y2) {
    auto c = std::make_shared<CurveShape>();
    c->x = x1;
    c->y = y1;
    c->x2 = x2;
    c->y2 = y2;
    items.push_back(std::move(c));
}

// The end points come before the control points here, while QPainterPath::cubicTo takes the
// controls first.
void FigureShape::addCubic(float x1, float y1, float x2, float y2, float cx1, float cy1, float cx2,
                           float cy2) {
    auto c = std::make_shared<CurveShape>();
    c->x = x1;
    c->y = y1;
    c->x2 = x2;
    c->y2 = y2;
    // The order counts control points, not the degree: 2 selects the cubic branch in addCurve.
    c->order = 2;
    c->controlX[0] = cx1;
    c->controlY[0] = cy1;
    c->controlX[1] = cx2;
    c->controlY[1] = cy2;
    items.push_back(std::move(c));
}

namespace {

// The percentage multiplies the alpha the colour already has: alpha 0.5 at 50 percent gives 0.25.
QColor withOpacity(QColor c, double percent) {
    c.setAlphaF(float(c.alphaF() * std::clamp(percent, 0.0, 100.0) / 100.0));
    return c;
}

// `factor` scales the width: curves and figures are drawn from their points
// as they stand, so their stroke follows their own Scale (placeObject
// multiplies a group's factor into it); other shapes scale the painter.
QPen outline(const Object2D& o, double factor = 1) {
    // Qt draws a pen of width 0 as a line one pixel wide, so a zero width has to give no pen at
    // all.
    if (o.border <= 0 || o.borderWidth <= 0)
        return Qt::NoPen;
    QPen p(withOpacity(o.borderColor, o.border));
    p.setWidthF(o.borderWidth * factor);
    return p;
}

// A curve's or figure's stroke factor: its Scale, a damaged one none.
double strokeScale(const Object2D& o) {
    const double s = std::abs(o.scale);
    return std::isfinite(s) && s > 0 ? s : 1;
}

QBrush interior(const Object2D& o) {
    if (o.fill <= 0)
        return Qt::NoBrush;
    return withOpacity(o.fillColor, o.fill);
}

// Appends one curve to the path. Without a move, a gap to the previous end is bridged by a
// straight line, which keeps a figure one outline that can be filled: a segment ending at (10, 0)
// and the next starting at (12, 0) gain a line between them.
void addCurve(QPainterPath& path, const CurveShape& c, bool move) {
    if (move)
        path.moveTo(c.x, c.y);
    else if (path.currentPosition() != QPointF(c.x, c.y))
        path.lineTo(c.x, c.y);
    if (c.order >= 2)
        path.cubicTo(c.controlX[0], c.controlY[0], c.controlX[1], c.controlY[1], c.x2, c.y2);
    else if (c.order == 1)
        path.quadTo(c.controlX[0], c.controlY[0], c.x2, c.y2);
    else
        path.lineTo(c.x2, c.y2);
}

QFont shapeFont(const StringShape& s) {
    return makeFont(s.textFont, s.textSize, s.bold, s.italic, s.underline);
}

// Rotation and scale about the anchor.
void transformAbout(QPainter& p, const Object2D& o) {
    // Painter transforms act on a point in reverse order of the calls: the anchor goes to the
    // origin, then scale, then turn, then back. With the anchor at (10, 0) and scale 2, the point
    // (15, 0) lands on (20, 0).
    p.translate(o.x, o.y);
    if (o.rotation != 0)
        p.rotate(o.rotation * 180.0 / M_PI);
    if (o.scale != 1)
        p.scale(o.scale, o.scale);
    p.translate(-o.x, -o.y);
}

} // namespace

// A group only hands its members on in order, so later ones cover earlier ones. Each other shape
// saves and restores the painter around itself, so its transform, pen and brush do not reach its
// siblings.
void renderObject(QPainter& p, const Object2D& o) {
    if (auto g = dynamic_cast<const Group2D*>(&o)) {
        for (const auto& item : g->items)
            if (item)
                renderObject(p, *item);
        return;
    }
    p.save();
    if (auto f = dynamic_cast<const FigureShape*>(&o)) {
        QPainterPath path;
        for (int i = 0; i < f->count(); ++i)
            if (f->items[size_t(i)])
                addCurve(path, *f->items[size_t(i)], i == 0);
        // The last point is joined to the first and that edge is stroked too: lines (0, 0) to (10,
        // 0) to (10, 10) draw a triangle.
        path.closeSubpath();
        p.setPen(outline(o, strokeScale(o)));
        p.setBrush(interior(o));
        p.drawPath(path);
    } else if (auto r = dynamic_cast<const RectShape*>(&o)) {
        transformAbout(p, o);
        const QRectF box(o.x - r->width / 2, o.y - r->height / 2, r->width, r->height);
        p.setPen(outline(o));
        p.setBrush(interior(o));
        // An ArcShape is also an OvalShape, so it must be tested first or it would be drawn as a
        // full ellipse.
        if (auto rr = dynamic_cast<const RoundRectShape*>(&o)) {
            // Corner sizes are whole widths and heights, while Qt takes radii: a corner width of 8
            // gives a radius of 4.
            p.drawRoundedRect(box, rr->cornerWidth / 2, rr->cornerHeight / 2);
        } else if (auto px = dynamic_cast<const PixmapShape*>(&o)) {
            const double sw = px->sourceWidth > 0 ? px->sourceWidth : px->image.width();
            const double sh = px->sourceHeight > 0 ? px->sourceHeight : px->image.height();
            p.drawImage(box, px->image, QRectF(px->sourceLeft, px->sourceTop, sw, sh));
        } else if (auto a = dynamic_cast<const ArcShape*>(&o)) {
            // Angles run with y downward (clockwise on screen); Qt's run
            // counter-clockwise in degrees.
            const double start = -a->startAngle * 180.0 / M_PI, sweep = -a->arcAngle * 180.0 / M_PI;
            // The wedge is filled without a pen and the arc stroked without a brush, so the two
            // straight sides to the centre get no outline.
            QPainterPath wedge;
            wedge.moveTo(box.center());
            wedge.arcTo(box, start, sweep);
            wedge.closeSubpath();
            p.setPen(Qt::NoPen);
            p.drawPath(wedge);
            QPainterPath arc;
            // Without this move, arcTo would first draw a line from the path's origin to the start
            // of the arc.
            arc.arcMoveTo(box, start);
            arc.arcTo(box, start, sweep);
            p.setPen(outline(o));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
        } else if (dynamic_cast<const OvalShape*>(&o)) {
            p.drawEllipse(box);
        } else {
            p.drawRect(box);
        }
    } else if (auto s = dynamic_cast<const StringShape*>(&o)) {
        transformAbout(p, o);
        const QFont f = shapeFont(*s);
        const double w = QFontMetricsF(f).horizontalAdvance(s->text);
        p.setFont(f);
        // Text takes its colour and opacity from the fill; the border plays no part in drawing it.
        p.setPen(withOpacity(o.fillColor, o.fill));
        drawTextLine(p, QPointF(o.x - w / 2, o.y), s->text);
    } else if (auto c = dynamic_cast<const CurveShape*>(&o)) {
        QPainterPath path;
        addCurve(path, *c, true);
        p.setPen(outline(o, strokeScale(o)));
        // A brush would fill the area between an open curve and its chord.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

namespace {

struct Box {
    // The edges start inside out, so the first widening sets all four, and right below left means
    // nothing was added.
    double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
    void widen(double l, double t, double r, double b) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
    // A shape's own box, grown by half its border, turned and scaled about
    // its anchor.
    void widenShape(const Object2D& o, double l, double t, double r, double b) {
        // The border is added before turning and scaling because the painter scales the pen as
        // well: width 10, border 2 and scale 3 reach (5 + 1) × 3 = 18 from the anchor.
        const double h = o.borderWidth * 0.5;
        l -= h;
        t -= h;
        r += h;
        b += h;
        // The upright box around the four turned corners is taken: a 20 by 10 box about its centre
        // becomes 10 by 20 after a quarter turn.
        if (o.rotation != 0) {
            const double c = std::cos(o.rotation), s = std::sin(o.rotation);
            double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
            for (auto [px, py] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}}) {
                const double dx = px - o.x, dy = py - o.y;
                const double nx = dx * c - dy * s, ny = dx * s + dy * c;
                minX = std::min(minX, nx);
                maxX = std::max(maxX, nx);
                minY = std::min(minY, ny);
                maxY = std::max(maxY, ny);
            }
            l = o.x + minX;
            r = o.x + maxX;
            t = o.y + minY;
            b = o.y + maxY;
        }
        if (o.scale != 1) {
            l = o.x + (l - o.x) * o.scale;
            r = o.x + (r - o.x) * o.scale;
            t = o.y + (t - o.y) * o.scale;
            b = o.y + (b - o.y) * o.scale;
        }
        widen(l, t, r, b);
    }
};

// A Bézier curve stays within the hull of its end and control points, so their box encloses it,
// though it may be larger: from (0, 0) to (10, 0) with control (5, 10), the box reaches 10 while
// the curve reaches 5.
void curvePoints(const CurveShape& c, double& l, double& t, double& r, double& b) {
    l = std::min(c.x, c.x2);
    r = std::max(c.x, c.x2);
    t = std::min(c.y, c.y2);
    b = std::max(c.y, c.y2);
    // Control points beyond the order are skipped, since their default of (0, 0) would stretch the
    // box to the origin.
    for (int i = 0; i < std::min(c.order, 2); ++i) {
        l = std::min(l, c.controlX[i]);
        r = std::max(r, c.controlX[i]);
        t = std::min(t, c.controlY[i]);
        b = std::max(b, c.controlY[i]);
    }
}

// The measures of a text's font: a picture holds thousands of texts in a
// few fonts, and making the measures of a font costs far more than using
// them. Main thread only, as all drawing.
const QFontMetricsF& metricsOf(const StringShape& s) {
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = s.textFont + QLatin1Char('\t') + QString::number(s.textSize) + QLatin1Char('\t') +
                        QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-') +
                        QLatin1Char(s.underline ? 'u' : '-');
    // Pictures of many fonts (a damaged file's) do not grow it without end.
    if (cache.size() > 256 && !cache.contains(key))
        cache.clear();
    // A miss inserts an empty pointer, which is filled next. The returned reference points at the
    // shared object, so it survives growth of the table but not a clear: use it before asking for
    // another font.
    auto& found = cache[key];
    if (!found)
        found = std::make_shared<QFontMetricsF>(shapeFont(s));
    return *found;
}

void curveBounds(const CurveShape& c, Box& box) {
    double l, t, r, b;
    const double h = c.borderWidth * strokeScale(c) * 0.5;
    curvePoints(c, l, t, r, b);
    box.widen(l - h, t - h, r + h, b + h);
}

// Serves every kind derived from a rectangle; an arc is measured as its whole oval, however small
// its wedge.
void rectBounds(const RectShape& o, Box& box) {
    box.widenShape(o, o.x - o.width / 2, o.y - o.height / 2, o.x + o.width / 2, o.y + o.height / 2);
}

void boundsOf(const Object2D& o, Box& box) {
    double l, t, r, b;
    if (auto g = shapeCast<Group2D>(&o)) {
        for (const auto& item : g->items)
            if (item)
                boundsOf(*item, box);
    } else if (auto f = shapeCast<FigureShape>(&o)) {
        // The figure's own border width and scale count here, not those of its segments, as in
        // drawing.
        const double h = o.borderWidth * strokeScale(o) * 0.5;
        for (const auto& item : f->items) {
            if (!item)
                continue;
            curvePoints(*item, l, t, r, b);
            box.widen(l - h, t - h, r + h, b + h);
        }
    } else if (auto rs = shapeCast<RectShape>(&o)) {
        rectBounds(*rs, box);
    } else if (auto s = shapeCast<StringShape>(&o)) {
        const QFontMetricsF& fm = metricsOf(*s);
        const double w = fm.horizontalAdvance(s->text), a = fm.ascent();
        // The top lies one ascent above the baseline: at y 100 with ascent 9 and height 12, the
        // text spans 91 to 103 before the border is added.
        box.widenShape(o, o.x - w / 2, o.y - a, o.x + w / 2, o.y - a + fm.height());
    } else if (auto c = shapeCast<CurveShape>(&o)) {
        curveBounds(*c, box);
    }
}

} // namespace

namespace {

// A turn by `turn` and a factor `factor` about (ax, ay), then a move to (x, y).
struct Placement {
    double ax, ay, x, y, factor, turn, c, s;
    void apply(double& px, double& py) const {
        // Both differences are taken before either coordinate is overwritten, as each result needs
        // both. With anchor (0, 0), factor 2, a quarter turn and target (100, 50), the point (3,
        // 0) goes to (100, 56).
        const double dx = (px - ax) * factor, dy = (py - ay) * factor;
        px = x + dx * c - dy * s;
        py = y + dx * s + dy * c;
    }
};

// Nested groups receive the same placement unchanged, because every coordinate in the tree is
// absolute.
void placeMember(Object2D& o, const Placement& p) {
    p.apply(o.x, o.y);
    o.scale *= p.factor;
    if (auto* g = dynamic_cast<Group2D*>(&o)) {
        // A nested group records its turn so that a later placement of it computes the right
        // difference.
        o.rotation += p.turn;
        for (const auto& item : g->items)
            if (item)
                placeMember(*item, p);
    } else if (auto* f = dynamic_cast<FigureShape*>(&o)) {
        for (const auto& item : f->items)
            if (item) {
                // The segments' own anchors are their start points.
                p.apply(item->x, item->y);
                p.apply(item->x2, item->y2);
                for (int i = 0; i < 2; ++i)
                    p.apply(item->controlX[i], item->controlY[i]);
            }
    } else if (auto* c = dynamic_cast<CurveShape*>(&o)) {
        p.apply(c->x2, c->y2);
        for (int i = 0; i < 2; ++i)
            p.apply(c->controlX[i], c->controlY[i]);
    } else {
        // Width, height and text size stay as they are; the changed scale and rotation take effect
        // when the shape is drawn or measured.
        o.rotation += p.turn;
    }
}

} // namespace

void placeObject(Object2D& shape, double x, double y, double scale, double rotation) {
    auto* group = dynamic_cast<Group2D*>(&shape);
    // A group at scale 0 has no ratio to a new scale, so its members stay put and only its own
    // fields change.
    if (group && shape.scale != 0) {
        // The arguments are final values, while members need the change: going from scale 2 to 3
        // multiplies theirs by 1.5.
        const double turn = rotation - shape.rotation;
        const Placement p{shape.x, shape.y, x, y, scale / shape.scale, turn, std::cos(turn), std::sin(turn)};
        for (const auto& item : group->items)
            if (item)
                placeMember(*item, p);
    }
    // Written last, since the placement is built from the old anchor, scale and rotation.
    shape.x = x;
    shape.y = y;
    shape.scale = scale;
    shape.rotation = rotation;
}

void Group2D::setX(double to) { placeObject(*this, to, y, scale, rotation); }
void Group2D::setY(double to) { placeObject(*this, x, to, scale, rotation); }
void Group2D::setRotation(double to) { placeObject(*this, x, y, scale, to); }
void Group2D::setScale(double to) { placeObject(*this, x, y, to, rotation); }

QRectF objectBounds(const Object2D& picture) {
    double l = 0, t = 0, r = 0, b = 0;
    if (!objectBox(picture, l, t, r, b))
        return {};
    return QRectF(QPointF(l, t), QPointF(r, b));
}

bool objectBox(const Object2D& picture, double& left, double& top, double& right, double& bottom) {
    Box box;
    boundsOf(picture, box);
    if (box.right < box.left)
        return false;
    left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    return true;
}

} // namespace fw
