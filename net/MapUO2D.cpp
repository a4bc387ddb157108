// Copying and moving vector shapes, and link pieces as shapes.
#include "framework/core/VectorPicture.h"
#include "net/MapU.h"

namespace tv::MapU {

// Covers only the attributes that every shape has. Sizes, text, corner data, curve ends and child
// items belong to the derived types, so Clone sets those itself.
void O2DCopy(const fw::Object2D& source, fw::Object2D& target) {
    target.border = source.border;
    target.borderColor = source.borderColor;
    target.borderWidth = source.borderWidth;
    target.fill = source.fill;
    target.fillColor = source.fillColor;
    target.rotation = source.rotation;
    target.scale = source.scale;
    target.x = source.x;
    target.y = source.y;
}

// Builds a separate tree: groups and figures get clones of their items, not shared pointers to
// them. A shape that matches none of the kinds tested gives null, so callers must be ready for
// that.
std::shared_ptr<fw::Object2D> Clone(const fw::Object2D& source) {
    if (const auto* g = fw::shapeCast<fw::Group2D>(&source)) {
        auto copy = std::make_shared<fw::Group2D>();
        O2DCopy(source, *copy);
        for (const auto& item : g->items)
            copy->append(item ? Clone(*item) : nullptr);
        return copy;
    }
    if (const auto* f = fw::shapeCast<fw::FigureShape>(&source)) {
        auto copy = std::make_shared<fw::FigureShape>();
        O2DCopy(source, *copy);
        // Null items stay as null entries, which keeps the positions in the list. The cast is
        // unchecked and relies on Clone answering a curve with a curve.
        for (const auto& item : f->items)
            copy->items.push_back(item ? std::static_pointer_cast<fw::CurveShape>(Clone(*item)) : nullptr);
        return copy;
    }
    if (const auto* r = fw::shapeCast<fw::RectShape>(&source)) {
        std::shared_ptr<fw::RectShape> copy;
        // Rounded rectangles and ovals are also RectShapes, so they are told apart here before the
        // plain case; otherwise they would come out as bare rectangles without their corners or
        // segments.
        if (const auto* rr = fw::shapeCast<fw::RoundRectShape>(r)) {
            auto round = std::make_shared<fw::RoundRectShape>();
            round->cornerHeight = rr->cornerHeight;
            round->cornerWidth = rr->cornerWidth;
            round->segments = rr->segments;
            copy = round;
        } else if (const auto* o = fw::shapeCast<fw::OvalShape>(r)) {
            auto oval = std::make_shared<fw::OvalShape>();
            oval->segments = o->segments;
            copy = oval;
        } else {
            copy = std::make_shared<fw::RectShape>();
        }
        copy->height = r->height;
        copy->width = r->width;
        O2DCopy(source, *copy);
        return copy;
    }
    if (const auto* s = fw::shapeCast<fw::StringShape>(&source)) {
        auto copy = std::make_shared<fw::StringShape>();
        copy->bold = s->bold;
        copy->italic = s->italic;
        copy->text = s->text;
        copy->textFont = s->textFont;
        copy->textSize = s->textSize;
        copy->underline = s->underline;
        O2DCopy(source, *copy);
        return copy;
    }
    if (const auto* c = fw::shapeCast<fw::CurveShape>(&source)) {
        auto copy = std::make_shared<fw::CurveShape>();
        O2DCopy(source, *copy);
        copy->x2 = c->x2;
        copy->y2 = c->y2;
        return copy;
    }
    return nullptr;
}

// Changes the shape in place and passes the same shift down to nested items, skipping null ones. A
// curve from 0, 0 to 10, 0 moved by 5, 2 then runs from 5, 2 to 15, 2.
void O2DMove(fw::Object2D& shape, double dx, double dy) {
    shape.x += dx;
    shape.y += dy;
    if (auto* g = dynamic_cast<fw::Group2D*>(&shape)) {
        for (const auto& item : g->items)
            if (item)
                O2DMove(*item, dx, dy);
    } else if (auto* f = dynamic_cast<fw::FigureShape*>(&shape)) {
        for (const auto& item : f->items)
            if (item)
                O2DMove(*item, dx, dy);
    } else if (auto* c = dynamic_cast<fw::CurveShape*>(&shape)) {
        c->x2 += dx;
        c->y2 += dy;
        // Both control points travel with the ends, or the curve would change its form as it
        // moves.
        for (int i = 0; i < 2; ++i) {
            c->controlX[i] += dx;
            c->controlY[i] += dy;
        }
    }
}

namespace {

// Reads four numbers starting at `at`; the caller makes sure that at + 3 is still inside the list.
void appendLine(fw::Group2D& group, fw::Color colour, const QList<double>& v, qsizetype at) {
    auto line = std::make_shared<fw::CurveShape>();
    line->x = v[at], line->y = v[at + 1], line->x2 = v[at + 2], line->y2 = v[at + 3];
    line->borderColor = colour.toQColor();
    group.append(line);
}

} // namespace

void O2DShapeL(fw::Group2D& group, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
               double ux, double uy) {
    // A dashed line arrives already cut up, so each dash becomes a curve of its own in the group.
    // Code 0 gives an empty list and adds nothing.
    const QList<double> pieces = ShapeL(code, x1, y1, x2, y2, ux, uy);
    for (qsizetype at = 0; at + 3 < pieces.size(); at += 4)
        appendLine(group, colour, pieces, at);
}

double O2DShapeP(fw::Group2D& group, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                 double w, double l, double n) {
    double setBack = 0;
    const QList<double> p = ShapeP(code, setBack, x, y, ux, uy, w, l, n);
    // The first number is a placeholder, so the 7 numbers of a triangle make 3 points. Codes 90 to
    // 95 give an empty list, where -1 / 2 is 0 in whole numbers: nothing is drawn, but the
    // set-back is still returned.
    const qsizetype points = (p.size() - 1) / 2;
    if (points < 1)
        return setBack;
    auto figure = std::make_shared<fw::FigureShape>();
    figure->fillColor = colour.toQColor();
    // Drawn without outline, as the screen fills it.
    figure->borderWidth = 0;
    group.append(figure);
    for (qsizetype i = 1; i <= points; ++i) {
        const qsizetype j = 2 * i - 1;
        // The last point joins back to index 1 to close the outline: for a triangle j runs 1, 3, 5
        // and k runs 3, 5, 1.
        const qsizetype k = i < points ? j + 2 : 1;
        figure->addLine(float(p[j]), float(p[j + 1]), float(p[k]), float(p[k + 1]));
    }
    return setBack;
}

// The offset is read and advanced by ShapeD, so successive decorations given the same variable are
// placed one after another. In end mode, code 12 of size 5 takes it from 10 to 15.
void O2DShapeD(fw::Group2D& group, std::int64_t code, fw::Color colour, double& offset, double x, double y,
               double ux, double uy, double w, double l, double n) {
    const QList<double> strokes = ShapeD(code, offset, x, y, ux, uy, w, l, n);
    for (qsizetype at = 0; at + 3 < strokes.size(); at += 4)
        appendLine(group, colour, strokes, at);
}

} // namespace tv::MapU
