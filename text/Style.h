#pragma once
// A net node type, as far as the report streams read it: its text flags
// (bit value 1 bold, 2 italic), text size in points, font (a name or a
// comma-separated list) and text colour.
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

namespace tv {

// Nets are painted in greys: while one net is painted, printed or exported in
// black and white this is set, and the node types' colours read as greys. The
// net model knows the flag as Map::gBW (net/Map.h); it is kept here, with the
// types that read it, so that the report streams need no net.
inline bool gMapBW = false;

class Style : public fw::Object {
public:
    QString className() const override { return QStringLiteral("Style"); }

    std::int64_t state = 0;
    std::int64_t size = 10;
    QString font;
    // The colour the type was given; read it through text().
    fw::Color textColor;

    // The text colour to draw with: its grey (each channel the integer mean of
    // the three) while nets are painted in black and white (gMapBW).
    fw::Color text() const;
};

} // namespace tv
