#pragma once
// Shared routines of the script context: the texts of compile errors, and
// what the windows scripts reach need of the window list.
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Dictionary.h"

namespace tv::ScriptU {

// The English text of a compile-error number: "" for 158 and 160, and
// "Error number N" for a number that has no text (0, 4, 36 to 39, 87, ...).
QString GetCompileError(qint64 number);

} // namespace tv::ScriptU

namespace fw {
class Window;
}

namespace tv::ScriptU {

// The window a script names: "#n" the n-th open window from the front
// (counted from 1, n cut toward zero), any other text the first window of
// that title (letter case ignored). Null for none; `position` from 0 either way.
fw::Window* GetAWindow(const QString& name, qint64& position);
fw::Window* GetAWindow(const QString& name);
// The position from 0 of the first open window of the title; -1 when none.
qint64 GetWindowIndex(const QString& title);
// "Net", "Grid", "Socio", "Text", "Manager" or "Other" (also for none).
QString GetWindowType(fw::Window* window);
// The open windows, front first.
QList<fw::Window*> OpenWindows();
// With fewer than three texts: "Count" and "Title.n", "Type.n" of every open
// window; else "Index", "Title", "Type" of the window the third text names
// (the default window when it is empty).
void GetWindows(const fw::Ref<fw::Dictionary>& dictionary, fw::Window* defaultWindow, const QStringList& arguments);
// The dictionary form of the grid of the grid window named; nothing for others.
void GetWindowData(const fw::Ref<fw::Dictionary>& dictionary, fw::Window* defaultWindow,
                   const QStringList& arguments);

} // namespace tv::ScriptU
