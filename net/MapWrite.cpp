// The net text writer: the first line, the net data, the three type lists,
// and the node, link and group records of what is written. Records refer to
// nodes and groups by their written index, which the writer keeps in temp.
#include <algorithm>

#include "framework/core/Numbers.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"
#include "net/NodePicture.h"
#include "util/GeneralUColours.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

QString netEscaped(const QString& text) { return StringU::EOLTABSubstitute(text); }

char16_t* writeText(const QString& text, char16_t* at) {
    return std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), text.size(), at);
}

// A net is written whole for every undo step, so a node's record is put
// straight into the net's text, the usual record (no line end or TAB in its
// label and note) in one piece: no field gets a text of its own. A label or
// note is copied as it is looked at: nullptr when it holds a TAB, LF or CR
// (which lie at or below CR, so most characters take one comparison) and
// must be written escaped.
char16_t* writePlain(const QString& text, char16_t* at) {
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    for (const char16_t* const end = c + text.size(); c != end; ++c) {
        if (*c <= u'\r' && (*c == u'\r' || *c == u'\n' || *c == u'\t'))
            return nullptr;
        *at++ = *c;
    }
    return at;
}

// The room a record takes beside its texts, nearly always enough: its
// numbers and delimiters.
constexpr qsizetype kNodeRecordRoom = 40;
constexpr qsizetype kLinkRecordRoom = 24;
// A label's and a note's room together when they are not counted.
constexpr qsizetype kLabelRoom = 16;

} // namespace

void Node::EncodeTo(QString& out, std::int64_t dx, std::int64_t dy) const {
    const char16_t d = GeneralU::gDEL.at(0).unicode();
    const qsizetype start = out.size();
    const qsizetype eol = GeneralU::gEOL.size();
    out.resize(start + 6 * (fw::kMaxDecimal + 1) + label.size() + 1 + note.size() + eol);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* at = begin + start;
    const auto field = [&](std::int64_t value) {
        at += fw::writeDecimal(value, at);
        *at++ = d;
    };
    field(type);
    at += fw::writeHex(mark, 0, at);
    *at++ = d;
    field(left + dx);
    field(top + dy);
    field(width);
    field(height);
    // The usual record, no line end or TAB in its label and note, is
    // copied as it is looked at; only another is written again escaped.
    char16_t* const texts = at;
    at = writePlain(label, at);
    if (at) {
        *at++ = d;
        at = writePlain(note, at);
    }
    if (!at) {
        const QString l = netEscaped(label), n = netEscaped(note);
        out.resize(texts - begin + l.size() + 1 + n.size() + eol);
        char16_t* const moved = reinterpret_cast<char16_t*>(out.data());
        at = writeText(l, moved + (texts - begin));
        *at++ = d;
        at = writeText(n, at);
        at = writeText(GeneralU::gEOL, at);
        out.resize(at - moved);
        return;
    }
    at = writeText(GeneralU::gEOL, at);
    out.resize(at - begin);
}

QString Node::Encode(std::int64_t dx, std::int64_t dy) const {
    QString out;
    out.reserve(6 * (fw::kMaxDecimal + 1) + label.size() + note.size() + 2);
    Node::EncodeTo(out, dx, dy);
    return out;
}

QString NodePicture::Encode(std::int64_t dx, std::int64_t dy) const {
    // The reference is one line: a file identifier, and for an embedded
    // picture a TAB and Base64, neither of which holds a line end.
    QString reference = mFID;
    reference.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QStringLiteral("P") + Node::Encode(dx, dy) + reference + GeneralU::gEOL;
}

QString NodeGraph::Encode(std::int64_t dx, std::int64_t dy) const {
    QString chart = mGraph ? mGraph->Encode(dx, dy) : QString();
    // A chart whose rectangle was never set writes no rectangle record of
    // its own; the reader needs one in its place.
    if (!chart.startsWith(QStringLiteral("R") + GeneralU::gDEL)) {
        const cRect frame = mGraph ? mGraph->GetRect() : cRect();
        chart.prepend(frame.EncodeRecord(dx, dy));
    }
    return QStringLiteral("G") + Node::Encode(dx, dy) + chart;
}

QString Link::Encode(bool selectionMode) const {
    std::int64_t word = flags;
    if (selectionMode && IsActive())
        word = (word & ~std::int64_t(Active)) | LabelShown;
    const QString d = GeneralU::gDEL;
    QString out = fw::str(startNode->temp) + d + fw::str(endNode->temp) + d + fw::str(type[0]);
    if (type[1] != -1)
        out += QLatin1Char(' ') + fw::str(type[1]);
    if (!label.isEmpty())
        out += d + fw::str(word) + d + netEscaped(label);
    else if (word > 0)
        out += d + fw::str(word);
    return out + GeneralU::gEOL;
}

QString NodeGroup::Encode() const {
    const auto written = [](const auto& items) {
        QStringList out;
        for (const auto& item : items)
            if (item->temp >= 0)
                out.append(fw::str(item->temp));
        return out.join(QLatin1Char(' '));
    };
    return written(mNodes) + QLatin1Char('\t') + written(mGroups) + GeneralU::gEOL;
}

// The first line, the net data and the three type lists.
void Map::encodeHead(QString& out) const {
    const QString d = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    // The master bit of the open net is its own; the written text carries
    // mStatus as it is (Save As a master sets the bit in the text it writes).
    out += d + QStringLiteral("C") + d + QStringLiteral("9") + d + GeneralU::encol(mBackColor) + d + d +
           fw::str(mStatus);

    if (mData->count() > 0) {
        QStringList entries;
        for (const fw::Variant& key : mData->keys())
            // Data values come back byte for byte, TABs included (a
            // creator entry holds fields).
            entries.append(StringU::EOLTABEscape(key.toString()) + d +
                           StringU::EOLTABEscape(mData->value(key).toString()));
        out += eol + QStringLiteral("D") + d + fw::str(std::int64_t(mData->count())) + eol + entries.join(eol);
    }

    out += eol + QStringLiteral("T") + d + fw::str(std::int64_t(Styles.count())) + eol;
    for (const fw::Ref<Style>& s : Styles)
        out += s->Encode();
    out += QStringLiteral("A") + d + fw::str(std::int64_t(LinkStyles.count())) + eol;
    for (const fw::Ref<LinkStyle>& s : LinkStyles)
        out += s->Encode();
    out += QStringLiteral("M") + d + fw::str(std::int64_t(MarkStyles.count())) + eol;
    for (const fw::Ref<MarkStyle>& s : MarkStyles)
        out += s->Encode();
}

// The node section's head and the room for the records after it, set aside
// at once so that a large net's text is neither built twice nor moved much
// as it grows.
void Map::encodeNodeHead(QString& out, std::int64_t written, std::int64_t backCount, std::int64_t cutoffIndex,
                         qsizetype room) const {
    const QString d = GeneralU::gDEL;
    room += Links.count() * kLinkRecordRoom;
    out.reserve(out.size() + room + 6 * (fw::kMaxDecimal + 1) + 64 + 16 * Groups.count());
    out += QStringLiteral("N") + d + fw::str(written) + d + fw::str(backCount) + d + fw::str(cutoffIndex) +
           GeneralU::gEOL;
}

// The link and group sections, of the nodes written (temp 0 or more).
void Map::encodeTail(QString& out, bool selectedOnly, bool selectionMode) {
    const QString d = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    const qsizetype firstLink = selectedOnly ? qsizetype(std::max<std::int64_t>(linkbase, 0)) : 0;
    const auto linkWritten = [](const Link& l) { return l.startNode->temp >= 0 && l.endNode->temp >= 0; };
    std::int64_t links = 0;
    for (qsizetype i = firstLink; i < Links.count(); ++i)
        if (linkWritten(*Links[i]))
            ++links;
    out += QStringLiteral("L") + d + fw::str(links) + d + fw::str(selectedOnly ? 0 : linkbase) + eol;
    for (qsizetype i = firstLink; i < Links.count(); ++i)
        if (const Link& l = *Links[i]; linkWritten(l))
            out += l.Encode(selectionMode);

    // A group is numbered as it is written: a record names the groups before
    // it by their new numbers.
    const auto groupWritten = [&](const NodeGroup& g) { return !selectionMode || g.AnySelected(); };
    out += QStringLiteral("G") + d +
           fw::str(std::int64_t(std::count_if(Groups.begin(), Groups.end(),
                                              [&](const fw::Ref<NodeGroup>& g) { return groupWritten(*g); }))) +
           eol;
    std::int64_t written = 0;
    for (const fw::Ref<NodeGroup>& g : Groups) {
        if (!groupWritten(*g)) {
            g->temp = -1;
            continue;
        }
        g->temp = written++;
        out += g->Encode();
    }
}

// The whole net, which an undo step writes at every edit, is numbered as it
// is written, its node section's head known from the list itself.
Map::WholeText::WholeText(Map& net, QString& out, std::int64_t dx, std::int64_t dy)
    : net_(net), out_(out), dx_(dx), dy_(dy) {
    net.encodeHead(out);
    const std::int64_t written = net.Nodes.count();
    std::int64_t backCount = 0;
    while (backCount < written && net.Nodes[backCount]->back)
        ++backCount;
    std::int64_t cutoffIndex = -1;
    if (const fw::Ref<Node> cutoff = net.CutoffNode()) {
        const qsizetype at = net.Nodes.list().indexOf(cutoff);
        // A cut-off node no longer in the list keeps the number it had.
        cutoffIndex = at >= 0 ? std::int64_t(at) : cutoff->temp;
    } else if (net.CutoffNodeToChoose()) {
        // The reader makes the first node the cut-off node of a net with
        // levels that has none; the text names it itself, so that the net
        // read back writes the same text again.
        cutoffIndex = 0;
    }
    net.encodeNodeHead(out, written, backCount, cutoffIndex, written * (kNodeRecordRoom + kLabelRoom));
}

namespace {

// Node `at`'s record in the whole net, numbered as it is written.
void writeRecord(Node& n, qsizetype at, QString& out, std::int64_t dx, std::int64_t dy) {
    n.temp = at;
    n.EncodeTo(out, dx, dy);
}

} // namespace

void Map::WholeText::node(qsizetype i) { writeRecord(*net_.Nodes[i], i, out_, dx_, dy_); }

void Map::WholeText::finish() { net_.encodeTail(out_, false, false); }

QString Map::Encode(bool selectedOnly, bool shiftToOrigin) {
    const bool selectionMode = selectedOnly && AnySelected();
    std::int64_t dx = 0, dy = 0;
    if (shiftToOrigin) {
        cRect around;
        SurroundRect(&around, selectionMode);
        dx = fw::toInt64(-(double(around.left) + double(around.width) / 2));
        dy = fw::toInt64(-(double(around.top) + double(around.height) / 2));
    }
    QString out;
    if (!selectionMode) {
        // The records are written here in one loop, each as node() would.
        WholeText text(*this, out, dx, dy);
        for (qsizetype i = 0; i < Nodes.count(); ++i)
            writeRecord(*Nodes[i], i, out, dx, dy);
        // Without a selection, "selected only" differs from the whole net
        // only in the links' first index.
        encodeTail(out, selectedOnly, false);
        return out;
    }
    encodeHead(out);

    // A selection is numbered first: the node section's head needs the
    // count and the back run.
    const auto nodeWritten = [](const Node& n) { return n.sel > 0; };
    std::int64_t written = 0;
    std::int64_t backCount = -1;
    qsizetype room = 0;
    for (const fw::Ref<Node>& n : Nodes) {
        if (!nodeWritten(*n)) {
            n->temp = -1;
            continue;
        }
        if (backCount < 0 && !n->back)
            backCount = written;
        n->temp = written++;
        room += kNodeRecordRoom + n->label.size() + n->note.size();
    }
    if (backCount < 0)
        backCount = written;
    encodeNodeHead(out, written, backCount, -1, room);
    for (const fw::Ref<Node>& n : Nodes)
        if (nodeWritten(*n))
            n->EncodeTo(out, dx, dy);
    encodeTail(out, selectedOnly, true);
    return out;
}

} // namespace tv
