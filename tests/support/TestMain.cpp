#include <gtest/gtest.h>

#include <QApplication>

#include "app/InstallWindows.h"

int main(int argc, char** argv) {
    // Tests run without a display: make test sets QT_QPA_PLATFORM=offscreen,
    // and a direct run of a test binary gets the same default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavroTests"));
    tv::InstallWindows();
    return RUN_ALL_TESTS();
}
