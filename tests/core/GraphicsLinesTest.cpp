// Lines handed over in batches, which the drawing thins to those that can
// leave a mark on the device, against the same lines drawn one by one.
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPainter>

#include "framework/core/Graphics.h"

namespace {

// Short and long lines all over and beyond a 60 × 60 picture, at slopes.
QList<double> scatteredLines() {
    QList<double> v;
    for (int i = 0; i < 40; ++i) {
        const double x = double((i * 37) % 140) - 40, y = double((i * 53) % 130) - 35;
        v << x << y << x + double(i % 7) * 9 - 20 << y + double(i % 5) * 11 - 18;
    }
    v << -500 << 30 << 500 << 31;
    return v;
}

// The painter moved, turned and clipped between batches: where a batch is
// thinned out follows the painter as it stands when the batch comes, never
// one found for a batch before.
TEST(GraphicsLines, ABatchLandsAsItsLinesOneByOneWhereverThePainterMoves) {
    const QList<double> lines = scatteredLines();
    const auto paint = [&lines](QImage& image, bool batched) {
        fw::Graphics g(&image);
        g.setForeColor(QColor(0, 0, 160));
        const auto draw = [&] {
            if (batched) {
                g.drawLines(lines);
                return;
            }
            for (qsizetype i = 0; i + 3 < lines.size(); i += 4)
                g.drawLine(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
        };
        draw();
        g.painter().translate(23, 17);
        draw();
        g.painter().translate(-41, -29);
        draw();
        g.painter().rotate(10);
        draw();
        g.painter().resetTransform();
        g.painter().setClipRect(10, 12, 25, 20);
        draw();
        g.painter().setClipping(false);
        g.painter().translate(5, -8);
        draw();
    };
    QImage batched(60, 60, QImage::Format_ARGB32_Premultiplied), apart(60, 60, QImage::Format_ARGB32_Premultiplied);
    batched.fill(Qt::white);
    apart.fill(Qt::white);
    paint(batched, true);
    paint(apart, false);
    EXPECT_EQ(batched, apart);
}

// Two drawings at once on pictures of other sizes: each thins its lines to
// its own picture.
TEST(GraphicsLines, EachDrawingThinsToItsOwnPicture) {
    const QList<double> lines = scatteredLines();
    QImage small(30, 30, QImage::Format_ARGB32_Premultiplied), large(90, 90, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::white);
    large.fill(Qt::white);
    {
        fw::Graphics a(&small);
        fw::Graphics b(&large);
        a.drawLines(lines);
        b.drawLines(lines);
        a.drawLines(lines);
    }
    QImage large2(90, 90, QImage::Format_ARGB32_Premultiplied);
    large2.fill(Qt::white);
    {
        fw::Graphics c(&large2);
        for (qsizetype i = 0; i + 3 < lines.size(); i += 4)
            c.drawLine(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
    }
    EXPECT_EQ(large, large2);
}

} // namespace
