#pragma once
// The application object. Its notify() is the backstop that keeps any
// exception out of Qt's event loop; the unhandled-exception report it
// installs shows the error from a queued call (Event_UnhandledException),
// never inside the failing handler. Quitting asks every window
// Event_CancelClose(true), front first, and stops at the first veto.
//
// Deferred work: callLater runs a function once after a few milliseconds,
// guarded; yieldToEvents lets pending events run (re-entrancy is the
// caller's care: it must not start the same work again).
#include <functional>

#include <QApplication>
#include <QStringList>

#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"

namespace fw {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* e) override;

    // Raises Event_Open, then Event_OpenDocument for each file named on the
    // command line (as an absolute path, whether or not it exists), and runs
    // the event loop; a signal's end that left the loop before it could
    // keep the work (a question was up in a box's work) keeps it then. A
    // signal or a lost display while the start's files open (their alerts
    // and questions have loops of their own) ends the program as well: the
    // rest stay unopened and the event loop is not entered; one that came
    // before run() (takePartInSessionEnd listening) ends it before anything
    // opens.
    int run();
    // The files named on the command line, each as an absolute path (the
    // arguments that do not start with "-"), as run() hands them on.
    static QStringList documentArguments();

    virtual void Event_Open() {}
    virtual void Event_OpenDocument(const QString& path) { (void)path; }
    // The files named on the command line, opened by run(): by default
    // Event_OpenDocument for each, until a signal's end has come.
    virtual void Event_OpenDocuments(const QStringList& paths);
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    // Shows the error report; true when handled.
    virtual bool Event_UnhandledException(const RuntimeException& e) { (void)e; return false; }
    // What the installed report does with an exception: `show` runs at a
    // later turn of the event loop. A showing that runs out of memory itself
    // (its alert cannot be made) is tried again a moment later, a few
    // times: the shortage that raised the report has mostly passed by then,
    // so the user reads the words, not only the error output. `ended` runs
    // once, with whether it was shown, when it was or when the tries are up.
    static void showReportLater(std::function<bool()> show, std::function<void(bool shown)> ended);
    // Its number of tries and their interval, for tests.
    static constexpr int kReportTries = 50;
    static constexpr int kReportRetryMs = 200;

    // Asks every window (front first) whether it may close for quitting;
    // false at the first veto. Otherwise closes them all, raises the
    // application's Close and leaves the event loop.
    static bool quit();
    // Only the asking part of quit(): true when no window vetoes.
    static bool windowsAgreeToQuit();
    // The rest of quit(), once every window has agreed: closes them all
    // without asking again and leaves the event loop.
    static void quitAgreed();
    // True while quit() closes the windows it was allowed to close, so that
    // nothing reopens a window on the way out (a last-window handler).
    static bool isQuitting();
    // Whether a signal that ends the program has come (once
    // takePartInSessionEnd listens for them).
    static bool terminationSignalled();
    // Tests stand for a SIGTERM's coming, and its going, without a signal.
    static void setTerminationSignalledForTests(bool came);

    // Takes part in the desktop's end of a session. Its commit-data request
    // asks every window as Quit does (when the session manager lets the
    // program ask), and a Cancel there cancels the session's end. A SIGTERM
    // (what a session's end and kill send), a SIGHUP (the terminal the
    // program was started from closed), a SIGINT or SIGQUIT (Ctrl+C or
    // Ctrl+\ there) and every other signal whose default would end the
    // program and that can be caught (SIGUSR1, SIGALRM, SIGXCPU, a SIGSEGV
    // sent by another process…; not SIGXFSZ, which the program ignores) ends the
    // program without asking anything: Event_Terminate first, then every
    // event loop ends (a question's, a box's work stopped first), and run()
    // ends the process with status 0, leaving the windows as they are to
    // the process's exit (what must go at the end, the single-instance
    // socket, goes through at_quick_exit); a second signal meanwhile changes
    // nothing. From then on
    // nothing is asked (fw::NothingAsked) and any loop started later ends as
    // it turns, so that whatever moment the signal came at, the program ends. A signal ignored
    // when the program started (nohup) stays ignored; a fault of the
    // program's own ends it with the system's default. An end that does not
    // come through the loop while run() runs (a fatal message) raises
    // Event_Terminate on the way out, once; the display's loss (Qt's plugin
    // ends the program with exit(1)) raises it and ends with 0.
    void takePartInSessionEnd();
    // The catching of those signals alone, done first thing in main, before
    // the application object, so that a signal at any moment of the start
    // (while the display is reached, during a hand-over to the running
    // program) is the program's: it is only remembered
    // (terminationSignalled), and main ends the start there with status 0,
    // or run() ends the program as soon as it begins, nothing opened.
    // takePartInSessionEnd catches them too when this was not called. Until
    // the application object has reached the display, when nothing is held
    // yet, a signal ends the program at once with 0: a display that never
    // answers cannot keep it.
    static void catchEndingSignals();
    // What the program does with unsaved work it cannot ask about, at a
    // SIGTERM before its end leaves the windows to the process's exit, and on the way out when the display is
    // lost: it may write files, but must not show or ask anything.
    virtual void Event_Terminate() {}
    // The end a SIGTERM brings, run from the event loop. Work under a box
    // is asked to stop, and the end waits for it two seconds at most (work
    // that died with a failure never reports again); from the signal on
    // nothing is asked, so that alerts queued meanwhile open no loops. When
    // the main thread has not begun it within a second of the signal (held
    // where no loop turns), a thread of its own ends the program, leaving
    // the copies the keep of unsaved work has made.
    void endWithoutQuestions();
    // The same with `end` as its second half (endNow's), which runs once no
    // box holds it or its grace is up: tests run it without an application
    // object of this kind.
    static void endWithoutQuestionsThen(const std::function<void()>& end);
    // The second half with `keep` in place of Event_Terminate.
    static void endWork(const std::function<void()>& keep);
    // Work on the main thread that has seen the signal (a box's poll) has
    // begun the end as far as the watch of it goes.
    static void noteEndSeen();
    // The grace of work under a box and the time the main thread has to
    // begin the end, in milliseconds; and the end taken back, for the next test.
    static void setEndGracesForTests(int boxMs, int answerMs);
    static void undoEndForTests();

private:
    // Its second half, once no work's box holds the program: the work kept
    // and every loop ended; once.
    void endNow();
    // The end once the loops have ended: the process exits with 0, its
    // windows left open to the exit.
    [[noreturn]] static void leaveTheWindows();

public:

    // The session manager's commit-data request as the program sees it.
    struct SessionQuestion {
        virtual ~SessionQuestion() = default;
        virtual bool allowsInteraction() = 0;
        virtual void release() = 0;
        virtual void cancel() = 0;
    };
    // The answer to the request: with leave to ask, every window is asked as
    // Quit asks (nothing closes), the manager released, and the session's
    // end cancelled at the first Cancel; without leave, nothing is asked.
    static void answerCommitData(SessionQuestion& manager);
};

// Runs f once after `ms` milliseconds (deferred work of 1–100 ms); nothing
// when context is destroyed first. Exceptions go to the unhandled report.
// The core's callLater with a guard on context: the handle cancels it too.
CallLater callLater(int ms, QObject* context, std::function<void()> f);

// Lets pending events run now (the system's "yield"), user input included.
void yieldToEvents();

} // namespace fw
