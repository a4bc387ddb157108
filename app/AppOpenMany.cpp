// The files named on the command line, and those a second start hands over,
// opened one after another under the box with Stop: two thousand files held
// the program for minutes, its windows black, the web server and a signal
// unanswered. Past as many files as a collection's batch opens windows
// without asking, it asks first, in the batch's words of what the windows
// would take.
#include "app/App.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "app/ManagerWindow.h"
#include "document/ui/DocumentOpenProgress.h"
#include "framework/core/FileHandles.h"
#include "framework/core/MachineMemory.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/ManyWindows.h"

namespace tv {

namespace {

// An open of more files than this asks first.
constexpr qsizetype kFilesWithoutAsking = 200;
// How long the box is waited for to be on the screen once shown.
constexpr int kBoxMappedWithinMs = 1000;

int gOpenDocumentsBoxAfterMs = 1000;

// While an open of many files runs, what a second start hands over waits
// for its end: it never opens under the box of another.
bool gOpeningMany = false;

// The hand-overs of later starts not yet opened, oldest first, each the
// files of one start; an empty one brings the front window forward (a
// start that named no file).
QList<QStringList>& handedOverToOpen() {
    static QList<QStringList> waiting;
    return waiting;
}

void openTheNextHandedOver();

void openTheNextHandedOverLater() {
    if (!handedOverToOpen().isEmpty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), openTheNextHandedOver, Qt::QueuedConnection);
}

// The descriptors a window of a file takes at most, with the display's.
constexpr long kDescriptorsAWindow = 16;

// Whether another file of many may still open: a few descriptors before an
// open's own refusal would come, so that the rest are refused together.
bool roomForTheNextOfMany() {
    return fw::FileHandles::roomForAWindow(fw::FileHandles::kReserve + kDescriptorsAWindow);
}

// How many more files may open before the room is looked at again (a look
// reads the process's whole table of descriptors).
qsizetype filesBeforeTheNextLook() {
    const long limit = fw::FileHandles::limit();
    if (limit == LONG_MAX)
        return std::numeric_limits<qsizetype>::max();
    const long left = limit - fw::FileHandles::inUse() - fw::FileHandles::kReserve - kDescriptorsAWindow;
    return std::max<qsizetype>(0, left / kDescriptorsAWindow);
}

// At the process's limit of open files, the files of `paths` from `from` on
// are refused together, in one alert, rather than one alert each: a few
// descriptors before an open's own refusal would come, so that no file of
// them is refused alone first. True when they were.
bool refusedForWantOfFiles(const QStringList& paths, qsizetype from) {
    if (from >= paths.size() || roomForTheNextOfMany() ||
        App().WindowShowing(fw::FolderItem::fromNativePath(paths[from])))
        return false;
    QStringList names;
    for (qsizetype n = from; n < paths.size(); ++n)
        names << QFileInfo(paths[n]).fileName();
    TavroApp::RefuseForWantOfFiles(names);
    return true;
}

// At the limit of open files every hand-over still waiting is refused in
// the same alert as the files refused before it.
void refuseTheWaitingForWantOfFiles() {
    QList<QStringList>& waiting = handedOverToOpen();
    while (!waiting.isEmpty() && (waiting.first().isEmpty() || refusedForWantOfFiles(waiting.first(), 0)))
        waiting.removeFirst();
}

void bringTheFrontWindowForward(fw::Window* manager) {
    fw::Window* front = fw::Window::frontWindow();
    if (!front && manager && fw::Window::windows().contains(manager))
        front = manager;
    if (!front)
        return;
    if (!front->isVisible() || front->isMinimized()) {
        front->showWindow();
        return;
    }
    front->raise();
    front->activateWindow();
}

// The files in their order, as OpenDocuments opens them.
void openMany(const QStringList& paths) {
    const QScopedValueRollback<bool> opening(gOpeningMany, true);
    const auto open = [](const QString& path) { App().Event_OpenDocument(fw::FolderItem::fromNativePath(path)); };
    if (paths.size() <= 1) {
        if (!refusedForWantOfFiles(paths, 0))
            for (const QString& path : paths)
                open(path);
        return;
    }
    // Past the count that asks, the windows come to the front as one, at the
    // end: the box stays in front meanwhile, and each window's activation,
    // which walks the widgets of every window, costs nothing. A few files
    // open each in front as it comes.
    std::optional<fw::ActivationHold> hold;
    qsizetype next = 0;
    if (paths.size() > kFilesWithoutAsking) {
        if (refusedForWantOfFiles(paths, 0))
            return;
        hold.emplace();
        // The first file's window, drawn, tells what one window takes.
        ManyWindows::Measure measure;
        open(paths.first());
        next = 1;
        if (fw::Application::terminationSignalled())
            return;
        std::optional<std::int64_t> each = measure.eachWindowBytes();
        // The machine's free memory, or less when the process has a limit of
        // its own: the least.
        bool limited = false;
        std::optional<std::int64_t> free = fw::memoryRoom(&limited);
        if (TavroApp::OpenDocumentsMemorySeen)
            TavroApp::OpenDocumentsMemorySeen(each, free);
        const ManyWindows::Cost cost = ManyWindows::CostOf(paths.size(), each, free, limited);
        QString explanation = QStringLiteral("Each file opens in a window of its own.") + cost.words;
        if (cost.pastMemory)
            explanation += limited ? QStringLiteral(" That is more than the limit leaves it.")
                                   : QStringLiteral(" That is more than the machine has.");
        if (GeneralU::ShowConfirm(QStringLiteral("Open %1 files?").arg(paths.size()), explanation, nullptr,
                                  QStringLiteral("Open")) != 1) {
            measure.closeOpened();
            return;
        }
    }
    bool stopped = false;
    // Made at once, shown after its delay: a signal or a Quit that comes
    // before it shows stops the open the same way. Shown only at a poll,
    // between files, so that it never comes over a file's own question.
    fw::RunningBox box(QStringLiteral("Opening %1 files\u2026").arg(paths.size()), [&stopped] { stopped = true; },
                       fw::RunningBox::Bar::Shown);
    box.setObjectName(QStringLiteral("OpenFilesRunningBox"));
    box.showAfter(gOpenDocumentsBoxAfterMs, fw::RunningBox::ShowAt::Polls);
    // Files that may open before the room is looked at again.
    qsizetype sure = 0;
    for (qsizetype n = next; n < paths.size() && !stopped && !fw::Application::terminationSignalled(); ++n) {
        if (sure > 0) {
            --sure;
        } else {
            if (refusedForWantOfFiles(paths, n))
                break;
            sure = filesBeforeTheNextLook();
        }
        open(paths[n]);
        box.setProgress(int((n + 1) * 100 / paths.size()));
        const bool wasShown = box.isVisible();
        box.poll();
        // The window manager maps the box in its own time, and the next
        // file holds the events meanwhile: the box is drawn before the open
        // goes on.
        if (!wasShown && box.isVisible())
            fw::waitUntilOnScreen({&box}, kBoxMappedWithinMs);
    }
}

// Opens the first hand-over waiting as the command line's files open, then
// the next one in a later turn of the event loop.
void openTheNextHandedOver() {
    QList<QStringList>& waiting = handedOverToOpen();
    if (waiting.isEmpty())
        return;
    // Not inside an open that lets events through its box: once it is over.
    if (gOpeningMany || DocumentOpenProgress::whenTheOpenIsOver(openTheNextHandedOver))
        return;
    // The program is ending: nothing more opens on the way out.
    if (fw::Application::terminationSignalled() || fw::Application::isQuitting()) {
        waiting.clear();
        return;
    }
    // At the process's limit of open files every hand-over waiting is
    // refused in one alert.
    if (!roomForTheNextOfMany()) {
        refuseTheWaitingForWantOfFiles();
        // What is left first names a file shown already: it comes forward
        // below, as an open of it takes no file.
        if (waiting.isEmpty())
            return;
    }
    // The hand-over stays first while it opens, so that what is handed over
    // meanwhile waits behind it.
    const QStringList paths = waiting.first();
    const auto next = qScopeGuard([&waiting] {
        if (!waiting.isEmpty())
            waiting.removeFirst();
        // What its open refused at the limit, the rest are refused with.
        if (!roomForTheNextOfMany())
            refuseTheWaitingForWantOfFiles();
        openTheNextHandedOverLater();
    });
    // A window opened (or found open) comes to the front itself.
    if (paths.isEmpty())
        bringTheFrontWindowForward(App().mManager.data());
    else
        openMany(paths);
}

} // namespace

void TavroApp::SetOpenDocumentsBoxAfterMs(int ms) { gOpenDocumentsBoxAfterMs = std::max(ms, 0); }

void TavroApp::OpenHandedOver(const QStringList& paths) {
    // One hand-over a turn, in the order handed over.
    QList<QStringList>& waiting = handedOverToOpen();
    const bool idle = waiting.isEmpty();
    waiting.append(paths);
    if (idle)
        openTheNextHandedOver();
}

void TavroApp::OpenDocuments(const QStringList& paths) {
    openMany(paths);
    // What was handed over meanwhile opens once this open is over.
    openTheNextHandedOverLater();
}

} // namespace tv
