#include "framework/core/Picture.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

void checkSize(int width, int height) {
    if (width < 1 || height < 1)
        throw InvalidArgumentException(
            QStringLiteral("A picture must be at least 1 by 1 pixel (asked for %1 by %2).").arg(width).arg(height));
}

QImage makeImage(int width, int height, QImage::Format format) {
    checkSize(width, height);
    // Refused before allocating: 4 bytes a pixel, at most 1 GiB.
    constexpr qint64 maxBytes = qint64(1) << 30;
    QImage image;
    if (qint64(width) * height * 4 <= maxBytes)
        image = QImage(width, height, format);
    if (image.isNull())
        throw InvalidArgumentException(
            QStringLiteral("A picture of %1 by %2 pixels is too large to make.").arg(width).arg(height));
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw UnsupportedFormatException(QStringLiteral("The picture could not be encoded as %1: %2")
                                             .arg(QString::fromLatin1(format).toUpper(), writer.errorString()));
    return bytes;
}

} // namespace

Picture::Picture(int width, int height) : image_(makeImage(width, height, QImage::Format_ARGB32_Premultiplied)) {
    image_.fill(Qt::transparent);
}

Picture::Picture(int width, int height, int depth) : depth_(depth) {
    if (depth == 0) {
        checkSize(width, height);
        vectorWidth_ = width;
        vectorHeight_ = height;
        return;
    }
    if (depth != 32)
        throw InvalidArgumentException(
            QStringLiteral("A picture's depth must be 32 or 0 (asked for %1).").arg(depth));
    image_ = makeImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

Picture::Picture(const QImage& image) : image_(image) {}

std::optional<Picture> Picture::tryFromBytes(const QByteArray& bytes) {
    return tryFromBytes(bytes, 0, 0);
}

std::optional<Picture> Picture::tryFromBytes(const QByteArray& bytes, int maxSide, qint64 maxPixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return std::nullopt;
    if (maxSide > 0 || maxPixels > 0) {
        const QSize size = reader.size();
        if (!size.isValid() || size.width() < 1 || size.height() < 1)
            return std::nullopt;
        if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide))
            return std::nullopt;
        if (maxPixels > 0 && qint64(size.width()) * size.height() > maxPixels)
            return std::nullopt;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return Picture(image);
}

Picture Picture::fromBytes(const QByteArray& bytes) {
    if (auto p = tryFromBytes(bytes))
        return std::move(*p);
    throw UnsupportedFormatException(
        QStringLiteral("The data (%1 bytes) is not a PNG or JPEG picture, or it is damaged.").arg(bytes.size()));
}

namespace {

void putBig32(QByteArray& out, quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// Appends a PNG chunk: length, type, data, and the CRC of type and data.
void putChunk(QByteArray& out, const char* type, const char* data, qsizetype n) {
    putBig32(out, quint32(n));
    const qsizetype at = out.size();
    out.append(type, 4);
    out.append(data, n);
    putBig32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + at), uInt(n + 4))));
}

} // namespace

namespace {

// One band of rows packed as raw deflate data: the band's filtered rows and
// their Adler-32 sum, so that the bands packed side by side join into one
// zlib stream (each ends on a byte, the last one closes the stream).
struct PackedBand {
    std::vector<unsigned char> bytes;
    uLong adler = 1;
    uLong length = 0;
    bool failed = false;
};

// `image` holds the picture's rows from `top` on: the band's rows y0 to y1
// and the row above the band's first.
// `channels` is 3 for red, green and blue, 4 for them and the alpha after.
void packRows(const QImage& image, int top, int y0, int y1, bool last, int channels, PackedBand& band, z_stream& z);

// Runs on a helper thread too: whatever fails marks the band.
void packBand(const QImage& image, int top, int y0, int y1, bool last, int channels, PackedBand& band) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.failed = true;
        return;
    }
    try {
        packRows(image, top, y0, y1, last, channels, band, z);
    } catch (...) {
        band.failed = true;
    }
    deflateEnd(&z);
}

// One row's bytes, `channels` of each pixel (red, green, blue, and alpha
// when 4), less those of the row above where there is one: the same loop
// for each case, made apart so that the test stays out of it.
template <int Channels, bool Above>
void putRowOf(const quint32* px, const quint32* above, int w, unsigned char* out) {
    for (int x = 0; x < w; ++x, out += Channels) {
        const quint32 p = px[x], q = Above ? above[x] : 0;
        out[0] = (unsigned char)((p >> 16) - (q >> 16));
        out[1] = (unsigned char)((p >> 8) - (q >> 8));
        out[2] = (unsigned char)(p - q);
        if constexpr (Channels == 4)
            out[3] = (unsigned char)((p >> 24) - (q >> 24));
    }
}

void putRow(int channels, const quint32* px, const quint32* above, int w, unsigned char* out) {
    if (channels == 4)
        above ? putRowOf<4, true>(px, above, w, out) : putRowOf<4, false>(px, above, w, out);
    else
        above ? putRowOf<3, true>(px, above, w, out) : putRowOf<3, false>(px, above, w, out);
}

void packRows(const QImage& image, int top, int y0, int y1, bool last, int channels, PackedBand& band, z_stream& z) {
    const int w = image.width();
    const size_t rowBytes = 1 + size_t(channels) * size_t(w);
    std::vector<unsigned char>& packed = band.bytes;
    packed.resize(std::clamp<size_t>(rowBytes * size_t(y1 - y0) / 64, 4096, size_t(1) << 20));
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    auto pack = [&](const unsigned char* data, size_t n, int flush) {
        band.adler = adler32(band.adler, data, uInt(n));
        band.length += uLong(n);
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(n);
        for (;;) {
            if (z.avail_out == 0) {
                const size_t used = packed.size();
                packed.resize(used * 2);
                z.next_out = packed.data() + used;
                z.avail_out = uInt(packed.size() - used);
            }
            const int r = deflate(&z, flush);
            if (r == Z_STREAM_END || (z.avail_in == 0 && z.avail_out != 0 && flush != Z_FINISH))
                return true;
            if (r != Z_OK && r != Z_BUF_ERROR)
                return false;
        }
    };
    // Rows go to the compressor a batch at a time: the picture's first row
    // as it is (filter 0), every other one as its bytes less those above it
    // (filter 2), which is zero wherever the colour goes on down.
    constexpr int kBatch = 32;
    std::vector<unsigned char> batch(rowBytes * kBatch);
    int inBatch = 0;
    for (int y = y0; y < y1 && !band.failed; ++y) {
        const auto* px = reinterpret_cast<const quint32*>(image.constScanLine(y - top));
        unsigned char* row = batch.data() + rowBytes * size_t(inBatch);
        unsigned char* out = row + 1;
        if (y == 0) {
            row[0] = 0;
            putRow(channels, px, nullptr, w, out);
        } else {
            const auto* above = reinterpret_cast<const quint32*>(image.constScanLine(y - 1 - top));
            row[0] = 2;
            if (std::memcmp(px, above, 4 * size_t(w)) == 0)
                std::memset(out, 0, size_t(channels) * size_t(w));
            else
                putRow(channels, px, above, w, out);
        }
        if (++inBatch == kBatch || y == y1 - 1) {
            if (!pack(batch.data(), rowBytes * size_t(inBatch), y < y1 - 1 ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH))
                band.failed = true;
            inBatch = 0;
        }
    }
    packed.resize(packed.size() - z.avail_out);
}

// The rows of one band to pack: `rows` holds the picture's rows from `top` on.
struct BandRows {
    QImage rows;
    int top = 0;
};

// The PNG of a picture of width × height (`channels` 3: opaque, RGB; 4:
// RGBA, the alpha of ARGB32 pixels kept) in `bands` bands of rows,
// which rowsOf(y0, y1, spare) gives in order, on the calling thread, as rows
// y0 - 1 (when y0 > 0) to y1 - 1, in the spare (the rows of a band packed
// before, or a null image) when it will; helper threads pack the bands given
// while it makes the next. At most a few bands wait to be packed, so a
// picture drawn band by band is never held whole.
QByteArray packedPNG(int w, int h, int bands, int channels,
                     const std::function<BandRows(int, int, QImage&)>& rowsOf) {
    std::vector<PackedBand> packed(static_cast<size_t>(bands));
    const int workers = int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8));
    if (bands == 1 || workers == 1) {
        QImage spare;
        for (int b = 0; b < bands; ++b) {
            const int y0 = int(qint64(h) * b / bands), y1 = int(qint64(h) * (b + 1) / bands);
            BandRows r = rowsOf(y0, y1, spare);
            packBand(r.rows, r.top, y0, y1, b == bands - 1, channels, packed[size_t(b)]);
            spare = std::move(r.rows);
        }
    } else {
        struct Job {
            BandRows rows;
            int index = 0;
        };
        std::mutex lock;
        std::condition_variable changed;
        std::deque<Job> waiting;
        std::vector<QImage> spares;   // rows packed, to draw the next bands in
        bool closed = false;
        const auto bandRows = [h, bands](int b) {
            return std::pair{int(qint64(h) * b / bands), int(qint64(h) * (b + 1) / bands)};
        };
        const auto work = [&] {
            for (;;) {
                Job job;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return closed || !waiting.empty(); });
                    if (waiting.empty())
                        return;
                    job = std::move(waiting.front());
                    waiting.pop_front();
                }
                changed.notify_all();
                const auto [y0, y1] = bandRows(job.index);
                packBand(job.rows.rows, job.rows.top, y0, y1, job.index == bands - 1, channels,
                         packed[size_t(job.index)]);
                const std::lock_guard<std::mutex> hold(lock);
                spares.push_back(std::move(job.rows.rows));
            }
        };
        std::vector<std::thread> helpers;
        const auto finish = [&] {
            {
                const std::lock_guard<std::mutex> hold(lock);
                closed = true;
            }
            changed.notify_all();
            for (std::thread& t : helpers)
                t.join();
        };
        try {
            for (int b = 0; b < std::min(workers, bands); ++b)
                helpers.emplace_back(work);
            for (int b = 0; b < bands; ++b) {
                const auto [y0, y1] = bandRows(b);
                QImage spare;
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    if (!spares.empty()) {
                        spare = std::move(spares.back());
                        spares.pop_back();
                    }
                }
                Job job{rowsOf(y0, y1, spare), b};
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return waiting.size() < 2; });
                waiting.push_back(std::move(job));
                hold.unlock();
                changed.notify_all();
            }
        } catch (...) {
            finish();
            throw;
        }
        finish();
    }
    size_t packedBytes = 6;
    uLong adler = 1;
    for (const PackedBand& band : packed) {
        if (band.failed)
            throw UnsupportedFormatException(QStringLiteral("The picture could not be encoded as PNG"));
        packedBytes += band.bytes.size();
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    QByteArray data;
    data.reserve(qsizetype(packedBytes));
    data.append("\x78\x01", 2);  // a zlib stream, 32K window, fastest level
    for (const PackedBand& band : packed)
        data.append(reinterpret_cast<const char*>(band.bytes.data()), qsizetype(band.bytes.size()));
    putBig32(data, quint32(adler));
    QByteArray out;
    out.reserve(data.size() + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    char header[13];
    const quint32 dims[2] = {quint32(w), quint32(h)};
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 4; ++b)
            header[4 * k + b] = char(dims[k] >> (24 - 8 * b));
    header[8] = 8;   // bits per channel
    header[9] = channels == 4 ? 6 : 2;   // RGBA or RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header, 13);
    // One data chunk while it fits a chunk's length; more when it does not.
    constexpr qsizetype kChunk = qsizetype(1) << 30;
    for (qsizetype at = 0; at < data.size(); at += kChunk)
        putChunk(out, "IDAT", data.constData() + at, std::min(kChunk, data.size() - at));
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace

namespace {

// A picture held whole, of RGB32 or ARGB32 pixels, packed as opaquePNG packs.
QByteArray packedWhole(const QImage& image, int channels) {
    // A large picture is packed in bands side by side, a band a processor
    // (at most eight); a small one in one band.
    const size_t pixelBytes = size_t(channels) * size_t(image.width()) * size_t(image.height());
    const int bands = int(std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), pixelBytes >> 22), 1, 8));
    return packedPNG(image.width(), image.height(), bands, channels,
                     [&image](int, int, QImage&) { return BandRows{image, 0}; });
}

bool everyPixelOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* px = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((px[x] >> 24) != 0xFF)
                return false;
    }
    return true;
}

} // namespace

QByteArray Picture::opaquePNG(const QImage& source) {
    if (source.isNull())
        return {};
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    return packedWhole(image, 3);
}

QByteArray Picture::losslessPNG(const QImage& source) {
    if (source.isNull())
        return {};
    if (!source.hasAlphaChannel())
        return opaquePNG(source);
    // Straight (not premultiplied) alpha, as PNG holds it.
    const QImage image = source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
    // Most pictures are opaque, alpha channel or not: three bytes a pixel.
    return packedWhole(image, everyPixelOpaque(image) ? 3 : 4);
}

QByteArray Picture::opaquePNG(int width, int height, const std::function<void(QImage& band, int top)>& paint) {
    if (width < 1 || height < 1)
        return {};
    // Bands of about a million pixels: a few of them in memory at once, and
    // enough that every helper has one to pack while the next is drawn.
    const int bandRows = std::max(1, (1 << 20) / width);
    const int bands = int(std::min<qint64>((qint64(height) + bandRows - 1) / bandRows, 4096));
    // Every band is drawn in rows of one size, the most a band needs with
    // the row above it, so the rows of a band packed serve for the next.
    const int rows = int((qint64(height) + bands - 1) / bands) + 1;
    return packedPNG(width, height, bands, 3, [&](int y0, int, QImage& spare) {
        const int top = std::max(0, y0 - 1);
        QImage band = spare.width() == width && spare.height() == rows && spare.format() == QImage::Format_RGB32
            ? std::move(spare)
            : QImage(width, rows, QImage::Format_RGB32);
        if (band.isNull())
            throw UnsupportedFormatException(QStringLiteral("The picture is too large to be encoded as PNG"));
        paint(band, top);
        if (band.width() != width || band.height() != rows || band.format() != QImage::Format_RGB32)
            throw UnsupportedFormatException(QStringLiteral("The picture could not be drawn to be encoded as PNG"));
        return BandRows{std::move(band), top};
    });
}

QByteArray Picture::toPNG() const {
    return encode(image_, "png", -1);
}

QByteArray Picture::toJPEG(int quality) const {
    return encode(image_, "jpeg", quality < -1 ? -1 : std::min(quality, 100));
}

} // namespace fw
