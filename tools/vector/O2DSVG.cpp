// The SVG document of a vector picture: frame, attributes and plain shapes.
#include "tools/vector/O2DSVG.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "framework/core/Codecs.h"
#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"
#include "framework/core/XmlWriter.h"
#include "net/MapExport.h"
#include "text/SvgText.h"
#include "tools/vector/O2DBounds.h"

namespace tv {

QString O2DSVG::OutStr() {
    mStr.clear();
    O2D::Convert();
    return mStr;
}

// Lines are written straight into the document, one line end before each
// but the first: a picture has a hundred thousand of them.
QString& O2DSVG::BeginLine() {
    lineStart_ = mStr.size();
    if (lineStart_ > 0)
        mStr += QLatin1Char('\n');
    return mStr;
}

void O2DSVG::EndLine() {
    if (notFinite_)
        mStr.truncate(lineStart_);
    notFinite_ = false;
}

void O2DSVG::Add(const QString& line) {
    BeginLine() += line;
    EndLine();
}

QString O2DSVG::NStr(double value) {
    QString text;
    AppendN(text, value);
    return text;
}

// Each piece of a line is appended to the line itself: a picture has
// hundreds of thousands of numbers and colours, and a text of its own for
// each would cost more than writing it.
void O2DSVG::AppendN(QString& out, double value) {
    if (!std::isfinite(value)) {
        notFinite_ = true;
        out += QLatin1Char('0');
        return;
    }
    // The form of the mask "-#.##" with a trailing point cut, written
    // directly.
    if (std::fabs(value) >= 1e13) {
        QString text = fw::format(value, QStringLiteral("-#.##"));
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        out += text;
        return;
    }
    const long long hundredths = std::llround(value * 100);
    if (hundredths == 0) {
        out += QLatin1Char('0');
        return;
    }
    unsigned long long magnitude = (unsigned long long)(hundredths < 0 ? -hundredths : hundredths);
    const int fraction = int(magnitude % 100);
    magnitude /= 100;
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* at = end;
    if (fraction != 0) {
        if (fraction % 10 != 0)
            *--at = char('0' + fraction % 10);
        *--at = char('0' + fraction / 10);
        *--at = '.';
    }
    for (; magnitude != 0; magnitude /= 10)
        *--at = char('0' + magnitude % 10);
    if (hundredths < 0)
        *--at = '-';
    out += QLatin1StringView(at, end - at);
}

void O2DSVG::AppendQuotedN(QString& out, double value) {
    out += QLatin1Char('"');
    AppendN(out, value);
    out += QLatin1Char('"');
}

void O2DSVG::AppendAttribute(QString& out, QLatin1StringView name, double value) {
    out += name;
    AppendQuotedN(out, value);
}

QString O2DSVG::ArcN(double value) {
    if (!std::isfinite(value))
        notFinite_ = true;
    return SvgText::real(value);
}

namespace {

// "#RRGGBB" between double quotes, as SvgText::hex writes the colour.
void appendColour(QString& out, const QColor& colour) {
    char16_t text[9] = {u'"', u'#'};
    int size = 2;
    for (int part : {colour.red(), colour.green(), colour.blue()})
        size += fw::writeHex(part, 2, text + size);
    text[size++] = u'"';
    out += QStringView(text, size);
}

} // namespace

QString O2DSVG::svgC(const QColor& colour) {
    QString out;
    appendColour(out, colour);
    return out;
}

QString O2DSVG::svgS(const QString& text) { return QLatin1Char('"') + SvgText::escaped(text) + QLatin1Char('"'); }

QString O2DSVG::StrO2D(const fw::Object2D& shape, const QString& elementName, bool doTransform, bool doStroke,
                       bool doFill, bool fillWithBorder) {
    QString out;
    AppendHead(out, shape, elementName, doTransform, doStroke, doFill, fillWithBorder);
    return out;
}

void O2DSVG::AppendHead(QString& out, const fw::Object2D& shape, QStringView elementName, bool doTransform,
                        bool doStroke, bool doFill, bool fillWithBorder) {
    const double r = shape.rotation, s = shape.scale;
    out += QLatin1Char('<');
    out += elementName;
    const double w = !doTransform && s != 1 ? shape.borderWidth * s : shape.borderWidth;
    if (!doStroke || w == 0) {
        out += QLatin1StringView(" stroke=\"none\"");
    } else {
        out += QLatin1StringView(" stroke=");
        appendColour(out, shape.borderColor);
        if (w != 1) {
            AppendAttribute(out, QLatin1StringView(" stroke-width="), w);
        }
        if (shape.border != 100) {
            AppendAttribute(out, QLatin1StringView(" stroke-opacity="), shape.border * 0.01);
        }
    }
    if (!doFill) {
        out += QLatin1StringView(" fill=\"none\"");
    } else if (fillWithBorder) {
        out += QLatin1StringView(" fill=");
        appendColour(out, shape.borderColor);
        if (shape.border != 100) {
            AppendAttribute(out, QLatin1StringView(" fill-opacity="), shape.border * 0.01);
        }
    } else if (shape.fill > 0) {
        out += QLatin1StringView(" fill=");
        appendColour(out, shape.fillColor);
        if (shape.fill != 100) {
            AppendAttribute(out, QLatin1StringView(" fill-opacity="), shape.fill * 0.01);
        }
    } else {
        out += QLatin1StringView(" fill=\"none\"");
    }
    if (doTransform && (r != 0 || s != 1)) {
        out += QLatin1StringView(" transform=\"");
        if (r != 0) {
            out += QLatin1StringView("rotate(");
            AppendN(out, RadToDeg(r));
            out += QLatin1Char(',');
            AppendN(out, shape.x);
            out += QLatin1Char(',');
            AppendN(out, shape.y);
            out += QLatin1Char(')');
        }
        if (s != 1) {
            if (r != 0)
                out += QLatin1Char(' ');
            out += QLatin1StringView("translate(");
            AppendN(out, -shape.x * (s - 1));
            out += QLatin1Char(',');
            AppendN(out, -shape.y * (s - 1));
            out += QLatin1StringView(") scale(");
            AppendN(out, s);
            out += QLatin1Char(')');
        }
        out += QLatin1Char('"');
    }
}

void O2DSVG::Prefix() {
    O2DBounds box(mO2D, mMargin);
    box.Convert();
    BeginLine() += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    BeginLine() += (QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=") +
                svgN(double(box.Width())) + QStringLiteral(" height=") + svgN(double(box.Height())) +
                QLatin1Char('>'));
    BeginLine() += QStringLiteral("<g transform=\"translate(") + QString::number(-box.Left()) + QLatin1Char(',') +
                   QString::number(-box.Top()) + QStringLiteral(")\">");
    notFinite_ = false;
}

void O2DSVG::Suffix() {
    BeginLine() += QStringLiteral("</g>");
    BeginLine() += QStringLiteral("</svg>");
}

void O2DSVG::AppendBox(QString& out, const fw::RectShape& s) {
    AppendAttribute(out, QLatin1StringView(" x="), s.x - s.width * 0.5);
    AppendAttribute(out, QLatin1StringView(" y="), s.y - s.height * 0.5);
    AppendAttribute(out, QLatin1StringView(" width="), s.width);
    AppendAttribute(out, QLatin1StringView(" height="), s.height);
}

void O2DSVG::Convert(const fw::RectShape& s) {
    QString& line = BeginLine();
    AppendHead(line, s, u"rect", true, true, true, false);
    AppendBox(line, s);
    line += QLatin1StringView("/>");
    EndLine();
}

void O2DSVG::Convert(const fw::RoundRectShape& s) {
    QString& line = BeginLine();
    AppendHead(line, s, u"rect", true, true, true, false);
    AppendBox(line, s);
    AppendAttribute(line, QLatin1StringView(" rx="), s.cornerWidth * 0.5);
    AppendAttribute(line, QLatin1StringView(" ry="), s.cornerHeight * 0.5);
    line += QLatin1StringView("/>");
    EndLine();
}

void O2DSVG::Convert(const fw::OvalShape& s) {
    QString& line = BeginLine();
    AppendHead(line, s, u"ellipse", true, true, true, false);
    AppendAttribute(line, QLatin1StringView(" cx="), s.x);
    AppendAttribute(line, QLatin1StringView(" cy="), s.y);
    AppendAttribute(line, QLatin1StringView(" rx="), s.width * 0.5);
    AppendAttribute(line, QLatin1StringView(" ry="), s.height * 0.5);
    line += QLatin1StringView("/>");
    EndLine();
}

void O2DSVG::Convert(const fw::PixmapShape& s) {
    QString head;
    AppendHead(head, s, u"image", true, true, true, false);
    AppendBox(head, s);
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
    QString& line = BeginLine();
    AppendHead(line, s, u"text", true, false, true, false);
    AppendAttribute(line, QLatin1StringView(" x="), s.x);
    AppendAttribute(line, QLatin1StringView(" y="), s.y);
    line += QLatin1StringView(" font-family=\"");
    fw::appendXmlAttributeValue(line, s.textFont);
    line += QLatin1StringView("\" font-size=");
    AppendQuotedN(line, s.textSize);
    line += QLatin1StringView("  text-anchor=\"middle\"");
    if (s.bold)
        line += QLatin1StringView(" font-weight=\"bold\"");
    if (s.italic)
        line += QLatin1StringView(" font-style=\"italic\"");
    if (s.underline)
        line += QLatin1StringView(" text-decoration=\"underline\"");
    line += QLatin1Char('>');
    fw::appendXmlAttributeValue(line, s.text);
    line += QLatin1StringView("</text>");
    EndLine();
}

} // namespace tv
