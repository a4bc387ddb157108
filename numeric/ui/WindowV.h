#pragma once
// The developer's test window of the Voronoi diagram: a canvas, eight test
// buttons in a row under it ("Test8" at the left, "Test1" at the right next
// to the "Dump" box) and the box that sends each diagram's text to the log.
// Constructing it opens it; the application's "DebugA" command makes one.
#include <array>

#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class PushButton;
} // namespace fw

namespace tv {

class VCanvas;

class WindowV : public fw::Window {
public:
    WindowV();

    VCanvas* can;
    // The control array of test buttons, by index ("Test1" is index 0).
    std::array<fw::PushButton*, 8> TestBut{};
    fw::CheckBox* CheckBox1;

    // Runs the test named by the pressed button's caption.
    void TestBut_Action(int index);
};

} // namespace tv
