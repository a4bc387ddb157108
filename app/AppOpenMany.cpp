// The files named on the command line opened one after another under the
// box with Stop: two thousand files held the program for minutes, its
// windows black, the web server and a signal unanswered. Past as many files
// as a collection's batch opens windows without asking, it asks first, in
// the batch's words of what the windows would take.
#include "app/App.h"

#include <algorithm>
#include <optional>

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

} // namespace

void TavroApp::SetOpenDocumentsBoxAfterMs(int ms) { gOpenDocumentsBoxAfterMs = std::max(ms, 0); }

void TavroApp::OpenDocuments(const QStringList& paths) {
    const auto open = [this](const QString& path) { Event_OpenDocument(fw::FolderItem::fromNativePath(path)); };
    if (paths.size() <= 1) {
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
        if (OpenDocumentsMemorySeen)
            OpenDocumentsMemorySeen(each, free);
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
    for (qsizetype n = next; n < paths.size() && !stopped && !fw::Application::terminationSignalled(); ++n) {
        // At the limit of open files the rest is refused in one alert, shown
        // once the open is over: the box's polls would otherwise show one
        // alert for each file that met the limit in turn.
        if (RefusesTheRestAtTheFilesLimit(paths, n))
            break;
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

} // namespace tv
