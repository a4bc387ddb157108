#pragma once
// Shared routines of the script context: the texts of compile errors, and
// what the windows scripts reach need of the window list.
#include <cstdint>
#include <limits>

#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Dictionary.h"

namespace tv::ScriptU {

// The English text of a compile-error number: "" for 158 and 160, and
// "Error number N" for a number that has no text (0, 4, 36 to 39, 87, ...).
QString GetCompileError(qint64 number);
// The engine's own text of a compile-error number; "" for a number without
// one (0, 4, 36 to 39, 87, 158, 160 and above).
QString CompileErrorText(qint64 number);

// A size a script asks for, `count` items of `bytesEach` bytes, checked
// before anything is made against what the running script may still hold
// (its memory budget; without one current, a script's default budget) and
// against `mostItems`. Beyond either: OutOfBoundsException naming the
// command and the size. Nothing was allocated, so a script may catch it and
// go on, as it cannot after running out of memory.
void CheckSize(const QString& command, std::int64_t count, std::int64_t bytesEach,
               std::int64_t mostItems = std::numeric_limits<std::int64_t>::max());
// The same for a size that takes `bytes` (below 0: more than can be counted).
void CheckBytes(const QString& command, std::int64_t size, std::int64_t bytes);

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
