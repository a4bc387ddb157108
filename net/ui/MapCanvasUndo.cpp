// The net canvas's undo: before an edit the whole net is kept as its text
// with the step's name and the scroll origin; Undo reads the newest snapshot
// into a new net first and only when that read succeeds puts it in place of
// the canvas's net. The net as it stood before an Undo goes onto the redo
// list under the same name, so an undone step is never lost: Redo takes it
// back the same way, and a new step empties that list.
//
// An edit that leaves the net as it was keeps no step and leaves the
// changed mark alone (RecordEdit); a gesture's step is taken at its first
// move and kept at the release only when the net changed.
//
// A snapshot of a net without unsaved changes keeps the net's saved state:
// an Undo or Redo that lands on such a snapshot, with no save in between,
// clears the changed mark, and every other one sets it.
#include "framework/gui/MenuBar.h"
#include "net/MapView.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "text/cText.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/VersionU.h"

namespace tv {

// The net's text is kept as it is written (MapUndo): settling its line ends
// or a mark in front would cost a pass over the whole net at every edit.
fw::Ref<MapUndo> MapCanvas::Snapshot(const QString& stepName) {
    return StepOf(BeginStep(), itsMap->Encode(false, false), stepName);
}

MapCanvas::StepStart MapCanvas::BeginStep() const {
    return {oriX, oriY, itsMap->XChanged ? 0 : itsMap->SavedState()};
}

fw::Ref<MapUndo> MapCanvas::StepOf(const StepStart& start, const QString& asItStood, const QString& stepName) {
    auto step = fw::Ref<MapUndo>::make(asItStood, stepName, start.oriX, start.oriY);
    step->savedState = start.savedState;
    return step;
}

void MapCanvas::KeepStep(const fw::Ref<MapUndo>& step) {
    UndoData.append(step);
    if (const fw::Ref<MapUndo> dropped = VersionU::LimitUndo(UndoData); dropped && dropped.ptr().use_count() == 1)
        GiveBackRoom(dropped->TakeText());
    RedoData.clear();
    itsMap->XChanged = true;
}

QString MapCanvas::RoomForText() { return std::exchange(spareRoom_, QString()); }

void MapCanvas::GiveBackRoom(QString text) {
    // Only a text no other holds can be written into again; the larger room
    // is the one kept.
    if (!text.isDetached() || text.capacity() <= spareRoom_.capacity())
        return;
    text.truncate(0);
    spareRoom_ = std::move(text);
}

void MapCanvas::UndoSave(const QString& stepName) { KeepStep(Snapshot(stepName)); }

void MapCanvas::RecordStep(const QString& stepName, const std::function<void()>& change) {
    const fw::Ref<MapUndo> step = Snapshot(stepName);
    change();
    KeepStep(step);
}

bool MapCanvas::RecordEdit(const QString& stepName, const std::function<void()>& edit) {
    const fw::Ref<MapUndo> step = Snapshot(stepName);
    edit();
    if (!NetDiffers(*step))
        return false;
    KeepStep(step);
    return true;
}

bool MapCanvas::NetDiffers(const MapUndo& step) {
    // Both texts as written; only texts that differ there are compared as
    // read, where line ends written differently count as the same.
    const QString now = itsMap->Encode(false, false);
    if (step.GetData() == now)
        return false;
    return cText(step.GetData()).GetData() != cText(now).GetData();
}

void MapCanvas::BeginGestureStep(const QString& stepName) { pendingStep_ = Snapshot(stepName); }

void MapCanvas::EndGestureStep() {
    const fw::Ref<MapUndo> step = pendingStep_;
    pendingStep_ = nullptr;
    if (step && NetDiffers(*step))
        KeepStep(step);
}

void MapCanvas::Undo() { StepBack(UndoData, RedoData, QStringLiteral("Undo")); }

void MapCanvas::Redo() { StepBack(RedoData, UndoData, QStringLiteral("Redo")); }

void MapCanvas::StepBack(QList<fw::Ref<MapUndo>>& from, QList<fw::Ref<MapUndo>>& to, const QString& verb) {
    if (from.isEmpty())
        return;
    const fw::Ref<MapUndo> top = from.last();
    // A snapshot that cannot be read back changes nothing: the net and its
    // steps stay as they are.
    const fw::Ref<Map> probe = Map::New();
    cText trial(top->GetData());
    if (!probe->Decode(trial)) {
        GeneralU::ShowAlert(QStringLiteral("\"%1 %2\" failed").arg(verb, top->name),
                            QStringLiteral("The net as it was before could not be read back. %1 The net and its undo "
                                           "steps are as they were.")
                                .arg(probe->ReadError()),
                            window());
        return;
    }
    from.removeLast();
    to.append(Snapshot(top->name));
    VersionU::LimitUndo(to);
    // The net keeps its identity (its canvas, its file and whoever holds
    // it); its contents are read again from the snapshot that just read well.
    mouseOver = nullptr;
    bandHit = nullptr;
    NodesD.reset();
    pendingStep_ = nullptr;
    setOpennode(nullptr);
    itsMap->Empty();
    itsMap->mData = fw::Dictionary::create();
    itsMap->XChanged = false;
    // The text as the trial read it, line ends already settled.
    cText text(trial.GetData());
    itsMap->Decode(text);
    // Undone or done again, the net is as saved only when the snapshot was
    // taken of the net as it was last saved (and the read itself changed
    // nothing, such as a picture's file identifier); else it holds changes.
    const bool asSaved = top->savedState != 0 && top->savedState == itsMap->SavedState();
    itsMap->XChanged = itsMap->XChanged || !asSaved;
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
}

void MapCanvas::UndoClearLast() {
    if (!UndoData.isEmpty())
        UndoData.removeLast();
}

QString MapCanvas::UndoName() const { return UndoData.isEmpty() ? QString() : UndoData.last()->name; }

QString MapCanvas::RedoName() const { return RedoData.isEmpty() ? QString() : RedoData.last()->name; }

} // namespace tv
