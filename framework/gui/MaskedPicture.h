#pragma once
// A picture with a grey-level mask: each mask pixel's grey level is the
// transparency of the picture's pixel there (black opaque, white fully
// transparent, 7F7F7F about half). The system lays pictures over others at a
// partial opacity this way: fill the mask with one grey and draw the result.
#include <QImage>

namespace fw {

class MaskedPicture {
public:
    // An opaque white picture of width × height with its mask all black (the
    // picture fully opaque). Sizes below 1 raise InvalidArgumentException.
    MaskedPicture(int width, int height);

    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }
    // Draw on either with a Graphics (`Graphics g(&masked.mask())`).
    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    QImage& mask() { return mask_; }
    const QImage& mask() const { return mask_; }

    // The picture with the mask turned into its transparency, to draw.
    QImage toImage() const;

private:
    QImage picture_;
    QImage mask_;
};

// The picture with each pixel's opacity scaled by 255 less the mask's grey
// level there; a mask of another size raises InvalidArgumentException.
QImage applyGreyMask(const QImage& picture, const QImage& mask);

} // namespace fw
