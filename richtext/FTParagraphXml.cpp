// The paragraph's element of the document XML, "FTParagraph": its
// attributes (spaces, spacing, alignment, margins, background, first
// indent, page break, style name, tab stops, tag) and one child element per
// item. Numbers from a file pass the same guards as the setters: a value
// that is not finite reads as 0, a spacing is held to 1 to 10 lines,
// and margins and indents are held so that the text keeps a positive width
// (FTParagraph::heldToPage). The writer writes the attributes so held too:
// a paragraph changed but not composed since is saved as it will compose,
// and reads back as it was written.
// The stored alignment is kept as read (None too) and written back so.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// A number of the file: 0 for a text that is none, or not finite.
double fileNumber(const QString& text) {
    const double v = fw::val(text.trimmed());
    return std::isfinite(v) ? v : 0;
}

} // namespace

namespace {

// The paragraph's attributes but the tag, onto a tree element or into a writer.
template <class Out>
void writeParagraphAttributes(const FTUtilities::ParagraphAttributes& a, const FTTabStops* tabStops, const fw::Ref<FTDocument>& d,
                              Out& element) {
    // The names are literals, so that no text is made for a name.
    const auto set = [&](const QString& name, const QString& value) { element.setAttribute(name, value); };
    // A writer takes numbers from a buffer here: a text made for each would
    // be copied and thrown away at once, for every paragraph saved.
    FTUtilities::LengthBuffer buffer;
    const auto setLength = [&](const QString& name, double inches) {
        if constexpr (std::is_same_v<Out, fw::XmlWriter>)
            element.setAttribute(name, FTUtilities::lengthText(inches, buffer));
        else
            set(name, FTUtilities::lengthToString(inches));
    };
    if (a.afterSpace != 0)
        setLength(QStringLiteral("as"), a.afterSpace);
    if (a.beforeSpace != 0)
        setLength(QStringLiteral("bs"), a.beforeSpace);
    setLength(QStringLiteral("ls"), a.lineSpacing);
    if constexpr (std::is_same_v<Out, fw::XmlWriter>) {
        // As QString::number writes it: decimal digits after a minus sign.
        const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a.alignment);
        element.setAttribute(QStringLiteral("a"), QLatin1StringView(buffer.data(), r.ptr - buffer.data()));
    } else {
        set(QStringLiteral("a"), QString::number(a.alignment));
    }
    if (a.leftMargin != 0)
        setLength(QStringLiteral("lm"), a.leftMargin);
    if (a.rightMargin != 0)
        setLength(QStringLiteral("rm"), a.rightMargin);
    if (a.backgroundColor.value() != 0xFFFFFFFF)
        set(QStringLiteral("bc"), FTUtilities::colorToString(a.backgroundColor));
    if (a.firstIndent != 0)
        setLength(QStringLiteral("fi"), a.firstIndent);
    if (a.pageBreak)
        set(QStringLiteral("pb"), QStringLiteral("True"));
    if (d)
        // The default style has no name and writes none.
        if (const auto style = d->getParagraphStyle(a.paragraphStyle); style && !style->getStyleName().isEmpty())
            set(QStringLiteral("ps"), style->getStyleName());
    if (tabStops && tabStops->LastIndex() >= 0)
        set(QStringLiteral("ts"), tabStops->encodeXML());
}

} // namespace

void FTParagraph::getXML(fw::XmlDocument& document, fw::XmlNode& element) {
    optimizeParagraph();
    writeParagraphAttributes(heldAttributes(), extras_.tabStops().get(), doc(), element);
    getItemsXML(document, element);
    getXMLTagData(element);
}

void FTParagraph::writeXML(fw::XmlWriter& writer) {
    optimizeParagraph();
    writeJoinedXML(writer);
}

void FTParagraph::writeJoinedXML(fw::XmlWriter& writer) const {
    qsizetype from = -1, to = -1;
    writeJoinedXML(writer, from, to);
}

void FTParagraph::writeJoinedXML(fw::XmlWriter& writer, qsizetype& itemsFrom, qsizetype& itemsTo) const {
    writer.startElement(QStringLiteral("FTParagraph"));
    writeParagraphAttributes(heldAttributes(), extras_.tabStops().get(), doc(), writer);
    // The tag is an attribute, so it goes before the items here.
    writeXmlTag(*this, writer);
    itemsFrom = itemsTo = -1;
    // A mark closes the start tag, as the first item does: none is taken
    // without items, whose element ends "/>".
    if (!items_.empty())
        itemsFrom = writer.mark();
    // A long paragraph's items take a while: an open under way hears of them.
    std::size_t k = 0;
    for (const auto& item : items_) {
        WorkProgress::reportWorkingAt(WorkProgress::Stage::Reading, std::int64_t(k++));
        item->writeXML(writer);
    }
    if (!items_.empty())
        itemsTo = writer.mark();
    writer.endElement();
}

void FTParagraph::writeJoinedXMLAround(fw::XmlWriter& writer, QStringView items) const {
    writer.startElement(QStringLiteral("FTParagraph"));
    writeParagraphAttributes(heldAttributes(), extras_.tabStops().get(), doc(), writer);
    writeXmlTag(*this, writer);
    writer.writeRaw(items);
    writer.endElement();
}

template <class Lookup> void FTParagraph::readParagraphAttributes(const Lookup& text) {
    // The setters' marks are held, and one is made at the end.
    const DirtyBatch batch(*this);
    const auto d = doc();
    pa.edit().afterSpace = fileNumber(text(QStringLiteral("as")));
    pa.edit().beforeSpace = fileNumber(text(QStringLiteral("bs")));
    // Held to what the style editor offers: a spacing of 10^300 gave one
    // line a page and heights past every sum.
    setLineSpacing(FTUtilities::storedLineSpacing(fileNumber(text(QStringLiteral("ls")))));
    setAlignment(GetAlignmentFromValue(fw::toInt64(std::trunc(fileNumber(text(QStringLiteral("a")))))));
    pa.edit().leftMargin = fileNumber(text(QStringLiteral("lm")));
    pa.edit().rightMargin = fileNumber(text(QStringLiteral("rm")));
    pa.edit().firstIndent = fileNumber(text(QStringLiteral("fi")));
    if (d) {
        const auto style = d->getParagraphStyleByName(text(QStringLiteral("ps")));
        const auto chosen = style ? style : d->defaultParagraphStyle;
        pa.edit().paragraphStyle = chosen ? chosen->getId() : 0;
    }
    pa.edit().backgroundColor = FTUtilities::stringToColor(text(QStringLiteral("bc")), fw::Color::fromValue(0xFFFFFFFF));
    pa.edit().pageBreak = fw::sameText(text(QStringLiteral("pb")).trimmed(), QStringLiteral("true"));
    // Spaces and margins beyond the page are held to it, so that no later
    // sum of them overflows; margins that leave the text no room give way
    // (by alignment, then both), and so does a first indent that would
    // leave the first line none.
    pa = heldAttributes();
    pa.shareAlike();
    makeDirty();
}

void FTParagraph::addXMLParagraphAttributes(const fw::XmlNode& element) {
    readParagraphAttributes([&](const QString& name) { return element.getAttribute(name); });
}

void FTParagraph::addXMLAttributesParagraphAttributes(const fw::XmlAttributeList& attributes) {
    readParagraphAttributes([&](const QString& name) { return attributes.value(name); });
}

void FTParagraph::addXMLTabstops(const fw::XmlNode& element) {
    const QString text = element.getAttribute(QStringLiteral("ts")).trimmed();
    // No text leaves a paragraph that has no list without one.
    if (extras_.tabStops() || !text.isEmpty())
        ownTabStops().decodeXML(text);
}

void FTParagraph::addXmlNode(const fw::XmlNode& element) {
    addXMLParagraphAttributes(element);
    FTObject::decodeTagData(*this, element.getAttribute(QStringLiteral("tg")));
    addXMLTabstops(element);
    appendObjects(readXmlItems(element));
    updatePositions(true);
}

std::int64_t FTParagraph::insertXmlNode(const fw::XmlNode& element, std::int64_t offset, bool takeAttributes) {
    if (takeAttributes) {
        addXMLParagraphAttributes(element);
        addXMLTabstops(element);
    }
    if (getLength() == 0)
        clearItems(-1);
    FTObject::decodeTagData(*this, element.getAttribute(QStringLiteral("tg")));
    const auto items = readXmlItems(element);
    // What was inserted counts, not what was offered: a refused picture
    // would put the caret past the end.
    const auto before = getLength();
    insertObjects(offset, items);
    updatePositions(true);
    invalidateLength();
    return getLength() - before;
}

} // namespace tv
