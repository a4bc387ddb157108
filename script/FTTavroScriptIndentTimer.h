#pragma once
// The script code field's re-indenting timer: two seconds after the field's
// text changed it walks the whole script again, so that edits that pass no
// key handler (a paste, a drop, an undo) are indented too. It runs only
// while a change waits for its walk: a script left alone wakes nothing.
#include <cstdint>

#include "framework/core/Timer.h"

namespace tv {

class FTTavroScriptField;

class FTTavroScriptIndentTimer : public fw::Timer {
public:
    static constexpr int kPeriodMs = 2000;
    // Off until asked.
    explicit FTTavroScriptIndentTimer(FTTavroScriptField& parent);
    // A change waits: one firing a period from now, unless one is already
    // due (more changes meanwhile do not put the walk off).
    void request();
    // One firing: the field's indentChangedLines.
    void Event_Action();
    // How often it fired.
    std::int64_t firings() const { return firings_; }

private:
    std::int64_t firings_ = 0;
    FTTavroScriptField& parent_;   // the field it serves, which owns it
};

} // namespace tv
