#pragma once
// An inline picture: one position of its paragraph. It keeps the source
// picture at its own pixel size, the picture sized for the screen at the
// display scale (fitted to the page's text area), and after a resize a
// scaled copy. It is stored as "FTPicture" with the PNG of its pixels ("dp":
// Base64, every pixel kept, its transparency too), which reads back as a
// plain picture holding its pixels, or, for a packed one, as their PNG ("p")
// or its drawing ("g"), which read back packed; and it is written to RTF as
// PNG, packed only when an RTF is written, never ahead of one. Files of
// before hold its raw pixels ("d": Base64 of the red, green and blue bytes,
// column by column); they read back as they always did.
//
// Its operations live in FTPicture.cpp (data, sizing, XML and RTF),
// FTPictureDraw.cpp (measuring and painting) and FTPictureResize.cpp (the
// resize handles, the drag and the interaction hooks).
//
// Pictures are QImage in ARGB32; a null QImage is no picture.
#include <cstdint>
#include <functional>

#include <QImage>
#include <QSize>
#include <QString>

#include "framework/core/FolderItem.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

class FTPicture : public FTObject {
public:
    // The resize handles, as a 3 × 3 grid around the picture is numbered.
    enum class Handle_Type : std::int64_t { None = 0, RightMiddle = 5, BottomMiddle = 7, BottomRight = 8 };
    using Cursor = FormattedTextInterface::Cursor;

    // The largest side and area a stored picture may claim.
    static constexpr std::int64_t kMaxSide = 16384;
    static constexpr std::int64_t kMaxArea = std::int64_t(16) * 1024 * 1024;

    static constexpr Kind kKind = PictureKind;

    FTPicture() { addKind(kKind); }
    FTPicture(const fw::Ref<FormattedTextInterface>& control, const QImage& picture, bool newId, bool inhibit);
    // A stored picture. Pixel data of the wrong length or a picture larger
    // than the bounds raise UnsupportedFormatException with the reason.
    FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId);
    QString className() const override { return QStringLiteral("FTPicture"); }

    // --- data and sizing ----------------------------------------------------------------
    void setPicture(const QImage& picture);
    // The shown size in points.
    virtual void setPictureSize(std::int64_t width, std::int64_t height);
    virtual void resetSize();
    void scalePicture(double factor);
    // A white picture of the size: sides from 3 to kMaxSide, then both
    // shrunk alike to at most kMaxArea pixels.
    static QImage createNewPicture(std::int64_t width, std::int64_t height, std::int64_t depth = 32);
    const QImage& getOriginalPicture() const { return originalPicture_; }
    const QImage& getScaledPicture() const { return scaledPicture_; }
    const QImage& getDisplayPicture() const { return display_; }
    // The shown picture: the scaled copy when there is one.
    const QImage& getPicture() const { return scaledPicture_.isNull() ? display_ : scaledPicture_; }
    // The source picture at its own pixel size, for a copy or a drag: a
    // kind that holds its pixels packed decodes them.
    virtual QImage sourcePicture() const { return originalPicture_; }
    // The size the picture is shown at, in pixels at the display scale.
    virtual QSize shownSize() const { return getPicture().size(); }
    void getCurrentSize(std::int64_t& width, std::int64_t& height);
    std::int64_t getPictureHeight() const;
    std::int64_t currentWidth() const { return currentWidth_; }
    std::int64_t currentHeight() const { return currentHeight_; }
    double scaledWidthFactor() const { return scaledWidthFactor_; }
    double scaledHeightFactor() const { return scaledHeightFactor_; }
    double slope() const { return slope_; }
    std::int64_t getLength() const override { return display_.isNull() ? 0 : 1; }
    void setDescent(double value) { descent_ = value; }
    double descent() const { return descent_; }
    void setNudge(std::int64_t value) { nudge_ = double(value); }
    double nudge() const { return nudge_; }
    std::int64_t iTop() const { return iTop_; }
    void markForUpdate();
    void updateData(bool force);
    bool needsUpdate() const { return needsUpdate_; }
    // The picture's own style switch: 3 toggles underline, 4 strike-through,
    // 0 clears both and makes the text black.
    void toggleStyle(std::int64_t kind);
    void checkDimensions(std::int64_t& w, std::int64_t& h, std::int64_t maxW, std::int64_t maxH,
                         bool keepProportions) const;
    void calculateScaleFactor();
    void resetScaled();

    // --- copies and forms ---------------------------------------------------------------
    fw::Ref<FTBase> clone() const override;
    void dump(QStringList& lines) const override;
    void getXML(fw::XmlDocument& document, fw::XmlNode& parent) const override;
    // The pixels go from their cache straight into the writer.
    void writeXML(fw::XmlWriter& writer) const override;
    void getRTF(RTFWriter& writer) const override;
    // The raw pixels in the form files of before hold ("d").
    QString getPictureHexData() const;
    // Base64 of the PNG of the source picture ("dp"), kept until the
    // picture changes; empty for no picture; bad_alloc when memory is short
    // for it.
    const QByteArray& getPicturePNGData() const;
    // The picture's RTF data ("\pict" with the PNG of its pixels, of the
    // resized copy when resized), made now unless it was, and kept until
    // the picture changes; bad_alloc when memory is short for it.
    QString getPictureRTFData() const;
    // How many times any picture's RTF data was made: an insert, an open,
    // the idle pass or a copy whose RTF is not read leaves it as it was.
    static std::int64_t rtfDataMade();
    // The stored pixels' attribute and its value in Base64: "dp" and the
    // PNG of the pixels; a kind that holds its pixels packed writes them
    // in a form of its own.
    virtual QString storedPixelsName() const { return QStringLiteral("dp"); }
    virtual QByteArray storedPixelsValue() const { return getPicturePNGData(); }
    // The source picture's size in pixels as stored.
    virtual QSize storedSize() const { return originalPicture_.size(); }
    // The pixels of a stored PNG ("p", "dp"): refuses (UnsupportedFormatException)
    // bytes that are no picture or a picture past the bounds, before its
    // pixels are allocated.
    static QImage readPNG(const QByteArray& png);
    // The source picture from stored pixel data; refuses (UnsupportedFormatException)
    // sides or lengths that do not fit.
    void setPictureHexData(std::int64_t width, std::int64_t height, QStringView data);

    // --- resize handles and mouse (FTPictureResize.cpp) ------------------------------------
    bool isResizable() const override { return true; }
    bool isResizeMode() const { return resizeMode_; }
    virtual void setResizeMode(bool on);
    void setDrawHandles(bool on) { drawHandles_ = on; }
    bool drawHandles() const { return drawHandles_; }
    void setDrawBorder(bool on) { drawBorder_ = on; }
    virtual void setCursor(Cursor cursor);
    Cursor getCurrentCursor() const { return currentCursor_; }
    Handle_Type isPointInHandle(std::int64_t x, std::int64_t y) const;
    bool isPointWithin(std::int64_t x, std::int64_t y) const;
    void resizePictureMouseDrag(Handle_Type handle, std::int64_t left, std::int64_t top, std::int64_t x,
                                std::int64_t y, bool keepProportions);
    void findDeltas(std::int64_t a, std::int64_t b, std::int64_t& dW, std::int64_t& dH);
    // The handle size: 20 on a high-resolution screen, else 10.
    std::int64_t handleSize() const;

    // The interaction hooks; a plain picture answers nothing, false or nil.
    virtual void callGotFocus() {}
    virtual void callLostFocus() {}
    virtual bool callKeyDown(const QString& key) {
        (void)key;
        return false;
    }
    virtual void callMouseDown(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual bool callMouseDrag(std::int64_t x, std::int64_t y) {
        (void)x, (void)y;
        return false;
    }
    virtual void callMouseMovement(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual void callMouseUp(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual bool callMouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) {
        (void)x, (void)y, (void)dx, (void)dy;
        return false;
    }
    virtual void callPaint(fw::Graphics& g, bool printing, double scale) { (void)g, (void)printing, (void)scale; }
    // The scaled copy filled from the display picture.
    virtual void callResize();
    virtual void callResized();
    virtual bool callSaveRTF(RTFWriter& writer) const {
        (void)writer;
        return false;
    }
    // Nil: stored as a plain picture.
    virtual fw::XmlNode callSaveXML(fw::XmlDocument& document) const;

    // --- painting (FTPictureDraw.cpp) -----------------------------------------------------
    QImage selectImage(const QImage& picture, bool selected) const;
    QImage getHighlightPicture(std::int64_t width, std::int64_t height) const;

    // Not stored, not read by any operation: a host's file reference.
    fw::FolderItem associatedFolderItem;
    fw::Color borderColor;

protected:
    // The sizes, the nudge and the shared attributes onto the element.
    template <class Out> void writePictureXML(Out& element) const;
    // What makes the picture's RTF data when an RTF is written, standing
    // for the picture as it is now (bad_alloc when memory is short). A kind
    // that holds its pixels packed answers with its own.
    virtual std::function<QString()> pictureRTFMaker() const { return heldRTFMaker(); }
    // The same from the pixels held now.
    std::function<QString()> heldRTFMaker() const;
    // The picture's own state into a clone (pictures, sizes, factors, nudge).
    void copyPictureState(FTPicture& clone) const;
    // The picture's own events for subclasses, raised only when handled.
    enum PictureEvent : unsigned { PicturePaintForeground = 1u << 0, PictureScaleChanged = 1u << 1 };
    virtual unsigned handledPictureEvents() const { return 0; }
    virtual void Picture_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                         std::int64_t i4, double r1, double r2, bool printing, double scale) {
        (void)g, (void)x, (void)y, (void)i3, (void)i4, (void)r1, (void)r2, (void)printing, (void)scale;
    }
    virtual void Picture_ScaleChanged(fw::Graphics& g) { (void)g; }

    unsigned handledEvents() const override {
        return Ascent | Height | Width | PartialWidth | ScaleChanged | PaintBackground | PaintForeground;
    }
    double Event_Width(double scale, double offset) override;
    double Event_PartialWidth(std::int64_t, std::int64_t, double scale, double offset) override {
        return Event_Width(scale, offset);
    }
    double Event_Ascent(double scale) override;
    double Event_Height(double scale) override;
    void Event_ScaleChanged() override;
    void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;

    double displayScale() const;
    // The page's text area in pixels at the display scale (0 when unknown).
    void textArea(std::int64_t& maxW, std::int64_t& maxH) const;
    void adjustDisplay(const QImage& picture);
    // Gives a screen copy that is opaque (drawn over white) a format that
    // says so, its bytes unchanged. The raster engine then copies it onto
    // the page at once; with an alpha channel it blends it row by row over
    // Qt's thread pool, the painter waiting for it.
    static void markOpaque(QImage& copy);
    // Gives the shown copy its alpha channel back before a subclass paints
    // into it, so that what it clears stays transparent.
    static void allowTransparency(QImage& shown);
    // The copy read with its alpha channel, without copying its bytes: drawn
    // from, it blends exactly as it did before it was marked opaque.
    static QImage readWithAlpha(const QImage& copy);
    // The stored attributes; `pixels(w, h)` gives the source picture from
    // the stored pixel data, given apart, uncopied.
    template <class Lookup, class Pixels>
    void readStored(const Lookup& value, const Pixels& pixels);
    // The base attributes of a stored picture only: its kind reads the rest.
    struct ReadApart {};
    FTPicture(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId, ReadApart);
    // The stored pixels of an element, whichever form it holds them in.
    struct StoredForms {
        QStringView raw;        // "d"
        QStringView png;        // "p"
        QStringView ownPng;     // "dp"
        bool hasOwnPng = false;
    };
    // The source picture from an element's stored pixels: its own PNG when
    // it has one, which must be of the stored sides, else the packed one,
    // else the raw pixels.
    static QImage storedPixels(std::int64_t width, std::int64_t height, const StoredForms& forms);
    // The source picture from stored pixel data, as setPictureHexData
    // checks and reads it, not yet taken.
    static QImage readPixels(std::int64_t width, std::int64_t height, QStringView data);
    // setPicture; without `draw` the screen copy gets its size but stays
    // white, for a caller that has it drawn again from the source at once.
    void setPicture(const QImage& picture, bool draw);
    // The target made a white picture of the size createNewPicture gives:
    // in its own memory when it has that size already, so that drawing a
    // screen copy again takes no fresh memory.
    static void whitenPicture(QImage& target, std::int64_t width, std::int64_t height);
    // The size createNewPicture gives a picture of width × height.
    static QSize screenCopySize(std::int64_t width, std::int64_t height);
    // The source drawn over the whole target, stretched to it, smoothly
    // only where the sizes differ.
    static void drawStretched(QImage& target, const QImage& source);

    QImage originalPicture_;
    QImage display_;
    QImage scaledPicture_;
    std::int64_t currentWidth_ = 0;
    std::int64_t currentHeight_ = 0;
    double scaledWidthFactor_ = 1.0;
    double scaledHeightFactor_ = 1.0;
    double slope_ = 1.0;
    double descent_ = 0;
    double nudge_ = 0;
    std::int64_t iTop_ = 0;
    mutable QByteArray pngPictureCache_;
    mutable QString rtfPictData_;
    bool needsUpdate_ = false;
    bool inhibitUpdates_ = false;
    bool drawBorder_ = true;
    bool drawHandles_ = false;
    bool resizeMode_ = false;
    Cursor currentCursor_ = Cursor::Standard;
};

} // namespace tv
