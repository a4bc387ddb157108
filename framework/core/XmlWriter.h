#pragma once
// A forward-only XML writer into one growing text, for large documents that
// need no tree: what it writes is byte for byte what XmlNode::toString()
// writes for the same elements and attributes (compact, characters XML 1.0
// cannot carry left out, the same escapes). Names are written as given and
// are not checked; they are the caller's own literals.
#include <functional>
#include <vector>

#include <QString>

namespace fw {

class XmlNode;

class XmlWriter {
public:
    // `reserve` characters are set aside at once, so a writer that is told
    // the size it will reach never copies its text while growing.
    explicit XmlWriter(qsizetype reserve = 0);
    // Sets aside room for `characters` more than is written so far (none
    // when that room is there already).
    void reserveMore(qsizetype characters);

    // The XML declaration XmlDocument::toString() begins with.
    void writeDeclaration();
    // Opens an element; its attributes follow until content or its end.
    void startElement(const QString& name);
    // An attribute of the element just opened (before any content of it);
    // a call anywhere else is a fault of the caller and raises XMLException.
    void setAttribute(const QString& name, const QString& value);
    // The same for a value in Latin-1 (a number the caller formatted in a
    // buffer of its own): written as the text would be, with no text made.
    void setAttribute(const QString& name, QLatin1StringView value);
    // Closes the innermost open element ("/>" when it holds nothing).
    void endElement();
    // A node of a tree and everything below it, as toString() writes it.
    void writeNode(const XmlNode& node);
    // Where the next node will begin: an open start tag is closed first, as
    // the next node would close it. Text between two marks is whole nodes.
    qsizetype mark();
    // Whole nodes a writer already wrote (text between two of its marks),
    // taken over as they stand.
    void writeRaw(QStringView nodes);

    // From here on, what is written goes to `sink` in parts of some `chunk`
    // characters, each as soon as it is whole nodes, and the writer holds no
    // more than a part: a long document goes to a file without its whole
    // text in memory. text() and mark() then see only the part not yet
    // handed on, and take() hands that on and answers "". Room asked for
    // with reserveMore is not set aside.
    void setSink(std::function<void(QStringView)> sink, qsizetype chunk = qsizetype(1) << 20);

    // The text written so far; take() hands it over and empties the writer.
    const QString& text() const { return out_; }
    QString take();

private:
    // Hands the text on to the sink once it is a part long.
    void passOn();
    void closeStartTag();
    // ` name="`, after the checks every attribute passes.
    void writeAttributeName(const QString& name);

    QString out_;
    std::vector<QString> open_;
    bool inStartTag_ = false;
    std::function<void(QStringView)> sink_;
    qsizetype chunk_ = 0;
};

// Appends the value as an attribute value is written: characters XML 1.0
// cannot carry dropped, & < > " and TAB, LF, CR as references.
void appendXmlAttributeValue(QString& out, const QString& value);
// Appends the text as element text is written: the same characters dropped,
// & < > " as references, CR as "&#13;", TAB and LF as they are.
void appendXmlText(QString& out, const QString& text);

} // namespace fw
