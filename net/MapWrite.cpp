// The net text writer: the first line, the net data, the three type lists,
// and the node, link and group records of what is written. Records refer to
// nodes and groups by their written index, which the writer keeps in temp.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "framework/core/Clock.h"
#include "framework/core/DecimalDigits.h"
#include "framework/core/Numbers.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"
#include "net/NodePicture.h"
#include "util/GeneralUColours.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/StringUWrite.h"

namespace tv {

namespace {

// A net is written whole at every save and every kept copy, so a node's
// record is put straight into the net's text, its label and note copied as
// they are looked at (StringU::WriteEOLTABSubstitute): no field gets a text
// of its own.

// The room a record takes beside its texts, nearly always enough: its
// numbers and delimiters.
constexpr qsizetype kNodeRecordRoom = 40;
constexpr qsizetype kLinkRecordRoom = 24;
// A label's and a note's room together when they are not counted.
constexpr qsizetype kLabelRoom = 16;
// The most a node record's six numbers and their delimiters take.
constexpr qsizetype kNodeFieldsRoom = 6 * (fw::kMaxDecimal + 1);

// What every node record of a text is written with, read once for a run of
// records rather than for each: the delimiter, the line end and the shift.
struct RecordForm {
    RecordForm(std::int64_t dx, std::int64_t dy)
        : d(GeneralU::gDEL.at(0).unicode()), eol(reinterpret_cast<const char16_t*>(GeneralU::gEOL.constData())),
          eolSize(GeneralU::gEOL.size()), dx(dx), dy(dy) {}
    char16_t d;
    const char16_t* eol;
    qsizetype eolSize;
    std::int64_t dx, dy;
};

// The most a plain node's record takes with its label and note as they stand.
qsizetype recordRoom(const Node& n, const RecordForm& form) {
    return kNodeFieldsRoom + n.label.size() + 1 + n.note.size() + form.eolSize;
}

// A number and the delimiter after it, written in place (the writer's
// inner loop: no call for each).
[[gnu::always_inline]] inline char16_t* writeField(std::int64_t value, char16_t d, char16_t* at) {
    at += fw::digits::writeDecimal(value, at);
    *at = d;
    return at + 1;
}

// A node record's numbers, each with the delimiter after it: type, mark
// (hexadecimal), left + dx, top + dy, width, height.
[[gnu::always_inline]] inline char16_t* writeFields(const Node& n, const RecordForm& form, char16_t* at) {
    const char16_t d = form.d;
    at = writeField(n.type, d, at);
    // Most nodes carry no mark or one of the first fifteen: a single digit.
    if (n.mark < 16) {
        fw::digits::writeHexBack(n.mark, 1, ++at);
    } else {
        const int hexLength = fw::digits::hexCount(n.mark);
        fw::digits::writeHexBack(n.mark, hexLength, at + hexLength);
        at += hexLength;
    }
    *at++ = d;
    at = writeField(n.left + form.dx, d, at);
    at = writeField(n.top + form.dy, d, at);
    at = writeField(n.width, d, at);
    return writeField(n.height, d, at);
}

// A node's whole record at `at`, recordRoom(n, form) units there: where it
// ends. Most nodes have no note.
[[gnu::always_inline]] inline char16_t* writeRecord(const Node& n, const RecordForm& form, char16_t* at) {
    at = writeFields(n, form, at);
    at = StringU::WriteEOLTABSubstitute(n.label, at);
    *at++ = form.d;
    if (!n.note.isEmpty())
        at = StringU::WriteEOLTABSubstitute(n.note, at);
    return StringU::WriteEOL(form.eol, form.eolSize, at);
}

char16_t* units(QString& text) { return reinterpret_cast<char16_t*>(text.data()); }

// A text handed on in pieces: a run of records of some so many units, at
// most so many records.
constexpr qsizetype kPieceUnits = qsizetype(1) << 16;
constexpr qsizetype kRecordsAPiece = 4096;

// The most a link's record takes: its five numbers, their delimiters, its
// label and the line end. An escaped label is never longer than the label
// (a line end becomes one mark, a TAB a blank).
qsizetype linkRecordRoom(const Link& l) {
    return 5 * (fw::kMaxDecimal + 1) + l.label.size() + GeneralU::gEOL.size();
}

// A link's record at `at`, linkRecordRoom(l) units there: start and end (by
// their written numbers), the type and a second type after a blank, then
// the flag word and the label when it has one, the flag word alone when it
// is above 0. In a selection's text an active link is written with its
// label shown instead. Returns where the record ends.
char16_t* writeLinkRecord(const Link& l, bool selectionMode, char16_t* at) {
    const char16_t d = GeneralU::gDEL.at(0).unicode();
    std::int64_t word = l.flags;
    if (selectionMode && l.IsActive())
        word = (word & ~std::int64_t(Link::Active)) | Link::LabelShown;
    at = writeField(l.startNode->temp, d, at);
    at = writeField(l.endNode->temp, d, at);
    at += fw::digits::writeDecimal(l.type[0], at);
    if (l.type[1] != -1) {
        *at++ = u' ';
        at += fw::digits::writeDecimal(l.type[1], at);
    }
    if (!l.label.isEmpty()) {
        *at++ = d;
        at = writeField(word, d, at);
        at = StringU::WriteEOLTABSubstitute(l.label, at);
    } else if (word > 0) {
        *at++ = d;
        at += fw::digits::writeDecimal(word, at);
    }
    return StringU::WriteEOL(at);
}

} // namespace

void Node::EncodeTo(QString& out, std::int64_t dx, std::int64_t dy) const {
    const RecordForm form(dx, dy);
    const qsizetype start = out.size();
    out.resize(start + recordRoom(*this, form));
    out.resize(writeRecord(*this, form, units(out) + start) - units(out));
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
    QString out(linkRecordRoom(*this), Qt::Uninitialized);
    char16_t* const begin = units(out);
    out.resize(writeLinkRecord(*this, selectionMode, begin) - begin);
    return out;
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
        s->EncodeTo(out);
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
    if (room >= 0) {
        room += Links.count() * kLinkRecordRoom;
        out.reserve(out.size() + room + 6 * (fw::kMaxDecimal + 1) + 64 + 16 * Groups.count());
    }
    out += QStringLiteral("N") + d + fw::str(written) + d + fw::str(backCount) + d + fw::str(cutoffIndex) +
           GeneralU::gEOL;
}

namespace {

bool linkWritten(const Link& l) { return l.startNode->temp >= 0 && l.endNode->temp >= 0; }

} // namespace

// The link section's head: answers the first link of the section.
qsizetype Map::encodeLinkHead(QString& out, bool selectedOnly) const {
    const qsizetype firstLink = selectedOnly ? qsizetype(std::max<std::int64_t>(linkbase, 0)) : 0;
    const qsizetype count = Links.count();
    std::int64_t links = 0;
    for (qsizetype i = firstLink; i < count; ++i)
        if (linkWritten(*Links[i]))
            ++links;
    out += QStringLiteral("L") + GeneralU::gDEL + fw::str(links) + GeneralU::gDEL + fw::str(selectedOnly ? 0 : linkbase) +
           GeneralU::gEOL;
    return firstLink;
}

// The records go straight into room set aside for them all, or, in pieces,
// for a run of them at a time.
qsizetype Map::encodeLinks(QString& out, qsizetype first, bool selectionMode, bool inPieces) const {
    const qsizetype count = Links.count();
    qsizetype room = 0;
    qsizetype last = first;
    for (; last < count && (!inPieces || (room < kPieceUnits && last - first < kRecordsAPiece)); ++last)
        if (const Link& l = *Links[last]; linkWritten(l))
            room += linkRecordRoom(l);
    const qsizetype start = out.size();
    out.resize(start + room);
    char16_t* at = units(out) + start;
    for (qsizetype i = first; i < last; ++i)
        if (const Link& l = *Links[i]; linkWritten(l))
            at = writeLinkRecord(l, selectionMode, at);
    out.resize(at - units(out));
    return last;
}

// A group is numbered as it is written: a record names the groups before
// it by their new numbers.
void Map::encodeGroupHead(QString& out, bool selectionMode) const {
    const auto groupWritten = [&](const fw::Ref<NodeGroup>& g) { return !selectionMode || g->AnySelected(); };
    out += QStringLiteral("G") + GeneralU::gDEL +
           fw::str(std::int64_t(std::count_if(Groups.begin(), Groups.end(), groupWritten))) + GeneralU::gEOL;
}

qsizetype Map::encodeGroups(QString& out, qsizetype first, bool selectionMode, std::int64_t& written,
                            bool inPieces) {
    const qsizetype count = Groups.count();
    qsizetype i = first;
    while (i < count && (!inPieces || out.size() < kPieceUnits)) {
        const fw::Ref<NodeGroup>& g = Groups[i++];
        if (selectionMode && !g->AnySelected()) {
            g->temp = -1;
            continue;
        }
        g->temp = written++;
        out += g->Encode();
    }
    return i;
}

// The link and group sections, of the nodes written (temp 0 or more).
void Map::encodeTail(QString& out, bool selectedOnly, bool selectionMode,
                     const std::function<void(QStringView)>* put) {
    const auto handOn = [&] {
        if (put) {
            (*put)(out);
            out.resize(0);
        }
    };
    for (qsizetype link = encodeLinkHead(out, selectedOnly); link < Links.count();) {
        link = encodeLinks(out, link, selectionMode, put != nullptr);
        handOn();
    }
    encodeGroupHead(out, selectionMode);
    std::int64_t written = 0;
    for (qsizetype group = 0; group < Groups.count();) {
        group = encodeGroups(out, group, selectionMode, written, put != nullptr);
        if (group < Groups.count())
            handOn();
    }
}

// The whole net, written at every save and kept copy, is numbered as it
// is written, its node section's head known from the list itself.
Map::WholeText::WholeText(Map& net, QString& out, std::int64_t dx, std::int64_t dy, bool reserve)
    : net_(net), out_(out), dx_(dx), dy_(dy) {
    begun.fetch_add(1, std::memory_order_relaxed);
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
    net.encodeNodeHead(out, written, backCount, cutoffIndex, reserve ? written * (kNodeRecordRoom + kLabelRoom) : -1);
}

Map::WholeText::~WholeText() { settle(); }

void Map::WholeText::open(qsizetype room) {
    const qsizetype written = out_.size();
    // The text's whole reserved room is taken at once (its units are left
    // as they are, so no page of it is touched before a record is written
    // there); more is taken, growing as a text grows, only when a record
    // does not fit.
    out_.resize(std::max(out_.capacity(), written + room));
    char16_t* const begin = units(out_);
    at_ = begin + written;
    end_ = begin + out_.size();
}

void Map::WholeText::settle() {
    if (!at_)
        return;
    out_.resize(at_ - units(out_));
    at_ = end_ = nullptr;
}

void Map::WholeText::nodes(qsizetype from, qsizetype to) {
    const QList<fw::Ref<Node>>& list = std::as_const(net_.Nodes).list();
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, list.size());
    const fw::Ref<Node>* const refs = list.constData();
    const RecordForm form(dx_, dy_);
    for (qsizetype i = from; i < to; ++i) {
        Node& n = *refs[i];
        n.temp = i;
        if (n.WritesMoreThanRecord()) {
            settle();
            n.EncodeTo(out_, dx_, dy_);
            continue;
        }
        if (const qsizetype room = recordRoom(n, form); !at_ || end_ - at_ < room) {
            settle();
            open(room);
        }
        at_ = writeRecord(n, form, at_);
    }
}

void Map::WholeText::handOver(const std::function<void(QStringView)>& put) {
    settle();
    if (!out_.isEmpty())
        put(out_);
    out_.resize(0);
}

void Map::WholeText::finish(bool selectedOnly) {
    settle();
    net_.encodeTail(out_, selectedOnly, false);
}

Map::TextInParts::TextInParts(Map& net) : net_(net) {}

Map::TextInParts::~TextInParts() = default;

bool Map::TextInParts::writeSome(double untilMicroseconds, const std::function<void(QStringView)>& put) {
    const auto handOn = [&] {
        if (!out_.isEmpty())
            put(out_);
        out_.resize(0);
    };
    const auto due = [&] { return fw::Clock::microseconds() > untilMicroseconds; };
    if (stage_ == Stage::Head) {
        text_ = std::make_unique<WholeText>(net_, out_, 0, 0, false);
        stage_ = Stage::Nodes;
    }
    while (stage_ == Stage::Nodes) {
        const qsizetype count = net_.Nodes.count();
        if (next_ >= count) {
            text_->handOver(put);
            text_.reset();
            next_ = net_.encodeLinkHead(out_, false);
            stage_ = Stage::Links;
            break;
        }
        // Runs of records of some kPieceUnits, as their labels and notes fill them.
        qsizetype last = next_;
        for (qsizetype units = 0; last < count && units < kPieceUnits && last - next_ < kRecordsAPiece; ++last)
            units += kNodeRecordRoom + net_.Nodes[last]->label.size() + net_.Nodes[last]->note.size();
        text_->nodes(next_, last);
        text_->handOver(put);
        next_ = last;
        if (due())
            return false;
    }
    while (stage_ == Stage::Links) {
        if (next_ >= net_.Links.count()) {
            net_.encodeGroupHead(out_, false);
            next_ = 0;
            stage_ = Stage::Groups;
            break;
        }
        next_ = net_.encodeLinks(out_, next_, false, true);
        handOn();
        if (due())
            return false;
    }
    while (stage_ == Stage::Groups) {
        if (next_ >= net_.Groups.count()) {
            handOn();
            stage_ = Stage::Done;
            break;
        }
        next_ = net_.encodeGroups(out_, next_, false, groupsWritten_, true);
        if (next_ < net_.Groups.count())
            handOn();
        if (due())
            return false;
    }
    return true;
}

void Map::EncodeInPieces(const std::function<void(QStringView)>& put) {
    TextInParts text(*this);
    text.writeSome(std::numeric_limits<double>::infinity(), put);
}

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
        WholeText text(*this, out, dx, dy);
        text.nodes(0, Nodes.count());
        text.finish(selectedOnly);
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
