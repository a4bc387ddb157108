/*
 * Holds a set of character attributes, pairing a value with a Defined flag that tells whether the
 * style has a say in it, and carries them between text runs, RTF styles, XML and other styles. The
 * constructors fill the values and flags from one of these sources; getXML and getRTF write them
 * out again. Writing XML, comparing and merging all go by the flags, so a value whose flag is off
 * may hold anything without effect there. Code that stores a value directly must therefore see to
 * its flag too.
 */
#include "richtext/FTCharacterStyle.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
// The two constants differ only in the top byte. kNone stands for no background, while kWhite is
// handed to stringToColor along with the text of a colour.
const fw::Color kNone = fw::Color::fromValue(0xFFFFFFFF);
const fw::Color kWhite = fw::Color::fromValue(0x00FFFFFF);

// The text is read as a real number and cut towards zero, so 12.7 gives 12 and -1.5 gives -1.
std::int64_t readInteger(const QString& text) {
    return fw::toInt64(std::trunc(FTUtilities::readNumber(text)));
}
} // namespace

FTCharacterStyle::FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const FTStyleRun& run)
    : FTBase(control) {
    // The background is copied field by field: setBackgroundColor(c) would raise the flag even for
    // a run that uses no background.
    backgroundColor = run.getBackgroundColor();
    backgroundColorDefined = run.useBackgroundColor();
    setBold(run.bold);
    setCharacterSpacing(run.characterSpacing());
    setFontName(run.font());
    setFontSize(fw::toInt64(run.fontSize()));
    setItalic(run.italic);
    setStrikeThrough(run.strikeThrough);
    setScriptLevel(run.scriptLevel());
    setTextColor(run.textColor);
    setUnderline(run.underline);
    markColor = run.markColor;
    // The run's one mark switch sets both fields, so an unmarked run leaves the mark undefined and
    // getXML writes neither "mc" nor "mo" for it.
    markOn = run.marked;
    markColorDefined = run.marked;
    // This defines the shadow even when the run has none. Including such a style in another one
    // therefore switches the other's shadow off rather than leaving it alone.
    setShadow(run.hasShadow(), run.shadowColor(), run.shadowOffset(), run.shadowBlur(), run.shadowTransparency(),
              run.shadowAngle(), run.shadowSize());
}

FTCharacterStyle::FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const RTFCharacterStyle& rtf)
    : FTBase(control) {
    // The number comes from the RTF style, not from getNewID. The values and flags below are
    // assigned directly, so an attribute the RTF style leaves undefined keeps its value here but
    // stays undefined.
    id = rtf.getStyleNumber();
    backgroundColor = rtf.getBackgroundColor();
    backgroundColorDefined = rtf.isBackgroundColorDefined();
    bold = rtf.getBold();
    boldDefined = rtf.isBoldDefined();
    fontName = rtf.getFontName();
    fontNameDefined = rtf.isFontNameDefined();
    fontSize = rtf.getFontSize();
    fontSizeDefined = rtf.isFontSizeDefined();
    characterSpacing = rtf.getCharacterSpacing();
    characterSpacingDefined = rtf.isCharacterSpacingDefined();
    italic = rtf.getItalic();
    italicDefined = rtf.isItalicDefined();
    scriptLevel = rtf.getScriptLevel();
    scriptLevelDefined = rtf.isScriptLevelDefined();
    textColor = rtf.getTextColor();
    textColorDefined = rtf.isTextColorDefined();
    underline = rtf.getUnderline();
    underlineDefined = rtf.isUnderlineDefined();
    markColorDefined = false;
    strikeThrough = rtf.getStrikeThrough();
    // Strike-through counts as defined whatever the RTF style says, so a style without it states
    // "not struck through" instead of leaving the matter open.
    strikeThroughDefined = true;
    styleName = rtf.getStyleName();
}

// Takes a fresh id and the name only; the attributes keep their initial state until a setter or
// Include changes them.
FTCharacterStyle::FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const QString& name)
    : FTBase(control), id(FTUtilities::getNewID()), styleName(name) {}

// One reader for both XML constructors: the lookup hides whether the attributes come from a list
// or from a tree element. The keys must match the ones getXML writes, as nothing else ties the two
// together.
template <class Lookup>
void FTCharacterStyle::readAttributes(const Lookup& value) {
    styleName = value(QStringLiteral("n"));
    id = readInteger(value(QStringLiteral("sid")));
    // A stored id moves the id counter past it, so that a style made later
    // never takes the number of one read here.
    FTUtilities::noteLoadedID(id);
    // Empty text means the attribute is absent: its setter is not called and the attribute stays
    // as it was. An attribute that is present but empty is treated the same way.
    auto apply = [&](const QString& key, auto&& set) {
        const QString text = value(key);
        if (!text.isEmpty())
            set(text);
    };
    apply(QStringLiteral("bc"), [&](const QString& t) { setBackgroundColor(FTUtilities::stringToColor(t, kWhite)); });
    apply(QStringLiteral("b"), [&](const QString& t) { setBold(FTUtilities::stringToBoolean(t)); });
    apply(QStringLiteral("f"), [&](const QString& t) { setFontName(t); });
    // Font sizes are whole numbers here, so a stored "10.5" reads as 10.
    apply(QStringLiteral("s"), [&](const QString& t) { setFontSize(readInteger(t)); });
    apply(QStringLiteral("sv"), [&](const QString& t) { setCharacterSpacing(readInteger(t)); });
    apply(QStringLiteral("i"), [&](const QString& t) { setItalic(FTUtilities::stringToBoolean(t)); });
    apply(QStringLiteral("mc"), [&](const QString& t) {
        setMarkColor(FTUtilities::stringToColor(t, kWhite));
        // "mo"="false" keeps a mark that is defined but off.
        const QString on = value(QStringLiteral("mo"));
        // "mo" counts only beside an "mc". When it is absent or true, markOn stays as setMarkColor
        // left it, so this has to come after that call.
        if (!on.isEmpty() && !FTUtilities::stringToBoolean(on))
            markOn = false;
    });
    apply(QStringLiteral("st"), [&](const QString& t) { setStrikeThrough(FTUtilities::stringToBoolean(t)); });
    apply(QStringLiteral("sl"), [&](const QString& t) { setScriptLevel(readInteger(t)); });
    apply(QStringLiteral("tc"), [&](const QString& t) { setTextColor(FTUtilities::stringToColor(t, kWhite)); });
    apply(QStringLiteral("u"), [&](const QString& t) { setUnderline(FTUtilities::stringToBoolean(t)); });
    apply(QStringLiteral("sha"), [&](const QString& t) {
        // The decoded parts go through setShadow rather than into the fields, so their numbers get
        // the same treatment as those from a run and the shadow becomes defined.
        const ShadowValues s = FTObject::decodeShadow(t);
        setShadow(s.on, s.color, s.offset, s.blur, s.transparency, s.angle, s.size);
    });
    // A transparency in percent: one that is not finite reads as absent,
    // one beyond the scale is held to it.
    apply(QStringLiteral("cuto"), [&](const QString& t) {
        const double v = FTUtilities::readNumber(t);
        // Tested before the clamp, which would let a NaN through and turn an infinity into 0 or
        // 100. Of the finite values, 130 is stored as 100 and -5 as 0.
        if (std::isfinite(v))
            setOpacity(std::clamp(v, 0.0, 100.0));
    });
}

FTCharacterStyle::FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control,
                                   const fw::XmlAttributeList& attributes)
    : FTBase(control) {
    readAttributes([&](const QString& key) { return attributes.value(key); });
}

FTCharacterStyle::FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element)
    : FTBase(control) {
    // The element is only read during this call; the style keeps no reference to it.
    readAttributes([&](const QString& key) { return element.getAttribute(key); });
}

// Makes a separate style from the source: it gets an id of its own, and an empty name means the
// source's name is kept. The base is built from the source's control, not copied, so the host's
// tag does not come along. Since the base reads the control's document, a source whose control is
// gone raises NilObjectException.
FTCharacterStyle::FTCharacterStyle(const FTCharacterStyle& source, const QString& name)
    : FTBase(source.parentControl()), id(FTUtilities::getNewID()),
      styleName(name.isEmpty() ? source.styleName : name) {
    backgroundColor = source.backgroundColor;
    // Flags are copied beside their values instead of going through the setters, so what the
    // source leaves undefined is not turned into a definite choice here.
    backgroundColorDefined = source.backgroundColorDefined;
    bold = source.bold;
    boldDefined = source.boldDefined;
    fontName = source.fontName;
    fontNameDefined = source.fontNameDefined;
    fontSize = source.fontSize;
    fontSizeDefined = source.fontSizeDefined;
    characterSpacing = source.characterSpacing;
    characterSpacingDefined = source.characterSpacingDefined;
    italic = source.italic;
    italicDefined = source.italicDefined;
    scriptLevel = source.scriptLevel;
    scriptLevelDefined = source.scriptLevelDefined;
    textColor = source.textColor;
    textColorDefined = source.textColorDefined;
    underline = source.underline;
    underlineDefined = source.underlineDefined;
    markColor = source.markColor;
    markColorDefined = source.markColorDefined;
    shadowHas = source.shadowHas;
    shadowColor = source.shadowColor;
    shadowOffset = source.shadowOffset;
    shadowBlur = source.shadowBlur;
    shadowTransparency = source.shadowTransparency;
    shadowAngle = source.shadowAngle;
    shadowSize = source.shadowSize;
    shadowDefined = source.shadowDefined;
}

// The flag decides, not the field: the constructor from RTF can leave a colour in the field with
// its flag off, and callers then get kNone.
fw::Color FTCharacterStyle::getBackgroundColor() const {
    return backgroundColorDefined ? backgroundColor : kNone;
}

void FTCharacterStyle::setBackgroundColor(fw::Color c) {
    backgroundColor = c;
    backgroundColorDefined = true;
}

// Withdraws the background, so the style has no say in it. That differs from
// setBackgroundColor(kNone), which defines "no background": getXML writes that one and Include
// passes it on.
void FTCharacterStyle::setBackgroundColor() {
    backgroundColor = kNone;
    backgroundColorDefined = false;
}

void FTCharacterStyle::makeFontBigger() {
    // The sum is made in double, so even the largest Int64 cannot overflow. 12 becomes 13, 1000
    // stays, and a size already above 1000 comes down to it.
    fontSize = fw::toInt64(std::trunc(std::min(double(fontSize) + 1, 1000.0)));
}

void FTCharacterStyle::makeFontSmaller() {
    // The size never falls below 1: 12 becomes 11, while 1 stays 1 and 0 becomes 1.
    fontSize = fw::toInt64(std::trunc(std::max(double(fontSize) - 1, 1.0)));
}

// The five numbers pass through storedShadowNumber, so every shadow set here is kept in that form.
// A call with has false still defines the shadow, as one that is explicitly off.
void FTCharacterStyle::setShadow(bool has, fw::Color color, double offset, double blur, double transparency,
                                 double angle, double size) {
    shadowHas = has;
    shadowColor = color;
    shadowOffset = FTUtilities::storedShadowNumber(offset);
    shadowBlur = FTUtilities::storedShadowNumber(blur);
    shadowTransparency = FTUtilities::storedShadowNumber(transparency);
    shadowAngle = FTUtilities::storedShadowNumber(angle);
    shadowSize = FTUtilities::storedShadowNumber(size);
    shadowDefined = true;
}

// Defines the shadow here even if the other style leaves its own undefined, so a caller that cares
// has to check other.shadowDefined first, as Include does.
void FTCharacterStyle::setShadow(const FTCharacterStyle& other) {
    setShadow(other.shadowHas, other.shadowColor, other.shadowOffset, other.shadowBlur, other.shadowTransparency,
              other.shadowAngle, other.shadowSize);
}

// The result tells whether the shadow is on, not whether it is defined. The outputs are filled in
// either case.
bool FTCharacterStyle::getShadow(fw::Color& color, double& offset, double& blur, double& transparency,
                                 double& angle, double& size) const {
    color = shadowColor;
    offset = shadowOffset;
    blur = shadowBlur;
    transparency = shadowTransparency;
    angle = shadowAngle;
    size = shadowSize;
    return shadowHas;
}

// Sets plain values rather than withdrawing the attributes: the background, for one, ends up
// defined as none, so including this style clears the background of another. Font name, size,
// mark, shadow and opacity are left as they are.
void FTCharacterStyle::setPlain() {
    setBackgroundColor(kNone);
    setBold(false);
    setCharacterSpacing(0);
    setItalic(false);
    setStrikeThrough(false);
    setScriptLevel(0);
    setTextColor(fw::Color::fromValue(0));
    setUnderline(false);
}

// Name and id are written in any case, the other attributes only when defined. Bold that is
// defined as false thus gives a "b" attribute, while undefined bold gives none, and readAttributes
// can tell the two apart.
void FTCharacterStyle::getXML(fw::XmlNode& e) const {
    auto set = [&](const QString& key, const QString& value) { e.setAttribute(key, value); };
    set(QStringLiteral("n"), styleName);
    set(QStringLiteral("sid"), fw::str(id));
    if (backgroundColorDefined)
        set(QStringLiteral("bc"), FTUtilities::colorToString(backgroundColor));
    if (boldDefined)
        set(QStringLiteral("b"), FTUtilities::booleanToString(bold));
    if (characterSpacingDefined)
        set(QStringLiteral("sv"), fw::str(characterSpacing));
    if (fontNameDefined)
        set(QStringLiteral("f"), fontName);
    if (fontSizeDefined)
        set(QStringLiteral("s"), fw::str(fontSize));
    if (italicDefined)
        set(QStringLiteral("i"), FTUtilities::booleanToString(italic));
    if (markColorDefined) {
        set(QStringLiteral("mc"), FTUtilities::colorToString(markColor));
        // "mo" is written only for a mark that is off; its absence stands for a mark that is on.
        if (!markOn)
            set(QStringLiteral("mo"), FTUtilities::booleanToString(false));
    }
    if (scriptLevelDefined)
        set(QStringLiteral("sl"), fw::str(scriptLevel));
    if (strikeThroughDefined)
        set(QStringLiteral("st"), FTUtilities::booleanToString(strikeThrough));
    if (textColorDefined)
        set(QStringLiteral("tc"), FTUtilities::colorToString(textColor));
    if (underlineDefined)
        set(QStringLiteral("u"), FTUtilities::booleanToString(underline));
    if (shadowDefined)
        set(QStringLiteral("sha"), FTObject::encodeShadow(shadowHas, shadowColor, shadowOffset, shadowBlur, shadowTransparency,
                                          shadowAngle, shadowSize));
    if (opacityDefined)
        set(QStringLiteral("cuto"), fw::str(FTUtilities::requireFinite(opacity, "opacity")));
}

// With a paragraph style the attributes go into that object and nothing is added to the writer.
// With null a character style under this style's name is made, filled and then added.
void FTCharacterStyle::getRTF(RTFWriter& writer, RTFParagraphStyle* paragraphStyle) const {
    fw::Ref<RTFCharacterStyle> made;
    RTFCharacterStyle* target = paragraphStyle;
    if (!target) {
        made = fw::Ref<RTFCharacterStyle>::make(styleName);
        // target is a bare pointer; made keeps the new style alive until the writer is given it.
        target = made.get();
    }
    target->setBold(bold);
    target->setCharacterSpacing(characterSpacing);
    target->setFontName(fontName);
    target->setFontSize(fontSize);
    target->setItalic(italic);
    target->setStrikeThrough(strikeThrough);
    target->setUnderline(underline);
    // A style's own colours only: a transparent one stands for no colour
    // (the text's default, no background), which RTF says by saying none;
    // written, it would be white.
    if (backgroundColorDefined && !backgroundColor.isTransparent())
        target->setBackgroundColor(backgroundColor);
    if (textColorDefined && !textColor.isTransparent())
        target->setTextColor(textColor);
    // made is set only when no paragraph style was passed in. The style is handed over last, once
    // its attributes are complete.
    if (made)
        writer.addCharacterStyle(made);
}

// Compares attributes only; ids and style names play no part.
bool FTCharacterStyle::isSameStyle(const FTCharacterStyle& o) const {
    // The flags must agree, and the values count only when both are defined. Two styles with
    // undefined bold match even if one holds true and the other false.
    auto same = [](bool da, bool db, auto a, auto b) { return da == db && (!da || a == b); };
    if (!same(backgroundColorDefined, o.backgroundColorDefined, backgroundColor, o.backgroundColor))
        return false;
    if (!same(boldDefined, o.boldDefined, bold, o.bold))
        return false;
    // Font names go through sameText instead of ==, so "Arial" and "arial" are the same font.
    if (fontNameDefined != o.fontNameDefined || (fontNameDefined && !fw::sameText(fontName, o.fontName)))
        return false;
    if (!same(fontSizeDefined, o.fontSizeDefined, fontSize, o.fontSize))
        return false;
    if (!same(characterSpacingDefined, o.characterSpacingDefined, characterSpacing, o.characterSpacing))
        return false;
    if (!same(italicDefined, o.italicDefined, italic, o.italic))
        return false;
    if (!same(markColorDefined, o.markColorDefined, markColor, o.markColor))
        return false;
    if (!same(scriptLevelDefined, o.scriptLevelDefined, scriptLevel, o.scriptLevel))
        return false;
    if (!same(textColorDefined, o.textColorDefined, textColor, o.textColor))
        return false;
    if (!same(underlineDefined, o.underlineDefined, underline, o.underline))
        return false;
    if (!same(strikeThroughDefined, o.strikeThroughDefined, strikeThrough, o.strikeThrough))
        return false;
    if (!same(opacityDefined, o.opacityDefined, opacity, o.opacity))
        return false;
    if (shadowDefined != o.shadowDefined)
        return false;
    return !shadowDefined
           || (shadowAngle == o.shadowAngle && shadowBlur == o.shadowBlur && shadowColor == o.shadowColor
               && shadowOffset == o.shadowOffset && shadowTransparency == o.shadowTransparency
               && shadowSize == o.shadowSize);
}

// Lays the other style over this one: what o defines wins, what it leaves undefined stays. A bold
// style of size 12 that includes one defining only size 14 becomes bold at size 14.
void FTCharacterStyle::Include(const FTCharacterStyle& o) {
    if (o.backgroundColorDefined)
        setBackgroundColor(o.backgroundColor);
    if (o.boldDefined)
        setBold(o.bold);
    if (o.fontNameDefined)
        setFontName(o.fontName);
    if (o.fontSizeDefined)
        setFontSize(o.fontSize);
    if (o.characterSpacingDefined)
        setCharacterSpacing(o.characterSpacing);
    if (o.italicDefined)
        setItalic(o.italic);
    if (o.markColorDefined)
        setMarkColor(o.markColor);
    if (o.scriptLevelDefined)
        setScriptLevel(o.scriptLevel);
    if (o.textColorDefined)
        setTextColor(o.textColor);
    if (o.underlineDefined)
        setUnderline(o.underline);
    // The check is needed, since setShadow(o) would define the shadow here even when o leaves it
    // undefined.
    if (o.shadowDefined)
        setShadow(o);
}

void FTCharacterStyle::Include(const QString& name) {
    // The document is held weakly by the base; this reference keeps it alive until the lookup and
    // the merge are done.
    const auto d = doc();
    // Thrown when no document was set or it is gone. The message names this style, not the one
    // asked for.
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The style \"%1\" has no document").arg(styleName));
    // A name the document does not know changes nothing and raises no error.
    if (const auto other = d->getCharacterStyleByName(name))
        Include(*other);
}

} // namespace tv
