#pragma once
// The keep of every window's unsaved work every few minutes (two unless the
// setting says otherwise, Settings::KeepUnsavedSeconds), as editors keep it,
// so that a crash, a kill -9 or an end cut short loses at most those
// minutes: each window with unsaved work of the user's (words still being
// typed into a field included, fw::Window::withEditsSeen; not the changes
// its open alone made) has its work taken on the main
// thread (its text as a copy) and written on a thread of its own into the
// folders of kept work (util/KeptWorkStore.h), one file per window written
// over at each round (atomically) and listed as soon as it is first written.
// A round that finds a window's work as it was last kept writes nothing.
// The window's Save (its work no longer unsaved) and its close take its
// copy away; a clean end takes every copy away, an end without questions
// leaves them, and the next start tells of those that are there.
//
//   PeriodicKeep::Instance().Start(FDoc, KeepUnsavedSeconds(), take);
//   …
//   PeriodicKeep::Instance().Stop();          // the end without questions: copies stay
//   PeriodicKeep::Instance().ForgetAll();     // a clean end: copies go
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QHash>
#include <QPointer>

#include "framework/core/FolderItem.h"
#include "util/KeptWorkStore.h"

namespace fw {
class Timer;
class Window;
} // namespace fw

namespace tv {

class PeriodicKeep {
public:
    // What a window holds to keep; nothing for a window without work of the
    // user's. May throw: the work is then listed as not kept, with why.
    using Taker = std::function<std::optional<KeptWorkStore::Work>(fw::Window*)>;

    static PeriodicKeep& Instance();
    ~PeriodicKeep();

    // Keeps every `seconds` into the folders of kept work of `documents`,
    // the work each window holds as `take` says. Starting again (a new
    // start-up) first stops the earlier keeping.
    void Start(const fw::FolderItem& documents, int seconds, Taker take);
    // A round now, as the timer runs it.
    void KeepNow();
    // Waits until every round handed over is written.
    void WaitWritten();
    // No more rounds: the round being written is finished, those not begun
    // are dropped, the copies stay. The end without questions.
    void Stop();
    // Stops, and takes away every copy kept (a clean end); nothing once
    // stopped (the end without questions has kept the work in them).
    void ForgetAll();
    // The copy kept of the window's work; null for none.
    fw::FolderItem FileOf(fw::Window* w) const;
    // The seconds between rounds; 0 when not keeping.
    int Seconds() const { return seconds_; }

private:
    PeriodicKeep() = default;
    struct Job {
        enum class Kind { Write, Forget, NotKept } kind;
        quint64 slot;
        KeptWorkStore::Work work;
        QString why;
    };
    struct Slot {
        fw::FolderItem file;
        size_t digest = 0;
        bool written = false;
        QString title, original;
    };
    quint64 slotOf(fw::Window* w, bool make);
    void forgetWindow(fw::Window* w);
    void post(Job job);
    void work();
    void run(const Job& job);

    QPointer<fw::Timer> timer_;
    QPointer<QObject> watch_;
    Taker take_;
    int seconds_ = 0;
    bool keeping_ = false;
    QHash<fw::Window*, quint64> slots_;
    quint64 nextSlot_ = 1;
    QString stamp_;

    // Shared with the writing thread, under lock_.
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool quit_ = false;
    std::map<quint64, Slot> written_;
    std::shared_ptr<const KeptWorkStore> store_;
    std::thread thread_;
};

} // namespace tv
