// The SVG document of a vector picture: frame, attributes and plain shapes.
#include "tools/vector/O2DSVG.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "framework/core/Codecs.h"
#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"
#include "net/MapExport.h"
#include "text/SvgText.h"
#include "tools/vector/O2DBounds.h"

namespace tv {

QString O2DSVG::OutStr() {
    mStr.clear();
    O2D::Convert();
    return mStr.join(QLatin1Char('\n'));
}

void O2DSVG::Add(const QString& line) {
    if (!notFinite_)
        mStr.append(line);
    notFinite_ = false;
}

QString O2DSVG::NStr(double value) {
    if (!std::isfinite(value)) {
        notFinite_ = true;
        return QStringLiteral("0");
    }
    // The form of the mask "-#.##" with a trailing point cut, written
    // directly: a picture has hundreds of thousands of numbers.
    if (std::fabs(value) >= 1e13) {
        QString text = fw::format(value, QStringLiteral("-#.##"));
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
    const long long hundredths = std::llround(value * 100);
    if (hundredths == 0)
        return QStringLiteral("0");
    const unsigned long long magnitude = (unsigned long long)(hundredths < 0 ? -hundredths : hundredths);
    QString text;
    if (hundredths < 0)
        text += QLatin1Char('-');
    if (magnitude >= 100)
        text += QString::number(magnitude / 100);
    const int fraction = int(magnitude % 100);
    if (fraction != 0) {
        text += QLatin1Char('.');
        text += QLatin1Char(char('0' + fraction / 10));
        if (fraction % 10 != 0)
            text += QLatin1Char(char('0' + fraction % 10));
    }
    return text;
}

QString O2DSVG::ArcN(double value) {
    if (!std::isfinite(value))
        notFinite_ = true;
    return SvgText::real(value);
}

QString O2DSVG::svgC(const QColor& colour) {
    return QLatin1Char('"') + SvgText::hex(fw::rgb(colour.red(), colour.green(), colour.blue())) + QLatin1Char('"');
}

QString O2DSVG::svgS(const QString& text) { return QLatin1Char('"') + SvgText::escaped(text) + QLatin1Char('"'); }

QString O2DSVG::StrO2D(const fw::Object2D& shape, const QString& elementName, bool doTransform, bool doStroke,
                       bool doFill, bool fillWithBorder) {
    const double r = shape.rotation, s = shape.scale;
    QString transform;
    if (doTransform && (r != 0 || s != 1)) {
        QString list;
        if (r != 0)
            list = QStringLiteral("rotate(") + NStr(RadToDeg(r)) + QLatin1Char(',') + NStr(shape.x) +
                   QLatin1Char(',') + NStr(shape.y) + QLatin1Char(')');
        if (s != 1) {
            if (!list.isEmpty())
                list += QLatin1Char(' ');
            list += QStringLiteral("translate(") + NStr(-shape.x * (s - 1)) + QLatin1Char(',') +
                    NStr(-shape.y * (s - 1)) + QStringLiteral(") scale(") + NStr(s) + QLatin1Char(')');
        }
        transform = QStringLiteral(" transform=\"") + list + QLatin1Char('"');
    }
    const double w = !doTransform && s != 1 ? shape.borderWidth * s : shape.borderWidth;
    QString stroke;
    if (!doStroke || w == 0) {
        stroke = QStringLiteral(" stroke=\"none\"");
    } else {
        stroke = QStringLiteral(" stroke=") + svgC(shape.borderColor);
        if (w != 1)
            stroke += QStringLiteral(" stroke-width=") + svgN(w);
        if (shape.border != 100)
            stroke += QStringLiteral(" stroke-opacity=") + svgN(shape.border * 0.01);
    }
    QString fill;
    if (!doFill) {
        fill = QStringLiteral(" fill=\"none\"");
    } else if (fillWithBorder) {
        fill = QStringLiteral(" fill=") + svgC(shape.borderColor);
        if (shape.border != 100)
            fill += QStringLiteral(" fill-opacity=") + svgN(shape.border * 0.01);
    } else if (shape.fill > 0) {
        fill = QStringLiteral(" fill=") + svgC(shape.fillColor);
        if (shape.fill != 100)
            fill += QStringLiteral(" fill-opacity=") + svgN(shape.fill * 0.01);
    } else {
        fill = QStringLiteral(" fill=\"none\"");
    }
    return QLatin1Char('<') + elementName + stroke + fill + transform;
}

void O2DSVG::Prefix() {
    O2DBounds box(mO2D, mMargin);
    box.Convert();
    mStr.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    mStr.append(QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=") +
                svgN(double(box.Width())) + QStringLiteral(" height=") + svgN(double(box.Height())) +
                QLatin1Char('>'));
    mStr.append(QStringLiteral("<g transform=\"translate(") + QString::number(-box.Left()) + QLatin1Char(',') +
                QString::number(-box.Top()) + QStringLiteral(")\">"));
    notFinite_ = false;
}

void O2DSVG::Suffix() {
    mStr.append(QStringLiteral("</g>"));
    mStr.append(QStringLiteral("</svg>"));
}

namespace {

// x, y, width and height of a rectangle about its centre.
QString box(O2DSVG& svg, const fw::RectShape& s) {
    return QStringLiteral(" x=") + svg.svgN(s.x - s.width * 0.5) + QStringLiteral(" y=") +
           svg.svgN(s.y - s.height * 0.5) + QStringLiteral(" width=") + svg.svgN(s.width) +
           QStringLiteral(" height=") + svg.svgN(s.height);
}

} // namespace

void O2DSVG::Convert(const fw::RectShape& s) {
    Add(StrO2D(s, QStringLiteral("rect"), true, true, true, false) + box(*this, s) + QStringLiteral("/>"));
}

void O2DSVG::Convert(const fw::RoundRectShape& s) {
    Add(StrO2D(s, QStringLiteral("rect"), true, true, true, false) + box(*this, s) + QStringLiteral(" rx=") +
        svgN(s.cornerWidth * 0.5) + QStringLiteral(" ry=") + svgN(s.cornerHeight * 0.5) + QStringLiteral("/>"));
}

void O2DSVG::Convert(const fw::OvalShape& s) {
    Add(StrO2D(s, QStringLiteral("ellipse"), true, true, true, false) + QStringLiteral(" cx=") + svgN(s.x) +
        QStringLiteral(" cy=") + svgN(s.y) + QStringLiteral(" rx=") + svgN(s.width * 0.5) + QStringLiteral(" ry=") +
        svgN(s.height * 0.5) + QStringLiteral("/>"));
}

void O2DSVG::Convert(const fw::PixmapShape& s) {
    const QString head = StrO2D(s, QStringLiteral("image"), true, true, true, false) + box(*this, s);
    if (notFinite_ || !std::isfinite(s.width) || !std::isfinite(s.height)) {
        notFinite_ = false;
        return;
    }
    // The shown part resampled to the shape's size: at least one pixel, and
    // never more than a picture of the program may hold.
    double w = std::max(1.0, std::trunc(s.width)), h = std::max(1.0, std::trunc(s.height));
    const double cap = double(MapExport::kMaxPicturePixels);
    if (w * h > cap) {
        const double f = std::sqrt(cap / (w * h));
        w = std::max(1.0, std::floor(w * f));
        h = std::max(1.0, std::floor(h * f));
    }
    fw::Picture raster(int(w), int(h), 32);
    {
        QPainter p(&raster.graphics());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF source(s.sourceLeft, s.sourceTop, s.sourceWidth > 0 ? s.sourceWidth : s.image.width(),
                            s.sourceHeight > 0 ? s.sourceHeight : s.image.height());
        if (!s.image.isNull())
            p.drawImage(QRectF(0, 0, w, h), s.image, source);
    }
    Add(head + QStringLiteral(" xlink:href=\"data:image/png;base64,") + fw::encodeBase64(raster.toPNG()) +
        QStringLiteral("\"/>"));
}

void O2DSVG::Convert(const fw::StringShape& s) {
    QString style;
    if (s.bold)
        style += QStringLiteral(" font-weight=\"bold\"");
    if (s.italic)
        style += QStringLiteral(" font-style=\"italic\"");
    if (s.underline)
        style += QStringLiteral(" text-decoration=\"underline\"");
    Add(StrO2D(s, QStringLiteral("text"), true, false, true, false) + QStringLiteral(" x=") + svgN(s.x) +
        QStringLiteral(" y=") + svgN(s.y) + QStringLiteral(" font-family=") + svgS(s.textFont) +
        QStringLiteral(" font-size=") + svgN(s.textSize) + QStringLiteral("  text-anchor=\"middle\"") + style +
        QLatin1Char('>') + SvgText::escaped(s.text) + QStringLiteral("</text>"));
}

} // namespace tv
