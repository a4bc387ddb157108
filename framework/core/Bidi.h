#pragma once
// The order a line of mixed directions is shown in, by the Unicode
// bidirectional algorithm as ICU's ubidi gives it: a paragraph's text is
// resolved once, in the base direction its first strong character gives
// (or the one asked for), and each of its lines is cut from it into runs of
// one direction, in the order they stand on the screen from left to right.
//
//   fw::BidiParagraph p(u"שלום 2027 Tavro", fw::TextDirection::RightToLeft);
//   p.lineRuns(0, 15, runs);   // from the left: "Tavro", " ", "2027", then "שלום "
//                              // right to left (characters 10 … 14, 9, 5 … 8, 0 … 4)
//
// Text that holds nothing written right to left is shown in its own order
// in a left-to-right paragraph (mayReorder), so callers ask the algorithm
// only for the lines that need it.
#include <cstdint>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringView>

struct UBiDi;

namespace fw {

enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft, Neutral };

// The direction of the text's first strong character (a letter of a script
// written either way); Neutral when it holds none.
TextDirection firstStrongDirection(QStringView text);

// A right-to-left letter or digit, or an explicit direction mark: what can
// put a line of a left-to-right paragraph out of its own order.
bool reordersCharacter(char32_t c);

// Whether a code point of the text from U+0590 on (where the letters and
// marks written right to left begin; a surrogate pair read whole) meets
// `test`: quick for text below U+0590.
template <class Test> bool anyCodePointFromHebrewOn(QStringView text, Test test) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x0590)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (test(c))
            return true;
    }
    return false;
}

// Whether a line of the text in a left-to-right paragraph can be shown in
// another order than its own: it holds a right-to-left letter or digit, or
// an explicit direction mark. Quick for text below U+0590.
bool mayReorder(QStringView text);

class BidiParagraph {
public:
    // One stretch of a line in one direction: its characters start … start
    // + length − 1 counted from the line's first.
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        bool rightToLeft = false;
    };

    // The paragraph's levels in the base direction (Neutral: the first
    // strong character's, left to right without one).
    BidiParagraph(const QString& text, TextDirection base);
    ~BidiParagraph();
    BidiParagraph(const BidiParagraph&) = delete;
    BidiParagraph& operator=(const BidiParagraph&) = delete;

    bool rightToLeft() const { return rightToLeft_; }
    // The text it was resolved from.
    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    // The runs of the line of `length` characters from `start`, left to
    // right as shown (trailing blanks at the base direction's end); one
    // left-to-right run of the whole line when the algorithm could not run.
    void lineRuns(qsizetype start, qsizetype length, std::vector<Run>& out) const;

private:
    QString text_;
    UBiDi* para_ = nullptr;
    bool rightToLeft_ = false;
};

} // namespace fw
