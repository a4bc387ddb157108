#pragma once
// The script window. Making one opens a new, empty script window titled
// "Untitled" with its pane `ftc`. So far its least form: it shows and keeps
// the script; the script editor adds running, saving and its menus.
//
//   auto* w = new tv::FSWindow;
//   w->ftc()->setText(source);
//   w->ftc()->HoldText();   // counts as unchanged
#include "framework/gui/Window.h"
#include "script/FSPane.h"

namespace tv {

class FSWindow : public fw::Window {
public:
    FSWindow();

    FSPane* ftc() const { return ftc_; }

private:
    FSPane* ftc_;
};

} // namespace tv
