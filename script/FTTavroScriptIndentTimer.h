#pragma once
// The script code field's re-indenting timer: every two seconds while the
// field is open it walks the whole script again when its text changed since
// the last walk, so that edits that pass no key handler (a paste, a drop, an
// undo) are indented too; a script left alone is not walked again.
#include <cstdint>

#include "framework/core/Timer.h"

namespace tv {

class FTTavroScriptField;

class FTTavroScriptIndentTimer : public fw::Timer {
public:
    // Repeating, every 2000 ms, from now on.
    explicit FTTavroScriptIndentTimer(FTTavroScriptField& parent);
    // One firing: the field's indentChangedLines.
    void Event_Action();
    // How often it fired.
    std::int64_t firings() const { return firings_; }

private:
    std::int64_t firings_ = 0;
    FTTavroScriptField& parent_;   // the field it serves, which owns it
};

} // namespace tv
