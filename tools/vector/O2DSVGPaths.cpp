// Figures, curves and arcs of a vector picture as SVG paths. Path commands
// are joined by one blank: a renderer may draw nothing of a path whose
// commands stand between commas.
#include <cmath>

#include "tools/vector/O2DSVG.h"

namespace tv {

QString O2DSVG::Segment(const fw::CurveShape& c) {
    const QString end = NStr(c.x2) + QLatin1Char(' ') + NStr(c.y2);
    switch (c.order) {
    case 0: return QStringLiteral("L ") + end;
    case 1:
        return QStringLiteral("Q ") + NStr(c.controlX[0]) + QLatin1Char(' ') + NStr(c.controlY[0]) + QLatin1Char(',') +
               end;
    case 2:
        return QStringLiteral("C ") + NStr(c.controlX[0]) + QLatin1Char(' ') + NStr(c.controlY[0]) + QLatin1Char(',') +
               NStr(c.controlX[1]) + QLatin1Char(' ') + NStr(c.controlY[1]) + QLatin1Char(',') + end;
    default: return {};
    }
}

void O2DSVG::Convert(const fw::FigureShape& s) {
    const QString head = StrO2D(s, QStringLiteral("path"), false, true, true, false);
    QStringList pieces;
    double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    const int count = s.count();
    for (int i = 0; i < count; ++i) {
        const fw::CurveShape* c = s.items[size_t(i)].get();
        if (!c)
            continue;
        if (pieces.isEmpty() && i == 0) {
            pieces << QStringLiteral("M ") + NStr(c->x) + QLatin1Char(' ') + NStr(c->y);
            firstX = c->x, firstY = c->y;
        } else if (c->x != lastX || c->y != lastY) {
            pieces << QStringLiteral("L ") + NStr(c->x) + QLatin1Char(' ') + NStr(c->y);
        }
        const QString piece = Segment(*c);
        if (!piece.isEmpty())
            pieces << piece;
        lastX = c->x2, lastY = c->y2;
    }
    if (count > 0 && (firstX != lastX || firstY != lastY))
        pieces << QStringLiteral("L ") + NStr(firstX) + QLatin1Char(' ') + NStr(firstY);
    Add(head + QStringLiteral(" d=\"") + pieces.join(QLatin1Char(' ')) + QStringLiteral("\"/>"));
}

void O2DSVG::Convert(const fw::CurveShape& s) {
    QString data = QStringLiteral("M ") + NStr(s.x) + QLatin1Char(' ') + NStr(s.y);
    const QString piece = Segment(s);
    if (!piece.isEmpty())
        data += QLatin1Char(' ') + piece;
    Add(StrO2D(s, QStringLiteral("path"), false, true, true, false) + QStringLiteral(" d=\"") + data +
        QStringLiteral("\"/>"));
}

void O2DSVG::Convert(const fw::ArcShape& s) {
    const double a = s.width * 0.5, b = s.height * 0.5, w = s.borderWidth;
    const double start = s.startAngle, span = s.arcAngle;
    const double dsx = std::cos(start) * a, dsy = std::sin(start) * b;
    const double dex = std::cos(start + span) * a, dey = std::sin(start + span) * b;
    const QString large = std::fabs(span) >= 3.14159 ? QStringLiteral("1") : QStringLiteral("0");
    const bool sweep = span >= 0;
    const auto point = [this](double x, double y) { return ArcN(x) + QLatin1Char(',') + ArcN(y); };
    if (s.fill > 0) {
        const QString data = QStringLiteral("M ") + point(s.x, s.y) + QStringLiteral(" L ") +
                             point(s.x + dsx, s.y + dsy) + QStringLiteral(" A ") + point(a, b) + QStringLiteral(" 0 ") +
                             large + QLatin1Char(',') + (sweep ? QLatin1Char('1') : QLatin1Char('0')) +
                             QLatin1Char(' ') + point(s.x + dex, s.y + dey);
        Add(StrO2D(s, QStringLiteral("path"), true, false, true, false) + QStringLiteral(" d=\"") + data +
            QStringLiteral("\"/>"));
    }
    if (w > 0) {
        const double ai = a - w * 0.5, bi = b - w * 0.5, ao = ai + w, bo = bi + w;
        const auto corner = [&](double ra, double rb, double c, double d) {
            double y = 0;
            const double x = ArcIntersect(y, ra, rb, c, d);
            return point(s.x + x, s.y + y);
        };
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
