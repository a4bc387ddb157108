// Windows opened in a loop by a script run from a window,
// a `For` loop of `wOpenWindow "Loop " + Str(i), "w" + Str(i)`, at
// 100 and 400 windows; each row runs the loop and reports:
//   window_ms      the run's time over its windows;
//   window_mb      the resident memory it grew by, over its windows;
//   first_ms, last_ms, first_mb, last_mb
//                  the same for the first hundred windows and for the last
//                  hundred of the run, marked as each hundred stands
//                  painted (a window's first paint is its own cost);
//   first_cpu, last_cpu, x_first_cpu
//                  the processor time (ms) the program itself spent a
//                  window in those hundreds, and the last over the first
//                  (the rest of the time waits on the display server and
//                  the window manager);
//   bare_ms        a bare QWidget window made and shown, each (the
//                  reference, same run, as many windows, each as large as
//                  the loop's first window), bare_mb the memory each holds
//                  once painted (its backing store, mostly);
//   x_bare         window_ms over bare_ms, x_bare_mb window_mb over bare_mb
//                  (near 1 when a window holds what it shows and little else);
//   bare_x_first   the bare windows' last hundred over their first (what
//                  the display server and window manager add as windows
//                  pile up, for x_first to be read against);
//   x_first        last_ms over first_ms (1 when the n-th window costs what
//                  the first did), x_first_mb the same of the memory;
//   widgets        the widgets each window holds (every activation walks
//                  all of them, of every window).
// The first row runs on the offscreen platform, which maps no window and
// activates every window it shows; the second (..._UnderWindowManager) runs
// the first in a child tavro_bench on a private X display under openbox
// (bench/under-window-manager.sh, the end-to-end tests' display), where a
// real window manager frames, stacks and activates each window, and is
// skipped where Xvfb or openbox is missing.
// Target: x_first near 1 at both sizes and on both, window_mb the same at
// both sizes.
// Measured on a loaded machine at 400 windows, offscreen and under openbox:
// with the style panel made with each window, 315 widgets, the first
// hundred 23.5 / 22.6 ms and 6.3 / 6.9 MB a window, the last 33.7 / 29.6 ms
// and 6.4 / 6.7 MB (x_first 1.43 / 1.31); with the panel made when the
// style area first shows, 33 widgets, the first hundred 6.7 / 6.8 ms and
// 3.7 / 4.1 MB, the last 13.6 / 13.2 ms and 5.4 / 5.9 MB (x_first 2.0 /
// 1.9, x_first_mb 1.5 / 1.4), in a fresh process too. What still grows is
// not a walk of the windows (the placement's look at every window is some
// 3% of the run, and no deferred deletes wait for the script's end): a
// third of the time goes in faulting in fresh memory, and with the
// allocator's mmap threshold held (MALLOC_MMAP_THRESHOLD_=131072) every
// window costs alike, x_first 1.1 and 5.5 MB, but each 24 ms. Each
// window's pane remakes its display picture (some 2 MB, filled) at each of
// the eight sizes it takes while the window opens; keeping its pixels over
// the sizes changed none of these figures. With the picture made only when
// the pane is drawn shown (a window is laid out before it shows), and marks
// taken as each window shows, offscreen at 400 windows the first hundred
// cost 1.1 ms and 0.09 MB a window, the last 1.9 ms and 0.11 MB; under
// openbox the last hundred held the paints of every window shown before the
// run's box (32 ms and 22.5 MB a window), so x_first measured where the box
// came. With each window let paint as the next shows, at 400 windows
// offscreen / under openbox, over four runs: the first hundred 7.4-7.8 /
// 9.8-10.2 ms, 9.5 / 10.5 ms of processor time and 5.5 / 6.0 MB a window
// (the display picture and the window's backing store, 2 MB each), the
// last 7.8-8.4 / 13.1-13.5 ms, 10.6 / 10.1 ms and 5.5 / 5.9 MB (x_first
// 1.03-1.14 / 1.32-1.38, x_first_cpu 1.1 / 0.97, x_first_mb 1.00 / 0.97);
// at 100 windows 7.7 / 10.0 ms. What the
// last hundred still takes longer under openbox is waiting on the display
// server and the window manager, not the program's own work; offscreen
// the rest is Qt's walk of every top-level widget at each activation
// (some 6% of the last hundred). A staggered window used to read every
// other window's frame at each step it tried (some 7% of the last
// hundred); it reads them once. Of the 5.5 MB a window held, 3.7 MB were
// its pane's two drawing pictures (the display picture and the page's
// picture), kept by every window; now only the front window's pane keeps
// them, and at 400 windows offscreen / under openbox a window holds 1.9 /
// 2.1 MB, 1.07 / 1.09 times a bare window of its size (1.8 / 1.9 MB, its
// backing store), at 7.1 / 11.0 ms a window; x_first 0.96 / 1.32 where the
// bare windows' own last hundred takes 1.07 / 1.76 times their first, and
// x_first_cpu 0.95 / 1.00.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "framework/gui/Window.h"
#include "script/FSWindow.h"
#include "script/ScriptRunning.h"
#include "util/Settings.h"

namespace {

constexpr int kHundred = 100;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString loopScript(int from, int to) {
    return QStringLiteral("For i As Integer = %1 To %2\n  wOpenWindow \"Loop \" + Str(i), \"w\" + Str(i)\nNext")
        .arg(from)
        .arg(to);
}

// Every window closed, and the memory they held given back to the system,
// so that the next windows' growth is not hidden by the blocks they reuse.
void closeEveryWindow() {
    // Held weakly: a window deletes the windows it owns (a tool window, a
    // palette), which must not be deleted a second time.
    QList<QPointer<fw::Window>> all;
    for (fw::Window* w : fw::Window::windows())
        all.append(w);
    for (const QPointer<fw::Window>& w : all)
        delete w.data();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
}

// The time since the loop began and the resident size, at its start and
// as each hundred of its windows stands painted. A run paints what it shows
// only once its box answers events (after its first second), and then at
// each poll: the windows shown before the box would be painted all at once
// inside whichever hundred the box came in, and each after their
// successors took the focus from them (once, where the later ones are
// painted, and then drawn again without it). So as each window shows, the
// ones before it are let paint first, and a hundred's mark is taken once
// its last window stands painted (at the next one's show, or after the run).
struct PaintedMarks : QObject {
    // Program windows only, or (for the reference) any window.
    explicit PaintedMarks(int windows, bool programWindows = true) : programOnly(programWindows) {
        seconds.reserve(std::size_t(windows / kHundred) + 2);
        bytes.reserve(std::size_t(windows / kHundred) + 2);
        cpu.reserve(std::size_t(windows / kHundred) + 2);
    }
    void mark() {
        seconds.push_back(secondsSince(start));
        bytes.push_back(double(tavrobench::statusBytes("VmRSS:")));
        cpu.push_back(tavrobench::clockSeconds(CLOCK_PROCESS_CPUTIME_ID));
    }
    // Events until every window shown so far has had its first paint (at
    // most half a minute: allPainted false if one never did).
    void paintShown() {
        waiting = true;
        QDeadlineTimer limit(30000);
        while (painted.size() < shown.size() && !limit.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        allPainted = allPainted && painted.size() == shown.size();
        waiting = false;
    }
    void endRun() {
        paintShown();
        mark();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show && e->type() != QEvent::Paint)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        // A window's first paint is that of any widget in it (its own
        // area may all be its children's).
        if (e->type() == QEvent::Paint) {
            if (shown.count(w->window()))
                painted.insert(w->window());
        } else if (w->isWindow() && (!programOnly || dynamic_cast<fw::Window*>(w)) && !waiting && !shown.count(w)) {
            paintShown();
            if (!shown.empty() && shown.size() % kHundred == 0)
                mark();
            if (shown.empty())
                firstSize = w->size();
            shown.insert(w);
        }
        return false;
    }
    Clock::time_point start = Clock::now();
    std::vector<double> seconds, bytes, cpu;
    QSize firstSize;
    bool programOnly = true;
    std::set<const QObject*> shown, painted;
    bool waiting = false;
    bool allPainted = true;
};

// The counters every row reports, in the order the header lists them.
const char* const kCounters[] = {"window_ms", "window_mb",  "first_ms",   "last_ms",    "first_mb",
                                 "last_mb",   "first_cpu",  "last_cpu",   "x_first_cpu", "bare_ms",
                                 "bare_mb",   "bare_x_first", "x_bare",   "x_bare_mb",  "x_first",
                                 "x_first_mb", "widgets"};

// Runs `open`, which makes and shows `windows` windows, with the time and
// the resident size marked as each hundred of them stands painted, so that
// the first hundred and the last hundred are measured inside the same run;
// then as many bare windows made and shown, for the reference. `what` names
// the windows in the row's error.
void measureWindows(benchmark::State& state, int windows, const std::function<void()>& open, const QString& what) {
    constexpr double kMb = 1024 * 1024;
    closeEveryWindow();
    PaintedMarks marks(windows);
    qApp->installEventFilter(&marks);
    marks.mark();
    open();
    marks.endRun();
    const double run = secondsSince(marks.start);
    qApp->removeEventFilter(&marks);
    const std::size_t hundreds = std::size_t(windows / kHundred);
    if (marks.shown.size() < std::size_t(windows) || marks.seconds.size() != hundreds + 1
        || int(fw::Window::windows().size()) < windows) {
        state.SkipWithError(QStringLiteral("fewer %1 showed than were asked for").arg(what).toStdString().c_str());
        return;
    }
    if (!marks.allPainted) {
        state.SkipWithError(QStringLiteral("one of the %1 was never painted").arg(what).toStdString().c_str());
        return;
    }
    const double before = marks.bytes.front(), afterFirst = marks.bytes[1];
    const double beforeLast = marks.bytes[hundreds - 1], after = marks.bytes.back();
    const double first = marks.seconds[1];
    const double last = marks.seconds.back() - marks.seconds[hundreds - 1];
    const double lastGrown = after - beforeLast;
    state.counters["window_ms"] = 1000 * run / windows;
    state.counters["window_mb"] = (after - before) / windows / kMb;
    state.counters["first_ms"] = 1000 * first / kHundred;
    state.counters["last_ms"] = 1000 * last / kHundred;
    state.counters["first_mb"] = (afterFirst - before) / kHundred / kMb;
    state.counters["last_mb"] = lastGrown / kHundred / kMb;
    state.counters["x_first"] = last / first;
    state.counters["x_first_mb"] = afterFirst > before ? lastGrown / (afterFirst - before) : 0;
    const double firstCpu = marks.cpu[1] - marks.cpu[0];
    const double lastCpu = marks.cpu.back() - marks.cpu[hundreds - 1];
    state.counters["first_cpu"] = 1000 * firstCpu / kHundred;
    state.counters["last_cpu"] = 1000 * lastCpu / kHundred;
    state.counters["x_first_cpu"] = firstCpu > 0 ? lastCpu / firstCpu : 0;
    state.counters["widgets"] = double(QApplication::allWidgets().size()) / windows;
    closeEveryWindow();
    // The reference after the loop: the memory its windows leave free
    // would otherwise be what the loop's first windows take, cheaper
    // than the fresh memory of the later ones.
    double bare = 0, bareBytes = 0;
    {
        std::vector<std::unique_ptr<QWidget>> plain;
        PaintedMarks bareMarks(windows, false);
        qApp->installEventFilter(&bareMarks);
        const double before = double(tavrobench::statusBytes("VmRSS:"));
        const auto start = Clock::now();
        bareMarks.start = start;
        bareMarks.mark();
        for (int i = 0; i < windows; ++i) {
            plain.push_back(std::make_unique<QWidget>());
            plain.back()->setWindowTitle(QStringLiteral("Loop %1").arg(i));
            plain.back()->resize(marks.firstSize);
            plain.back()->show();
            QApplication::processEvents();
        }
        bareMarks.endRun();
        bare = secondsSince(start);
        bareBytes = (double(tavrobench::statusBytes("VmRSS:")) - before) / windows;
        if (bareMarks.seconds.size() == hundreds + 1) {
            const double bareFirst = bareMarks.seconds[1];
            const double bareLast = bareMarks.seconds.back() - bareMarks.seconds[hundreds - 1];
            state.counters["bare_x_first"] = bareFirst > 0 ? bareLast / bareFirst : 0;
        }
        qApp->removeEventFilter(&bareMarks);
    }
    state.counters["bare_ms"] = 1000 * bare / windows;
    state.counters["bare_mb"] = bareBytes / kMb;
    state.counters["x_bare"] = run / bare;
    state.counters["x_bare_mb"] = bareBytes > 0 ? state.counters["window_mb"] / (bareBytes / kMb) : 0;
    closeEveryWindow();
}

// A row of `windows` windows that `open` makes, in folders of its own.
void windowsRow(benchmark::State& state, const std::function<void(int)>& open, const QString& what) {
    tavrobench::ensureWindows();
    QTemporaryDir folders;
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    const int windows = int(state.range(0));
    for (auto _ : state)
        measureWindows(state, windows, [&] { open(windows); }, what);
}

void BM_ScriptOpensWindows(benchmark::State& state) {
    windowsRow(
        state, [](int windows) { tv::RunScriptStoppably(QStringLiteral("loop"), loopScript(1, windows)); },
        QStringLiteral("windows the script opened"));
}
BENCHMARK(BM_ScriptOpensWindows)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The row above at the same size, run by a child tavro_bench on a private X
// display under openbox: its counters, read from the child's JSON.
void BM_ScriptOpensWindowsUnderWindowManager(benchmark::State& state) {
    if (!onPath("Xvfb") || !onPath("openbox")) {
        state.SkipWithError("Xvfb and openbox are needed for a display with a window manager");
        return;
    }
    const int windows = int(state.range(0));
    const std::vector<std::string> words = {
        std::string(TAVRO_BENCH_DIR "/under-window-manager.sh"), std::string("env"),
        std::string("TAVRO_BENCH_PLATFORM=xcb"), tavrobench::benchFolder() + "/tavro_bench",
        "--benchmark_filter=^BM_ScriptOpensWindows/" + std::to_string(windows) + "/",
        std::string("--benchmark_format=json")};
    for (auto _ : state) {
        const QByteArray out = QByteArray::fromStdString(tavrobench::runChildOutput(words));
        const QJsonArray rows = QJsonDocument::fromJson(out).object().value(QStringLiteral("benchmarks")).toArray();
        const QJsonObject row = rows.isEmpty() ? QJsonObject() : rows.first().toObject();
        if (!row.contains(QStringLiteral("window_ms")) || row.value(QStringLiteral("error_occurred")).toBool()) {
            state.SkipWithError("the run under the window manager gave no figures");
            return;
        }
        for (const char* name : kCounters)
            state.counters[name] = row.value(QLatin1String(name)).toDouble();
    }
}
BENCHMARK(BM_ScriptOpensWindowsUnderWindowManager)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

// Script windows opened one after another, as File › New › Script opens
// them, at 100 and 400 windows: the same counters as the rows above, for
// what one script window costs to make and show. Each window holds its
// pane, its scroll bars and the strip above it; the settings panel in the
// strip is made when the strip first shows, so that a window costs what
// it holds.
// Measured offscreen at 100 / 400 windows, each painted in its hundred:
// 11 widgets a window (86 when the panel was made with each window),
// 9.0 / 12.8 ms and 5.3 MB a window, x_first 1.0 / 1.5 (memory 1.0). The
// rest of a window's cost is its pane's.
void BM_ScriptWindowsOpened(benchmark::State& state) {
    windowsRow(
        state,
        [](int windows) {
            for (int i = 0; i < windows; ++i) {
                new tv::FSWindow;
                QApplication::processEvents();
            }
        },
        QStringLiteral("script windows"));
}
BENCHMARK(BM_ScriptWindowsOpened)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
