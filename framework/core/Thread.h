#pragma once
// A background thread whose work never touches the user interface directly: it
// queues updates (dictionaries or small functions) that are delivered, in the
// order they were queued, on the main loop. An exception that escapes the work
// is caught on the thread and handed back on the main loop too.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QList>
#include <QObject>
#include <QThread>
#include <QVariantMap>

#include "framework/core/Exceptions.h"

namespace fw {

// Raised by Thread::start while the thread's work is still running.
FW_DECLARE_EXCEPTION(ThreadAlreadyRunningException, RuntimeException)

// Makes the threads of Qt's shared pool once, for good. Qt paints large
// areas and converts large pictures on them and waits for them; a pool
// thread that the system cannot give later (the address space used up by a
// large open) would leave that wait, and the program, hanging. Called once
// the first window has painted (so that making them does not hold it back)
// and before a file opens; later calls do nothing.
void keepPoolThreads();

class Thread : public QObject {
    Q_OBJECT
public:
    enum class State { NotRunning, Running, Finished };

    explicit Thread(QObject* parent = nullptr);
    // Asks the work to stop and waits for it: the work may still be using
    // this object, so it cannot be left running.
    ~Thread() override;

    // The work, run on a new thread at each start(). It receives this thread so
    // that it can queue updates and poll shouldStop(). Set the work and the
    // handlers while the thread is not running.
    void setRun(std::function<void(Thread&)> run) { run_ = std::move(run); }
    // Called on the main loop with the dictionaries queued since the last
    // delivery, oldest first.
    void setUserInterfaceUpdate(std::function<void(const QList<QVariantMap>&)> handler) {
        userInterfaceUpdate_ = std::move(handler);
    }
    // Called on the main loop with an exception that escaped the work, after
    // the updates queued before it. Without it the exception goes to the
    // application-wide handler.
    void setOnError(std::function<void(const RuntimeException&)> handler) { onError_ = std::move(handler); }

    // Runs the work on a new thread. The thread may be started again once the
    // work has returned; starting it while the work runs raises
    // ThreadAlreadyRunningException. A thread the system does not give (its
    // memory or its threads used up) raises OutOfMemoryException, the state
    // as before: a caller that waited for the work's end would wait forever.
    void start();
    // NotRunning before the first start, Running until the work returns,
    // Finished afterwards.
    State state() const { return state_.load(); }

    // Asks the work to stop; the work sees it through shouldStop() and decides
    // when. Cleared by start().
    void requestStop() { stopRequested_.store(true); }
    bool shouldStop() const { return stopRequested_.load(); }

    // Blocks until the work has returned or ms milliseconds have passed (-1: no
    // limit). True when the work is not running. Updates are not delivered
    // while the caller blocks; they arrive when the main loop runs again.
    bool wait(int ms = -1);

    // Queue an update for the main loop; callable from any thread.
    void addUserInterfaceUpdate(const QVariantMap& update);
    void addUserInterfaceUpdate(std::function<void()> update);

signals:
    // Emitted on the main loop once per run, after that run's updates and
    // error have been delivered.
    void finished();

private:
    struct Entry {
        enum class Kind { Map, Function, Error, Finished } kind;
        QVariantMap map;
        std::function<void()> function;
        std::exception_ptr error;
    };

    void post(Entry entry);
    void deliver();
    void work();

    std::function<void(Thread&)> run_;
    std::function<void(const QList<QVariantMap>&)> userInterfaceUpdate_;
    std::function<void(const RuntimeException&)> onError_;

    std::unique_ptr<QThread> thread_;
    std::atomic<State> state_{State::NotRunning};
    std::atomic<bool> stopRequested_{false};

    std::mutex queueMutex_;
    std::vector<Entry> queue_;
    bool deliveryPosted_ = false;
};

} // namespace fw
