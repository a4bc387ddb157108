#pragma once
// The edit locks of the windows' files (fw::EditLock): each window that
// shows a file of its own for editing marks it for other programs, and a
// file another program marked is asked about before it opens.
//
// A window holds the lock of its file from its open (or the save that gave
// it the file) until it closes or saves under another name, and the program
// lets every lock go as it ends. A window that shows its file read-only
// takes none; one whose file another program still holds (opened anyway)
// takes it once that program has let it go, at its next save or open. Where
// the folder takes no file (read-only, another user's), the file is not
// marked: a second program is not warned as it opens it, and every save
// still looks under the file's hold (fw::SaveLock) before it writes. Where
// the folder takes files and no lock can be made there, or something that
// is no lock stands in its place, the window says so once. A window shown
// read-only says so in its title (" (read-only)", the Windows menu's tag).
//
//   switch (tv::WindowEditLocks::AskBeforeOpening(file)) { … }   // before reading it
//   tv::WindowEditLocks::Keep();                                   // after a window opened
#include <QString>

#include "framework/core/FolderItem.h"

namespace fw {
class Window;
}

namespace tv {

class WindowEditLocks {
public:
    enum class Open { ForEditing, ReadOnly, Not };
    // Before a file opens in a window: when another program holds it open,
    // the question ""Holidays.tgrid" is open in Tavro for ann on host x
    // since 10:42 — open it read-only, or open it anyway?" in a window
    // titled "Open in Another Program" (Read-Only, the default, Open
    // Anyway, Cancel); a lock's place holding what is no lock names nobody
    // ("may be open in another program"). With nobody at the screen the
    // file opens for editing, unasked: every save still looks before it
    // writes over the other program's. The look at the lock goes to a worker
    // under the box with Stop (fw::DiskWorker); Stop answers Not, said in
    // an alert.
    static Open AskBeforeOpening(const fw::FolderItem& file);
    // The box's line while the lock is looked for.
    static QString LookingForLockInWords(const fw::FolderItem& file);
    // Takes the lock of every window's file that it should hold and lets go
    // the locks of windows gone or of files they no longer show.
    static void Keep();
    // Keeps the locks from now on as windows open, save and go.
    static void Install();
    // Lets every lock go.
    static void ReleaseAll();
    // The path of the lock the window holds; "" for none (for tests).
    static QString HeldBy(const fw::Window* window);
};

} // namespace tv
