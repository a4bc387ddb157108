// The main of every test program. Its application follows the library the
// tests link: a QGuiApplication (fonts and pictures, no windows) for the
// framework's core and the system's lower libraries; a QApplication for
// windows (TAVRO_TEST_WIDGETS); and for the system's windows, also what the
// window library installs for the code below it (TAVRO_TEST_WINDOWS).
#include <gtest/gtest.h>

#ifdef TAVRO_TEST_WIDGETS
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#else
#include <QGuiApplication>
#endif

#ifdef TAVRO_TEST_WINDOWS
#include "app/InstallWindows.h"
#endif

namespace {
#ifdef TAVRO_TEST_WIDGETS
using TestApplication = QApplication;

// The application's modifier state is that of the last key or mouse event
// QTest sent, and the release of Shift in a Shift+key click still carries
// Shift: a test ending on one left Shift held for the next, which then read
// it from QGuiApplication::keyboardModifiers() (an RTF opened as plain
// text). Every test ends with the modifiers released.
class ReleaseModifiers : public ::testing::EmptyTestEventListener {
    // Takes the release, so that QTest has nothing to warn about.
    class Receiver : public QWidget {
        void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
    };
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        Receiver receiver;
        QTest::keyRelease(&receiver, Qt::Key_Shift, Qt::NoModifier);
    }
};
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
#ifdef TAVRO_TEST_WIDGETS
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseModifiers);
#endif
    return RUN_ALL_TESTS();
}
