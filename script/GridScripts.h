#pragma once
// The grid window's script context: the console's questions about clicks,
// commands, places and the pointer, the script folders, and the running of
// grid scripts (".tavroscript" files) whose output goes to the console.
//
// This is its least form: a script runs with the script language alone (no
// grid commands yet), none waits for the user, and a script's Print and its
// errors are written into the console; an error halts the script with
// "Script halted in " and its name.
//
//   GridScripts scripts(console);
//   scripts.Folders().Add("GridScripts");
//   scripts.ScriptStart("/Elicit Grid/", {});   // Elicit Grid.tavroscript, state ""
#include <QPointer>
#include <QString>
#include <QStringList>

#include "script/CompiledScripts.h"
#include "util/ScriptFolders.h"

namespace tv {

class FPane;

class GridScripts {
public:
    explicit GridScripts(FPane* console);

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

    // --- running scripts ---------------------------------------------------------------
    // The folders scripts are looked for in, first to last.
    ScriptFolders& Folders() { return folders_; }
    // Drops every compiled script: each is read and compiled anew.
    void ClearScripts();
    // Runs a script: the name's part before its last "/" names the file
    // (".tavroscript" added; a leading "/" from the top of the folders), the
    // part after it is the script's state. A script that is not found or
    // fails is reported in the console.
    void ScriptStart(const QString& name, const QStringList& arguments);
    // 0: no script waits for the user.
    int GetiMode() const { return iMode_; }
    // The console takes the keyboard focus.
    void DoSetFocus();
    // "Script Data:-   State: " and the state, "  Mode: " and the waiting
    // mode; then the script running and the compiled scripts.
    QString Dump() const;
    // Ends the running and waiting of a script; a reason is written into
    // the console first, followed by "Script halted in " and the script's name.
    void Halt(const QString& reason);
    // Lets go of the console and forgets every script and its state: the
    // window is closing.
    void Clear();
    // The error report: the text, then "Script halted in " and the script's
    // name, in the console; the waiting mode back to 0.
    void Report(const QString& text);

private:
    // Writes into the console as it stands.
    void write(const QString& text);

    QPointer<FPane> console_;
    ScriptFolders folders_;
    CompiledScripts compiled_;
    QString current_;
    QString state_;
    int iMode_ = 0;
};

} // namespace tv
