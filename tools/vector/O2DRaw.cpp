// The text dump of a vector picture.
#include "tools/vector/O2DRaw.h"

#include "framework/core/Color.h"
#include "text/SvgText.h"

namespace tv {

namespace {

QString svgNumber(double v) { return SvgText::real(v); }
QString svgColour(const QColor& c) { return fw::rgb(c.red(), c.green(), c.blue(), 255 - c.alpha()).toText(); }

} // namespace

QString O2DRaw::Str() {
    mStr.clear();
    O2D::Convert();
    return mStr.join(QLatin1Char('\n'));
}

QString O2DRaw::StrO2D(const fw::Object2D& s) {
    return QStringLiteral(" Border=") + svgNumber(s.border) + QStringLiteral(" BorderColor=") + svgColour(s.borderColor) +
           QStringLiteral(" BorderWidth=") + svgNumber(s.borderWidth) + QStringLiteral(" Fill=") + svgNumber(s.fill) +
           QStringLiteral(" FillColor=") + svgColour(s.fillColor) + QStringLiteral(" Rotation=") + svgNumber(s.rotation) +
           QStringLiteral(" Scale=") + svgNumber(s.scale) + QStringLiteral(" X=") + svgNumber(s.x) + QStringLiteral(" Y=") + svgNumber(s.y);
}

QString O2DRaw::StrRS(const fw::RectShape& s) {
    return QStringLiteral(" Height=") + svgNumber(s.height) + QStringLiteral(" Width=") + svgNumber(s.width);
}

QString O2DRaw::StrOS(const fw::OvalShape& s) {
    return StrRS(s) + QStringLiteral(" Segments=") + QString::number(s.segments);
}

QString O2DRaw::StrCS(const fw::CurveShape& s) {
    QString out = QStringLiteral("CurveShape ") + StrO2D(s) + QStringLiteral(" X2=") + svgNumber(s.x2) +
                  QStringLiteral(" Y2=") + svgNumber(s.y2) + QStringLiteral(" Order=") + QString::number(s.order);
    if (s.order > 0) {
        out += QStringLiteral(" Control Pts=") + svgNumber(s.controlX[0]) + QLatin1Char(',') + svgNumber(s.controlY[0]);
        if (s.order == 2)
            out += QLatin1Char(' ') + svgNumber(s.controlX[1]) + QLatin1Char(',') + svgNumber(s.controlY[1]);
    }
    return out + QStringLiteral(" Segments=") + QString::number(s.segments);
}

void O2DRaw::Convert(const fw::RectShape& s) { mStr << QStringLiteral("RectShape ") + StrO2D(s) + StrRS(s); }

void O2DRaw::Convert(const fw::RoundRectShape& s) {
    mStr << QStringLiteral("RoundRectShape ") + StrO2D(s) + QStringLiteral(" CornerHeight=") + svgNumber(s.cornerHeight) +
                QStringLiteral(" CornerWidth=") + svgNumber(s.cornerWidth) + QStringLiteral(" Segments=") +
                QString::number(s.segments);
}

void O2DRaw::Convert(const fw::OvalShape& s) { mStr << QStringLiteral("OvalShape ") + StrO2D(s); }

void O2DRaw::Convert(const fw::ArcShape& s) {
    mStr << QStringLiteral("ArcShape") + StrO2D(s) + StrOS(s) + QStringLiteral(" ArcAngle=") + svgNumber(s.arcAngle) +
                QStringLiteral(" StartAngle=") + svgNumber(s.startAngle);
}

void O2DRaw::Convert(const fw::PixmapShape& s) {
    mStr << QStringLiteral("PixMapShape ") + StrO2D(s) + QStringLiteral(" PicL=") + svgNumber(s.sourceLeft) +
                QStringLiteral(" PicT=") + svgNumber(s.sourceTop) + QStringLiteral(" PicW=") + QString::number(s.sourceWidth) +
                QStringLiteral(" PicH=") + QString::number(s.sourceHeight);
}

void O2DRaw::Convert(const fw::StringShape& s) {
    QString style;
    if (s.bold)
        style += QStringLiteral(" Bold");
    if (s.italic)
        style += QStringLiteral(" Italic");
    if (s.underline)
        style += QStringLiteral(" Underline");
    mStr << QStringLiteral("StringShape ") + StrO2D(s) + QStringLiteral(" Font=\"") + s.textFont +
                QStringLiteral("\" Size=") + svgNumber(s.textSize) + style + QStringLiteral(" \"") + s.text + QLatin1Char('"');
}

void O2DRaw::Convert(const fw::FigureShape& s) {
    mStr << QStringLiteral("FigureShape ") + StrO2D(s);
    for (int i = 0; i < s.count(); ++i)
        if (const fw::CurveShape* c = s.items[size_t(i)].get())
            mStr << QStringLiteral("  ") + QString::number(i + 1) + QLatin1Char(' ') + StrCS(*c);
}

} // namespace tv
