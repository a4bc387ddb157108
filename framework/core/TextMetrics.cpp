#include "framework/core/TextMetrics.h"

#include <atomic>

#include <QFontMetricsF>

#include "framework/core/Fonts.h"

namespace fw {

int TextFont::pixelSize() const { return fontPixelSize(name, size); }

QFont TextFont::toQFont() const {
    QFont f = makeFont(name, size, bold, italic, underline);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// --- Qt ----------------------------------------------------------------------------

double QtTextMetrics::width(const TextFont& font, const QString& text) const {
    return QFontMetricsF(font.toQFont()).horizontalAdvance(text);
}

double QtTextMetrics::ascent(const TextFont& font) const { return QFontMetricsF(font.toQFont()).ascent(); }

double QtTextMetrics::descent(const TextFont& font) const { return QFontMetricsF(font.toQFont()).descent(); }

double QtTextMetrics::height(const TextFont& font) const { return QFontMetricsF(font.toQFont()).height(); }

double QtTextMetrics::lineHeight(const TextFont& font) const {
    return QFontMetricsF(font.toQFont()).lineSpacing();
}

// --- fixed -------------------------------------------------------------------------

// Whole products divided once by 5 give the nearest double of the exact
// decimal (7.2, not 7.199999…).
double FixedTextMetrics::width(const TextFont& font, const QString& text) const {
    const double n = double(text.size());
    return n * font.pixelSize() * 3 / 5 + n * font.spacing;
}

double FixedTextMetrics::ascent(const TextFont& font) const { return font.pixelSize() * 4 / 5.0; }

double FixedTextMetrics::descent(const TextFont& font) const { return font.pixelSize() / 5.0; }

double FixedTextMetrics::height(const TextFont& font) const { return font.pixelSize(); }

double FixedTextMetrics::lineHeight(const TextFont& font) const { return font.pixelSize() * 6 / 5.0; }

// --- the process's measurer --------------------------------------------------------

namespace {

std::atomic<const TextMetrics*> installed{nullptr};

} // namespace

const TextMetrics& qtTextMetrics() {
    static const QtTextMetrics qt;
    return qt;
}

const TextMetrics& textMetrics() {
    const TextMetrics* m = installed.load();
    return m ? *m : qtTextMetrics();
}

const TextMetrics* setTextMetrics(const TextMetrics* metrics) {
    const TextMetrics* previous = installed.exchange(metrics);
    return previous ? previous : &qtTextMetrics();
}

ScopedTextMetrics::ScopedTextMetrics(const TextMetrics& metrics) : previous_(setTextMetrics(&metrics)) {}

ScopedTextMetrics::~ScopedTextMetrics() { setTextMetrics(previous_); }

} // namespace fw
