// A net as a vector picture, in drawing order.
#include "framework/core/VectorPicture.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

std::shared_ptr<fw::Group2D> Map::O2D() {
    auto group = std::make_shared<fw::Group2D>();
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
    while (i < count && Nodes[i]->back)
        Nodes[i++]->O2D(*group);
    fw::Array<fw::Ref<Node>> labels;
    const bool showLabels = ShowLinkLabels();
    const fw::Ref<Map> net = self();
    for (qsizetype j = std::max<std::int64_t>(0, linkbase); j < Links.count(); ++j)
        if (fw::Ref<Node> label = Links[j]->O2D(*group, showLabels, net))
            labels.append(label);
    for (const auto& label : labels)
        label->O2D(*group);
    for (; i < count; ++i)
        Nodes[i]->O2D(*group);
    return group;
}

} // namespace tv
