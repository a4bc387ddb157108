// Reads arbitrary bytes with the rich-text engine's readers of attribute
// texts, as a document's XML carries them: the tab-stop list ("ts") and its
// script form, a character style and a paragraph style (the element form and
// the attribute-list form), the shadow text ("sha") and a colour string. The
// first byte chooses the reader; the rest is the text. For the styles the text
// holds attributes "name=value" parted by the byte 0x1E.
//
// What was read is written, read again and written again (the attribute-list
// form of a paragraph style, which has no writer, is only read): the two
// written texts must be equal (a mismatch aborts, as a finding). Only the refusals the
// readers document (UnsupportedFormatException for a tab-stop text of too many
// items or a non-finite position) are caught; any other exception escapes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTObject.h"

namespace {

fw::Ref<tv::HeadlessTextControl>& control() {
    static fw::Ref<tv::HeadlessTextControl> c = tv::HeadlessTextControl::make();
    return c;
}

void mustEqual(const char* reader, const QString& first, const QString& second) {
    if (first == second)
        return;
    std::fprintf(stderr, "%s: the text written after reading again differs:\n  %s\n  %s\n", reader,
                 qUtf8Printable(first), qUtf8Printable(second));
    std::abort();
}

// The element's attributes as "name=value" lines, in the order written.
QString attributeText(const fw::XmlNode& e) {
    QStringList out;
    for (int i = 0; i < e.attributeCount(); ++i)
        out << e.attributeName(i) + QLatin1Char('=') + e.attributeValue(i);
    return out.join(QLatin1Char('\n'));
}

fw::XmlAttributeList attributeList(const QString& text) {
    fw::XmlAttributeList list;
    if (text.isEmpty())
        return list;
    for (const auto& item : QStringView(text).split(QChar(0x1E))) {
        const auto eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        list.append(item.left(eq).toString(), item.mid(eq + 1).toString());
    }
    return list;
}

// An element holding the attributes; a name the XML tree refuses is left out.
fw::XmlNode element(fw::XmlDocument& xml, const fw::XmlAttributeList& list) {
    auto e = xml.createElement(QStringLiteral("s"));
    for (int i = 0; i < list.count(); ++i) {
        try {
            e.setAttribute(list.name(i), list.value(i));
        } catch (const fw::XMLException&) {
        }
    }
    return e;
}

template <class Style>
QString written(const Style& style) {
    fw::XmlDocument xml;
    auto e = xml.createElement(QStringLiteral("s"));
    style.getXML(e);
    return attributeText(e);
}

template <class Style>
void styleFromElement(const char* reader, const QString& text) {
    fw::XmlDocument xml;
    const Style first(control(), element(xml, attributeList(text)));
    const QString once = written(first);
    fw::XmlDocument again;
    auto e = again.createElement(QStringLiteral("s"));
    first.getXML(e);
    const Style second(control(), e);
    mustEqual(reader, once, written(second));
}

// The attribute-list form has no writer of its own (its "fid", "lmd", "rmd"
// flags are written by no form here), so it is only read.
template <class Style>
void styleFromList(const QString& text) {
    const Style style(control(), attributeList(text));
    (void)style;
}

void tabStops(bool script, const QString& text) {
    tv::FTTabStops stops(control(), control()->getDoc());
    if (script)
        stops.decodeScript(text);
    else
        stops.decodeXML(text);
    const QString once = stops.encodeXML();
    tv::FTTabStops again(control(), control()->getDoc());
    again.decodeXML(once);
    mustEqual(script ? "FTTabStops::decodeScript" : "FTTabStops::decodeXML", once, again.encodeXML());
}

void shadow(const QString& text) {
    const QString once = tv::FTObject::encodeShadow(tv::FTObject::decodeShadow(text));
    mustEqual("FTObject::decodeShadow", once, tv::FTObject::encodeShadow(tv::FTObject::decodeShadow(once)));
}

void color(const QString& text) {
    const fw::Color fallback = fw::Color::fromValue(0x00FFFFFF);
    const QString once = tv::FTUtilities::colorToString(tv::FTUtilities::stringToColor(text, fallback));
    mustEqual("FTUtilities::stringToColor", once,
              tv::FTUtilities::colorToString(tv::FTUtilities::stringToColor(once, fallback)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    control();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data + 1, size - 1));
    try {
        switch (data[0] % 7) {
        case 0:
            tabStops(false, text);
            break;
        case 1:
            tabStops(true, text);
            break;
        case 2:
            styleFromElement<tv::FTCharacterStyle>("FTCharacterStyle", text);
            break;
        case 3:
            styleFromElement<tv::FTParagraphStyle>("FTParagraphStyle", text);
            break;
        case 4:
            styleFromList<tv::FTParagraphStyle>(text);
            break;
        case 5:
            shadow(text);
            break;
        default:
            color(text);
            break;
        }
    } catch (const fw::UnsupportedFormatException&) {
        // A tab-stop text of too many items or with a non-finite position.
    }
    return 0;
}
