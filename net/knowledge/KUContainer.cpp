// Context nodes while a knowledge net is built.
#include "net/knowledge/KUContainer.h"

#include "net/Map.h"
#include "net/Node.h"
#include "net/NodesWithin.h"
#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"

namespace tv::KU {

Container::Container(const Map& net, const NodesWithin& within, std::int64_t position, QStringList& names,
                     const QString& separator, bool prefix)
    : mIn(within.Of(*net.Nodes[position])), mN(position) {
    if (prefix)
        PrefixNames(names, separator);
}

void Container::PrefixNames(QStringList& names, const QString& separator) const {
    const QString prefix = names[mN] + separator;
    // In place: a name inside several contexts takes each prefix into the
    // room the one before left at its front.
    for (qsizetype k = 0; k < mIn.count(); ++k)
        names[mIn[k]].prepend(prefix);
}

void Container::LinkToContainer(KNet& net, QSet<const KNode*>& linked) const {
    KNode& c = (*net.mNodes)[net.mNodeMap[mN]];
    for (qsizetype k = 0; k < mIn.count(); ++k) {
        const std::int64_t o = net.mNodeMap[mIn[k]];
        if (o < 0)
            continue;
        KNode& n = (*net.mNodes)[o];
        if (linked.contains(&n))
            continue;
        linked.insert(&n);
        net.AddLink(n, c, 1);
    }
}

} // namespace tv::KU
