#pragma once
// A small XML document tree and an event reader of our own over Qt's stream
// reader and writer. The tree keeps the order of nodes and of each element's
// attributes exactly as read or made, so a document written twice is the same
// text both times.
//
// Nodes are shared handles: copying an XmlNode copies the handle, not the node.
// Every node belongs to the document that made it and lives as long as that
// document does: a handle to any node keeps its whole document alive (a node
// removed from the tree stays valid and can be inserted again). A
// default-constructed handle is null; asking a null handle anything but
// isNull() raises NilObjectException.
//
// Reading accepts no DTD-declared entities: a DOCTYPE that declares entities is
// refused, and a reference to an undeclared entity is an error, so nothing is
// expanded or fetched. Any other DOCTYPE is skipped (it is not kept in the tree).
// Text that is not well-formed raises XMLException with the line and column.
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace fw {

namespace detail {
struct XmlNodeData;
struct XmlAccess;
}

class XmlDocument;

// Node-type codes as the W3C DOM numbers them.
enum XmlNodeType : int {
    XmlElementNode = 1,
    XmlAttributeNode = 2,
    XmlTextNode = 3,
    XmlCDATANode = 4,
    XmlProcessingInstructionNode = 7,
    XmlCommentNode = 8,
    XmlDocumentNode = 9,
};

// An element's attributes in document order: names and values, the value of a
// missing name being "". Names compare exactly (XML names are case-sensitive).
class XmlAttributeList {
public:
    int count() const { return int(items_.size()); }
    // The i-th attribute (from 0); an index outside 0..count-1 raises OutOfBounds.
    QString name(int i) const;
    QString value(int i) const;
    QString value(const QString& name) const;
    bool hasName(const QString& name) const;
    void append(const QString& name, const QString& value) { items_.append({name, value}); }

private:
    QList<QPair<QString, QString>> items_;
};

class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return !d_; }
    explicit operator bool() const { return bool(d_); }
    // The same node (not equal content).
    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.d_ == b.d_; }

    int type() const;
    // Element and attribute: the qualified name as written ("x:item"); a
    // processing instruction: its target; otherwise "#text", "#cdata-section",
    // "#comment" or "#document".
    QString name() const;
    QString localName() const;   // the name after a "prefix:"
    QString prefix() const;      // the part before ":", "" when none
    // The namespace URI the prefix (or the default namespace) is bound to by an
    // xmlns attribute of this element or an ancestor; "" when unbound.
    QString namespaceURI() const;
    // Text, CDATA and comment: the content; attribute: its value; processing
    // instruction: its data; element and document: "".
    QString value() const;
    // Sets the content of a text, CDATA, comment or processing-instruction node
    // or an attribute's value; does nothing on an element or document.
    void setValue(const QString& value);
    // Elements and documents: the text of every text and CDATA node below, in
    // document order; other nodes: value().
    QString textContent() const;

    // --- navigation (a missing node is a null handle) -----------------------------
    XmlNode parent() const;           // an attribute's parent is its element
    XmlDocument ownerDocument() const;   // null for the document itself
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    int childCount() const;
    // Child i from 0; outside 0..childCount-1 raises OutOfBoundsException.
    XmlNode child(int i) const;

    // --- changing the tree ---------------------------------------------------------
    // Appends (or, with insertBefore, places before `reference`, which must be a
    // child of this node; a null reference appends) a node of the same document.
    // A node that already has a parent is moved. Returns the node. Raises
    // XMLException for a node of another document, an ancestor of this node, or
    // a child this node cannot hold (documents hold one element and no text).
    XmlNode appendChild(const XmlNode& child);
    XmlNode insertBefore(const XmlNode& child, const XmlNode& reference);
    // Detaches a child of this node and returns it; XMLException if it is not one.
    XmlNode removeChild(const XmlNode& child);

    // --- attributes (elements; other nodes have none) --------------------------------
    // The value of the named attribute, "" when it is absent.
    QString getAttribute(const QString& name) const;
    // The same without a copy, for a long value read once: valid while the
    // document lives and the attribute keeps its value.
    QStringView attributeView(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // Replaces the value of an existing attribute in its place, or appends a new
    // one. XMLException on a node that is not an element or a name that is not
    // a valid XML name.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);
    int attributeCount() const;
    // Attribute i from 0; outside 0..attributeCount-1 raises OutOfBoundsException.
    QString attributeName(int i) const;
    QString attributeValue(int i) const;
    XmlNode attributeNode(int i) const;
    XmlAttributeList attributes() const;

    // The XML text of this node and everything below it. indent < 0 writes it
    // on one line; indent >= 0 starts each child of an element that holds only
    // elements, comments and processing instructions on a new line, indented
    // by `indent` blanks per level (elements that hold text are written as they
    // stand, so no text changes). A document begins with the XML declaration.
    QString toString(int indent = -1) const;
    // toString() on one line appended to `out`, with no text of its own (a
    // writer putting the nodes of a tree into the text it is writing).
    void appendTo(QString& out) const;

protected:
    explicit XmlNode(std::shared_ptr<detail::XmlNodeData> d) : d_(std::move(d)) {}
    detail::XmlNodeData& data() const;

    std::shared_ptr<detail::XmlNodeData> d_;
    friend class XmlDocument;
    friend struct detail::XmlAccess;
};

// A long read of a document (XmlDocument::loadXml) says that it goes on,
// every few thousand elements, to whoever listens on its thread while an
// object lives: an open's box answers its events and hears its Stop there.
// What the listener raises ends the read, the document as it was.
class XmlReadListening {
public:
    explicit XmlReadListening(std::function<void()> goesOn);
    ~XmlReadListening();
    XmlReadListening(const XmlReadListening&) = delete;
    XmlReadListening& operator=(const XmlReadListening&) = delete;

    // Called by the readers at each element.
    static void element();

private:
    std::function<void()> goesOn_;
    XmlReadListening* before_;
    std::int64_t elements_ = 0;
};

class XmlDocument : public XmlNode {
public:
    // A new, empty document.
    XmlDocument();
    // A document read from text; raises XMLException when it is not well-formed.
    explicit XmlDocument(const QString& xml);
    // A document read from bytes, whose encoding the declaration or a byte-order
    // mark names (UTF-8 otherwise).
    explicit XmlDocument(const QByteArray& xml);

    // Replaces the content by the document read from the text or bytes. On an
    // error the document keeps its previous content.
    void loadXml(const QString& xml);
    void loadXml(const QByteArray& xml);

    // Text nodes holding only white space are dropped while reading unless this
    // is set (off by default), so the children of an element are its elements.
    bool preserveWhitespace() const;
    void setPreserveWhitespace(bool on);

    XmlNode documentElement() const;

    // New nodes of this document, not yet in the tree. Names must be valid XML
    // names; a comment may not hold "--" nor end with "-", and processing
    // instruction data may not hold "?>" (XMLException otherwise).
    XmlNode createElement(const QString& name);
    XmlNode createTextNode(const QString& text);
    XmlNode createCDATASection(const QString& text);
    XmlNode createComment(const QString& text);
    XmlNode createProcessingInstruction(const QString& target, const QString& data);

private:
    explicit XmlDocument(std::shared_ptr<detail::XmlNodeData> d) : XmlNode(std::move(d)) {}
    friend class XmlNode;
    friend struct detail::XmlAccess;
};

// An event reader: subclass it, override the handlers you need and call
// parse(). Events come in document order; text arrives as it is read (it may
// come in several pieces, and white space is delivered too). An exception
// thrown by a handler ends the parse and passes to the caller. The DTD rules
// are those of XmlDocument.
class XmlReader {
public:
    XmlReader() = default;
    virtual ~XmlReader() = default;

    void parse(const QString& xml);
    void parse(const QByteArray& xml);

protected:
    virtual void startDocument() {}
    virtual void endDocument() {}
    // From the XML declaration; not called when the text has none.
    virtual void xmlDecl(const QString& version, const QString& encoding, bool standalone) {
        (void)version, (void)encoding, (void)standalone;
    }
    virtual void startDoctypeDecl(const QString& name, const QString& systemId, const QString& publicId,
                                  bool hasInternalSubset) {
        (void)name, (void)systemId, (void)publicId, (void)hasInternalSubset;
    }
    virtual void endDoctypeDecl() {}
    virtual void startElement(const QString& name, const XmlAttributeList& attributes) {
        (void)name, (void)attributes;
    }
    virtual void endElement(const QString& name) { (void)name; }
    virtual void characters(const QString& text) { (void)text; }
    // CDATA text comes as characters() between these two.
    virtual void startCDATA() {}
    virtual void endCDATA() {}
    virtual void comment(const QString& text) { (void)text; }
    virtual void processingInstruction(const QString& target, const QString& data) {
        (void)target, (void)data;
    }

private:
    template <typename Source> void run(const Source& xml);
};

} // namespace fw
