#pragma once
// A surface that records what is drawn on it, one line per call with the
// arguments, the pen (for outlines and lines) and the colour:
//   "line 0 0 100 0 p1 #000000", "fillRect 0 0 10 10 #ffffff", "text Idea 4 9 #000000"
// (a text drawn right to left ends in " rtl")
#include <QImage>
#include <QPainterPath>
#include <QStringList>

#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"

namespace tvtest {

struct RecordingImage {
    explicit RecordingImage(QSize size) : image(size, QImage::Format_ARGB32_Premultiplied) {}
    QImage image;
};

// The device's size is the display's: a drawing leaves out what lies wholly
// outside it.
class RecordingGraphics : private RecordingImage, public fw::Graphics {
public:
    explicit RecordingGraphics(QSize size = QSize(8, 8)) : RecordingImage(size), fw::Graphics(&image) {}
    QStringList calls;

    void drawLine(double x1, double y1, double x2, double y2) override { outline("line", {x1, y1, x2, y2}); }
    void drawLines(const QList<double>& v) override {
        for (qsizetype i = 0; i + 3 < v.size(); i += 4)
            drawLine(v[i], v[i + 1], v[i + 2], v[i + 3]);
    }
    // Every line is recorded, wherever it lies.
    QRectF lineArea() const override { return {}; }
    void drawRect(double x, double y, double w, double h) override { outline("rect", {x, y, w, h}); }
    void fillRect(double x, double y, double w, double h) override { fill("fillRect", {x, y, w, h}); }
    void drawRoundRect(double x, double y, double w, double h, double ow, double oh) override {
        outline("roundRect", {x, y, w, h, ow, oh});
    }
    void fillRoundRect(double x, double y, double w, double h, double ow, double oh) override {
        fill("fillRoundRect", {x, y, w, h, ow, oh});
    }
    void drawOval(double x, double y, double w, double h) override { outline("oval", {x, y, w, h}); }
    void fillOval(double x, double y, double w, double h) override { fill("fillOval", {x, y, w, h}); }
    void fillPath(const QPainterPath& path) override {
        QList<double> v;
        for (int i = 0; i < path.elementCount(); ++i)
            v << path.elementAt(i).x << path.elementAt(i).y;
        fill("fillPath", v);
    }
    void drawPicture(const QImage&, double x, double y, double w, double h, double, double, double,
                     double) override {
        fill("picture", {x, y, w, h});
    }
    void drawText(const QString& text, double x, double y, double) override {
        calls << QStringLiteral("text %1 %2 %3 %4%5%6%7")
                     .arg(text, fw::str(x), fw::str(y), drawingColor().name(), bold() ? QStringLiteral(" bold") : QString(),
                          italic() ? QStringLiteral(" italic") : QString(),
                          textDirection() == Qt::RightToLeft ? QStringLiteral(" rtl") : QString());
    }

    // The calls of one kind.
    QStringList only(const QString& kind) const {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(kind + QLatin1Char(' ')))
                out << c;
        return out;
    }

private:
    static QString numbers(const QList<double>& v) {
        QStringList parts;
        for (double d : v)
            parts << fw::str(d);
        return parts.join(QLatin1Char(' '));
    }
    void outline(const char* kind, const QList<double>& v) {
        calls << QStringLiteral("%1 %2 p%3 %4").arg(QLatin1String(kind), numbers(v)).arg(penWidthF()).arg(drawingColor().name());
    }
    void fill(const char* kind, const QList<double>& v) {
        calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), numbers(v), drawingColor().name());
    }
};

} // namespace tvtest
