// The exclusive hold of a file across a save's look and write.
#include "framework/core/SaveLock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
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

SaveLock::SaveLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // The machine's own clock: a test's clock of the program does not hold it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimit());
    bool told = false;
    std::chrono::milliseconds pause(2);
    for (;;) {
        // Read only: the lock asks for no right to write, and no watcher of
        // the file sees a write at this open. Through a link to the file it
        // leads to, as the save writes that one.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file at the path: a save that ended meanwhile put
            // another in its place, whose lock is the one to hold.
            struct stat there {};
            if (::stat(name.constData(), &there) == 0 && there.st_dev == opened.st_dev && there.st_ino == opened.st_ino) {
                fd_ = fd;
                return;
            }
            ::close(fd);
        } else {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK)
                return;   // a file system without locks: nothing to hold
            if (!std::exchange(told, true) && whileWaiting)
                whileWaiting();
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
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace fw
