#pragma once
// The base of the developer's windows: a resizable, titled document window.
// A menu item bearing a window's command name opens one (the shipped menu bar
// carries none of those names).
#include <QString>

#include "framework/gui/Window.h"

namespace tv {

class DeveloperWindow : public fw::Window {
protected:
    // A resizable document window of that title and content size, not yet shown.
    DeveloperWindow(const QString& title, int width, int height);
};

} // namespace tv
