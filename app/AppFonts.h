#pragma once
// The application's three report fonts and the resolution of font lists.
// Start-up chooses the fonts; until then they hold the first candidate of
// each list, which the framework's font rule maps to an installed family
// when drawn.
#include <QString>

namespace tv::App {

inline QString Font = QStringLiteral("Arial");        // sans-serif: report headings
inline QString FontFW = QStringLiteral("Courier");    // monospace: report data, pane streams
inline QString FontSerif = QStringLiteral("Times");   // serif

// The first name of a comma-separated list that is an installed font, after
// "monospace", "sans-serif" and "serif" (any case) are replaced by FontFW,
// Font and FontSerif; Font when none is installed.
QString EnsureFont(const QString& fontList);

} // namespace tv::App
