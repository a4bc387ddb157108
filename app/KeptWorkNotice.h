#pragma once
// The notice at start-up of the unsaved work the program kept when it last
// ended without asking (TavroApp::TellKeptWork): each kept file with where
// its window's document came from (the original file's path, or the window's
// title for a window without a file), and three answers: Open Folder (the
// folder of the kept work, in the desktop's file manager), Open the Files
// (each kept file in the window of its kind) and OK. Work that could not be
// kept is named too, as not kept, with why. It asks nothing and holds back no
// other window: the start goes on behind it.
#include <QList>

#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"
#include "util/KeptWork.h"

namespace fw {
class Label;
class PushButton;
} // namespace fw

namespace tv {

class KeptWorkNotice : public fw::Window {
public:
    // Makes the notice over the kept files of the folder and shows it in front.
    static KeptWorkNotice* Show(const fw::FolderItem& folder, const QList<KeptWork>& kept);
    KeptWorkNotice(const fw::FolderItem& folder, const QList<KeptWork>& kept);

    // One line per kept file: "<kept name>  ←  <original path, or the window
    // it came from>", and per window whose work was not kept: "Not kept:
    // <the same> (<why>)"; the first ones and how many more.
    static QString Lines(const QList<KeptWork>& kept);

    fw::Label* HeadingLbl;
    fw::Label* ListLbl;
    fw::PushButton* FolderBtn;
    fw::PushButton* FilesBtn;
    fw::PushButton* OkBtn;

    void FolderBtn_Action();
    void FilesBtn_Action();
    void OkBtn_Action();

private:
    fw::FolderItem folder_;
    QList<KeptWork> kept_;
};

} // namespace tv
