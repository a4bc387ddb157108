// The attributes every item shares in the document XML and in RTF: the
// writer, the two readers (element and attribute list), the tag data and
// the shadow's accessors.
#include <cmath>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
// Turns NaN and infinity into 0, so a damaged number in a file cannot reach the shadow or opacity
// fields.
double readReal(const QString& text) {
    const double v = FTUtilities::readNumber(text);
    return std::isfinite(v) ? v : 0.0;
}
} // namespace

// Both reading constructors end up here, and value returns the text stored under a key.
// fromElement picks the fallbacks: the element reader takes the control's hyperlink colours, the
// list reader white. It also decides which hyperlink flags and which form of the shadow are read.
template <class Lookup>
void FTObject::readSharedAttributes(const Lookup& value, bool fromElement) {
    using FTUtilities::stringToBoolean;
    using FTUtilities::stringToColor;
    const auto c = control();
    backgroundColor = stringToColor(value(QStringLiteral("bc")), fw::Color::fromValue(0xFFFFFFFF));
    markColor = stringToColor(value(QStringLiteral("mc")), fw::rgb(255, 255, 255));
    marked = stringToBoolean(value(QStringLiteral("m")));
    strikeThrough = stringToBoolean(value(QStringLiteral("st")));
    textColor = stringToColor(value(QStringLiteral("tc")), fw::rgb(0, 0, 0));
    // The rare attributes are read into a block of their own, which the
    // item adopts at the end (shared with the item read before it when
    // they are the same).
    FTObjectExtras e = extras();
    if (fromElement)
        e.colorOpacity = readReal(value(QStringLiteral("cuto")));
    underline = stringToBoolean(value(QStringLiteral("u")));
    decodeTagData(*this, value(QStringLiteral("tg")));
    e.hyperLink = value(QStringLiteral("cushl"));
    const fw::Color white = fw::rgb(255, 255, 255);
    e.hyperLinkColor =
        stringToColor(value(QStringLiteral("cushlc")), fromElement ? c->defaultHyperLinkColor() : white);
    e.hyperLinkColorRollover = stringToColor(value(QStringLiteral("cushlcr")),
                                             fromElement ? c->defaultHyperLinkColorRollover() : white);
    e.hyperLinkColorVisited = stringToColor(value(QStringLiteral("cushlcv")),
                                            fromElement ? c->defaultHyperLinkColorVisited() : white);
    e.hyperLinkColorDisabled = stringToColor(value(QStringLiteral("cushlcd")),
                                             fromElement ? c->defaultHyperLinkColorDisabled() : white);
    // Reads a shadow spread over single attributes. None of them carries a size, so it is set to 0
    // instead of keeping what the copied block held.
    auto separateShadow = [&] {
        e.shadowColor = stringToColor(value(QStringLiteral("cusc")), fw::rgb(0, 0, 0));
        e.shadowBlur = readReal(value(QStringLiteral("cusb")));
        e.shadowOffset = readReal(value(QStringLiteral("cuso")));
        e.shadowTransparency = readReal(value(QStringLiteral("cusop")));
        e.shadowAngle = readReal(value(QStringLiteral("cusa")));
        e.shadowSize = 0;
    };
    if (fromElement) {
        e.useCustomHyperLinkColor = stringToBoolean(value(QStringLiteral("cushlucc")));
        e.noHyperlinkUlNormal = stringToBoolean(value(QStringLiteral("cushuln")));
        e.noHyperlinkUlRollover = stringToBoolean(value(QStringLiteral("cushulr")));
        e.noHyperlinkUlVisited = stringToBoolean(value(QStringLiteral("cushulv")));
        e.noHyperlinkUlDisabled = stringToBoolean(value(QStringLiteral("cushuld")));
        // The packed shadow wins: when it is present, cuhs and the single shadow attributes are
        // not looked at, even if the packed one turns out to be off.
        const QString sha = value(QStringLiteral("sha"));
        if (!sha.isEmpty()) {
            // A shadow that is off is written as no shadow at all, so its
            // values are not kept either: a run read with them would differ
            // from the same run without them, and stay apart from it until
            // the file is read once more.
            if (const ShadowValues s = decodeShadow(sha); s.on)
                e.storeShadow(s);
        } else {
            e.hasShadow = stringToBoolean(value(QStringLiteral("cuhs")));
            if (e.hasShadow)
                separateShadow();
        }
    } else {
        // The list reader takes the single attributes whether or not the shadow is on, and leaves
        // the custom colour and underline flags as they were in the copied block.
        e.hasShadow = stringToBoolean(value(QStringLiteral("cuhs")));
        separateShadow();
        e.colorOpacity = readReal(value(QStringLiteral("cuto")));
    }
    adoptExtras(e);
}

// The delegated constructor runs first, and the control must be there by then: the element reader
// fetches the default hyperlink colours through it.
FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTObject(control, newId) {
    readSharedAttributes([&](const QString& key) { return element.getAttribute(key); }, true);
}

FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes,
                   bool newId)
    : FTObject(control, newId) {
    readSharedAttributes([&](const QString& key) { return attributes.value(key); }, false);
}

// The stored text is Base64 over UTF-8, and the control turns the decoded string back into a tag.
// Without a value or a parent control the object's tag is left alone.
void FTObject::decodeTagData(FTBase& object, const QString& value) {
    if (value.isEmpty())
        return;
    if (const auto c = object.parentControl())
        c->xmlDecodeTag(object, fw::decodeUtf8KeepingHalves(fw::decodeBase64(value)));
}

// Out is either a node of a tree or a streaming writer; both get the same attributes from this one
// body. Values equal to the readers' fallback are mostly left out, which keeps plain items short.
template <class Out> void FTObject::writeBaseXML(Out& element) const {
    using FTUtilities::booleanToString;
    using FTUtilities::colorToString;
    if (useBackgroundColor())
        element.setAttribute(QStringLiteral("bc"), colorToString(backgroundColor));
    if (marked) {
        element.setAttribute(QStringLiteral("m"), booleanToString(true));
        element.setAttribute(QStringLiteral("mc"), colorToString(markColor));
    }
    if (strikeThrough)
        element.setAttribute(QStringLiteral("st"), booleanToString(true));
    // Black is left out because the readers fall back to black for tc. Changing one side alone
    // would alter the colour of text on the next load.
    if (textColor != fw::rgb(0, 0, 0))
        element.setAttribute(QStringLiteral("tc"), colorToString(textColor));
    if (underline)
        element.setAttribute(QStringLiteral("u"), booleanToString(true));
    const FTObjectExtras& x = extras();
    // Link colours and underline flags are written only along with a link; an item without one
    // does not keep them in the XML.
    if (!x.hyperLink.isEmpty()) {
        element.setAttribute(QStringLiteral("cushl"), x.hyperLink);
        element.setAttribute(QStringLiteral("cushlc"), colorToString(x.hyperLinkColor));
        element.setAttribute(QStringLiteral("cushlcr"), colorToString(x.hyperLinkColorRollover));
        element.setAttribute(QStringLiteral("cushlcv"), colorToString(x.hyperLinkColorVisited));
        element.setAttribute(QStringLiteral("cushlcd"), colorToString(x.hyperLinkColorDisabled));
        element.setAttribute(QStringLiteral("cushlucc"), booleanToString(x.useCustomHyperLinkColor));
        element.setAttribute(QStringLiteral("cushuln"), booleanToString(x.noHyperlinkUlNormal));
        element.setAttribute(QStringLiteral("cushulr"), booleanToString(x.noHyperlinkUlRollover));
        element.setAttribute(QStringLiteral("cushulv"), booleanToString(x.noHyperlinkUlVisited));
        element.setAttribute(QStringLiteral("cushuld"), booleanToString(x.noHyperlinkUlDisabled));
    }
    // 0 means not set, as in drawHyperLink, and is not written.
    if (x.colorOpacity != 0)
        element.setAttribute(QStringLiteral("cuto"),
                             fw::str(FTUtilities::requireFinite(x.colorOpacity, "opacity")));
    if (x.hasShadow) {
        element.setAttribute(QStringLiteral("sha"), encodeShadow(shadow()));
    }
    writeXmlTag(*this, element);
}

// The template's body is visible only in this source file, so other sources link against these two
// instances. A further output type needs its own line here, or linking fails.
template void FTObject::writeBaseXML(fw::XmlNode&) const;
template void FTObject::writeBaseXML(fw::XmlWriter&) const;

void FTObject::getBaseXML(fw::XmlDocument&, fw::XmlNode& element) const {
    writeBaseXML(element);
}

// Builds the item's nodes through getXML under a temporary holder and copies the holder's children
// to the writer one by one. The holder itself is never written.
void FTObject::writeXML(fw::XmlWriter& writer) const {
    fw::XmlDocument scratch;
    auto holder = scratch.createElement(QStringLiteral("items"));
    getXML(scratch, holder);
    for (auto e = holder.firstChild(); e; e = e.nextSibling())
        writer.writeNode(e);
}

// A transparent shadow colour means the shadow follows the text colour, which may in turn resolve
// to the control's default.
fw::Color FTObject::getShadowColor() const {
    const fw::Color own = shadowColor();
    return own.isTransparent() ? getTextColor() : own;
}

// Returns the horizontal part and puts the vertical one in y. The angle is in degrees and is
// negated, so an offset of 4 at 90 degrees gives x about 0 and y -4; at 0 degrees it gives x 4 and
// y 0.
double FTObject::getShadowXY(double& y) const {
    const double r = -shadowAngle() * 0.01745329252;
    y = std::sin(r) * shadowOffset();
    return std::cos(r) * shadowOffset();
}

void FTObject::getRTF(RTFWriter& writer) const {
    if (useBackgroundColor())
        writer.setBackgroundColor(backgroundColor);
    if (strikeThrough)
        writer.setStrikeThrough();
    if (underline)
        writer.setUnderline();
    // Set for every item, black included, and with the control's default already resolved, unlike
    // the XML, which stores the item's own colour and omits black.
    writer.setForegroundColor(getTextColor());
    if (hasShadow()) {
        writer.setShadow();
        double y = 0;
        // Has to come before the two setters, since this one call yields x and fills y.
        const double x = getShadowXY(y);
        writer.setShadowX(x);
        writer.setShadowY(y);
        writer.setShadowColor(getShadowColor());
        // The fraction is dropped, not rounded: 37.9 is passed on as 37.
        writer.setShadowOpacity(fw::toInt64(std::trunc(shadowTransparency())));
        writer.setShadowBlur(shadowBlur());
    }
}

} // namespace tv
