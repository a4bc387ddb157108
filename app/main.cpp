#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola"));

    // Until the application object exists, an empty main window stands for it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavro"));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
