// The net as a picture and as an HTML image map.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "framework/core/BandIndex.h"
#include "framework/core/Graphics.h"
#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "framework/core/VectorPicture.h"
#include "net/MapExport.h"

#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv::MapExport {

std::optional<fw::Picture> O2DPicture(Map& net, bool selectedOnly, double scale) {
    const bool selection = selectedOnly && net.AnySelected();
    const double s = std::abs(scale);
    if (!(s > 0) || !std::isfinite(s))
        return std::nullopt;
    fw::Ref<Map> copy;
    if (selection)
        copy = net.MakeSelectedMap();
    Map& shown = copy ? *copy : net;
    cRect box;
    shown.SurroundRect(&box, false);
    const double w = std::trunc(double(box.width) * s), h = std::trunc(double(box.height) * s);
    // Checked before anything is allocated: a net spread far apart makes no giant picture.
    if (!(w >= 1 && h >= 1) || w * h > double(kMaxPicturePixels))
        return std::nullopt;
    std::shared_ptr<fw::Group2D> group;
    try {
        group = shown.O2D();
    } catch (const NetException&) {
        return std::nullopt;
    }
    // The group carries its members: scaled about the net's origin, then
    // moved so that the surrounding rectangle's corner is the picture's 0, 0.
    group->setScale(group->scale * s);
    group->setX(group->x - double(box.left) * s);
    group->setY(group->y - double(box.top) * s);
    if (scale < 0) {
        fw::Picture vector(int(w), int(h), 0);
        vector.setObjects(group);
        return vector;
    }
    fw::Picture picture(int(w), int(h), 32);
    QPainter painter(&picture.graphics());
    painter.setRenderHint(QPainter::Antialiasing);
    fw::renderObject(painter, *group);
    return picture;
}

namespace {

// The net (its selection when asked) painted at scale 1 from the corner of
// the surrounding rectangle of its nodes onto the device made for that
// rectangle's size; false, nothing made, when that is no size or more than
// kMaxPicturePixels.
bool paintAtScaleOne(Map& net, bool selection, const std::function<QPaintDevice&(int, int)>& device) {
    cRect box;
    net.SurroundRect(&box, selection);
    const double w = double(box.width), h = double(box.height);
    if (!(w >= 1 && h >= 1) || w * h > double(kMaxPicturePixels))
        return false;
    QPainter painter(&device(int(w), int(h)));
    {
        // The graphics gives the painter back (its saved state restored)
        // before the painter ends.
        fw::Graphics g(&painter, int(box.width), int(box.height));
        net.PaintMap(g, selection ? 2 : 1, box.width, box.height, box.left, box.top);
    }
    painter.end();
    return true;
}

} // namespace

std::optional<fw::Picture> MakePicture(Map& net, bool selectedOnly, double scale) {
    const bool selection = selectedOnly && net.AnySelected();
    if (scale == 0 || !std::isfinite(scale))
        scale = 1;
    // Other scales go through the net's vector picture.
    if (scale != 1)
        return O2DPicture(net, selection, scale);
    QImage picture;
    if (!paintAtScaleOne(net, selection, [&picture](int w, int h) -> QPaintDevice& {
            picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            return picture;
        }))
        return std::nullopt;
    return fw::Picture(picture);
}

std::optional<Drawing> MakeDrawing(Map& net, bool selectedOnly) {
    Drawing drawing;
    if (!paintAtScaleOne(net, selectedOnly && net.AnySelected(), [&drawing](int w, int h) -> QPaintDevice& {
            drawing.size = QSize(w, h);
            return drawing.commands;
        }))
        return std::nullopt;
    return drawing;
}

namespace {

// A PNG at the lowest compression level that still compresses: a net's
// picture is mostly flat colour, which the fast level packs almost as well,
// and a page's large picture is encoded several times faster. An opaque
// picture goes to the writer that stores each row as its difference from
// the one above, which packs a drawing's repeated rows faster still. JPEG
// keeps its default quality.
QByteArray encoded(const QImage& picture, const char* format) {
    if (picture.isNull())
        return {};
    if (picture.format() == QImage::Format_RGB32 && qstrcmp(format, "PNG") == 0)
        return fw::Picture::opaquePNG(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool png = qstrcmp(format, "PNG") == 0;
    if (!picture.save(&buffer, format, png ? 85 : -1))
        return {};
    return bytes;
}

} // namespace

QByteArray MakePNGStr(Map& net) {
    const std::int64_t w = net.width, h = net.height;
    if (w <= 0 || h <= 0 || double(w) * double(h) > double(kMaxPicturePixels))
        return {};
    // Opaque (painted over white), so without an alpha channel: a quarter
    // less for the PNG writer to filter and pack. Drawn a band of rows at a
    // time, each band the net seen through a window that far down: a page's
    // large picture is never held whole (no tens of megabytes to allocate
    // and fault in), and the bands above are packed while the next is drawn.
    // A chart draws all its texts in every band: each is shaped once, in
    // the first band, and drawn from its glyphs in the others (the net keeps
    // the shapes of what it draws).
    // A chart's many items are filed by their rows in the first band, and
    // each band visits only those that reach it.
    fw::BandIndexes bands;
    return fw::Picture::opaquePNG(int(w), int(h), [&net, &bands, w](QImage& band, int top) {
        const int rows = band.height();
        band.fill(Qt::white);
        QPainter painter(&band);
        fw::Graphics g(&painter, int(w), rows);
        const fw::Graphics::BandIndexesLent filed(g, bands);
        g.setShownRows(0, rows);
        net.PaintMap(g, 1, w, rows, 0, top);
    });
}

double FittingScale(std::int64_t width, std::int64_t height, double scale) {
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    const double w = double(std::max<std::int64_t>(width, 1)), h = double(std::max<std::int64_t>(height, 1));
    // Truncated to whole pixels, the picture must still fit.
    scale = std::min(scale, std::sqrt(double(kMaxPicturePixels) / (w * h)));
    while (std::trunc(w * scale) * std::trunc(h * scale) > double(kMaxPicturePixels))
        scale *= 0.99;
    return scale;
}

QByteArray MakeImageStr(Map& net, const QString& kind, double scale, bool selectedOnly) {
    const bool png = fw::sameText(kind, QStringLiteral("png"));
    const bool jpg = fw::sameText(kind, QStringLiteral("jpg"));
    if (fw::sameText(kind, QStringLiteral("svg")))
        return net.ExportStr(QStringLiteral("SVG"), selectedOnly).toUtf8();
    if (!png && !jpg)
        return {};
    const bool selection = selectedOnly && net.AnySelected();
    cRect box;
    net.SurroundRect(&box, selection);
    const std::optional<fw::Picture> picture = MakePicture(net, selectedOnly, FittingScale(box.width, box.height, scale));
    return picture ? encoded(picture->image(), png ? "PNG" : "JPG") : QByteArray();
}

namespace {

// A note the page may follow: a relative address or an http, https, mailto
// or file one; never a script.
bool isPageLink(const QString& note) {
    // A colon after a "/", "?" or "#" belongs to a relative address.
    const qsizetype colon = note.indexOf(u':');
    qsizetype path = note.size();
    for (const QChar c : {QChar(u'/'), QChar(u'?'), QChar(u'#')})
        if (const qsizetype at = note.indexOf(c); at >= 0)
            path = std::min(path, at);
    if (colon < 0 || colon > path)
        return true;
    const QString scheme = note.left(colon).trimmed().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
}

QString attribute(const QString& name, const QString& value) {
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + SvgText::escaped(value) + QLatin1Char('"');
}

} // namespace

void MakeWebMap(Map& net, OStream& stream, const QString& name, std::int64_t targetKind) {
    stream.Writeln(QStringLiteral("<!-- This is the client side image map -->"));
    stream.Writeln(QStringLiteral("<map") + attribute(QStringLiteral("name"), name) + QLatin1Char('>'));
    for (qsizetype i = 0; i < net.Nodes.count(); ++i) {
        const Node& n = *net.Nodes[i];
        if (n.note.isEmpty() || n.IsSpecial() || !isPageLink(n.note))
            continue;
        QString target;
        if (targetKind == 1)
            target = name;
        else if (targetKind == 2)
            target = name + QLatin1Char('.') + QString::number(i);
        QString line = QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\"")
                           .arg(n.left)
                           .arg(n.top)
                           .arg(n.left + n.width)
                           .arg(n.top + n.height) +
                       attribute(QStringLiteral("href"), n.note);
        if (!target.isEmpty())
            line += attribute(QStringLiteral("target"), target);
        stream.Writeln(line + QLatin1Char('>'));
    }
    stream.Writeln(QStringLiteral("</MAP>"));
    stream.Writeln(QString());
    stream.Writeln(QStringLiteral("<!-- This is the image -->"));
    stream.Writeln(QStringLiteral("<img") + attribute(QStringLiteral("src"), name + QStringLiteral(".png")) +
                   attribute(QStringLiteral("usemap"), QLatin1Char('#') + name) +
                   QStringLiteral(" width=\"%1\" height=\"%2\">").arg(net.width).arg(net.height));
    stream.Flushln(true);
}

} // namespace tv::MapExport
