#pragma once
// A net window with a blank canvas, so that File › New › Net, the start
// window and opening a net file have a window before the net editor exists.
// It holds a new net, or the net read from an opened file (not shown yet);
// a file that is no readable net says why and falls back to a plain text
// window. The net editor replaces it by setting MapWindow::Construct to its
// own window.
//
//   tv::BlankNetWindow::Install();            // at start-up, once
//   tv::MapWindow* w = tv::MapWindow::Construct();   // "Untitled", 500 × 400
#include <memory>

#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace fw {
class Canvas;
}

namespace tv {

class BlankNetWindow : public MapWindow {
public:
    BlankNetWindow();
    ~BlankNetWindow() override;

    // Makes MapWindow::Construct give a blank net window unless a net window
    // was installed already.
    static void Install();

    MapCanvas& itsMapCanvas() override;
    void Init() override {}
    void LinkShowManager() override {}
    void SplitPosition(int, bool) override {}
    void WindowSize(int minWidth, int minHeight) override;

private:
    class NetCanvas;
    std::unique_ptr<NetCanvas> mCanvas;
};

} // namespace tv
