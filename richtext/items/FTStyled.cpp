/*
 * Keeps the character attributes of styled items, moves them to and from document XML, writes them
 * as RTF and applies character styles to them. Font, size, spacing, script level and style id sit
 * together in a look block that items share. A change therefore edits a copy of the look and
 * stores it through setLook, and the block itself is never altered in place. Names and sizes are
 * checked with the control on the way in, while font() and fontSize() fill in a missing value when
 * asked. One walk over a style's defined attributes serves both applying and comparing.
 */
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
// Cuts toward zero, so 7.92 becomes 7, and turns NaN and the infinities into 0 before they can
// reach the integer conversion.
std::int64_t truncated(double v) {
    return std::isfinite(v) ? fw::toInt64(std::trunc(v)) : 0;
}
} // namespace

const FTCharacterLook FTStyled::kPlainLook;

// Stores the values as they are, without checks or a reset; changeLook does both. It is const so
// that the getters font() and fontSize() can store what they fill in.
void FTStyled::setLook(const FTCharacterLook& values) const {
    if (values == look())
        return;
    // The plain look is held as no block at all, so items that were never formatted cost nothing
    // extra.
    if (values == kPlainLook)
        look_.reset();
    else
        look_ = sharedBlock(values);
}

void FTStyled::changeLook(FTCharacterLook values) {
    // The argument is a copy, so the checked values can replace the given ones in it. The whole
    // look is then stored at once, without a block for each step in between.
    values.fontName = checkedFontName(values.fontName);
    values.fontSize = checkedFontSize(values.fontSize);
    setLook(values);
    reset();
}

QString FTStyled::font() const {
    // An item may have got its look before it had a control. The name is then fetched and stored
    // at the first call that finds one; until that happens the empty name is returned.
    if (look().fontName.isEmpty()) {
        if (const auto c = parentControl()) {
            FTCharacterLook l = look();
            l.fontName = c->checkFontName(QString());
            setLook(l);
        }
    }
    return look().fontName;
}

QString FTStyled::checkedFontName(const QString& name) const {
    const auto c = parentControl();
    return c ? c->checkFontName(name) : name.trimmed();
}

void FTStyled::setFont(const QString& name) { setLook(&FTCharacterLook::fontName, checkedFontName(name)); }

std::int64_t FTStyled::fontSize() const {
    // Works as font() does: a size below 1 means not set, and the control's default is stored in
    // its place.
    if (look().fontSize < 1) {
        if (const auto c = parentControl()) {
            FTCharacterLook l = look();
            l.fontSize = truncated(c->DefaultFontSize());
            setLook(l);
        }
    }
    return look().fontSize;
}

std::int64_t FTStyled::checkedFontSize(std::int64_t size) const {
    if (size > 0)
        return size;
    const auto c = parentControl();
    // Without a control the result is 0, which fontSize() takes as not set and fills in later.
    return c ? truncated(c->DefaultFontSize()) : 0;
}

void FTStyled::setFontSize(std::int64_t size) {
    setLook(&FTCharacterLook::fontSize, checkedFontSize(size));
    reset();
}

void FTStyled::changeStyle(std::int64_t code, bool on) {
    FTObject::changeStyle(code, on);
    // Font attributes are gathered in this copy and stored once after the switch, whereas bold and
    // italic are fields of the item and change at once.
    FTCharacterLook l = look();
    switch (code) {
    case 0:
        // Plain also ends a superscript or subscript, so the size it had
        // before comes back (the reduced size used to stay).
        if (l.scriptLevel != 0 && l.originalFontSize >= 1)
            l.fontSize = truncated(l.originalFontSize);
        // Plain ignores the on argument: it always clears bold, italic, spacing and the script
        // level.
        bold = false;
        italic = false;
        l.characterSpacing = 0;
        l.scriptLevel = 0;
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
        // The full size is noted only when coming from normal text. Going from superscript to
        // subscript at size 12 thus gives 7 again; noting the reduced 7 would give 4.
        if (l.scriptLevel == 0)
            l.originalFontSize = double(l.fontSize);
        if (on) {
            l.scriptLevel = level;
            l.fontSize = truncated(0.66 * l.originalFontSize);
        } else {
            l.scriptLevel = 0;
            // If the text was not raised or lowered, the size was noted just above and comes back
            // unchanged.
            l.fontSize = truncated(l.originalFontSize);
        }
        break;
    }
    default:
        break;
    }
    setLook(l);
    reset();
}

void FTStyled::changeCharacterStyle(std::int64_t id) {
    // An id of -1 means no change. An id of 0 asks the document for a style made from this item,
    // to undo the one in force.
    if (id == -1)
        return;
    fw::Ref<FTCharacterStyle> style;
    if (const auto d = doc())
        style = id == 0 ? d->createUndoCharacterStyle(*this) : d->getCharacterStyle(id);
    FTCharacterLook l = look();
    // The id is stored even if no style was found for it; applyStyle then stores the look and
    // nothing more.
    l.characterStyle = id;
    applyStyle(style.get(), l);
}

// The shared attributes (background, opacity, shadow), then the character
// attributes, those of the look in the look given.
template <class Step>
void FTStyled::walkStyle(const FTCharacterStyle& style, FTCharacterLook& look, Step& step) {
    // The step decides whether the walk writes or compares. Font name and size pass the same
    // checks as on storing, so a comparison sees the value that an assignment would have left.
    walkObjectStyle(style, step);
    if (style.isBoldDefined())
        step(bold, style.getBold());
    if (style.isCharacterSpacingDefined())
        step(look.characterSpacing, style.getCharacterSpacing());
    if (style.isItalicDefined())
        step(italic, style.getItalic());
    if (style.isUnderlineDefined())
        step(underline, style.getUnderline());
    if (style.isStrikeThroughDefined())
        step(strikeThrough, style.getStrikeThrough());
    if (style.isScriptLevelDefined())
        step(look.scriptLevel, style.getScriptLevel());
    if (style.isFontNameDefined())
        step(look.fontName, checkedFontName(style.getFontName()));
    if (style.isFontSizeDefined())
        step(look.fontSize, checkedFontSize(style.getFontSize()));
    if (style.isTextColorDefined())
        step(textColor, style.getTextColor());
    bool on = false;
    // The call tells whether the mark is defined and, through its argument, whether it is on. The
    // colour is passed on even for a mark that is off.
    if (style.isMarkDefined(on)) {
        step(marked, on);
        step(markColor, style.getMarkColor());
    }
}

void FTStyled::applyStyle(const FTCharacterStyle* style, FTCharacterLook& l) {
    if (style) {
        styleWalk::Assign assign;
        walkStyle(*style, l, assign);
    }
    // The walk has written the item's own fields directly, but the look only into l, so without
    // this line the style's font attributes would be lost.
    setLook(l);
    if (style)
        reset();
}

void FTStyled::updateWithStyle(const FTCharacterStyle* style) {
    if (!style)
        return;
    // The look keeps its character style id: the attributes are taken over without tying the item
    // to the style.
    FTCharacterLook l = look();
    applyStyle(style, l);
}

bool FTStyled::keepsStyle(const FTCharacterStyle& style) const {
    styleWalk::Compare compare;
    // A scratch copy for the walk, never stored. The cast below lets a const item use the same
    // template as the assigning walk, and is sound only as long as the step does not write.
    FTCharacterLook l = look();
    // The comparing step reads the fields only.
    const_cast<FTStyled*>(this)->walkStyle(style, l, compare);
    return !compare.differs;
}

double FTStyled::Event_Ascent(double scale) {
    // The measurer keeps each font's ascent and height: nothing is kept here.
    return FTUtilities::getStringAscent(*this, scale);
}

double FTStyled::Event_Height(double scale) {
    return FTUtilities::getStringHeight(*this, scale);
}

// Measures at the size before the reduction by setting it on the item for a moment. Each call
// therefore resets the item twice, and the size has to be put back before returning.
double FTStyled::getOriginalAscent(double scale) {
    const std::int64_t before = fontSize();
    setFontSize(truncated(originalFontSize()));
    const double a = std::trunc(FTUtilities::getStringAscent(*this, scale));
    setFontSize(before);
    return a;
}

double FTStyled::getOriginalDescent(double scale) {
    const std::int64_t before = fontSize();
    setFontSize(truncated(originalFontSize()));
    // The descent is what the height leaves below the ascent: 20 less 16 is 4.
    const double d =
        std::trunc(FTUtilities::getStringHeight(*this, scale) - FTUtilities::getStringAscent(*this, scale));
    setFontSize(before);
    return d;
}

// --- the character attributes of the document XML ----------------------------------------------

template <class Lookup>
void FTStyled::readCharacterAttributes(const Lookup& value) {
    using FTUtilities::stringToBoolean;
    bold = stringToBoolean(value(QStringLiteral("b")));
    italic = stringToBoolean(value(QStringLiteral("i")));
    // The look as a whole, so that a document's items share a few blocks.
    FTCharacterLook l = look();
    l.characterSpacing = truncated(FTUtilities::readNumber(value(QStringLiteral("sv"))));
    l.fontName = value(QStringLiteral("f"));
    l.fontSize = truncated(FTUtilities::readNumber(value(QStringLiteral("s"))));
    const double os = FTUtilities::readNumber(value(QStringLiteral("os")));
    // Unlike the other numbers the original size keeps its fraction; only a value that is not
    // finite is replaced, by 0.
    l.originalFontSize = std::isfinite(os) ? os : 0;
    l.characterStyle = truncated(FTUtilities::readNumber(value(QStringLiteral("cs"))));
    // Superscript wins if both are set. If neither is, the level stays as it was.
    if (stringToBoolean(value(QStringLiteral("sps"))))
        l.scriptLevel = 1;
    else if (stringToBoolean(value(QStringLiteral("sbs"))))
        l.scriptLevel = -1;
    changeLook(l);
}

FTStyled::FTStyled(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTObject(control, element, newId) {
    addKind(kKind);
    readCharacterAttributes([&](const QString& key) { return element.getAttribute(key); });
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
    // Starting from the extras already held keeps those fields that are not read again below.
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
}

template <class Out> void FTStyled::writeCharacterXML(Out& element) const {
    using FTUtilities::booleanToString;
    // Values at their defaults are left out to keep the document small. font() and fontSize()
    // further down may store a new look, so everything taken from l is read before they are
    // called.
    const FTCharacterLook& l = look();
    if (l.characterStyle != 0)
        element.setAttribute(QStringLiteral("cs"), fw::str(double(l.characterStyle)));
    if (bold)
        element.setAttribute(QStringLiteral("b"), booleanToString(true));
    if (l.characterSpacing != 0)
        element.setAttribute(QStringLiteral("sv"), fw::str(double(l.characterSpacing)));
    if (italic)
        element.setAttribute(QStringLiteral("i"), booleanToString(true));
    if (l.scriptLevel > 0)
        element.setAttribute(QStringLiteral("sps"), booleanToString(true));
    if (l.scriptLevel < 0)
        element.setAttribute(QStringLiteral("sbs"), booleanToString(true));
    // Font and size are written for every item, with the control's default in place of a missing
    // one, so the file does not depend on later defaults.
    element.setAttribute(QStringLiteral("f"), font());
    element.setAttribute(QStringLiteral("s"), fw::str(double(fontSize())));
    const double os = originalFontSize();
    if (os != 0 && std::isfinite(os))
        element.setAttribute(QStringLiteral("os"), fw::str(os));
}

// The template's body is in this source file only, so other files that write XML link to these two
// forms. A further kind of output needs its own line here.
template void FTStyled::writeCharacterXML(fw::XmlNode&) const;
template void FTStyled::writeCharacterXML(fw::XmlWriter&) const;

void FTStyled::getCharacterXML(fw::XmlNode& element) const {
    writeCharacterXML(element);
}

void FTStyled::writeRTFGroup(RTFWriter& writer, const QString& text, bool withLink) const {
    // The group keeps these attributes from reaching the text that follows it, and the text goes
    // in last, when they are all in force.
    writer.startGroup();
    if (const std::int64_t cs = characterStyle(); cs != 0) {
        const auto d = control()->getDoc();
        // A style the document no longer knows is passed over; the item's own attributes are still
        // written.
        if (const auto style = d ? d->getCharacterStyle(cs) : fw::Ref<FTCharacterStyle>())
            writer.setCharacterStyle(style->getStyleName());
    }
    writer.setFont(font());
    writer.setFontSize(fontSize());
    if (bold)
        writer.setBold();
    writer.setCharacterSpacing(characterSpacing());
    if (italic)
        writer.setItalic();
    if (scriptLevel() > 0)
        writer.setSuperscript(truncated(originalFontSize()));
    else if (scriptLevel() < 0)
        writer.setSubscript(truncated(originalFontSize()));
    if (withLink && !hyperLink().isEmpty())
        writer.setHyperLink(hyperLink());
    FTObject::getRTF(writer);
    writer.setText(text);
    writer.endGroup();
}

void FTStyled::copyCharacterAttributes(FTStyled& target) const {
    target.bold = bold;
    target.italic = italic;
    // A name this item's control has checked stands as it is for an item
    // of the same control (the check leaves a checked name alone); the
    // size is the target's checked one, and the rest goes as it is.
    FTCharacterLook l = look();
    // font() may fill in and store a missing name on this item too, so the comparison below can
    // still find the two looks equal.
    l.fontName = target.parentControl() == parentControl() ? font() : target.checkedFontName(font());
    l.fontSize = target.checkedFontSize(fontSize());
    // Mostly the look this item holds: then its block is shared as it is.
    if (l == look())
        target.look_ = look_;
    else
        target.setLook(l);
    // Needed here because neither sharing the block nor setLook resets the target.
    target.reset();
}

} // namespace tv
