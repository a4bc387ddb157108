#include "framework/gui/Application.h"
#include "framework/gui/HoldWatch.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string_view>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

#include "framework/core/MemoryBudget.h"
#include "framework/core/MemoryReserve.h"
#include "framework/core/Timer.h"
#include "framework/gui/DeferredArrowStyle.h"
#include "framework/gui/Event.h"
#include "framework/gui/Keys.h"
#include "framework/gui/MenuBar.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {
// Set from the start of main until the display has answered: the program
// holds nothing yet (no window, no socket, no file), and a display that
// never answers would hold it in Qt's connect for good, so a signal then
// ends it at once.
std::atomic<int> endAtOnce{0};
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The display answered: a signal from here on ends the program as Quit
    // does, at the next turn of a loop.
    endAtOnce.store(0, std::memory_order_relaxed);
    // Under a file-size limit a save fails in words instead of ending the
    // program with every window's unsaved work.
    refuseWritesPastFileSizeLimit();
    // The same style by name (so a style chosen at the command line stays).
    if (QStyle* chosen = QStyleFactory::create(style()->name()))
        setStyle(new DeferredArrowStyle(chosen));
    Keyboard::install();
    MenuBar::setAppEnableMenuItems([this] { Event_EnableMenuItems(); });
    setUnhandledExceptionHandler([this](const RuntimeException& e) {
        qWarning().noquote() << e.kind() << ":" << e.message();
        // Shown after the failing handler has returned, from the event loop;
        // memory that ran out is told as such, not as a fault of the program.
        RuntimeException copy = e;
        const bool memory = e.isKind(QStringLiteral("OutOfMemoryException"));
        showReportLater(
            [this, copy, memory] {
                return memory ? Event_UnhandledException(OutOfMemoryException(copy.message(), copy.errorNumber()))
                              : Event_UnhandledException(copy);
            },
            [copy](bool shown) {
                if (!shown)
                    qWarning().noquote() << copy.stack().join(QLatin1Char('\n'));
                // Memory that ran out had its reserve given back: it is held
                // again once the words were shown.
                holdMemoryReserve();
            });
    });
}

namespace {

// One try of a report's showing, and the next queued when it ran out of
// memory. Whatever fails here is kept from the event loop: a report that
// cannot be shown goes to the error output, and if even that cannot be
// written, nowhere.
void warnAsFarAsMemoryGoes(const char* words) noexcept {
    try {
        qWarning("%s", words);
    } catch (...) {
    }
}

void tryReport(std::shared_ptr<const std::function<bool()>> show,
               std::shared_ptr<const std::function<void(bool)>> ended, int triesLeft) noexcept {
    bool shown = false, ranOut = false;
    try {
        shown = (*show)();
    } catch (const std::bad_alloc&) {
        ranOut = true;
    } catch (const RuntimeException& e) {
        ranOut = e.isKind(QStringLiteral("OutOfMemoryException"));
        if (!ranOut)
            warnAsFarAsMemoryGoes("The unhandled-exception report raised an exception itself");
    } catch (...) {
        warnAsFarAsMemoryGoes("The unhandled-exception report raised an exception itself");
    }
    if (ranOut && triesLeft > 1) {
        try {
            callLater(Application::kReportRetryMs, qApp,
                      [show, ended, triesLeft] { tryReport(show, ended, triesLeft - 1); });
            return;
        } catch (...) {
            // Not even the timer could be had: given up below.
        }
    }
    if (ranOut)
        warnAsFarAsMemoryGoes("The unhandled-exception report could not be shown: memory ran out each time it "
                              "was tried");
    try {
        (*ended)(shown);
    } catch (...) {
    }
}

} // namespace

void Application::showReportLater(std::function<bool()> show, std::function<void(bool shown)> ended) {
    auto shared = std::make_shared<const std::function<bool()>>(std::move(show));
    auto end = std::make_shared<const std::function<void(bool)>>(std::move(ended));
    QMetaObject::invokeMethod(qApp, [shared, end] { tryReport(shared, end, kReportTries); }, Qt::QueuedConnection);
}

Application::~Application() {
    setUnhandledExceptionHandler(nullptr);
    MenuBar::setAppEnableMenuItems(nullptr);
}

bool Application::notify(QObject* receiver, QEvent* e) {
    try {
        return QApplication::notify(receiver, e);
    } catch (...) {
        detail::reportToHook(std::current_exception());
        return false;
    }
}

namespace {
// True from run()'s start until its event loop has returned, the windows
// living: an end that comes meanwhile by any other way than the loop's
// (exit() from a display connection that broke, also while the start's
// files open) leaves the windows and their unsaved work behind.
bool running = false;
// Set when the program takes part in the session's end: its unsaved work is
// then kept on any other way out too.
bool keepsOnTheWayOut = false;
void keepOnTheWayOut();
// The signal handler may only write to a descriptor: the event loop reads
// the other end and ends the program from there.
int terminationPipe[2] = {-1, -1};
// Set by the handler of whichever thread the signal reaches: lock-free, so
// that a handler may set it, and atomic, so that two signals on two threads
// at once set it both.
std::atomic<int> terminationCame{0};
static_assert(std::atomic<int>::is_always_lock_free);
// What reads the pipe's other end.
QSocketNotifier* terminationListener = nullptr;
// Set once the end without questions has begun: the work is kept and the
// windows closed, and from then on the program only ends.
bool endedWithoutQuestions = false;
// Set once the main thread has begun the end a signal brought: the watch of
// the end (below) leaves the end to it from then on.
std::atomic<bool> endAnswered{false};
// Posted by the signal's handler (sem_post may be called there): the watch
// of the end wakes.
sem_t endWatchWakes;
std::atomic<bool> endWatchReady{false};
// How long work under a box may take to stop once the signal came, and how
// long the main thread may take to begin the end at all.
int boxGraceMs = 2000;
// A sanitizer's build runs the main thread's work several times slower
// (the end-to-end runs' hold watch is stretched as much): what takes a
// tenth of a second here would outlast the second there, and the watch
// would end a program that answers.
#if defined(__SANITIZE_THREAD__)
constexpr int kSlowerBuild = 16;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kSlowerBuild = 4;
#else
constexpr int kSlowerBuild = 1;
#endif
std::atomic<int> answerWithinMs{1000 * kSlowerBuild};
// The end's own timers, which tests take away again.
QPointer<QTimer> boxGrace;
QPointer<QTimer> endsEveryLoop;
} // namespace

int Application::run() {
    // Any other exit() while the program runs (the message of a plugin that
    // ends the program may not be the one looked for). The keeping is
    // registered here, before the start's files open, once the list of
    // windows stands: a static made before the registration outlives it,
    // one made after it would be gone.
    if (keepsOnTheWayOut) {
        (void)Window::windows();
        static const bool registered = std::atexit(keepOnTheWayOut) == 0;
        (void)registered;
    }
    running = true;
    // A watch of tests over holds of the main thread, when asked for.
    HoldWatch::startFromEnvironment();
    // A signal that came before the program could end its own way (while
    // main made it ready): it ends now, nothing opened.
    if (terminationCame.load(std::memory_order_relaxed) && terminationListener)
        endWithoutQuestions();
    // The start's files open before the event loop runs, each in the loops
    // of its own questions: a signal may end the program at any of them.
    if (!endedWithoutQuestions)
        dispatch([this] {
            Event_Open();
            if (!endedWithoutQuestions)
                Event_OpenDocuments(documentArguments());
        });
    // A signal that came while they opened, whose end has not run yet (no
    // loop turned since it came, or its end waited for an open's box).
    if (terminationCame.load(std::memory_order_relaxed) && terminationListener)
        endWithoutQuestions();
    // The end's exit() ended only the loops that ran when it came: once it
    // has run, the main loop is not entered at all.
    const int code = endedWithoutQuestions ? 0 : exec();
    // A signal's end that left the loops before it could end the program
    // (work that asked a question when it came): it ends here, the work
    // stopped and gone.
    if (terminationCame.load(std::memory_order_relaxed) && terminationListener)
        endNow();
    running = false;
    dispatch([this] { Event_Close(); });
    if (endedWithoutQuestions)
        leaveTheWindows();
    return code;
}

void Application::leaveTheWindows() {
    // The work is kept: closing each window would cost its round trips to
    // the display and, as each closing activates the next, a walk of every
    // other window's widgets, a minute and more for some thousands of
    // windows. The process's exit takes them all at once. What the end
    // still writes or removes is registered with at_quick_exit (the
    // single-instance socket, the files' edit locks); what was written is
    // flushed first, as quick_exit does not. No destructor runs: the live
    // threads of windows left open find nothing of theirs gone, and the
    // leak check at exit does not run over the windows left to the system.
    std::fflush(nullptr);
    std::quick_exit(0);
}

void Application::Event_OpenDocuments(const QStringList& paths) {
    // A missing file goes too: the document event says that it is missing.
    // Once the end has come, the rest stay unopened.
    for (const QString& path : paths)
        if (!endedWithoutQuestions)
            Event_OpenDocument(path);
}

QStringList Application::documentArguments() {
    QStringList paths;
    for (const QString& a : arguments().mid(1))
        if (!a.startsWith(QLatin1Char('-')))
            paths.append(QFileInfo(a).absoluteFilePath());
    return paths;
}

bool Application::windowsAgreeToQuit() {
    for (Window* w : Window::windows())
        if (w->askCancelClose(true))
            return false;
    return true;
}

namespace {
bool quittingNow = false;
} // namespace

bool Application::isQuitting() { return quittingNow; }

bool Application::quit() {
    if (!windowsAgreeToQuit())
        return false;
    quitAgreed();
    return true;
}

void Application::quitAgreed() {
    QScopedValueRollback<bool> quitting(quittingNow, true);
    for (Window* w : Window::windows()) {
        w->quitting_ = true;
        w->close();
    }
    QCoreApplication::quit();
}

namespace {

void onTermination(int) {
    if (endAtOnce.load(std::memory_order_relaxed))
        ::_exit(0);
    const int saved = errno;
    terminationCame.store(1, std::memory_order_relaxed);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
    if (endWatchReady.load(std::memory_order_acquire))
        ::sem_post(&endWatchWakes);
    errno = saved;
}

// The watch of the end, on a thread of its own: a main thread that does not
// begin the end within a second of the signal (held in a call that never
// returns, a reply of the display's that never comes) would keep the
// program for ever. The program ends then without it, leaving the copies
// the keep of unsaved work made as the user typed, which the next start
// offers. Nothing here touches what the main thread holds.
void watchTheEnd() {
    while (::sem_wait(&endWatchWakes) != 0) {
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerWithinMs.load());
    while (std::chrono::steady_clock::now() < deadline) {
        if (endAnswered.load(std::memory_order_acquire))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (endAnswered.load(std::memory_order_acquire))
        return;
    static constexpr std::string_view words = kSlowerBuild == 1
        ? "Tavro: the program did not answer within a second of the signal; it ends, "
          "and the next start offers the unsaved work kept as it was typed\n"
        : "Tavro: the program did not answer within a few seconds of the signal; it ends, "
          "and the next start offers the unsaved work kept as it was typed\n";
    [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, words.data(), words.size());
    // What the end removes at any exit goes too; should that wait on what
    // the held thread holds, the program ends all the same.
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::_exit(0);
    }).detach();
    std::quick_exit(0);
}

void startWatchingTheEnd() {
    static bool started = false;
    if (std::exchange(started, true) || ::sem_init(&endWatchWakes, 0, 0) != 0)
        return;
    try {
        std::thread(watchTheEnd).detach();
    } catch (...) {
        // No thread to be had: the end is the main thread's alone.
        return;
    }
    endWatchReady.store(true, std::memory_order_release);
    // A signal that came before the watch could wake.
    if (terminationCame.load(std::memory_order_relaxed))
        ::sem_post(&endWatchWakes);
}

// A crash signal: sent by another process (kill -SEGV, kill -ABRT), the
// program is whole and ends as at a SIGTERM. Raised by the program itself (a
// fault, abort() on a broken heap or a failed check), nothing it holds can be
// trusted, the keep least of all: the system's default ends it with its core,
// and what the periodic keep wrote is what comes back at the next start. Only
// calls that are safe in a signal handler are made.
void onCrash(int signal, siginfo_t* info, void*) {
    const bool sent = info && (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL);
    if (sent && info->si_pid != ::getpid()) {
        onTermination(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Held until this handler returns, then the default: where the fault
    // was, so that the core shows it.
    ::raise(signal);
}

// Every signal whose default ends the program and that can be caught ends it
// as the session's end does: SIGTERM (the session's end, kill), SIGHUP (the
// terminal it was started from closed), SIGINT (Ctrl+C there), SIGQUIT
// (Ctrl+\ there), the user's, the timers', the processor-time limit's and the
// rest; a second one while the work is kept changes nothing. Not SIGXFSZ,
// which the program ignores so that a write past the file-size limit fails
// in words, nor SIGPIPE (below). A signal that the starter set to be
// ignored (nohup, a shell's background job) stays ignored, and one that
// something else in the process handles (a sanitizer, a profiler) keeps its
// handler; only SIGTERM is always the program's own.
void listenForTermination() {
    // Once: from the start of main, and the pipe the handler writes to
    // made before it.
    static bool listening = false;
    if (std::exchange(listening, true) || ::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTermination;
    // A second signal on this thread waits until the first one's handler
    // has written its byte.
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction crash {};
    crash.sa_sigaction = onCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESTART | SA_SIGINFO;
    const auto take = [](int signal, const struct sigaction& how) {
        struct sigaction before {};
        if (signal != SIGTERM && (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL))
            return;
        ::sigaction(signal, &how, nullptr);
    };
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                             SIGIO, SIGPWR, SIGSTKFLT})
        take(signal, action);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        take(signal, action);
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP})
        take(signal, crash);
    // The terminal that closed may take the reader of the program's output
    // with it: a line written there afterwards must fail, not end the
    // program while it keeps the work.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

// The end that does not come through the event loop: the display's
// connection broke (Qt's platform plugin says so and calls exit), or a
// fatal error. The unsaved work is kept then as at a SIGTERM, once, on the
// main thread, while the windows still live; what keeps it writes files
// only, as the display is gone.
QtMessageHandler previousMessages = nullptr;
bool keptOnTheWayOut = false;

void keepOnTheWayOut() {
    auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    // The end without questions keeps the work itself, once.
    if (keptOnTheWayOut || endedWithoutQuestions || !running || !app || QThread::currentThread() != app->thread())
        return;
    keptOnTheWayOut = true;
    try {
        app->Event_Terminate();
    } catch (...) {
        std::fputs("Tavro: the unsaved work could not be kept on the way out\n", stderr);
    }
}

// Whether a message is the platform plugin's as the display's connection
// breaks and it ends the program: the X11 and the Wayland plugin's words.
bool isLostDisplayMessage(const QString& message) {
    return message.contains(QLatin1String("X11 connection broke")) ||
           message.contains(QLatin1String("Wayland connection broke"));
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool displayLost = isLostDisplayMessage(message);
    if (type == QtFatalMsg || displayLost)
        keepOnTheWayOut();
    if (previousMessages)
        previousMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // The plugin ends the program with status 1 next: the work kept (here,
    // or by the end without questions that had come already), it ends here
    // as at a SIGTERM, with 0, and what is removed at any exit (the
    // single-instance socket) goes.
    if (displayLost && (keptOnTheWayOut || endedWithoutQuestions))
        std::exit(0);
}

} // namespace

bool Application::terminationSignalled() { return terminationCame.load(std::memory_order_relaxed) != 0; }

void Application::answerCommitData(SessionQuestion& manager) {
    // Without leave to ask, nothing is asked; a SIGTERM that ends the
    // session later keeps what there is to keep.
    if (!manager.allowsInteraction())
        return;
    bool agreed = true;
    dispatch([&] { agreed = windowsAgreeToQuit(); });
    manager.release();
    if (!agreed)
        manager.cancel();
}

void Application::setTerminationSignalledForTests(bool came) { terminationCame.store(came ? 1 : 0); }

void Application::catchEndingSignals() {
    if (!QCoreApplication::instance())
        endAtOnce.store(1, std::memory_order_relaxed);
    listenForTermination();
    startWatchingTheEnd();
}

void Application::noteEndSeen() {
    if (terminationSignalled())
        endAnswered.store(true, std::memory_order_release);
}

void Application::takePartInSessionEnd() {
    // Once: a second call would ask every window twice at the session's end.
    if (terminationListener)
        return;
    QObject::connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager& manager) {
        struct Asked : SessionQuestion {
            QSessionManager& m;
            explicit Asked(QSessionManager& m) : m(m) {}
            bool allowsInteraction() override { return m.allowsInteraction(); }
            void release() override { m.release(); }
            void cancel() override { m.cancel(); }
        } asked(manager);
        answerCommitData(asked);
    });
    listenForTermination();
    if (terminationPipe[0] < 0)
        return;
    // A signal that came before (while main made the program ready) left
    // its byte in the pipe: the notifier reads it at the first turn of a loop.
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, this);
    terminationListener = notifier;
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        char bytes[16];
        while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A second signal while the program ends changes nothing.
        notifier->setEnabled(false);
        endWithoutQuestions();
    });
    previousMessages = qInstallMessageHandler(onMessage);
    keepsOnTheWayOut = true;
    startWatchingTheEnd();
}

void Application::endWithoutQuestions() {
    endWithoutQuestionsThen([this] { endNow(); });
}

void Application::endWithoutQuestionsThen(const std::function<void()>& end) {
    endAnswered.store(true, std::memory_order_release);
    if (endedWithoutQuestions)
        return;
    // From the signal on nothing is asked: an alert queued behind the one
    // that shows (each failure of a work its own) opens no loop of its own,
    // and a question the work asks on its way out is answered as cancelled.
    NothingAsked::fromNowOn();
    // Work that shows its box runs in a loop of its own, behind the
    // windows: it stops first, and the end comes once it has.
    if (RunningBox::stopAllThen([end] { endWithoutQuestionsThen(end); })) {
        // A question the work asked (a missing grid's chooser, an alert)
        // holds it in a loop of that question's own, short of the report
        // where it stops: every loop ends, the question's as cancelled, the
        // work stops at its next report, and the end comes once the event
        // loop has returned into run().
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !dynamic_cast<RunningBox*>(modal))
            QCoreApplication::exit(0);
        // Work that never reports again (it died with a failure, or loops
        // under it keep it from its report) holds the end no longer than
        // the grace: the end comes without it.
        if (!boxGrace) {
            boxGrace = new QTimer(QCoreApplication::instance());
            boxGrace->setSingleShot(true);
            QObject::connect(boxGrace, &QTimer::timeout, boxGrace, [end] {
                if (!endedWithoutQuestions)
                    end();
            });
            fw::startTimer(*boxGrace, boxGraceMs);
        }
        return;
    }
    end();
}

void Application::setEndGracesForTests(int boxMs, int answerMs) {
    boxGraceMs = boxMs;
    answerWithinMs = answerMs;
}

void Application::undoEndForTests() {
    delete boxGrace.data();
    delete endsEveryLoop.data();
    endedWithoutQuestions = false;
    endAnswered.store(false);
    NothingAsked::resetForTests();
    // An exit() leaves every loop begun after it at once, until the
    // application's own loop has run: it runs once, for nothing.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QTimer::singleShot(0, app, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

void Application::endNow() {
    endWork([this] { Event_Terminate(); });
}

void Application::endWork(const std::function<void()>& keep) {
    if (std::exchange(endedWithoutQuestions, true))
        return;
    // It may be what runs this.
    if (boxGrace)
        boxGrace->stop();
    // From here on nothing is asked: what goes on once the loop of the
    // question that was up has ended (the rest of an open, the next file
    // the start opens) meets every later question answered as cancelled.
    NothingAsked::fromNowOn();
    dispatch(keep);
    // The windows stay as they are: the process's exit takes them once the
    // loops have ended (leaveTheWindows).
    // exit, not quit: a question that was open when the signal came has a
    // loop of its own, and every loop ends here. A loop started after this
    // one (a dialog of Qt's, a menu, a drag) is ended as it turns, so that
    // nothing keeps the program from ending.
    QCoreApplication::exit(0);
    // The work is kept: loops that go on turning past the grace (work that
    // starts one after another) keep the program no longer; the windows are
    // left to the process's exit from here.
    auto* again = new QTimer(QCoreApplication::instance());
    endsEveryLoop = again;
    QObject::connect(again, &QTimer::timeout, again, [turns = 0]() mutable {
        QCoreApplication::exit(0);
        if (++turns * 10 >= boxGraceMs && running)
            leaveTheWindows();
    });
    fw::startTimer(*again, 10);
}

CallLater callLater(int ms, QObject* context, std::function<void()> f) {
    return callLater(ms, [guard = QPointer<QObject>(context), watched = context != nullptr, f = std::move(f)] {
        if (!watched || guard)
            f();
    });
}

void yieldToEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

} // namespace fw
