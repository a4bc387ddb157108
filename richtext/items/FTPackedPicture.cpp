#include "richtext/items/FTPackedPicture.h"

#include <new>

#include <QPainter>
#include <QPicture>

#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Picture.h"
#include "framework/core/Xml.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
using FTUtilities::Int;

QByteArray packedPixels(const QImage& picture) {
    return picture.isNull() ? QByteArray() : fw::Picture::opaquePNG(picture.convertToFormat(QImage::Format_RGB32));
}

// The drawing's pixels over white; null for a picture of no size, when
// memory is short for it, or for commands that are no drawing.
QImage drawnPixels(const QPicture& drawing, QSize size) {
    if (drawing.isNull() || size.isEmpty())
        return {};
    QImage pixels(size, QImage::Format_ARGB32);
    if (pixels.isNull())
        return {};
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    const bool played = const_cast<QPicture&>(drawing).play(&painter);
    painter.end();
    return played ? pixels : QImage();
}

// The most a stored drawing's commands may take once uncompressed.
constexpr qint64 kMaxDrawingBytes = qint64(64) << 20;

// The length compressed commands say they take: the first four bytes,
// most significant first (qCompress's header); -1 when there are none.
qint64 claimedLength(const QByteArray& packed) {
    if (packed.size() < 4)
        return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(packed.constData());
    return (qint64(b[0]) << 24) | (qint64(b[1]) << 16) | (qint64(b[2]) << 8) | qint64(b[3]);
}

// The same from the drawing's paint commands compressed.
QImage drawnPixels(const QByteArray& packed, QSize size) {
    // Bytes from a file: what they claim is checked before it is allocated.
    const qint64 claimed = claimedLength(packed);
    if (claimed < 1 || claimed > kMaxDrawingBytes)
        return {};
    const QByteArray commands = qUncompress(packed);
    if (commands.isEmpty())
        return {};
    QPicture drawing;
    drawing.setData(commands.constData(), uint(commands.size()));
    return drawnPixels(drawing, size);
}
} // namespace

class FTPackedPicture::Held {
public:
    // A paint that finds no memory to decode the pixels paints nothing (no
    // exception leaves a paint); a save or a copy is refused with bad_alloc.
    explicit Held(const FTPackedPicture& picture, bool forPainting = false)
        : picture_(picture), own_(!picture.holdsPixels()) {
        if (own_)
            shown_ = picture_.unpack(!forPainting);
    }
    bool shown() const { return shown_; }
    ~Held() {
        if (!own_ || picture_.resizeMode_)
            return;
        // Packing pixels that changed may find no memory: they stay held.
        try {
            picture_.pack();
        } catch (const std::bad_alloc&) {
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    const FTPackedPicture& picture_;
    const bool own_;
    bool shown_ = true;
};

FTPackedPicture::FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const QImage& picture, bool newId)
    : FTPicture(control, picture, newId, true) {
    size_ = originalPicture_.size();
    png_ = packedPixels(originalPicture_);
    originalPicture_ = display_ = scaledPicture_ = QImage();
}

FTPackedPicture::FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const QPicture& drawing, QSize size,
                                 bool newId)
    : FTPicture(control, drawnPixels(drawing, size), newId, true) {
    if (!originalPicture_.isNull()) {
        size_ = originalPicture_.size();
        // Its commands repeat the same pens, fonts and shapes: compressed,
        // they take a few times less than the PNG of the pixels they make.
        drawing_ = qCompress(QByteArray::fromRawData(drawing.data(), qsizetype(drawing.size())));
        // The compressor's buffer was as large as the commands.
        drawing_.squeeze();
    }
    originalPicture_ = display_ = scaledPicture_ = QImage();
}

QImage FTPackedPicture::decoded() const {
    try {
        if (!drawing_.isEmpty())
            return drawnPixels(drawing_, size_);
        return QImage::fromData(png_, "PNG").convertToFormat(QImage::Format_ARGB32);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool FTPackedPicture::unpack(bool required) const {
    if (holdsPixels() || holdsNothing())
        return true;
    auto& self = const_cast<FTPackedPicture&>(*this);
    const QImage source = decoded();
    // Its own bytes decode unless memory is short.
    if (source.isNull()) {
        if (required)
            throw std::bad_alloc();
        return false;
    }
    const double s = displayScale();
    whitenPicture(self.display_, Int(double(currentWidth_) * s), Int(double(currentHeight_) * s));
    drawStretched(self.display_, source);
    markOpaque(self.display_);
    if (scaledWidthFactor_ != 1.0 || scaledHeightFactor_ != 1.0) {
        whitenPicture(self.scaledPicture_, Int(double(currentWidth_) * scaledWidthFactor_ * s),
                      Int(double(currentHeight_) * scaledHeightFactor_ * s));
        // From the screen copy, as a resize draws it.
        drawStretched(self.scaledPicture_, readWithAlpha(self.display_));
        markOpaque(self.scaledPicture_);
    }
    self.originalPicture_ = source;
    self.decodedKey_ = source.cacheKey();
    return true;
}

void FTPackedPicture::pack() const {
    auto& self = const_cast<FTPackedPicture&>(*this);
    // A picture drawn anew while held (scaled) is packed again, as its
    // pixels: the drawing no longer makes them.
    if (holdsPixels() && originalPicture_.cacheKey() != decodedKey_) {
        self.png_ = packedPixels(originalPicture_);
        self.drawing_.clear();
        self.size_ = originalPicture_.size();
    }
    self.originalPicture_ = self.display_ = self.scaledPicture_ = QImage();
    pngPictureCache_.clear();
    rtfPictData_.clear();
}

QImage FTPackedPicture::sourcePicture() const {
    if (holdsPixels() || holdsNothing())
        return originalPicture_;
    return decoded();
}

QSize FTPackedPicture::shownSize() const {
    if (holdsPixels() || holdsNothing())
        return getPicture().size();
    const double s = displayScale();
    return screenCopySize(Int(double(currentWidth_) * scaledWidthFactor_ * s),
                          Int(double(currentHeight_) * scaledHeightFactor_ * s));
}

fw::Ref<FTBase> FTPackedPicture::clone() const {
    auto c = fw::Ref<FTPackedPicture>::make(parentControl(), QImage(), true);
    copyPictureState(*c);
    // The clone shares the packed bytes (or the drawing) and holds no
    // pixels of its own.
    c->png_ = png_;
    c->drawing_ = drawing_;
    c->size_ = size_;
    c->scaledPicture_ = QImage();
    c->pngPictureCache_.clear();
    c->rtfPictData_.clear();
    copy(*c);
    return c;
}

FTPackedPicture::FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element,
                                 bool newId)
    : FTPicture(control, element, newId, ReadApart{}) {
    const bool drawn = element.hasAttribute(QStringLiteral("g"));
    QByteArray bytes = fw::decodeBase64(element.attributeView(drawn ? QStringLiteral("g") : QStringLiteral("p")));
    // Read as a plain picture reads, its sizes and screen copies made from
    // the pixels decoded (or drawn) once; then only the bytes stay.
    readStored([&](const QString& key) { return element.getAttribute(key); },
               [&](std::int64_t w, std::int64_t h) {
                   if (!drawn)
                       return readPNG(bytes);
                   // The sides come from the file: checked before anything is drawn.
                   if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxArea)
                       throw fw::UnsupportedFormatException(
                           QStringLiteral("The drawing's size %1 × %2 is outside the bounds of a picture (%3 pixels "
                                          "a side, %4 pixels).")
                               .arg(w)
                               .arg(h)
                               .arg(kMaxSide)
                               .arg(kMaxArea));
                   QImage pixels = drawnPixels(bytes, QSize(int(w), int(h)));
                   if (pixels.isNull())
                       throw fw::UnsupportedFormatException(
                           QStringLiteral("The picture's drawing cannot be read: it is damaged."));
                   return pixels;
               });
    size_ = originalPicture_.size();
    (drawn ? drawing_ : png_) = std::move(bytes);
    drawing_.squeeze();
    png_.squeeze();
    originalPicture_ = display_ = scaledPicture_ = QImage();
    pngPictureCache_.clear();
    rtfPictData_.clear();
}

bool FTPackedPicture::isPackedElement(const fw::XmlNode& element) {
    return element.hasAttribute(QStringLiteral("p")) || element.hasAttribute(QStringLiteral("g"));
}

bool FTPackedPicture::storesDrawing() const {
    return !drawing_.isEmpty() && !(holdsPixels() && originalPicture_.cacheKey() != decodedKey_);
}

QString FTPackedPicture::storedPixelsName() const {
    return storesDrawing() ? QStringLiteral("g") : QStringLiteral("p");
}

QByteArray FTPackedPicture::storedPNG() const {
    if (holdsPixels() && originalPicture_.cacheKey() != decodedKey_)
        return packedPixels(originalPicture_);
    if (!png_.isEmpty() || drawing_.isEmpty())
        return png_;
    const QImage pixels = holdsPixels() ? originalPicture_ : decoded();
    if (pixels.isNull())
        throw std::bad_alloc();
    return packedPixels(pixels);
}

QByteArray FTPackedPicture::storedPixelsValue() const {
    return (storesDrawing() ? drawing_ : storedPNG()).toBase64();
}

std::function<QString()> FTPackedPicture::pictureRTFMaker() const {
    // Its pixels are drawn and packed only when the RTF is written. A copy
    // of it stands in for it then, whatever became of it since.
    const fw::Ref<FTPackedPicture> copy = clone().as<FTPackedPicture>();
    return [copy]() -> QString {
        const Held held(*copy);
        return copy->getPictureRTFData();
    };
}

void FTPackedPicture::setPictureSize(std::int64_t width, std::int64_t height) {
    const Held held(*this);
    FTPicture::setPictureSize(width, height);
}

void FTPackedPicture::resetSize() { setPictureSize(size_.width(), size_.height()); }

void FTPackedPicture::setResizeMode(bool on) {
    if (on && !resizeMode_)
        unpack(true);
    FTPicture::setResizeMode(on);
    if (!on)
        pack();
}

void FTPackedPicture::Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                            std::int64_t i4, double r1, double r2, bool printing, double scale) {
    // Only a selection band or a background colour paints here.
    if (!(isSelected() && !resizeMode_ && !printing) && !useBackgroundColor())
        return;
    const Held held(*this, true);
    if (held.shown())
        FTPicture::Event_PaintBackground(g, x, y, i3, i4, r1, r2, printing, scale);
}

void FTPackedPicture::Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                            std::int64_t i4, double r1, double r2, bool printing, double scale) {
    const Held held(*this, true);
    if (held.shown())
        FTPicture::Event_PaintForeground(g, x, y, i3, i4, r1, r2, printing, scale);
}

} // namespace tv
