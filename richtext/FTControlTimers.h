#pragma once
// The control's caret blink and display update timers. The control makes
// both when it opens, starts them when it gains the focus and stops them when
// it loses it. They hold the control weakly: once it is gone a tick does
// nothing. The update timer ticks only when the control has asked for an
// update since its last tick, so an idle control wakes for its caret alone.
//
//   FTInsertionPointTimer blink(control);   // 333 ms
//   blink.start();                          // shows the caret: True, True, False, …
#include "framework/core/Ref.h"
#include "framework/core/Timer.h"

namespace tv {

class FormattedTextInterface;

class FTInsertionPointTimer : public fw::Timer {
public:
    static constexpr int kPeriodMs = 333;
    explicit FTInsertionPointTimer(const fw::Ref<FormattedTextInterface>& control);

    // Repeating; the caret shown; the next tick shows it again.
    void start();
    // Off; the caret hidden.
    void stop();
    // The tick: passes the phase on, then inverts it.
    void Event_Action();
    bool state() const { return state_; }

private:
    fw::WeakRef<FormattedTextInterface> control_;
    bool state_ = false;
};

class FTUpdateTimer : public fw::Timer {
public:
    static constexpr int kPeriodMs = 55;
    explicit FTUpdateTimer(const fw::Ref<FormattedTextInterface>& control);

    // Taking requests, then a full update (compose and draw) and one tick.
    void start();
    // Off and deaf to requests, then a full update.
    void stop();
    // Arms one tick a period from now, unless one is already due (so a
    // stream of requests faster than the period still gets its ticks) or
    // the timer is stopped.
    void request();
    // Between start and stop.
    bool isStarted() const { return started_; }
    // The tick: the control carries out an update asked for since the last.
    void Event_Action();

private:
    fw::WeakRef<FormattedTextInterface> control_;
    bool started_ = false;
};

} // namespace tv
