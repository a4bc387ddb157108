// The exclusive hold of a file across a save's look and write.
#include "framework/core/SaveLock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace fw {

namespace {

constexpr int kDefaultSaveWait = 10000;
std::atomic<int> saveWaitLimit{kDefaultSaveWait};

} // namespace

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
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

SaveLock::~SaveLock() { release(); }

void SaveLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace fw
