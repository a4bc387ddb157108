// The links of a net: adding, finding, the link editor, removing and updating.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapView.h"
#include "net/NetTextReading.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

fw::Ref<Link> Map::AddLink(const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1,
                           std::int64_t type2, std::int64_t flags, const QString& label) {
    return appendLink_(Link::New(start, end, type1, type2, flags, label));
}

// The fields count from 1: start node, end node, types, flags and label. The nodes are given by
// their index in Nodes, so they must be in the list before their links are read.
fw::Ref<Link> Map::AddLink(const QString& line, const QString& separator, fw::ObjectRoom* room) {
    // One splitter for every record, keeping its room.
    thread_local fw::Fields f;
    f.assign(line, separator);
    const fw::Ref<Node>& start = Nodes[nettext::number(f, 1)];
    const fw::Ref<Node>& end = Nodes[nettext::number(f, 2)];
    const QStringView types = f.view(3);
    // The first type is what val reads from the whole field (it stops at the
    // blank); the second the second blank-separated part, if any (what
    // section(' ', 1, 1) gives, without its list of parts).
    // The field is a number or two: a look at each character finds the blank.
    const auto blankIn = [](QStringView v) -> qsizetype {
        for (qsizetype i = 0; i < v.size(); ++i)
            if (v[i] == u' ')
                return i;
        return -1;
    };
    // A types field of "3 7" has its blank at 1 and gives the types 3 and 7. A plain "3" has no
    // blank and leaves the second type at -1.
    const qsizetype blank = blankIn(types);
    const std::optional<std::int64_t> plain = nettext::plainInteger(blank < 0 ? types : types.left(blank));
    const std::int64_t type1 = plain ? *plain : fw::toInt64(fw::val(types));
    QStringView second;
    if (blank >= 0) {
        second = types.mid(blank + 1);
        if (const qsizetype next = blankIn(second); next >= 0)
            second = second.left(next);
    }
    // A second type of -1 means that the link has none, which LinkEdit tests for.
    const std::int64_t type2 = second.isEmpty() ? -1 : nettext::integer(second);
    // Both nodes are this net's: their types are looked up here.
    return appendLink_(
        Link::New(*this, start, end, type1, type2, nettext::number(f, 4), StringU::EOLReinstateCR(f.view(5)), room));
}

// An unknown style name or an index outside the list leaves the net unchanged.
void Map::AddLine(std::int64_t start, std::int64_t end, const QString& typeName) {
    const std::int64_t type = FindLinkStyleN(typeName, -1);
    if (type < 0 || start < 0 || end < 0 || start > Nodes.ubound() || end > Nodes.ubound())
        return;
    // LinkEdit is used instead of AddLink, so an existing link between the two nodes is changed
    // rather than doubled.
    LinkEdit(Nodes[start], Nodes[end], type, false, true);
}

// Returns the first link between the two nodes in either direction. `reversed` tells whether it
// runs from b to a, and is left untouched when the result is -1.
std::int64_t Map::LinkFind(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool& reversed) const {
    for (qsizetype i = 0; i < Links.count(); ++i) {
        const Link& l = *Links[i];
        if (l.startNode == a && l.endNode == b) {
            reversed = false;
            return i;
        }
        if (l.startNode == b && l.endNode == a) {
            reversed = true;
            return i;
        }
    }
    return -1;
}

std::int64_t Map::FindLinkx(const fw::Ref<Node>& a, const fw::Ref<Node>& b) const {
    bool reversed = false;
    return LinkFind(a, b, reversed);
}

// The link's area is added to the invalid area before the removal, while the index still leads to
// it.
void Map::removeLinkAt(qsizetype i, bool repaint) {
    if (repaint)
        Links[i]->Union(cRect::InvalidArea());
    Links.remove(i);
    // The index must be told: removing one link and adding another can leave count and storage as
    // they were, and linkIndexCurrent_ would then take old positions for current ones.
    linksChanged_();
}

// A type of 0 or more adds a link or changes the existing one. A negative type removes the link
// from a to b, and does nothing if the nodes are not linked.
void Map::LinkEdit(const fw::Ref<Node>& a, const fw::Ref<Node>& b, std::int64_t type, bool sameWay, bool repaint) {
    bool reversed = false;
    const std::int64_t i = LinkFind(a, b, reversed);
    if (type >= 0 && i < 0) {
        fw::Ref<Link> l = AddLink(a, b, type, -1, 0, QString());
        if (repaint)
            l->Union(cRect::InvalidArea());
    } else if (type >= 0) {
        Link& l = *Links[i];
        // The link found runs from b to a, so the type asked for goes into its second slot and its
        // first type stays as it was.
        if (reversed) {
            l.type[1] = type;
            l.setRev1(!sameWay);
        } else {
            l.type[0] = type;
        }
        l.CalcLink(repaint, -1);
    } else if (i < 0) {
        return;
    } else {
        Link& l = *Links[i];
        // A link with one type goes altogether. One with two types loses only one of them and
        // stays in the list.
        if (l.type[1] == -1) {
            removeLinkAt(i, repaint);
        } else {
            // Here the first type is the one to go, so the second takes its slot. If rev1 is set,
            // the ends are swapped too: a to b with types 2 and 5 becomes b to a with type 5. For
            // a reversed match the first type stays and only the second is cleared.
            if (!reversed) {
                if (l.rev1())
                    std::swap(l.startNode, l.endNode);
                l.type[0] = l.type[1];
            }
            l.type[1] = -1;
            l.CalcLink(repaint, -1);
        }
    }
    if (const fw::Ref<MapView> view = itsCanvas())
        view->LinkCheck();
}

// With a node, removes the links that start or end there. With a null node, removes the links that
// lack an end.
void Map::LinksToNodeRemove(const fw::Ref<Node>& node, bool repaint) {
    removeLinksIf(
        [&node](const Link& l) { return node ? (l.startNode == node || l.endNode == node) : (!l.startNode || !l.endNode); },
        repaint);
}

// Takes out all matching links in a single pass over the list, with one call of linksChanged_ for
// the lot.
void Map::removeLinksIf(const std::function<bool(const Link&)>& remove, bool repaint) {
    linksChanged_();
    Links.list().removeIf([&](const fw::Ref<Link>& l) {
        if (!remove(*l))
            return false;
        if (repaint)
            l->Union(cRect::InvalidArea());
        return true;
    });
}

void Map::LinksBetweenRemove(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool repaint) {
    // Walking from the end keeps the indexes still to be visited valid after a removal.
    for (qsizetype i = Links.ubound(); i >= 0; --i) {
        const Link& l = *Links[i];
        if ((l.startNode == a && l.endNode == b) || (l.startNode == b && l.endNode == a))
            removeLinkAt(i, repaint);
    }
}

// Unlike LinksBetweenRemove, this leaves links from b to a alone.
void Map::LinkRemovex(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool repaint) {
    for (qsizetype i = Links.ubound(); i >= 0; --i)
        if (Links[i]->startNode == a && Links[i]->endNode == b)
            removeLinkAt(i, repaint);
}

// Compares only the count and the storage address. A change that keeps both, such as giving a link
// other end nodes, goes unnoticed here.
bool Map::linkIndexCurrent_() const {
    return linkIndex_.count == Links.count() && linkIndex_.storage == Links.list().constData();
}

// Gives the positions in Links of the links that meet the node, in rising order. The index is
// rebuilt here on demand, when it no longer fits the list. The returned reference is into the
// index, so don't hold it across a change to Links.
const std::vector<qsizetype>& Map::linksAt_(const Node& node) const {
    LinkIndex& x = linkIndex_;
    if (!linkIndexCurrent_()) {
        x.at.clear();
        for (qsizetype i = 0; i < Links.count(); ++i)
            indexLink_(i);
        x.count = Links.count();
        x.storage = Links.list().constData();
    }
    // A node without links gets this shared empty list, so that a lookup adds no entry to the
    // index.
    static const std::vector<qsizetype> none;
    const auto at = x.at.constFind(&node);
    return at == x.at.cend() ? none : *at;
}

fw::Ref<Link> Map::appendLink_(fw::Ref<Link> link) {
    // The index takes the link in only if it stood for the list before.
    const bool indexed = linkIndexCurrent_();
    // The check above must come before this append, which changes the count and may move the
    // storage. An index that was already out of date is left for linksAt_ to rebuild.
    Links.append(std::move(link));
    if (indexed) {
        indexLink_(Links.ubound());
        linkIndex_.count = Links.count();
        linkIndex_.storage = Links.list().constData();
    }
    return Links[Links.ubound()];
}

void Map::indexLink_(qsizetype i) const {
    LinkIndex& x = linkIndex_;
    const Link& l = *Links[i];
    if (l.startNode)
        x.at[l.startNode.get()].push_back(i);
    // A link from a node to itself is entered once, so that its position does not appear twice in
    // that node's list.
    if (l.endNode && l.endNode != l.startNode)
        x.at[l.endNode.get()].push_back(i);
}

// Lays out the node's links at once, unless a LinkUpdates is in force. Then the node is only
// noted, and the work is done when that object is destroyed. The note holds a bare address, so the
// node must live until then.
void Map::LinksToNodeUpdate(const Node& node, bool repaint) {
    if (linkUpdates_) {
        linkUpdates_->noted_.emplace_back(&node, repaint);
        return;
    }
    for (const qsizetype i : linksAt_(node))
        Links[i]->CalcLink(repaint, -1);
}

fw::Array<fw::Ref<Link>> Map::LinksMeeting(const fw::Array<fw::Ref<Node>>& nodes) const {
    std::vector<qsizetype> at;
    for (const fw::Ref<Node>& n : nodes) {
        const std::vector<qsizetype>& of = linksAt_(*n);
        at.insert(at.end(), of.begin(), of.end());
    }
    // A link between two of the given nodes is collected twice. Sorting brings the copies
    // together: 0, 2 and 2, 3 become 0, 2, 3, which is also the net's order.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    fw::Array<fw::Ref<Link>> links;
    links.list().reserve(qsizetype(at.size()));
    for (const qsizetype i : at)
        links.append(Links[i]);
    return links;
}

Map::LinkUpdates::LinkUpdates(Map& net) : LinkUpdates(&net) {}

// Only the first object made for a net registers itself. Nested ones do nothing, and their nodes
// are noted in the outer one. A null net is allowed and has no effect.
Map::LinkUpdates::LinkUpdates(Map* net) : net_(net), outermost_(net && !net->linkUpdates_) {
    if (outermost_)
        net_->linkUpdates_ = this;
}

Map::LinkUpdates::~LinkUpdates() {
    if (!outermost_)
        return;
    // Unregistering comes first, so that a LinksToNodeUpdate called from here on works at once
    // instead of adding to the notes.
    net_->linkUpdates_ = nullptr;
    if (noted_.empty())
        return;
    // Each link that meets a noted node once, in the net's order, repainted
    // when a note of either of its ends asked for it: the links are marked
    // in one pass over the notes and laid out in one pass over the marks,
    // so that nothing is sorted. A node noted several times in a row (moved,
    // then resized) is looked up once.
    std::vector<std::uint8_t> marks(std::size_t(net_->Links.count()), 0);
    constexpr std::uint8_t kMet = 1, kRepaint = 2;
    for (std::size_t k = 0; k < noted_.size();) {
        const Node* node = noted_[k].first;
        bool repaint = false;
        // This inner loop is what advances k, and one repaint request in the run is enough.
        for (; k < noted_.size() && noted_[k].first == node; ++k)
            repaint = repaint || noted_[k].second;
        const std::uint8_t mark = repaint ? kMet | kRepaint : kMet;
        for (const qsizetype i : net_->linksAt_(*node))
            marks[std::size_t(i)] |= mark;
    }
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            net_->Links[qsizetype(i)]->CalcLink((marks[i] & kRepaint) != 0, -1);
}

// Covers the links from the smaller to just before the larger argument: 5 and 2 give 2, 3 and 4.
// The upper end is cut to the list, but the lower must not be negative.
void Map::LinksInval(std::int64_t a, std::int64_t b) {
    const std::int64_t last = std::min<std::int64_t>(std::max(a, b) - 1, Links.ubound());
    for (std::int64_t i = std::min(a, b); i <= last; ++i)
        Links[i]->Union(cRect::InvalidArea());
}

void Map::SetLinkShow(std::int64_t index, bool show) { Links[index]->SetShow(show); }

// Only the first link's label is looked at, so the answer depends on the order of the links.
bool Map::LinksManaged() const { return !Links.isEmpty() && !Links[0]->label.isEmpty(); }

fw::Ref<fw::Dictionary> Map::GetLinkDirectory() const {
    auto d = fw::Dictionary::create();
    for (qsizetype i = 0; i < LinkStyles.count(); ++i)
        d->setValue(LinkStyles[i]->name, fw::Variant::fromInt64(i));
    return d;
}

// The result is never below 0, which is also what a net without link styles gives.
std::int64_t Map::GetLinkMaxLength() const {
    std::int64_t longest = 0;
    for (const fw::Ref<LinkStyle>& s : LinkStyles)
        longest = std::max(longest, s->Length());
    return longest;
}

} // namespace tv
