// The script code field's re-indenting timer.
#include "script/FTTavroScriptIndentTimer.h"

#include "script/FTTavroScriptField.h"

namespace tv {

// The timer starts off, and the callback touches the field only on firing, after parent_ is set.
FTTavroScriptIndentTimer::FTTavroScriptIndentTimer(FTTavroScriptField& parent)
    : fw::Timer(kPeriodMs, fw::Timer::Mode::Off, [this] { Event_Action(); }), parent_(parent) {}

void FTTavroScriptIndentTimer::request() { fireOnceSoon(); }

void FTTavroScriptIndentTimer::Event_Action() {
    // Firings count even when the field finds nothing changed.
    ++firings_;
    parent_.indentChangedLines();
}

} // namespace tv
