#pragma once
// The start window: where grids, collections, nets and documents are made and
// opened and the web grid server is run. So far it holds only what the
// application object calls on it; its own issue builds its content.
//
// Closing it hides it while other windows are open; closing it as the last
// window ends the program, since on Linux a program without a window has no
// menu bar to reach it by (and the program ends when its last visible window
// closes, whichever that is).
#include <QString>

#include "framework/gui/Window.h"

namespace fw {
class Label;
}

namespace tv {

class ManagerWindow : public fw::Window {
public:
    // Builds the window and shows it.
    ManagerWindow();

    // A new grid window, net window or document window. None of them exists
    // in this build yet: each says so in an alert.
    void MakeNewGrid();
    void MakeNewMap();
    void MakeNewDoc();
    // The web grid server's address; raises UnsupportedFormatException while
    // the server is not part of the build.
    QString GetTavroServeURI(bool start);

    bool Event_CancelClose(bool appQuitting) override;

    // The alert for a kind of window that this build does not contain yet.
    static void NotAvailable(const QString& what);

    fw::Label* Heading = nullptr;
    fw::Label* Hint = nullptr;
};

} // namespace tv
