// The windows' edit locks, and the question before a file another program
// holds opens.
#include "app/WindowEditLocks.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>

#include "app/App.h"
#include "framework/core/CallsAside.h"
#include "framework/core/Clock.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/EditLock.h"
#include "framework/core/Timer.h"
#include "framework/gui/Window.h"
#include "util/SharedDialogs.h"
#include "util/GeneralUAlerts.h"
#include "util/NobodyAtScreen.h"
#include "util/OwnFileSave.h"

namespace tv {

namespace {

struct HeldEditLock {
    // Its window, as the object it was made: the lock goes while the
    // window is destroyed, when it is a window no more.
    QPointer<QObject> window;
    fw::Window* shown = nullptr;   // the same, while `window` lives
    std::unique_ptr<fw::EditLock> lock;
};

// The locks held; they go with the program at the latest. Never destroyed
// by the end's own destructors, on the main thread, whose release would
// wait on a disk that may not answer: a lock left held at an exit is
// removed by the process that makes its calls, which hears the program end.
std::vector<HeldEditLock>& heldEditLocks() {
    static auto* held = new std::vector<HeldEditLock>;
    return *held;
}

// A window whose file could not be marked for other programs, to be told
// so once: the lock's path, and the words.
struct UnmarkedFile {
    QPointer<QObject> window;
    QString lockPath;
    QString name;
    QString why;
    bool told = false;
};

std::vector<UnmarkedFile>& unmarkedFiles() {
    static std::vector<UnmarkedFile> unmarked;
    return unmarked;
}

// Tells each window not told yet that its file could not be marked: after
// the keep, in a turn of its own, never inside the open or save that kept.
void tellUnmarkedFiles() {
    for (std::size_t i = 0; i < unmarkedFiles().size(); ++i) {
        UnmarkedFile& u = unmarkedFiles()[i];
        auto* w = qobject_cast<QWidget*>(u.window.data());
        if (!w || std::exchange(u.told, true))
            continue;
        const QString name = u.name;
        const QString why = u.why;
        GeneralU::ShowAlert(
            QStringLiteral("\"%1\" could not be marked as open here").arg(name),
            QStringLiteral("Another program that opens \"%1\" will not be told that it is open in this window: "
                           "%2. Every save still looks before it writes over what another program saved.")
                .arg(name, why),
            w);
    }
}

// "since 10:42" today, "since 2027-01-02 10:42" before; "" for no time.
QString lockSinceInWords(const QDateTime& since) {
    if (!since.isValid())
        return {};
    const QDateTime local = since.toLocalTime();
    const bool today = local.date() == fw::Clock::now().toLocalTime().date();
    return QStringLiteral(" since ") +
           local.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// "open in Tavro for ann on host x since 10:42".
QString lockHolderInWords(const fw::EditLock::Holder& holder) {
    if (holder.user.isEmpty() && holder.host.isEmpty())
        return QStringLiteral("perhaps open in another program: its lock beside it cannot be read as one, so who "
                              "holds it is unknown");
    QString words = QStringLiteral("open in Tavro");
    if (!holder.user.isEmpty())
        words += QStringLiteral(" for ") + holder.user;
    if (!holder.host.isEmpty())
        words += QStringLiteral(" on host ") + holder.host;
    return words + lockSinceInWords(holder.since);
}

// The windows shown so far, and as many as had shown when the last keep
// began: a keep begun after a window showed took its lock, and the keep
// the show asked for is not made again (an open keeps the locks as it
// ends, after its window showed; each keep looks at every window's file).
quint64 windowsShown = 0;
quint64 shownAtTheLastKeep = 0;

// Keeps the locks again once a window has shown (several shows at once:
// once).
class EditLockKeeper : public QObject {
public:
    EditLockKeeper()
        : keep_(0, fw::Timer::Mode::Off,
                [] {
                    if (windowsShown != shownAtTheLastKeep)
                        WindowEditLocks::Keep();
                },
                this) {}
    void tellSoon() { tell_.setMode(fw::Timer::Mode::Single); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType() && dynamic_cast<fw::Window*>(watched)) {
            ++windowsShown;
            keep_.setMode(fw::Timer::Mode::Single);
        }
        return false;
    }

private:
    fw::Timer keep_;
    fw::Timer tell_{0, fw::Timer::Mode::Off, [] { tellUnmarkedFiles(); }, this};
};

QPointer<EditLockKeeper> lockKeeper;

} // namespace

WindowEditLocks::Open WindowEditLocks::AskBeforeOpening(const fw::FolderItem& file) {
    if (file.isNull() || NobodyAtScreen::now())
        return Open::ForEditing;
    const QString name = file.name();
    // The lock lies beside the file, on its disk, which may have stopped
    // answering: looked for on a worker under the box with Stop, so that the
    // windows answer meanwhile. Stopped, nothing opens: the window would
    // otherwise be opened for editing unasked over another program's work.
    auto other = std::make_shared<std::optional<fw::EditLock::Holder>>();
    bool looked = false;
    {
        const fw::DiskWorker::Scope offThread;
        looked = fw::DiskWorker::run(LookingForLockInWords(file), [other, path = file.nativePath()] {
            // Made by a child of the worker's: a disk that holds a look in
            // the kernel holds the child, never the program's end.
            const fw::CallsAside aside;
            *other = fw::EditLock::heldByAnother(path);
        });
    }
    if (!looked) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" was not opened").arg(name),
                            QStringLiteral("Its disk did not answer while the program looked whether another program "
                                           "holds it open, and the look was stopped. Nothing was opened; open it "
                                           "again once its disk answers."),
                            nullptr);
        return Open::Not;
    }
    if (!*other)
        return Open::ForEditing;
    const bool unknown = (*other)->user.isEmpty() && (*other)->host.isEmpty();
    // A question of its own (not a save's), whose default is the answer that
    // writes nothing over the other program's work.
    switch (SharedDialogs::Installed().Ask(
        QStringLiteral("Open in Another Program"),
        (unknown ? QStringLiteral("\"%1\" may be open in another program")
                 : QStringLiteral("\"%1\" is open in another program"))
            .arg(name),
        QStringLiteral("\"%1\" is %2 \u2014 open it read-only, or open it anyway? Read-only, this window's Save "
                       "writes nothing over the file (Save As... keeps a copy). Opened anyway, either program "
                       "is asked before it saves over what the other saved.")
            .arg(name, lockHolderInWords(**other)),
        nullptr, QStringLiteral("&Read-Only"), QStringLiteral("Open &Anyway"), 1)) {
    case 1: return Open::ReadOnly;
    case 2: return Open::ForEditing;
    default: return Open::Not;
    }
}

namespace {

// How long the main thread waits for the disk work of a keep: a disk that
// answers (nearly every one) ends it before; one that does not leaves the
// work to its worker, whose result is settled once the disk answers, and
// the main thread is held no longer than half the hold the program's watch
// reports.
constexpr int kKeepAnswerMs = 250;
// What the keep's disk work is called (for tests).
const QString kMarkingInWords = QStringLiteral("Marking the windows\u2019 files");
// How long the end waits for the locks to go.
constexpr int kReleaseAnswerMs = 1000;

// Locks let go on a worker: the lock file's removal waits on its disk,
// which may not answer, and no window waits for it.
void letGoElsewhere(std::vector<std::unique_ptr<fw::EditLock>> locks) {
    if (locks.empty())
        return;
    auto going = std::make_shared<std::vector<std::unique_ptr<fw::EditLock>>>(std::move(locks));
    (void)fw::DiskWorker::runWithin(kKeepAnswerMs, [going] { going->clear(); });
}

// Takes the held locks that `drop` names out of the list.
std::vector<std::unique_ptr<fw::EditLock>> takeOut(const std::function<bool(const HeldEditLock&)>& drop) {
    std::vector<std::unique_ptr<fw::EditLock>> out;
    std::vector<HeldEditLock>& held = heldEditLocks();
    for (auto h = held.begin(); h != held.end();) {
        if (drop(*h)) {
            out.push_back(std::move(h->lock));
            h = held.erase(h);
        } else {
            ++h;
        }
    }
    return out;
}

// A window's part in a keep: what the main thread knows of it, and what
// the worker found on the disk.
struct KeptWindow {
    QPointer<QObject> window;
    fw::Window* shown = nullptr;
    QString file;       // "" where the window should hold no lock
    QString heldPath;   // the path of the lock it holds, "" for none
    QString lockPath;   // found on the worker
    std::unique_ptr<fw::EditLock> taken;
    QString why;
    fw::EditLock::Refusal refusal = fw::EditLock::Refusal::None;
};

bool keepRunning = false;   // a keep's disk work has not answered yet
bool keepAgain = false;     // a keep was asked for meanwhile

// On the main thread, once a keep's disk work is done: the locks taken go
// to their windows, those of windows gone or of files no longer shown go.
void settle(std::vector<KeptWindow>& round) {
    std::vector<std::unique_ptr<fw::EditLock>> dropped;
    const auto drop = [&dropped](std::vector<std::unique_ptr<fw::EditLock>> locks) {
        for (auto& lock : locks)
            dropped.push_back(std::move(lock));
    };
    const QList<fw::Window*> windows = fw::Window::windows();
    drop(takeOut([&](const HeldEditLock& h) { return !h.window || !windows.contains(h.shown); }));
    for (KeptWindow& k : round) {
        fw::Window* w = k.window ? k.shown : nullptr;
        if (!w || !windows.contains(w)) {
            if (k.taken)
                dropped.push_back(std::move(k.taken));
            continue;
        }
        drop(takeOut([&](const HeldEditLock& h) { return h.shown == w && h.lock->path() != k.lockPath; }));
        const bool holds =
            std::any_of(heldEditLocks().begin(), heldEditLocks().end(), [&](const HeldEditLock& h) { return h.shown == w; });
        if (k.lockPath.isEmpty() || holds) {
            if (k.taken)
                dropped.push_back(std::move(k.taken));
            continue;
        }
        if (!k.taken) {
            // Not taken while another program holds it, nor where the folder
            // takes no file: looked at again at the next keep. Where the folder
            // takes files and no lock can be made there, or something else
            // stands in its place, the window says so once.
            if (k.refusal == fw::EditLock::Refusal::PlaceTaken || k.refusal == fw::EditLock::Refusal::NotMade) {
                std::vector<UnmarkedFile>& unmarked = unmarkedFiles();
                std::erase_if(unmarked, [](const UnmarkedFile& u) { return !u.window; });
                const bool known = std::any_of(unmarked.begin(), unmarked.end(), [&](const UnmarkedFile& u) {
                    return u.window.data() == static_cast<QObject*>(w) && u.lockPath == k.lockPath;
                });
                if (!known) {
                    unmarked.push_back({w, k.lockPath, QFileInfo(k.file).fileName(), k.why});
                    if (lockKeeper)
                        lockKeeper->tellSoon();
                    else
                        tellUnmarkedFiles();
                }
            }
            continue;
        }
        // The lock goes with the window, at once.
        QObject::connect(w, &QObject::destroyed, [gone = static_cast<QObject*>(w)] {
            letGoElsewhere(
                takeOut([gone](const HeldEditLock& h) { return !h.window || h.window.data() == gone; }));
        });
        heldEditLocks().push_back({w, w, std::move(k.taken)});
    }
    letGoElsewhere(std::move(dropped));
}

void endKeep(std::vector<KeptWindow>& round) {
    settle(round);
    keepRunning = false;
    if (std::exchange(keepAgain, false))
        WindowEditLocks::Keep();
}

} // namespace

void WindowEditLocks::Keep() {
    // One keep's disk work at a time: a disk that does not answer holds one
    // worker, and the keeps asked for meanwhile make one after it.
    if (keepRunning) {
        keepAgain = true;
        return;
    }
    shownAtTheLastKeep = windowsShown;
    auto round = std::make_shared<std::vector<KeptWindow>>();
    for (fw::Window* w : fw::Window::windows()) {
        KeptWindow k;
        k.window = w;
        k.shown = w;
        // The file each window should hold the lock of: its own, shown for editing.
        if (const fw::FolderItem file = TavroApp::DocumentFileOf(w); !file.isNull() && !TavroApp::ShowsReadOnly(w))
            k.file = file.nativePath();
        for (const HeldEditLock& h : heldEditLocks())
            if (h.window && h.shown == w)
                k.heldPath = h.lock->path();
        round->push_back(std::move(k));
    }
    // The lock's path follows the file's links, and taking it writes in the
    // file's folder: both wait on the file's disk, which may not answer.
    const auto disk = [round] {
        // The looks by a child of the worker's (a lock's own calls by the
        // lock's): a disk that holds one holds the child, never the end.
        const fw::CallsAside aside;
        for (KeptWindow& k : *round) {
            if (k.file.isEmpty())
                continue;
            k.lockPath = fw::EditLock::pathFor(k.file);
            if (k.lockPath != k.heldPath)
                k.taken = fw::EditLock::take(k.file, &k.why, &k.refusal);
        }
    };
    QObject* app = QCoreApplication::instance();
    if (!app) {
        disk();
        settle(*round);
        return;
    }
    keepRunning = true;
    // Whichever of the worker and the main thread comes second settles it.
    auto second = std::make_shared<std::atomic<bool>>(false);
    const bool answered = fw::DiskWorker::runWithin(
        kKeepAnswerMs,
        [round, second, disk, app = QPointer<QObject>(app)] {
            // Settled once the disk work is over, however it ended.
            struct Late {
                std::shared_ptr<std::vector<KeptWindow>> round;
                std::shared_ptr<std::atomic<bool>> second;
                QPointer<QObject> app;
                ~Late() {
                    if (second->exchange(true) && app)
                        QMetaObject::invokeMethod(
                            app.data(), [round = round] { endKeep(*round); }, Qt::QueuedConnection);
                }
            } late{round, second, app};
            disk();
        },
        kMarkingInWords);
    if (answered || second->exchange(true))
        endKeep(*round);
}

void WindowEditLocks::Install() {
    FileU::OwnFileSave::saved = [] { Keep(); };
    if (lockKeeper || !QCoreApplication::instance())
        return;
    lockKeeper = new EditLockKeeper;
    lockKeeper->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(lockKeeper);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { ReleaseAll(); });
    // The end without questions leaves the windows, and these statics, to
    // the process's quick exit: the lock files go all the same.
    // A lock on a disk that does not answer is left to the system then, so
    // that the end keeps within its grace.
    static const bool registered = std::at_quick_exit([] { ReleaseAll(); }) == 0;
    (void)registered;
}

void WindowEditLocks::ReleaseAll() {
    // A lock on a disk that does not answer is left to its worker: the end
    // waits at most a second for them all.
    auto going = std::make_shared<std::vector<std::unique_ptr<fw::EditLock>>>();
    for (HeldEditLock& h : heldEditLocks())
        going->push_back(std::move(h.lock));
    heldEditLocks().clear();
    if (!going->empty())
        (void)fw::DiskWorker::runWithin(kReleaseAnswerMs, [going] { going->clear(); });
}

QString WindowEditLocks::LookingForLockInWords(const fw::FolderItem& file) {
    return QStringLiteral("Looking whether \u201C%1\u201D is open elsewhere\u2026").arg(file.name());
}

QString WindowEditLocks::HeldBy(const fw::Window* window) {
    for (const HeldEditLock& h : heldEditLocks())
        if (h.window && h.shown == window)
            return h.lock->path();
    return {};
}

} // namespace tv
