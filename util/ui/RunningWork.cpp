#include "util/ui/RunningWork.h"

#include <algorithm>
#include <utility>

#include <QPointer>
#include <QScopedValueRollback>
#include <QWindow>

#include "framework/core/Clock.h"
#include "framework/core/NetworkOnly.h"
#include "framework/core/Thread.h"
#include "framework/gui/Application.h"
#include "framework/gui/Window.h"
#include "util/WorkProgress.h"
#include "util/WorkStop.h"

namespace tv {

namespace {

int gBoxAfterMs = 1000;

// The work on the main thread looks at the events at most this often.
constexpr double kEventsMicroseconds = 40e3;

} // namespace

void RunningWork::setBoxAfterMs(int ms) { gBoxAfterMs = std::max(ms, 0); }

int RunningWork::boxAfterMs() { return gBoxAfterMs; }

RunningWork::RunningWork(const QString& boxText, const QString& boxName)
    : RunningWork(boxText, boxName, fw::RunningBox::Bar::None, gBoxAfterMs) {}

RunningWork::RunningWork(const QString& boxText, const QString& boxName, fw::RunningBox::Bar bar, int boxAfterMs)
    : box_(boxText, [this] { stop_ = true; }, bar) {
    box_.setObjectName(boxName);
    box_.showAfter(boxAfterMs, fw::RunningBox::ShowAt::Time);
}

void RunningWork::onThread(const std::function<void()>& compute) {
    fw::Thread thread;
    bool ended = false;
    QObject::connect(&thread, &fw::Thread::finished, &thread, [&ended] { ended = true; });
    thread.setRun([this, &compute](fw::Thread&) {
        const WorkStop::Watching watch(stop_);
        guarded(compute);
        if (afterComputeForTests)
            afterComputeForTests();
    });
    thread.start();
    while (!ended)
        box_.poll(QEventLoop::WaitForMoreEvents);
    thread.wait();
    rethrow();
}

void RunningWork::onMainThread(const std::function<void()>& work) {
    {
        const fw::NetworkOnly only([this](QObject* o) { return ofTheBox(o); });
        const WorkProgress::Listening listening([this](WorkProgress::Stage, double) { slice(); });
        guarded(work);
    }
    if (stop_.load())
        error_ = nullptr;
    else
        rethrow();
}

void RunningWork::onMainThreadTakingItsWindows(const std::function<void()>& work) {
    const std::uint64_t before = fw::Window::madeSoFar();
    onMainThread(work);
    if (!stopped())
        return;
    // One window's end may take another with it.
    QList<QPointer<fw::Window>> opened;
    for (fw::Window* w : fw::Window::madeSince(before))
        opened.append(w);
    for (const QPointer<fw::Window>& w : opened)
        delete w.data();
}

void RunningWork::onMainThreadToItsEnd(const std::function<void()>& work) {
    const QScopedValueRollback<bool> noUnwinding(unwinds_, false);
    onMainThread(work);
}

void RunningWork::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const WorkStopped&) {
        stop_ = true;
    } catch (...) {
        error_ = std::current_exception();
    }
}

void RunningWork::rethrow() {
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

// A step of the work: at most every few hundredths of a second the events
// are looked at; a stop asked for unwinds the work.
void RunningWork::slice() {
    // Work of the web server's, made while the events are looked at,
    // reports its steps here too: it is neither sliced nor stopped.
    if (depth_ > 0)
        return;
    if (fw::Application::terminationSignalled())
        stop_ = true;
    const double now = fw::Clock::microseconds();
    if ((!stop_.load() || !unwinds_) && now - lastEvents_ >= kEventsMicroseconds) {
        box_.showIfDue();
        if (onEventsForTests)
            onEventsForTests(box_);
        ++depth_;
        box_.answerEvents();
        --depth_;
        lastEvents_ = fw::Clock::microseconds();
    }
    if (stop_.load() && unwinds_)
        throw WorkStopped{};
}

bool RunningWork::ofTheBox(QObject* o) const {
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

} // namespace tv
