#pragma once
// A picture held as the PNG of its pixels, or as the drawing that makes
// them (a chart's own paint commands, recorded and compressed): what it
// costs in memory is what its content costs, not four bytes a pixel, with a
// copy for the screen beside them. Its pixels are decoded (or drawn) for as long as a
// call needs them — a paint, a print, a save, a copy, a resize — and given
// back after. It is copied and printed as a plain picture is; it is stored
// as the drawing it holds ("g": its commands compressed) or as the PNG of
// its pixels ("p"), which read back as a packed picture holding them, its
// pixels not decoded.
//
// It is meant for a picture drawn over white (a chart, a net's picture):
// an opaque picture keeps every pixel; any transparency is left out.
#include <QByteArray>
#include <QImage>
#include <QSize>

class QPicture;

#include "richtext/items/FTPicture.h"

namespace tv {

class FTPackedPicture : public FTPicture {
public:
    FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const QImage& picture, bool newId);
    // The picture the drawing makes: `size` pixels over white, the drawing
    // played from their top left. Held as the drawing, compressed, until a
    // resize draws its pixels anew, then as their PNG.
    FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const QPicture& drawing, QSize size,
                    bool newId);
    // A stored picture of a packed form ("p" or "g"), held as the bytes it
    // reads; bytes that are no picture or drawing, or one past the bounds
    // (or compressed commands that claim more than 64 MiB), raise
    // UnsupportedFormatException with the reason.
    FTPackedPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    // Whether a stored picture element is of the packed form ("p" or "g");
    // a plain picture's own PNG ("dp") reads back plain, its pixels held.
    static bool isPackedElement(const fw::XmlNode& element);

    // The PNG bytes it holds (empty for no picture, or when it holds its drawing).
    const QByteArray& packed() const { return png_; }
    // The drawing's paint commands it holds, compressed (empty when it
    // holds its PNG).
    const QByteArray& packedDrawing() const { return drawing_; }
    // The source picture's size in pixels.
    QSize pictureSize() const { return size_; }
    // Whether its pixels are decoded now (only while a call needs them).
    bool holdsPixels() const { return !originalPicture_.isNull(); }

    std::int64_t getLength() const override { return holdsNothing() ? 0 : 1; }
    QImage sourcePicture() const override;
    QSize shownSize() const override;
    fw::Ref<FTBase> clone() const override;
    // A drawing is stored as its compressed commands ("g"), pixels as
    // their PNG ("p").
    QString storedPixelsName() const override;
    // Base64 of the drawing's compressed commands, or of storedPNG().
    QByteArray storedPixelsValue() const override;
    QSize storedSize() const override { return holdsPixels() ? originalPicture_.size() : size_; }
    // The PNG it is stored as: the one it holds, as it holds it; for a
    // drawing, the PNG of the pixels it draws (bad_alloc when memory is
    // short for them); for pixels drawn anew while held, theirs.
    QByteArray storedPNG() const;
    void setPictureSize(std::int64_t width, std::int64_t height) override;
    void resetSize() override;
    // Its pixels stay decoded while the handles are out.
    void setResizeMode(bool on) override;

protected:
    std::function<QString()> pictureRTFMaker() const override;
    void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_ScaleChanged() override {
        if (holdsPixels())
            FTPicture::Event_ScaleChanged();
    }

private:
    // Decodes the pixels and draws the screen copies at the present size
    // while it lives, unless they are held already; then gives them back.
    class Held;
    // Packs the pixels held (a resize may have drawn them anew) and gives
    // them and the screen copies back, with the stored forms' caches.
    void pack() const;
    // Decodes the pixels and draws the screen copies; false when memory
    // was short for them, or bad_alloc when they are `required`.
    bool unpack(bool required) const;
    // The source picture's pixels from what it holds; null when memory was
    // short for them.
    QImage decoded() const;
    bool holdsNothing() const { return png_.isEmpty() && drawing_.isEmpty(); }
    // Whether it is stored as its drawing: it holds one, and no pixels drawn
    // anew since.
    bool storesDrawing() const;

    QByteArray png_;
    QByteArray drawing_;
    QSize size_;
    // The decoded picture's key: pixels drawn anew since are packed again.
    qint64 decodedKey_ = 0;
};

} // namespace tv
