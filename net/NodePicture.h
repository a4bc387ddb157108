#pragma once
// A node that shows a picture from an image file below its label, linked to
// the file or embedded in the net. mFID is the file identifier (one line of
// blank-separated fields, FileU::GetFID), followed for an embedded picture by
// a TAB and the file in Base64.
#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QString>

#include "net/Node.h"

namespace tv {

class NodePicture;

// A picture node whose linked picture a net's read looks for after its
// nodes, with its record's fields, read once the picture is there.
struct LinkedPicture {
    fw::Ref<NodePicture> node;
    QString fields;
};

class NodePicture : public Node {
public:
    NodePicture(const fw::Ref<Map>& net, std::int64_t type) : Node(net, type) { moreThanRecord_ = true; }
    QString className() const override { return QStringLiteral("NodePicture"); }

    // Box 0, 0, 0, 0 with active 1, then CalcRect (which scales the picture).
    // A null picture is one that failed to load.
    static fw::Ref<NodePicture> New(const fw::Ref<Map>& net, const QImage& picture, const QString& fid,
                                    std::int64_t type);

    // The largest picture file embedded into a net.
    static constexpr qint64 kEmbedLimit = 20 * 1024 * 1024;

    QImage mPicture;
    QString mFID;
    // The picture's own rectangle: 0, 0, its width and height.
    cRect mRect;
    std::int64_t mWidth = 0;
    std::int64_t mHeight = 0;
    std::int64_t mLeft = 0;
    QString mDel;

    const cRect* GetImageRect(bool& scalable) const override;
    // The whole picture scaled into mWidth × mHeight at mLeft, yImage.
    void PaintImage(fw::Graphics& g, const Style& type, std::int64_t xOffset, std::int64_t yOffset) override;
    void SetScale(const Style& style, std::int64_t availW, std::int64_t availH) override;
    void SetScaleAdjustH(const Style& style, std::int64_t availW, std::int64_t availH);
    void SetScaleAdjustW(const Style& style, std::int64_t availW, std::int64_t availH);
    void SetScaleNoAdjust(const Style& style, std::int64_t availW, std::int64_t availH);
    // Embeds the file that mFID names at its recorded place, when it is an
    // image (PNG or JPEG) of at most kEmbedLimit bytes. False, and mFID left
    // alone, when already embedded or the file is missing, unreadable, too
    // large or not an image.
    bool PictureEmbed() override;
    // The label, or the picture file's name.
    QString GetName() const override;

    // --- SVG (NodeSVGImage.cpp) ------------------------------------------------------
    // One <image> of the picture's own size: scaled by a matrix to mWidth ×
    // mHeight, or placed unscaled at mLeft, yImage. No file is read: the
    // embedded bytes are written again when they are a PNG, JPEG or GIF,
    // anything else (and a linked picture) is mPicture as PNG.
    void ExportSVGImage(OStream& stream, bool scale, std::int64_t index) override;
    // The same element from the picture in memory alone (the linked form).
    void ExportSVGImage1(OStream& stream, bool scale, std::int64_t index);
    // A pixmap centred across the node at the top of its image area: a copy
    // at mWidth × mHeight when the type scales and the copy stays within
    // the picture cap, else the picture itself shown at that size.
    void O2DImage(fw::Group2D& group, const Style& style) const override;
    // The data reference `data:<type>;base64,<data>` of the picture.
    QString SVGImageReference(bool embedded) const;

    // "P" and the node record, then the picture reference.
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    void EncodeTo(QString& out, std::int64_t dx, std::int64_t dy) const override { out += Encode(dx, dy); }
    // Reads the two lines of a picture record from `line` and `text`,
    // leaving the next line in `line`. An embedded picture larger than
    // kEmbedLimit, or one that does not decode, gives a node without picture.
    // A linked picture of a net that has a file is left to be read with the
    // others (`later`); its node's fields are read then, once its picture
    // gives its size.
    static fw::Ref<NodePicture> FromRecord(const fw::Ref<Map>& net, QString& line, QString& text,
                                           const QString& delimiter, std::vector<LinkedPicture>& later);

private:
    enum class Rule { Node, AdjustH, AdjustW, NoAdjust };
    void Scale(const Style& style, std::int64_t w, std::int64_t h, Rule rule);
};

} // namespace tv
