#include "framework/core/Xml.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/TextScan.h"
#include "framework/core/XmlWriter.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw::detail {

struct XmlStore;
struct XmlNodeData;

// The children or the attributes of a node, in order. The pointers live in
// memory of the node's store, handed out from blocks that serve many lists
// (see XmlStore::room): a read or a writer's tree gives almost every element
// a list of each kind, and one allocation of its own for each would be most
// of what making the tree allocates. A list that outgrows its room moves to
// a larger one; the room it leaves is not used again until the store goes.
class NodeList {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    XmlNodeData* operator[](std::size_t i) const { return items_[i]; }
    XmlNodeData* front() const { return items_[0]; }
    XmlNodeData* back() const { return items_[size_ - 1]; }
    XmlNodeData* const* begin() const { return items_; }
    XmlNodeData* const* end() const { return items_ + size_; }

    // Room for at least n, taken from the store.
    void reserve(XmlStore& store, std::size_t n);
    void push_back(XmlStore& store, XmlNodeData* n) { insert(store, size_, n); }
    void insert(XmlStore& store, std::size_t at, XmlNodeData* n) {
        if (size_ == capacity_)
            reserve(store, capacity_ < 4 ? 4 : capacity_ * 2);
        std::copy_backward(items_ + at, items_ + size_, items_ + size_ + 1);
        items_[at] = n;
        ++size_;
    }
    void erase(std::size_t at) {
        std::copy(items_ + at + 1, items_ + size_, items_ + at);
        --size_;
    }
    void assign(XmlStore& store, const std::vector<XmlNodeData*>& from) {
        size_ = 0;
        reserve(store, from.size());
        std::copy(from.begin(), from.end(), items_);
        size_ = from.size();
    }

private:
    XmlNodeData** items_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct XmlNodeData {
    int type = 0;
    QString name;
    QString value;
    XmlNodeData* parent = nullptr;
    // Position in the parent's children (or, for an attribute, its element's
    // attributes), kept current so that sibling steps cost nothing.
    qsizetype index = -1;
    NodeList children;
    NodeList attributes;
    XmlStore* store = nullptr;
    // A long attribute value read from a text is kept as its place in that
    // text, which `value` then holds (shared, not copied): a document's
    // pictures would otherwise be copied whole into fresh memory, to be read
    // once. Read through text(), which copies it out.
    qsizetype from = -1, length = 0;

    QString text() const { return from < 0 ? value : QString(value.constData() + from, length); }
    void setText(const QString& v) {
        value = v;
        from = -1;
        length = 0;
    }
};

// Owns every node a document ever made; handles alias it, so any handle keeps
// the whole document alive and no pointer inside it can dangle.
struct XmlStore : std::enable_shared_from_this<XmlStore> {
    XmlNodeData* document = nullptr;
    bool preserveWhitespace = false;

    XmlNodeData* make(int type, QString name, QString value = {}) {
        // A document's nodes are made in blocks, one allocation for many
        // (a read makes a node for every element, attribute and text); a
        // node never moves, and lives as long as its store.
        if (count_ == blocks_.size() * kBlock)
            blocks_.push_back(std::make_unique<XmlNodeData[]>(kBlock));
        XmlNodeData& n = blocks_[count_ / kBlock][count_ % kBlock];
        ++count_;
        n.type = type;
        n.name = std::move(name);
        n.value = std::move(value);
        n.store = this;
        return &n;
    }
    // Room for n pointers of a node list, never moved nor freed before the
    // store: small lists share blocks, a long one has room of its own.
    XmlNodeData** room(std::size_t n) {
        if (n > kRoomBlock / 4) {
            rooms_.push_back(std::make_unique_for_overwrite<XmlNodeData*[]>(n));
            return rooms_.back().get();
        }
        if (!roomBlock_ || roomUsed_ + n > kRoomBlock) {
            rooms_.push_back(std::make_unique_for_overwrite<XmlNodeData*[]>(kRoomBlock));
            roomBlock_ = rooms_.back().get();
            roomUsed_ = 0;
        }
        XmlNodeData** at = roomBlock_ + roomUsed_;
        roomUsed_ += n;
        return at;
    }
    // What the store held at a moment; forget puts every node made since
    // back as it was before it was made, and lets go of the lists' room
    // taken since, so that a read that fails leaves the store as it was.
    struct Mark {
        std::size_t nodes = 0, rooms = 0, roomUsed = 0;
        XmlNodeData** roomBlock = nullptr;
    };
    Mark mark() const { return {count_, rooms_.size(), roomUsed_, roomBlock_}; }
    void forget(const Mark& made) {
        for (; count_ > made.nodes; --count_)
            blocks_[(count_ - 1) / kBlock][(count_ - 1) % kBlock] = XmlNodeData{};
        blocks_.resize((count_ + kBlock - 1) / kBlock);
        rooms_.resize(made.rooms);
        roomBlock_ = made.roomBlock;
        roomUsed_ = made.roomUsed;
    }

private:
    static constexpr std::size_t kBlock = 32;
    std::vector<std::unique_ptr<XmlNodeData[]>> blocks_;
    std::size_t count_ = 0;
    // The rooms of node lists (room), and the block small ones come from.
    static constexpr std::size_t kRoomBlock = 512;
    std::vector<std::unique_ptr<XmlNodeData*[]>> rooms_;
    XmlNodeData** roomBlock_ = nullptr;
    std::size_t roomUsed_ = 0;
};

void NodeList::reserve(XmlStore& store, std::size_t n) {
    if (n <= capacity_)
        return;
    XmlNodeData** grown = store.room(n);
    std::copy(items_, items_ + size_, grown);
    items_ = grown;
    capacity_ = n;
}

struct XmlAccess {
    static XmlNode node(XmlNodeData* n) {
        if (!n)
            return {};
        return XmlNode(std::shared_ptr<XmlNodeData>(n->store->shared_from_this(), n));
    }
    static XmlDocument document(XmlNodeData* n) {
        return XmlDocument(std::shared_ptr<XmlNodeData>(n->store->shared_from_this(), n));
    }
    static XmlNodeData* data(const XmlNode& n) { return n.d_.get(); }
};

} // namespace fw::detail

namespace fw {

using detail::NodeList;
using detail::XmlAccess;
using detail::XmlNodeData;
using detail::XmlStore;

namespace {
thread_local XmlReadListening* tReadListening = nullptr;
// Elements between two reports of a read that goes on.
constexpr std::int64_t kElementsAReport = 4096;
} // namespace

XmlReadListening::XmlReadListening(std::function<void()> goesOn)
    : goesOn_(std::move(goesOn)), before_(std::exchange(tReadListening, this)) {}

XmlReadListening::~XmlReadListening() { tReadListening = before_; }

void XmlReadListening::element() {
    XmlReadListening* l = tReadListening;
    if (l && ++l->elements_ % kElementsAReport == 0 && l->goesOn_)
        l->goesOn_();
}

namespace {

[[noreturn]] void xmlError(const QString& what) { throw XMLException(what); }

[[noreturn]] void parseError(const QXmlStreamReader& r, const QString& what) {
    throw XMLException(QStringLiteral("XML error at line %1, column %2: %3")
                           .arg(r.lineNumber())
                           .arg(r.columnNumber())
                           .arg(what));
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u':' || c.isSurrogate();
}

bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.' || c.isMark()
        || c == QChar(0xB7);
}

void checkName(const QString& name) {
    bool ok = !name.isEmpty() && isNameStart(name.front());
    for (qsizetype i = 1; ok && i < name.size(); ++i)
        ok = isNameChar(name[i]);
    if (!ok)
        xmlError(QStringLiteral("\"%1\" is not a valid XML name").arg(name));
}

void checkContent(int type, const QString& text) {
    if (type == XmlCommentNode && (text.contains(QLatin1String("--")) || text.endsWith(u'-')))
        xmlError(QStringLiteral("a comment may not contain \"--\" or end with \"-\""));
    if (type == XmlProcessingInstructionNode && text.contains(QLatin1String("?>")))
        xmlError(QStringLiteral("processing instruction data may not contain \"?>\""));
}

// A name as the stream reader read it (an element's, an attribute's), checked
// as a name: bytes of another encoding decode into any letters.
QString checkedName(QStringView read) {
    QString name = read.toString();
    checkName(name);
    return name;
}

// A processing instruction as the stream reader read it: its target a name
// and its data such as a writer can write again (bytes of another encoding,
// UTF-7's "+…", decode into any letters, "?" among them).
std::pair<QString, QString> checkedInstruction(const QXmlStreamReader& r) {
    QString target = r.processingInstructionTarget().toString();
    QString data = r.processingInstructionData().toString();
    checkName(target);
    checkContent(XmlProcessingInstructionNode, data);
    return {std::move(target), std::move(data)};
}

// XML 1.0 can carry every character but the C0 controls other than TAB, LF and
// CR, U+FFFE, U+FFFF and unpaired surrogates, not even as character references.
// The writer leaves those out so that what it writes can always be read back.
bool isXmlChar(const QString& s, qsizetype i) {
    const char16_t c = s[i].unicode();
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(s[i - 1].unicode());
    return true;
}

QString writable(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && isXmlChar(s, i))
        ++i;
    if (i == s.size())
        return s;
    QString out = s.left(i);
    for (; i < s.size(); ++i)
        if (isXmlChar(s, i))
            out += s[i];
    return out;
}

XmlNodeData& need(const std::shared_ptr<XmlNodeData>& d) {
    if (!d)
        throw NilObjectException(QStringLiteral("the XML node is nil"));
    return *d;
}

void renumber(NodeList& list, qsizetype from) {
    for (qsizetype i = from; i < qsizetype(list.size()); ++i)
        list[size_t(i)]->index = i;
}

void detach(XmlNodeData* n) {
    if (!n->parent)
        return;
    auto& list = n->parent->children;
    list.erase(std::size_t(n->index));
    renumber(list, n->index);
    n->parent = nullptr;
    n->index = -1;
}

// The walks down a tree keep their own stack: a document can nest deeper
// than calls can (100,000 levels overran the stack).
void collectText(const XmlNodeData* n, QString& out) {
    std::vector<std::pair<const XmlNodeData*, std::size_t>> path{{n, 0}};
    while (!path.empty()) {
        auto& [element, next] = path.back();
        if (next == element->children.size()) {
            path.pop_back();
            continue;
        }
        const XmlNodeData* c = element->children[next++];
        if (c->type == XmlTextNode || c->type == XmlCDATANode)
            out += c->text();
        else if (c->type == XmlElementNode)
            path.emplace_back(c, 0);
    }
}

const XmlNodeData* findAttribute(const XmlNodeData& n, const QString& name) {
    for (const XmlNodeData* a : n.attributes)
        if (a->name == name)
            return a;
    return nullptr;
}

// --- writing ---------------------------------------------------------------------

bool holdsText(const XmlNodeData& n) {
    return std::any_of(n.children.begin(), n.children.end(), [](const XmlNodeData* c) {
        return c->type == XmlTextNode || c->type == XmlCDATANode;
    });
}

// Writes a tree as QXmlStreamWriter wrote it, so that what was written
// before reads and compares the same: a start tag is closed by the first
// thing written inside it, and an element with nothing written inside is
// "<name/>". Escaping goes straight into the text: the stream writer made a
// copy of every value it escaped.
class TreeWriter {
public:
    explicit TreeWriter(QString& out) : out_(out) {}

    void node(const XmlNodeData& top, int indent, int depth) {
        struct Open {
            const XmlNodeData* element;
            int depth;
            bool layout;
            std::size_t next;
        };
        std::vector<Open> path;
        const auto enter = [&](const XmlNodeData& n, int at) {
            if (n.type != XmlElementNode) {
                leaf(n);
                return;
            }
            closeTag();
            out_.append(u'<');
            out_.append(n.name);
            for (const XmlNodeData* a : n.attributes)
                attribute(*a);
            open_ = true;
            path.push_back({&n, at, indent >= 0 && !n.children.empty() && !holdsText(n), 0});
        };
        enter(top, depth);
        while (!path.empty()) {
            Open& e = path.back();
            if (e.next < e.element->children.size()) {
                const XmlNodeData& c = *e.element->children[e.next++];
                if (e.layout)
                    lineBreak(indent * (e.depth + 1));
                enter(c, e.depth + 1);
                continue;
            }
            if (e.layout)
                lineBreak(indent * e.depth);
            if (open_) {
                out_.append(QLatin1String("/>"));
                open_ = false;
            } else {
                out_.append(QLatin1String("</"));
                out_.append(e.element->name);
                out_.append(u'>');
            }
            path.pop_back();
        }
    }

    // Anything but an element.
    void leaf(const XmlNodeData& n) {
        switch (n.type) {
        case XmlTextNode:
            text(n.text());
            break;
        case XmlCDATANode: {
            closeTag();
            QString t = writable(n.text());
            out_.append(QLatin1String("<![CDATA["));
            out_.append(t.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")));
            out_.append(QLatin1String("]]>"));
            break;
        }
        case XmlCommentNode:
            closeTag();
            out_.append(QLatin1String("<!--"));
            out_.append(writable(n.text()));
            out_.append(QLatin1String("-->"));
            break;
        case XmlProcessingInstructionNode: {
            closeTag();
            const QString data = writable(n.text());
            out_.append(QLatin1String("<?"));
            out_.append(n.name);
            if (!data.isNull()) {
                out_.append(u' ');
                out_.append(data);
            }
            out_.append(QLatin1String("?>"));
            break;
        }
        default:
            break;
        }
    }

    // ` name="value"`, as inside a start tag.
    void attribute(const XmlNodeData& a) {
        out_.append(u' ');
        out_.append(a.name);
        out_.append(QLatin1String("=\""));
        appendXmlAttributeValue(out_, a.text());
        out_.append(u'"');
    }

    void lineBreak(int spaces) {
        closeTag();
        out_.append(u'\n');
        out_.resize(out_.size() + spaces, u' ');
    }

private:
    void closeTag() {
        if (open_) {
            out_.append(u'>');
            open_ = false;
        }
    }

    // Text made only of characters XML cannot carry writes nothing, and an
    // element that holds only such text stays "<name/>": the tag is closed
    // first and opened again when nothing followed.
    void text(const QString& t) {
        if (t.isEmpty())
            return;
        const bool wasOpen = open_;
        closeTag();
        const qsizetype start = out_.size();
        appendXmlText(out_, t);
        if (wasOpen && out_.size() == start) {
            out_.chop(1);
            open_ = true;
        }
    }

    QString& out_;
    bool open_ = false;
};

// --- reading ---------------------------------------------------------------------

// No entity declared in a DTD is ever expanded: such a document is refused
// before its content is read.
void checkDtd(const QXmlStreamReader& r) {
    if (!r.entityDeclarations().isEmpty() || r.text().contains(QLatin1String("<!ENTITY")))
        parseError(r, QStringLiteral("entity declarations are not allowed"));
}

template <typename Source>
void buildTree(const Source& xml, XmlStore& store, std::vector<XmlNodeData*>& top) {
    QXmlStreamReader r(xml);
    // Namespace declarations stay ordinary attributes, in their places.
    r.setNamespaceProcessing(false);
    std::vector<XmlNodeData*> open;
    QString pendingText;

    auto append = [&](XmlNodeData* n) {
        if (open.empty()) {
            n->index = qsizetype(top.size());
            top.push_back(n);
        } else {
            XmlNodeData* p = open.back();
            n->parent = p;
            n->index = qsizetype(p->children.size());
            p->children.push_back(store, n);
        }
    };
    auto flushText = [&] {
        if (pendingText.isEmpty())
            return;
        const bool blank = std::all_of(pendingText.cbegin(), pendingText.cend(),
                                       [](QChar c) { return c.isSpace(); });
        if (!open.empty() && (store.preserveWhitespace || !blank))
            append(store.make(XmlTextNode, QStringLiteral("#text"), pendingText));
        pendingText.clear();
    };

    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::Characters && !r.isCDATA()) {
            pendingText += r.text();
            continue;
        }
        flushText();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            XmlReadListening::element();
            XmlNodeData* e = store.make(XmlElementNode, checkedName(r.qualifiedName()));
            for (const QXmlStreamAttribute& a : r.attributes()) {
                XmlNodeData* an = store.make(XmlAttributeNode, checkedName(a.qualifiedName()),
                                             a.value().toString());
                an->parent = e;
                an->index = qsizetype(e->attributes.size());
                e->attributes.push_back(store, an);
            }
            append(e);
            open.push_back(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:   // CDATA
            if (!open.empty())
                append(store.make(XmlCDATANode, QStringLiteral("#cdata-section"), r.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            append(store.make(XmlCommentNode, QStringLiteral("#comment"), r.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction: {
            auto [target, data] = checkedInstruction(r);
            append(store.make(XmlProcessingInstructionNode, std::move(target), std::move(data)));
            break;
        }
        case QXmlStreamReader::DTD:
            checkDtd(r);
            break;
        case QXmlStreamReader::EntityReference:
            parseError(r, QStringLiteral("the entity \"%1\" is not declared").arg(r.name()));
        default:
            break;
        }
    }
    if (r.hasError())
        parseError(r, r.errorString());
}

// --- reading the plain form quickly ------------------------------------------------

// Qt's stream reader copies every character of an attribute value or a text
// one at a time, which is most of the cost of reading a document that keeps
// pictures or long texts in its attributes. The form our writers produce (an
// optional plain declaration, ASCII names with at most one prefix, double-quoted
// values, the five named references and character references, no comments,
// CDATA, processing instructions or DOCTYPE, no raw control characters but
// tab and line feed in text) is read here in one pass instead, building the
// very tree the stream reader would. Anything outside that form, and every
// fault, declines: the caller then reads the text with the stream reader, so
// what is accepted and every error's words stay exactly as they were.
class PlainReader {
public:
    PlainReader(const QString& text, XmlStore& store, std::vector<XmlNodeData*>& top)
        : text_(text), p_(text.constData()), end_(text.constData() + text.size()), store_(store), top_(top) {}

    bool read() {
        skipDeclaration();
        skipSpace();
        if (!at(u'<'))
            return false;
        if (!element())
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
    // Past the root's end tag, or false: declined.
    bool element() {
        std::vector<XmlNodeData*> open;
        QString text;
        do {
            // At '<'.
            ++p_;
            if (at(u'/')) {
                ++p_;
                if (open.empty() || !endTag(open.back()->name))
                    return false;
                flush(text, open.back());
                open.pop_back();
                if (open.empty())
                    return true;
            } else {
                XmlReadListening::element();
                XmlNodeData* parent = open.empty() ? nullptr : open.back();
                if (parent)
                    flush(text, parent);
                bool empty = false;
                XmlNodeData* e = startTag(empty);
                if (!e)
                    return false;
                if (parent) {
                    e->parent = parent;
                    e->index = qsizetype(parent->children.size());
                    parent->children.push_back(store_, e);
                } else {
                    e->index = qsizetype(top_.size());
                    top_.push_back(e);
                }
                if (empty) {
                    if (open.empty())
                        return true;
                } else {
                    open.push_back(e);
                }
            }
            if (!content(text))
                return false;
        } while (p_ < end_);
        return false;
    }

    // Character data up to the next '<', decoded onto `text`.
    bool content(QString& text) {
        while (p_ < end_) {
            const QChar* start = p_;
            while (p_ < end_ && plainTextChar(p_->unicode()))
                ++p_;
            text.append(start, p_ - start);
            if (p_ == end_)
                return false;
            const char16_t c = p_->unicode();
            if (c == u'<')
                return !(p_ + 1 < end_ && (p_[1] == u'!' || p_[1] == u'?'));
            if (c == u'&') {
                if (!reference(text))
                    return false;
            } else if (c == u'>') {
                // "]]>" may not stand in text.
                if (text.endsWith(QLatin1String("]]")))
                    return false;
                text.append(*p_++);
            } else if (!otherChar(text)) {
                return false;
            }
        }
        return false;
    }

    // As the stream reader's tree keeps it: blank text only when asked.
    void flush(QString& text, XmlNodeData* parent) {
        if (text.isEmpty())
            return;
        const bool blank = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
        if (store_.preserveWhitespace || !blank) {
            XmlNodeData* n = store_.make(XmlTextNode, QStringLiteral("#text"), text);
            n->parent = parent;
            n->index = qsizetype(parent->children.size());
            parent->children.push_back(store_, n);
        }
        text.clear();
    }

    // After '<': the name, the attributes and '>' or "/>".
    XmlNodeData* startTag(bool& empty) {
        QString name;
        if (!readName(name))
            return nullptr;
        XmlNodeData* e = store_.make(XmlElementNode, std::move(name));
        // A repeated name is found by comparing with each earlier one, and
        // past a few dozen attributes by a set of their names.
        QSet<QStringView> names;
        for (;;) {
            const bool spaced = skipSpace();
            if (at(u'>')) {
                ++p_;
                return e;
            }
            if (at(u'/')) {
                ++p_;
                if (!at(u'>'))
                    return nullptr;
                ++p_;
                empty = true;
                return e;
            }
            if (!spaced)
                return nullptr;
            QString attribute;
            if (!readName(attribute))
                return nullptr;
            if (e->attributes.size() < kFewAttributes) {
                for (const XmlNodeData* a : e->attributes)
                    if (a->name == attribute)
                        return nullptr;
            } else {
                if (names.isEmpty())
                    for (const XmlNodeData* a : e->attributes)
                        names.insert(a->name);
                if (names.contains(attribute))
                    return nullptr;
            }
            skipSpace();
            if (!at(u'='))
                return nullptr;
            ++p_;
            skipSpace();
            if (!at(u'"'))
                return nullptr;
            ++p_;
            QString value;
            qsizetype from = -1;
            if (!attributeValue(value, from))
                return nullptr;
            XmlNodeData* an = nullptr;
            if (from >= 0) {
                an = store_.make(XmlAttributeNode, std::move(attribute), text_);
                an->from = from;
                an->length = (p_ - 1 - text_.constData()) - from;
            } else {
                an = store_.make(XmlAttributeNode, std::move(attribute), std::move(value));
            }
            an->parent = e;
            an->index = qsizetype(e->attributes.size());
            if (!names.isEmpty())
                names.insert(an->name);
            // Our elements carry several attributes: room for a few at once.
            if (e->attributes.empty())
                e->attributes.reserve(store_, 8);
            e->attributes.push_back(store_, an);
        }
    }

    // After the opening quote, up to and past the closing one. A long
    // value without references is not copied: `from` gives its start.
    bool attributeValue(QString& value, qsizetype& from) {
        while (p_ < end_) {
            const QChar* start = p_;
            p_ = skipPlainValue(p_, end_);
            if (value.isEmpty() && p_ < end_ && *p_ == u'"') {
                // Only a text that owns its characters can be shared: one
                // made over another's buffer would not keep it alive.
                if (p_ - start >= kLongValue && text_.data_ptr().isMutable())
                    from = start - text_.constData();
                else if (p_ - start > 0 && p_ - start <= kSharedValue)
                    value = sharedValue(QStringView(start, p_ - start));
                else
                    value = QString(start, p_ - start);
                ++p_;
                return true;
            }
            value.append(start, p_ - start);
            if (p_ == end_)
                return false;
            const char16_t c = p_->unicode();
            if (c == u'"') {
                ++p_;
                return true;
            }
            if (c == u'&') {
                if (!reference(value))
                    return false;
            } else if (c == u'<' || c < 0x20) {
                // '<' is a fault, and raw tabs and line ends are turned into
                // spaces by the stream reader: both left to it.
                return false;
            } else if (!otherChar(value)) {
                return false;
            }
        }
        return false;
    }

    // After "</": the name, white space and '>'.
    bool endTag(const QString& name) {
        const QChar* start = p_;
        while (p_ < end_ && (nameChar(p_->unicode()) || *p_ == u':'))
            ++p_;
        if (QStringView(start, p_ - start) != name)
            return false;
        skipSpace();
        if (!at(u'>'))
            return false;
        ++p_;
        return true;
    }

    // A character the fast scans stop at but that is well formed where it
    // stands: a surrogate pair, or anything but U+FFFE and U+FFFF.
    bool otherChar(QString& out) {
        const char16_t c = p_->unicode();
        if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (p_ + 1 >= end_ || !QChar::isLowSurrogate(p_[1].unicode()))
                return false;
            out.append(p_, 2);
            p_ += 2;
            return true;
        }
        if (c < 0x20 && c != u'\t' && c != u'\n')
            return false;
        out.append(*p_++);
        return true;
    }

    // At '&': a named or character reference, its character appended.
    bool reference(QString& out) {
        static constexpr struct {
            const char* name;
            char16_t c;
        } named[] = {{"lt;", u'<'}, {"gt;", u'>'}, {"amp;", u'&'}, {"quot;", u'"'}, {"apos;", u'\''}};
        ++p_;
        for (const auto& n : named) {
            const QLatin1StringView key(n.name);
            if (end_ - p_ >= key.size() && QStringView(p_, key.size()) == key) {
                p_ += key.size();
                out.append(QChar(n.c));
                return true;
            }
        }
        if (!at(u'#'))
            return false;
        ++p_;
        const bool hex = at(u'x');
        if (hex)
            ++p_;
        char32_t v = 0;
        int digits = 0;
        for (; p_ < end_ && *p_ != u';'; ++p_, ++digits) {
            const int d = hex ? hexDigit(p_->unicode()) : (p_->isDigit() && p_->unicode() < 128 ? p_->unicode() - u'0' : -1);
            if (d < 0 || digits >= 8)
                return false;
            v = v * (hex ? 16 : 10) + char32_t(d);
        }
        if (digits == 0 || p_ == end_)
            return false;
        ++p_;
        const bool ok = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD)
                        || (v >= 0x10000 && v <= 0x10FFFF);
        if (!ok)
            return false;
        out.append(chr(v));
        return true;
    }

    static int hexDigit(char16_t c) {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }

    // Past the characters taken as they stand: everything printable below
    // the surrogates but the markup and reference characters. A picture's
    // data is most of a document, so the search goes eight at a time.
    static const QChar* skipPlainValue(const QChar* p, const QChar* end) {
        static constexpr PlainCharacters kPlainValue{0x20, 0xD800, {u'"', u'&', u'<', 0}};
        return p + findNotPlain(reinterpret_cast<const char16_t*>(p), 0, end - p, kPlainValue);
    }

    static bool plainTextChar(char16_t c) {
        return (c >= 0x20 && c < 0xD800 && c != u'&' && c != u'<' && c != u'>') || c == u'\n' || c == u'\t';
    }
    static bool nameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
    static bool nameChar(char16_t c) {
        return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    }

    // A name of ASCII letters, digits, '_', '-' and '.', with at most one
    // prefix of the same characters before a colon (SVG's "xmlns:xlink"): the
    // tree keeps the name whole, as the stream reader without namespace
    // processing does. Names repeat, so the text of each is shared with its
    // last use.
    bool readName(QString& name) {
        const QChar* start = p_;
        if (!namePart())
            return false;
        if (at(u':')) {
            ++p_;
            if (!namePart())
                return false;
        }
        // A second colon, or a name character beyond ASCII: the stream reader's.
        if (p_ < end_ && (*p_ == u':' || p_->unicode() >= 0x80))
            return false;
        const QStringView seen(start, p_ - start);
        if (seen.size() > kSharedName) {
            name = seen.toString();
            return true;
        }
        QString& slot = recurring().names[qHash(seen) & (kSlots - 1)];
        if (slot.size() != seen.size() || slot != seen)
            slot = seen.toString();
        name = slot;
        return true;
    }

    // Past a name start and the name characters after it, or false.
    bool namePart() {
        if (p_ == end_ || !nameStart(p_->unicode()))
            return false;
        while (p_ < end_ && nameChar(p_->unicode()))
            ++p_;
        return true;
    }

    bool skipSpace() {
        const QChar* start = p_;
        while (p_ < end_ && (*p_ == u' ' || *p_ == u'\t' || *p_ == u'\n' || *p_ == u'\r'))
            ++p_;
        return p_ != start;
    }

    // The declarations our writers put first; any other is the stream reader's.
    void skipDeclaration() {
        for (const QLatin1StringView d : {QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                                          QLatin1StringView("<?xml version=\"1.0\"?>")})
            if (end_ - p_ >= d.size() && QStringView(p_, d.size()) == d) {
                p_ += d.size();
                return;
            }
    }

    bool at(char16_t c) const { return p_ < end_ && p_->unicode() == c; }

    // Short values recur from element to element (a font's name and size, a
    // colour, "True"): the last one seen in each slot is shared, not made
    // again.
    QString sharedValue(QStringView seen) {
        QString& slot = recurring().values[qHash(seen) & (kSlots - 1)];
        if (slot.size() != seen.size() || slot != seen)
            slot = seen.toString();
        return slot;
    }

    // Values from this length on are kept as places in the text.
    static constexpr qsizetype kLongValue = 4096;
    static constexpr std::size_t kFewAttributes = 64;
    static constexpr qsizetype kSharedValue = 32;
    static constexpr qsizetype kSharedName = 64;
    static constexpr std::size_t kSlots = 128;

    // Names and short values recur from document to document as well (the
    // same kinds of document are read again and again): each thread keeps
    // the last of each slot, so that a read makes a text only for what the
    // reads before it did not meet. Slots, not a list: names that no read
    // meets again give their place up to those that come back.
    struct Recurring {
        std::array<QString, kSlots> names;
        std::array<QString, kSlots> values;
    };
    static Recurring& recurring() {
        thread_local Recurring kept;
        return kept;
    }

    const QString& text_;
    const QChar* p_;
    const QChar* const end_;
    XmlStore& store_;
    std::vector<XmlNodeData*>& top_;
};

} // namespace

// --- XmlAttributeList ----------------------------------------------------------------

QString XmlAttributeList::name(int i) const {
    if (i < 0 || i >= count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 is out of range").arg(i));
    return items_[i].first;
}

QString XmlAttributeList::value(int i) const {
    if (i < 0 || i >= count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 is out of range").arg(i));
    return items_[i].second;
}

QString XmlAttributeList::value(const QString& name) const {
    for (const auto& item : items_)
        if (item.first == name)
            return item.second;
    return {};
}

bool XmlAttributeList::hasName(const QString& name) const {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item.first == name; });
}

// --- XmlNode ---------------------------------------------------------------------------

XmlNodeData& XmlNode::data() const { return need(d_); }

int XmlNode::type() const { return data().type; }

QString XmlNode::name() const { return data().name; }

QString XmlNode::localName() const {
    const XmlNodeData& n = data();
    if (n.type != XmlElementNode && n.type != XmlAttributeNode)
        return n.name;
    const qsizetype colon = n.name.indexOf(u':');
    return colon < 0 ? n.name : n.name.mid(colon + 1);
}

QString XmlNode::prefix() const {
    const XmlNodeData& n = data();
    if (n.type != XmlElementNode && n.type != XmlAttributeNode)
        return {};
    const qsizetype colon = n.name.indexOf(u':');
    return colon < 0 ? QString() : n.name.left(colon);
}

QString XmlNode::namespaceURI() const {
    const XmlNodeData& n = data();
    if (n.type != XmlElementNode && n.type != XmlAttributeNode)
        return {};
    const QString pre = prefix();
    if (n.type == XmlAttributeNode) {
        // Unprefixed attributes are in no namespace; declarations are in their own.
        if (pre.isEmpty())
            return n.name == QLatin1String("xmlns") ? QStringLiteral("http://www.w3.org/2000/xmlns/") : QString();
        if (pre == QLatin1String("xmlns"))
            return QStringLiteral("http://www.w3.org/2000/xmlns/");
    }
    if (pre == QLatin1String("xml"))
        return QStringLiteral("http://www.w3.org/XML/1998/namespace");
    const QString decl = pre.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + pre;
    for (const XmlNodeData* e = n.type == XmlAttributeNode ? n.parent : &n; e; e = e->parent) {
        if (e->type != XmlElementNode)
            break;
        if (const XmlNodeData* a = findAttribute(*e, decl))
            return a->text();
    }
    return {};
}

QString XmlNode::value() const { return data().text(); }

void XmlNode::setValue(const QString& value) {
    XmlNodeData& n = data();
    if (n.type == XmlElementNode || n.type == XmlDocumentNode)
        return;
    checkContent(n.type, value);
    n.setText(value);
}

QString XmlNode::textContent() const {
    const XmlNodeData& n = data();
    if (n.type != XmlElementNode && n.type != XmlDocumentNode)
        return n.text();
    QString out;
    collectText(&n, out);
    return out;
}

XmlNode XmlNode::parent() const { return XmlAccess::node(data().parent); }

XmlDocument XmlNode::ownerDocument() const {
    const XmlNodeData& n = data();
    return n.type == XmlDocumentNode ? XmlDocument(std::shared_ptr<XmlNodeData>()) : XmlAccess::document(n.store->document);
}

XmlNode XmlNode::firstChild() const {
    const auto& c = data().children;
    return c.empty() ? XmlNode() : XmlAccess::node(c.front());
}

XmlNode XmlNode::lastChild() const {
    const auto& c = data().children;
    return c.empty() ? XmlNode() : XmlAccess::node(c.back());
}

XmlNode XmlNode::nextSibling() const {
    const XmlNodeData& n = data();
    if (!n.parent || n.type == XmlAttributeNode)
        return {};
    const auto& list = n.parent->children;
    return n.index + 1 < qsizetype(list.size()) ? XmlAccess::node(list[size_t(n.index + 1)]) : XmlNode();
}

XmlNode XmlNode::previousSibling() const {
    const XmlNodeData& n = data();
    if (!n.parent || n.type == XmlAttributeNode || n.index == 0)
        return {};
    return XmlAccess::node(n.parent->children[size_t(n.index - 1)]);
}

int XmlNode::childCount() const { return int(data().children.size()); }

XmlNode XmlNode::child(int i) const {
    const auto& c = data().children;
    if (i < 0 || i >= int(c.size()))
        throw OutOfBoundsException(QStringLiteral("child index %1 is out of range (%2 children)").arg(i).arg(c.size()));
    return XmlAccess::node(c[size_t(i)]);
}

XmlNode XmlNode::appendChild(const XmlNode& child) { return insertBefore(child, XmlNode()); }

XmlNode XmlNode::insertBefore(const XmlNode& child, const XmlNode& reference) {
    XmlNodeData& p = data();
    XmlNodeData& c = need(child.d_);
    if (p.type != XmlElementNode && p.type != XmlDocumentNode)
        xmlError(QStringLiteral("a node of type %1 cannot hold children").arg(p.type));
    if (c.type == XmlAttributeNode || c.type == XmlDocumentNode)
        xmlError(QStringLiteral("a node of type %1 cannot be a child").arg(c.type));
    if (c.store != p.store)
        xmlError(QStringLiteral("the node belongs to another document"));
    for (const XmlNodeData* a = &p; a; a = a->parent)
        if (a == &c)
            xmlError(QStringLiteral("a node cannot be placed inside itself"));
    XmlNodeData* ref = XmlAccess::data(reference);
    if (ref && ref->parent != &p)
        xmlError(QStringLiteral("the reference node is not a child of this node"));
    if (ref == &c)
        return child;
    if (p.type == XmlDocumentNode) {
        if (c.type == XmlTextNode || c.type == XmlCDATANode)
            xmlError(QStringLiteral("a document cannot hold text"));
        if (c.type == XmlElementNode && c.parent != &p
            && std::any_of(p.children.begin(), p.children.end(),
                           [](const XmlNodeData* e) { return e->type == XmlElementNode; }))
            xmlError(QStringLiteral("a document holds only one element"));
    }
    detach(&c);
    auto& list = p.children;
    const qsizetype at = ref ? ref->index : qsizetype(list.size());
    list.insert(*p.store, std::size_t(at), &c);
    c.parent = &p;
    renumber(list, at);
    return child;
}

XmlNode XmlNode::removeChild(const XmlNode& child) {
    XmlNodeData& p = data();
    XmlNodeData& c = need(child.d_);
    if (c.parent != &p || c.type == XmlAttributeNode)
        xmlError(QStringLiteral("the node is not a child of this node"));
    detach(&c);
    return child;
}

QString XmlNode::getAttribute(const QString& name) const {
    const XmlNodeData* a = findAttribute(data(), name);
    return a ? a->text() : QString();
}

QStringView XmlNode::attributeView(const QString& name) const {
    const XmlNodeData* a = findAttribute(data(), name);
    if (!a)
        return {};
    return a->from < 0 ? QStringView(a->value) : QStringView(a->value).mid(a->from, a->length);
}

bool XmlNode::hasAttribute(const QString& name) const { return findAttribute(data(), name) != nullptr; }

void XmlNode::setAttribute(const QString& name, const QString& value) {
    XmlNodeData& n = data();
    if (n.type != XmlElementNode)
        xmlError(QStringLiteral("only elements have attributes"));
    for (XmlNodeData* a : n.attributes) {
        if (a->name == name) {
            a->setText(value);
            return;
        }
    }
    checkName(name);
    XmlNodeData* a = n.store->make(XmlAttributeNode, name, value);
    a->parent = &n;
    a->index = qsizetype(n.attributes.size());
    n.attributes.push_back(*n.store, a);
}

void XmlNode::removeAttribute(const QString& name) {
    XmlNodeData& n = data();
    auto& list = n.attributes;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->name == name) {
            list[i]->parent = nullptr;
            list[i]->index = -1;
            list.erase(i);
            renumber(list, qsizetype(i));
            return;
        }
    }
}

int XmlNode::attributeCount() const { return int(data().attributes.size()); }

XmlNode XmlNode::attributeNode(int i) const {
    const auto& list = data().attributes;
    if (i < 0 || i >= int(list.size()))
        throw OutOfBoundsException(
            QStringLiteral("attribute index %1 is out of range (%2 attributes)").arg(i).arg(list.size()));
    return XmlAccess::node(list[size_t(i)]);
}

QString XmlNode::attributeName(int i) const { return attributeNode(i).name(); }

QString XmlNode::attributeValue(int i) const { return attributeNode(i).value(); }

XmlAttributeList XmlNode::attributes() const {
    XmlAttributeList out;
    for (const XmlNodeData* a : data().attributes)
        out.append(a->name, a->text());
    return out;
}

QString XmlNode::toString(int indent) const {
    const XmlNodeData& n = data();
    QString out;
    TreeWriter w(out);
    if (n.type == XmlAttributeNode) {
        w.attribute(n);
        return out.mid(1);   // without the blank before it
    }
    if (n.type == XmlDocumentNode) {
        out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        for (const XmlNodeData* c : n.children) {
            if (indent >= 0)
                out.append(u'\n');
            w.node(*c, indent, 0);
        }
    } else {
        w.node(n, indent, 0);
    }
    return out;
}

void XmlNode::appendTo(QString& out) const {
    const XmlNodeData& n = data();
    // An attribute and a document are written as pieces of their own.
    if (n.type == XmlAttributeNode || n.type == XmlDocumentNode) {
        out.append(toString());
        return;
    }
    TreeWriter w(out);
    w.node(n, -1, 0);
}

// --- XmlDocument -----------------------------------------------------------------------

XmlDocument::XmlDocument() {
    auto store = std::make_shared<XmlStore>();
    store->document = store->make(XmlDocumentNode, QStringLiteral("#document"));
    d_ = std::shared_ptr<XmlNodeData>(store, store->document);
}

XmlDocument::XmlDocument(const QString& xml) : XmlDocument() { loadXml(xml); }

XmlDocument::XmlDocument(const QByteArray& xml) : XmlDocument() { loadXml(xml); }

namespace {

template <typename Source> void load(XmlNodeData& doc, const Source& xml) {
    XmlStore& store = *doc.store;
    const XmlStore::Mark made = store.mark();
    std::vector<XmlNodeData*> top;
    try {
        if constexpr (std::is_same_v<Source, QString>) {
            if (!PlainReader(xml, store, top).read()) {
                store.forget(made);
                top.clear();
                buildTree(xml, store, top);
            }
        } else {
            buildTree(xml, store, top);
        }
    } catch (...) {
        store.forget(made);   // nothing made by the failed read survives
        throw;
    }
    for (XmlNodeData* c : doc.children) {
        c->parent = nullptr;
        c->index = -1;
    }
    doc.children.assign(store, top);
    for (XmlNodeData* c : doc.children)
        c->parent = &doc;
}

} // namespace

void XmlDocument::loadXml(const QString& xml) { load(data(), xml); }

void XmlDocument::loadXml(const QByteArray& xml) { load(data(), xml); }

bool XmlDocument::preserveWhitespace() const { return data().store->preserveWhitespace; }

void XmlDocument::setPreserveWhitespace(bool on) { data().store->preserveWhitespace = on; }

XmlNode XmlDocument::documentElement() const {
    for (XmlNodeData* c : data().children)
        if (c->type == XmlElementNode)
            return XmlAccess::node(c);
    return {};
}

XmlNode XmlDocument::createElement(const QString& name) {
    checkName(name);
    return XmlAccess::node(data().store->make(XmlElementNode, name));
}

XmlNode XmlDocument::createTextNode(const QString& text) {
    return XmlAccess::node(data().store->make(XmlTextNode, QStringLiteral("#text"), text));
}

XmlNode XmlDocument::createCDATASection(const QString& text) {
    return XmlAccess::node(data().store->make(XmlCDATANode, QStringLiteral("#cdata-section"), text));
}

XmlNode XmlDocument::createComment(const QString& text) {
    checkContent(XmlCommentNode, text);
    return XmlAccess::node(data().store->make(XmlCommentNode, QStringLiteral("#comment"), text));
}

XmlNode XmlDocument::createProcessingInstruction(const QString& target, const QString& data_) {
    checkName(target);
    checkContent(XmlProcessingInstructionNode, data_);
    return XmlAccess::node(data().store->make(XmlProcessingInstructionNode, target, data_));
}

// --- XmlReader -------------------------------------------------------------------------

template <typename Source> void XmlReader::run(const Source& xml) {
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(false);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            startDocument();
            if (!r.documentVersion().isEmpty())
                xmlDecl(r.documentVersion().toString(), r.documentEncoding().toString(),
                        r.isStandaloneDocument());
            break;
        case QXmlStreamReader::EndDocument:
            endDocument();
            break;
        case QXmlStreamReader::DTD:
            checkDtd(r);
            startDoctypeDecl(r.dtdName().toString(), r.dtdSystemId().toString(), r.dtdPublicId().toString(),
                             r.text().contains(u'['));
            endDoctypeDecl();
            break;
        case QXmlStreamReader::StartElement: {
            XmlAttributeList list;
            for (const QXmlStreamAttribute& a : r.attributes())
                list.append(checkedName(a.qualifiedName()), a.value().toString());
            startElement(checkedName(r.qualifiedName()), list);
            break;
        }
        case QXmlStreamReader::EndElement:
            endElement(r.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            if (r.isCDATA()) {
                startCDATA();
                characters(r.text().toString());
                endCDATA();
            } else {
                characters(r.text().toString());
            }
            break;
        case QXmlStreamReader::Comment:
            comment(r.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction: {
            const auto [target, data] = checkedInstruction(r);
            processingInstruction(target, data);
            break;
        }
        case QXmlStreamReader::EntityReference:
            parseError(r, QStringLiteral("the entity \"%1\" is not declared").arg(r.name()));
        default:
            break;
        }
    }
    if (r.hasError())
        parseError(r, r.errorString());
}

void XmlReader::parse(const QString& xml) { run(xml); }

void XmlReader::parse(const QByteArray& xml) { run(xml); }

} // namespace fw
