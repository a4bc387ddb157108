#pragma once
// A context node while a knowledge net is built: the net nodes strictly
// inside its rectangle, their names prefixed with its own, and afterwards
// each logical one linked (role 1) to its knowledge node unless an earlier,
// smaller container linked it already.
#include <cstdint>

#include <QSet>
#include <QStringList>

#include "framework/core/Array.h"

namespace tv {
class KNet;
class KNode;
class Map;
class NodesWithin;
}

namespace tv::KU {

class Container {
public:
    // The nodes inside are asked of `within`, filed once for all the net's
    // containers.
    Container(const Map& net, const NodesWithin& within, std::int64_t position, QStringList& names,
              const QString& separator, bool prefix);
    void PrefixNames(QStringList& names, const QString& separator) const;
    void LinkToContainer(KNet& net, QSet<const KNode*>& linked) const;

    fw::Array<std::int64_t> mIn;
    std::int64_t mN;
};

} // namespace tv::KU
