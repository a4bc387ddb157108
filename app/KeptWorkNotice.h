#pragma once
// The notice at start-up of the unsaved work the program kept when it last
// ended without asking or stopped without ending (TavroApp::TellKeptWork):
// each kept file with where its window's document came from (the original
// file's path, or for a window without a file its title as its title bar
// and the Windows menu showed it, "Untitled (3)"), each
// window whose work could not be kept with why, and three answers: Open
// Folder (the folders of the kept work, in the desktop's file manager), Open
// the Files (each kept file in the window of its kind) and OK. It asks
// nothing and holds back no other window: the start goes on behind it; Open
// Folder leaves it shown, the two others close it. Its
// `told` runs once the user has closed it (by any of its answers or the
// window's own close), not when the program's end closes it.
#include <functional>

#include <QList>

#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"
#include "util/KeptWorkStore.h"

namespace fw {
class Label;
class PushButton;
} // namespace fw

namespace tv {

class KeptWorkNotice : public fw::Window {
public:
    using Found = KeptWorkStore::Found;
    // Makes the notice over the work found and shows it in front.
    static KeptWorkNotice* Show(const QList<Found>& found, std::function<void()> told);
    KeptWorkNotice(const QList<Found>& found, std::function<void()> told);

    // One line per kept file, each name on one line (a line end in it shown
    // as "\n"): "<kept name>  ←  <original path, or the window
    // it came from>", then one per window not kept: "Not kept: <original
    // path, or the window>: <why>", the first ones and how many more.
    static QString Lines(const QList<Found>& found);

    fw::Label* HeadingLbl;
    fw::Label* ListLbl;
    fw::PushButton* FolderBtn;
    fw::PushButton* FilesBtn;
    fw::PushButton* OkBtn;

    void FolderBtn_Action();
    void FilesBtn_Action();
    void OkBtn_Action();
    void Event_Close() override;

private:
    // The folders that hold the kept files, in the order found.
    QList<fw::FolderItem> folders() const;

    QList<Found> found_;
    std::function<void()> told_;
};

} // namespace tv
