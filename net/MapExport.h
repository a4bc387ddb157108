#pragma once
// A net as a picture and as an HTML image map.
//
//   QImage shot = tv::MapExport::MakePicture(*net, true, 2.0);   // the selection at twice the size
//   QString html = tv::MapExport::MakeWebMap(*net, "Plan", 0);
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QImage>
#include <QString>

namespace fw {
class Graphics;
}

namespace tv {
class Map;
}

namespace tv::MapExport {

// The largest picture made, in pixels.
constexpr std::int64_t kMaxPicturePixels = 64 * 1024 * 1024;

// A picture of the net (of the selected nodes when asked and any is
// selected) at the scale, white where nothing is drawn; a null picture for
// an empty net or one too large to hold.
QImage MakePicture(Map& net, bool selectedOnly, double scale);

// An HTML client-side image map of the net: one area per node that has a
// note and is not special, the note as the link (only http, https, mailto
// and file links; every text escaped), the target by kind (0 none, 1 the
// name, 2 the name, "." and the node's index); then the image.
QString MakeWebMap(Map& net, const QString& name, std::int64_t targetKind);

// The whole net painted at scale 1 from its origin (net point 0, 0 at the
// top left) into a picture of the net's own width × height, as the bytes of
// a PNG file; "" for a net of no size or one too large to hold.
QByteArray MakePNGStr(Map& net);

// The net as picture data: "svg" its SVG text (the scale is not used; ""
// unless the window library installed SvgWriter), "png" and "jpg" the PNG or
// JPEG file bytes of MakePicture at the scale; "" for any other kind. A scale
// of 0, below 0 or not a number draws at 1; a scale that would make more
// than kMaxPicturePixels is brought down to the largest that fits.
QByteArray MakeImageStr(Map& net, const QString& kind, double scale, bool selectedOnly);

// The scale MakeImageStr draws a box of width × height at.
double FittingScale(std::int64_t width, std::int64_t height, double scale);

// SVG text of a picture of width × height that `paint` draws from 0, 0, named
// by the title; installed by the window library (SVG writing needs it).
inline std::function<QByteArray(int, int, const QString&, const std::function<void(fw::Graphics&)>&)> SvgWriter;

} // namespace tv::MapExport
