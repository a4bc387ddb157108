#pragma once
// The vector picture viewer: a canvas that shows one vector picture, and the
// buttons and boxes that try the converters on it ("Dump" and "SVG" write to
// the log window; "Test 1" to "Test 5" show the test pictures; "Grid" and
// "Bounds" lay a grid and the picture's box under it). "NewVector" opens it
// empty, the net canvas's "DebugE" on the net's vector picture. Making one
// opens it. "Print..." prints the picture as the canvas shows it from its
// origin, at one point a unit over as many pages as it takes; "Fit..."
// prints it on one page, scaled down where it is larger.
#include <cstdint>
#include <memory>

#include "framework/core/VectorPicture.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class PushButton;
} // namespace fw

namespace tv {

class O2DCanvas;

class O2DWindow : public fw::Window {
public:
    O2DWindow();
    // The viewer on the picture (the caller's, not a copy).
    explicit O2DWindow(std::shared_ptr<fw::Object2D> picture);

    O2DCanvas* itsO2DCanvas = nullptr;
    fw::PushButton* DumpPB = nullptr;
    fw::PushButton* SVGPB = nullptr;
    fw::PushButton* Test1PB = nullptr;
    fw::CheckBox* GridCB = nullptr;
    fw::PushButton* Test2PB = nullptr;
    fw::PushButton* Test3PB = nullptr;
    fw::PushButton* Test4PB = nullptr;
    fw::PushButton* Test5PB = nullptr;
    fw::CheckBox* BoundsCB = nullptr;

    void DoSVG();
    void DoDump();
    void DoTest(std::int64_t n);
    // Prints the picture (nothing without one), fitted on one page when asked.
    void DoPrint(bool fit);

protected:
    void Event_EnableMenuItems() override;
};

} // namespace tv
