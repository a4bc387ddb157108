// The viewer's test pictures: rectangles, rounded rectangles, ovals, arcs,
// curves, figures and texts, alone, grouped, scaled, turned and nested.
#include <cmath>
#include <type_traits>

#include "tools/vector/O2D.h"
#include "tools/vector/ui/O2DCanvas.h"

namespace tv {

namespace {

// Builds the pictures that the viewer can show in place of the caller's. Helpers set up a motif at
// fixed coordinates, placed then gives it position, scale and turn, and the picture builders
// collect such motifs in a group. Angles travel in degrees and become radians only where they are
// stored in a shape or go into a sine or cosine, so a caller that converts earlier would convert
// twice. Nothing is cached: pictures from two calls have no shape in common.
const QString kFont = QStringLiteral("sans-serif");

// A motif's placement: X, Y, Scale and Rotation set in this order; a group
// carries its members along with each.
template <class T>
std::shared_ptr<T> placed(std::shared_ptr<T> shape, double x, double y, double s, double r) {
    // A group has to go through its setters, because they pass the change on to the members;
    // writing its fields would leave the members where they are. This is also why the callers
    // append all members first and place the group last.
    if constexpr (std::is_base_of_v<fw::Group2D, T>) {
        shape->setX(x);
        shape->setY(y);
        shape->setScale(s);
        shape->setRotation(O2DCanvas::DegToRad(r));
    } else {
        shape->x = x;
        shape->y = y;
        shape->scale = s;
        shape->rotation = O2DCanvas::DegToRad(r);
    }
    return shape;
}

// Start and span are in degrees, and a positive span runs towards growing angles. The fill
// strength is not set here and stays at the shape's default, so a caller that wants the border
// alone sets fill to 0 afterwards.
std::shared_ptr<fw::ArcShape> arc(double border, double borderWidth, const QColor& line, const QColor& fill, double x,
                                  double y, double w, double h, double start, double span) {
    auto a = std::make_shared<fw::ArcShape>();
    a->border = border, a->borderWidth = borderWidth;
    a->borderColor = line, a->fillColor = fill;
    a->x = x, a->y = y, a->width = w, a->height = h;
    a->startAngle = O2DCanvas::DegToRad(start);
    a->arcAngle = O2DCanvas::DegToRad(span);
    return a;
}

// What differs between the three shapes of one motif. The rotation is in degrees; the corner sizes
// count for rounded rectangles only and are 0 for the other kinds.
struct Member {
    QColor border, fill;
    double scale, rotation, cornerW, cornerH;
};

// Three shapes of 40 by 40 are put on the same centre (100,100) and told apart by colour, scale
// and turn, then placed together as one group. The kind must be one that MakeRect knows, since its
// result is appended without a test for null.
std::shared_ptr<fw::Group2D> threeOf(const QString& kind, const Member (&members)[3], double x, double y, double s,
                                     double r) {
    auto g = std::make_shared<fw::Group2D>();
    for (const Member& m : members) {
        auto shape = O2DCanvas::MakeRect(kind, 100, 100, 40, 40, 2, m.border, m.fill, m.scale, m.rotation, 100, 25);
        // The cast gives null for plain rectangles and ovals, which therefore skip the corner
        // sizes.
        if (auto* round = dynamic_cast<fw::RoundRectShape*>(shape.get())) {
            round->cornerWidth = m.cornerW;
            round->cornerHeight = m.cornerH;
        }
        g->append(shape);
    }
    return placed(g, x, y, s, r);
}

// The callback runs once, before this returns, so the lambdas passed in need not outlive the call.
// The figure is wrapped in a group of one, so that placing it goes through the group's setters and
// not through the figure's own fields.
std::shared_ptr<fw::Group2D> figure(const std::function<void(fw::FigureShape&)>& segments, double x, double y,
                                    double s, double r) {
    auto f = std::make_shared<fw::FigureShape>();
    f->borderWidth = 3;
    f->borderColor = QColor(136, 136, 0);
    f->fillColor = QColor(170, 255, 255);
    f->border = 100, f->fill = 100;
    segments(*f);
    auto g = std::make_shared<fw::Group2D>();
    g->append(f);
    return placed(g, x, y, s, r);
}

} // namespace

// Picks the shape type by its exact, case-sensitive name and returns null for another name. The
// fields that follow belong to the base type, so one block serves all three kinds; corner sizes
// are left to the caller. The rotation is in degrees.
std::shared_ptr<fw::RectShape> O2DCanvas::MakeRect(const QString& kind, double x, double y, double width,
                                                   double height, double borderWidth, const QColor& borderColour,
                                                   const QColor& fillColour, double scale, double rotation,
                                                   double border, double fill) {
    std::shared_ptr<fw::RectShape> shape;
    if (kind == QLatin1String("RectShape"))
        shape = std::make_shared<fw::RectShape>();
    else if (kind == QLatin1String("RoundRectShape"))
        shape = std::make_shared<fw::RoundRectShape>();
    else if (kind == QLatin1String("OvalShape"))
        shape = std::make_shared<fw::OvalShape>();
    else
        return nullptr;
    shape->x = x, shape->y = y, shape->width = width, shape->height = height;
    shape->borderWidth = borderWidth, shape->borderColor = borderColour, shape->fillColor = fillColour;
    shape->border = border, shape->fill = fill;
    shape->rotation = DegToRad(rotation);
    shape->scale = scale;
    return shape;
}

// One shape as it is, one at scale 2, which makes 40 by 40 into 80 by 80, and one turned by 45
// degrees, all about the same centre.
std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape1(double x, double y, double s, double r) {
    const Member m[3] = {{QColor(255, 0, 0), QColor(255, 221, 208), 1, 0, 0, 0},
                         {QColor(0, 136, 0), QColor(221, 255, 221), 2, 0, 0, 0},
                         {QColor(0, 0, 136), QColor(221, 221, 255), 1, 45, 0, 0}};
    return threeOf(QStringLiteral("RectShape"), m, x, y, s, r);
}

// The same arrangement with rounded corners; the second shape has unequal corner sizes, 25 and 10,
// so a mix-up of width and height would show.
std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape1a(double x, double y, double s, double r) {
    const Member m[3] = {{QColor(136, 136, 0), QColor(255, 221, 208), 1, 0, 20, 20},
                         {QColor(0, 136, 136), QColor(221, 255, 221), 2, 0, 25, 10},
                         {QColor(136, 0, 136), QColor(221, 221, 255), 1, 45, 10, 10}};
    return threeOf(QStringLiteral("RoundRectShape"), m, x, y, s, r);
}

std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape1b(double x, double y, double s, double r) {
    const Member m[3] = {{QColor(136, 136, 136), QColor(255, 221, 208), 1, 0, 0, 0},
                         {QColor(255, 136, 136), QColor(221, 255, 221), 2, 0, 0, 0},
                         {QColor(136, 255, 136), QColor(221, 221, 255), 1, 45, 0, 0}};
    return threeOf(QStringLiteral("OvalShape"), m, x, y, s, r);
}

// Each cubic starts where the one before ended, and the last returns to (0,0), so the SVG path
// needs neither a bridging nor a closing line. The first four numbers of a call are the start and
// end points, the other four the control points.
std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape2(double x, double y, double s, double r) {
    return figure(
        [](fw::FigureShape& f) {
            f.addCubic(0, 0, 100, 0, 10, 10, 25, 25);
            f.addCubic(100, 0, 50, 50, 50, 10, 75, 25);
            f.addCubic(50, 50, 0, 0, 50, 10, 75, 25);
        },
        x, y, s, r);
}

// Two parallel lines that do not touch. They show how a renderer joins separate pieces of a
// figure: in SVG the two joining lines cross in the middle, at (50,50), and make an hourglass.
std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape3(double x, double y, double s, double r) {
    return figure(
        [](fw::FigureShape& f) {
            f.addLine(0, 0, 100, 0);
            f.addLine(0, 100, 100, 100);
        },
        x, y, s, r);
}

// A closed outline of four straight lines, each starting at the end of the one before. Its corners
// lie well away from (0,0), so a turn about a wrong anchor is easy to see.
std::shared_ptr<fw::Group2D> O2DCanvas::MakeShape4(double x, double y, double s, double r) {
    return figure(
        [](fw::FigureShape& f) {
            f.addLine(150, 200, 200, 100);
            f.addLine(200, 100, 150, 50);
            f.addLine(150, 50, 100, 100);
            f.addLine(100, 100, 150, 200);
        },
        x, y, s, r);
}

// A single text needs no group, so placed writes its position, scale and rotation straight into
// the shape.
std::shared_ptr<fw::Object2D> O2DCanvas::MakeShape5(double x, double y, double s, double r) {
    auto text = std::make_shared<fw::StringShape>();
    text->text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    text->textFont = kFont;
    text->textSize = 12;
    text->bold = true;
    text->fillColor = QColor(255, 0, 0);
    return placed(text, x, y, s, r);
}

std::shared_ptr<fw::Object2D> O2DCanvas::MakeShape6(double x, double y, double s, double r) {
    auto g = std::make_shared<fw::Group2D>();
    g->append(arc(25, 10, QColor(0, 0, 0), QColor(255, 0, 0), 200, 0, 200, 200, 45, 90));
    g->append(arc(25, 10, QColor(204, 204, 0), QColor(136, 136, 0), 300, 150, 150, 40, 45, 70));
    g->append(arc(25, 10, QColor(255, 0, 0), QColor(0, 136, 0), 350, 150, 50, 140, 95, 30));
    // The only one of the four that spans more than half a turn, so the only one with the
    // large-arc flag set in SVG. With a box of 50 by 140 and a border of 10, its border lies
    // between half axes of 20 and 65 inside and 30 and 75 outside.
    g->append(arc(25, 10, QColor(136, 136, 0), QColor(0, 0, 255), 330, 75, 50, 140, 95, 300));
    return placed(g, x, y, s, r);
}

// Order and control points stay at the defaults of the curve type; only the two end points, the
// border and the colours are given. The second curve is vertical, so its end points span no width.
std::shared_ptr<fw::Object2D> O2DCanvas::MakeShape7(double x, double y, double s, double r) {
    auto g = std::make_shared<fw::Group2D>();
    const struct {
        double width;
        QColor border, fill;
        double x1, y1, x2, y2;
    } curves[] = {{3, QColor(204, 204, 0), QColor(136, 136, 0), 0, 0, 150, 40},
                  {1, QColor(255, 0, 0), QColor(0, 136, 0), 50, 50, 50, 140}};
    for (const auto& c : curves) {
        auto curve = std::make_shared<fw::CurveShape>();
        curve->border = 100, curve->borderWidth = c.width;
        curve->borderColor = c.border, curve->fillColor = c.fill;
        curve->x = c.x1, curve->y = c.y1, curve->x2 = c.x2, curve->y2 = c.y2;
        g->append(curve);
    }
    return placed(g, x, y, s, r);
}

std::shared_ptr<fw::Object2D> O2DCanvas::MakeShape8(double, double, double, double) { return nullptr; }

std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D1() {
    auto g = std::make_shared<fw::Group2D>();
    g->append(MakeShape1(0, 0, 1, 0));
    g->append(MakeShape1(100, 100, 1, 0));
    g->append(MakeShape1(100, 100, 1, -45));
    g->append(MakeShape1a(300, 0, 1, 0));
    g->append(MakeShape1a(300, 0, 1, 45));
    g->append(MakeShape1a(300, 0, 2, 0));
    g->append(MakeShape1b(700, 100, 1, 0));
    g->append(MakeShape1b(700, 100, 1, 45));
    g->append(MakeShape1b(700, 100, 2, 0));
    // The same figure three times on one anchor, a quarter turn apart, which shows the centre that
    // the turn goes about.
    for (double r : {0.0, -90.0, 90.0})
        g->append(MakeShape2(300, 400, 1, r));
    for (double r : {0.0, -90.0, 90.0})
        g->append(MakeShape3(120, 400, 1, r));
    // Twenty copies, 10 degrees apart, fan out from 0 to 190 degrees.
    for (int i = 0; i < 20; ++i)
        g->append(MakeShape4(700, 400, 1, 10.0 * i));
    g->append(MakeShape5(750, 140, 1, 0));
    g->append(MakeShape5(750, 140, 1, 30));
    g->append(MakeShape5(750, 170, 2, 0));
    g->append(MakeShape6(650, 400, 1, 0));
    return g;
}

// Arcs and curves appear plain, at three times the size and turned by 45 degrees, then the cubic
// figure at scales 1, 2 and 4 on one anchor. The larger scales make errors in border width or
// anchor easier to see.
std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D2() {
    auto g = std::make_shared<fw::Group2D>();
    g->append(MakeShape6(100, 100, 1, 0));
    g->append(MakeShape6(300, 100, 3, 0));
    g->append(MakeShape6(500, 100, 1, 45));
    g->append(MakeShape7(100, 300, 1, 0));
    g->append(MakeShape7(300, 300, 3, 0));
    g->append(MakeShape7(500, 300, 1, 45));
    g->append(MakeShape2(800, 300, 1, 0));
    g->append(MakeShape2(800, 300, 2, -90));
    g->append(MakeShape2(800, 300, 4, 90));
    return g;
}

// All three motifs share the anchor (0,0), so they differ by scale and turn alone and not by
// position.
std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D3() {
    auto g = std::make_shared<fw::Group2D>();
    g->append(MakeShape6(0, 0, 1, 0));
    g->append(MakeShape6(0, 0, 3, 0));
    g->append(MakeShape6(0, 0, 1, 45));
    return g;
}

std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D4() {
    auto g = std::make_shared<fw::Group2D>();
    g->append(MakeShape8(100, 100, 1, 0));
    g->append(MakeShape8(300, 100, 2, 0));
    g->append(MakeShape8(500, 100, 0.7, -45));
    return g;
}

// One arc without a group, so rotation and scale stay on the shape itself and reach SVG as its own
// transform. With fill at 0 only the border is written: half axes of 100 and 50 and a border of 10
// put it between 95 and 45 inside and 105 and 55 outside.
std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D5() {
    auto a = std::make_shared<fw::ArcShape>();
    a->border = 25, a->borderWidth = 10, a->borderColor = QColor(0, 0, 0), a->fill = 0;
    a->fillColor = QColor(255, 0, 0), a->x = 400, a->y = 300, a->width = 200, a->height = 100;
    a->startAngle = DegToRad(0), a->arcAngle = DegToRad(50), a->rotation = DegToRad(20), a->scale = 2;
    return a;
}

std::shared_ptr<fw::Object2D> O2DCanvas::MakeO2D51() {
    auto g = std::make_shared<fw::Group2D>();
    // A point of the middle ellipse, relative to its centre, with half axes of 150 and 20. The
    // angle is the ellipse's parameter and not the direction seen from the centre: 45 degrees
    // gives about (106.07, 14.14), which lies far flatter than 45 degrees.
    const auto point = [](double theta, double& px, double& py) {
        px = 150 * std::cos(DegToRad(theta));
        py = 20 * std::sin(DegToRad(theta));
    };
    const QColor fills[3] = {QColor(221, 255, 221), QColor(255, 221, 208), QColor(221, 221, 255)};
    // Full widths and heights, twice the half axes used for the markers below. The outer two
    // differ from the middle one by 10 on each side, as the edges of a border 20 wide do.
    const double sizes[3][2] = {{280, 20}, {300, 40}, {320, 60}};
    for (int i = 0; i < 3; ++i)
        g->append(MakeRect(QStringLiteral("OvalShape"), 200, 200, sizes[i][0], sizes[i][1], 1, QColor(255, 0, 0),
                           fills[i], 1, 0, 100, 0));
    // The angles are the two ends of the arcs drawn further down, which start at 45 and span 100
    // degrees. Doubling the point carries the line from the centre past all three ellipses.
    for (double theta : {45.0, 145.0}) {
        double px = 0, py = 0;
        point(theta, px, py);
        auto whisker = std::make_shared<fw::CurveShape>();
        whisker->x = 200, whisker->y = 200, whisker->x2 = 200 + 2 * px, whisker->y2 = 200 + 2 * py;
        g->append(whisker);
    }
    const double axes[3][2] = {{140, 10}, {150, 20}, {160, 30}};
    for (double theta : {45.0, 145.0}) {
        double px = 0, py = 0;
        point(theta, px, py);
        for (const auto& ab : axes) {
            double y = 0;
            // The call returns x and sets y, both relative to the ellipse's centre, so 200 is
            // added to each only afterwards. The small oval then marks where the line at this
            // angle crosses this ellipse.
            const double x = ArcIntersect(y, ab[0], ab[1], px, py);
            g->append(MakeRect(QStringLiteral("OvalShape"), 200 + x, 200 + y, 3, 3, 1, QColor(255, 255, 0),
                               QColor(221, 255, 221), 1, 0, 100, 0));
        }
    }
    const struct {
        double y, width, fill;
        bool filled;
    } arcs[] = {{250, 20, 100, true}, {300, 1, 100, true}, {320, 1, 0, false}, {340, 2, 0, false}};
    // The arcs have the size of the middle ellipse, 300 by 40. The first has a border of 20, the
    // distance between the inner and the outer ellipse, and the others show thinner borders with
    // and without a fill.
    for (const auto& a : arcs) {
        auto shape = arc(100, a.width, QColor(0, 0, 0), a.filled ? QColor(255, 0, 0) : QColor(0, 0, 0), 200, a.y,
                         300, 40, 45, 100);
        if (!a.filled)
            shape->fill = 0;
        g->append(shape);
    }
    const char* captions[] = {
        "This Illustrates the computation of SVG for an arc shape -- note 'whiskers' at sides of O2D rendering",
        "The approximation of a uniform pen-width by concentric ellipses is not perfect but probably best that can be "
        "done",
        "taking into account need to support O2D transpency and O2D cutting off arcs in line with fill"};
    for (int i = 0; i < 3; ++i) {
        auto text = std::make_shared<fw::StringShape>();
        text->textFont = kFont, text->textSize = 12, text->bold = true, text->fillColor = QColor(0, 0, 0);
        // The captions stand 20 apart, at y = 20, 40 and 60.
        text->x = 500, text->y = 20 + 20 * i;
        text->text = QString::fromLatin1(captions[i]);
        g->append(text);
    }
    return g;
}

// The namespace must be written out: inside the class the bare name finds this method first, which
// would then call itself without end.
double O2DCanvas::ArcIntersect(double& y, double a, double b, double dx, double dy) {
    return tv::ArcIntersect(y, a, b, dx, dy);
}

// Gives the same result as ArcIntersect for the same arguments.
double O2DCanvas::ArcIntersect1(double& y, double a, double b, double dx, double dy) {
    return tv::ArcIntersect(y, a, b, dx, dy);
}

} // namespace tv
