// The net canvas's undo: before an edit the whole net is kept as its text
// with the step's name and the scroll origin; Undo reads the newest snapshot
// into a new net first and only when that read succeeds puts it in place of
// the canvas's net. There is no redo.
//
// An edit that leaves the net as it was keeps no step and leaves the
// changed mark alone (RecordEdit); a gesture's step is taken at its first
// move and kept at the release only when the net changed.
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

fw::Ref<MapUndo> MapCanvas::Snapshot(const QString& stepName) {
    return fw::Ref<MapUndo>::make(GeneralU::gBOM + itsMap->Encode(false, false), stepName, oriX, oriY);
}

void MapCanvas::KeepStep(const fw::Ref<MapUndo>& step) {
    UndoData.append(step);
    VersionU::LimitUndo(UndoData);
    itsMap->XChanged = true;
}

void MapCanvas::UndoSave(const QString& stepName) { KeepStep(Snapshot(stepName)); }

bool MapCanvas::RecordEdit(const QString& stepName, const std::function<void()>& edit) {
    const fw::Ref<MapUndo> step = Snapshot(stepName);
    edit();
    if (!NetDiffers(*step))
        return false;
    KeepStep(step);
    return true;
}

bool MapCanvas::NetDiffers(const MapUndo& step) {
    return step.GetData() != cText(GeneralU::gBOM + itsMap->Encode(false, false)).GetData();
}

void MapCanvas::BeginGestureStep(const QString& stepName) { pendingStep_ = Snapshot(stepName); }

void MapCanvas::EndGestureStep() {
    const fw::Ref<MapUndo> step = pendingStep_;
    pendingStep_ = nullptr;
    if (step && NetDiffers(*step))
        KeepStep(step);
}

void MapCanvas::Undo() {
    if (UndoData.isEmpty())
        return;
    const fw::Ref<MapUndo> top = UndoData.last();
    // A snapshot that cannot be read back changes nothing: the net and its
    // steps stay as they are.
    const fw::Ref<Map> probe = Map::New();
    cText trial(top->GetData());
    if (!probe->Decode(trial)) {
        GeneralU::ShowAlert(QStringLiteral("\"Undo %1\" failed").arg(top->name),
                            QStringLiteral("The net as it was before could not be read back. %1 The net and its undo "
                                           "steps are as they were.")
                                .arg(probe->ReadError()),
                            window());
        return;
    }
    UndoData.removeLast();
    // The net keeps its identity (its canvas, its file and whoever holds
    // it); its contents are read again from the snapshot that just read well.
    mouseOver = nullptr;
    bandHit = nullptr;
    NodesD.reset();
    pendingStep_ = nullptr;
    setOpennode(nullptr);
    const bool changed = itsMap->XChanged;
    itsMap->Empty();
    itsMap->mData = fw::Dictionary::create();
    cText text(top->GetData());
    itsMap->Decode(text);
    itsMap->XChanged = changed;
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

} // namespace tv
