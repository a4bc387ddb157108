// The stylesheet: every style written once as an entry of the
// "{\stylesheet" group, and again, as its number and all its formatting
// words, wherever a paragraph or a run names it. Paragraph styles are
// numbered from 0, character styles after them, afresh at each getRTF.
//
// No word that switches an attribute off is written: a false flag writes
// nothing. Names are escaped and lose ";", which would end the entry.
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

// Shared tail of both getAttributes overloads, so a style's entry and the runs naming it carry the
// same words. Fonts and colours go out as table numbers, so the tables have to be collected before
// this runs.
void RTFWriter::appendCharacterWords(const RTFCharacterStyle& s, QString& out) const {
    if (!s.getFontName().isEmpty())
        appendFontWord(out, s.getFontName());
    // RTF counts font sizes in half-points: 12 becomes \fs24. Zero or less writes no size, leaving
    // the one already in force.
    if (s.getFontSize() > 0)
        appendWord(out, QLatin1StringView("\\fs"), s.getFontSize() * 2);
    if (s.getBold())
        out += QLatin1StringView("\\b ");
    // Dividing as double keeps the fraction until appendWhole rounds: 5 gives \expndtw12, and 1
    // gives 2.4, written as 2. Exactly one of the two words is written, so the result is never
    // empty.
    if (s.getCharacterSpacing() != 0)
        appendWhole(out, QLatin1StringView("\\expndtw"), double(s.getCharacterSpacing()) / 100 * 240, "character spacing");
    else
        out += QLatin1StringView("\\kerning0 ");
    if (s.getItalic())
        out += QLatin1StringView("\\i ");
    if (s.getUnderline())
        out += QLatin1StringView("\\ul ");
    if (s.getStrikeThrough())
        out += QLatin1StringView("\\strike ");
    // The defined flag is asked rather than the value, since black is a colour a style may set.
    if (s.isTextColorDefined())
        appendColorWord(out, QLatin1StringView("\\cf"), s.getTextColor());
    if (s.isBackgroundColorDefined())
        appendColorWord(out, QLatin1StringView("\\cb"), s.getBackgroundColor());
    // The flag decides, not the shadow's value; blur, opacity and angle
    // have no words here.
    if (s.isShadowDefined()) {
        out += QLatin1StringView("\\shad ");
        // An offset of 1.5 becomes \shadx30.
        appendWhole(out, QLatin1StringView("\\shadx"), s.getShadowOffset() * 20, "shadow offset");
        appendColorWord(out, QLatin1StringView("\\shadc"), s.getShadowColor());
    }
}

QString RTFWriter::getAttributes(const RTFCharacterStyle& style) const {
    QString out;
    appendCharacterWords(style, out);
    return out;
}

QString RTFWriter::getAttributes(const RTFParagraphStyle& s) const {
    QString out;
    // An undefined alignment writes nothing; a defined one other than 2 or 3 is written as left.
    if (s.isAlignmentDefined()) {
        switch (s.getAlignment()) {
        case 2:
            out += QLatin1StringView("\\qc ");
            break;
        case 3:
            out += QLatin1StringView("\\qr ");
            break;
        default:
            out += QLatin1StringView("\\ql ");
            break;
        }
    }
    // Indent and margins go by their defined flag, so a set zero is still written, as \fi0. The
    // spaces before and after go by value, and zero writes nothing. A NaN differs from zero, so it
    // still reaches appendTwips and is refused there.
    if (s.isFirstIndentDefined())
        appendTwips(out, QLatin1StringView("\\fi"), s.getFirstIndent(), "first-line indent");
    if (s.getBeforeSpace() != 0)
        appendTwips(out, QLatin1StringView("\\sb"), s.getBeforeSpace(), "space before");
    if (s.getAfterSpace() != 0)
        appendTwips(out, QLatin1StringView("\\sa"), s.getAfterSpace(), "space after");
    if (s.isLeftMarginDefined())
        appendTwips(out, QLatin1StringView("\\li"), s.getLeftMargin(), "left margin");
    if (s.isRightMarginDefined())
        appendTwips(out, QLatin1StringView("\\ri"), s.getRightMargin(), "right margin");
    // 1.5 lines become \sl360. The \slmult1 makes readers take that as a multiple of single
    // spacing; without it they would read a height in twips.
    if (s.getLineSpacing() != 0) {
        appendWhole(out, QLatin1StringView("\\sl"), s.getLineSpacing() * 240, "line spacing");
        out += QLatin1StringView("\\slmult1 ");
    }
    appendCharacterWords(s, out);
    return out;
}

void RTFWriter::writeStylesheet() {
    if (paragraphStyles_.empty() && characterStyles_.empty())
        return;
    rtfData_.append(QStringLiteral("\n{\\stylesheet "));
    // One counter runs through both loops: two paragraph styles and one character style get \s0,
    // \s1 and \cs2.
    std::int64_t n = 0;
    for (const auto& s : paragraphStyles_) {
        // The number is kept in the shared style object and has to be set before the entry is
        // written. getParagraphStyle and getCharacterStyle read it later, so paragraphs must be
        // written after the stylesheet.
        s->setStyleNumber(n++);
        writeParagraphStyle(*s);
    }
    for (const auto& s : characterStyles_) {
        s->setStyleNumber(n++);
        writeCharacterStyle(*s);
    }
    rtfData_.append(QStringLiteral("}"));
}

void RTFWriter::writeParagraphStyle(const RTFParagraphStyle& style) {
    QString t = QStringLiteral("\n{\\s") + QString::number(style.getStyleNumber()) + QLatin1Char(' ');
    t += getAttributes(style);
    // The blank ending the last control word is its delimiter and no part of the name, so the name
    // can follow directly.
    appendEscaped(t, style.getStyleName(), TextKind::Name);
    t += QLatin1StringView(";}");
    rtfData_.append(t);
}

void RTFWriter::writeCharacterStyle(const RTFCharacterStyle& style) {
    // \* lets a reader that doesn't know \cs skip the group, and \additive puts the style on top
    // of the paragraph's formatting. Both belong to the entry alone; runs get only \csN and the
    // words.
    QString t = QStringLiteral("\n{\\*\\cs") + QString::number(style.getStyleNumber())
                + QLatin1StringView(" \\additive ");
    t += getAttributes(style);
    appendEscaped(t, style.getStyleName(), TextKind::Name);
    t += QLatin1StringView(";}");
    rtfData_.append(t);
}

void RTFWriter::addCharacterStyle(const fw::Ref<RTFCharacterStyle>& style) {
    characterStyles_.push_back(style);
    // The name index is updated after the push, from the list that already holds the new style.
    characterStyleNames_.appended(characterStyles_);
}

void RTFWriter::addParagraphStyle(const fw::Ref<RTFParagraphStyle>& style) {
    paragraphStyles_.push_back(style);
    paragraphStyleNames_.appended(paragraphStyles_);
}

QString RTFWriter::getParagraphStyle(const QString& name) const {
    const auto s = paragraphStyleNames_.named(paragraphStyles_, name);
    // The formatting words are repeated after the number because RTF readers don't apply a style's
    // formatting from \sN alone.
    return s ? QStringLiteral("\\s") + QString::number(s->getStyleNumber()) + QLatin1Char(' ') + getAttributes(*s)
             : QString();
}

QString RTFWriter::getCharacterStyle(const QString& name) const {
    const auto s = characterStyleNames_.named(characterStyles_, name);
    return s ? QStringLiteral("\\cs") + QString::number(s->getStyleNumber()) + QLatin1Char(' ') + getAttributes(*s)
             : QString();
}

RTFContext::Toggles RTFWriter::styleToggles(const QString& name, bool paragraphStyle) const {
    // A paragraph style is read through its character style base, so the same four flags serve
    // both kinds.
    const RTFCharacterStyle* s = paragraphStyle ? paragraphStyleNames_.named(paragraphStyles_, name)
                                                : characterStyleNames_.named(characterStyles_, name);
    if (!s)
        return {};
    return {s->getBold(), s->getItalic(), s->getUnderline(), s->getStrikeThrough()};
}

} // namespace tv
