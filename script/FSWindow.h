#pragma once
// The script window. Making one opens a new, empty script window titled
// "Untitled" with its pane `ftc`. So far its least form: it shows, keeps and
// saves the script and asks before unsaved changes are lost; the script
// editor adds running and its other menus.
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

    // Closing asks the pane (FSPane::CheckClose); true keeps the window open.
    bool Event_CancelClose(bool appQuitting) override;
    // Save while the script has unsaved changes, Save As always.
    void Event_EnableMenuItems() override;
    bool _FileSave_Action();
    bool _FileSaveAs_Action();

private:
    FSPane* ftc_;
};

} // namespace tv
