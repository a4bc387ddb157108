#pragma once
// The grid window's script context as its console sees it: the questions the
// console pane asks about clicks, commands, places and the pointer. This is
// its least form: no script is waiting for typed input and no paragraph of
// the console carries code, so every click and command is the console's
// alone to refuse or allow. The running of scripts, input lines and tagged
// code come with the script context itself.
//
//   GridScripts scripts(console);
//   scripts.DoCommand("moveUp:");        // true: the console does not move
//   scripts.DoCommand("deleteBackward:"); // false while there is text before the caret
#include <QPointer>
#include <QString>

namespace tv {

class FPane;

class GridScripts {
public:
    explicit GridScripts(FPane* console);
    ~GridScripts();

    // Focuses the console; true when the click ran code or opened a menu.
    bool DoClick(int x, int y);
    // True when the console must not carry the command out itself: every
    // command but a backward delete the console allows.
    bool DoCommand(const QString& command);
    // True where the insertion point may not go: anywhere the console has
    // one, since no input line is open.
    bool DoLocForbidden(int x, int y);
    // The ordinary arrow over the console (and when the pointer leaves, -1, -1).
    void DoSetCursor(int x, int y);

private:
    QPointer<FPane> console_;
};

} // namespace tv
