/*
 * Both timers are built switched off, with an action that calls back into the timer object itself.
 * Whenever they reach the control they lock the weak reference first and skip the call if it is
 * gone. Starting or stopping also calls the control directly, so the display changes without
 * waiting for a tick.
 */
#include "richtext/FTControlTimers.h"

#include "richtext/FormattedTextInterface.h"

namespace tv {

FTInsertionPointTimer::FTInsertionPointTimer(const fw::Ref<FormattedTextInterface>& control)
    : fw::Timer(kPeriodMs, Mode::Off, {}), control_(control) {
    setAction([this] { Event_Action(); });
    // A blink shows or hides the caret and nothing else.
    setLeavesWorkAlone(true);
}

void FTInsertionPointTimer::start() {
    setMode(Mode::Multiple);
    if (const auto c = control_.lock())
        c->blinkCaret(true);
    // The first tick passes true again, so after a start the caret stays visible for two periods,
    // 666 ms, before it is first hidden.
    state_ = true;
}

void FTInsertionPointTimer::stop() {
    setMode(Mode::Off);
    if (const auto c = control_.lock())
        c->blinkCaret(false);
    state_ = false;
}

void FTInsertionPointTimer::Event_Action() {
    if (const auto c = control_.lock())
        c->blinkCaret(state_);
    state_ = !state_;
}

FTUpdateTimer::FTUpdateTimer(const fw::Ref<FormattedTextInterface>& control)
    : fw::Timer(kPeriodMs, Mode::Off, {}), control_(control) {
    setAction([this] { Event_Action(); });
}

void FTUpdateTimer::start() {
    started_ = true;
    setMode(Mode::Single);
    if (const auto c = control_.lock())
        c->update(true, true);
}

void FTUpdateTimer::stop() {
    started_ = false;
    setMode(Mode::Off);
    if (const auto c = control_.lock())
        c->update(true, true);
}

void FTUpdateTimer::request() {
    if (started_)
        fireOnceSoon();
}

void FTUpdateTimer::Event_Action() {
    if (const auto c = control_.lock())
        c->updateDraw();
}

} // namespace tv
