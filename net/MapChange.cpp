// A net's parts taken before an edit and what of them the edit changed:
// the snapshot copies a node's few written fields and shares its texts, so
// that an edit's step costs a pass over the nodes with no text written, and
// keeps only what differs.
#include <algorithm>
#include <utility>

#include "net/Graph.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapChange.h"
#include "net/MapParts.h"
#include "net/NetTextReading.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"
#include "net/NodePicture.h"
#include "util/cText.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// Texts held by a part share their characters with the node's as long as
// neither changed: one look at where they are tells most of them equal.
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

QString chartText(const NodeGraph& n) { return n.mGraph ? n.mGraph->Encode(0, 0) : QString(); }

MapParts::ExtraPart extraOf(const Node& n) {
    MapParts::ExtraPart e;
    if (const auto* picture = dynamic_cast<const NodePicture*>(&n)) {
        e.fid = picture->mFID;
        e.picture = picture->mPicture;
    } else if (const auto* chart = dynamic_cast<const NodeGraph*>(&n)) {
        e.chart = chartText(*chart);
    }
    return e;
}

bool sameExtra(const MapParts::ExtraPart& e, const Node& n) {
    if (const auto* picture = dynamic_cast<const NodePicture*>(&n))
        return sameText(e.fid, picture->mFID) && e.picture.cacheKey() == picture->mPicture.cacheKey();
    if (const auto* chart = dynamic_cast<const NodeGraph*>(&n))
        return sameText(e.chart, chartText(*chart));
    return true;
}

// The node's part; its picture's or chart's goes onto `extras`.
MapParts::NodePart partOf(const fw::Ref<Node>& node, std::vector<MapParts::ExtraPart>& extras) {
    const Node& n = *node;
    MapParts::NodePart p{node, n.type, n.left, n.top, n.width, n.height, n.mark, n.back, -1, n.label, n.note};
    if (n.WritesMoreThanRecord()) {
        p.extra = std::int32_t(extras.size());
        extras.push_back(extraOf(n));
    }
    return p;
}

// The node as the part holds it, but for a position moved by the shift.
bool sameNode(const MapParts::NodePart& p, const std::vector<MapParts::ExtraPart>& extras, const Node& n,
              std::int64_t dx = 0, std::int64_t dy = 0) {
    if (p.type != n.type || p.left + dx != n.left || p.top + dy != n.top || p.width != n.width ||
        p.height != n.height || p.mark != n.mark || p.back != n.back || !sameText(p.label, n.label) ||
        !sameText(p.note, n.note))
        return false;
    return p.extra < 0 || sameExtra(extras[std::size_t(p.extra)], n);
}

MapParts::LinkPart partOf(const fw::Ref<Link>& link) {
    const Link& l = *link;
    return {link, l.startNode.get(), l.endNode.get(), l.type, l.flags, l.startX, l.startY, l.endX, l.endY, l.label};
}

// A link's part as a change keeps it, its end nodes held.
MapParts::LinkPart keptLink(const MapParts::LinkPart& p) {
    MapParts::LinkPart kept = p;
    if (p.start)
        kept.startHeld = const_cast<Node*>(p.start)->self();
    if (p.end)
        kept.endHeld = const_cast<Node*>(p.end)->self();
    return kept;
}

bool sameLink(const MapParts::LinkPart& p, const Link& l, std::int64_t dx = 0, std::int64_t dy = 0) {
    return p.start == l.startNode.get() && p.end == l.endNode.get() && p.type == l.type && p.flags == l.flags &&
           p.startX + dx == l.startX && p.startY + dy == l.startY && p.endX + dx == l.endX &&
           p.endY + dy == l.endY && sameText(p.label, l.label);
}

std::vector<MapParts::GroupPart> groupsOf(const Map& net) {
    std::vector<MapParts::GroupPart> out;
    out.reserve(std::size_t(net.Groups.count()));
    for (const fw::Ref<NodeGroup>& g : net.Groups)
        out.push_back({g, g->mNodes, g->mGroups});
    return out;
}

bool sameGroups(const std::vector<MapParts::GroupPart>& parts, const Map& net) {
    if (qsizetype(parts.size()) != net.Groups.count())
        return false;
    for (qsizetype i = 0; i < net.Groups.count(); ++i) {
        const MapParts::GroupPart& p = parts[std::size_t(i)];
        const NodeGroup& g = *net.Groups[i];
        if (p.group.get() != &g || !(p.nodes == g.mNodes) || !(p.groups == g.mGroups))
            return false;
    }
    return true;
}

const void* objectOf(const MapParts::NodePart& p) { return p.node.get(); }
const void* objectOf(const MapParts::LinkPart& p) { return p.link.get(); }

// Where two lists of objects, the earlier state's and the later's, first
// and last differ: the later run [at, at + out) took the place of the
// earlier's [at, at + in).
template <class Earlier, class Later>
void runBetween(const Earlier& earlier, const Later& later, qsizetype& at, qsizetype& in, qsizetype& out) {
    const qsizetype n = qsizetype(earlier.size());
    const qsizetype m = later.size();
    at = 0;
    while (at < n && at < m && objectOf(earlier[std::size_t(at)]) == later[at].get())
        ++at;
    qsizetype tail = 0;
    while (tail < n - at && tail < m - at && objectOf(earlier[std::size_t(n - 1 - tail)]) == later[m - 1 - tail].get())
        ++tail;
    in = n - at - tail;
    out = m - at - tail;
}

// The run of the later list that took the place of a run of the parts,
// kept in `run` with the objects it replaced (`item` of a part); answers the
// run's place and how many parts it replaced.
template <class Parts, class Later, class KeptRun, class Item>
void keepRun(const Parts& before, const Later& later, KeptRun& run, Item item, qsizetype& at, qsizetype& in) {
    qsizetype out = 0;
    runBetween(before, later, at, in, out);
    if (in == 0 && out == 0)
        return;
    run = {true, at, out, {}};
    run.in.reserve(std::size_t(in));
    for (qsizetype i = at; i < at + in; ++i)
        run.in.push_back(item(before[std::size_t(i)]));
}

// The later list's run [at, at + out) replaced by `in`: answers what it held.
template <class T>
std::vector<fw::Ref<T>> replaceRun(QList<fw::Ref<T>>& list, qsizetype at, qsizetype out,
                                   const std::vector<fw::Ref<T>>& in) {
    at = std::clamp<qsizetype>(at, 0, list.size());
    out = std::clamp<qsizetype>(out, 0, list.size() - at);
    std::vector<fw::Ref<T>> was(list.begin() + at, list.begin() + at + out);
    if (qsizetype(in.size()) == out) {
        std::copy(in.begin(), in.end(), list.begin() + at);
        return was;
    }
    list.remove(at, out);
    list.insert(at, qsizetype(in.size()), fw::Ref<T>());
    std::copy(in.begin(), in.end(), list.begin() + at);
    return was;
}

} // namespace

// The net's head as the text writes it, and the parts of the section heads.
MapParts::HeadPart Map::headPart() const {
    MapParts::HeadPart head;
    encodeHead(head.text);
    head.data = mData ? mData->clone() : mData;
    head.status = mStatus;
    head.back = mBackColor;
    head.linkbase = linkbase;
    head.cutoff = CutoffNode();
    return head;
}

bool Map::sameHead(const MapParts::HeadPart& head) const {
    if (head.status != mStatus || !(head.back == mBackColor) || head.linkbase != linkbase ||
        head.cutoff.get() != CutoffNode().get())
        return false;
    QString text;
    text.reserve(head.text.size());
    encodeHead(text);
    return text == head.text;
}

bool Map::putHead(const MapParts::HeadPart& head, QString& why) {
    // The type lists are read from their text into a net of their own
    // first: one that does not read leaves this net as it is.
    QString text = head.text;
    encodeNodeHead(text, 0, 0, -1, -1);
    const QString d = GeneralU::gDEL;
    text += QStringLiteral("L") + d + QStringLiteral("0") + d + QStringLiteral("0") + GeneralU::gEOL +
            QStringLiteral("G") + d + QStringLiteral("0") + GeneralU::gEOL;
    const fw::Ref<Map> types = Map::New();
    cText source(text);
    if (!types->Decode(source)) {
        why = types->ReadError();
        return false;
    }
    Styles = types->Styles;
    LinkStyles = types->LinkStyles;
    MarkStyles = types->MarkStyles;
    mData = head.data ? head.data->clone() : head.data;
    mStatus = head.status;
    mBackColor = head.back;
    linkbase = head.linkbase;
    setCutoffNode(head.cutoff);
    return true;
}

namespace {

// How far ahead a pass over the nodes or links asks for the objects it
// will read: they lie apart in memory, and waiting for each in turn is most
// of a pass's time.
constexpr qsizetype kAhead = 8;

template <class T>
void ahead(const QList<fw::Ref<T>>& list, qsizetype i) {
    if (i + 2 * kAhead < list.size())
        __builtin_prefetch(list.constData()[i + 2 * kAhead].get());
}

} // namespace

MapParts::MapParts(const Map& net) : head_(net.headPart()), extent_(net) {
    const QList<fw::Ref<Node>>& nodes = net.Nodes.list();
    nodes_.reserve(std::size_t(nodes.size()));
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        ahead(nodes, i);
        nodes_.push_back(partOf(nodes.constData()[i], extras_));
    }
    const QList<fw::Ref<Link>>& links = net.Links.list();
    links_.reserve(std::size_t(links.size()));
    for (qsizetype i = 0; i < links.size(); ++i) {
        ahead(links, i);
        links_.push_back(partOf(links.constData()[i]));
    }
    groups_ = groupsOf(net);
}

MapParts::MapParts(const Map& net, const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<Link>>& links)
    : head_(net.headPart()), scoped_(true), movedX_(net.MovedX()), movedY_(net.MovedY()), extent_(net) {
    nodes_.reserve(std::size_t(nodes.count()));
    for (const fw::Ref<Node>& n : nodes)
        KeepNode(n);
    links_.reserve(std::size_t(links.count()));
    for (const fw::Ref<Link>& l : links)
        KeepLink(l);
    groups_ = groupsOf(net);
}

void MapParts::KeepNode(const fw::Ref<Node>& node) { nodes_.push_back(partOf(node, extras_)); }

void MapParts::KeepLink(const fw::Ref<Link>& link) { links_.push_back(partOf(link)); }

void MapParts::KeepResized(const fw::Ref<Node>& node, std::int64_t width, std::int64_t height) {
    KeepNode(node);
    nodes_.back().width = width;
    nodes_.back().height = height;
}

void MapParts::KeepLaidOut(const fw::Ref<Link>& link, std::int64_t startX, std::int64_t startY, std::int64_t endX,
                           std::int64_t endY) {
    KeepLink(link);
    LinkPart& p = links_.back();
    p.startX = startX;
    p.startY = startY;
    p.endX = endX;
    p.endY = endY;
}

bool MapParts::SameAs(const Map& net) const {
    // What Between would find no change in, told at the first difference:
    // an edit that changed the net is told so at once.
    if (!net.sameHead(head_) || !sameGroups(groups_, net))
        return false;
    const auto sameNodes = [&](const std::vector<NodePart>& parts, const std::vector<ExtraPart>& extras) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const NodePart& p) { return sameNode(p, extras, *p.node); });
    };
    const auto sameLinks = [&] {
        return std::all_of(links_.begin(), links_.end(), [](const LinkPart& p) { return sameLink(p, *p.link); });
    };
    if (scoped_)
        return net.MovedX() == movedX_ && net.MovedY() == movedY_ && sameNodes(nodes_, extras_) && sameLinks();
    const QList<fw::Ref<Node>>& nodes = net.Nodes.list();
    const QList<fw::Ref<Link>>& links = net.Links.list();
    if (qsizetype(nodes_.size()) != nodes.size() || qsizetype(links_.size()) != links.size())
        return false;
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (nodes_[std::size_t(i)].node.get() != nodes[i].get())
            return false;
    for (qsizetype i = 0; i < links.size(); ++i)
        if (links_[std::size_t(i)].link.get() != links[i].get())
            return false;
    return sameNodes(nodes_, extras_) && sameLinks();
}

namespace {

// Whether the i-th of a list's earlier items lies outside its run.
bool outsideRun(qsizetype i, qsizetype at, qsizetype in) { return i < at || i >= at + in; }

// The shift most of the nodes both states hold moved by, when more than
// half of them moved by the same and changed nothing else; else none. Of
// the nodes that differ (`differing`, indices of `nodes`), the moves of the
// first few are the candidates: a node the edit itself moved moves by more.
void shiftBetween(const std::vector<MapParts::NodePart>& nodes, const std::vector<MapParts::ExtraPart>& extras,
                  const std::vector<qsizetype>& differing, qsizetype shared, std::int64_t& dx, std::int64_t& dy) {
    dx = dy = 0;
    if (2 * qsizetype(differing.size()) <= shared)
        return;
    constexpr std::size_t kCandidates = 8;
    struct Candidate {
        std::int64_t x, y;
        qsizetype count = 0;
    };
    std::vector<Candidate> candidates;
    for (std::size_t k = 0; k < differing.size() && candidates.size() < kCandidates; ++k) {
        const MapParts::NodePart& p = nodes[std::size_t(differing[k])];
        const std::int64_t x = p.node->left - p.left, y = p.node->top - p.top;
        if ((x != 0 || y != 0) && std::none_of(candidates.begin(), candidates.end(),
                                               [&](const Candidate& c) { return c.x == x && c.y == y; }))
            candidates.push_back({x, y});
    }
    for (const qsizetype i : differing) {
        const MapParts::NodePart& p = nodes[std::size_t(i)];
        const std::int64_t x = p.node->left - p.left, y = p.node->top - p.top;
        for (Candidate& c : candidates)
            if (c.x == x && c.y == y && sameNode(p, extras, *p.node, x, y))
                ++c.count;
    }
    for (const Candidate& c : candidates)
        if (2 * c.count > shared) {
            dx = c.x;
            dy = c.y;
        }
}

} // namespace

MapChange MapChange::Between(const MapParts& before, const Map& now) {
    MapChange change;
    change.extent_ = before.extent_;
    if (before.scoped_) {
        betweenScoped(before, now, change);
        return change;
    }
    {
        qsizetype at = 0, in = 0;
        keepRun(before.nodes_, now.Nodes.list(), change.nodeRun_, [](const NodePart& p) { return p.node; }, at, in);
        // The nodes that differ, unshifted; a shift is looked for among
        // those both states hold only when most of them differ.
        std::vector<qsizetype> differing;
        for (qsizetype i = 0; i < qsizetype(before.nodes_.size()); ++i) {
            if (i + kAhead < qsizetype(before.nodes_.size()))
                __builtin_prefetch(before.nodes_[std::size_t(i + kAhead)].node.get());
            const NodePart& p = before.nodes_[std::size_t(i)];
            if (!sameNode(p, before.extras_, *p.node))
                differing.push_back(i);
        }
        const qsizetype shared = qsizetype(before.nodes_.size()) - in;
        std::vector<qsizetype> shiftable;
        for (const qsizetype i : differing)
            if (outsideRun(i, at, in))
                shiftable.push_back(i);
        shiftBetween(before.nodes_, before.extras_, shiftable, shared, change.shiftX_, change.shiftY_);
        const bool shift = change.shiftX_ != 0 || change.shiftY_ != 0;
        for (qsizetype i = 0, k = 0; i < qsizetype(before.nodes_.size()); ++i) {
            const NodePart& p = before.nodes_[std::size_t(i)];
            const bool differs = k < qsizetype(differing.size()) && differing[std::size_t(k)] == i;
            if (differs)
                ++k;
            // Moved by the shift, a node that stands as it stood differs.
            if (shift && outsideRun(i, at, in)) {
                if (sameNode(p, before.extras_, *p.node, change.shiftX_, change.shiftY_))
                    continue;
            } else if (!differs) {
                continue;
            }
            change.keepNode(p, before);
        }
    }
    {
        qsizetype at = 0, in = 0;
        keepRun(before.links_, now.Links.list(), change.linkRun_, [](const LinkPart& p) { return p.link; }, at, in);
        for (qsizetype i = 0; i < qsizetype(before.links_.size()); ++i) {
            if (i + kAhead < qsizetype(before.links_.size()))
                __builtin_prefetch(before.links_[std::size_t(i + kAhead)].link.get());
            const LinkPart& p = before.links_[std::size_t(i)];
            const bool shifted = outsideRun(i, at, in);
            if (!sameLink(p, *p.link, shifted ? change.shiftX_ : 0, shifted ? change.shiftY_ : 0))
                change.links_.push_back(keptLink(p));
        }
    }
    if (!sameGroups(before.groups_, now))
        change.groups_ = before.groups_;
    if (!now.sameHead(before.head_))
        change.head_ = before.head_;
    return change;
}

void MapChange::keepNode(const MapParts::NodePart& p, const MapParts& before) {
    MapParts::NodePart kept = p;
    if (p.extra >= 0) {
        kept.extra = std::int32_t(extras_.size());
        extras_.push_back(before.extras_[std::size_t(p.extra)]);
    }
    nodes_.push_back(std::move(kept));
}

void MapChange::betweenScoped(const MapParts& before, const Map& now, MapChange& change) {
    // The rest of the net moved as a whole meanwhile, the net moved back to
    // its origin: the parts kept stand moved by the same.
    change.shiftX_ = now.MovedX() - before.movedX_;
    change.shiftY_ = now.MovedY() - before.movedY_;
    for (const NodePart& p : before.nodes_) {
        if (sameNode(p, before.extras_, *p.node, change.shiftX_, change.shiftY_))
            continue;
        change.keepNode(p, before);
    }
    for (const LinkPart& p : before.links_)
        if (!sameLink(p, *p.link, change.shiftX_, change.shiftY_))
            change.links_.push_back(keptLink(p));
    if (!sameGroups(before.groups_, now))
        change.groups_ = before.groups_;
    if (!now.sameHead(before.head_))
        change.head_ = before.head_;
}

bool MapChange::Empty() const {
    return shiftX_ == 0 && shiftY_ == 0 && !nodeRun_.changed && !linkRun_.changed && nodes_.empty() &&
           links_.empty() && !groups_ && !head_;
}

std::optional<MapChange> MapChange::PutInto(Map& net, QString& why) const {
    MapChange back;
    back.extent_ = net;
    back.shiftX_ = -shiftX_;
    back.shiftY_ = -shiftY_;
    if (head_) {
        MapParts::HeadPart now = net.headPart();
        if (!net.putHead(*head_, why))
            return std::nullopt;
        back.head_ = std::move(now);
    }
    // What is listed, as it stands before anything moves.
    for (const NodePart& p : nodes_)
        back.nodes_.push_back(partOf(p.node, back.extras_));
    for (const LinkPart& p : links_)
        back.links_.push_back(keptLink(partOf(p.link)));
    if (shiftX_ != 0 || shiftY_ != 0) {
        const QList<fw::Ref<Node>>& nodes = net.Nodes.list();
        for (qsizetype i = 0; i < nodes.size(); ++i)
            if (!nodeRun_.changed || outsideRun(i, nodeRun_.at, nodeRun_.out))
                nodes[i]->cRect::Offset(-shiftX_, -shiftY_);
        const QList<fw::Ref<Link>>& links = net.Links.list();
        for (qsizetype i = 0; i < links.size(); ++i)
            if (!linkRun_.changed || outsideRun(i, linkRun_.at, linkRun_.out))
                links[i]->OffSet(-shiftX_, -shiftY_);
    }
    if (nodeRun_.changed) {
        back.nodeRun_ = {true, nodeRun_.at, qsizetype(nodeRun_.in.size()),
                         replaceRun(net.Nodes.list(), nodeRun_.at, nodeRun_.out, nodeRun_.in)};
    }
    for (const NodePart& p : nodes_) {
        Node& n = *p.node;
        // A node is laid out again only when what its layout is made from
        // changed; its box is then put back as it was.
        const bool layout = n.type != p.type || n.width != p.width || n.height != p.height ||
                            !sameText(n.label, p.label) ||
                            (p.extra >= 0 && !sameExtra(extras_[std::size_t(p.extra)], n));
        n.type = p.type;
        n.mark = p.mark;
        n.back = p.back;
        n.label = p.label;
        n.note = p.note;
        if (p.extra >= 0) {
            const ExtraPart& e = extras_[std::size_t(p.extra)];
            if (auto* picture = dynamic_cast<NodePicture*>(&n)) {
                picture->mFID = e.fid;
                picture->mPicture = e.picture;
            } else if (auto* chart = dynamic_cast<NodeGraph*>(&n); chart && !sameText(e.chart, chartText(*chart))) {
                if (e.chart.isEmpty()) {
                    chart->mGraph = nullptr;
                } else {
                    QString text = cText(e.chart).GetData();
                    QString line = nettext::nextLine(text);
                    chart->mGraph = Graph::Constructor(net.self(), line, text, GeneralU::gDEL, {});
                }
            }
        }
        // As the reader lays a node out: from the box its record holds.
        n.left = p.left;
        n.top = p.top;
        n.width = p.width;
        n.height = p.height;
        if (layout)
            n.CalcRect(net);
        n.left = p.left;
        n.top = p.top;
        n.width = p.width;
        n.height = p.height;
    }
    if (linkRun_.changed) {
        back.linkRun_ = {true, linkRun_.at, qsizetype(linkRun_.in.size()),
                         replaceRun(net.Links.list(), linkRun_.at, linkRun_.out, linkRun_.in)};
        net.linksChanged_();
    }
    for (const LinkPart& p : links_) {
        Link& l = *p.link;
        if (l.startNode.get() != p.start || l.endNode.get() != p.end) {
            net.linksChanged_();
            l.startNode = p.startHeld;
            l.endNode = p.endHeld;
        }
        l.type = p.type;
        l.flags = p.flags;
        l.label = p.label;
        l.startX = p.startX;
        l.startY = p.startY;
        l.endX = p.endX;
        l.endY = p.endY;
    }
    if (groups_) {
        back.groups_ = groupsOf(net);
        for (const fw::Ref<NodeGroup>& g : net.Groups)
            g->Dissolve();
        net.Groups.list().clear();
        for (const GroupPart& p : *groups_) {
            p.group->mNodes = p.nodes;
            p.group->mGroups = p.groups;
            net.Groups.append(p.group);
        }
        for (const GroupPart& p : *groups_) {
            for (const fw::Ref<NodeGroup>& sub : p.groups)
                sub->setItsGroup(p.group);
            for (const fw::Ref<Node>& n : p.nodes)
                n->setItsGroup(p.group);
        }
    }
    static_cast<cRect&>(net) = extent_;
    return back;
}

qsizetype MapChange::Bytes() const {
    qsizetype bytes = qsizetype(sizeof(MapChange));
    const auto text = [](const QString& s) { return s.size() * qsizetype(sizeof(QChar)); };
    bytes += qsizetype((nodeRun_.in.size() + linkRun_.in.size()) * sizeof(fw::Ref<Node>));
    for (const NodePart& p : nodes_)
        bytes += qsizetype(sizeof(NodePart)) + text(p.label) + text(p.note);
    for (const ExtraPart& e : extras_)
        bytes += qsizetype(sizeof(ExtraPart)) + text(e.fid) + text(e.chart);
    for (const LinkPart& p : links_)
        bytes += qsizetype(sizeof(LinkPart)) + text(p.label);
    if (groups_)
        for (const GroupPart& p : *groups_)
            bytes += qsizetype(sizeof(GroupPart)) +
                     (p.nodes.count() + p.groups.count()) * qsizetype(sizeof(fw::Ref<Node>));
    if (head_)
        bytes += qsizetype(sizeof(HeadPart)) + text(head_->text);
    return bytes;
}

} // namespace tv
