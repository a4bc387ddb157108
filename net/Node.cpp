// Nodes: construction, placement, label, selection and queries.
#include "net/Node.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/NodeGroup.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

std::int64_t integerOf(const fw::Ref<fw::Dictionary>& d, const char* key) {
    return d->lookup(QString::fromLatin1(key), fw::Variant()).toInt64();
}

QString dictionaryText(const fw::Ref<fw::Dictionary>& d, const char* key) {
    return d->lookup(QString::fromLatin1(key), fw::Variant()).toString();
}

} // namespace

Node::Node(const fw::Ref<Map>& net, std::int64_t type_) : type(type_), wrMap_(net) {}

Node::~Node() = default;

QString Node::CleanText(const QString& text) {
    // Most texts (all read from a net's records) hold neither: one scan, no copy.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // CR LF has to go before the lone LF: the other way round, "a", CR, LF, "b" would end up with
    // two breaks and gain an empty line.
    s.replace(QStringLiteral("\r\n"), QString(kLabelBreak));
    s.replace(QLatin1Char('\n'), kLabelBreak);
    return s;
}

fw::Ref<Node> Node::New(const fw::Ref<Map>& net, std::int64_t type, std::int64_t left_, std::int64_t top_,
                        std::int64_t width_, std::int64_t height_, const QString& label_, const QString& note_,
                        std::uint32_t mark_, std::int64_t sel_) {
    auto n = fw::Ref<Node>::make(net, type);
    n->left = left_;
    n->top = top_;
    n->width = width_;
    n->height = height_;
    n->active = 1;
    n->label = CleanText(label_);
    n->note = CleanText(note_);
    n->mark = mark_;
    n->sel = sel_;
    n->temp = -1;
    // Last, because the layout is worked out from the type, box and label set above.
    n->CalcRect();
    return n;
}

// Membership of a group and the back flag are not carried over, and temp starts at -1 as for any
// new node.
fw::Ref<Node> Node::Constructorx(const fw::Ref<Map>& net, const Node& other) {
    return New(net, other.type, other.left, other.top, other.width, other.height, other.label, other.note,
               other.mark, other.sel);
}

fw::Ref<Node> Node::New(const fw::Ref<Map>& net, const fw::Ref<fw::Dictionary>& p) {
    // A type name the net does not know gives -1, which falls back to the first node type, index
    // 0.
    std::int64_t type = net->FindStyleN(dictionaryText(p, "Type"), -1);
    if (type < 0)
        type = 0;
    // The code lands above the index in bits 0 to 7, so type 3 with code 8 becomes 2051. That is 2
    // from bit 10 on, which makes the node special with kind 2.
    type += integerOf(p, "Code") << 8;
    fw::Ref<Node> n = New(net, type, integerOf(p, "Left"), integerOf(p, "Top"), integerOf(p, "Width"),
                          integerOf(p, "Height"), dictionaryText(p, "Label"), dictionaryText(p, "Note"),
                          std::uint32_t(integerOf(p, "Mark")), integerOf(p, "Select"));
    // "Left" and "Top" name an anchor; the placing text "h v dx dy" says
    // which edge or the centre of the finished box sits there.
    const QString place = dictionaryText(p, "Place");
    // Without a placing text, Left and Top stay the corner. Parts left off the end count as 0, so
    // "1 1" centres the box on the anchor with no shift. This must follow New, since Place needs
    // the width and height the layout has settled.
    if (!place.isEmpty()) {
        const QStringList f = place.split(QLatin1Char(' '));
        const auto number = [&f](int i) {
            return i < f.size() ? fw::toInt64(std::trunc(fw::val(f[i]))) : std::int64_t(0);
        };
        n->Place(number(0), number(1), number(2), number(3));
    }
    return n;
}

fw::Ref<Map> Node::itsMap() const { return wrMap_.lock(); }
void Node::setItsMap(const fw::Ref<Map>& net) { wrMap_ = net; }
fw::Ref<NodeGroup> Node::itsGroup() const { return wrGroup_.lock(); }
void Node::setItsGroup(const fw::Ref<NodeGroup>& group) { wrGroup_ = group; }

// Only bits 8 to 15 change: 0x0340 with type 5 becomes 0x0540. The value is cut to 8 bits, so 256
// would select type 0.
void Node::setMarkType(std::int64_t value) { mark = (mark & ~std::uint32_t(0xFF00)) | std::uint32_t((value & 255) << 8); }
void Node::setMarkValue(std::int64_t value) { mark = (mark & ~std::uint32_t(0xFF)) | std::uint32_t(value & 255); }

bool Node::wrap() const { return !label.contains(kLabelBreak); }

// Rewrites the label only. num and wid keep describing the earlier layout until CalcRect runs
// again.
void Node::setWrap(bool on) {
    if (IsEnclosure() || IsSpecial())
        return;
    if (on) {
        // A label with an empty line, that is two breaks in a row, is left as it is rather than
        // joined.
        if (!label.contains(kLabelBreak) || label.contains(QString(kLabelBreak) + kLabelBreak))
            return;
        QString joined = label;
        joined.replace(kLabelBreak, QLatin1Char(' '));
        label = joined.trimmed();
        return;
    }
    // Turns the line ends found by the last layout into real breaks, so num must still match the
    // label. The extra 1 steps over the character each line was broken at: "one two three" with
    // counts 3, 3, 5 is cut at 0, 4 and 8.
    if (num.count() > 1) {
        QStringList lines;
        qsizetype at = 0;
        for (std::int64_t n : num) {
            lines.append(label.mid(at, n));
            at += n + 1;
        }
        label = lines.join(kLabelBreak);
    } else if (num.count() == 1 && label.contains(QLatin1Char(' '))) {
        // There is only one line, so nothing to split. The trailing break is what makes wrap()
        // answer false from now on.
        label += kLabelBreak;
    }
}

void Node::Place(std::int64_t hmode, std::int64_t vmode, std::int64_t dx, std::int64_t dy) {
    // With the anchor at 100, an extent of 40 and d of 5, mode 0 gives 105, mode 1 gives 75 and
    // mode 2 gives 55. Any other mode leaves the edge untouched. The anchor is passed by value, as
    // the edge written is the same field.
    const auto place = [](std::int64_t mode, std::int64_t anchor, std::int64_t extent, std::int64_t d,
                          std::int64_t& edge) {
        switch (mode) {
        case 0:
            edge = anchor + d;
            break;
        case 1:
            edge = anchor - extent / 2 - d;
            break;
        case 2:
            edge = anchor - extent - d;
            break;
        default:
            break;
        }
    };
    place(hmode, left, width, dx, left);
    place(vmode, top, height, dy, top);
}

void Node::Place(std::int64_t hmode, std::int64_t vmode, bool repaint, std::int64_t dx, std::int64_t dy) {
    Place(hmode, vmode, dx, dy);
    if (repaint)
        Inval(3);
}

void Node::MoveCentreTo(std::int64_t x, std::int64_t y, bool repaint) {
    left = x - width / 2;
    top = y - height / 2;
    UpdateLinks(repaint);
}

void Node::SetSize(std::int64_t w, std::int64_t h, bool repaint) {
    // The area is invalidated twice, here for the old box and at the end for the new one, so that
    // a shrinking node leaves nothing behind.
    if (repaint)
        Inval(3);
    // Half the difference goes to each side: from left 10 and width 100 to width 60, left becomes
    // 30. The edge must be moved before the width is overwritten.
    left += fw::roundToInt64(double(width - w) * 0.5);
    width = w;
    top += fw::roundToInt64(double(height - h) * 0.5);
    height = h;
    CalcRect();
    if (repaint)
        Inval(3);
}

void Node::CalcRectCentred() {
    // The old box is kept because CalcRect may change it. With left 100 and width 40 the centre is
    // 120, so a new width of 60 puts left at 90.
    const std::int64_t l0 = left, t0 = top, w0 = width, h0 = height;
    CalcRect();
    left = w0 / 2 + l0 - width / 2;
    top = h0 / 2 + t0 - height / 2;
}

void Node::Minimize(bool repaint) {
    if (repaint)
        Inval(3);
    if (IsEnclosure() || IsSpecial())
        return;
    // The box shrinks to a point at its own centre, so the old size no longer counts in the
    // layout, and CalcRectCentred then grows the new box around that point.
    left = fw::toInt64(double(left) + double(width) / 2);
    top = fw::toInt64(double(top) + double(height) / 2);
    width = 0;
    height = 0;
    CalcRectCentred();
    if (repaint)
        Inval(3);
}

// The box moves first, since the links are then updated to its new position.
void Node::MoveMeBy(std::int64_t dx, std::int64_t dy, bool repaint) {
    MoveBy(dx, dy, repaint);
    UpdateLinks(repaint);
}

void Node::UpdateLinks(bool repaint) { itsMap()->LinksToNodeUpdate(*this, repaint); }

void Node::SetLabel(const QString& text, bool repaint) {
    if (repaint)
        Inval(3);
    label = CleanText(text);
    CalcRectCentred();
    if (repaint)
        Inval(3);
}

void Node::SetSelect(std::int64_t value, bool repaint) {
    if (const fw::Ref<NodeGroup> g = itsGroup())
        g->SetSelect(value, repaint);
    else
        SetSelectNow(value, repaint);
}

void Node::SetSelectNow(std::int64_t value, bool repaint, bool optionKey) {
    sel = value;
    if (repaint)
        Inval(3);
    if (IsEnclosure() && !optionKey)
        itsMap()->SetSelectIn(*this, sel);
}

// The mask covers every bit from 10 up, so 1023 is ordinary and 1024 special. The test for -1 is
// needed because "no type" has all those bits set as well.
bool Node::IsSpecial() const { return type != -1 && (type & -1024) != 0; }

fw::Ref<Style> Node::GetStyle() const { return itsMap()->GetStyle(type); }

bool Node::IsEnclosure() const { return GetStyle()->form == Style::Enclosure; }

// Searches the list by identity, not by content, so the cost grows with the net; -1 means the node
// is not in its net's list.
std::int64_t Node::IndexInMap() const {
    const fw::Ref<Map> net = itsMap();
    for (qsizetype i = 0; i < net->Nodes.count(); ++i)
        if (net->Nodes[i].get() == this)
            return i;
    return -1;
}

// A grouped node passes the question on to its group; an ungrouped one is its own top.
fw::Ref<NodeInterface> Node::TopGroup() {
    if (const fw::Ref<NodeGroup> g = itsGroup())
        return g->TopGroup();
    return self();
}

QString Node::GetMessage(std::int64_t, std::int64_t, fw::Variant&) {
    return fw::str(temp) + GeneralU::gDEL + label + GeneralU::gDEL + note;
}

const cRect* Node::GetImageRect(bool& scalable) const {
    scalable = false;
    return nullptr;
}

void Node::AdjustLinkPoint(std::int64_t& x, std::int64_t& y) const { AdjustLinkPoint(GetStyle()->form, x, y); }

void Node::AdjustLinkPoint(std::int64_t form, std::int64_t& x, std::int64_t& y) const {
    switch (form) {
    case Style::RoundRectangle:
        // The point moves 2 units inwards on each axis: in a box from 100 to 140, x goes from 100
        // to 102 and from 140 to 138. Any x other than the left edge is treated as lying on the
        // right, and y likewise.
        x += x == left ? 2 : -2;
        y += y == top ? 2 : -2;
        break;
    case Style::Oval: {
        const double cx = double(left) + double(width) * 0.5;
        const double cy = double(top) + double(height) * 0.5;
        // Pulls the point towards the centre to 0.7 of its distance. In a box from 0 to 100, x of
        // 100 becomes 85, and a corner ends just inside the inscribed ellipse.
        x = fw::roundToInt64(cx + (double(x) - cx) * 0.7);
        y = fw::roundToInt64(cy + (double(y) - cy) * 0.7);
        break;
    }
    default:
        break;
    }
}

} // namespace tv
