#pragma once
// Pictures for the tests of stored pictures: one that stores as a
// photograph does, colours that change smoothly across it under a fine
// grain that differs from pixel to pixel, so that no two neighbouring rows
// are alike and a lossless form packs it to some bytes a pixel, not to
// nothing as it would a flat colour (the same seed makes the same
// picture); and one whose colours and transparency vary from pixel to pixel.
#include <cmath>
#include <cstdint>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace tvtest {

// The bytes of a PNG file of a red picture of that size.
inline QByteArray redPng(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage photoLike(int width, int height, std::uint32_t seed = 1) {
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // The smooth part, a sum of a column's and a row's share, each channel
    // in its own phase: 40 to 180, the grain on top of it below 256.
    const auto wave = [](int n, int i, double period, double phase) {
        return 55.0 + 35.0 * std::sin(2 * M_PI * i / (period * n) + phase);
    };
    std::vector<int> across(std::size_t(width) * 3), down(std::size_t(height) * 3);
    for (int c = 0; c < 3; ++c) {
        for (int x = 0; x < width; ++x)
            across[std::size_t(x) * 3 + std::size_t(c)] = int(wave(width, x, 0.7, c * 2.1));
        for (int y = 0; y < height; ++y)
            down[std::size_t(y) * 3 + std::size_t(c)] = int(wave(height, y, 0.9, c * 1.3 + 0.5));
    }
    std::uint32_t s = seed * 2654435761u + 0x9E3779B9u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int* d = &down[std::size_t(y) * 3];
        for (int x = 0; x < width; ++x) {
            // A xorshift step: the grain, 0 to 3 in each channel.
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            const int* a = &across[std::size_t(x) * 3];
            row[x] = qRgb(a[0] + d[0] + int(s & 3), a[1] + d[1] + int((s >> 2) & 3), a[2] + d[2] + int((s >> 4) & 3));
        }
    }
    return image;
}

// Every pixel of its own colour and transparency, some fully transparent,
// some opaque.
inline QImage transparentInPlaces(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((30 * x) % 256, (200 - 20 * y) & 255, 90, (x * 37 + y * 11) % 256));
    return image;
}

} // namespace tvtest
