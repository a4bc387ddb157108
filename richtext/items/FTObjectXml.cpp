// The attributes every item shares in the document XML and in RTF: the
// writer, the two readers (element and attribute list), the tag data and
// the shadow's accessors.
#include <cmath>

#include "framework/core/Codecs.h"
#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
double readReal(const QString& text) {
    const double v = FTUtilities::readNumber(text);
    return std::isfinite(v) ? v : 0.0;
}
} // namespace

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
    if (fromElement)
        colorOpacity = readReal(value(QStringLiteral("cuto")));
    underline = stringToBoolean(value(QStringLiteral("u")));
    decodeTagData(*this, value(QStringLiteral("tg")));
    HyperLink = value(QStringLiteral("cushl"));
    const fw::Color white = fw::rgb(255, 255, 255);
    hyperLinkColor = stringToColor(value(QStringLiteral("cushlc")), fromElement ? c->defaultHyperLinkColor() : white);
    hyperLinkColorRollover = stringToColor(value(QStringLiteral("cushlcr")),
                                           fromElement ? c->defaultHyperLinkColorRollover() : white);
    hyperLinkColorVisited = stringToColor(value(QStringLiteral("cushlcv")),
                                          fromElement ? c->defaultHyperLinkColorVisited() : white);
    hyperLinkColorDisabled = stringToColor(value(QStringLiteral("cushlcd")),
                                           fromElement ? c->defaultHyperLinkColorDisabled() : white);
    auto separateShadow = [&] {
        shadowColor = stringToColor(value(QStringLiteral("cusc")), fw::rgb(0, 0, 0));
        shadowBlur = readReal(value(QStringLiteral("cusb")));
        shadowOffset = readReal(value(QStringLiteral("cuso")));
        shadowTransparency = readReal(value(QStringLiteral("cusop")));
        shadowAngle = readReal(value(QStringLiteral("cusa")));
        shadowSize = 0;
    };
    if (fromElement) {
        useCustomHyperLinkColor = stringToBoolean(value(QStringLiteral("cushlucc")));
        noHyperlinkUlNormal = stringToBoolean(value(QStringLiteral("cushuln")));
        noHyperlinkUlRollover = stringToBoolean(value(QStringLiteral("cushulr")));
        noHyperlinkUlVisited = stringToBoolean(value(QStringLiteral("cushulv")));
        noHyperlinkUlDisabled = stringToBoolean(value(QStringLiteral("cushuld")));
        const QString sha = value(QStringLiteral("sha"));
        if (!sha.isEmpty()) {
            // A shadow that is off is written as no shadow at all, so its
            // values are not kept either: a run read with them would differ
            // from the same run without them, and stay apart from it until
            // the file is read once more.
            const ShadowValues s = decodeShadow(sha);
            if (s.on)
                ChangeShadow(s.on, s.color, s.offset, s.blur, s.transparency, s.angle, s.size);
        } else {
            hasShadow = stringToBoolean(value(QStringLiteral("cuhs")));
            if (hasShadow)
                separateShadow();
        }
    } else {
        hasShadow = stringToBoolean(value(QStringLiteral("cuhs")));
        separateShadow();
        colorOpacity = readReal(value(QStringLiteral("cuto")));
    }
}

FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTObject(control, newId) {
    readSharedAttributes([&](const QString& key) { return element.getAttribute(key); }, true);
}

FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes,
                   bool newId)
    : FTObject(control, newId) {
    readSharedAttributes([&](const QString& key) { return attributes.value(key); }, false);
}

void FTObject::decodeTagData(FTBase& object, const QString& value) {
    if (value.isEmpty())
        return;
    if (const auto c = object.parentControl())
        c->xmlDecodeTag(object, QString::fromUtf8(fw::decodeBase64(value)));
}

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
    if (textColor != fw::rgb(0, 0, 0))
        element.setAttribute(QStringLiteral("tc"), colorToString(textColor));
    if (underline)
        element.setAttribute(QStringLiteral("u"), booleanToString(true));
    if (!HyperLink.isEmpty()) {
        element.setAttribute(QStringLiteral("cushl"), HyperLink);
        element.setAttribute(QStringLiteral("cushlc"), colorToString(hyperLinkColor));
        element.setAttribute(QStringLiteral("cushlcr"), colorToString(hyperLinkColorRollover));
        element.setAttribute(QStringLiteral("cushlcv"), colorToString(hyperLinkColorVisited));
        element.setAttribute(QStringLiteral("cushlcd"), colorToString(hyperLinkColorDisabled));
        element.setAttribute(QStringLiteral("cushlucc"), booleanToString(useCustomHyperLinkColor));
        element.setAttribute(QStringLiteral("cushuln"), booleanToString(noHyperlinkUlNormal));
        element.setAttribute(QStringLiteral("cushulr"), booleanToString(noHyperlinkUlRollover));
        element.setAttribute(QStringLiteral("cushulv"), booleanToString(noHyperlinkUlVisited));
        element.setAttribute(QStringLiteral("cushuld"), booleanToString(noHyperlinkUlDisabled));
    }
    if (colorOpacity != 0)
        element.setAttribute(QStringLiteral("cuto"), fw::str(FTUtilities::requireFinite(colorOpacity, "opacity")));
    if (hasShadow)
        element.setAttribute(QStringLiteral("sha"), encodeShadow(true, shadowColor, shadowOffset, shadowBlur,
                                                                 shadowTransparency, shadowAngle, shadowSize));
    writeXmlTag(*this, element);
}

template void FTObject::writeBaseXML(fw::XmlNode&) const;
template void FTObject::writeBaseXML(fw::XmlWriter&) const;

void FTObject::getBaseXML(fw::XmlDocument&, fw::XmlNode& element) const {
    writeBaseXML(element);
}

void FTObject::writeXML(fw::XmlWriter& writer) const {
    fw::XmlDocument scratch;
    auto holder = scratch.createElement(QStringLiteral("items"));
    getXML(scratch, holder);
    for (auto e = holder.firstChild(); e; e = e.nextSibling())
        writer.writeNode(e);
}

fw::Color FTObject::getShadowColor() const {
    return shadowColor.isTransparent() ? getTextColor() : shadowColor;
}

double FTObject::getShadowXY(double& y) const {
    const double r = -shadowAngle * 0.01745329252;
    y = std::sin(r) * shadowOffset;
    return std::cos(r) * shadowOffset;
}

void FTObject::getRTF(RTFWriter& writer) const {
    if (useBackgroundColor())
        writer.setBackgroundColor(backgroundColor);
    if (strikeThrough)
        writer.setStrikeThrough();
    if (underline)
        writer.setUnderline();
    writer.setForegroundColor(getTextColor());
    if (hasShadow) {
        writer.setShadow();
        double y = 0;
        const double x = getShadowXY(y);
        writer.setShadowX(x);
        writer.setShadowY(y);
        writer.setShadowColor(getShadowColor());
        writer.setShadowOpacity(fw::toInt64(std::trunc(shadowTransparency)));
        writer.setShadowBlur(shadowBlur);
    }
}

} // namespace tv
