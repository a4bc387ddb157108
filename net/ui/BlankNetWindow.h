#pragma once
// A net window with an empty net, so that File › New › Net and the start
// window have a window to open before the net editor exists. It holds an
// empty net on a blank canvas and cannot read net texts: opening a net file
// still falls back to a plain text window. The net editor replaces it by
// setting MapWindow::Construct to its own window.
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
    class Net;
    class NetCanvas;
    std::unique_ptr<NetCanvas> mCanvas;
};

} // namespace tv
