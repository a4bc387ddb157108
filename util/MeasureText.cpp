// The shared text measurer.
#include "util/MeasureText.h"

#include "framework/gui/Fonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace tv::MeasureText {

namespace {

struct Measurer {
    QImage picture{1, 1, QImage::Format_ARGB32};
    QFont font;
    Measurer() {
        // 72 dots per inch: one point is one pixel.
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
    }
};

Measurer& measurer() {
    static Measurer m;
    return m;
}

} // namespace

void SetFont(const QString& family, double size, bool bold, bool italic, bool underline) {
    // The framework maps families Linux lacks and sizes at 72 dpi.
    QFont f = fw::makeFont(family, size, bold, italic, underline);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    measurer().font = f;
}

QFont Font() { return measurer().font; }

void SetFont(const QFont& font) { measurer().font = font; }

double Width(const QString& text) {
    Measurer& m = measurer();
    return QFontMetricsF(m.font, &m.picture).horizontalAdvance(text);
}

} // namespace tv::MeasureText
