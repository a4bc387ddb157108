#pragma once
// Measuring text behind one interface, so that layout code (column widths,
// node sizes, chart labels) can be tested with exact numbers that do not
// depend on the fonts a machine has.
//
// System code asks the process-wide measurer, fw::textMetrics(): the Qt one
// unless a test installed another with a ScopedTextMetrics. fw::Graphics
// measures its own text with the Qt measurer always, because what it measures
// is what it draws; so a font measured here and drawn there agree to the bit.
//
//   fw::FixedTextMetrics fake;
//   fw::ScopedTextMetrics use(fake);                       // until the scope ends
//   fw::textMetrics().width({"Geneva", 10}, "abc");        // 18 = 3 × 10 × 0.6
#include <array>
#include <cstdint>
#include <optional>

#include <QFont>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include "framework/core/Text.h"

namespace fw {

// A font as the system names it. The name goes through fontFamily (Helvetica
// → DejaVu Sans, …) and the size is in points at 72 per inch, one point one
// pixel; 0 means the name's default size (Fonts.h). Underline changes no
// measure and is carried so the value describes the drawn font completely.
// Spacing is extra points after every character.
struct TextFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double spacing = 0;

    // The pixel size the font gets: the size rounded, at least 1; the
    // default size for 0.
    int pixelSize() const;
    // The Qt font this describes (makeFont plus the spacing).
    QFont toQFont() const;
    // Every field the same. Whoever keeps answers per font is asked again
    // with its own copy of the name, which stands on the kept font's
    // characters (shared, or the same literal): most answers need no
    // comparing of them.
    bool sameAs(const TextFont& o) const {
        return size == o.size && bold == o.bold && italic == o.italic && underline == o.underline &&
               spacing == o.spacing && sameCharacters(name, o.name);
    }
};

// The widths of stretches of one text, for a layout that measures many of
// them (a label's words and the lines it tries): where the measurer adds a
// stretch up from its characters' own advances, the answer comes from sums
// made in one look at the text, and is what width() gives the stretch to the
// bit; every other stretch is for width() to measure.
struct StretchWidths {
    // The width of the characters [from, to) when added up; nothing when
    // they must be measured.
    std::optional<double> of(qsizetype from, qsizetype to) const;

    // Made by the measurer, at each place of the text (0 to its size), over
    // the characters before it: their advances added up (of those that can
    // be); the letters (the low 32 bits) and the characters never added up
    // (the high 32); and the pairs of neighbours not known to add up, in
    // lines without letters (low) and with them (high). A text is far
    // shorter than 2^32 characters.
    QVarLengthArray<double, 64> sums;
    QVarLengthArray<std::uint64_t, 64> counts, unknownPairs;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The advance of the text on one line; line ends are not treated apart.
    // The text may stand on its caller's characters (QString::fromRawData):
    // a measurer that keeps it keeps a copy of its own.
    virtual double width(const TextFont& font, const QString& text) const = 0;
    // From the baseline up to the top of the tallest letters, and down to
    // the bottom of the lowest.
    virtual double ascent(const TextFont& font) const = 0;
    virtual double descent(const TextFont& font) const = 0;
    // Ascent plus descent: the step between the lines fw::Graphics draws.
    virtual double height(const TextFont& font) const = 0;
    // The height plus the font's leading: the distance between lines of a
    // paragraph.
    virtual double lineHeight(const TextFont& font) const = 0;

    // Quick estimates that shape nothing: the characters' own advances added
    // up, without kerning or ligatures. Line breaking starts its exact
    // measures from them instead of shaping a whole paragraph to guess.
    // Nothing when the measurer has no quicker way than width().
    // The estimated width of the text:
    virtual std::optional<double> estimatedWidth(const TextFont&, QStringView) const { return std::nullopt; }
    // How many leading characters of the text stay within width:
    virtual std::optional<qsizetype> estimatedFit(const TextFont&, QStringView, double) const { return std::nullopt; }
    // Fills `out` for the text, or answers false when no stretch of it is
    // added up (every one is measured by width()).
    virtual bool stretchWidths(const TextFont&, QStringView, StretchWidths&) const { return false; }
};

// The installed fonts as Qt measures them (QFontMetricsF of toQFont()).
// Each thread keeps the Qt fonts of the last few fonts it measured and the
// widths of the short texts measured in them, so that layout, which measures
// the same words over and over, shapes each only once; the answers are those
// of a fresh measure.
class QtTextMetrics final : public TextMetrics {
public:
    double width(const TextFont& font, const QString& text) const override;
    double ascent(const TextFont& font) const override;
    double descent(const TextFont& font) const override;
    double height(const TextFont& font) const override;
    double lineHeight(const TextFont& font) const override;
    std::optional<double> estimatedWidth(const TextFont& font, QStringView text) const override;
    std::optional<qsizetype> estimatedFit(const TextFont& font, QStringView text, double width) const override;
    bool stretchWidths(const TextFont& font, QStringView text, StretchWidths& out) const override;
    // Drops what the calling thread keeps, so that the next measures are made
    // afresh (a benchmark of a first reading).
    static void forget();
    // The distinct short texts a font shapes one by one before its pairs of
    // characters are learnt, so that later lines of known pairs are added up
    // from the characters' advances instead of shaped.
    static constexpr qsizetype kShapedBeforeLearning = 16;
};

// While one lives, the calling thread's fonts learn their pairs of characters
// from their first text on: a reader that lays out hundreds of labels in a
// few fonts knows that each font is asked for more than a few texts. The
// answers are the same; only the way to them is shorter.
class MeasuringManyTexts {
public:
    MeasuringManyTexts();
    ~MeasuringManyTexts();
    MeasuringManyTexts(const MeasuringManyTexts&) = delete;
    MeasuringManyTexts& operator=(const MeasuringManyTexts&) = delete;
};

// The same numbers for every font name, bold or italic, from the pixel size
// s alone (tests write them down exactly):
//   width      = characters × (s × 0.6 + spacing)   (characters: UTF-16 units)
//   ascent     = s × 0.8
//   descent    = s × 0.2
//   height     = s
//   lineHeight = s × 1.2
// Each is computed as a whole product divided by 5, so 12 px gives exactly
// the doubles 7.2, 9.6, 2.4, 12 and 14.4.
class FixedTextMetrics final : public TextMetrics {
public:
    double width(const TextFont& font, const QString& text) const override;
    double ascent(const TextFont& font) const override;
    double descent(const TextFont& font) const override;
    double height(const TextFont& font) const override;
    double lineHeight(const TextFont& font) const override;
};

// The process's Qt measurer.
const TextMetrics& qtTextMetrics();
// The measurer system code uses.
const TextMetrics& textMetrics();
// Installs a measurer (not owned; it must outlive its use) and returns the
// one it replaces; null restores the Qt measurer.
const TextMetrics* setTextMetrics(const TextMetrics* metrics);

// Installs a measurer for the life of the scope, then restores the one
// before it.
class ScopedTextMetrics {
public:
    explicit ScopedTextMetrics(const TextMetrics& metrics);
    ~ScopedTextMetrics();
    ScopedTextMetrics(const ScopedTextMetrics&) = delete;
    ScopedTextMetrics& operator=(const ScopedTextMetrics&) = delete;

private:
    const TextMetrics* previous_;
};

} // namespace fw
