// SVG pictures through QSvgGenerator.
#include "framework/gui/SvgFile.h"

#include <algorithm>

#include <QBuffer>
#include <QSvgGenerator>

#include "framework/core/FolderItem.h"
#include "framework/core/Graphics.h"

namespace fw {

QByteArray svgPicture(int width, int height, const QString& title, const std::function<void(Graphics&)>& paint) {
    // Each side is raised to at least 1, so a request of 0 by -5 still gives a 1 by 1 picture.
    const QSize size(std::max(width, 1), std::max(height, 1));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(72);
    generator.setTitle(title);
    {
        // The inner block destroys g before the buffer is read: QSvgGenerator writes its document
        // out when painting ends.
        Graphics g(&generator);
        if (paint)
            paint(g);
    }
    return buffer.data();
}

void saveSVG(const QString& path, int width, int height, const QString& title,
             const std::function<void(Graphics&)>& paint) {
    // The picture is finished in memory first, so a paint that throws never reaches writeAll.
    FolderItem::fromNativePath(path).writeAll(svgPicture(width, height, title, paint));
}

} // namespace fw
