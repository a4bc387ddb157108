// A net as a vector picture, in drawing order.
#include "framework/core/VectorPicture.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/NetException.h"
#include "net/Node.h"

namespace tv {

namespace {

// The shapes of a picture, those inside its groups too.
std::int64_t shapesIn(const fw::Group2D& group) {
    std::int64_t n = 0;
    for (const auto& item : group.items) {
        ++n;
        if (const auto* inner = dynamic_cast<const fw::Group2D*>(item.get()))
            n += shapesIn(*inner);
    }
    return n;
}

// Counts what each node and link adds to the picture and refuses the net
// once it passes the cap. A single node or link adds a bounded number: its
// rings stop where its box (within the net's area) has no room left, and
// its dashes at MapU::kMaxDashes a segment.
class ShapeBudget {
public:
    explicit ShapeBudget(const fw::Group2D& group) : group_(group) {}
    void check() {
        for (; seen_ < group_.items.size(); ++seen_) {
            ++shapes_;
            if (const auto* inner = dynamic_cast<const fw::Group2D*>(group_.items[seen_].get()))
                shapes_ += shapesIn(*inner);
        }
        if (shapes_ > MapExport::kMaxVectorShapes)
            throw NetException(QStringLiteral("The net is too large to draw: it would take more than %1 shapes.")
                                   .arg(MapExport::kMaxVectorShapes));
    }

private:
    const fw::Group2D& group_;
    std::size_t seen_ = 0;
    std::int64_t shapes_ = 0;
};

} // namespace

std::shared_ptr<fw::Group2D> Map::O2D() {
    if (double(std::max<std::int64_t>(width, 0)) * double(std::max<std::int64_t>(height, 0)) >
        double(MapExport::kMaxVectorArea))
        throw NetException(QStringLiteral("The net is too large to draw: %1 × %2 units.").arg(width).arg(height));
    auto group = std::make_shared<fw::Group2D>();
    ShapeBudget budget(*group);
    const ScopedBW bw(*this);
    if (Background()) {
        auto back = std::make_shared<fw::RectShape>();
        back->width = double(width);
        back->height = double(height);
        back->x = double(width) * 0.5;
        back->y = double(height) * 0.5;
        back->borderWidth = 0;
        back->fillColor = mBackColor.toQColor();
        group->append(back);
    }
    const qsizetype count = Nodes.count();
    qsizetype i = 0;
    while (i < count && Nodes[i]->back) {
        Nodes[i++]->O2D(*group);
        budget.check();
    }
    fw::Array<fw::Ref<Node>> labels;
    const bool showLabels = ShowLinkLabels();
    const fw::Ref<Map> net = self();
    for (qsizetype j = std::max<std::int64_t>(0, linkbase); j < Links.count(); ++j) {
        if (fw::Ref<Node> label = Links[j]->O2D(*group, showLabels, net))
            labels.append(label);
        budget.check();
    }
    for (const auto& label : labels) {
        label->O2D(*group);
        budget.check();
    }
    for (; i < count; ++i) {
        Nodes[i]->O2D(*group);
        budget.check();
    }
    return group;
}

} // namespace tv
