#pragma once
// An analysis pressed in a grid window, run so that the program stays
// answered. Its computation runs on a thread of its own, over a copy of the
// grid that nothing else touches (WorkCopy), while the main loop goes on
// (the web server's clients, the timers; the user's input waits until the
// box shows, and the box then holds it). Its output (the net drawn into its
// window, the report written) is made on the main thread as it always was,
// in slices: the drawing reports its rows (WorkProgress) and the events
// are looked at between them, as during a file's open: only the web
// server's and the box's, so that nothing reaches what is half drawn or
// the measures it draws with. Past the box's delay the box with Stop shows
// (fw::RunningBox; the run is a RunningWork). Stop, Escape, the box's
// close, a Quit or a signal that ends the program stop the computation at
// its next poll (WorkStop) or the drawing at its next row: what was made
// goes (a window opened meanwhile too), and nothing stays open. After every
// run, stopped or not, the heap's freed pages are given back (what the
// computation and the drawing freed would stay resident otherwise: some 50
// MB after a Focus Cluster of 1000 x 1000).
//
//   GridFOCUS focus(AnalysisRun::WorkCopy(*grid), false, false);
//   AnalysisRun::Run(QStringLiteral("the Focus clusters"), [&] { focus.CalcFOCUS(); }, [&] { focus.Output(); });
#include <functional>

#include <QString>

#include "framework/core/Ref.h"
#include "util/ui/RunningWork.h"

class QWidget;

namespace tv {

class Grid;

namespace AnalysisRun {

// Runs `compute` on its own thread and then `output` here, and returns
// once both have returned: true when they ran to their end, false when they
// were stopped. An exception that escaped either is thrown again here, on
// the main thread (the windows the output opened are left to it). Without a
// running application both run on this thread, as one piece.
bool Run(const QString& name, const std::function<void()>& compute, const std::function<void()>& output);

// The grid as the analysis reads it, for the computing thread: its records
// (Grid::Copy), its order lists as they stand (the selection narrowed, poles
// turned) and the file it names.
fw::Ref<Grid> WorkCopy(Grid& grid);

// How long a computation runs before its box shows (1 s; tests shorten or
// lengthen it): the delay of every long work's box (RunningWork).
void SetBoxAfterMs(int ms);
int BoxAfterMs();
// Called with the box (shown or not yet) each time the output is about to
// look at the events (tests press its Stop there, as no timer of theirs
// fires while the output draws).
inline std::function<void(QWidget&)>& onOutputEventsForTests = RunningWork::onEventsForTests;

} // namespace AnalysisRun

} // namespace tv
