// Filling rectangles far larger than the picture they are drawn on.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/Graphics.h"

namespace {

// A translucent rectangle off whole pixels is blended in bands of rows; one
// from a damaged chart may be 10^21 rows tall, which must not be cut into
// bands beyond the picture (nor loop where a band's cut no longer moves).
TEST(GraphicsFill, ARectangleFarTallerThanThePictureFillsOnlyWhatShows) {
    const struct {
        const char* name;
        double y, h;
    } rows[] = {
        {"taller than the picture", -100.5, 400},
        {"10^21 rows", -1e21, 2e21},
        {"starting where a band cannot move", 1e17, 1e17},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            fw::Graphics g(&image);
            g.setForeColor(QColor(0, 0, 255, 128));
            g.fillRect(2.5, row.y, 4, row.h);
        }
        const bool covers = row.y <= 0 && row.y + row.h >= 16;
        EXPECT_EQ(image.pixelColor(4, 8) != QColor(Qt::white), covers);
        EXPECT_EQ(image.pixelColor(12, 8), QColor(Qt::white));
    }
}

} // namespace
