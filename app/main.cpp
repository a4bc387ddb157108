// The program's entry: the framework's run time, the application object with
// its version data and menu bar, then the event loop, whose Open event runs
// the start-up and whose Open-document events open the files named on the
// command line. While the program runs, a second start hands the files it
// was given to it and ends (one program per user), also when the running
// one is too busy to answer. The end of the desktop session asks as Quit
// does, and a SIGTERM, SIGHUP, SIGINT, SIGQUIT or any other signal that would
// end the program ends it as Quit does, asking nothing, at whatever moment it
// comes (also before the windows are made, or while a start hands its files
// over): with status 0; a lost display keeps the unsaved work on its way out.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/App.h"
#include "app/InstallWindows.h"
#include "framework/core/FileHandles.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Application.h"
#include "framework/gui/DesktopFont.h"
#include "framework/gui/SingleInstance.h"
#include "util/FileTypes.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace {

// Hands the framework's application events to the system's application object.
class TavroApplication : public fw::Application {
public:
    using fw::Application::Application;

    void Event_Open() override { tv::App().Event_Open(); }
    void Event_OpenDocument(const QString& path) override {
        tv::App().Event_OpenDocument(fw::FolderItem::fromNativePath(path));
    }
    void Event_OpenDocuments(const QStringList& paths) override { tv::App().OpenDocuments(paths); }
    void Event_Close() override { tv::App().Event_Close(); }
    void Event_Terminate() override { tv::App().KeepUnsavedWork(); }
    void Event_EnableMenuItems() override { tv::App().Event_EnableMenuItems(); }
    bool Event_UnhandledException(const fw::RuntimeException& e) override {
        return tv::App().Event_UnhandledException(e);
    }
};

// Answers --help and --version before any window system is asked for, so
// that both work without a display; true when one was answered.
bool answerInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--version" || a == "-v") {
            std::printf("%s\n", qPrintable(tv::VersionU::gPackageInfo));
            return true;
        }
        if (a == "--help" || a == "-h") {
            std::printf("Usage: tavro [file or folder]...\n"
                        "Opens each file in the window of its kind (grid, grid collection, net,\n"
                        "document, script, or plain text) and each folder as a collection of the\n"
                        "grids it holds.\n"
                        "\n"
                        "  -h, --help     show this text and end\n"
                        "  -v, --version  show the version and end\n");
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (answerInfoOption(argc, argv))
        return 0;
    // From here on a signal that would end the program is its own: one that
    // comes while the start gets ready ends it as soon as it can, with 0
    // (nothing is open yet to keep).
    fw::Application::catchEndingSignals();
    // Every window of a file holds descriptors: the most the system lets
    // this program have, not the usual 1,024 of a shell's soft limit.
    fw::FileHandles::raiseLimit();
    // High-resolution drawing is Qt 6's default. The arguments as given are
    // kept: the application takes Qt's own out of them.
    const std::vector<char*> given(argv, argv + argc + 1);
    const int givenCount = argc;
    auto made = std::make_unique<TavroApplication>(argc, argv);
    // A desktop font larger than the program's own scales every window
    // whole: the application is made again under that scale.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double scale = fw::desktopFontScale(QGuiApplication::font(), screen->logicalDotsPerInchY());
        if (scale > 1 && !fw::Application::terminationSignalled()) {
            made.reset();
            argc = givenCount;
            std::copy(given.begin(), given.end(), argv);
            {
                const fw::DesktopFontScaling scaled(scale);
                made = std::make_unique<TavroApplication>(argc, argv);
            }
            fw::keepMenusAtDesktopSize(scale);
        }
    }
    TavroApplication& app = *made;
    if (fw::Application::terminationSignalled())
        return 0;
    fw::SingleInstance instance(QStringLiteral("tavro"));
    instance.giveUpWhen(fw::Application::terminationSignalled);
    const auto started = instance.start(fw::Application::documentArguments(),
                                        [](const QStringList& paths) { tv::App().OpenHandedOver(paths); });
    // A signal during the hand-over: the socket, when this start already
    // listens at it, goes with `instance`.
    if (started == fw::SingleInstance::Outcome::HandedOver || started == fw::SingleInstance::Outcome::GivenUp ||
        fw::Application::terminationSignalled())
        return 0;
    // A running program that does not answer (held by a disk that does not
    // answer, say) took nothing: this start runs on its own, and says so.
    const bool unanswered = started == fw::SingleInstance::Outcome::Unanswered;
    if (unanswered)
        std::fputs("Tavro is running but did not answer in time: this start runs on its own.\n", stderr);
    tv::FileTypes::Register();
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola"));
    QApplication::setApplicationVersion(tv::VersionU::gLongVersion);
    // The desktop ties the windows to the menu entry tavro.desktop and its
    // icon; the windows' own icon comes once the start window has painted.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavro"));
    // A hidden start window comes back when the last visible window closes.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { tv::App().Event_LastWindowClosed(); });
    tv::InstallWindows();
    tv::App().InstallMenuBar();
    tv::App().RegisterOpeners();
    // The desktop's logout asks as Quit does; a SIGTERM (or another signal
    // that would end it) ends the program as Quit does without asking, the unsaved work kept
    // (KeepUnsavedWork) and the instance's socket removed as main returns.
    app.takePartInSessionEnd();
    if (unanswered)
        QTimer::singleShot(0, &app, [] {
            tv::GeneralU::ShowAlert(
                QStringLiteral("Tavro is already running but did not answer"),
                QStringLiteral("The Tavro that runs did not answer within a few seconds (it may be waiting for a disk "
                               "that does not answer). This start runs on its own: the files given to it open here, "
                               "and later starts still go to the other."),
                nullptr);
        });
    return app.run();
}
