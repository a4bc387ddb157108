#pragma once
// The grid-collection window's script context: what scripts write goes to
// the window's two script panes, the result pane under the default name ""
// and "r", the query pane under "q". The Socio commands, through which a
// script reads and sets the window's values by keys, go to the window
// (GridsWindow::SocioGet, SocioSet and the array forms), which answers
// from its pages and its analyses.
//
//   GridsScripts scripts(window, queryPane, resultPane);
//   scripts.ScriptFolderAdd("GridsScripts");
//   scripts.ClearScripts();
//   scripts.SetStreams();                  // after every ClearScripts
//   scripts.ScriptStart("/Summary/", {});
#include <cstdint>

#include <QPointer>

#include "framework/core/Array3D.h"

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
    // The window's values by keys (GridsScriptsSocio.cpp): each command
    // hands its texts to the window's method of the same name (SocioGet for
    // SocioGet, B, I, D and V), with the dictionary and vector stores and
    // the current grid where the window takes them; the window's errors
    // ("gGet(" + the keys + ")") reach the script. After Empty every Socio
    // command raises NilObjectException.
    QString SocioGet(const Names& keys);
    bool SocioGetB(const Names& keys);
    qint64 SocioGetI(const Names& keys);
    double SocioGetD(const Names& keys);
    void SocioSet(const Names& keys);
    fw::script::ArrayRef<QString> SocioGetA(const Names& keys);
    fw::script::ArrayRef<qint64> SocioGetAI(const Names& keys);
    fw::script::ArrayRef<double> SocioGetAD(const Names& keys);
    fw::script::ArrayRef<qint64, 2> SocioGetA2I(const Names& keys);
    fw::script::ArrayRef<double, 2> SocioGetA2D(const Names& keys);
    fw::script::ArrayRef<double, 3> SocioGetA3D(const Names& keys);
    // The same ratings; `codes` is made the same shape and holds each
    // rating's meta code (its place in "?!*^~", 0 for a number).
    fw::script::ArrayRef<double, 3> SocioData(fw::script::ArrayRef<quint8, 3> codes);

    void Alert(const QString& title, const QString& text) override;
    void Empty() override;

protected:
    // The panes' streams go back under "", "r" and "q" once they were set.
    void StoresEmptied() override;

private:
    // The window; NilObjectException once it is gone.
    GridsWindow* window() const;
    fw::Variant SocioGetV(const Names& keys);
    // The selected grids' ratings lined up, with their codes; the current
    // grid becomes the first grid as lined up.
    fw::Array3D<double> lineUp(fw::Array3D<std::uint8_t>& codes);

    QPointer<QWidget> hostWindow_;
    bool hasWindow_ = false;
    fw::Ref<EditPaneStream> mqStream;
    fw::Ref<EditPaneStream> mrStream;
    bool streamsSet_ = false;
};

} // namespace tv
