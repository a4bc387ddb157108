#pragma once
// What a net asks of the canvas that shows it. The net holds its view weakly
// (Map::itsCanvas); without a view, or once the view has gone, the net's
// canvas hooks do nothing, so the model runs and is tested without windows.
// The net canvas implements it.
#include <cstdint>

#include <QString>

class QWidget;

namespace tv {

class MapView {
public:
    virtual ~MapView() = default;
    // Brings the canvas up to date after a change: repaints the collected
    // invalid area and marks it empty, renormalises the net
    // (Map::SurroundRectNormal with the shift) and moves its scroll origin by
    // the shift so that the view does not jump.
    virtual void FixChangedMap() = 0;
    // Redraws the window that holds the canvas completely.
    virtual void CanvasRefresh() = 0;
    // Records an undo step under the name, of what the change that follows
    // changes in the net, and marks the net changed.
    virtual void CanvasUndoSave(const QString& name) = 0;
    // Ignores the next mouse-down on the canvas.
    virtual void DiscardClick() = 0;
    // Has the net window re-apply its link level (when it shows the control).
    virtual void LinkCheck() = 0;
    // Adds the "NetScripts" folder beside the net's file to the scripts the
    // canvas looks in; a view without scripts has nothing to add.
    virtual void AddLocalScripts() {}
    // Hands an event and its argument to the net's interaction script; a
    // view without scripts drops it.
    virtual void ScriptInteract(const QString& eventName, const QString& argument) {
        (void)eventName;
        (void)argument;
    }
    // The title of the window that shows the net and the canvas's size; ""
    // and 0 for a view without a window.
    virtual QString ViewTitle() const { return QString(); }
    virtual std::int64_t ViewWidth() const { return 0; }
    virtual std::int64_t ViewHeight() const { return 0; }
    // The window the net's questions and alerts stand over; null for a view
    // without a window.
    virtual QWidget* ViewWindow() const { return nullptr; }
};

} // namespace tv
