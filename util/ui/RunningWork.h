#pragma once
// Long work pressed in a window, run so that the program stays answered
// (an analysis, a window's print). A computation may run on a thread of
// its own, over a copy that nothing else touches, while the main loop goes
// on (the web server's clients, the timers; the user's input waits until
// the box shows, and the box then holds it). Work that must run on the main
// thread (an analysis's output, a print's pages) runs in slices: it reports
// its steps (WorkProgress) and the events are looked at between them, only
// the web server's and the box's, so that nothing reaches what is half made
// or the measures it is made with. Past the box's delay the box with Stop
// shows (fw::RunningBox). Stop, Escape, the box's close, a Quit or a signal
// that ends the program stop the computation at its next poll (WorkStop)
// or the work on the main thread at its next step, which unwinds it.
//
//   RunningWork run(QStringLiteral("Printing \u201Cnotes\u201D\u2026"), QStringLiteral("PrintRunningBox"));
//   run.onMainThread([&] { pane->print(job, &printer, -1, -1); });
//   if (run.stopped()) ...
#include <atomic>
#include <exception>
#include <functional>

#include <QString>

#include "framework/gui/RunningBox.h"

class QObject;
class QWidget;

namespace tv {

class RunningWork {
public:
    // The box is made at once, and shown after the delay (a Quit or a
    // signal that comes before it shows stops the work the same way).
    RunningWork(const QString& boxText, const QString& boxName);
    // The same with a bar in the box, shown after `boxAfterMs` (work of
    // many steps that sets the bar between them, as a batch).
    RunningWork(const QString& boxText, const QString& boxName, fw::RunningBox::Bar bar, int boxAfterMs);
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    bool stopped() const { return stop_.load(); }
    // The box, for its bar and for the work's own polls between its steps.
    fw::RunningBox& box() { return box_; }

    // The computation on its own thread, the events answered here until
    // it has returned; what it raised is raised here.
    void onThread(const std::function<void()>& compute);
    // The work on this thread, the events looked at between its steps. A
    // stop unwinds it; what it raised otherwise is raised here.
    void onMainThread(const std::function<void()>& work);
    // The same for work that opens windows: a stop takes those it had
    // opened with it (deleted, asking nothing).
    void onMainThreadTakingItsWindows(const std::function<void()>& work);
    // The same for work that cannot be left half done (a paste into a
    // document): a stop asked meanwhile does not unwind it, the events still
    // looked at, and once it has run to its end stopped() tells the caller to
    // take it back.
    void onMainThreadToItsEnd(const std::function<void()>& work);

    // How long work runs before its box shows (1 s; tests shorten or
    // lengthen it).
    static void setBoxAfterMs(int ms);
    static int boxAfterMs();
    // Called with the box (shown or not yet) each time the work on the
    // main thread is about to look at the events (tests press its Stop
    // there, as no timer of theirs fires meanwhile).
    static inline std::function<void(QWidget&)> onEventsForTests;
    // Called on the computing thread once its computation has returned,
    // before the work is over (a test holds it there until it has ended the
    // work, so that a loaded machine cannot end it first).
    static inline std::function<void()> afterComputeForTests;

private:
    void guarded(const std::function<void()>& work);
    void rethrow();
    void slice();
    bool ofTheBox(QObject* o) const;

    std::atomic<bool> stop_{false};
    // Whether a stop unwinds the work on the main thread.
    bool unwinds_ = true;
    fw::RunningBox box_;
    double lastEvents_ = 0;
    int depth_ = 0;
    // Set on the computing thread, read here once it has returned.
    std::exception_ptr error_;
};

} // namespace tv
