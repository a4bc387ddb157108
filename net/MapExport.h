#pragma once
// A net as a picture and as an HTML image map.
//
//   QImage shot = tv::MapExport::MakePicture(*net, true, 2.0);   // the selection at twice the size
//   QString html = tv::MapExport::MakeWebMap(*net, "Plan", 0);
#include <cstdint>

#include <QImage>
#include <QString>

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

} // namespace tv::MapExport
