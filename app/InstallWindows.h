#pragma once
// The code below the windows (the helper modules, the text sources, the
// models) reaches windows only through what the window library installs here:
// the application object's settings as the ones AppSettings() answers, the
// application's file opener, so that a link can open a file in the window of
// its kind, the message dialogs and file choosers (util/SharedDialogs.h), the
// log window (GeneralU::gLogWindowMaker), the grid window's factory
// (GridWindowInterface::Construct), the net window's
// (MapWindowInterface::Construct), the analysis reports' document windows
// (GeneralU::gReportWindowMaker) and the web server's address for the grid pages
// (GridU::gServerAddress) and its log (GridU::gServerLog). The program
// installs it before its event loop starts, and the test programs of windows
// before their tests; without it the lower libraries run on their own (no
// window opens).
namespace tv {

// Installs everything once; a second call changes nothing.
void InstallWindows();

} // namespace tv
