#pragma once
// Fonts. Sizes are points at 72 per inch, so one point is one pixel: fonts
// get pixel sizes (Qt on Linux would take points at 96 dpi). "System",
// "SmallSystem", an empty name and size 0 mean the platform default. Font
// names the system uses that Linux lacks map to installed DejaVu families:
//
//   sans serif (Helvetica, Arial, Geneva, Lucida Grande, Verdana, Tahoma…) → DejaVu Sans
//   serif (Times, Times New Roman, Georgia, Palatino, New York…)          → DejaVu Serif
//   fixed (Courier, Courier New, Monaco, Menlo, Andale Mono…)             → DejaVu Sans Mono
//
// An installed family is used as named; any other unknown name falls back
// to DejaVu Sans, so text metrics are the same on every machine with DejaVu.
#include <QFont>
#include <QString>

namespace fw {

// The installed family for a font name of the system.
QString fontFamily(const QString& name);
// The default size: 12 for "System" (and for an empty name), 10 for "SmallSystem".
int defaultFontSize(const QString& name = {});
// The largest pixel size a font gets.
inline constexpr int kMaxFontPixelSize = 2000;
// The pixel size a font of that name and size gets: the size rounded, from 1
// to kMaxFontPixelSize; the default size for 0, a negative size or NaN.
int fontPixelSize(const QString& name, double size);
// A font of that name and size in points at 72 dpi (0: the default size).
QFont makeFont(const QString& name, double size, bool bold = false, bool italic = false, bool underline = false);

} // namespace fw
