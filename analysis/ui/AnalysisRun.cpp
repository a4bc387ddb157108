#include "analysis/ui/AnalysisRun.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include <QApplication>
#include <QTimer>

#include "framework/core/ObjectRoom.h"
#include "framework/core/Thread.h"
#include "framework/gui/RunningBox.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "util/VariantVector.h"
#include "util/WorkStop.h"

namespace tv::AnalysisRun {

namespace {

int gAnalysisBoxAfterMs = 1000;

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

bool Compute(const QString& name, const std::function<void()>& compute) {
    std::atomic<bool> stop{false};
    bool stopped = false;
    std::exception_ptr error;
    // Run on the thread, read here once it has returned.
    const auto work = [&] {
        const WorkStop::Watching watch(stop);
        try {
            compute();
        } catch (const WorkStopped&) {
            stopped = true;
        } catch (...) {
            error = std::current_exception();
        }
    };
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        work();
    } else {
        fw::Thread thread;
        bool ended = false;
        QObject::connect(&thread, &fw::Thread::finished, &thread, [&ended] { ended = true; });
        thread.setRun([&work](fw::Thread&) { work(); });
        // Made at once, shown after its delay: a Quit or a signal that comes
        // before it shows stops the computation the same way.
        fw::RunningBox box(QStringLiteral("Computing %1\u2026").arg(name), [&stop] { stop = true; });
        box.setObjectName(QStringLiteral("AnalysisRunningBox"));
        QTimer showing;
        showing.setSingleShot(true);
        QObject::connect(&showing, &QTimer::timeout, &box, [&box, &ended] {
            if (!ended && !box.stopAsked())
                box.showBox();
        });
        showing.start(gAnalysisBoxAfterMs);
        thread.start();
        while (!ended)
            // Until the box shows the user's input waits (a second press
            // would start a second run); once it shows it holds that input
            // itself.
            box.answerEvents(QEventLoop::WaitForMoreEvents |
                             (box.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
        thread.wait();
    }
    if (error)
        std::rethrow_exception(error);
    if (stopped || stop.load()) {
        // Once the caller has let go of what the computation read.
        fw::giveBackFreedMemorySoon();
        return false;
    }
    return true;
}

} // namespace tv::AnalysisRun
