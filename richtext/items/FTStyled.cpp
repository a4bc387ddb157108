#include "richtext/items/FTStyled.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTStyleWalk.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
std::int64_t truncated(double v) {
    return std::isfinite(v) ? fw::toInt64(std::trunc(v)) : 0;
}
} // namespace

QString FTStyled::font() const {
    if (fontName_.isEmpty()) {
        if (const auto c = parentControl())
            fontName_ = c->checkFontName(QString());
    }
    return fontName_;
}

QString FTStyled::checkedFontName(const QString& name) const {
    const auto c = parentControl();
    return c ? c->checkFontName(name) : name.trimmed();
}

void FTStyled::setFont(const QString& name) { fontName_ = checkedFontName(name); }

std::int64_t FTStyled::fontSize() const {
    if (fontSize_ < 1) {
        if (const auto c = parentControl())
            fontSize_ = truncated(c->DefaultFontSize());
    }
    return fontSize_;
}

std::int64_t FTStyled::checkedFontSize(std::int64_t size) const {
    if (size > 0)
        return size;
    const auto c = parentControl();
    return c ? truncated(c->DefaultFontSize()) : 0;
}

void FTStyled::setFontSize(std::int64_t size) {
    fontSize_ = checkedFontSize(size);
    reset();
}

void FTStyled::changeStyle(std::int64_t code, bool on) {
    FTObject::changeStyle(code, on);
    switch (code) {
    case 0:
        // Plain also ends a superscript or subscript, so the size it had
        // before comes back (the reduced size used to stay).
        if (scriptLevel != 0 && originalFontSize >= 1)
            fontSize_ = truncated(originalFontSize);
        bold = false;
        italic = false;
        characterSpacing = 0;
        scriptLevel = 0;
        break;
    case 1:
        bold = on;
        break;
    case 2:
        italic = on;
        break;
    case 5:
    case 6: {
        const std::int64_t level = code == 5 ? 1 : -1;
        if (scriptLevel == 0)
            originalFontSize = double(fontSize_);
        if (on) {
            scriptLevel = level;
            fontSize_ = truncated(0.66 * originalFontSize);
        } else {
            scriptLevel = 0;
            fontSize_ = truncated(originalFontSize);
        }
        break;
    }
    default:
        break;
    }
    reset();
}

void FTStyled::changeCharacterStyle(std::int64_t id) {
    if (id == -1)
        return;
    fw::Ref<FTCharacterStyle> style;
    if (const auto d = doc())
        style = id == 0 ? d->createUndoCharacterStyle(*this) : d->getCharacterStyle(id);
    characterStyle = id;
    updateWithStyle(style.get());
}

// The shared attributes (background, opacity, shadow), then the character
// attributes.
template <class Step>
void FTStyled::walkStyle(const FTCharacterStyle& style, Step& step) {
    walkObjectStyle(style, step);
    if (style.isBoldDefined())
        step(bold, style.getBold());
    if (style.isCharacterSpacingDefined())
        step(characterSpacing, style.getCharacterSpacing());
    if (style.isItalicDefined())
        step(italic, style.getItalic());
    if (style.isUnderlineDefined())
        step(underline, style.getUnderline());
    if (style.isStrikeThroughDefined())
        step(strikeThrough, style.getStrikeThrough());
    if (style.isScriptLevelDefined())
        step(scriptLevel, style.getScriptLevel());
    if (style.isFontNameDefined())
        step(fontName_, checkedFontName(style.getFontName()));
    if (style.isFontSizeDefined())
        step(fontSize_, checkedFontSize(style.getFontSize()));
    if (style.isTextColorDefined())
        step(textColor, style.getTextColor());
    bool on = false;
    if (style.isMarkDefined(on)) {
        step(marked, on);
        step(markColor, style.getMarkColor());
    }
}

void FTStyled::updateWithStyle(const FTCharacterStyle* style) {
    if (!style)
        return;
    styleWalk::Assign assign;
    walkStyle(*style, assign);
    reset();
}

bool FTStyled::keepsStyle(const FTCharacterStyle& style) const {
    styleWalk::Compare compare;
    // The comparing step reads the fields only.
    const_cast<FTStyled*>(this)->walkStyle(style, compare);
    return !compare.differs;
}

void FTStyled::checkScale(double scale) {
    // An unordered comparison (NaN) counts as equal.
    if (scale < textCacheScale_ || scale > textCacheScale_) {
        reset();
        textCacheScale_ = scale;
    }
}

// A line asks every piece for both: measuring one measures the other.
double FTStyled::Event_Ascent(double scale) {
    checkScale(scale);
    if (!(textAscent_ > -1))
        FTUtilities::getStringAscentAndHeight(*this, scale, textAscent_, textHeight_);
    return textAscent_;
}

double FTStyled::Event_Height(double scale) {
    checkScale(scale);
    if (!(textHeight_ > -1))
        FTUtilities::getStringAscentAndHeight(*this, scale, textAscent_, textHeight_);
    return textHeight_;
}

double FTStyled::getOriginalAscent(double scale) {
    const std::int64_t before = fontSize();
    setFontSize(truncated(originalFontSize));
    const double a = std::trunc(FTUtilities::getStringAscent(*this, scale));
    setFontSize(before);
    return a;
}

double FTStyled::getOriginalDescent(double scale) {
    const std::int64_t before = fontSize();
    setFontSize(truncated(originalFontSize));
    const double d =
        std::trunc(FTUtilities::getStringHeight(*this, scale) - FTUtilities::getStringAscent(*this, scale));
    setFontSize(before);
    return d;
}

void FTStyled::reset() {
    FTObject::reset();
    textAscent_ = -1;
    textHeight_ = -1;
}

// --- the character attributes of the document XML ----------------------------------------------

template <class Lookup>
void FTStyled::readCharacterAttributes(const Lookup& value) {
    using FTUtilities::stringToBoolean;
    bold = stringToBoolean(value(QStringLiteral("b")));
    characterSpacing = truncated(FTUtilities::readNumber(value(QStringLiteral("sv"))));
    setFont(value(QStringLiteral("f")));
    italic = stringToBoolean(value(QStringLiteral("i")));
    setFontSize(truncated(FTUtilities::readNumber(value(QStringLiteral("s")))));
    const double os = FTUtilities::readNumber(value(QStringLiteral("os")));
    originalFontSize = std::isfinite(os) ? os : 0;
    characterStyle = truncated(FTUtilities::readNumber(value(QStringLiteral("cs"))));
}

FTStyled::FTStyled(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTObject(control, element, newId) {
    addKind(kKind);
    auto value = [&](const QString& key) { return element.getAttribute(key); };
    readCharacterAttributes(value);
    if (FTUtilities::stringToBoolean(value(QStringLiteral("sps"))))
        scriptLevel = 1;
    else if (FTUtilities::stringToBoolean(value(QStringLiteral("sbs"))))
        scriptLevel = -1;
}

FTStyled::FTStyled(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes,
                   bool newId)
    : FTObject(control, attributes, newId) {
    addKind(kKind);
    using FTUtilities::stringToBoolean;
    using FTUtilities::stringToColor;
    auto value = [&](const QString& key) { return attributes.value(key); };
    readCharacterAttributes(value);
    // This form reads the link and shadow attributes again, with the
    // control's link colours as their defaults.
    const auto c = this->control();
    FTObjectExtras e = extras();
    e.hyperLink = value(QStringLiteral("cushl"));
    e.hyperLinkColor = stringToColor(value(QStringLiteral("cushlc")), c->defaultHyperLinkColor());
    e.hyperLinkColorRollover = stringToColor(value(QStringLiteral("cushlcr")), c->defaultHyperLinkColorRollover());
    e.hyperLinkColorVisited = stringToColor(value(QStringLiteral("cushlcv")), c->defaultHyperLinkColorVisited());
    e.hyperLinkColorDisabled = stringToColor(value(QStringLiteral("cushlcd")), c->defaultHyperLinkColorDisabled());
    e.useCustomHyperLinkColor = stringToBoolean(value(QStringLiteral("cushlucc")));
    e.noHyperlinkUlNormal = stringToBoolean(value(QStringLiteral("cushuln")));
    e.noHyperlinkUlRollover = stringToBoolean(value(QStringLiteral("cushulr")));
    e.noHyperlinkUlVisited = stringToBoolean(value(QStringLiteral("cushulv")));
    e.noHyperlinkUlDisabled = stringToBoolean(value(QStringLiteral("cushuld")));
    adoptExtras(e);
    if (stringToBoolean(value(QStringLiteral("sps"))))
        scriptLevel = 1;
    else if (stringToBoolean(value(QStringLiteral("sbs"))))
        scriptLevel = -1;
}

template <class Out> void FTStyled::writeCharacterXML(Out& element) const {
    using FTUtilities::booleanToString;
    if (characterStyle != 0)
        element.setAttribute(QStringLiteral("cs"), fw::str(double(characterStyle)));
    if (bold)
        element.setAttribute(QStringLiteral("b"), booleanToString(true));
    if (characterSpacing != 0)
        element.setAttribute(QStringLiteral("sv"), fw::str(double(characterSpacing)));
    if (italic)
        element.setAttribute(QStringLiteral("i"), booleanToString(true));
    if (scriptLevel > 0)
        element.setAttribute(QStringLiteral("sps"), booleanToString(true));
    if (scriptLevel < 0)
        element.setAttribute(QStringLiteral("sbs"), booleanToString(true));
    element.setAttribute(QStringLiteral("f"), font());
    element.setAttribute(QStringLiteral("s"), fw::str(double(fontSize())));
    if (originalFontSize != 0 && std::isfinite(originalFontSize))
        element.setAttribute(QStringLiteral("os"), fw::str(originalFontSize));
}

template void FTStyled::writeCharacterXML(fw::XmlNode&) const;
template void FTStyled::writeCharacterXML(fw::XmlWriter&) const;

void FTStyled::getCharacterXML(fw::XmlNode& element) const {
    writeCharacterXML(element);
}

void FTStyled::writeRTFGroup(RTFWriter& writer, const QString& text, bool withLink) const {
    writer.startGroup();
    if (characterStyle != 0) {
        const auto d = control()->getDoc();
        if (const auto style = d ? d->getCharacterStyle(characterStyle) : fw::Ref<FTCharacterStyle>())
            writer.setCharacterStyle(style->getStyleName());
    }
    writer.setFont(font());
    writer.setFontSize(fontSize());
    if (bold)
        writer.setBold();
    writer.setCharacterSpacing(characterSpacing);
    if (italic)
        writer.setItalic();
    if (scriptLevel > 0)
        writer.setSuperscript(truncated(originalFontSize));
    else if (scriptLevel < 0)
        writer.setSubscript(truncated(originalFontSize));
    if (withLink && !hyperLink().isEmpty())
        writer.setHyperLink(hyperLink());
    FTObject::getRTF(writer);
    writer.setText(text);
    writer.endGroup();
}

void FTStyled::copyCharacterAttributes(FTStyled& target) const {
    target.bold = bold;
    target.characterSpacing = characterSpacing;
    // A name this item's control has checked stands as it is for an item
    // of the same control (the check leaves a checked name alone).
    if (target.parentControl() == parentControl())
        target.fontName_ = font();
    else
        target.setFont(font());
    target.setFontSize(fontSize());
    target.italic = italic;
    target.originalFontSize = originalFontSize;
    target.scriptLevel = scriptLevel;
    target.characterStyle = characterStyle;
}

} // namespace tv
