// The exclusive hold of a file across a save's look and write.
#include "framework/core/SaveLock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <vector>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"

namespace fw {

namespace {

constexpr int kDefaultSaveWait = 10000;
std::atomic<int> saveWaitLimit{kDefaultSaveWait};

// The input that came while a save waited, held back: the keys kept for
// their receivers, the clicks and the window manager's closes dropped.
class HeldBackInput : public QObject {
public:
    struct Kept {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    // Hands the keys kept to their receivers, in the order they came.
    static void handBack() {
        std::vector<Kept> kept = std::move(keys());
        keys().clear();
        for (Kept& k : kept)
            if (k.receiver)
                QCoreApplication::postEvent(k.receiver, k.event.release());
    }
    static std::vector<Kept>& keys() {
        static std::vector<Kept> kept;
        return kept;
    }
    static inline int keepers = 0;   // InputHeldBack alive

    // The modal window in front as the wait began: one that opens during
    // the wait (an alert of a timer's) takes its input as it comes.
    QPointer<QWindow> modalBefore = QGuiApplication::modalWindow();

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (QGuiApplication::modalWindow() != modalBefore)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken as the widget's own: no shortcut starts a command now,
            // and the key comes as a key, to be held back.
            e->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            keys().push_back({receiver, std::unique_ptr<QEvent>(e->clone())});
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            return e->spontaneous();
        default:
            return false;
        }
    }
};

// Waits that long on the main thread with the event loop turning and the
// user's input held back; elsewhere, sleeps.
// The process the program started as: a child forked from it (a test's
// other program) shares its event loop's descriptors and never turns it.
const pid_t startedAs = ::getpid();

void pauseOfAWait(std::chrono::milliseconds pause) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || ::getpid() != startedAs) {
        std::this_thread::sleep_for(pause);
        return;
    }
    HeldBackInput filter;
    app->installEventFilter(&filter);
    QEventLoop loop;
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec();
    app->removeEventFilter(&filter);
}

} // namespace

SaveLock::InputHeldBack::InputHeldBack() { ++HeldBackInput::keepers; }

SaveLock::InputHeldBack::~InputHeldBack() {
    if (--HeldBackInput::keepers == 0)
        HeldBackInput::handBack();
}

int SaveLock::waitLimit() { return saveWaitLimit.load(); }

void SaveLock::setWaitLimit(int milliseconds) { saveWaitLimit.store(milliseconds < 0 ? kDefaultSaveWait : milliseconds); }

namespace {

// What one look at the file found.
enum class Found { Held, Busy, Moved, Nothing };

// One look: open the file, lock it if it is free, and see that it is still
// the file at the path; the descriptor of a lock held in `fd`.
Found lockOnce(const QByteArray& name, int& fd) {
    fd = -1;
    // Read only: the lock asks for no right to write, and no watcher of
    // the file sees a write at this open. Through a link to the file it
    // leads to, as the save writes that one.
    const int opened = sys::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (opened < 0)
        return Found::Nothing;
    struct stat was {};
    if (sys::fstat(opened, &was) != 0 || !S_ISREG(was.st_mode)) {
        sys::close(opened);
        return Found::Nothing;
    }
    if (sys::flock(opened, LOCK_EX | LOCK_NB) == 0) {
        // Still the file at the path: a save that ended meanwhile put
        // another in its place, whose lock is the one to hold.
        struct stat there {};
        if (sys::stat(name.constData(), &there) == 0 && there.st_dev == was.st_dev && there.st_ino == was.st_ino) {
            fd = opened;
            return Found::Held;
        }
        sys::close(opened);
        return Found::Moved;
    }
    const int error = errno;
    sys::close(opened);
    // A file system without locks: nothing to hold.
    return error == EWOULDBLOCK ? Found::Busy : Found::Nothing;
}

// A look made on a worker, which the caller may stop waiting for: the
// worker then closes what it opened itself.
struct Look {
    std::mutex lock;
    bool givenUp = false;
    bool done = false;
    int fd = -1;
    Found found = Found::Nothing;
};

void closeElsewhere(int fd, const std::shared_ptr<CallsAside::Kept>& calls) {
    // The disk held the look: its close may wait on it as well.
    const auto close = [fd, calls] {
        const CallsAside aside(calls);
        sys::close(fd);
    };
    try {
        std::thread(close).detach();
    } catch (const std::system_error&) {
        close();
    }
}

} // namespace

SaveLock::SaveLock(const QString& path)
    : what_(QStringLiteral("Saving \u201C%1\u201D\u2026").arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1))) {
    const QByteArray name = QFile::encodeName(path);
    // The machine's own clock: a test's clock of the program does not hold it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimit());
    bool told = false;
    std::chrono::milliseconds pause(2);
    for (;;) {
        // A disk that does not answer holds the look, never the windows,
        // where the file layer works off the main thread (DiskWorker).
        auto look = std::make_shared<Look>();
        const bool answered = DiskWorker::run(what_, [look, name, calls = calls_] {
            const CallsAside aside(calls);
            int fd = -1;
            const Found found = lockOnce(name, fd);
            const std::lock_guard<std::mutex> guard(look->lock);
            look->done = true;
            if (look->givenUp) {
                if (fd >= 0)
                    sys::close(fd);
                return;
            }
            look->fd = fd;
            look->found = found;
        });
        if (!answered) {
            const std::lock_guard<std::mutex> guard(look->lock);
            look->givenUp = true;
            if (look->done && look->fd >= 0)
                closeElsewhere(look->fd, calls_);
            stopped_ = true;
            return;
        }
        switch (look->found) {
        case Found::Held: fd_ = look->fd; return;
        case Found::Nothing: return;
        case Found::Moved: break;
        case Found::Busy:
            if (!std::exchange(told, true) && whileWaiting)
                whileWaiting();
            break;
        }
        if (std::chrono::steady_clock::now() >= until) {
            refused_ = true;
            return;
        }
        pauseOfAWait(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

SaveLock::~SaveLock() {
    release();
    if (HeldBackInput::keepers == 0)
        HeldBackInput::handBack();
}

void SaveLock::release() {
    if (fd_ < 0)
        return;
    // The close lets the lock go on the disk, which may not answer: a
    // stopped wait leaves the close to go on alone.
    const int fd = std::exchange(fd_, -1);
    (void)DiskWorker::run(what_, [fd, calls = calls_] {
        const CallsAside aside(calls);
        sys::close(fd);
    });
}

} // namespace fw
