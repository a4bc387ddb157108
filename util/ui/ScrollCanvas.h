#pragma once
// A drawn canvas that shows a larger picture from a scroll origin: oriX and
// oriY are the picture's coordinates at the canvas's top-left corner, so a
// picture point is a canvas point plus the origin. It adds nothing else; the
// net canvas and the vector-picture viewer are made on it.
#include <cstdint>

#include "framework/gui/Canvas.h"

namespace tv {

class ScrollCanvas : public fw::Canvas {
public:
    using fw::Canvas::Canvas;

    std::int64_t oriX = 0;
    std::int64_t oriY = 0;
};

} // namespace tv
