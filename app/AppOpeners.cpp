// The openers of the windows that exist in this build, registered once before
// the event loop starts.
#include "app/App.h"

#include "analysis/ui/IDataWindow.h"
#include "collection/ui/GridsOpeners.h"
#include "grid/ui/GridOpeners.h"
#include "net/ui/MapWindow.h"
#include "util/Openers.h"
#include "util/cText.h"

#if __has_include("text/ui/TextWindow.h")
#include "text/ui/EditPane.h"
#include "text/ui/TextDialog.h"
#include "text/ui/TextWindow.h"
#define TAVRO_HAS_TEXT_WINDOW 1
#endif

namespace tv {

void TavroApp::RegisterOpeners() {
    RegisterGridOpeners();
    RegisterGridsOpeners();
    // New and opened nets show in the net window.
    MapWindow::Install();
    // Integer data sets in their window, the analysis report in a result window.
    IDataWindow::Install();
#ifdef TAVRO_HAS_TEXT_WINDOW
    // The style dialog that a plain text pane opens and keeps up to date.
    TextDialog::InstallForEditPanes();
    // Plain text, in a window bound to its file.
    Openers::Register(OpenerKind::Text, [](cText& text, std::int64_t) -> fw::Window* { return TextWindow::Show(text); });
#endif
}

} // namespace tv

#undef TAVRO_HAS_TEXT_WINDOW
