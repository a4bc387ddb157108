// Link lines, end polygons and decorations as SVG elements, from the same
// geometry the screen draws.
#include "net/MapU.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv::MapU {

QString SVGn(double value) { return SvgText::tenth(value); }

QString SVGFont(const QString& name) { return SvgText::fontFamily(name); }

namespace {

// `<line  stroke="…" x1="…" y1="…" x2="…" y2="…"` from four values at `at`.
QString lineElement(fw::Color colour, const QList<double>& v, qsizetype at) {
    // The element is left open so that SVGShapeL can still add its dash style before closing it.
    return QStringLiteral("<line ") + SvgText::colour(QStringLiteral("stroke"), colour) + QStringLiteral(" x1=\"") +
           SVGn(v[at]) + QStringLiteral("\" y1=\"") + SVGn(v[at + 1]) + QStringLiteral("\" x2=\"") +
           SVGn(v[at + 2]) + QStringLiteral("\" y2=\"") + SVGn(v[at + 3]) + QLatin1Char('"');
}

} // namespace

void SVGShapeL(OStream& stream, std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2,
               double ux, double uy) {
    if (code == 0)
        return;
    const QList<double>* dashes = nullptr;
    // The ends go in swapped because ShapeLData swaps them again unless the 512 bit is set. It
    // works on references, but these are this function's own copies, so the caller's values stay
    // as they were.
    const QList<double> points = ShapeLData(code, x2, y2, x1, y1, ux, uy, dashes);
    QString dash;
    // The pattern is written as a style, leaving the viewer to cut the dashes, so a long line
    // remains one element. For solid lines the pointer stays null and no style is added.
    if (dashes && !dashes->isEmpty()) {
        dash = QStringLiteral(" style=\"stroke-dasharray:");
        for (double d : *dashes)
            dash += QLatin1Char(' ') + SVGn(d);
        dash += QStringLiteral(";\"");
    }
    for (qsizetype at = 0; at + 3 < points.size(); at += 4)
        stream.Writeln(lineElement(colour, points, at) + dash + QStringLiteral("/>"));
}

double SVGShapeP(OStream& stream, std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                 double w, double l, double n) {
    double setBack = 0;
    const QList<double> points = ShapeP(code, setBack, x, y, ux, uy, w, l, n);
    // Codes 90 to 95 have no corners but still a set-back: code 92 writes nothing and returns 5 +
    // 2 = 7.
    if (points.size() < 2)
        return setBack;
    QString text = QStringLiteral("<polyline stroke=\"none\"") + SvgText::colour(QStringLiteral("fill"), colour) +
                   QStringLiteral(" points=\"");
    // Index 0 is a placeholder. Odd indices hold x and follow a space, even ones hold y and follow
    // a comma, giving "x,y x,y".
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (i > 1)
            text += i % 2 == 1 ? QLatin1Char(' ') : QLatin1Char(',');
        text += SVGn(points[i]);
    }
    stream.Writeln(text + QStringLiteral("\"/>"));
    return setBack;
}

void SVGShapeD(OStream& stream, std::int64_t code, fw::Color colour, double& offset, double x, double y, double ux,
               double uy, double w, double l, double n) {
    // Advances the caller's offset even though only the strokes are written here.
    const QList<double> strokes = ShapeD(code, offset, x, y, ux, uy, w, l, n);
    for (qsizetype at = 0; at + 3 < strokes.size(); at += 4)
        stream.Writeln(lineElement(colour, strokes, at) + QStringLiteral("/>"));
}

} // namespace tv::MapU
