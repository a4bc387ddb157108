// The net window behind the models' interface.
#include "net/ui/MapWindowHandle.h"

#include "net/ui/MapCanvas.h"

namespace tv {

// The window must not be null, since its canvas is read here. The net is taken once and stays the
// same for the handle's life.
MapWindowHandle::MapWindowHandle(MapWindow* window)
    : window_(window), net_(window->itsMapCanvas().itsMap) {}

void MapWindowHandle::Install() {
    MapWindowInterface::Construct = []() -> fw::Ref<MapWindowInterface> {
        // The constructor hook is looked up at each call, so Install may run before it is set.
        MapWindow* window = MapWindow::Construct ? MapWindow::Construct() : nullptr;
        if (!window)
            return nullptr;
        // A window that its caller cannot reach would stay on the screen
        // half made: it goes with the failure.
        try {
            return fw::Ref<MapWindowHandle>::make(window);
        } catch (...) {
            // The handle's weak pointer never deletes the window, so it has to be deleted by hand
            // here.
            delete window;
            throw;
        }
    };
}

void MapWindowHandle::setTitle(const QString& title) {
    if (window_)
        window_->setTitle(title);
}

QString MapWindowHandle::Title() const { return window_ ? window_->title() : QString(); }

void MapWindowHandle::CenterPos() {
    if (window_)
        window_->itsMapCanvas().CenterPos();
}

void MapWindowHandle::Init() {
    if (window_)
        window_->Init();
}

// With onlyFurther, level 3 does nothing while level 4 is showing; without it, the split folds
// back to 3. Levels outside 0 to 5 are ignored.
void MapWindowHandle::SplitPosition(int level, bool onlyFurther) {
    if (window_)
        window_->SplitPosition(level, onlyFurther);
}

// The sizes are lower bounds: a net 1000 wide with minWidth 600 asks for 1016, capped at 32000.
// This can also move the canvas origin, so ShowMiddle belongs after it.
void MapWindowHandle::WindowSize(int minWidth, int minHeight) {
    if (window_)
        window_->WindowSize(minWidth, minHeight);
}

void MapWindowHandle::ShowMiddle() {
    if (window_)
        window_->ShowMiddle();
}

void MapWindowHandle::LinkShowManager() {
    if (window_)
        window_->LinkShowManager();
}

void MapWindowHandle::SetBackColor(std::uint32_t colour) {
    if (window_)
        window_->SetBackColor(colour);
}

void MapWindowHandle::FocusCanvas() {
    if (window_)
        window_->itsMapCanvas().setFocus();
}

void MapWindowHandle::ShowsChart(const QString& dataAt) {
    if (window_)
        window_->setAccessibleDescription(MapWindow::chartDescription(dataAt));
}

} // namespace tv
