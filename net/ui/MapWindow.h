#pragma once
// The net window, as far as the application object's opening of nets needs
// it so far. The net editor builds the window and sets Construct; until then
// no net window can be made and nets open as plain text.
#include <functional>

#include "framework/gui/Window.h"

namespace tv {

class MapCanvas;

class MapWindow : public fw::Window {
public:
    // Visible when made, titled "Untitled", 500 by 400.
    MapWindow() : fw::Window(fw::WindowKind::Document, 500, 400) { setTitle(QStringLiteral("Untitled")); }

    virtual MapCanvas& itsMapCanvas() = 0;
    // Prepares the palettes and controls for the canvas's net.
    virtual void Init() = 0;
    // Shows or hides the link-level controls as the net needs them.
    virtual void LinkShowManager() = 0;
    // Moves the side panel's splitter: 0 closed … 3 down to the link-type
    // buttons; with onlyFurther nothing when already open that far.
    virtual void SplitPosition(int level, bool onlyFurther) = 0;
    // Sizes the window to show the net, at least minWidth × minHeight.
    virtual void WindowSize(int minWidth, int minHeight) = 0;

    // Makes a new net window; empty until the net editor exists.
    static inline std::function<MapWindow*()> Construct;
};

} // namespace tv
