// Pictures and charts of nodes as SVG.
#include "framework/core/Codecs.h"
#include "framework/core/Picture.h"
#include "net/Graph.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

namespace {

// The MIME type of picture bytes by their signature; "" for any other.
QString pictureType(const QByteArray& bytes) {
    // Empty or too short input matches no signature and ends at the empty string, which
    // SVGImageReference takes as a sign to use the picture in memory.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    return {};
}

} // namespace

QString NodePicture::SVGImageReference(bool embedded) const {
    if (embedded) {
        // The bytes the net carries, written again from their decoded form, so
        // nothing of the stored text but Base64 reaches the document.
        const QString delimiter = mDel.isEmpty() ? QStringLiteral("\t") : mDel;
        // The Base64 is the second field after splitting at the delimiter. A linked picture has no
        // such field, so the bytes are empty, no type is found and the PNG below is used.
        const QByteArray bytes = fw::decodeBase64(mFID.section(delimiter, 1, 1));
        const QString type = pictureType(bytes);
        if (!type.isEmpty())
            return QStringLiteral("data:") + type + QStringLiteral(";base64,") + fw::encodeBase64(bytes);
    }
    // Reached for the linked form and for embedded bytes of another type; the data is then encoded
    // anew from mPicture.
    return QStringLiteral("data:image/png;base64,") + fw::encodeBase64(fw::Picture(mPicture).toPNG());
}

namespace {

void writeImage(OStream& stream, const NodePicture& node, bool scale, const QString& reference) {
    // Both sizes must be at least 1 because the matrix divides by them. The two export methods
    // return before this for a null or empty picture.
    const int w = node.mPicture.width(), h = node.mPicture.height();
    const std::int64_t x = node.left + node.mLeft, y = node.top + node.yImage;
    QString line = QStringLiteral("<image");
    if (!scale)
        line += QStringLiteral(" x=\"") + SvgText::integer(x) + QStringLiteral("\" y=\"") + SvgText::integer(y) +
                QLatin1Char('"');
    line += QStringLiteral(" width=\"") + SvgText::integer(w) + QStringLiteral("\" height=\"") + SvgText::integer(h) +
            QLatin1Char('"');
    // The width and height attributes stay at the picture's own size and the matrix does the
    // scaling, so its last two numbers carry the position. Writing x and y as attributes too would
    // shift the image twice. A 200 × 100 picture shown at 50 × 25 gets the factors 0.25 and 0.25.
    if (scale)
        line += QStringLiteral(" transform=\"matrix(") + SvgText::real(double(node.mWidth) / w) +
                QStringLiteral(" 0 0 ") + SvgText::real(double(node.mHeight) / h) + QLatin1Char(' ') +
                SvgText::integer(x) + QLatin1Char(' ') + SvgText::integer(y) + QStringLiteral(")\"");
    stream.Writeln(line + QStringLiteral(" xlink:href=\"") + SvgText::escaped(reference) + QStringLiteral("\"/>"));
}

} // namespace

void NodePicture::ExportSVGImage(OStream& stream, bool scale, std::int64_t) {
    if (mPicture.isNull() || mPicture.width() < 1 || mPicture.height() < 1)
        return;
    writeImage(stream, *this, scale, SVGImageReference(true));
}

void NodePicture::ExportSVGImage1(OStream& stream, bool scale, std::int64_t) {
    if (mPicture.isNull() || mPicture.width() < 1 || mPicture.height() < 1)
        return;
    writeImage(stream, *this, scale, SVGImageReference(false));
}

void NodeGraph::ExportSVGImage(OStream& stream, bool, std::int64_t index) {
    std::int64_t dy = 0;
    const std::int64_t dx = ImageOffset(dy);
    // Moved for the writing only: the net is the same after an export.
    struct Back {
        Graph& chart;
        std::int64_t dx, dy;
        ~Back() { chart.Offset(-dx, -dy); }
    };
    // The chart writes itself at its own coordinates, so it is moved to the node's image area
    // first. Back is created only after this move, so its destructor undoes a shift that has
    // really happened, also when ExportSVG leaves by an exception.
    mGraph->Offset(dx, dy);
    const Back back{*mGraph, dx, dy};
    mGraph->ExportSVG(stream, index);
}

} // namespace tv
