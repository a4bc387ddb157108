// The text dump of a vector picture. Every line is appended straight to the
// dump: a picture holds a shape or more for each node and link, each line
// nine numbers and two colours or more, and a text of its own for each
// piece would cost more than writing it.
#include "tools/vector/O2DRaw.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "text/SvgText.h"

namespace tv {

namespace {

void appendNumber(QString& out, QLatin1StringView name, double v) {
    out += name;
    SvgText::appendReal(out, v);
}

void appendColour(QString& out, QLatin1StringView name, const QColor& c) {
    out += name;
    fw::rgb(c.red(), c.green(), c.blue(), 255 - c.alpha()).appendText(out);
}

void appendInteger(QString& out, QLatin1StringView name, qint64 v) {
    out += name;
    fw::appendDecimal(out, v);
}

} // namespace

QString O2DRaw::Str() {
    mStr.clear();
    lines_ = 0;
    O2D::Convert();
    return mStr;
}

QString& O2DRaw::Line(QLatin1StringView kind) {
    if (lines_++ > 0)
        mStr += QLatin1Char('\n');
    mStr += kind;
    return mStr;
}

void O2DRaw::AppendO2D(QString& out, const fw::Object2D& s) {
    appendNumber(out, QLatin1StringView(" Border="), s.border);
    appendColour(out, QLatin1StringView(" BorderColor="), s.borderColor);
    appendNumber(out, QLatin1StringView(" BorderWidth="), s.borderWidth);
    appendNumber(out, QLatin1StringView(" Fill="), s.fill);
    appendColour(out, QLatin1StringView(" FillColor="), s.fillColor);
    appendNumber(out, QLatin1StringView(" Rotation="), s.rotation);
    appendNumber(out, QLatin1StringView(" Scale="), s.scale);
    appendNumber(out, QLatin1StringView(" X="), s.x);
    appendNumber(out, QLatin1StringView(" Y="), s.y);
}

void O2DRaw::AppendRS(QString& out, const fw::RectShape& s) {
    appendNumber(out, QLatin1StringView(" Height="), s.height);
    appendNumber(out, QLatin1StringView(" Width="), s.width);
}

void O2DRaw::AppendCS(QString& out, const fw::CurveShape& s) {
    out += QLatin1StringView("CurveShape ");
    AppendO2D(out, s);
    appendNumber(out, QLatin1StringView(" X2="), s.x2);
    appendNumber(out, QLatin1StringView(" Y2="), s.y2);
    appendInteger(out, QLatin1StringView(" Order="), s.order);
    if (s.order > 0) {
        appendNumber(out, QLatin1StringView(" Control Pts="), s.controlX[0]);
        appendNumber(out, QLatin1StringView(","), s.controlY[0]);
        if (s.order == 2) {
            appendNumber(out, QLatin1StringView(" "), s.controlX[1]);
            appendNumber(out, QLatin1StringView(","), s.controlY[1]);
        }
    }
    appendInteger(out, QLatin1StringView(" Segments="), s.segments);
}

void O2DRaw::Convert(const fw::CurveShape& s) { AppendCS(Line(QLatin1StringView()), s); }

void O2DRaw::Convert(const fw::RectShape& s) {
    QString& out = Line(QLatin1StringView("RectShape "));
    AppendO2D(out, s);
    AppendRS(out, s);
}

void O2DRaw::Convert(const fw::RoundRectShape& s) {
    QString& out = Line(QLatin1StringView("RoundRectShape "));
    AppendO2D(out, s);
    appendNumber(out, QLatin1StringView(" CornerHeight="), s.cornerHeight);
    appendNumber(out, QLatin1StringView(" CornerWidth="), s.cornerWidth);
    appendInteger(out, QLatin1StringView(" Segments="), s.segments);
}

void O2DRaw::Convert(const fw::OvalShape& s) { AppendO2D(Line(QLatin1StringView("OvalShape ")), s); }

void O2DRaw::Convert(const fw::ArcShape& s) {
    QString& out = Line(QLatin1StringView("ArcShape"));
    AppendO2D(out, s);
    AppendRS(out, s);
    appendInteger(out, QLatin1StringView(" Segments="), s.segments);
    appendNumber(out, QLatin1StringView(" ArcAngle="), s.arcAngle);
    appendNumber(out, QLatin1StringView(" StartAngle="), s.startAngle);
}

void O2DRaw::Convert(const fw::PixmapShape& s) {
    QString& out = Line(QLatin1StringView("PixMapShape "));
    AppendO2D(out, s);
    appendNumber(out, QLatin1StringView(" PicL="), s.sourceLeft);
    appendNumber(out, QLatin1StringView(" PicT="), s.sourceTop);
    appendInteger(out, QLatin1StringView(" PicW="), s.sourceWidth);
    appendInteger(out, QLatin1StringView(" PicH="), s.sourceHeight);
}

void O2DRaw::Convert(const fw::StringShape& s) {
    QString& out = Line(QLatin1StringView("StringShape "));
    AppendO2D(out, s);
    out += QLatin1StringView(" Font=\"");
    out += s.textFont;
    appendNumber(out, QLatin1StringView("\" Size="), s.textSize);
    if (s.bold)
        out += QLatin1StringView(" Bold");
    if (s.italic)
        out += QLatin1StringView(" Italic");
    if (s.underline)
        out += QLatin1StringView(" Underline");
    out += QLatin1StringView(" \"");
    out += s.text;
    out += QLatin1Char('"');
}

void O2DRaw::Convert(const fw::FigureShape& s) {
    AppendO2D(Line(QLatin1StringView("FigureShape ")), s);
    for (int i = 0; i < s.count(); ++i)
        if (const fw::CurveShape* c = s.items[size_t(i)].get()) {
            QString& out = Line(QLatin1StringView("  "));
            fw::appendDecimal(out, i + 1);
            out += QLatin1Char(' ');
            AppendCS(out, *c);
        }
}

void O2DRaw::UnknownType() { Line(QLatin1StringView("Unknown Type")); }

void O2DRaw::G2DBegin(const fw::Group2D& g) { AppendO2D(Line(QLatin1StringView("Group2D Begin ")), g); }

void O2DRaw::G2DEnd(const fw::Group2D&) { Line(QLatin1StringView("Group2D End")); }

} // namespace tv
