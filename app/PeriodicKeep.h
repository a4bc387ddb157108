#pragma once
// The keep of every window's unsaved work every few minutes (two unless the
// setting says otherwise, Settings::KeepUnsavedSeconds), and as editors
// keep their swap files, once the user has paused for four seconds after a
// key or a click and after every 200 keys, so that a crash, a kill -9 or an
// end cut short loses at most the last seconds of typing: each window with unsaved work of the user's (words still being
// typed into a field included, fw::Window::withEditsSeen; not the changes
// its open alone made) has its work taken on the main
// thread (its text as a copy) and written on a thread of its own into the
// folders of kept work (util/KeptWorkStore.h), one file per window written
// over at each round (atomically) and listed as soon as it is first written.
// A round that finds a window's work as it was last kept (its work stamp
// the same) takes and writes nothing. A large document (a grid) is copied a
// part at a time between the user's events, and its text made of the copy
// on the writing thread, so that no round holds the main thread long.
// A keep that fails (a full disk) is said once in the window, and the next
// round tries again over the same copy.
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
    // A large document's work, copied a part at a time on the main thread
    // (nothing of the document may change meanwhile: its work stamp says
    // whether it did) and made into its text on the writing thread.
    class Copying {
    public:
        virtual ~Copying() = default;
        // Copies a part, until the clock (fw::Clock::microseconds) is past
        // the time given; true once the copy is whole.
        virtual bool copySome(double untilMicroseconds) = 0;
        // On the writing thread, of the whole copy: the work's text and
        // extension, and how the kept file differs from what the kind's
        // Save writes, in words ("" when it does not).
        virtual void make(KeptWorkStore::Work& work, QString& note) = 0;
        // On the writing thread: lets the copy's contents go, sparing the
        // main thread the time. The object itself goes on the main thread.
        virtual void drop() = 0;
    };
    // What a round takes of a window: its work, or with `copying` what the
    // writing thread makes the work's text of.
    struct Taken {
        KeptWorkStore::Work work;
        // How the kept file differs from what the kind's Save writes.
        QString note{};
        std::shared_ptr<Copying> copying{};
    };
    // A window's copy that holds its work as it is now, with its note.
    struct Current {
        fw::FolderItem file;
        QString note;
    };
    // What a window holds to keep; nothing for a window without work of the
    // user's. May throw: the work is then listed as not kept, with why.
    using Taker = std::function<std::optional<Taken>(fw::Window*)>;
    // A number that moves whenever the window's work may have changed.
    using Stamper = std::function<quint64(fw::Window*)>;

    static PeriodicKeep& Instance();
    ~PeriodicKeep();

    // Keeps every `seconds` into the folders of kept work of `documents`,
    // the work each window holds as `take` says. Starting again (a new
    // start-up) first stops the earlier keeping. The folders are worked out
    // at the first round, not at the start.
    void Start(const fw::FolderItem& documents, int seconds, Taker take, Stamper stamp);
    // A round now, as the timer runs it.
    void KeepNow();
    // Waits until every round handed over is written, the copies in parts
    // made first.
    void WaitWritten();
    // No more rounds: the round being written is finished, those not begun
    // are dropped, the copies stay.
    void Stop();
    // The same without waiting for the round being written: WaitFor waits
    // for it where it is the window's. The end without questions, which
    // keeps the small windows while a large one's copy is still written.
    void StopRounds();
    // Waits until no copy of the window's is being written.
    void WaitFor(fw::Window* w);
    // Stops, and takes away every copy kept (a clean end); nothing once
    // stopped (the end without questions has kept the work in them).
    void ForgetAll();
    // The copy kept of the window's work; null for none.
    fw::FolderItem FileOf(fw::Window* w) const;
    // The copy kept of the window's work when it holds the work as it is
    // now (the window's work stamp as at its copy); a null file otherwise.
    Current CurrentFileOf(fw::Window* w) const;
    // The seconds between rounds; 0 when not keeping.
    int Seconds() const { return seconds_; }
    // How long after the user's last key or click a round comes (four
    // seconds, less where rounds come more often); a round comes after
    // every 200 keys too.
    int PauseMs() const;
    // Says in the window that its work could not be kept, and why; an
    // empty why once it is kept again. Called on the main thread, once for
    // each time the keep comes to fail.
    using Teller = std::function<void(fw::Window*, const QString& why)>;
    void SetTeller(Teller tell);

private:
    PeriodicKeep() = default;
    struct Job {
        enum class Kind { Write, Forget, NotKept, Drop } kind;
        quint64 slot;
        KeptWorkStore::Work work;
        QString why;
        // The window's work stamp when its work was taken.
        quint64 stamp = 0;
        std::shared_ptr<Copying> copying{};
        QString note{};
    };
    struct Slot {
        fw::FolderItem file;
        size_t digest = 0;
        bool written = false;
        // The window was told that its keep failed.
        bool toldFailure = false;
        quint64 stamp = 0;
        QString title, original, note;
    };
    // A copy being taken in parts.
    struct InParts {
        QPointer<fw::Window> window;
        quint64 slot;
        quint64 stamp;
        Taken taken;
    };
    quint64 slotOf(fw::Window* w, bool make);
    void userActed(bool key);
    void keepAfterThePause();
    void tellOnTheMainThread(quint64 slot, QString why);
    void forgetWindow(fw::Window* w);
    // Whether the window's work at this stamp is written or on its way.
    bool handedOver(quint64 slot, quint64 stamp) const;
    void copyParts();
    void dropParts();
    void post(Job job);
    void work();
    void run(Job& job);
    static void letGoOnTheMainThread(std::shared_ptr<Copying> copying);

    QPointer<fw::Timer> timer_;
    QPointer<fw::Timer> parts_;
    QPointer<fw::Timer> pause_;
    int keysSince_ = 0;
    Teller tell_;
    QPointer<QObject> watch_;
    Taker take_;
    Stamper stampOf_;
    std::deque<InParts> inParts_;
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
    quint64 busySlot_ = 0;
    quint64 busyStamp_ = 0;
    bool quit_ = false;
    std::map<quint64, Slot> written_;
    std::shared_ptr<const KeptWorkStore> store_;
    fw::FolderItem documents_;   // the store's, made of them at the first round
    std::thread thread_;
};

} // namespace tv
