#include "net/Graph.h"

// The plain chart until chart items exist: no rectangle record is read or
// written and no item records follow, so a chart node reads back as an
// empty chart of the node's size.
namespace tv {

fw::Ref<Graph> Graph::Constructor(const fw::Ref<Map>&, QString&, QString&, const QString&,
                                  const fw::Ref<fw::Dictionary>&) {
    return fw::Ref<Graph>::make();
}

QString Graph::Encode(std::int64_t, std::int64_t) const { return {}; }

} // namespace tv
