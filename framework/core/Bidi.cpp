/*
 * Answers direction questions about text and cuts paragraphs into visual runs through ICU. The
 * constructor resolves the whole paragraph once into para_, and lineRuns then takes each line from
 * that result. When ICU fails at either stage, the line comes back as one left-to-right run.
 */
#include "framework/core/Bidi.h"

#include <unicode/ubidi.h>

#include <QChar>

namespace fw {

TextDirection firstStrongDirection(QStringView text) {
    if (text.isEmpty())
        return TextDirection::Neutral;
    switch (ubidi_getBaseDirection(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()))) {
    case UBIDI_LTR:
        return TextDirection::LeftToRight;
    case UBIDI_RTL:
        return TextDirection::RightToLeft;
    default:
        return TextDirection::Neutral;
    }
}

bool reordersCharacter(char32_t c) {
    if (c < 0x0590)
        return false;
    // European digits are not listed: "2027" alone keeps its order in a left-to-right paragraph,
    // while Arabic-Indic digits count.
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool mayReorder(QStringView text) { return anyCodePointFromHebrewOn(text, reordersCharacter); }

BidiParagraph::BidiParagraph(const QString& text, TextDirection base) : text_(text) {
    // Text without a strong character stays Neutral here, which makes the paragraph left to right.
    if (base == TextDirection::Neutral)
        base = firstStrongDirection(text_);
    rightToLeft_ = base == TextDirection::RightToLeft;
    UErrorCode error = U_ZERO_ERROR;
    para_ = ubidi_openSized(int32_t(text_.size()), 0, &error);
    // ICU keeps a pointer to these characters instead of copying them, so text_ must stay
    // unchanged as long as para_ is in use.
    if (U_SUCCESS(error))
        ubidi_setPara(para_, reinterpret_cast<const UChar*>(text_.utf16()), int32_t(text_.size()),
                      rightToLeft_ ? 1 : 0, nullptr, &error);
    if (U_FAILURE(error) && para_) {
        ubidi_close(para_);
        // A null para_ is what tells lineRuns to fall back.
        para_ = nullptr;
    }
}

BidiParagraph::~BidiParagraph() {
    if (para_)
        ubidi_close(para_);
}

void BidiParagraph::lineRuns(qsizetype start, qsizetype length, std::vector<Run>& out) const {
    out.clear();
    if (length <= 0)
        return;
    const auto whole = [&] { out.assign(1, Run{0, length, false}); };
    if (!para_ || start < 0 || start + length > text_.size()) {
        whole();
        return;
    }
    // One line object for the thread, its memory reused line after line.
    struct Line {
        UBiDi* bidi = ubidi_open();
        ~Line() {
            if (bidi)
                ubidi_close(bidi);
        }
    };
    thread_local Line line;
    UErrorCode error = U_ZERO_ERROR;
    if (line.bidi)
        ubidi_setLine(para_, int32_t(start), int32_t(start + length), line.bidi, &error);
    const int32_t count = line.bidi && U_SUCCESS(error) ? ubidi_countRuns(line.bidi, &error) : 0;
    if (!line.bidi || U_FAILURE(error)) {
        whole();
        return;
    }
    out.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t from = 0, n = 0;
        // ICU counts from within the line, so a line cut at start 5 still has its first character
        // at 0.
        const UBiDiDirection d = ubidi_getVisualRun(line.bidi, i, &from, &n);
        out.push_back(Run{from, n, d == UBIDI_RTL});
    }
}

} // namespace fw
