#pragma once
// The grid-collection window's script context: what scripts write goes to
// the window's two script panes, the result pane under the default name ""
// and "r", the query pane under "q". The Socio commands, through which a
// script reads and sets the window's values by keys, reach the script
// page's texts and layout; the analyses' keys answer "not available yet"
// until the collection's analyses are there.
//
//   GridsScripts scripts(window, queryPane, resultPane);
//   scripts.ScriptFolderAdd("GridsScripts");
//   scripts.ClearScripts();
//   scripts.SetStreams();                  // after every ClearScripts
//   scripts.ScriptStart("/Summary/", {});
#include <QPointer>

#include "script/cScriptContext.h"

namespace tv {

class EditPane;
class EditPaneStream;
class GridsWindow;

class GridsScripts : public cScriptContext {
public:
    GridsScripts(GridsWindow* window, EditPane* query, EditPane* result);
    ~GridsScripts() override;
    QString className() const override { return QStringLiteral("GridsScripts"); }

    const fw::script::CommandTable* commands() const override;
    static void AddCollectionCommands(fw::script::CommandTable& t);

    // Enters the two panes' streams under "", "r" and "q", replacing what
    // was there; other streams stay.
    void SetStreams();
    // The window's values by keys (GridsWindow::SocioGet, SocioSet): the
    // list, the settings, the script page's fields and layout, the SOCIO
    // analysis's kind and its settings in the dictionary store; SocioSet's
    // "Grid" and "Means" make their grid the current one.
    QString SocioGet(const Names& keys);
    void SocioSet(const Names& keys);

    void Alert(const QString& title, const QString& text) override;
    void Empty() override;

protected:
    // The panes' streams go back under "", "r" and "q" once they were set.
    void StoresEmptied() override;

private:
    // The window; NilObjectException once it is gone.
    GridsWindow* window() const;

    QPointer<QWidget> hostWindow_;
    bool hasWindow_ = false;
    fw::Ref<EditPaneStream> mqStream;
    fw::Ref<EditPaneStream> mrStream;
    bool streamsSet_ = false;
};

} // namespace tv
