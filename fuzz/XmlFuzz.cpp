// Reads arbitrary bytes as an XML document. Text that is not well-formed must
// raise XMLException and nothing else. A document that was read must write
// out as text that reads back as the same document.
//
// The same input as text may take the quick reader of plain forms; a comment
// after the root sends it to Qt's stream reader instead. Whatever the text
// read gives must be what the stream reader gives, with the comment after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Every node with its type, name, value and attributes, so that trees that
// write the same text but hold different nodes differ.
QString dump(const fw::XmlNode& n) {
    QString out = QString::number(n.type()) + u'|' + n.name() + u'|' + n.value();
    for (int i = 0; i < n.attributeCount(); ++i)
        out += u' ' + n.attributeName(i) + u'=' + n.attributeValue(i) + u';';
    out += u'{';
    for (auto c = n.firstChild(); c; c = c.nextSibling())
        out += dump(c) + u';';
    return out + u'}';
}

void readTextAsTheStreamReader(const QString& text) {
    fw::XmlDocument quick;
    try {
        quick.loadXml(text);
    } catch (const fw::XMLException&) {
        return;   // only the stream reader raises: nothing to compare
    }
    fw::XmlDocument stream;
    try {
        stream.loadXml(text + QStringLiteral("<!---->"));
    } catch (const fw::XMLException&) {
        std::abort();   // read as text, refused by the stream reader
    }
    const fw::XmlNode last = stream.lastChild();
    if (!last || last.type() != fw::XmlCommentNode)
        std::abort();
    stream.removeChild(last);
    if (dump(quick) != dump(stream))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = tavrofuzz::bytes(data, size);
    readTextAsTheStreamReader(QString::fromUtf8(input));
    fw::XmlDocument doc;
    try {
        doc.loadXml(input);
    } catch (const fw::XMLException&) {
        return 0;
    }
    const QString written = doc.toString();
    fw::XmlDocument again(written);  // raises, and so fails, when what we wrote is not XML
    if (again.toString() != written)
        std::abort();
    (void)doc.toString(2);
    return 0;
}
