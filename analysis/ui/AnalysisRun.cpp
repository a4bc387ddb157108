#include "analysis/ui/AnalysisRun.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include "framework/core/Clock.h"
#include "framework/core/NetworkOnly.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/Thread.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "util/VariantVector.h"
#include "util/WorkProgress.h"
#include "util/WorkStop.h"

namespace tv::AnalysisRun {

namespace {

int gAnalysisBoxAfterMs = 1000;

// The output looks at the events at most this often.
constexpr double kOutputEventsMicroseconds = 40e3;

// One run: its box, made at once and shown after its delay (a Quit or a
// signal that comes before it shows stops the run the same way), and the
// flag the computation's polls read.
class Running {
public:
    explicit Running(const QString& name)
        : box_(QStringLiteral("Computing %1\u2026").arg(name), [this] { stop_ = true; }) {
        box_.setObjectName(QStringLiteral("AnalysisRunningBox"));
        box_.showAfter(gAnalysisBoxAfterMs, fw::RunningBox::ShowAt::Time);
    }

    bool stopped() const { return stop_.load(); }

    // The computation on its own thread, the events answered here until
    // it has returned.
    void compute(const std::function<void()>& compute) {
        fw::Thread thread;
        bool ended = false;
        QObject::connect(&thread, &fw::Thread::finished, &thread, [&ended] { ended = true; });
        thread.setRun([this, &compute](fw::Thread&) {
            const WorkStop::Watching watch(stop_);
            guarded(compute);
        });
        thread.start();
        while (!ended)
            box_.poll(QEventLoop::WaitForMoreEvents);
        thread.wait();
        rethrow();
    }

    // The output on this thread, the events looked at between its rows. A
    // stop unwinds it and takes the windows it opened with it.
    void output(const std::function<void()>& output) {
        const QList<fw::Window*> before = fw::Window::windows();
        {
            const fw::NetworkOnly only([this](QObject* o) { return ofTheBox(o); });
            const WorkProgress::Listening listening([this](WorkProgress::Stage, double) { slice(); });
            guarded(output);
        }
        if (!stop_.load()) {
            rethrow();
            return;
        }
        error_ = nullptr;
        const QSet<fw::Window*> kept(before.begin(), before.end());
        for (fw::Window* w : fw::Window::windows())
            if (!kept.contains(w))
                delete w;
    }

private:
    void guarded(const std::function<void()>& work) {
        try {
            work();
        } catch (const WorkStopped&) {
            stop_ = true;
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    void rethrow() {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
    }

    // A row of the output: at most every few hundredths of a second the
    // events are looked at; a stop asked for unwinds the output.
    void slice() {
        // A drawing of the web server's, made while the events are looked
        // at, reports its rows here too: it is neither sliced nor stopped.
        if (depth_ > 0)
            return;
        if (fw::Application::terminationSignalled())
            stop_ = true;
        const double now = fw::Clock::microseconds();
        if (!stop_.load() && now - lastEvents_ >= kOutputEventsMicroseconds) {
            box_.showIfDue();
            if (onOutputEventsForTests)
                onOutputEventsForTests(box_);
            ++depth_;
            box_.answerEvents();
            --depth_;
            lastEvents_ = fw::Clock::microseconds();
        }
        if (stop_.load())
            throw WorkStopped{};
    }

    bool ofTheBox(QObject* o) const {
        for (; o; o = o->parent()) {
            if (o == &box_)
                return true;
            if (o->isWidgetType())
                return static_cast<QWidget*>(o)->window() == &box_;
            if (o->isWindowType())
                return o == static_cast<QObject*>(box_.windowHandle());
        }
        return false;
    }

    std::atomic<bool> stop_{false};
    fw::RunningBox box_;
    double lastEvents_ = 0;
    int depth_ = 0;
    // Set on the computing thread, read here once it has returned.
    std::exception_ptr error_;
};

} // namespace

void SetBoxAfterMs(int ms) { gAnalysisBoxAfterMs = std::max(ms, 0); }

int BoxAfterMs() { return gAnalysisBoxAfterMs; }

fw::Ref<Grid> WorkCopy(Grid& grid) {
    const fw::Ref<Grid> copy = grid.Copy();
    copy->setitsFile(grid.itsFile());
    *copy->ESort->data = *grid.ESort->data;
    *copy->CSort->data = *grid.CSort->data;
    const auto& from = *grid.Constructs->data;
    const auto& to = *copy->Constructs->data;
    for (qsizetype i = 0; i < from.count() && i < to.count(); ++i)
        to[i].toRef<Construct>()->rev = from[i].toRef<Construct>()->rev;
    return copy;
}

bool Run(const QString& name, const std::function<void()>& compute, const std::function<void()>& output) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        compute();
        output();
        return true;
    }
    bool done = false;
    {
        Running run(name);
        run.compute(compute);
        if (!run.stopped())
            run.output(output);
        done = !run.stopped();
    }
    // Once the caller has let go of what the computation read.
    if (!done)
        fw::giveBackFreedMemorySoon();
    return done;
}

} // namespace tv::AnalysisRun
