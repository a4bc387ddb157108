#include "framework/core/Thread.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>

#include "framework/core/MemoryBudget.h"
#include "framework/core/Unhandled.h"

namespace fw {

void keepPoolThreads() {
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = std::clamp(QThread::idealThreadCount(), 1, 8);
    pool->setMaxThreadCount(count);
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all were started, so that no thread
    // is free for the next start and the pool makes them all; each start
    // makes its thread before it returns (a thread that cannot be made takes
    // its task with it). Nothing waits for the threads to run: on a loaded
    // machine that wait held the first window back.
    // The gate lives as long as the program, so that the tasks hand nothing
    // from this thread to theirs but through the pool's own queue.
    static QSemaphore go;
    for (int k = 0; k < count; ++k)
        pool->start([] { go.acquire(); });
    go.release(count);
}

Thread::Thread(QObject* parent) : QObject(parent) {}

Thread::~Thread() {
    if (thread_) {
        requestStop();
        thread_->wait();
    }
}

void Thread::start() {
    if (state_.load() == State::Running)
        throw ThreadAlreadyRunningException(QStringLiteral("The thread is already running."));
    if (thread_)
        thread_->wait(); // the last run's work has returned; let its QThread end
    stopRequested_.store(false);
    state_.store(State::Running);
    thread_.reset(QThread::create([this] { work(); }));
    thread_->start();
    // A thread that was not made is neither running nor finished.
    if (!thread_->isRunning() && !thread_->isFinished()) {
        thread_.reset();
        state_.store(State::NotRunning);
        throw OutOfMemoryException(QStringLiteral("No thread could be started for the work: the program is out of "
                                                  "memory or threads."));
    }
}

bool Thread::wait(int ms) {
    if (!thread_)
        return true;
    const QDeadlineTimer deadline = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
    return thread_->wait(deadline);
}

void Thread::addUserInterfaceUpdate(const QVariantMap& update) {
    post(Entry{Entry::Kind::Map, update, {}, {}});
}

void Thread::addUserInterfaceUpdate(std::function<void()> update) {
    post(Entry{Entry::Kind::Function, {}, std::move(update), {}});
}

void Thread::work() {
    // The exception is posted after its handler has ended, so that this
    // thread is done with the exception object before the main thread reads
    // it: its reference count is kept inside the C++ runtime, where the
    // thread sanitizer does not see the hand-off.
    std::exception_ptr error;
    try {
        if (run_)
            run_(*this);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        post(Entry{Entry::Kind::Error, {}, {}, std::move(error)});
    // Finished before the last entry, so the finished() handler sees it.
    state_.store(State::Finished);
    post(Entry{Entry::Kind::Finished, {}, {}, {}});
}

void Thread::post(Entry entry) {
    bool mustPost = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(std::move(entry));
        mustPost = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    // One queued call carries everything added until it runs. The call is
    // dropped by Qt if this object is deleted first.
    if (mustPost)
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void Thread::deliver() {
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        entries.swap(queue_);
        deliveryPosted_ = false;
    }
    // Any handler may delete this object; stop delivering when it does.
    QPointer<Thread> self(this);
    QList<QVariantMap> maps;
    const auto flushMaps = [&] {
        if (maps.isEmpty())
            return;
        const QList<QVariantMap> batch = std::move(maps);
        maps.clear();
        const auto handler = userInterfaceUpdate_;
        if (handler)
            runGuarded([&] { handler(batch); });
    };
    for (Entry& e : entries) {
        if (!self)
            return;
        if (e.kind == Entry::Kind::Map) {
            maps.append(std::move(e.map));
            continue;
        }
        flushMaps();
        if (!self)
            return;
        switch (e.kind) {
        case Entry::Kind::Function:
            runGuarded(e.function);
            break;
        case Entry::Kind::Error: {
            const auto handler = onError_;
            deliverException(e.error, handler);
            break;
        }
        case Entry::Kind::Finished:
            emit finished();
            break;
        case Entry::Kind::Map:
            break;
        }
    }
    if (self)
        flushMaps();
}

} // namespace fw
