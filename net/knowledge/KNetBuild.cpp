// Building a knowledge net from a net: type maps, nodes, containers, links.
#include "net/knowledge/KNet.h"

#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "net/NodesWithin.h"
#include "net/knowledge/KNode.h"
#include "net/knowledge/KState.h"
#include "net/knowledge/KU.h"
#include "net/knowledge/KUContainer.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

// Turns a drawn net into knowledge nodes and typed links. Style names are first mapped to roles;
// InitNodes then composes the names and fills mNodeMap, which InitLinks needs to translate drawn
// links into links between knowledge nodes. InitContextLinks works on the composed names alone and
// joins each nested node to its outer namesakes. Preferences are set up last, once all these links
// exist, and the finished listing goes to the log. The drawn net is reached through a weak handle,
// so the steps that need it lock it and raise an error when it has gone.
KNet::KNet(const fw::Ref<Map>& net)
    : wrMap(net), mNodes(fw::Ref<KNodes>::make(true)), mDef(fw::Ref<KNodes>::make(false)),
      mPref(fw::Ref<KNodes>::make(false)) {}

// The delegated constructor has already made mNodes, mDef and mPref, so the steps below can fill
// them. The null check must come before the type maps, which read the net's style names.
KNet::KNet(const fw::Ref<Map>& net, const QString&, const QString& nodeTypes, const QString& linkTypes, bool flag)
    : KNet(net) {
    if (!net)
        throw fw::NilObjectException(QStringLiteral("There is no net to read as a knowledge net"));
    KU::SetupTypeMap(mNodeTypeMap, nodeTypes, net->GetStyleNamesNodes());
    KU::SetupTypeMap(mLinkTypeMap, linkTypes, net->GetStyleNamesLines());
    InitNodes(flag);
    InitLinks();
    InitContextLinks();
    InitDefPref();
    FixPrefs();
    mNodes->FixBarePrefs();
    // The listing is written straight into the log's text.
    GeneralU::Log().FlushlnWith([this](QString& log) { mNodes->AppendStr(log, true); }, true);
}

KNet::~KNet() = default;

// Nodes live on the heap behind unique_ptr, so the reference returned stays valid when owned_
// grows and moves its pointers.
KNode& KNet::Adopt(std::unique_ptr<KNode> node) {
    owned_.push_back(std::move(node));
    return *owned_.back();
}

// Touches the map alone: knowledge nodes made earlier keep their roles until InitNodes reads the
// map again.
void KNet::InitNodeTypeMap(const QString& nodeTypes) {
    const fw::Ref<Map> net = mMap();
    if (!net)
        throw fw::NilObjectException(QStringLiteral("The knowledge net's net is gone"));
    KU::SetupTypeMap(mNodeTypeMap, nodeTypes, net->GetStyleNamesNodes());
}

// Works in passes over arrays that share the index of net->Nodes: clean the names, measure what
// the contexts would add, prefix the names, create the nodes, link them to their containers.
// Measuring comes before prefixing so that a refused net costs no long strings.
void KNet::InitNodes(bool) {
    const fw::Ref<Map> net = mMap();
    if (!net)
        throw fw::NilObjectException(QStringLiteral("The knowledge net's net is gone"));
    const qsizetype count = net->Nodes.count();
    QStringList texts;
    std::vector<bool> logical(std::size_t(count), false);
    std::int64_t unnamed = 0;
    for (qsizetype i = 0; i < count; ++i) {
        texts << QString();
        const Node& node = *net->Nodes[i];
        std::int64_t t = node.type;
        if (t >= mNodeTypeMap.count())
            throw NetException(QStringLiteral("The node \"%1\" has the node type %2, but the net has %3 node types")
                                   .arg(node.GetName()).arg(t).arg(mNodeTypeMap.count()));
        // A negative type is no error: it skips the map, matches neither role, and the node gets
        // no knowledge node.
        if (t >= 0)
            t = mNodeTypeMap[t];
        if (t == 1 || t == 2) {
            texts[i] = KU::CleanStr(node.GetName(), unnamed, QStringLiteral("_"), QStringLiteral("$"));
            logical[std::size_t(i)] = true;
        }
    }
    std::int64_t context = -1;
    for (qsizetype t = 0; t < mNodeTypeMap.count(); ++t)
        if (mNodeTypeMap[t] == 2) {
            // The first node type with role 2 supplies the containers; nodes of a further type
            // with that role still become knowledge nodes.
            context = t;
            break;
        }
    std::vector<KU::Container> containers;
    if (context != -1) {
        const fw::Array<std::int64_t> byArea = net->GetNodesByType(context);
        const NodesWithin within(*net);
        // Before any name is composed, the contexts around each node are
        // counted and its name's length followed as the prefixes will make
        // it, smallest context first, so that a net past the limits is
        // refused before the names and lists grow.
        std::vector<std::int64_t> depth(std::size_t(count), 0);
        std::vector<std::int64_t> length;
        for (const QString& text : texts)
            length.push_back(text.size());
        const auto tooMuch = [] {
            return NetException(
                QStringLiteral("The names of the nodes inside contexts, with their links to namesakes, would take "
                               "more than %1 characters; a knowledge net takes fewer nested contexts or shorter "
                               "names")
                    .arg(KNet::kMaxContextNameWork));
        };
        for (qsizetype k = 0; k < byArea.count(); ++k) {
            const KU::Container& c = containers.emplace_back(*net, within, byArea[k], texts, KU::kContextSeparator,
                                                             false);
            // Smallest first matters, because an inner context must lend its name before an outer
            // one lengthens it. With a one-character separator, x inside B inside A goes from 1 to
            // 3 through B and to 5 through A, the length of "A·B·x".
            const std::int64_t prefix = length[std::size_t(c.mN)] + KU::kContextSeparator.size();
            for (const std::int64_t n : c.mIn.list()) {
                if (++depth[std::size_t(n)] > kMaxContextDepth)
                    throw NetException(
                        QStringLiteral("The node \"%1\" lies inside more than %2 contexts; a knowledge net takes "
                                       "at most %2 contexts around a node")
                            .arg(net->Nodes[n]->GetName(), QString::number(kMaxContextDepth)));
                length[std::size_t(n)] += prefix;
                // Checked after each addition, so a length can't run far past the limit before the
                // net is refused, and the products summed below stay well within 64 bits.
                if (length[std::size_t(n)] > kMaxContextNameWork)
                    throw tooMuch();
            }
        }
        std::int64_t work = 0;
        // A node outside all contexts still counts its length once. For "A·B·x", with depth 2 and
        // length 5, the share is 3 × 5 = 15.
        for (qsizetype i = 0; i < count; ++i)
            if ((work += (depth[std::size_t(i)] + 1) * length[std::size_t(i)]) > kMaxContextNameWork)
                throw tooMuch();
        // Must run in the order the containers were measured in, or the names would differ from
        // the lengths checked above.
        for (const KU::Container& c : containers)
            c.PrefixNames(texts, KU::kContextSeparator);
    }
    mNodeMap = fw::Array<std::int64_t>();
    // One entry per net node keeps the indexes aligned; -1 marks a node without a role, and
    // AddLink by index drops links that touch one.
    for (qsizetype i = 0; i < count; ++i)
        mNodeMap.append(logical[std::size_t(i)] ? mNodes->AddNode(*this, i, texts[i], net->Nodes[i]->mark) : -1);
    QSet<const KNode*> linked;
    for (const KU::Container& c : containers)
        c.LinkToContainer(*this, linked);
}

// A row holds start, end, type and a second type for the way back, where -1 means there is none.
// Role 0 means the link type has no meaning here and the link is skipped.
void KNet::InitLinks() {
    const fw::Ref<Map> net = mMap();
    if (!net)
        throw fw::NilObjectException(QStringLiteral("The knowledge net's net is gone"));
    const auto rows = net->GetLinks();
    const auto typeRole = [&](std::int64_t start, std::int64_t end, std::int64_t type) {
        // The range check must precede the look-up. Only the second type may be -1, and the caller
        // filters that out.
        if (type < 0 || type >= mLinkTypeMap.count())
            throw NetException(
                QStringLiteral("The link from \"%1\" to \"%2\" has the link type %3, but the net has %4 link types")
                    .arg(net->Nodes[start]->GetName(), net->Nodes[end]->GetName())
                    .arg(type)
                    .arg(mLinkTypeMap.count()));
        return mLinkTypeMap[type];
    };
    for (qsizetype k = 0; k < rows.count(); ++k) {
        const auto& row = rows[k];
        const std::int64_t r = typeRole(row[0], row[1], row[2]);
        if (r != 0)
            AddLink(row[0], row[1], r);
        if (row[3] != -1) {
            const std::int64_t r2 = typeRole(row[0], row[1], row[3]);
            if (r2 != 0)
                AddLink(row[1], row[0], r2);
        }
    }
}

// Every link is entered at both ends, through AddLink at its source and AddLinkR at its target.
// Roles 2, 4, 6 and 8 are also entered the other way round with the flag false, roles 3, 5 and 7
// with the flag true, and the rest stay one-way. Role 4 thus makes four entries, role 1 two.
void KNet::AddLink(KNode& from, KNode& to, std::int64_t role) {
    const auto t = std::uint8_t(role & 0xFF);
    from.AddLink(to, t, false);
    to.AddLinkR(from, t, false);
    if (role == 2 || role == 4 || role == 6 || role == 8) {
        to.AddLink(from, t, false);
        from.AddLinkR(to, t, false);
    } else if (role == 3 || role == 5 || role == 7) {
        to.AddLink(from, t, true);
        from.AddLinkR(to, t, true);
    }
}

void KNet::AddLink(std::int64_t from, std::int64_t to, std::int64_t role) {
    const std::int64_t a = mNodeMap[from];
    const std::int64_t b = mNodeMap[to];
    if (a >= 0 && b >= 0)
        AddLink((*mNodes)[a], (*mNodes)[b], role);
}

void KNet::InitContextLinks() {
    // A node drawn inside contexts is linked to its namesakes further out:
    // "A·B·x" to "A·x" and to "x", the contexts left out one at a time from
    // the innermost. The net's name index finds them; each name looked for
    // is put together in one reused text.
    const QString& separator = KU::kContextSeparator;
    // A namesake ends in the same last part as the name (names compare unit
    // by unit, so their separators stand alike): a last part that no other
    // node's name ends in needs no look-up.
    const auto lastPart = [&separator](const QString& name) {
        const qsizetype p = name.lastIndexOf(separator);
        return fw::Variant(p < 0 ? name : name.mid(p + separator.size()));
    };
    const fw::Ref<fw::Dictionary> endings = fw::Dictionary::create();
    for (std::int64_t i = 0; i <= mNodes->Bound(); ++i) {
        const fw::Variant ending = lastPart((*mNodes)[i].mName);
        // Counts the nodes per last part, starting from 0 for a part not met before.
        endings->setValue(ending, fw::Variant::fromInt64(endings->lookup(ending, fw::Variant::fromInt64(0)).toInt64() + 1));
    }
    std::vector<qsizetype> at;   // where each separator of the name begins
    QString wanted;
    for (std::int64_t i = 0; i <= mNodes->Bound(); ++i) {
        KNode& node = (*mNodes)[i];
        const QString& name = node.mName;
        at.clear();
        for (qsizetype p = name.indexOf(separator); p >= 0; p = name.indexOf(separator, p + separator.size()))
            at.push_back(p);
        // The count includes the node itself, so below 2 there is no namesake. A name without a
        // separator has no context to leave out.
        if (at.empty() || endings->lookup(lastPart(name), fw::Variant()).toInt64() < 2)
            continue;
        const QStringView innermost = QStringView(name).mid(at.back());   // the separator and the last part
        // kept is the number of leading contexts retained. For "A·B·x" the separators begin at 1
        // and 3, so kept 1 joins "A" and "·x" to "A·x", and kept 0 drops the separator and leaves
        // "x".
        for (std::size_t kept = at.size() - 1;; --kept) {
            wanted.resize(0);   // keeps its room
            if (kept > 0) {
                wanted += QStringView(name).left(at[kept - 1]);
                wanted += innermost;
            } else {
                wanted += innermost.mid(separator.size());
            }
            const std::int64_t found = mNodes->PositionOf(wanted);
            // Role 1 is one-way, so the inner node points to the outer one and gets no forward
            // link back.
            if (found >= 0)
                AddLink(node, (*mNodes)[found], 1);
            // The exit is tested here because kept is unsigned: decrementing it at 0 would wrap
            // round instead of ending the loop.
            if (kept == 0)
                break;
        }
    }
}

QString KNet::Str(bool withLinks) const { return mNodes->Str(withLinks); }

} // namespace tv
