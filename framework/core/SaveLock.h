#pragma once
// The hold a Save keeps on the file it replaces from its look at what is in
// the file to the end of its write (the rename included), so that of two
// programs saving one file at once the second waits for the first and then
// sees its bytes: an exclusive lock (flock) of the file as it stands at its
// path. A save that replaces the file leaves the lock on the old file, which
// no longer has the name: a waiting save that gets it finds another file at
// the path and takes the lock of that one.
//
// The wait is bounded (waitLimit): a save that cannot have the file in that
// time is refused, so that nothing hangs on a program that holds the file
// locked for good. On the main thread the wait turns the event loop: the
// windows paint and answer (the web server too), and the user's input that
// comes meanwhile is held back, so that nothing typed changes a document
// whose bytes are being saved nor starts another command; the keys are
// handed to their windows once the save is over (the last InputHeldBack
// gone, or the hold's end when none is), the clicks dropped. Where there is nothing to hold (no file there yet, one
// this user may not open, a file system without locks) the save goes on as
// it would without the hold.
//
// Where the file layer works off the main thread (fw::DiskWorker), every
// look at the file and the close that lets it go run on a worker, under the
// box with Stop once the disk is slow to answer.
//
//   fw::SaveLock hold(path);
//   if (hold.stopped()) return;
//   if (hold.refused()) return sayBusy();
//   if (!changedSinceNoted()) write();   // nobody else's write comes between
#include <functional>
#include <memory>

#include <QString>

#include "framework/core/CallsAside.h"

namespace fw {

class SaveLock {
public:
    // Takes the lock of the file at `path`, waiting at most waitLimit() for
    // another holder.
    explicit SaveLock(const QString& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Another program held the file for the whole of the wait: the save
    // must not go on.
    bool refused() const { return refused_; }
    // The file's disk did not answer and the user stopped the wait for it
    // (a Stop in the box of DiskWorker, where the file layer works off the
    // main thread): the save must not go on.
    bool stopped() const { return stopped_; }
    // The lock is held (false also where there was nothing to hold).
    bool held() const { return fd_ >= 0; }
    // Lets the lock go before the hold ends.
    void release();

    // How long a save waits for another's hold, in milliseconds (10 000).
    static int waitLimit();
    // For tests: another limit until reset (a value below 0 puts back the
    // default).
    static void setWaitLimit(int milliseconds);
    // Called once in a wait, when the file is found held by another, before
    // the wait goes on: a test's sign that a save waits.
    static inline std::function<void()> whileWaiting;

    // While one lives, the keys held back in a wait stay held after the
    // hold's end (a save's question after its wait must not take them);
    // the last one to go hands them to their windows.
    class InputHeldBack {
    public:
        InputHeldBack();
        ~InputHeldBack();
        InputHeldBack(const InputHeldBack&) = delete;
        InputHeldBack& operator=(const InputHeldBack&) = delete;
    };

private:
    // The lock is held by a child process (CallsAside), so that a disk that
    // holds its calls, or the close of its descriptor, holds that child and
    // never the program's end.
    std::shared_ptr<CallsAside::Kept> calls_ = CallsAside::keep();
    int fd_ = -1;
    bool refused_ = false;
    bool stopped_ = false;
    QString what_;   // the box's words while the disk is waited for
};

} // namespace fw
