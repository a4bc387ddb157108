#pragma once
// The net document. So far only the setting that every net drawing and the
// report streams read: whether nets are painted in black and white.
namespace tv {

class Map {
public:
    // Nets are painted in greys: text colours become their grey equivalents.
    static inline bool gBW = false;
};

} // namespace tv
