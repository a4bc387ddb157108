#pragma once
// The script code field's re-indenting timer: every two seconds while the
// field is open it walks the whole script again, so that edits that pass no
// key handler (a paste, a drop, an undo) are indented too.
#include "framework/core/Timer.h"

namespace tv {

class FTTavroScriptField;

class FTTavroScriptIndentTimer : public fw::Timer {
public:
    // Repeating, every 2000 ms, from now on.
    explicit FTTavroScriptIndentTimer(FTTavroScriptField& parent);
    // One firing: the field's indentAllLines.
    void Event_Action();

private:
    FTTavroScriptField& parent_;   // the field it serves, which owns it
};

} // namespace tv
