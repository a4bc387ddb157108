// The main of every test program. Its application follows the library the
// tests link: a QGuiApplication (fonts and pictures, no windows) for the
// framework's core and the system's lower libraries; a QApplication for
// windows (TAVRO_TEST_WIDGETS); and for the system's windows, also what the
// window library installs for the code below it (TAVRO_TEST_WINDOWS).
#include <gtest/gtest.h>

#ifdef TAVRO_TEST_WIDGETS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#ifdef TAVRO_TEST_WINDOWS
#include "app/InstallWindows.h"
#endif

namespace {
#ifdef TAVRO_TEST_WIDGETS
using TestApplication = QApplication;
#else
using TestApplication = QGuiApplication;
#endif
} // namespace

int main(int argc, char** argv) {
    // Tests run without a display: make test sets QT_QPA_PLATFORM=offscreen,
    // and a direct run of a test binary gets the same default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("TavroTests"));
#ifdef TAVRO_TEST_WINDOWS
    tv::InstallWindows();
#endif
    return RUN_ALL_TESTS();
}
