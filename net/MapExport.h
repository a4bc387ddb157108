#pragma once
// A net as a picture and as an HTML image map.
//
//   auto shot = tv::MapExport::MakePicture(*net, true, 2.0);   // the selection at twice the size
//   tv::MapExport::MakeWebMap(*net, stream, "Plan", 0);     // the map's lines
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

#include "framework/core/Picture.h"

namespace tv {
class Map;
class OStream;
}

namespace tv::MapExport {

// The largest picture made, in pixels.
constexpr std::int64_t kMaxPicturePixels = 64 * 1024 * 1024;

// The most a net's vector picture draws. A net spread over more units than
// kMaxVectorArea is one the largest picture would show at an eighth of its
// size or less, where its pen rings and dashes (one unit apart, their count
// from the file) merge into each other; past kMaxVectorShapes shapes it is
// not a drawing anyone made. Either is refused in words (NetException).
constexpr std::int64_t kMaxVectorArea = 64 * kMaxPicturePixels;
constexpr std::int64_t kMaxVectorShapes = 1000000;

// A picture of the net (of the selected nodes when asked and any is
// selected) at the scale: at exactly 1 painted, white where nothing is
// drawn, the surrounding rectangle of the nodes (8 × 8 for none); at any
// other scale O2DPicture (a vector picture for a scale below 0). A scale of
// 0, infinite or not a number draws at 1. Nothing when it would hold more than
// kMaxPicturePixels (checked before anything is allocated).
std::optional<fw::Picture> MakePicture(Map& net, bool selectedOnly, double scale);

// The net's own drawing: what MakePicture paints at scale 1, recorded as
// paint commands, not pixels (the white under it left out), and the size
// of the picture it makes. It costs what the net draws, whatever its size.
// Nothing when MakePicture at 1 would give nothing.
struct Drawing {
    QPicture commands;
    QSize size;
};
std::optional<Drawing> MakeDrawing(Map& net, bool selectedOnly);

// The net (the selection when asked and any is selected) through its vector
// picture at the scale's absolute value: the net's Group2D scaled and moved
// so that the surrounding rectangle of its nodes, times the scale and
// truncated, is the picture. A negative scale gives a vector picture
// (depth 0) holding that group; any other an opaque raster picture drawn
// from it over white. Nothing for a scale of 0 or not a number, a picture
// of more than kMaxPicturePixels or a net its vector picture refuses.
std::optional<fw::Picture> O2DPicture(Map& net, bool selectedOnly, double scale);

// The HTML client-side image map of the net, written through Writeln and
// ended by Flushln: one area per node that has a note and is not special,
// the note as the link when it is relative or an http, https, mailto or
// file address (else no area), the target by kind (0 none, 1 the name, 2
// the name, "." and the node's index), every value escaped; then "</MAP>",
// an empty line and the image of the name's PNG at the net's size.
void MakeWebMap(Map& net, OStream& stream, const QString& name, std::int64_t targetKind);

// The whole net painted at scale 1 from its origin (net point 0, 0 at the
// top left) into a picture of the net's own width × height, as the bytes of
// a PNG file; "" for a net of no size or one too large to hold.
QByteArray MakePNGStr(Map& net);

// The net as picture data: "svg" its SVG document (Map::ExportStr, the scale
// not used), "png" and "jpg" the PNG or JPEG file bytes of MakePicture at the
// scale; "" for any other kind. A scale that would make more than
// kMaxPicturePixels is brought down to the largest that fits.
QByteArray MakeImageStr(Map& net, const QString& kind, double scale, bool selectedOnly);

// The scale MakeImageStr draws a box of width × height at.
double FittingScale(std::int64_t width, std::int64_t height, double scale);

} // namespace tv::MapExport
