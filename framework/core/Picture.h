#pragma once
// A raster picture held in memory, drawable without a display: PNG and JPEG
// bytes in and out, and a paint device for QPainter. A picture of depth 0
// holds a vector picture instead of pixels.
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QImage>

namespace fw {

class Object2D;

class Picture {
public:
    // A picture of width × height pixels with a transparency channel, fully
    // transparent at first. With depth 32, an opaque picture filled with white.
    // Sizes below 1 or a depth other than 32 raise InvalidArgumentException; a
    // picture over 1 GiB of pixels (4 bytes each), or one that cannot be
    // allocated, raises it too.
    Picture(int width, int height);
    Picture(int width, int height, int depth);
    // Takes a copy of the image (Qt shares it until either side draws).
    explicit Picture(const QImage& image);

    int width() const { return depth_ == 0 ? vectorWidth_ : image_.width(); }
    int height() const { return depth_ == 0 ? vectorHeight_ : image_.height(); }
    // 32 for a raster picture, 0 for a vector one.
    int depth() const { return depth_; }

    // What a vector picture draws (none at first); nothing for a raster one.
    const std::shared_ptr<Object2D>& objects() const { return objects_; }
    void setObjects(std::shared_ptr<Object2D> objects) { objects_ = std::move(objects); }

    // Decodes PNG or JPEG bytes (the format is recognised from the data).
    // Anything else, or damaged data, raises UnsupportedFormatException.
    static Picture fromBytes(const QByteArray& bytes);
    // The same, giving nothing for bytes that are not a picture it reads.
    static std::optional<Picture> tryFromBytes(const QByteArray& bytes);
    // The same for bytes from outside: a picture whose header gives a side
    // above maxSide or more than maxPixels pixels is refused before its
    // pixels are allocated.
    static std::optional<Picture> tryFromBytes(const QByteArray& bytes, int maxSide, qint64 maxPixels);

    // The picture as the bytes of a PNG file, or of a JPEG file at the given
    // quality (0 to 100; -1 the encoder's default).
    QByteArray toPNG() const;
    // An opaque picture (its transparency, if any, left out) as the bytes
    // of an 8-bit RGB PNG file, written for speed: each row is stored as
    // its difference from the row above and packed at zlib's fastest level,
    // so the flat colour and the repeated rows of a drawing cost little.
    // Empty for a null image.
    static QByteArray opaquePNG(const QImage& image);
    // Any picture as the bytes of an 8-bit PNG file that holds every pixel
    // as it is, written for speed as opaquePNG writes: RGB when each pixel
    // is opaque, else RGBA (its colours not premultiplied, as PNG keeps
    // them). Empty for a null image; bad_alloc when memory is short for a
    // copy of another format.
    static QByteArray losslessPNG(const QImage& image);
    // The same for an opaque picture of width × height drawn a band of rows
    // at a time, so that a large one is never held whole: paint(band, top)
    // draws the picture's rows from top on over the whole of band, an RGB32
    // image of width × some rows that may hold an earlier band (rows past
    // the picture's bottom are not stored). It is called on the calling
    // thread, from the top down, while helper threads pack the bands drawn.
    // Empty for a size below 1; a band made another size or format raises
    // UnsupportedFormatException.
    static QByteArray opaquePNG(int width, int height, const std::function<void(QImage& band, int top)>& paint);
    QByteArray toJPEG(int quality = -1) const;

    // The drawing surface: open a QPainter on it. The same device on every call.
    QPaintDevice& graphics() { return image_; }
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

private:
    QImage image_;
    int depth_ = 32;
    int vectorWidth_ = 0, vectorHeight_ = 0;
    std::shared_ptr<Object2D> objects_;
};

} // namespace fw
