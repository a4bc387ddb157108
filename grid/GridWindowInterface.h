#pragma once
// What the grid model knows of the window that shows a grid. The grid window
// (grid/ui/GridWindow.h) implements it, and the window library installs the
// factory that makes one (Construct, at start-up: InstallWindows). Without a
// factory, as in the model library alone and its tests, a grid opens no
// window: WindowSetup answers false, Open and OpenCopy nil.
//
//   tv::GridWindowInterface::Construct = [](const fw::Ref<tv::Grid>& g) { return makeMyWindow(g); };
//   grid->WindowSetup("Survey");   // true: made, filled, titled and shown
#include <functional>

#include <QString>

#include "framework/core/ChangedFlag.h"
#include "framework/core/Ref.h"

class QWidget;

namespace tv {

class Grid;

class GridWindowInterface : public fw::Object {
public:
    // Fills the window from its grid.
    virtual void InitFromGrid() = 0;
    virtual void Show() = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual QString Title() const = 0;
    // The window a question about its grid stands over; null for none.
    virtual QWidget* Widget() const { return nullptr; }
    // Closes the window; the grid's window link reads as none afterwards.
    virtual void Close() = 0;

    // Shows the grid afresh after changes made from outside the window (a
    // run of scripts): its lists, fields and buttons.
    virtual void Refresh() {}
    // Runs a change that a script makes to the window's grid as one undo
    // step, marking the window changed. What the change did before it
    // failed stays, and so does the step that undoes it.
    virtual void KeyedEdit(const QString& caption, const std::function<void()>& change) {
        (void)caption;
        change();
        Changed = true;
    }

    // The grid was written to its file as it stands now.
    virtual void GridSaved() {}

    // The grid differs from its file (or has none to match).
    fw::ChangedFlag Changed = false;

    // Makes a new window on the grid, recorded as the grid's window; empty
    // until the window library installs its own.
    static inline std::function<fw::Ref<GridWindowInterface>(const fw::Ref<Grid>&)> Construct;
};

} // namespace tv
