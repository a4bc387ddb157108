#pragma once
// The script context of a net canvas: the script folders its net scripts
// are looked up in, the running of a script by path ("/Name/Event" names the
// script file Event in a folder Name), the argument list as the context's
// unnamed vector, and the report of failures. A failure of a canvas's script
// is written to the log and hands the net back to the user: the canvas
// forgets its interaction script, the net's "Interact" value is cleared and
// the net unlocked.
//
// A script runs on the script engine with the script language and the
// commands of the unnamed vector (vGet, vGetI, vSet, vCount); it is compiled
// at its first run and kept until the scripts are cleared. What it prints
// goes to the log. Tests may put a Runner of their own in the engine's place.
//
//   auto scripts = fw::Ref<tv::MapContext>::make(canvas);
//   scripts->ScriptFolderAdd("NetScripts");
//   scripts->ScriptRun("/Demo/Click", {"-1"}, fw::Variant());
//   scripts->vGetI(0);   // the script's answer, element 0 of the unnamed vector
#include <cstdint>
#include <functional>

#include <QPointer>
#include <QStringList>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "script/CompiledScripts.h"
#include "util/ScriptFolders.h"

namespace tv {

class MapCanvas;

class MapContext : public fw::Object {
public:
    explicit MapContext(MapCanvas* canvas);
    QString className() const override { return QStringLiteral("MapContext"); }

    // The extension of script files.
    static inline const QString kExtension = QStringLiteral(".tavroscript");

    // When set, runs every script file in the engine's place (tests): the
    // context's unnamed vector holds the arguments, and the script answers
    // in its element 0; raises for a script that fails.
    static inline std::function<void(MapContext&, const fw::FolderItem& file, const fw::Variant& interaction)> Runner;

    // The unnamed vector: the arguments of the running script, its answer in element 0.
    QStringList vector;

    // Writes the report to the log as one line; for a canvas's context the
    // canvas's interaction script is forgotten and its net unlocked.
    virtual void Report(const QString& title, const QString& text);
    // Element index of the unnamed vector as an integer; 0 when there is none.
    std::int64_t vGetI(std::int64_t index) const;
    // Forgets the compiled scripts and the unnamed vector: the next run
    // reads its script file again.
    void ClearScripts();
    // ClearScripts, and the context lets go of its canvas and its stores.
    void Empty();
    // The script names (without extension) of every folder in order, a name
    // once, a "-" between folders that gave names.
    QStringList GetScriptFilenames(const QString& subfolder, const QString& extension) const;
    // Registers the folder of the name in each of the application's script-folder roots.
    void ScriptFolderAdd(const QString& name);
    // Puts the child folder of the name beside a net (inside `folder`, the
    // net's folder) at the front of the list when it exists and is not
    // listed yet. Folders further out are not the net's and are left alone.
    // A script from such a folder came with the net: it runs only after the
    // user agreed to that folder (asked once per folder in a session).
    void ScriptFolderAddAll(const QString& name, const fw::FolderItem& folder);
    // The folders in the order they are searched.
    const QList<fw::FolderItem>& Folders() const;
    // Runs the script of the path with the arguments; failures are reported, never raised.
    void ScriptRun(const QString& path, const QStringList& arguments, const fw::Variant& interaction);
    // The script file of a path "/Name/Entry", null when there is none or
    // the name is no plain name (a "/", "\\" or ".." in it).
    fw::FolderItem FindScript(const QString& path) const;
    // Whether the script file may run: always from the application's and
    // the user's folders; from a net's own folder once the user agreed to it.
    bool MayRun(const fw::FolderItem& file);

    MapCanvas* canvas() const { return canvas_.data(); }

private:
    // Runs the script file on the engine; raises for a script that fails.
    void RunFile(const fw::FolderItem& file);

    QPointer<MapCanvas> canvas_;
    CompiledScripts compiled_;
    // Why the script running now failed; empty while it has not.
    QString failure_;
    ScriptFolders folders_;
    // The net's own script folders.
    QList<fw::FolderItem> netFolders_;
};

} // namespace tv
