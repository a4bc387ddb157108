#pragma once
// The integer rectangle on which the net model stands: nets, nodes, charts and
// drag feedback derive from it, and it serves as a free-standing bounding box
// and as the process-wide invalid area of nets. `active` is 0 for an empty
// rectangle.
#include <cstdint>

namespace tv {

class cRect {
public:
    cRect() = default;
    cRect(const cRect& other) = default;
    cRect& operator=(const cRect& other) = default;
    virtual ~cRect() = default;

    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t active = 0;
};

} // namespace tv
