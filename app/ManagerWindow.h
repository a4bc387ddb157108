#pragma once
// The start window: where grids, collections, nets and documents are made and
// opened and the web grid server is run. So far it holds what the application
// object calls on it, in a least form that the window's own later change
// completes: new grids and documents from the default file of their script
// folder, and the web server page's address, port and on switch.
//
// Closing it hides it while other windows are open; closing it as the last
// window ends the program, since on Linux a program without a window has no
// menu bar to reach it by (and the program ends when its last visible window
// closes, whichever that is).
#include <functional>

#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"

namespace fw {
class Label;
}

namespace tv {

class ManagerWindow : public fw::Window {
public:
    // Builds the window, reads the chosen default names and shows it.
    ManagerWindow();

    // Reads the chosen default names from the preference files "defnet",
    // "defgrid" and "defdoc" (a missing file gives "").
    void InitDefaults();

    // A new grid window from the default grid file, or on an empty grid when
    // there is no usable default; the grid is stamped anew and has no file.
    void MakeNewGrid();
    // A new document window from the default document (OpenDoc mode 4), or an
    // empty one. Nets say in an alert that this build has no net window.
    void MakeNewMap();
    void MakeNewDoc();

    // The default file of a kind: the chosen base name plus the extension,
    // then the fallback name, each looked up in the user's script folder
    // (FDoc/<folder>) and then the application's (FResources/<folder>). A null
    // item when none exists as a file.
    static fw::FolderItem DefaultFile(const QString& folder, const QString& chosen, const QString& extension,
                                      const QString& fallback);

    // The web grid server's address for a browser, without a scheme: the
    // address text, then ":" and the port unless the port is 80. With `start`
    // and the on switch off, switches it on first (see ServerSwitch).
    QString GetTavroServeURI(bool start);
    // The port field read as a number: leading blanks skipped, the leading
    // digits taken (0 when there are none).
    int PortNumber() const;
    // Sets the on switch and tells ServerSwitch when it changes.
    void SetActive(bool on);

    bool Event_CancelClose(bool appQuitting) override;

    // The alert for a kind of window that this build does not contain yet.
    static void NotAvailable(const QString& what);

    // Called with the new state whenever the on switch changes; the web grid
    // server fills it to start and stop listening.
    static inline std::function<void(bool on)> ServerSwitch;

    fw::Label* Heading = nullptr;
    fw::Label* Hint = nullptr;

    // Base names of the chosen default files; "" when none was chosen.
    QString defnet;
    QString defgrid;
    QString defdoc;

    // The web server page: the machine's address as the server reports it,
    // the port field's text and the "Active" switch. The saved port ("server"
    // preference file, third field) replaces the default one.
    QString IPTxt = QStringLiteral("IP address");
    QString HTTPPort = QStringLiteral("8080");
    bool ActiveChk = true;
};

} // namespace tv
