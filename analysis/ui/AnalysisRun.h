#pragma once
// An analysis pressed in a grid window, run so that the program stays
// answered: its computation runs on a thread of its own, over a copy of the
// grid that nothing else touches (WorkCopy), while the main loop goes on (the
// web server's clients, the timers; the user's input waits until the box
// shows, and the box then holds it). Past the box's delay the box with Stop
// shows (fw::RunningBox). Stop, Escape, the box's close, a Quit or a signal
// that ends the program ask the computation to stop: its next poll
// (WorkStop) unwinds it, what it made goes, the heap's freed pages are given
// back, and nothing opens. Ran to its end, the analysis makes its output
// (its windows, its report) on the main thread as it always did.
//
//   const fw::Ref<Grid> copy = AnalysisRun::WorkCopy(*grid);
//   GridFOCUS focus(copy, false, false);
//   if (AnalysisRun::Compute(QStringLiteral("Focus Cluster"), [&] { focus.CalcFOCUS(); }))
//       focus.Output();
#include <functional>

#include <QString>

#include "framework/core/Ref.h"

namespace tv {

class Grid;

namespace AnalysisRun {

// Runs `compute` on its own thread and returns once it has returned: true
// when it ran to its end, false when it was stopped. An exception that
// escaped it is thrown again here, on the main thread. Without a running
// application the computation runs on this thread.
bool Compute(const QString& name, const std::function<void()>& compute);

// The grid as the analysis reads it, for the computing thread: its records
// (Grid::Copy), its order lists as they stand (the selection narrowed, poles
// turned) and the file it names.
fw::Ref<Grid> WorkCopy(Grid& grid);

// How long a computation runs before its box shows (1 s; tests shorten or
// lengthen it).
void SetBoxAfterMs(int ms);
int BoxAfterMs();

} // namespace AnalysisRun

} // namespace tv
