#pragma once
// SVG pictures drawn through a Graphics: what is drawn keeps its form, texts
// as texts and shapes as shapes, one unit a point (72 per inch).
//
//   fw::saveSVG(path, 400, 300, "Plan", [&](fw::Graphics& g) { paintNet(g); });
#include <functional>

#include <QByteArray>
#include <QString>

namespace fw {

class Graphics;

// The SVG text of a picture of width × height units (each at least 1) that
// `paint` draws from 0, 0; the title names the picture.
QByteArray svgPicture(int width, int height, const QString& title, const std::function<void(Graphics&)>& paint);
// The same picture written to the file, replacing it whole (a temporary
// file, then a rename); IOException when it cannot be written.
void saveSVG(const QString& path, int width, int height, const QString& title,
             const std::function<void(Graphics&)>& paint);

} // namespace fw
