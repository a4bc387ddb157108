#pragma once
// A disk that stops answering (a network share whose server hangs) holds
// the thread of any call that touches it in the kernel, beyond any signal's
// reach. So that such a disk never freezes the windows, the writes of the
// file layer made on the main thread within a Scope (fw::writeFileAtomically
// and its kin: a window's Save, Save As, a print to a file) and the looks a
// save takes first run on a worker of their own, while the main thread answers its events
// under the box with Stop that the window library gives (setWaitMaker).
// Without a wait maker (the lower libraries alone, their tests) everything
// runs where it is called, as before.
//
// A write on a worker takes its bytes from the calling thread, a piece at a
// time, as the caller makes them (what they are made from is read on the
// calling thread alone); Stop or a signal that ends the program gives the
// write up: a new file never takes the old one's name once it was given
// up, and a write in place puts the old bytes back, so that the file is as
// it was. The calling thread returns at once; the worker, perhaps still
// held by the disk, ends alone when the disk answers, having touched
// nothing of the caller's.
//
//   fw::DiskWorker::setWaitMaker([](const QString& what) { return
//   std::make_unique<MyBoxWait>(what); }); if
//   (!fw::DiskWorker::run(QStringLiteral("Looking at \u201Cx\u201D\u2026"),
//   [path] { ::stat(...); }))
//       ... stopped: the work goes on alone
#include <functional>
#include <memory>

#include <QString>

namespace fw {

class DiskWorker {
public:
    // What waits on the main thread while a worker works.
    class Wait {
    public:
        virtual ~Wait() = default;
        // Answers the events until `ready()` holds (asked again each time
        // wake() was called, and at the wait's own pace) or the user stopped
        // the work (Stop, Escape, a Quit, a signal that ends the program);
        // false once stopped, and from then on at once.
        virtual bool until(const std::function<bool()>& ready) = 0;
        // From any thread: something `ready` looks at changed.
        virtual void wake() = 0;
        // On the waiting thread: the share of the work done, from 0 to 1,
        // of work that tells how far it is (runTelling), shown where the
        // wait shows how far it is.
        virtual void setShare(double share) { (void)share; }
    };
    // `what` is the box's line ("Saving \u201Cnotes\u201D\u2026").
    using WaitMaker = std::function<std::unique_ptr<Wait>(const QString& what)>;
    // The window library's; empty: work runs where it is called.
    static void setWaitMaker(WaitMaker maker);
    // While one lives on the main thread, the work called there goes to a
    // worker (once a wait maker is given). The events answered meanwhile
    // may run other code of the program: it is made where a user's command
    // writes (a window's Save, Save As, a print to a file), which holds no
    // lock that code could want, never around writes of the program's own.
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class DiskWorker;
        static inline thread_local int depth_ = 0;
    };
    // Whether work called on this thread goes to a worker.
    static bool offThisThread();

    // Runs `work` on a worker while this thread waits; true once it has
    // returned (what it raised is raised here), false when the wait was
    // stopped first: `work` then goes on alone and must hold nothing of the
    // caller's by reference. Runs `work` here where nothing goes off thread.
    static bool run(const QString& what, std::function<void()> work);
    // The same for long work that tells how far it is (the reads of many
    // files in one job): it calls `done` on the worker with the share done,
    // from 0 to 1, and the box shows it on its bar.
    using Done = std::function<void(double share)>;
    static bool runTelling(const QString& what, std::function<void(const Done& done)> work);

    // Runs `work` on a worker and waits for it at most `ms` milliseconds,
    // answering nothing meanwhile (the program's last steps, which must end
    // within the grace of a signal): true when it returned in that time.
    // Otherwise it goes on alone, and must hold nothing of the caller's by
    // reference. Where the system gives no worker, the work runs here.
    // `what` names the work for beforeWorkForTests.
    static bool runWithin(int ms, std::function<void()> work, const QString& what = {});

    // For tests: called on a worker that writes for the main thread just
    // before the write changes the file, as its new content is about to take
    // the file's name or a write in place its first byte (a test holds the
    // worker there, as a disk that does not answer would). Each write takes
    // it as it stands when the write begins.
    static inline std::function<void()> beforeChangeForTests;
    // For tests: called on the worker of run() and runWithin() before its
    // work, with the box's line or the name given (a test holds the worker
    // there, as a disk that does not answer would hold the work).
    static inline std::function<void(const QString& what)> beforeWorkForTests;
};

} // namespace fw
