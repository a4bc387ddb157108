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

QString escaped(const QString& text) { return StringU::EOLTABSubstitute(text); }

// A net is written whole for every undo step, so a node's record is put
// straight into the net's text, the usual record (no line end or TAB in its
// label and note) in one piece: no field gets a text of its own.
bool needsEscape(const QString& text) {
    // TAB, LF and CR all lie at or below CR: most characters are passed by
    // one comparison.
    for (const QChar q : text)
        if (const char16_t c = q.unicode(); c <= u'\r' && (c == u'\r' || c == u'\n' || c == u'\t'))
            return true;
    return false;
}

char16_t* writeText(const QString& text, char16_t* at) {
    return std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), text.size(), at);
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
    const bool plain = !needsEscape(label) && !needsEscape(note);
    const QString escapedLabel = plain ? QString() : escaped(label);
    const QString escapedNote = plain ? QString() : escaped(note);
    const QString& l = plain ? label : escapedLabel;
    const QString& n = plain ? note : escapedNote;
    const qsizetype start = out.size();
    out.resize(start + 6 * (fw::kMaxDecimal + 1) + l.size() + 1 + n.size() + GeneralU::gEOL.size());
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
    at = writeText(l, at);
    *at++ = d;
    at = writeText(n, at);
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
        out += d + fw::str(word) + d + escaped(label);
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

QString Map::Encode(bool selectedOnly, bool shiftToOrigin) {
    const QString d = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    const bool selectionMode = selectedOnly && AnySelected();

    std::int64_t dx = 0, dy = 0;
    if (shiftToOrigin) {
        cRect around;
        SurroundRect(&around, selectionMode);
        dx = fw::toInt64(-(double(around.left) + double(around.width) / 2));
        dy = fw::toInt64(-(double(around.top) + double(around.height) / 2));
    }

    // The master bit of the open net is its own; the written text carries
    // mStatus as it is (Save As a master sets the bit in the text it writes).
    QString out = d + QStringLiteral("C") + d + QStringLiteral("9") + d + GeneralU::encol(mBackColor) + d + d +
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

    // Every record goes straight into the text after its section's head. The
    // node section's head needs the count, the back run and the cut-off
    // node's number: a selection is numbered first; the whole net, which an
    // undo step writes at every edit, is numbered as it is written, its head
    // known from the list itself. The room is set aside at once, so that a
    // large net's text is neither built twice nor moved much as it grows.
    const auto nodeWritten = [&](const Node& n) { return !selectionMode || n.sel > 0; };
    std::int64_t written = 0;
    std::int64_t backCount = -1;
    std::int64_t cutoffIndex = -1;
    qsizetype room = 0;
    if (selectionMode) {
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
    } else {
        written = Nodes.count();
        backCount = 0;
        while (backCount < written && Nodes[backCount]->back)
            ++backCount;
        if (const fw::Ref<Node> cutoff = CutoffNode()) {
            const qsizetype at = Nodes.list().indexOf(cutoff);
            // A cut-off node no longer in the list keeps the number it had.
            cutoffIndex = at >= 0 ? std::int64_t(at) : cutoff->temp;
        } else if (CutoffNodeToChoose()) {
            // The reader makes the first node the cut-off node of a net with
            // levels that has none; the text names it itself, so that the net
            // read back writes the same text again.
            cutoffIndex = 0;
        }
        room = written * (kNodeRecordRoom + kLabelRoom);
    }
    room += Links.count() * kLinkRecordRoom;
    out.reserve(out.size() + room + 6 * (fw::kMaxDecimal + 1) + 64 + 16 * Groups.count());

    out += QStringLiteral("N") + d + fw::str(written) + d + fw::str(backCount) + d + fw::str(cutoffIndex) + eol;
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        Node& n = *Nodes[i];
        if (!nodeWritten(n))
            continue;
        if (!selectionMode)
            n.temp = i;
        n.EncodeTo(out, dx, dy);
    }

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
    written = 0;
    for (const fw::Ref<NodeGroup>& g : Groups) {
        if (!groupWritten(*g)) {
            g->temp = -1;
            continue;
        }
        g->temp = written++;
        out += g->Encode();
    }
    return out;
}

} // namespace tv
