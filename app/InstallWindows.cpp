// What the window library installs for the code below it.
#include "app/InstallWindows.h"

#include "app/App.h"
#include "app/ManagerWindow.h"
#include "app/WindowEditLocks.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Accessibility.h"
#include "framework/core/DiskWorker.h"
#include "framework/gui/DiskWaitBox.h"
#include "framework/gui/Printing.h"
#include "framework/gui/SystemSpeaker.h"
#include "framework/gui/Window.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/ui/MapWindowHandle.h"
#include "server/cServerSocket.h"
#include "util/Openers.h"
#include "script/ScriptRunning.h"
#include "text/ui/EditPane.h"
#include "text/ui/LogWindows.h"
#include "text/ui/TWindowStream.h"
#include "text/ui/WindowDialogs.h"
#include "util/GeneralU.h"
#include "util/KeptWorkStore.h"
#include "util/OwnFileSave.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/RunningWork.h"

namespace tv {

void InstallWindows() {
    // From now on the settings the lower code reads are the application object's.
    App();
    // Through App() at the time of the opening: the application object may
    // be replaced by a copy (tests do).
    Openers::RegisterFile([](const fw::FolderItem& file, OpenSource source) { App().OpenFile(file, source); });
    SharedDialogs::Install(std::make_unique<WindowDialogs>());
    // Save As runs from the front window: a file another window shows is
    // not taken.
    SharedDialogs::HeldElsewhere = [](const QString& path) -> QString {
        // The chooser answers the events anyway: the looks at the windows'
        // files, which may lie on a disk that does not answer, go to a worker.
        const fw::DiskWorker::Scope offThread;
        fw::Window* holder = TavroApp::WindowShowing(fw::FolderItem::fromNativePath(path));
        return holder && holder != fw::Window::frontWindow() ? holder->title() : QString();
    };
    // A disk that stops answering holds a worker, never the windows: the
    // writes of whole files go to one under the box with Stop.
    fw::DiskWaitBox::install([] { return RunningWork::boxAfterMs(); });
    // Each window marks the file it holds for editing for other programs.
    WindowEditLocks::Install();
    // A save tells a screen reader where the file went, as the title's mark
    // of changes goes.
    // A file the user saves into a folder of kept work is theirs: no later
    // start takes it for a keep.
    FileU::OwnFileSave::savedIn = [](const fw::FolderItem& file, QWidget* window) {
        KeptWorkStore(App().FDoc).MarkOwn(file);
        fw::announce(window, QStringLiteral("Saved %1 in %2").arg(file.name(), file.parent().nativePath()));
    };
    // Documents read their selection aloud through the system's speaker.
    fw::setSpeaker(fw::makeSystemSpeaker());
    GridWindowInterface::Construct = [](const fw::Ref<Grid>& grid) -> fw::Ref<GridWindowInterface> {
        return GridWindow::New(grid);
    };
    // The address only while the server runs: a grid page never starts it.
    GridU::gServerAddress = []() -> QString {
        const ManagerWindow* manager = App().mManager;
        if (!manager || !manager->itsServerSocket || !manager->itsServerSocket->IsListening())
            return QString();
        return App().GetTavroServeURI(false);
    };
    GridU::gServerLog = [](const QString& text) {
        const ManagerWindow* manager = App().mManager;
        if (manager && manager->itsServerSocket)
            manager->itsServerSocket->Log(text, true);
    };
    // Analysis pictures open in the net window installed at the time.
    MapWindowHandle::Install();
    // The page outlines of the net canvas: the stored page setup, never the
    // dialog (they are drawn while painting).
    MapU::gPageSize = [] {
        try {
            fw::PrinterSetup setup;
            setup.setSetupString(App().StoredPageSetup());
            return QSizeF(setup.pageWidth(), setup.pageHeight());
        } catch (const fw::XMLException&) {
            return QSizeF();
        }
    };
    // Analysis reports open in a new formatted-text document window.
    GeneralU::gReportWindowMaker = [](const QString& title, const QString& format, std::int64_t capacity) {
        return fw::Ref<OStream>(FWindowStream::create(title, format, capacity));
    };
    // The text window's Execute runs its text as the script window does.
    EditPane::runScript = [](const QString& name, const QString& source) { RunScriptStoppably(name, source); };
    GeneralU::gLogWindowMaker = [] {
        const fw::Ref<TWindowStream> log = TWindowStream::create(QStringLiteral("Log"), QStringLiteral("-0"), 1000);
        // The log is the program's output, not a text of the user's.
        if (TextWindow* window = log->window()) {
            window->AsksToSave = false;
            // Named as what it holds, where a reader would say "Text".
            window->txt()->setSpokenName(QStringLiteral("Log"));
            LogWindows::Remember(window);
            // Beside the window whose work it shows (a script's), not over it.
            for (fw::Window* w : fw::Window::windows())
                if (w != window && w->isVisible() && w->kind() == fw::WindowKind::Document) {
                    ExtendsU::PlaceClearOf(window, w);
                    break;
                }
        }
        return fw::Ref<OStream>(log);
    };
}

} // namespace tv
