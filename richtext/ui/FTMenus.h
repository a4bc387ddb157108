#pragma once
// Two small helpers of the formatted-text windows: a menu item appended with
// a tag, and the high-resolution scale factor of a drawing or a window.
//
//   modExtends::AddItemAndTag(menu, "Heading", 3);   // the new last item's tag is 3
#include <QString>
#include <QVariant>

class QWidget;

namespace fw {
class Graphics;
class MenuItem;
} // namespace fw

namespace tv {

namespace modExtends {
// Appends a new item with the text as the menu's last child and sets its tag.
void AddItemAndTag(fw::MenuItem& menu, const QString& text, const QVariant& tag);
} // namespace modExtends

namespace modHiDPT {
// The device pixel ratio of what the graphics draw on, or of the window.
double ScalingFactor(fw::Graphics& g);
double ScalingFactor(const QWidget& window);
} // namespace modHiDPT

} // namespace tv
