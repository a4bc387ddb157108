#pragma once
// Runs a script typed into a window (the script window's and the text
// window's Execute): under the window's title, with a fresh context whose
// prints and errors go to the Log window. A run that lasts a second shows
// an application-modal box "Running “Title”…" with Stop (fw::RunningBox:
// Escape, closing the box and quitting the application stop as Stop does);
// from then on the run lets the other events through (never a web
// request's), and a stop ends it at its next poll with the Log line "Script
// stopped: Title".
//
//   tv::RunScriptStoppably(title, source);   // returns when the run ended
#include <QString>

namespace tv {

// False when the run was stopped through the box. With errorLine, the line
// of the source (from 1) where the first compile or run-time error stood,
// 0 when none came.
bool RunScriptStoppably(const QString& title, const QString& source, int* errorLine = nullptr);

} // namespace tv
