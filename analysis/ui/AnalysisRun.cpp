#include "analysis/ui/AnalysisRun.h"

#include <QApplication>

#include "framework/core/ObjectRoom.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "util/VariantVector.h"
#include "util/ui/RunningWork.h"

namespace tv::AnalysisRun {

void SetBoxAfterMs(int ms) { RunningWork::setBoxAfterMs(ms); }

int BoxAfterMs() { return RunningWork::boxAfterMs(); }

fw::Ref<Grid> WorkCopy(Grid& grid) {
    const fw::Ref<Grid> copy = grid.Copy();
    copy->setitsFile(grid.itsFile());
    // The copy has no window: it is shown by the name its grid is shown by.
    copy->setShownTitle(grid.ShownTitle());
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
        RunningWork run(QStringLiteral("Computing %1\u2026").arg(name), QStringLiteral("AnalysisRunningBox"));
        run.onThread(compute);
        // A stop of the output takes the windows it opened with it.
        if (!run.stopped())
            run.onMainThreadTakingItsWindows(output);
        done = !run.stopped();
    }
    // Once the caller has let go of what the computation read and the
    // output made, after every run: what they freed stays resident in the
    // heap (the computing thread's arena too) until it is given back.
    fw::giveBackFreedMemorySoon();
    return done;
}

} // namespace tv::AnalysisRun
