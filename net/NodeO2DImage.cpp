// Pictures and charts of nodes as vector shapes.
#include <QPainter>

#include "framework/core/VectorPicture.h"
#include "net/Graph.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"
#include "text/Style.h"

namespace tv {

void Node::O2DImage(fw::Group2D&, const Style&) const {}

void NodePicture::O2DImage(fw::Group2D& group, const Style& style) const {
    if (mPicture.isNull())
        return;
    std::shared_ptr<fw::PixmapShape> shape;
    const bool scaled = (style.state & Style::PictureOwnSize) == 0;
    // A scaled copy only within the picture cap: a damaged node's size
    // allocates nothing; the picture is then shown at that size instead.
    if (scaled && mWidth >= 1 && mHeight >= 1 && double(mWidth) * double(mHeight) <= double(MapExport::kMaxPicturePixels)) {
        QImage copy(int(mWidth), int(mHeight), QImage::Format_ARGB32_Premultiplied);
        copy.fill(Qt::transparent);
        {
            QPainter p(&copy);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 0, double(mWidth), double(mHeight)), mPicture);
        }
        shape = std::make_shared<fw::PixmapShape>(copy);
    } else {
        shape = std::make_shared<fw::PixmapShape>(mPicture);
        shape->width = double(mWidth);
        shape->height = double(mHeight);
    }
    shape->x = double(left) + double(width) * 0.5;
    shape->y = double(top + yImage) + double(mHeight) * 0.5;
    group.append(shape);
}

void NodeGraph::O2DImage(fw::Group2D& group, const Style&) const {
    std::int64_t dy = 0;
    const std::int64_t dx = ImageOffset(dy);
    const std::shared_ptr<fw::Object2D> chart = mGraph->O2D();
    MapU::O2DMove(*chart, double(dx), double(dy));
    group.append(chart);
}

} // namespace tv
