// The net canvas's undo: a step holds what its edit changed in the net,
// not the net. It is taken open before the edit, holding the net's parts as
// they stood (MapParts: a pass that copies each node's few fields), and
// closed once the edit and what follows it in the same turn of the event
// loop (the net moved back to its origin, say) are over, or sooner, when
// the next step is taken or the step is undone: it keeps then only the
// parts that differ (MapChange). Undo puts those parts back, keeping the
// parts as they stood on the redo list under the same name, so an undone
// step is never lost: Redo takes it back the same way, and a new step
// empties that list. A step whose type lists do not read back changes
// nothing: the net and its steps stay as they are.
//
// An edit that leaves the net as it was keeps no step and leaves the
// changed mark alone (RecordEdit); a gesture's step is taken at its first
// move, of the nodes it moves or resizes and the links that meet them (the
// rest of the net moves only when the release moves it back to its origin,
// all alike), and kept, closed, at the release only when the net changed.
// A menu command that changes some nodes in place takes its step of those
// nodes and their links the same way, and a command on the types keeps in
// its step the nodes and links it changes as its own pass reaches them: a
// step's time goes with what its edit changed, not with the net.
//
// A step taken of a net without unsaved changes keeps the net's saved
// state: an Undo or Redo that lands on such a step's state, with no save
// in between, clears the changed mark, and every other one sets it.
#include <optional>

#include <QTimer>

#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuBar.h"
#include "net/MapView.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "util/cText.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/VersionU.h"

namespace tv {

fw::Ref<MapUndo> MapCanvas::Snapshot(const QString& stepName) {
    // The step before is closed on the net as this one finds it.
    CloseTopStep();
    return stepOf(MapParts(*itsMap), stepName);
}

fw::Ref<MapUndo> MapCanvas::SnapshotOf(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes) {
    CloseTopStep();
    return stepOf(MapParts(*itsMap, nodes, itsMap->LinksMeeting(nodes)), stepName);
}

fw::Ref<MapUndo> MapCanvas::stepOf(MapParts parts, const QString& stepName) {
    auto step = fw::Ref<MapUndo>::make(std::move(parts), stepName, oriX, oriY);
    step->savedState = itsMap->XChanged ? 0 : itsMap->SavedState();
    return step;
}

void MapCanvas::CloseTopStep() {
    if (!UndoData.isEmpty() && UndoData.last()->Open())
        UndoData.last()->Close(*itsMap);
}

void MapCanvas::KeepStep(const fw::Ref<MapUndo>& step) {
    UndoData.append(step);
    VersionU::LimitUndo(UndoData);
    RedoData.clear();
    itsMap->XChanged = true;
    // What the command does after its step is kept (moving the net back to
    // its origin, the change a script makes after its UndoSave) is done
    // when the loop turns again.
    if (step->Open())
        QTimer::singleShot(0, this, [this] { CloseTopStep(); });
}

void MapCanvas::UndoSave(const QString& stepName) { KeepStep(Snapshot(stepName)); }

void MapCanvas::RecordStep(const QString& stepName, const std::function<void()>& change) {
    const fw::Ref<MapUndo> step = Snapshot(stepName);
    change();
    KeepStep(step);
}

void MapCanvas::RecordStep(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                           const std::function<void()>& change) {
    const fw::Ref<MapUndo> step = SnapshotOf(stepName, nodes);
    change();
    KeepStep(step);
}

void MapCanvas::RecordStepKeeping(const QString& stepName, const std::function<void(MapParts&)>& change) {
    const fw::Ref<MapUndo> step = SnapshotOf(stepName, {});
    change(*step->Parts());
    KeepStep(step);
}

bool MapCanvas::RecordEdit(const QString& stepName, const std::function<void()>& edit) {
    return keepIfChanged(Snapshot(stepName), edit);
}

bool MapCanvas::RecordEdit(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                           const std::function<void()>& edit) {
    return keepIfChanged(SnapshotOf(stepName, nodes), edit);
}

bool MapCanvas::keepIfChanged(const fw::Ref<MapUndo>& step, const std::function<void()>& edit) {
    edit();
    if (step->Unchanged(*itsMap))
        return false;
    KeepStep(step);
    return true;
}

void MapCanvas::BeginGestureStep(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                                 const fw::Array<fw::Ref<Link>>& links) {
    // Only what the gesture moves or resizes is taken, and the net moved
    // back to its origin at the release.
    CloseTopStep();
    pendingStep_ = stepOf(MapParts(*itsMap, nodes, links), stepName);
}

void MapCanvas::EndGestureStep() {
    const fw::Ref<MapUndo> step = pendingStep_;
    pendingStep_ = nullptr;
    if (!step)
        return;
    // The release has moved the net back to its origin already: the step
    // is closed at once, in the one look that tells whether it changed.
    step->Close(*itsMap);
    if (!step->Unchanged(*itsMap))
        KeepStep(step);
}

void MapCanvas::Undo() { StepBack(UndoData, RedoData, QStringLiteral("Undo")); }

void MapCanvas::Redo() { StepBack(RedoData, UndoData, QStringLiteral("Redo")); }

void MapCanvas::StepBack(QList<fw::Ref<MapUndo>>& from, QList<fw::Ref<MapUndo>>& to, const QString& verb) {
    CloseTopStep();
    if (from.isEmpty())
        return;
    const fw::Ref<MapUndo> top = from.last();
    top->Close(*itsMap);
    const std::uint64_t savedNow = itsMap->XChanged ? 0 : itsMap->SavedState();
    QString why;
    std::optional<MapChange> back = top->Change().PutInto(*itsMap, why);
    if (!back) {
        GeneralU::ShowAlert(QStringLiteral("\"%1 %2\" failed").arg(verb, top->name),
                            QStringLiteral("The net as it was before could not be read back. %1 The net and its undo "
                                           "steps are as they were.")
                                .arg(why),
                            window());
        return;
    }
    from.removeLast();
    auto again = fw::Ref<MapUndo>::make(std::move(*back), top->name, oriX, oriY);
    again->savedState = savedNow;
    to.append(again);
    VersionU::LimitUndo(to);
    // The net keeps its identity (its canvas, its file and whoever holds
    // it), and so do its nodes; what pointed into the gesture or the
    // editors lets go.
    mouseOver = nullptr;
    bandHit = nullptr;
    NodesD.reset();
    pendingStep_ = nullptr;
    setOpennode(nullptr);
    // Undone or done again, the net is as saved only when the step was
    // taken of the net as it was last saved; else it holds changes.
    itsMap->XChanged = !(top->savedState != 0 && top->savedState == itsMap->SavedState());
    oriX = top->oriX;
    oriY = top->oriY;
    if (MapWindow* window = GetWindow()) {
        window->UpdateStyleInfo();
        if (itsMapStyles)
            itsMapStyles->Setup(-2);
        if (itsMap->LinksManaged())
            window->LinkSetup();
        window->AdjustScrollBars();
        window->refresh();
    }
    refresh();
    // The canvas changes under a screen reader with no focus moved: told.
    fw::announce(this, QStringLiteral("%1 %2").arg(verb == QLatin1String("Undo") ? QStringLiteral("Undone:")
                                                                                   : QStringLiteral("Redone:"),
                                                   top->name));
}

void MapCanvas::UndoClearLast() {
    if (!UndoData.isEmpty())
        UndoData.removeLast();
}

QString MapCanvas::UndoName() const { return UndoData.isEmpty() ? QString() : UndoData.last()->name; }

QString MapCanvas::RedoName() const { return RedoData.isEmpty() ? QString() : RedoData.last()->name; }

} // namespace tv
