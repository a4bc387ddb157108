// Figures, curves and arcs of a vector picture as SVG paths. Path commands
// are joined by one blank: a renderer may draw nothing of a path whose
// commands stand between commas.
#include <cmath>

#include "tools/vector/O2DSVG.h"

namespace tv {

// Turns figures, curves and arcs into SVG path elements. A curve gives one segment command, L, Q
// or C by its order, which the figure and single-curve converters append to the line they hold
// open between BeginLine and EndLine, cutting the line back when the order has no command. Arcs go
// another way: their path data is built apart with ArcN and handed over whole through Add, as up
// to two elements, the filled sector first and the border over it.
bool O2DSVG::AppendSegment(QString& out, const fw::CurveShape& c) {
    const auto pair = [this, &out](double x, double y) {
        AppendN(out, x);
        out += QLatin1Char(' ');
        AppendN(out, y);
    };
    switch (c.order) {
    case 0: out += QLatin1StringView("L "); break;
    case 1:
        out += QLatin1StringView("Q ");
        pair(c.controlX[0], c.controlY[0]);
        out += QLatin1Char(',');
        break;
    case 2:
        out += QLatin1StringView("C ");
        pair(c.controlX[0], c.controlY[0]);
        out += QLatin1Char(',');
        pair(c.controlX[1], c.controlY[1]);
        out += QLatin1Char(',');
        break;
    default: return false;
    }
    pair(c.x2, c.y2);
    return true;
}

void O2DSVG::Convert(const fw::FigureShape& s) {
    QString& line = BeginLine();
    AppendHead(line, s, u"path", false, true, true, false);
    line += QLatin1StringView(" d=\"");
    // The string already holds the element's head, so only its growth past this offset shows that
    // a command has been written and a blank is due.
    const qsizetype start = line.size();
    // Each piece after the first one blank apart.
    const auto piece = [&line, start] {
        if (line.size() > start)
            line += QLatin1Char(' ');
    };
    const auto to = [this, &line, &piece](const char* command, double x, double y) {
        piece();
        line += QLatin1StringView(command);
        AppendN(line, x);
        line += QLatin1Char(' ');
        AppendN(line, y);
    };
    double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    const int count = s.count();
    for (int i = 0; i < count; ++i) {
        const fw::CurveShape* c = s.items[size_t(i)].get();
        if (!c)
            continue;
        if (i == 0) {
            to("M ", c->x, c->y);
            firstX = c->x, firstY = c->y;
        } else if (c->x != lastX || c->y != lastY) {
            // The outline is one continuous path, so a gap is bridged by a line: the lines
            // (0,0)-(100,0) and (0,100)-(100,100) give M 0 0 L 100 0 L 0 100 L 100 100, and the
            // closing step after the loop adds L 0 0.
            to("L ", c->x, c->y);
        }
        // Measured before the blank, so that truncating takes the blank back too.
        const qsizetype before = line.size();
        piece();
        if (!AppendSegment(line, *c))
            line.truncate(before);
        lastX = c->x2, lastY = c->y2;
    }
    if (count > 0 && (firstX != lastX || firstY != lastY))
        to("L ", firstX, firstY);
    line += QLatin1StringView("\"/>");
    EndLine();
}

void O2DSVG::Convert(const fw::CurveShape& s) {
    QString& line = BeginLine();
    AppendHead(line, s, u"path", false, true, true, false);
    line += QLatin1StringView(" d=\"M ");
    AppendN(line, s.x);
    line += QLatin1Char(' ');
    AppendN(line, s.y);
    const qsizetype before = line.size();
    line += QLatin1Char(' ');
    if (!AppendSegment(line, s))
        line.truncate(before);
    line += QLatin1StringView("\"/>");
    EndLine();
}

void O2DSVG::Convert(const fw::ArcShape& s) {
    const double a = s.width * 0.5, b = s.height * 0.5, w = s.borderWidth;
    const double start = s.startAngle, span = s.arcAngle;
    const double dsx = std::cos(start) * a, dsy = std::sin(start) * b;
    const double dex = std::cos(start + span) * a, dey = std::sin(start + span) * b;
    // Without the large-arc flag a renderer takes the shorter way round: a span of 300 degrees
    // (5.236) gives 1, one of 90 degrees (1.571) gives 0.
    const QString large = std::fabs(span) >= 3.14159 ? QStringLiteral("1") : QStringLiteral("0");
    const bool sweep = span >= 0;
    const auto point = [this](double x, double y) { return ArcN(x) + QLatin1Char(',') + ArcN(y); };
    if (s.fill > 0) {
        // Centre, arc start, arc end: filling closes an open path by itself, so no command leads
        // back to the centre.
        const QString data = QStringLiteral("M ") + point(s.x, s.y) + QStringLiteral(" L ") +
                             point(s.x + dsx, s.y + dsy) + QStringLiteral(" A ") + point(a, b) + QStringLiteral(" 0 ") +
                             large + QLatin1Char(',') + (sweep ? QLatin1Char('1') : QLatin1Char('0')) +
                             QLatin1Char(' ') + point(s.x + dex, s.y + dey);
        Add(StrO2D(s, QStringLiteral("path"), true, false, true, false) + QStringLiteral(" d=\"") + data +
            QStringLiteral("\"/>"));
    }
    if (w > 0) {
        // The border is a filled band between two ellipses, half the pen width inside and outside
        // the arc: a width of 200 with a border of 10 gives a = 100, ai = 95 and ao = 105.
        const double ai = a - w * 0.5, bi = b - w * 0.5, ao = ai + w, bo = bi + w;
        const auto corner = [&](double ra, double rb, double c, double d) {
            double y = 0;
            // This call also sets y, so it has to be finished before point reads y.
            const double x = ArcIntersect(y, ra, rb, c, d);
            return point(s.x + x, s.y + y);
        };
        // Along the inner ellipse, across to the outer one, back and across again. The outer arc
        // runs backwards, so its sweep flag is the opposite one; with the same flag it would bulge
        // to the wrong side.
        const QString data = QStringLiteral(" M ") + corner(ai, bi, dsx, dsy) + QStringLiteral(" A ") + point(ai, bi) +
                             QStringLiteral(" 0 ") + large + QLatin1Char(',') +
                             (sweep ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(' ') +
                             corner(ai, bi, dex, dey) + QStringLiteral(" L  ") + corner(ao, bo, dex, dey) +
                             QStringLiteral(" A ") + point(ao, bo) + QStringLiteral(" 0 ") + large +
                             QLatin1Char(',') + (sweep ? QLatin1Char('0') : QLatin1Char('1')) + QLatin1Char(' ') +
                             corner(ao, bo, dsx, dsy) + QStringLiteral(" L ") + corner(ai, bi, dsx, dsy);
        Add(StrO2D(s, QStringLiteral("path"), true, false, true, true) + QStringLiteral(" d=\"") + data +
            QStringLiteral("\"/>"));
    }
}

} // namespace tv
