#pragma once
// What the models know of a net window: the analyses open their pictures in
// one through this interface, so that no model includes a window. The window
// library installs the factory (Construct, at start-up: InstallWindows);
// without it, as in the model library alone and its tests, no window opens
// and an analysis draws into a free-standing net.
//
//   if (auto w = tv::MapWindowInterface::Construct ? tv::MapWindowInterface::Construct() : nullptr)
//       w->setTitle("Display");   // w->itsMap() is the net its canvas shows
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/Ref.h"

namespace tv {

class Map;

class MapWindowInterface : public fw::Object {
public:
    // The net that the window's canvas made for itself when it opened; it
    // stays alive with this handle, also after the window has closed.
    virtual fw::Ref<Map> itsMap() = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual QString Title() const = 0;
    // The canvas's remembered click point to its middle.
    virtual void CenterPos() = 0;
    // Fits the canvas and refreshes the palettes from the net's types.
    virtual void Init() = 0;
    // Moves the splitter of the label and note editors (0 collapses them);
    // with onlyFurther nothing when it is already open that far.
    virtual void SplitPosition(int level, bool onlyFurther) = 0;
    // Sizes the window to show its whole net, at least minWidth by
    // minHeight, and shows the top-left of what the net draws; nothing
    // where there is no window to size.
    virtual void WindowSize(int minWidth, int minHeight) {
        (void)minWidth;
        (void)minHeight;
    }
    // Once the window is sized: a net larger than the window shows its
    // middle (where a plot drawn about the net's middle stands), one that
    // fits its top-left corner.
    virtual void ShowMiddle() {}
    // Shows the link-level controls when the net's links carry labels (its
    // first link's label is not empty), hides them otherwise.
    virtual void LinkShowManager() {}
    // The window's background in the colour (0xAARRGGBB), repainted.
    virtual void SetBackColor(std::uint32_t colour) { (void)colour; }
    // Gives the window's canvas the keyboard focus.
    virtual void FocusCanvas() {}
    // The window shows an analysis's chart: a screen reader is told where
    // its numbers stand as text (dataAt: the words that say so, after "Its
    // numbers are in").
    virtual void ShowsChart(const QString& dataAt) { (void)dataAt; }

    // Opens a new net window, shown; nil when none can be made. Empty until
    // the window library installs its own.
    static inline std::function<fw::Ref<MapWindowInterface>()> Construct;
};

} // namespace tv
