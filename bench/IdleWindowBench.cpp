// What a window left alone with its caret blinking costs the processor,
// beside QPlainTextEdit's blinking caret in a window of the same size,
// measured in the same run (each iteration the reference, then the window):
//   BM_IdleWindow/script_two_lines   a script window holding two lines;
//   BM_IdleWindow/script_long        one holding 100,000 lines (about 4 MB);
//   BM_IdleWindow/empty_document     a new empty document window.
// Each window is shown, made the active one with the keyboard focus in its
// text, settled (what its open set going has run: a script window's view
// settings a second after it is made, the re-indenting of its lines first
// coloured as they were drawn) and left alone for four seconds of the
// event loop (Qt's caret blinks about every half second: in two, one blink
// more or less would move its figure by a quarter); the counters are
// the process's processor milliseconds over each second of it:
//   qt_caret_ms   QPlainTextEdit's;
//   idle_ms       the window's;
//   x_qt_caret    their ratio, the median of the iterations' (target: 1 or
//                 less: a window with a caret costs no more than Qt's own).
// Medians of five iterations.
#include <ctime>
#include <functional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "bench/BenchFolders.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "document/ui/FPane.h"
#include "framework/core/Timer.h"
#include "document/ui/FWindow.h"
#include "richtext/FTDocument.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "util/Settings.h"

namespace {

constexpr int kIdleMs = 4000;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The event loop as the program runs it, left to sleep between events.
// The bench's own clock is a timer that, like a caret's blink, changes no
// one's work: a QTimer's firing (and the deletion of its single-shot object)
// would set the windows' look at their unsaved changes going again, and
// each count would start with that look's own wind-down rather than idle.
void runLoopFor(int ms) {
    QEventLoop loop;
    fw::Timer end(ms, fw::Timer::Mode::Off, [&loop] { loop.quit(); });
    end.setLeavesWorkAlone(true);
    end.setMode(fw::Timer::Mode::Single);
    loop.exec();
}

// The window shown, active and settled with the focus in `text`; then the
// processor milliseconds each second of the loop costs while nothing
// happens. `settled` tells when what the window does after its open (a
// long script's lines coloured and laid out) is over.
double idleCost(QWidget& window, QWidget& text, const std::function<bool()>& settled = [] { return true; }) {
    window.show();
    QApplication::setActiveWindow(&window);
    text.setFocus(Qt::OtherFocusReason);
    (void)QTest::qWaitForWindowActive(&window);
    (void)QTest::qWaitFor(settled, 120000);
    // What showing it queued (layouts, first paints, a long script's lines
    // coloured in the background after its open) runs before the count
    // starts: until a quarter second costs under a tenth of it.
    for (int k = 0; k < 240; ++k) {
        const double start = processSeconds();
        runLoopFor(250);
        if (processSeconds() - start < 0.025)
            break;
    }
    // The windows' look at their unsaved changes ticks a quarter second
    // after the last event and once more before it rests.
    runLoopFor(600);
    const double before = processSeconds();
    runLoopFor(kIdleMs);
    // processor milliseconds over each second
    return (processSeconds() - before) * 1000.0 / (kIdleMs / 1000.0);
}

double plainTextEditCost() {
    QPlainTextEdit edit;
    edit.resize(630, 810);
    edit.setPlainText(QStringLiteral("Dim i As Integer\ni = 1"));
    return idleCost(edit, edit);
}

QString scriptOfLines(int lines) {
    QString text;
    for (int i = 0; i < lines / 2; ++i)
        text += QStringLiteral("Dim i%1 As Integer\ni%1 = %1 * 2 ' a note\n").arg(i);
    return text;
}

enum class Kind { ScriptTwoLines, ScriptLong, EmptyDocument };

double windowCost(Kind kind) {
    if (kind == Kind::EmptyDocument) {
        auto* w = new tv::FWindow;
        const double cost = idleCost(*w, *w->ftc());
        delete w;
        return cost;
    }
    static const QString longScript = scriptOfLines(100000);
    auto* w = new tv::FSWindow;
    w->ftc()->setText(kind == Kind::ScriptLong ? longScript : scriptOfLines(2));
    w->ftc()->HoldText();
    // The view settings the panel takes a second after the window is made,
    // and the walk that indents the lines first coloured as they were
    // drawn, are part of its open, not of its idling.
    const double cost = idleCost(*w, *w->ftc(), [w] {
        const auto doc = w->ftc()->getDoc();
        return doc && !doc->hasDirtyParagraphs() && !w->viewPending()
               && w->ftc()->indentTimer()->mode() == fw::Timer::Mode::Off;
    });
    delete w;
    return cost;
}

void BM_IdleWindow(benchmark::State& state, Kind kind) {
    tavrobench::ensureWindows();
    QTemporaryDir folders;
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    // Seconds here are processor milliseconds per second of idling, which the
    // helper's "_ms" counters carry as they come.
    tavrobench::medianAgainstReference(state, "qt_caret", [] { return plainTextEditCost() / 1000.0; }, "idle",
                                       [kind] { return windowCost(kind) / 1000.0; });
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK_CAPTURE(BM_IdleWindow, script_two_lines, Kind::ScriptTwoLines)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindow, script_long, Kind::ScriptLong)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindow, empty_document, Kind::EmptyDocument)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
