// A text run's comparisons, copies, document XML and RTF.
#include <cmath>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/TextScan.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFStyleAttributes.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
// XML 1.0 cannot carry C0 controls but TAB, LF and CR, nor U+FFFE, U+FFFF or
// a lone surrogate: such a text goes into "t" as Base64, in a UTF-8 that
// keeps a lone half (one of a pair cut between two runs) as it is.
bool xmlCannotCarry(const QString& text) {
    // Most characters need no look: the search stops at the others only.
    static constexpr fw::PlainCharacters kPlain{0x20, 0xD800, {0, 0, 0, 0}};
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // The search gives n when no character is left to look at, which ends the loop. The characters
    // it stops at are only candidates: TAB or U+E000, for example, pass all the tests below.
    for (qsizetype i = fw::findNotPlain(p, 0, n, kPlain); i < n; i = fw::findNotPlain(p, i + 1, n, kPlain)) {
        const char16_t c = p[i];
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return true;
        if (c == 0xFFFE || c == 0xFFFF)
            return true;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(p[i + 1]))
                return true;
            // Steps over the second half of a valid pair. Without this the next round would meet
            // the low half by itself and take it for a lone one.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
}

// Undoes what writeRunXML does to the text, in reverse order: Base64 first, then the UTF-8 that
// keeps lone halves. Unless "te" says true, "t" is the text itself.
QString runText(const QString& t, const QString& te) {
    return FTUtilities::stringToBoolean(te) ? fw::decodeUtf8KeepingHalves(fw::decodeBase64(t)) : t;
}
} // namespace

FTStyleRun::FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTStyled(control, element, newId) {
    addKind(kKind);
    // The text comes last, when the base class has already read the character attributes. The
    // other constructor reads the same two attributes from a list, so a change to the format has
    // to be made in both.
    setText(runText(element.getAttribute(QStringLiteral("t")), element.getAttribute(QStringLiteral("te"))));
}

FTStyleRun::FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes,
                       bool newId)
    : FTStyled(control, attributes, newId) {
    addKind(kKind);
    setText(runText(attributes.value(QStringLiteral("t")), attributes.value(QStringLiteral("te"))));
}

// Link targets are compared exactly: two targets that differ only in letter
// case are two links, and merging their runs would lose one of them.
bool FTStyleRun::isSameStyle(const FTStyleRun& o) const {
    // The mark colour counts only for marked runs, but the shadow's numbers count even when
    // neither run has a shadow. A NaN among them equals nothing, not even itself, and would keep
    // two otherwise equal runs apart. The character style id, the original font size and the link
    // colours are not compared.
    const FTObjectExtras &x = extras(), &y = o.extras();
    return marked == o.marked && bold == o.bold && characterSpacing() == o.characterSpacing()
           && fw::sameText(font(), o.font()) && italic == o.italic && fontSize() == o.fontSize()
           && textColor == o.textColor && underline == o.underline && scriptLevel() == o.scriptLevel()
           && (!marked || markColor == o.markColor) && misspelled == o.misspelled
           && strikeThrough == o.strikeThrough && getBackgroundColor() == o.getBackgroundColor()
           && x.colorOpacity == y.colorOpacity && fw::sameExact(x.hyperLink, y.hyperLink)
           && x.hasShadow == y.hasShadow && x.shadowBlur == y.shadowBlur && x.shadowColor == y.shadowColor
           && x.shadowOffset == y.shadowOffset && x.shadowTransparency == y.shadowTransparency
           && x.shadowAngle == y.shadowAngle && x.shadowSize == y.shadowSize;
}

bool FTStyleRun::isSame(const FTObject& other) const {
    // The cast gives null for an item of another type, which is then simply not the same.
    const auto* run = dynamic_cast<const FTStyleRun*>(&other);
    return run && isSameStyle(*run) && fw::sameText(text_, run->text_);
}

// Only what the style defines is tested, so a style that defines nothing matches every run. The
// first difference ends the comparison.
bool FTStyleRun::isSameCharacterStyle(const FTCharacterStyle& s) const {
    // Reals differ only when one is smaller or larger than the other.
    auto differs = [](double a, double b) { return a < b || a > b; };
    if (s.isBackgroundColorDefined() && getBackgroundColor() != s.getBackgroundColor())
        return false;
    if (s.isBoldDefined() && bold != s.getBold())
        return false;
    if (s.isCharacterSpacingDefined() && characterSpacing() != s.getCharacterSpacing())
        return false;
    if (s.isFontNameDefined() && !fw::sameText(font(), s.getFontName()))
        return false;
    if (s.isFontSizeDefined() && fontSize() != s.getFontSize())
        return false;
    if (s.isItalicDefined() && italic != s.getItalic())
        return false;
    if (s.isMarkDefined() && markColor != s.getMarkColor())
        return false;
    if (s.isScriptLevelDefined() && scriptLevel() != s.getScriptLevel())
        return false;
    if (s.isStrikeThroughDefined() && strikeThrough != s.getStrikeThrough())
        return false;
    if (s.isTextColorDefined() && textColor != s.getTextColor())
        return false;
    if (s.isUnderlineDefined() && underline != s.getUnderline())
        return false;
    const FTObjectExtras& x = extras();
    if (s.isOpacityDefined() && differs(x.colorOpacity, s.getOpacity()))
        return false;
    if (s.isShadowDefined()) {
        fw::Color c;
        double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
        // The call fills in the shadow's values and returns whether the shadow is on. When both
        // sides are off the values do not matter.
        const bool on = s.getShadow(c, offset, blur, transparency, angle, size);
        if (on != x.hasShadow)
            return false;
        if (on && (x.shadowColor != c || differs(x.shadowOffset, offset) || differs(x.shadowBlur, blur)
                   || differs(x.shadowTransparency, transparency) || differs(x.shadowAngle, angle)
                   || differs(x.shadowSize, size)))
            return false;
    }
    return true;
}

// Copies the look of this run onto another one. The target's text, mark and background are not
// touched here.
void FTStyleRun::copyStyleData(FTStyleRun& t) const {
    t.bold = bold;
    // The look in one step (the target keeps its character style).
    FTCharacterLook l = t.look();
    l.characterSpacing = characterSpacing();
    l.fontName = font();
    l.fontSize = fontSize();
    l.originalFontSize = originalFontSize();
    l.scriptLevel = scriptLevel();
    // Goes through the target's own checks of font name and size, since the two runs may belong to
    // different controls.
    t.changeLook(l);
    t.italic = italic;
    t.textColor = textColor;
    t.underline = underline;
    t.strikeThrough = strikeThrough;
    t.misspelled = misspelled;
    // The link, its colours, the shadow and the transparency, in one block;
    // the target keeps its own new-window switch and trim side.
    const FTObjectExtras& from = extras();
    // Starts from the target's block, so each field not assigned below keeps the target's value.
    FTObjectExtras e = t.extras();
    e.hyperLink = from.hyperLink;
    e.hyperLinkColor = from.hyperLinkColor;
    e.hyperLinkColorDisabled = from.hyperLinkColorDisabled;
    e.hyperLinkColorRollover = from.hyperLinkColorRollover;
    e.hyperLinkColorVisited = from.hyperLinkColorVisited;
    e.useCustomHyperLinkColor = from.useCustomHyperLinkColor;
    e.noHyperlinkUlNormal = from.noHyperlinkUlNormal;
    e.noHyperlinkUlRollover = from.noHyperlinkUlRollover;
    e.noHyperlinkUlVisited = from.noHyperlinkUlVisited;
    e.noHyperlinkUlDisabled = from.noHyperlinkUlDisabled;
    e.colorOpacity = from.colorOpacity;
    e.storeShadow(shadow());
    t.setExtras(e);
    // changeLook has already reset the target, but before the link, shadow and opacity were
    // stored, so it is done once more.
    t.reset();
}

// Fills a character style from this run. Opacity, shadow, mark and link are not passed on.
void FTStyleRun::copyStyleData(FTCharacterStyle& s) const {
    s.setBold(bold);
    s.setCharacterSpacing(characterSpacing());
    s.setFontName(font());
    s.setFontSize(fontSize());
    s.setItalic(italic);
    s.setTextColor(textColor);
    s.setBackgroundColor(getBackgroundColor());
    s.setUnderline(underline);
    s.setStrikeThrough(strikeThrough);
    s.setScriptLevel(scriptLevel());
}

void FTStyleRun::copyStyleData(const RTFStyleAttributes& a) {
    bold = a.bold;
    italic = a.italic;
    // The look in one step, so that the runs a reader makes share a few.
    FTCharacterLook l = look();
    l.characterSpacing = a.characterSpacing;
    l.characterStyle = a.characterStyle;
    // The font entry may be null; the empty name is then settled by the check in changeLook.
    l.fontName = a.font ? a.font->font : QString();
    l.originalFontSize = double(a.fontSizeInForce());
    l.scriptLevel = a.scriptLevel;
    // A raised or lowered run is shown at 0.66 of its size, cut to a whole number: 12 gives 7.92
    // and so 7. The full size stays in originalFontSize, as FTStyled::changeStyle keeps it.
    l.fontSize = l.scriptLevel != 0 ? fw::toInt64(std::trunc(0.66 * l.originalFontSize)) : a.fontSizeInForce();
    changeLook(l);
    // Starts from the extras already held, so fields that RTF does not give here are kept.
    FTObjectExtras e = extras();
    e.hyperLink = a.hyperlink;
    e.hasShadow = a.shadow;
    const double x = a.shadowX, y = a.shadowY;
    if (x == 0 && y == 0) {
        // Every plain run carries 0, 0, whose angle would be 0 ÷ 0: such
        // runs never compared equal and so never merged.
        e.hasShadow = false;
        e.shadowOffset = 0;
        e.shadowAngle = 0;
    } else {
        // The writer gives x = cos(−angle) · offset and y = sin(−angle) ·
        // offset: the angle of the pair, turned back, from 0 to 360.
        e.shadowOffset = std::round(std::sqrt(x * x + y * y));
        // For x = 3 and y = 4 the offset is 5 and the arc tangent 53 degrees, so the angle is -53
        // and is kept as 307. For y = 0 and a positive x the negation gives a negative zero, which
        // adding 0.0 turns into a plain one.
        const double angle = -std::round(std::atan2(y, x) * 57.2957795131);
        e.shadowAngle = angle < 0 ? angle + 360 : angle + 0.0;
    }
    e.shadowColor = a.shadowColor;
    e.shadowTransparency = std::round(a.shadowOpacity);
    e.shadowBlur = std::round(a.shadowBlur);
    adoptExtras(e);
    FTObject::copyStyleData(a);
}

fw::Ref<FTBase> FTStyleRun::clone() const {
    auto c = fw::Ref<FTStyleRun>::make(parentControl(), false);
    copyTo(*c);
    copyCharacterAttributes(*c);
    // copyCharacterAttributes carries bold, italic and the look but not this flag, so it is copied
    // by hand.
    c->misspelled = misspelled;
    c->setText(text_, length_);
    return c;
}

// One body serves both the node tree and the streaming writer, so the two forms of the document
// carry the same attributes in the same order.
template <class Out> void FTStyleRun::writeRunXML(Out& e) const {
    writeBaseXML(e);
    writeCharacterXML(e);
    if (xmlCannotCarry(text_)) {
        // The flag is written only beside Base64 text. A run holding just U+0001 is the single
        // byte 01 in UTF-8 and is stored as "AQ==".
        e.setAttribute(QStringLiteral("te"), FTUtilities::booleanToString(true));
        e.setAttribute(QStringLiteral("t"), fw::encodeBase64(fw::encodeUtf8KeepingHalves(text_)));
    } else {
        e.setAttribute(QStringLiteral("t"), text_);
    }
}

void FTStyleRun::getXML(fw::XmlDocument& document, fw::XmlNode& parent) const {
    fw::XmlNode e = document.createElement(QStringLiteral("FTStyleRun"));
    writeRunXML(e);
    parent.appendChild(e);
}

void FTStyleRun::writeXML(fw::XmlWriter& writer) const {
    writer.startElement(QStringLiteral("FTStyleRun"));
    // The attributes must be set between the start and the end of the element, while its tag is
    // still open.
    writeRunXML(writer);
    writer.endElement();
}

void FTStyleRun::getRTF(RTFWriter& writer) const {
    // The last argument asks for the run's hyperlink to be written into the group as well.
    writeRTFGroup(writer, text_, true);
}

void FTStyleRun::dump(QStringList& lines) const {
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    lines << QStringLiteral("Style Run") << QString();
    FTObject::dump(lines);
    // Plus binds tighter than the stream operator, so a label joined to its value by plus makes
    // one line, not two. The length shown is that of the string itself, not the length_ member.
    lines << QStringLiteral("text: \"%1\"").arg(text_) << QStringLiteral("text length: %1").arg(text_.size())
          << QStringLiteral("bold: ") + flag(bold) << QStringLiteral("characterSpacing: %1").arg(characterSpacing())
          << QStringLiteral("font: ") + font() << QStringLiteral("italic: ") + flag(italic)
          << QStringLiteral("fontSize: %1").arg(fontSize())
          << QStringLiteral("textColor: ") + FTUtilities::colorToString(textColor)
          << QStringLiteral("underline: ") + flag(underline) << QStringLiteral("scriptLevel: %1").arg(scriptLevel())
          << QStringLiteral("misspelled: ") + flag(misspelled)
          << QStringLiteral("strikeThrough: ") + flag(strikeThrough)
          << QStringLiteral("backgroundColor: ") + FTUtilities::colorToString(getBackgroundColor()) << QString();
}

} // namespace tv
