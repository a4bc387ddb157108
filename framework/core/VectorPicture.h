#pragma once
// Vector pictures: a tree of shapes whose inner nodes are groups. Coordinates
// are picture units (pixels at scale 1), x to the right and y downward. Each
// shape has an anchor (X, Y): the centre of a rectangle and of every kind
// derived from it, the middle of a text on its baseline, the start of a
// curve. Rotation (radians) and Scale act about the anchor. Border and Fill
// are opacities in percent. A group's own anchor, rotation and scale take no
// part; neither do those of curves and figures, whose points are absolute:
// their Scale sets only how wide their stroke is drawn (Border Width × Scale).
#include <memory>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace fw {

class Object2D {
public:
    // What a shape is, one bit per class it is an instance of: each class
    // adds its bit to its base's, so testing a bit answers what a cast to
    // that class would. The walks over a picture's thousands of shapes test
    // bits (shapeCast), as a cast, like a comparison of type_info, compares
    // the class names' characters.
    enum Kind : unsigned {
        RectKind = 1u << 0,
        RoundRectKind = 1u << 1,
        PixmapKind = 1u << 2,
        OvalKind = 1u << 3,
        ArcKind = 1u << 4,
        StringKind = 1u << 5,
        CurveKind = 1u << 6,
        FigureKind = 1u << 7,
        GroupKind = 1u << 8,
    };
    virtual ~Object2D() = default;
    virtual unsigned kinds() const { return 0; }
    double x = 0, y = 0;
    double rotation = 0;
    double scale = 1;
    double border = 100;
    QColor borderColor = Qt::black;
    double borderWidth = 1;
    double fill = 100;
    QColor fillColor = Qt::black;
};

class RectShape : public Object2D {
public:
    static constexpr Kind kKind = RectKind;
    unsigned kinds() const override { return Object2D::kinds() | kKind; }
    double width = 0, height = 0;
};

class RoundRectShape : public RectShape {
public:
    static constexpr Kind kKind = RoundRectKind;
    unsigned kinds() const override { return RectShape::kinds() | kKind; }
    double cornerWidth = 0, cornerHeight = 0;
    int segments = 0;
};

class PixmapShape : public RectShape {
public:
    static constexpr Kind kKind = PixmapKind;
    unsigned kinds() const override { return RectShape::kinds() | kKind; }
    PixmapShape() = default;
    // Takes the picture's size as its own.
    explicit PixmapShape(const QImage& picture);
    QImage image;
    double sourceLeft = 0, sourceTop = 0;
    int sourceWidth = 0, sourceHeight = 0;   // 0: the whole picture
};

class OvalShape : public RectShape {
public:
    static constexpr Kind kKind = OvalKind;
    unsigned kinds() const override { return RectShape::kinds() | kKind; }
    int segments = 0;
};

// A wedge of the oval: the point at angle a is (X + cos a·Width/2, Y + sin a·Height/2).
class ArcShape : public OvalShape {
public:
    static constexpr Kind kKind = ArcKind;
    unsigned kinds() const override { return OvalShape::kinds() | kKind; }
    double startAngle = 0, arcAngle = 0;
};

class StringShape : public Object2D {
public:
    static constexpr Kind kKind = StringKind;
    unsigned kinds() const override { return Object2D::kinds() | kKind; }
    QString text;
    QString textFont = QStringLiteral("System");
    double textSize = 12;
    bool bold = false, italic = false, underline = false;
};

// A line (order 0) or a Bézier curve with one or two control points from
// (X, Y) to (X2, Y2).
class CurveShape : public Object2D {
public:
    static constexpr Kind kKind = CurveKind;
    unsigned kinds() const override { return Object2D::kinds() | kKind; }
    double x2 = 0, y2 = 0;
    int order = 0;
    double controlX[2] = {0, 0};
    double controlY[2] = {0, 0};
    int segments = 0;
};

// An outline made of curves, each with its own coordinates.
class FigureShape : public Object2D {
public:
    static constexpr Kind kKind = FigureKind;
    unsigned kinds() const override { return Object2D::kinds() | kKind; }
    std::vector<std::shared_ptr<CurveShape>> items;
    int count() const { return int(items.size()); }
    void addLine(float x1, float y1, float x2, float y2);
    void addCubic(float x1, float y1, float x2, float y2, float cx1, float cy1, float cx2, float cy2);
};

class Group2D : public Object2D {
public:
    static constexpr Kind kKind = GroupKind;
    unsigned kinds() const override { return Object2D::kinds() | kKind; }
    // Items are drawn in order; an item may be empty.
    std::vector<std::shared_ptr<Object2D>> items;
    int count() const { return int(items.size()); }
    void append(std::shared_ptr<Object2D> shape) { items.push_back(std::move(shape)); }

    // Moving, turning or scaling a group carries its members along about
    // the group's anchor at once (placeObject), so that renderer, box and
    // converters read each member where it stands. Writing the fields
    // directly moves the group's anchor alone.
    void setX(double x);
    void setY(double y);
    void setRotation(double rotation);
    void setScale(double scale);
};

// The shape as a T, nil when it is none (or nil).
template <class T>
const T* shapeCast(const Object2D* shape) {
    return shape && (shape->kinds() & T::kKind) ? static_cast<const T*>(shape) : nullptr;
}
template <class T>
T* shapeCast(Object2D* shape) {
    return shape && (shape->kinds() & T::kKind) ? static_cast<T*>(shape) : nullptr;
}

// Places a shape: its X, Y, Scale and Rotation become the values given. A
// group's members move, turn and scale with it about its anchor at once
// (nested groups too): curves and figure segments by their points, other
// shapes by their anchor with the turn added to their Rotation and the
// factor multiplied into their Scale (which a curve's or figure's stroke
// width follows), so that whoever reads a member reads it as it stands.
void placeObject(Object2D& shape, double x, double y, double scale, double rotation);

// Draws the picture with the painter's current transform.
void renderObject(QPainter& painter, const Object2D& picture);

// The box enclosing what the picture draws: half the border width outside
// each shape's edge, rotation and scale of each shape applied, texts
// measured with their fonts. A null rectangle when nothing is drawn.
QRectF objectBounds(const Object2D& picture);
// The same box as edges, which a box of no size keeps (a point is a box);
// false, the edges left alone, when nothing is drawn.
bool objectBox(const Object2D& picture, double& left, double& top, double& right, double& bottom);

} // namespace fw
