#pragma once
// A watch for tests over the main thread: every work on it that lasts past
// the running box's delay must let the events through (a signal is obeyed,
// the web server answered), and a hold of the main thread is found by this
// watch rather than by a user. While it runs, a thread of its own asks the
// main thread every 100 ms whether its event loop turns, and names each
// hold past a limit (0.5 s) with the main thread's stack at that moment, in
// the file the environment names; when the hold is over, how long it was.
// The end-to-end runs set it and fail on a hold they did not expect.
//
//   TAVRO_HOLD_WATCH=/tmp/holds.txt tavro many.tgrid ...   // optional: TAVRO_HOLD_WATCH_MS=800
//
// A report reads:
//
//   hold: the main thread held past 500 ms
//     tv::cSelected::cSelected(tv::Map&, fw::Ref<tv::Node> const&)
//     ...
//   hold over: 2140 ms, 30 ms of it waiting for a processor
namespace fw::HoldWatch {

// Starts the watch when TAVRO_HOLD_WATCH names a file (once; from the main
// thread, once its event loop is about to run); nothing otherwise.
void startFromEnvironment();

} // namespace fw::HoldWatch
