#pragma once
// A new document window and a new script window, shown with their style
// areas open (the document's with its style editor), as the user opens
// them: their panels are made only when the areas first show.
#include "document/ui/FWindow.h"
#include "script/FSWindow.h"

namespace tvtest {

inline tv::FWindow* documentWithItsStyleEditor() {
    auto* document = new tv::FWindow;
    document->showWindow();
    document->SplitAdjust(tv::FWindow::kSplitEditor);
    return document;
}

inline tv::FSWindow* scriptWithItsSettingsPanel() {
    auto* script = new tv::FSWindow;
    script->showWindow();
    script->SplitAdjust(tv::FSWindow::kPanelShown);
    return script;
}

} // namespace tvtest
