#include "richtext/items/FTPackedPicture.h"

#include <new>

#include <QPainter>
#include <QPicture>

#include "framework/core/Picture.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
using FTUtilities::Int;

QByteArray packedPixels(const QImage& picture) {
    return picture.isNull() ? QByteArray() : fw::Picture::opaquePNG(picture.convertToFormat(QImage::Format_RGB32));
}

// The drawing's pixels over white; null for a picture of no size or when
// memory is short for it.
QImage drawnPixels(const QPicture& drawing, QSize size) {
    if (drawing.isNull() || size.isEmpty())
        return {};
    QImage pixels(size, QImage::Format_ARGB32);
    if (pixels.isNull())
        return {};
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    painter.drawPicture(0, 0, drawing);
    painter.end();
    return pixels;
}

// The same from the drawing's paint commands compressed.
QImage drawnPixels(const QByteArray& packed, QSize size) {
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
    hexPictureCache_.clear();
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
    c->hexPictureCache_.clear();
    c->rtfPictData_.clear();
    copy(*c);
    return c;
}

void FTPackedPicture::getXML(fw::XmlDocument& document, fw::XmlNode& parent) const {
    const Held held(*this);
    FTPicture::getXML(document, parent);
}

void FTPackedPicture::writeXML(fw::XmlWriter& writer) const {
    const Held held(*this);
    FTPicture::writeXML(writer);
}

void FTPackedPicture::getRTF(RTFWriter& writer) const {
    const Held held(*this);
    FTPicture::getRTF(writer);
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
