// Pasting one net into another: types matched by name and copied in on first
// use, nodes and groups moved over, links made anew.
#include "net/Link.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "net/NodeGroup.h"

namespace tv {

namespace {

// The types of one kind that the pasted items use and this net lacks.
class Missing {
public:
    Missing(const fw::Array<std::int64_t>& map) : map_(map), used_(map.count(), false) {}
    void use(std::int64_t index) {
        if (map_[index] < 0 && !used_[index]) {
            used_[index] = true;
            ++count_;
        }
    }
    qsizetype count() const { return count_; }

private:
    const fw::Array<std::int64_t>& map_;
    QList<bool> used_;
    qsizetype count_ = 0;
};

[[noreturn]] void refusePaste(const QString& why) { throw NetException(QStringLiteral("The net cannot be pasted: ") + why); }

} // namespace

void Node::PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& styleMap, fw::Array<std::int64_t>& markMap) {
    const fw::Ref<Map> pasted = itsMap();
    if (type != -1) {
        const std::int64_t o = type & 255;
        std::int64_t m = styleMap[o];
        if (m == -1) {
            m = net->AddStyle(Style::Copy(*pasted->Styles[o]));
            styleMap[o] = m;
        }
        type = m + (type & -256);
    }
    if (mark != 0) {
        const std::int64_t v = markType();
        std::int64_t t = markMap[v];
        if (t == -1) {
            t = net->AddMarkStyle(MarkStyle::Copy(*pasted->MarkStyles[v]));
            markMap[v] = t;
        }
        if (t != v)
            mark = std::uint32_t(t * 256) + (mark & 255);
    }
    setItsMap(net);
}

void Map::PasteFixNodes(Map& pasted, fw::Array<std::int64_t>& styleMap, fw::Array<std::int64_t>& markMap) {
    for (const fw::Ref<Node>& n : pasted.Nodes)
        n->PasteFix(self(), styleMap, markMap);
}

void Map::PasteFixLinks(Map& pasted, fw::Array<std::int64_t>& linkMap) {
    for (const fw::Ref<Link>& l : pasted.Links) {
        for (std::size_t k = 0; k < l->type.size(); ++k) {
            const std::int64_t u = l->type[k];
            if (k == 1 && u == -1)
                continue;
            std::int64_t w = linkMap[u];
            if (w == -1) {
                w = AddLinkStyle(LinkStyle::Copy(*pasted.LinkStyles[u]));
                linkMap[u] = w;
            }
            l->type[k] = w;
        }
    }
}

void Map::PasteMap(Map& pasted) {
    if (&pasted == this)
        refusePaste(QStringLiteral("a net cannot be pasted into itself."));
    fw::Array<std::int64_t> styleMap = TypeMap(pasted.Styles, Styles);
    fw::Array<std::int64_t> markMap = TypeMap(pasted.MarkStyles, MarkStyles);
    fw::Array<std::int64_t> linkMap = TypeMap(pasted.LinkStyles, LinkStyles);

    // Everything is checked before anything changes, so that a damaged paste
    // leaves this net as it was.
    Missing styles(styleMap), marks(markMap), links(linkMap);
    bool front = false;
    for (const fw::Ref<Node>& n : pasted.Nodes) {
        if (n->type != -1) {
            if ((n->type & 255) >= pasted.Styles.count())
                refusePaste(QStringLiteral("a node has node type %1, which the net does not have.").arg(n->type & 255));
            styles.use(n->type & 255);
        }
        if (n->mark != 0) {
            if (n->markType() >= pasted.MarkStyles.count())
                refusePaste(QStringLiteral("a node has mark type %1, which the net does not have.").arg(n->markType()));
            marks.use(n->markType());
        }
        if (n->back && front)
            refusePaste(QStringLiteral("its back-layer nodes do not lead its node list."));
        front = front || !n->back;
    }
    // Its nodes gathered once: a search of the list per link end would make
    // pasting a large net quadratic.
    const QHash<const Node*, std::int64_t> pastedNodes = pasted.NodeNumbers();
    for (const fw::Ref<Link>& l : pasted.Links) {
        for (std::size_t k = 0; k < l->type.size(); ++k) {
            const std::int64_t u = l->type[k];
            if (k == 1 && u == -1)
                continue;
            if (u < 0 || u >= pasted.LinkStyles.count())
                refusePaste(QStringLiteral("a link has link type %1, which the net does not have.").arg(u));
            links.use(u);
        }
        if (!pastedNodes.contains(l->startNode.get()) || !pastedNodes.contains(l->endNode.get()))
            refusePaste(QStringLiteral("a link joins a node that is not in the net."));
    }
    checkRoom(Styles.count(), styles.count(), "node");
    checkRoom(MarkStyles.count(), marks.count(), "mark");
    checkRoom(LinkStyles.count(), links.count(), "link");

    PasteFixNodes(pasted, styleMap, markMap);
    PasteFixLinks(pasted, linkMap);
    // The pasted back nodes go before the net's own and the others after
    // them, the list made once: putting each back node in at the front moved
    // the whole list, and pasting many took time by the square of their number.
    QList<fw::Ref<Node>> merged;
    merged.reserve(Nodes.count() + pasted.Nodes.count());
    for (const fw::Ref<Node>& n : pasted.Nodes)
        if (n->back) {
            n->temp = merged.size();
            merged.append(n);
        }
    merged.append(Nodes.list());
    for (const fw::Ref<Node>& n : pasted.Nodes)
        if (!n->back) {
            n->temp = merged.size();
            merged.append(n);
        }
    Nodes.list() = std::move(merged);
    for (const fw::Ref<Node>& n : pasted.Nodes) {
        n->CalcRect();
        n->Inval(3);
    }
    for (const fw::Ref<Link>& l : pasted.Links)
        AddLink(Nodes[l->startNode->temp], Nodes[l->endNode->temp], l->type[0], l->type[1], l->flags, l->label);
    for (const fw::Ref<NodeGroup>& g : pasted.Groups)
        Groups.append(g);
}

} // namespace tv
