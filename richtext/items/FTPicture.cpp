// A picture item's data: the three pictures, fitting to the page, sizes,
// the caches of its stored forms, the "FTPicture" element and its RTF.
#include "richtext/items/FTPicture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <optional>
#include <typeinfo>

#include <QPainter>

#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

// What a document picture may be, its RTF reads back as.
static_assert(tv::RTFUtilities::kMaxPictureSide >= tv::FTPicture::kMaxSide &&
              tv::RTFUtilities::kMaxPicturePixels >= tv::FTPicture::kMaxArea);

namespace tv {

namespace {
using FTUtilities::Int;

// Every picture's RTF data made, for FTPicture::rtfDataMade.
std::atomic<std::int64_t> rtfDataMadeCount{0};

// The PNG of pixels held. They always pack: only memory short for the
// packer stops it, and a save or a copy says so in those words.
QByteArray packedPNG(const QImage& pixels) {
    try {
        return fw::Picture::losslessPNG(pixels);
    } catch (const fw::UnsupportedFormatException&) {
        throw std::bad_alloc();
    }
}

// Sides whose product passes the largest area shrunk by one factor to fit it.
void boundArea(std::int64_t& width, std::int64_t& height) {
    if (width < 1 || height < 1 || double(width) * double(height) <= double(FTPicture::kMaxArea))
        return;
    // Both sides shrink by one factor: the proportions stay.
    const double f = std::sqrt(double(FTPicture::kMaxArea) / (double(width) * double(height)));
    width = std::max<std::int64_t>(1, std::int64_t(std::floor(double(width) * f)));
    height = std::max<std::int64_t>(1, std::int64_t(std::floor(double(height) * f)));
}
} // namespace

FTPicture::FTPicture(const fw::Ref<FormattedTextInterface>& control, const QImage& picture, bool newId,
                     bool inhibit)
    : FTObject(control, newId) {
    addKind(kKind);
    inhibitUpdates_ = inhibit;
    setPicture(picture);
    inhibitUpdates_ = false;
}

double FTPicture::displayScale() const {
    const auto c = parentControl();
    return c ? c->getDisplayScale() : 1.0;
}

void FTPicture::textArea(std::int64_t& maxW, std::int64_t& maxH) const {
    maxW = maxH = 0;
    const auto c = parentControl();
    const auto d = c ? c->getDoc() : fw::Ref<FTDocument>();
    if (!d)
        return;
    const double s = displayScale();
    maxW = Int(FTUtilities::getScaledLength(d->getMarginWidth(), s, 72));
    maxH = Int(FTUtilities::getScaledLength(d->getMarginHeight(), s, 72));
}

void FTPicture::drawStretched(QImage& target, const QImage& source) {
    if (target.isNull() || source.isNull())
        return;
    QPainter p(&target);
    // At the same size smoothing changes no pixel; without it the picture
    // is copied at once instead of being blended over the thread pool.
    p.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != source.size());
    p.drawImage(QRectF(0, 0, target.width(), target.height()), source);
}

namespace {
// The sides of a new picture: from 3 to kMaxSide, then bounded in area.
QSize newPictureSize(std::int64_t width, std::int64_t height) {
    std::int64_t W = std::clamp<std::int64_t>(width, 3, FTPicture::kMaxSide);
    std::int64_t H = std::clamp<std::int64_t>(height, 3, FTPicture::kMaxSide);
    // Every screen copy is made here: held to the area stored pixels may
    // have, whatever size or zoom asked for it.
    boundArea(W, H);
    return {int(W), int(H)};
}
} // namespace

QSize FTPicture::screenCopySize(std::int64_t width, std::int64_t height) { return newPictureSize(width, height); }

QImage FTPicture::createNewPicture(std::int64_t width, std::int64_t height, std::int64_t) {
    QImage image(newPictureSize(width, height), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

void FTPicture::whitenPicture(QImage& target, std::int64_t width, std::int64_t height) {
    // A screen copy is ARGB32, or RGB32 once marked opaque: the same bytes.
    const bool reusable = target.format() == QImage::Format_ARGB32 || target.format() == QImage::Format_RGB32;
    if (!reusable || target.size() != newPictureSize(width, height)) {
        target = createNewPicture(width, height, 32);
        return;
    }
    // Shared with a copy, it is detached first: the copy keeps its pixels.
    target.reinterpretAsFormat(QImage::Format_ARGB32);
    target.fill(Qt::white);
}

void FTPicture::markOpaque(QImage& copy) {
    if (copy.format() == QImage::Format_ARGB32)
        copy.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage FTPicture::readWithAlpha(const QImage& copy) {
    if (copy.format() != QImage::Format_RGB32)
        return copy;
    return QImage(copy.constBits(), copy.width(), copy.height(), copy.bytesPerLine(), QImage::Format_ARGB32);
}

void FTPicture::allowTransparency(QImage& shown) {
    if (!shown.isNull() && !shown.hasAlphaChannel())
        shown.reinterpretAsFormat(QImage::Format_ARGB32);
}

void FTPicture::setPicture(const QImage& p) { setPicture(p, true); }

void FTPicture::setPicture(const QImage& p, bool draw) {
    if (p.isNull()) {
        originalPicture_ = QImage();
        adjustDisplay(p);
        markForUpdate();
        return;
    }
    originalPicture_ = p.convertToFormat(QImage::Format_ARGB32);
    adjustDisplay(p);
    if (draw)
        drawStretched(display_, originalPicture_);
    markOpaque(display_);
    markForUpdate();
    const double s = displayScale();
    currentWidth_ = Int(display_.width() / s);
    currentHeight_ = Int(display_.height() / s);
}

void FTPicture::adjustDisplay(const QImage& p) {
    if (p.isNull()) {
        display_ = QImage();
        resetScaled();
        slope_ = 1.0;
        return;
    }
    const double s = displayScale();
    std::int64_t maxW = 0, maxH = 0;
    textArea(maxW, maxH);
    std::int64_t w = Int(p.width() * s), h = Int(p.height() * s);
    slope_ = double(p.height()) / double(p.width());
    checkDimensions(w, h, maxW, maxH, true);
    if (display_.isNull() || display_.width() != w || display_.height() != h) {
        display_ = createNewPicture(w, h, 32);
        resetScaled();
    }
}

void FTPicture::checkDimensions(std::int64_t& w, std::int64_t& h, std::int64_t maxW, std::int64_t maxH,
                                bool keepProportions) const {
    if (maxW <= 0 || maxH <= 0)
        return;
    if (keepProportions) {
        const double ow = originalPicture_.isNull() ? 1 : originalPicture_.width();
        const double oh = originalPicture_.isNull() ? 1 : originalPicture_.height();
        if (w < 3 || h < 3) {
            if (h < w) {
                w = 3;
                h = Int(3 * oh / ow);
            } else {
                h = 3;
                w = Int(3 * ow / oh);
            }
        } else if (w >= maxW) {
            w = maxW;
            h = std::llround(double(maxW) * slope_);
        } else if (h >= maxH) {
            h = maxH;
            w = std::llround(double(maxH) / slope_);
        }
        return;
    }
    w = w < 3 ? 3 : std::min(w, maxW);
    h = h < 3 ? 3 : std::min(h, maxH);
}

void FTPicture::setPictureSize(std::int64_t w, std::int64_t h) {
    const double s = displayScale();
    if (double(w) * s == double(display_.width()) && double(h) * s == double(display_.height())) {
        resetScaled();
        adjustDisplay(originalPicture_);
        return;
    }
    scaledPicture_ = createNewPicture(Int(double(w) * s), Int(double(h) * s), 32);
    calculateScaleFactor();
    drawStretched(scaledPicture_, readWithAlpha(display_));
    markOpaque(scaledPicture_);
    if (w != 0)
        slope_ = double(h) / double(w);
}

void FTPicture::resetSize() {
    setPictureSize(originalPicture_.width(), originalPicture_.height());
}

void FTPicture::scalePicture(double f) {
    if (display_.isNull() || !(f > 0))
        return;
    QImage p = createNewPicture(Int(display_.width() * f), Int(display_.height() * f), 32);
    drawStretched(p, readWithAlpha(display_));
    setPicture(p);
}

void FTPicture::calculateScaleFactor() {
    if (!scaledPicture_.isNull() && !display_.isNull()) {
        scaledWidthFactor_ = double(scaledPicture_.width()) / double(display_.width());
        scaledHeightFactor_ = double(scaledPicture_.height()) / double(display_.height());
    } else {
        scaledWidthFactor_ = scaledHeightFactor_ = 1.0;
    }
}

void FTPicture::resetScaled() {
    scaledPicture_ = QImage();
    calculateScaleFactor();
}

void FTPicture::getCurrentSize(std::int64_t& width, std::int64_t& height) {
    width = Int(getWidth(1.0, 0.0));
    height = Int(getHeight(1.0));
}

std::int64_t FTPicture::getPictureHeight() const {
    return Int(double(currentHeight_) * scaledHeightFactor_ * displayScale());
}

void FTPicture::markForUpdate() {
    if (inhibitUpdates_)
        return;
    pngPictureCache_.clear();
    rtfPictData_.clear();
    needsUpdate_ = true;
    if (const auto d = doc())
        d->restartUpdateData();
}

void FTPicture::updateData(bool force) {
    if (force || needsUpdate_) {
        // The RTF's picture is not made here: it is made when an RTF is
        // written, which most pictures never are.
        getPicturePNGData();
        needsUpdate_ = false;
    }
}

void FTPicture::toggleStyle(std::int64_t kind) {
    if (kind == 3) {
        underline = !underline;
    } else if (kind == 4) {
        strikeThrough = !strikeThrough;
    } else if (kind == 0) {
        underline = false;
        strikeThrough = false;
        textColor = fw::rgb(0, 0, 0);
    }
}

// --- copies ------------------------------------------------------------------------------------

fw::Ref<FTBase> FTPicture::clone() const {
    auto c = fw::Ref<FTPicture>::make(parentControl(), originalPicture_, true, true);
    copyPictureState(*c);
    copy(*c);
    return c;
}

// Everything the picture writes to XML and measures with: a range's XML is
// written from clones (copying, dragging, every undo of a range), so what a
// clone leaves behind is lost there.
void FTPicture::copyPictureState(FTPicture& c) const {
    c.pngPictureCache_ = pngPictureCache_;
    c.rtfPictData_ = rtfPictData_;
    c.scaledWidthFactor_ = scaledWidthFactor_;
    c.scaledHeightFactor_ = scaledHeightFactor_;
    // The resized copy goes along: with the factors alone the clone measured
    // resized but painted at the natural size.
    c.scaledPicture_ = scaledPicture_;
    c.currentWidth_ = currentWidth_;
    c.currentHeight_ = currentHeight_;
    c.slope_ = slope_;
    c.descent_ = descent_;
    c.nudge_ = nudge_;
}

void FTPicture::dump(QStringList& lines) const {
    lines << QStringLiteral("Picture") << QString();
    FTObject::dump(lines);
    lines << QString();
}

// --- stored forms ------------------------------------------------------------------------------

QString FTPicture::getPictureHexData() const {
    // No longer written, so made anew when asked, and never kept.
    if (originalPicture_.isNull())
        return {};
    const int W = originalPicture_.width(), H = originalPicture_.height();
    QByteArray block(qsizetype(W) * H * 3, '\0');
    char* out = block.data();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const QRgb c = originalPicture_.pixel(x, y);
            *out++ = char(qRed(c));
            *out++ = char(qGreen(c));
            *out++ = char(qBlue(c));
        }
    return fw::encodeBase64(block);
}

const QByteArray& FTPicture::getPicturePNGData() const {
    // Every pixel as it is: what is saved opens again the same, in some
    // bytes a pixel for a photograph and a few bits for a drawing, where
    // the raw pixels took four.
    if (pngPictureCache_.isEmpty() && !originalPicture_.isNull())
        pngPictureCache_ = packedPNG(originalPicture_).toBase64();
    return pngPictureCache_;
}

void FTPicture::setPictureHexData(std::int64_t W, std::int64_t H, QStringView data) {
    setPicture(readPixels(W, H, data));
}

QImage FTPicture::readPixels(std::int64_t W, std::int64_t H, QStringView data) {
    // The sides come from the file: checked before anything is allocated.
    if (W < 1 || H < 1 || W > kMaxSide || H > kMaxSide)
        throw fw::UnsupportedFormatException(
            QStringLiteral("The picture's size %1 × %2 is outside 1 to %3 pixels a side.").arg(W).arg(H).arg(kMaxSide));
    try {
        fw::checkedCount({W - 1, H - 1}, kMaxArea);
    } catch (const fw::OutOfMemoryException&) {
        throw fw::UnsupportedFormatException(
            QStringLiteral("The picture's size %1 × %2 is more than %3 pixels.").arg(W).arg(H).arg(kMaxArea));
    }
    const QByteArray bytes = fw::decodeBase64(data);
    const std::int64_t L = bytes.size();
    QImage picture(int(W), int(H), QImage::Format_ARGB32);
    if (L == 0) {
        picture.fill(Qt::white);
        return picture;
    }
    // Two layouts are known: W columns of H pixels, and the older one of
    // W + 1 columns of H + 1. Any other length would read past the data.
    std::int64_t columnHeight = 0;
    if (L == W * H * 3)
        columnHeight = H;
    else if (L == (W + 1) * (H + 1) * 3)
        columnHeight = H + 1;
    else
        throw fw::UnsupportedFormatException(
            QStringLiteral("The picture's data holds %1 bytes, but a %2 × %3 picture needs %4.")
                .arg(L)
                .arg(W)
                .arg(H)
                .arg(W * H * 3));
    // Row by row through the scan lines (the data runs by columns): one
    // pixel setter call per pixel was most of a picture's reading time.
    // Every pixel is written, so the picture is not made white first.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (std::int64_t y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
        for (std::int64_t x = 0; x < W; ++x) {
            const auto* p = in + 3 * (x * columnHeight + y);
            row[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    return picture;
}

QImage FTPicture::readPNG(const QByteArray& png) {
    // The header's sides are checked before any pixel is allocated.
    const std::optional<fw::Picture> picture = fw::Picture::tryFromBytes(png, int(kMaxSide), kMaxArea);
    if (!picture)
        throw fw::UnsupportedFormatException(QStringLiteral(
            "The picture's PNG data cannot be read: it is damaged, or larger than %1 pixels a side or %2 pixels.")
                                                 .arg(kMaxSide)
                                                 .arg(kMaxArea));
    return picture->image().convertToFormat(QImage::Format_ARGB32);
}

QImage FTPicture::storedPixels(std::int64_t w, std::int64_t h, const StoredForms& forms) {
    if (forms.hasOwnPng) {
        QImage pixels = readPNG(fw::decodeBase64(forms.ownPng));
        // The sizes stored beside the pixels are the pixels' own: a picture
        // that says otherwise is not what was saved.
        if (pixels.width() != w || pixels.height() != h)
            throw fw::UnsupportedFormatException(
                QStringLiteral("The picture's PNG data is of %1 × %2 pixels, but the picture says %3 × %4.")
                    .arg(pixels.width())
                    .arg(pixels.height())
                    .arg(w)
                    .arg(h));
        return pixels;
    }
    if (!forms.png.isEmpty())
        return readPNG(fw::decodeBase64(forms.png));
    return readPixels(w, h, forms.raw);
}

template <class Lookup, class Pixels>
void FTPicture::readStored(const Lookup& value, const Pixels& pixels) {
    const std::int64_t w = Int(FTUtilities::readNumber(value(QStringLiteral("w"))));
    const std::int64_t h = Int(FTUtilities::readNumber(value(QStringLiteral("h"))));
    const double nu = FTUtilities::readNumber(value(QStringLiteral("nu")));
    nudge_ = std::isfinite(nu) ? nu : 0;
    // The scale change below draws this kind's screen copies again, from
    // the source picture, over white: drawn here as well, each would be
    // drawn twice. A kind of its own may answer the scale change otherwise.
    setPicture(pixels(w, h), typeid(*this) != typeid(FTPicture));
    const double sw = FTUtilities::readNumber(value(QStringLiteral("sw")));
    const double sh = FTUtilities::readNumber(value(QStringLiteral("sh")));
    scaledWidthFactor_ = sw > 0 && std::isfinite(sw) ? sw / originalPicture_.width() : 1.0;
    scaledHeightFactor_ = sh > 0 && std::isfinite(sh) ? sh / originalPicture_.height() : 1.0;
    // A stored size is held to the bounds of a picture too, its sides and
    // its area, by one factor (so that it keeps its proportions), before
    // anything of that size is made.
    double W = double(w) * scaledWidthFactor_, H = double(h) * scaledHeightFactor_;
    const double sides = std::min({1.0, double(kMaxSide) / W, double(kMaxSide) / H});
    const double area = std::min(1.0, std::sqrt(double(kMaxArea) / (W * sides * H * sides)));
    const double f = sides * area;
    // A size held in is rounded, so that the size it writes reads back as
    // itself; one within the bounds is taken as it always was.
    const auto side = [f](double v) { return f < 1 ? std::int64_t(std::llround(v * f)) : Int(v); };
    const std::int64_t newW = std::clamp<std::int64_t>(side(W), 1, kMaxSide);
    const std::int64_t newH = std::clamp<std::int64_t>(side(H), 1, kMaxSide);
    setPictureSize(newW, newH);
    callScaleChanged();
}

FTPicture::FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
    : FTObject(control, element, newId) {
    addKind(kKind);
    readStored([&](const QString& key) { return element.getAttribute(key); },
               [&](std::int64_t w, std::int64_t h) {
                   return storedPixels(w, h,
                                       {element.attributeView(QStringLiteral("d")),
                                        element.attributeView(QStringLiteral("p")),
                                        element.attributeView(QStringLiteral("dp")),
                                        element.hasAttribute(QStringLiteral("dp"))});
               });
}

FTPicture::FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId,
                     ReadApart)
    : FTObject(control, element, newId) {
    addKind(kKind);
}

FTPicture::FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes,
                     bool newId)
    : FTObject(control, attributes, newId) {
    addKind(kKind);
    readStored([&](const QString& key) { return attributes.value(key); },
               [&](std::int64_t w, std::int64_t h) {
                   const QString raw = attributes.value(QStringLiteral("d"));
                   const QString png = attributes.value(QStringLiteral("p"));
                   const QString ownPng = attributes.value(QStringLiteral("dp"));
                   return storedPixels(w, h, {raw, png, ownPng, attributes.hasName(QStringLiteral("dp"))});
               });
}

fw::XmlNode FTPicture::callSaveXML(fw::XmlDocument&) const {
    return {};
}

template <class Out> void FTPicture::writePictureXML(Out& e) const {
    const QSize size = storedSize();
    e.setAttribute(QStringLiteral("w"), fw::str(double(size.width())));
    e.setAttribute(QStringLiteral("h"), fw::str(double(size.height())));
    e.setAttribute(QStringLiteral("sw"), fw::str(double(currentWidth_) * scaledWidthFactor_));
    e.setAttribute(QStringLiteral("sh"), fw::str(double(currentHeight_) * scaledHeightFactor_));
    e.setAttribute(QStringLiteral("nu"), fw::str(nudge_));
    writeBaseXML(e);
}

void FTPicture::getXML(fw::XmlDocument& document, fw::XmlNode& parent) const {
    fw::XmlNode e = callSaveXML(document);
    if (e.isNull()) {
        e = document.createElement(QStringLiteral("FTPicture"));
        e.setAttribute(storedPixelsName(), QString::fromLatin1(storedPixelsValue()));
    }
    writePictureXML(e);
    parent.appendChild(e);
}

void FTPicture::writeXML(fw::XmlWriter& writer) const {
    // A host's own element is completed as a tree, as getXML does.
    fw::XmlDocument scratch;
    if (fw::XmlNode e = callSaveXML(scratch); !e.isNull()) {
        writePictureXML(e);
        writer.writeNode(e);
        return;
    }
    writer.startElement(QStringLiteral("FTPicture"));
    // Base64 is Latin-1: written from its bytes, with no text made of them.
    const QByteArray pixels = storedPixelsValue();
    writer.setAttribute(storedPixelsName(), QLatin1StringView(pixels));
    writePictureXML(writer);
    writer.endElement();
}

QString FTPicture::getPictureRTFData() const {
    if (rtfPictData_.isEmpty())
        rtfPictData_ = heldRTFMaker()();
    return rtfPictData_;
}

std::int64_t FTPicture::rtfDataMade() { return rtfDataMadeCount.load(std::memory_order_relaxed); }

std::function<QString()> FTPicture::heldRTFMaker() const {
    if (!rtfPictData_.isEmpty())
        return [data = rtfPictData_] { return data; };
    const bool resized = !scaledPicture_.isNull() && (scaledWidthFactor_ != 1.0 || scaledHeightFactor_ != 1.0);
    // Pictures share their pixels: holding them costs nothing, and the
    // picture may change or go meanwhile.
    const QImage picture = resized ? scaledPicture_ : originalPicture_;
    // The stored PNG, when it is made already, is of the same pixels.
    const QByteArray stored = resized ? QByteArray() : pngPictureCache_;
    return [picture, stored]() -> QString {
        if (picture.isNull())
            return {};
        rtfDataMadeCount.fetch_add(1, std::memory_order_relaxed);
        return RTFUtilities::pngPicture(stored.isEmpty() ? packedPNG(picture) : QByteArray::fromBase64(stored),
                                        picture.size());
    };
}

void FTPicture::getRTF(RTFWriter& writer) const {
    if (callSaveRTF(writer))
        return;
    writer.startGroup();
    FTObject::getRTF(writer);
    // The picture's data is packed only when the RTF is written: a copy
    // that no program pastes as RTF never packs it, and neither does an
    // insert, an open or the idle pass.
    writer.setPicture([make = pictureRTFMaker()]() -> QString {
        // Memory short for its pixels leaves the picture out of the RTF.
        try {
            return make();
        } catch (const std::bad_alloc&) {
            return {};
        }
    });
    writer.endGroup();
}

} // namespace tv
