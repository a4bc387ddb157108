// Work that touches a disk, run on a worker while the main thread answers
// its events: the writes of whole files and the looks of a save.
#include "framework/core/DiskWorker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <QCoreApplication>
#include <QThread>

#include "framework/core/CallsAside.h"
#include "framework/core/FolderItem.h"
#include "framework/core/OwnerOnlyFiles.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/WriteInPlace.h"

namespace fw {

namespace {

DiskWorker::WaitMaker& waitMaker() {
    static auto* maker = new DiskWorker::WaitMaker;
    return *maker;
}

std::mutex gMakerLock;

DiskWorker::WaitMaker currentMaker() {
    const std::lock_guard<std::mutex> lock(gMakerLock);
    return waitMaker();
}

// The most of the caller's bytes that wait for the worker at a time: the
// caller makes more once the worker has taken some.
constexpr qsizetype kWaitingBytes = qsizetype(8) << 20;

// What the caller and its worker share; it lives as long as either.
struct Share {
    std::mutex lock;
    std::condition_variable changed;
    // Wakes the caller; cleared (under the lock) before the wait goes.
    DiskWorker::Wait* wait = nullptr;
    bool done = false;
    std::exception_ptr error;

    // A write's pieces on their way, and how the write stands.
    std::deque<QByteArray> pieces;
    qsizetype waiting = 0;
    bool allGiven = false;
    bool givenUp = false;   // the caller stopped waiting or failed: nothing may change
    bool placing = false;   // the new file takes the old one's name: too late to give up
    bool written = false;
    QString why;
    // The tests' hold before a change, taken as the write began: the
    // worker, which a stopped write leaves behind, reads it from here.
    std::function<void()> beforeChange;

    void wakeCaller() {
        if (wait)
            wait->wake();
    }
};

// On a worker: the write it makes for its caller.
thread_local Share* tWriting = nullptr;

struct GivenUp {};

// Drops the caller's wait from the share when the caller leaves, by any way.
struct Leaving {
    std::shared_ptr<Share> share;
    ~Leaving() {
        const std::lock_guard<std::mutex> lock(share->lock);
        share->wait = nullptr;
        share->givenUp = share->givenUp || !share->placing;
        share->changed.notify_all();
    }
};

// A worker's thread: joined once its work is over, so that nothing of it
// outlives the call (its stack goes back at once); left to end alone where
// the caller stopped waiting for it.
struct Worker {
    std::thread thread;
    bool over = false;
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        if (!thread.joinable())
            return;
        if (over)
            thread.join();
        else
            thread.detach();
    }
};

bool ofTheMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

namespace writes {

bool mayChangeFile(bool placing) {
    Share* share = tWriting;
    if (!share)
        return true;
    if (share->beforeChange)
        share->beforeChange();
    const std::lock_guard<std::mutex> lock(share->lock);
    if (share->givenUp)
        return false;
    share->placing = share->placing || placing;
    return true;
}

QString givenUpInWords() { return QStringLiteral("the save was stopped, and the file is as it was"); }

} // namespace writes

void DiskWorker::setWaitMaker(WaitMaker maker) {
    const std::lock_guard<std::mutex> lock(gMakerLock);
    waitMaker() = std::move(maker);
}

bool DiskWorker::offThisThread() { return Scope::depth_ > 0 && ofTheMainThread() && bool(currentMaker()); }

namespace {

// run and runTelling: the box of work that tells how far it is shows its
// bar from the start.
bool runOnWorker(const QString& what, std::function<void(const DiskWorker::Done& done)> work, bool telling) {
    using Done = DiskWorker::Done;
    using WaitMaker = DiskWorker::WaitMaker;
    using Wait = DiskWorker::Wait;
    const Done nowhere = [](double) {};
    const WaitMaker maker = DiskWorker::offThisThread() ? currentMaker() : WaitMaker();
    if (!maker) {
        work(nowhere);
        return true;
    }
    const std::unique_ptr<Wait> wait = maker(what);
    if (telling)
        wait->setShare(0);
    auto share = std::make_shared<Share>();
    share->wait = wait.get();
    const Leaving leaving{share};
    // The share done, in whole percents: the caller is woken when it grows.
    auto percent = std::make_shared<std::atomic<int>>(-1);
    const Done done = [share, percent](double part) {
        const int now = int(std::clamp(part, 0.0, 1.0) * 100);
        if (percent->exchange(now) == now)
            return;
        const std::lock_guard<std::mutex> lock(share->lock);
        share->wakeCaller();
    };
    Worker worker;
    try {
        worker.thread = std::thread([share, work, done, what, held = DiskWorker::beforeWorkForTests] {
            std::exception_ptr error;
            try {
                if (held)
                    held(what);
                work(done);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard<std::mutex> lock(share->lock);
            share->error = error;
            share->done = true;
            share->wakeCaller();
        });
    } catch (const std::system_error&) {
        // A worker the system will not give: the work is done here.
        work(nowhere);
        return true;
    }
    const bool ended = wait->until([&share, &wait, &percent] {
        if (const int now = percent->load(); now >= 0)
            wait->setShare(now / 100.0);
        const std::lock_guard<std::mutex> lock(share->lock);
        return share->done;
    });
    if (!ended)
        return false;
    worker.over = true;
    if (share->error)
        std::rethrow_exception(share->error);
    return true;
}

} // namespace

bool DiskWorker::run(const QString& what, std::function<void()> work) {
    return runOnWorker(what, [work = std::move(work)](const Done&) { work(); }, false);
}

bool DiskWorker::runTelling(const QString& what, std::function<void(const Done& done)> work) {
    return runOnWorker(what, std::move(work), true);
}

bool DiskWorker::runWithin(int ms, std::function<void()> work, const QString& what) {
    auto share = std::make_shared<Share>();
    Worker worker;
    try {
        worker.thread = std::thread([share, work, what, held = beforeWorkForTests] {
            try {
                if (held)
                    held(what);
                work();
            } catch (...) {
            }
            const std::lock_guard<std::mutex> lock(share->lock);
            share->done = true;
            share->changed.notify_all();
        });
    } catch (const std::system_error&) {
        // A worker the system will not give (no room for its stack): the
        // work is done here.
        try {
            work();
        } catch (...) {
        }
        return true;
    }
    std::unique_lock<std::mutex> lock(share->lock);
    worker.over =
        share->changed.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [&share] { return share->done; });
    lock.unlock();
    return worker.over;
}

namespace writes {

// The write on a worker: the caller hands it the pieces as it makes them.
bool writeOffThread(const QString& path, const BytePieces& write, bool withBom, QString& why,
                    std::optional<QFileDevice::Permissions> permissions) {
    const DiskWorker::WaitMaker maker = currentMaker();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const std::unique_ptr<DiskWorker::Wait> wait = maker(QStringLiteral("Saving \u201C%1\u201D\u2026").arg(name));
    auto share = std::make_shared<Share>();
    share->wait = wait.get();
    share->beforeChange = DiskWorker::beforeChangeForTests;
    const Leaving leaving{share};
    // What the calling thread makes its owner's alone, the worker makes so too.
    const bool ownerOnly = OwnerOnlyFiles::active();
    // The file's calls are made by a child of the worker's, so that a disk
    // that holds one in the kernel holds the child and never the program's
    // end; not where a test plays a file system through calls of its own.
    const bool aside = PrivateFile::systemsOwnCallsInUse();
    // A worker the system will not give: the write is made here.
    std::thread worker;
    try {
        worker = std::thread([share, path, withBom, permissions, ownerOnly, aside] {
            tWriting = share.get();
            std::optional<CallsAside> inChild;
            if (aside)
                inChild.emplace();
            std::optional<OwnerOnlyFiles> privately;
            if (ownerOnly)
                privately.emplace();
            // The worker's own hold of the pieces: what the caller handed and
            // nothing of its own, so that the caller may be gone.
            const BytePieces pieces = [share](const std::function<bool(QByteArrayView)>& put) {
                for (;;) {
                    QByteArray piece;
                    {
                        std::unique_lock<std::mutex> lock(share->lock);
                        share->changed.wait(lock,
                                            [&] { return share->givenUp || share->allGiven || !share->pieces.empty(); });
                        if (share->givenUp)
                            throw GivenUp{};
                        if (share->pieces.empty())
                            return;
                        piece = std::move(share->pieces.front());
                        share->pieces.pop_front();
                        share->waiting -= piece.size();
                        share->wakeCaller();
                    }
                    if (!put(piece))
                        return;
                }
            };
            QString words;
            bool written = false;
            std::exception_ptr error;
            try {
                written = writeHere(path, pieces, withBom, words, permissions);
            } catch (const GivenUp&) {
                words = givenUpInWords();
            } catch (...) {
                error = std::current_exception();
            }
            tWriting = nullptr;
            // The child goes before the caller hears: its last call has returned.
            inChild.reset();
            const std::lock_guard<std::mutex> lock(share->lock);
            share->written = written;
            share->why = words;
            share->error = error;
            share->done = true;
            share->wakeCaller();
        });
    } catch (const std::system_error&) {
        return writeHere(path, write, withBom, why, permissions);
    }
    worker.detach();

    bool stopped = false;
    const auto giveUp = [&share] {
        const std::lock_guard<std::mutex> lock(share->lock);
        share->givenUp = share->givenUp || !share->placing;
        share->changed.notify_all();
    };
    try {
        write([&](QByteArrayView piece) {
            if (stopped)
                return false;
            {
                const std::lock_guard<std::mutex> lock(share->lock);
                if (share->done)
                    return false;
                share->pieces.emplace_back(piece.data(), piece.size());
                share->waiting += piece.size();
                share->changed.notify_all();
            }
            stopped = !wait->until([&share] {
                const std::lock_guard<std::mutex> lock(share->lock);
                return share->done || share->waiting < kWaitingBytes;
            });
            const std::lock_guard<std::mutex> lock(share->lock);
            return !stopped && !share->done;
        });
    } catch (...) {
        // The caller's own failure (a cap met, memory): the worker takes
        // away what it began before the failure goes on, so that nothing is
        // left beside the file; a disk that does not answer meanwhile is
        // waited for under the box, with Stop.
        giveUp();
        wait->until([&share] {
            const std::lock_guard<std::mutex> lock(share->lock);
            return share->done;
        });
        throw;
    }
    // Given up before the end is told: a worker told of the end first would
    // place a file of the pieces given so far.
    if (stopped)
        giveUp();
    {
        const std::lock_guard<std::mutex> lock(share->lock);
        share->allGiven = true;
        share->changed.notify_all();
    }
    stopped = stopped || !wait->until([&share] {
        const std::lock_guard<std::mutex> lock(share->lock);
        return share->done;
    });
    if (stopped) {
        giveUp();
        const std::lock_guard<std::mutex> lock(share->lock);
        if (share->placing && !share->done)
            why = QStringLiteral("the save was stopped as the new content was taking "
                                 "the file's place, while the "
                                 "disk did not answer: once it answers, the file "
                                 "holds either the new content or "
                                 "the old");
        else if (share->done && share->error == nullptr && share->written)
            return true;   // ended as Stop came
        else
            why = givenUpInWords();
        return false;
    }
    if (share->error)
        std::rethrow_exception(share->error);
    why = share->why;
    return share->written;
}

} // namespace writes

} // namespace fw
