#pragma once
// The script context of a net canvas: the canvas's net is the current net,
// its scripts are looked up in the "NetScripts" folders ("/Name/Event" names
// the script file Event in a folder Name), the arguments arrive in the
// unnamed vector and the script answers in its element 0. A failure of a
// canvas's script is written to the log and hands the net back to the user:
// the canvas forgets its interaction script, the net's "Interact" value is
// cleared and the net unlocked.
//
// The canvas's own commands always work on the net the canvas shows now,
// also after the canvas was given another net. The net commands of every
// context work on the current net: the canvas's net at first, until a script
// opens, makes or retrieves another one; once the canvas is given another
// net, that one is current again. Tests may put a Runner of their own in the
// engine's place.
//
//   auto scripts = fw::Ref<tv::MapContext>::make(canvas);
//   scripts->ScriptFolderAdd("NetScripts");
//   scripts->ScriptRun("/Demo/Click", {"-1"}, fw::Variant());
//   scripts->vGetI(0, {});   // the script's answer, element 0 of the unnamed vector
#include <cstdint>
#include <functional>

#include <QPointer>
#include <QStringList>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "script/cScriptContext.h"

namespace tv {

class MapCanvas;

class MapContext : public cScriptContext {
public:
    explicit MapContext(MapCanvas* canvas);
    QString className() const override { return QStringLiteral("MapContext"); }

    const fw::script::CommandTable* commands() const override;
    static void AddNetCommands(fw::script::CommandTable& t);

    // The extension of script files.
    static inline const QString kExtension = QStringLiteral(".tavroscript");

    // When set, runs every script file in the engine's place (tests): the
    // context's unnamed vector holds the arguments, and the script answers
    // in its element 0; raises for a script that fails.
    static inline std::function<void(MapContext&, const fw::FolderItem& file, const fw::Variant& interaction)> Runner;

    // The unnamed vector's values as texts.
    QStringList VectorTexts();
    // Writes the report to the log as one line; for a canvas's context the
    // canvas's interaction script is forgotten and its net unlocked.
    void Report(const QString& title, const QString& text) override;
    // The canvas's interaction script forgotten and its net unlocked: the
    // net is the user's again (after a report, or without its script).
    void GiveNetBack();
    void Alert(const QString& title, const QString& text) override;
    // Runs the script of the path with the arguments; failures are reported, never raised.
    // An interaction that holds an object answering scripts (a chart's
    // analysis) answers the script's iGet, iGetA … calls during the run.
    void ScriptRun(const QString& path, const QStringList& arguments, const fw::Variant& interaction);
    // The script file of a path "/Name/Entry", null when there is none or
    // the name is no plain name (a "/", "\\" or ".." in it).
    fw::FolderItem FindScript(const QString& path) const;
    // The current net of the net commands (see above).
    fw::Ref<Map> CurrentMap() const override;

    // --- the net's commands ------------------------------------------------------------
    qint64 NodesCount() const;
    QString NodeLabel(qint64 index) const;
    QString NodeNote(qint64 index) const;
    qint64 NodeLeft(qint64 index) const;
    qint64 NodeWidth(qint64 index) const;
    qint64 NodeHeight(qint64 index) const;
    qint64 NodeMark(qint64 index) const;
    qint64 NodeTop(qint64 index) const;
    qint64 NodeSelect(qint64 index) const;
    bool LockGet() const;
    void LockSet(bool locked);
    qint64 TypeNumber(const QString& name) const;
    void NodeSetSelect(qint64 index, qint64 value);
    void NodeSelectAll(qint64 value);
    QString NodeType(qint64 index) const;
    qint64 NodeRectangle(qint64 index, qint64& top, qint64& width, qint64& height) const;
    qint64 NetWidth() const;
    qint64 NetHeight() const;
    QString TypeName(qint64 number, bool part) const;
    QString TypeName1(qint64 number) const { return TypeName(number, false); }
    void NodeCreate(const QString& label, const QString& note);
    void NodeSetMark(qint64 index, qint64 value);
    void NodeMarkAll(qint64 value);
    void AddLine(qint64 first, qint64 second, qint64 type);
    void FieldWrite(const QString& text, bool label);
    QString FieldRead(bool label) const;
    void FieldShow(bool label);
    void UndoSave(const QString& name);
    void Redraw();
    void RedrawAll();

    MapCanvas* canvas() const;

private:
    MapCanvas& mapCanvas() const;
    class EditPane& field(bool label) const;
    fw::Ref<Map> net() const;

    QPointer<MapCanvas> canvas_;
    // The canvas's net when the current net last followed it.
    mutable fw::Ref<Map> followed_;
};

} // namespace tv
