// Changing a net's type lists with its items re-typed: deleting,
// transferring and copying types, sorting them, the types in use and the
// sample nodes of the node types.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "net/Link.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The new index of an item's type: its entry in the map, or 0 for an index
// the map has no entry for (a damaged file, a mark type 0 of a net without
// mark types), so that a re-typing never stops half-way.
std::int64_t remap(const fw::Array<std::int64_t>& map, std::int64_t index) {
    return index >= 0 && index < map.count() ? map[index] : 0;
}

// Appends the old types the map left unmatched, pointing their entries at
// their new places.
template <class T>
void appendUnmatched(fw::Array<fw::Ref<T>>& list, const fw::Array<fw::Ref<T>>& old, fw::Array<std::int64_t>& map) {
    for (qsizetype j = 0; j < map.count(); ++j) {
        if (map[j] == -1) {
            list.append(old[j]);
            map[j] = list.ubound();
        }
    }
}

qsizetype unmatched(const fw::Array<std::int64_t>& map) { return map.list().count(-1); }

// Refuses an order list that does not cover the list it sorts.
void checkOrder(const fw::Array<std::int64_t>& order, qsizetype count, const char* kind) {
    if (order.count() != count)
        throw NetException(QStringLiteral("The %1 types cannot be sorted: %2 given for %3.")
                               .arg(QString::fromLatin1(kind),
                                    StringU::CountStr(order.count(), QStringLiteral("position was"),
                                                      QStringLiteral("positions were")),
                                    StringU::CountStr(count, QStringLiteral("type"), QStringLiteral("types"))));
}

// For each name, its type's position in `mine`; else a copy of the other
// net's type of that name appended; else the fallback.
template <class T, class Add>
fw::Array<std::int64_t> addMissing(const Map&, const fw::Array<fw::Ref<T>>& mine, const fw::Array<fw::Ref<T>>& theirs,
                                   const QStringList& names, std::int64_t fallback, Add add) {
    fw::Array<std::int64_t> result;
    for (const QString& name : names) {
        std::int64_t at = Map::FindType(mine, name, -1);
        if (at < 0) {
            const std::int64_t found = Map::FindType(theirs, name, -1);
            at = found >= 0 ? add(*theirs[found]) : fallback;
        }
        result.append(at);
    }
    return result;
}

// True when two type lists write the same records: the same objects, or
// records of the same words.
template <class T>
bool sameRecords(const fw::Array<fw::Ref<T>>& a, const fw::Array<fw::Ref<T>>& b) {
    if (a.count() != b.count())
        return false;
    for (qsizetype i = 0; i < a.count(); ++i)
        if (a[i] != b[i] && a[i]->Encode() != b[i]->Encode())
            return false;
    return true;
}

// Lays a node out again in its type as it now stands, at the given size
// (what a refused change puts back: the layout, not the box, was changed).
void layOutAt(Node& n, std::int64_t width, std::int64_t height) {
    n.width = width;
    n.height = height;
    n.CalcRect();
    n.width = width;
    n.height = height;
}

// The type, mark and size of each node a change of types reaches, kept just
// before the change reaches it, to put back when the change is refused: the
// nodes take their old values, are laid out again in their old types and
// keep exactly their old sizes. Kept as the change goes, the nodes are
// passed over once.
class NodeSizes {
public:
    explicit NodeSizes(qsizetype expected) { kept_.reserve(std::size_t(expected)); }
    void keep(Node& n) { kept_.push_back({&n, n.type, n.width, n.height, n.mark}); }
    void putBack() const {
        for (const Kept& k : kept_) {
            Node& n = *k.node;
            n.type = k.type;
            n.mark = k.mark;
            layOutAt(n, k.width, k.height);
        }
    }

private:
    struct Kept {
        Node* node;
        std::int64_t type, width, height;
        std::uint32_t mark;
    };
    std::vector<Kept> kept_;
};

// The sizes a change of one node type's values took from its nodes, to put
// back when a later node of the type is refused. Only a node whose size
// changed is kept: most changes of a type (a colour, a name) leave its
// nodes' sizes as they were, and then nothing of a large net is written
// down. Putting back lays every node of the type reached so far out again,
// its type's old values back, at the size it had.
class ResizedNodes {
public:
    void keep(Node& n, std::int64_t width, std::int64_t height) { kept_.push_back({&n, width, height}); }
    void putBack(const fw::Array<fw::Ref<Node>>& nodes, qsizetype reached, std::int64_t type) const {
        auto next = kept_.begin();
        for (qsizetype i = 0; i < reached; ++i) {
            Node& n = *nodes[i];
            if (n.type != type)
                continue;
            std::int64_t width = n.width, height = n.height;
            if (next != kept_.end() && next->node == &n) {
                width = next->width;
                height = next->height;
                ++next;
            }
            layOutAt(n, width, height);
        }
    }

private:
    struct Kept {
        Node* node;
        std::int64_t width, height;
    };
    std::vector<Kept> kept_;
};

// How many node records a change of a node type writes ahead of the node it
// lays out: as many nodes as the nearest cache holds beside the layout's own
// data (a node and its label take some 500 bytes).
constexpr qsizetype kRecordsAhead = 32;

// Why a change of types is refused that would lay the node out past what a
// net can hold.
QString tooLarge(const Node& n, const char* verb) {
    return QStringLiteral("The styles cannot be %1: node \u201C%2\u201D would be %3 x %4 units, larger than the "
                          "%5 units a net can hold.")
        .arg(QString::fromLatin1(verb), n.label)
        .arg(n.width)
        .arg(n.height)
        .arg(Map::kMaxExtent);
}

template <class T>
void sortList(fw::Array<std::int64_t> order, fw::Array<fw::Ref<T>>& list) {
    fw::sortWith(order, list);
}

} // namespace

// --- deleting types ------------------------------------------------------------------

void Map::DeleteStyle(std::int64_t index, bool repaint) {
    Styles.remove(index);
    DeleteStyleNodes(index, repaint);
    if (repaint)
        CanvasUpdate();
}

void Map::DeleteStyleNodes(std::int64_t index, bool repaint) {
    const LinkUpdates links(*this);
    for (const fw::Ref<Node>& n : Nodes)
        n->DeleteStyle(index, repaint);
}

void Node::DeleteStyle(std::int64_t index, bool repaint) {
    if (type == -1)
        return;
    const std::int64_t t = type & 255;
    if (t < index)
        return;
    if (t > index) {
        type = (type & -256) + t - 1;
        return;
    }
    type &= -256;
    if (repaint)
        Inval(3);
    CalcRect();
    if (repaint)
        Inval(3);
    itsMap()->LinksToNodeUpdate(*this, repaint);
}

void Map::DeleteLinkStyle(std::int64_t index, bool repaint) {
    LinkStyles.remove(index);
    for (const fw::Ref<Link>& l : Links)
        l->DeleteStyle(index, repaint);
}

void Map::DeleteMarkColor(std::int64_t index, bool repaint) {
    MarkStyles.remove(index);
    for (const fw::Ref<Node>& n : Nodes)
        n->DeleteMarkColor(index, repaint);
}

void Node::DeleteMarkColor(std::int64_t index, bool repaint) {
    const std::int64_t m = markType();
    std::int64_t now = m;
    if (m == index) {
        now = 0;
        if (repaint)
            Invalidate(nullptr);
    } else if (m > index) {
        now = m - 1;
    }
    mark = std::uint32_t(now * 256) + (mark & 255);
}

// --- transferring and copying -------------------------------------------------------

bool Map::TransferStyles(Map& other, QString* asItStood, MapParts* step) {
    fw::Array<std::int64_t> styleMap = TypeMap(Styles, other.Styles);
    fw::Array<std::int64_t> markMap = TypeMap(MarkStyles, other.MarkStyles);
    fw::Array<std::int64_t> linkMap = TypeMap(LinkStyles, other.LinkStyles);
    checkRoom(other.Styles.count(), unmatched(styleMap), "node");
    checkRoom(other.MarkStyles.count(), unmatched(markMap), "mark");
    checkRoom(other.LinkStyles.count(), unmatched(linkMap), "link");
    // Each part of the text as it stood is written before the transfer
    // changes it: the look and the lists now; a node's record, and every
    // record before it (unchanged so far), before the node changes; the rest
    // and the links once the net is known to change, before any link does.
    // A transfer that changes nothing writes no records.
    std::optional<WholeText> text;
    if (asItStood)
        text.emplace(*this, *asItStood);
    qsizetype recorded = 0;
    bool finished = false;
    const auto recordUpTo = [&](qsizetype end) {
        if (text && recorded < end) {
            text->nodes(recorded, end);
            recorded = end;
        }
    };
    const auto recordAll = [&] {
        if (!text || finished)
            return;
        recordUpTo(Nodes.count());
        text->finish();
        finished = true;
    };

    // What a transfer touches that the net's text holds: the status word and
    // the background colour, the type records, and each node's type, mark
    // and size and each link's types (laying a node or a link out changes
    // nothing else that is written). Each is compared as it changes.
    const auto oldStyles = Styles;
    const auto oldMarks = MarkStyles;
    const auto oldLinks = LinkStyles;
    Styles = other.Styles;
    MarkStyles = other.MarkStyles;
    LinkStyles = other.LinkStyles;
    appendUnmatched(Styles, oldStyles, styleMap);
    appendUnmatched(MarkStyles, oldMarks, markMap);
    appendUnmatched(LinkStyles, oldLinks, linkMap);
    // The nodes are laid out in their new types first: a type whose margins
    // or frame would make a node larger than a net can hold is refused, with
    // the lists and nodes put back before anything else changes.
    bool changed = false;
    NodeSizes before(Nodes.count());
    // The extent is gathered in the same pass, each node as it ends.
    cRect around = *this;
    around.active = 0;
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        Node* const n = Nodes[i].get();
        before.keep(*n);
        const std::int64_t type = n->type, width = n->width, height = n->height;
        const std::uint32_t mark = n->mark;
        const std::int64_t newType = type != -1 ? remap(styleMap, type & 255) + (type & -256) : type;
        const std::int64_t newMarkType = remap(markMap, n->markType());
        const bool retyped = newType != type || (newMarkType & 255) != n->markType();
        if (retyped) {
            recordUpTo(i + 1);
            if (step)
                step->KeepNode(Nodes[i]);
        }
        n->type = newType;
        n->setMarkType(newMarkType);
        // A node whose new type lays out as its old one did keeps its layout:
        // laying it out again would give it back unchanged.
        if (!n->LayoutSettled(*this)) {
            recordUpTo(i + 1);
            if (step && !retyped)
                step->KeepNode(Nodes[i]);
            n->CalcRect();
        }
        const bool resized = n->width != width || n->height != height;
        if (resized && !WithinExtents(*n)) {
            const QString why = tooLarge(*n, "taken");
            Styles = oldStyles;
            MarkStyles = oldMarks;
            LinkStyles = oldLinks;
            before.putBack();
            throw NetException(why);
        }
        changed = changed || n->type != type || n->mark != mark || resized;
        around.Union(n, 0);
    }
    around.Inset(-kSurround);
    cRect::operator=(around);
    const std::int64_t statusBefore = mStatus;
    const fw::Color backBefore = mBackColor;
    setBackground(other.Background());
    setBW(other.BW());
    setCL(other.CL());
    SetBackColor(other.BackColor());
    changed = changed || mStatus != statusBefore || mBackColor != backBefore || !sameRecords(oldStyles, Styles) ||
              !sameRecords(oldMarks, MarkStyles) || !sameRecords(oldLinks, LinkStyles);
    if (changed)
        recordAll();
    for (const fw::Ref<Link>& l : Links) {
        const std::array<std::int64_t, 2> types = l->type;
        const std::array<std::int64_t, 2> now = {remap(linkMap, types[0]),
                                                 types[1] != -1 ? remap(linkMap, types[1]) : types[1]};
        if (now != types) {
            recordAll();
            changed = true;
            if (step)
                step->KeepLink(l);
        }
        const std::int64_t startX = l->startX, startY = l->startY, endX = l->endX, endY = l->endY;
        l->type = now;
        l->CalcLink(false, -1);
        if (step && now == types && (l->startX != startX || l->startY != startY || l->endX != endX || l->endY != endY))
            step->KeepLaidOut(l, startX, startY, endX, endY);
    }
    if (text && !changed) {
        text.reset();
        asItStood->truncate(0);
    }
    return changed;
}

bool Map::ChangeNodeType(std::int64_t index, const std::function<void(Style&)>& change, QString* asItStood,
                         MapParts* step) {
    Style& type = *Styles[index];
    // The text as it stood is written on the way, each part before it
    // changes: the type lists before the change, a node's record in the pass
    // that lays it out, so a large net's nodes are walked once. The records
    // are written a few nodes ahead of the layout: those nodes are then still
    // in the nearest cache when the layout reaches them, and the writer runs
    // as a loop of its own instead of a call between two layouts.
    std::optional<WholeText> text;
    if (asItStood)
        text.emplace(*this, *asItStood);
    const Style kept = type;
    ResizedNodes resized;
    change(type);
    bool any = false;
    // The extent is gathered in the same pass, each node as it ends.
    cRect around = *this;
    around.active = 0;
    const fw::Array<fw::Ref<Node>>& nodes = Nodes;
    qsizetype recorded = 0;
    for (qsizetype i = 0; i < nodes.count(); ++i) {
        if (text && i == recorded) {
            recorded = std::min(nodes.count(), i + kRecordsAhead);
            text->nodes(i, recorded);
        }
        Node* const n = nodes[i].get();
        if (n->type != index) {
            around.Union(n, 0);
            continue;
        }
        any = true;
        const std::int64_t width = n->width, height = n->height;
        n->CalcRect();
        if (n->width != width || n->height != height) {
            resized.keep(*n, width, height);
            if (step)
                step->KeepResized(nodes[i], width, height);
            if (!WithinExtents(*n)) {
                const QString why = tooLarge(*n, "applied");
                type = kept;
                resized.putBack(Nodes, i + 1, index);
                throw NetException(why);
            }
        }
        around.Union(n, 0);
    }
    around.Inset(-kSurround);
    cRect::operator=(around);
    if (text)
        text->finish();
    // Once every node has its size, so that each link is laid out between
    // the final boxes: the links that meet a node of the type, in one pass
    // over the links (a link's ends depend on its two boxes alone), not a
    // pass over every link for each node of the type.
    if (any)
        for (const fw::Ref<Link>& l : Links)
            if (l->startNode->type == index || l->endNode->type == index) {
                const std::int64_t startX = l->startX, startY = l->startY, endX = l->endX, endY = l->endY;
                l->CalcLink(false, -1);
                if (step && (l->startX != startX || l->startY != startY || l->endX != endX || l->endY != endY))
                    step->KeepLaidOut(l, startX, startY, endX, endY);
            }
    return any;
}

void Map::CopyStyles(const Map& other, const fw::Array<std::int64_t>& nodeTypes,
                     const fw::Array<std::int64_t>& linkTypes) {
    const auto valid = [](const fw::Array<std::int64_t>& indices, qsizetype count) {
        fw::Array<std::int64_t> kept;
        for (std::int64_t i : indices)
            if (i >= 0 && i < count)
                kept.append(i);
        return kept;
    };
    const fw::Array<std::int64_t> nodes = valid(nodeTypes, other.Styles.count());
    const fw::Array<std::int64_t> links = valid(linkTypes, other.LinkStyles.count());
    checkRoom(0, nodes.count(), "node");
    checkRoom(LinkStyles.count(), links.count(), "link");
    Styles.clear();
    for (std::int64_t i : nodes)
        AddStyle(Style::Copy(*other.Styles[i]));
    for (std::int64_t i : links)
        AddLinkStyle(LinkStyle::Copy(*other.LinkStyles[i]));
    copyLook(other);
}

void Map::CopyStyles(const Map& other, bool samples, bool withLinks) {
    Styles.clear();
    for (const fw::Ref<Style>& s : other.Styles) {
        fw::Ref<Style> copy = Style::Copy(*s);
        if (samples)
            copy->SetStyleNode();
        AddStyle(copy);
    }
    if (withLinks)
        CopyLinkStyles(other);
    copyLook(other);
}

void Map::copyLook(const Map& other) {
    SetBackColor(other.BackColor());
    setBW(other.BW());
    setBackground(other.Background());
}

void Map::CopyLinkStyles(const Map& other) {
    LinkStyles.clear();
    for (const fw::Ref<LinkStyle>& s : other.LinkStyles)
        AddLinkStyle(LinkStyle::Copy(*s));
}

fw::Array<std::int64_t> Map::AddMissingStyles(const Map& other, const QStringList& names, std::int64_t fallback) {
    return addMissing(*this, Styles, other.Styles, names, fallback,
                      [this](const Style& s) { return AddStyle(Style::Copy(s)); });
}

fw::Array<std::int64_t> Map::AddMissingLinkStyles(const Map& other, const QStringList& names, std::int64_t fallback) {
    return addMissing(*this, LinkStyles, other.LinkStyles, names, fallback,
                      [this](const LinkStyle& s) { return AddLinkStyle(LinkStyle::Copy(s)); });
}

// --- types in use, sorting and samples ---------------------------------------------------

fw::Ref<fw::Dictionary> Map::GetTypesNodes(fw::Ref<fw::Dictionary>& marks) const {
    auto types = fw::Dictionary::create();
    marks = fw::Dictionary::create();
    for (const fw::Ref<Node>& n : Nodes) {
        types->setValue(fw::Variant::fromInt64(n->type), fw::Variant());
        if (n->mark != 0)
            marks->setValue(fw::Variant::fromInt64(n->markType()), fw::Variant());
    }
    return types;
}

fw::Ref<fw::Dictionary> Map::GetTypesLinks() const {
    auto types = fw::Dictionary::create();
    for (const fw::Ref<Link>& l : Links) {
        types->setValue(fw::Variant::fromInt64(l->type[0]), fw::Variant());
        if (l->type[1] >= 0)
            types->setValue(fw::Variant::fromInt64(l->type[1]), fw::Variant());
    }
    return types;
}

fw::Array<std::int64_t> Map::GetNodesByType(const fw::Array<std::int64_t>& types) const {
    fw::Array<std::int64_t> result, areas;
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        const Node& n = *Nodes[i];
        if (n.type != -1 && types.list().contains(n.type)) {
            result.append(i);
            areas.append(n.width * n.height);
        }
    }
    fw::sortWith(areas, result);
    return result;
}

fw::Array<std::int64_t> Map::GetNodesByType(std::int64_t type) const {
    if (type == -1)
        return {};
    return GetNodesByType(fw::Array<std::int64_t>{type});
}

void Map::SortNodeTypes(const fw::Array<std::int64_t>& order) {
    checkOrder(order, Styles.count(), "node");
    for (const fw::Ref<Node>& n : Nodes)
        if (n->type != -1)
            n->type = remap(order, n->type & 255) + (n->type & -256);
    sortList(order, Styles);
}

void Map::SortLinkTypes(const fw::Array<std::int64_t>& order) {
    checkOrder(order, LinkStyles.count(), "link");
    for (const fw::Ref<Link>& l : Links) {
        l->type[0] = remap(order, l->type[0]);
        if (l->type[1] != -1)
            l->type[1] = remap(order, l->type[1]);
    }
    sortList(order, LinkStyles);
}

void Map::SortMarkTypes(const fw::Array<std::int64_t>& order) {
    checkOrder(order, MarkStyles.count(), "mark");
    for (const fw::Ref<Node>& n : Nodes)
        n->setMarkType(remap(order, n->markType()));
    sortList(order, MarkStyles);
}

namespace {

// Sets the samples, each given the box w × h, in rows of one count, as few
// rows as fit the width.
void placeInRows(const fw::Array<fw::Ref<Node>>& samples, std::int64_t w, std::int64_t h, std::int64_t width) {
    const qsizetype count = samples.count();
    if (count == 0)
        return;
    const std::int64_t rows =
        width > 0 ? std::int64_t(std::ceil(double(count) * double(w + 6) / double(width))) : count;
    const std::int64_t perRow = std::max<std::int64_t>(1, std::int64_t(std::ceil(double(count) / double(rows))));
    std::int64_t x = 0, y = 0;
    for (qsizetype j = 0; j < count; ++j) {
        Node& n = *samples[j];
        n.left = x;
        n.top = y;
        if ((j + 1) % perRow == 0) {
            x = 0;
            y += h + 6;
        } else {
            x += w + 6;
        }
    }
}

} // namespace

void Map::MakeStyleNodes(std::int64_t width_) {
    fw::Array<fw::Ref<Node>> samples;
    std::int64_t w = 0, h = 0;
    for (qsizetype k = 0; k < Styles.count(); ++k) {
        fw::Ref<Node> n = AddNode(k, 0, 0, 0, 0, Styles[k]->name, QString(), 0, false);
        w = std::max(w, n->width);
        h = std::max(h, n->height);
        samples.append(n);
    }
    for (const fw::Ref<Node>& n : samples)
        n->SetSize(w, h, false);
    placeInRows(samples, w, h, width_);
}

bool Map::MakeStyleNodes(const Map& types, std::int64_t width_, StyleSamples& kept) {
    using Sample = StyleSamples::Sample;
    std::vector<Sample>& was = kept.samples;
    const auto madeFrom = [](const Sample& s, const Style& type, const QString& font) {
        return s.grey == gMapBW && s.from->SameRecord(type) && fw::sameCharacters(s.font, font);
    };
    const qsizetype count = types.Styles.count();
    std::vector<QString> fonts(static_cast<std::size_t>(count));
    // The net as it was left, each type at its place as it was: nothing to do.
    bool same = width_ == kept.width && std::size_t(count) == was.size() && Nodes.count() == count &&
                Styles.count() == count && Links.isEmpty() && Groups.isEmpty();
    for (qsizetype k = 0; k < count; ++k) {
        const Style& type = *types.Styles[k];
        fonts[std::size_t(k)] = type.DrawnFont();
        if (same) {
            const Sample& s = was[std::size_t(k)];
            same = Nodes[k] == s.node && Styles[k] == s.style && madeFrom(s, type, fonts[std::size_t(k)]);
        }
    }
    copyLook(types);
    if (same)
        return false;

    std::vector<bool> taken(was.size(), false);
    // The kept samples by their types' names, gathered only once a type is
    // not found at its own place (one was added, deleted or sorted).
    QMultiHash<QString, std::size_t> byName;
    bool gathered = false;
    const auto reusable = [&](std::size_t i, const Style& type, const QString& font) {
        return !taken[i] && was[i].node && was[i].node->itsMap().get() == this && madeFrom(was[i], type, font);
    };
    std::vector<Sample> made;
    made.reserve(std::size_t(count));
    Empty();
    copyLook(types);
    std::int64_t w = 0, h = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const Style& type = *types.Styles[k];
        const QString& font = fonts[std::size_t(k)];
        std::size_t found = was.size();
        if (std::size_t(k) < was.size() && reusable(std::size_t(k), type, font)) {
            found = std::size_t(k);
        } else if (!was.empty()) {
            if (!gathered) {
                for (std::size_t i = 0; i < was.size(); ++i)
                    if (!taken[i])
                        byName.insert(was[i].from->name, i);
                gathered = true;
            }
            for (auto it = byName.constFind(type.name); it != byName.cend() && it.key() == type.name; ++it)
                if (reusable(it.value(), type, font)) {
                    found = it.value();
                    break;
                }
        }
        Sample sample;
        if (found < was.size()) {
            taken[found] = true;
            sample = std::move(was[found]);
            AddStyle(sample.style);
            sample.node->type = k;
            sample.node->sel = 0;
            Nodes.append(sample.node);
        } else {
            sample.from = fw::Ref<Style>::make(type);
            sample.font = font;
            sample.grey = gMapBW;
            sample.style = Style::Copy(type);
            sample.style->SetStyleNode();
            AddStyle(sample.style);
            sample.node = AddNode(k, 0, 0, 0, 0, sample.style->name, QString(), 0, false);
            sample.ownWidth = sample.node->width;
            sample.ownHeight = sample.node->height;
        }
        w = std::max(w, sample.ownWidth);
        h = std::max(h, sample.ownHeight);
        made.push_back(std::move(sample));
    }
    // A sample given this box before has the layout the box gives it.
    for (Sample& s : made)
        if (s.boxWidth != w || s.boxHeight != h) {
            s.node->SetSize(w, h, false);
            s.boxWidth = w;
            s.boxHeight = h;
        }
    placeInRows(Nodes, w, h, width_);
    kept.samples = std::move(made);
    kept.width = width_;
    return true;
}

void Map::MakeStyleNodes1(std::int64_t) {
    std::int64_t x = 0;
    for (qsizetype k = 0; k < Styles.count(); ++k) {
        fw::Ref<Node> n = AddNode(k, x, 0, 0, 0, Styles[k]->name, QString(), 0, false);
        n->left = x;
        n->top = 0;
        n->Place(0, 1, 0, 0);
        x += n->width + 6;
    }
}

} // namespace tv
