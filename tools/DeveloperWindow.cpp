// The developer's windows in their least form: titled, shown when made.
#include "tools/DeveloperWindow.h"

namespace tv {

DeveloperWindow::DeveloperWindow(const QString& title, int width, int height)
    : fw::Window(fw::WindowKind::Document, width, height) {
    setTitle(title);
    setResizable(true);
}

RacerClient::RacerClient() : DeveloperWindow(QStringLiteral("Reasoner"), 560, 400) { showWindow(); }

O2DWindow::O2DWindow() : DeveloperWindow(QStringLiteral("Vector picture"), 600, 460) { showWindow(); }

} // namespace tv
