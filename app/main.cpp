#include <QMainWindow>

#include "framework/gui/Application.h"

int main(int argc, char** argv) {
    // The framework's application object is the backstop that keeps exceptions
    // from crossing the event loop and tracks held keys.
    fw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola"));

    // Until the application object of the system exists, an empty main window
    // stands for it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavro"));
    window.resize(640, 400);
    window.show();
    return app.run();
}
