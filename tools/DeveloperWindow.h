#pragma once
// The developer's windows. A menu item bearing the window's command name opens
// one (the shipped menu bar carries none of those names); making a window
// opens it on screen.
//
// Each is so far its least form: a titled document window that opens when
// made. The tool behind each window completes its class; the classes here
// share one base because, until then, they differ only in their titles.
//
//   new tv::O2DWindow;   // on screen, titled "Vector picture"
#include <QString>

#include "framework/gui/Window.h"

namespace tv {

class DeveloperWindow : public fw::Window {
protected:
    // A resizable document window of that title and content size, not yet shown.
    DeveloperWindow(const QString& title, int width, int height);
};

// The reasoner client.
class RacerClient : public DeveloperWindow {
public:
    RacerClient();
};

// The vector picture window.
class O2DWindow : public DeveloperWindow {
public:
    O2DWindow();
};

} // namespace tv
