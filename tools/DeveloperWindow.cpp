// The developer windows' shared base.
#include "tools/DeveloperWindow.h"

namespace tv {

DeveloperWindow::DeveloperWindow(const QString& title, int width, int height)
    : fw::Window(fw::WindowKind::Document, width, height) {
    setTitle(title);
    setResizable(true);
}

} // namespace tv
