// The net canvas's keys, and the hand-over of a locked net's clicks, keys
// and cursor questions to its interaction script.
#include <QKeyEvent>

#include "net/ui/MapCanvas.h"
#include "script/MapContext.h"
#include "util/GeneralUConstants.h"

namespace tv {

void MapCanvas::keyPressEvent(QKeyEvent* e) {
    modifiers_ = e->modifiers();
    ScrollCanvas::keyPressEvent(e);
}

bool MapCanvas::Event_KeyDown(const QString& key) { return DoKeyDown(key); }

bool MapCanvas::DoKeyDown(const QString& key) {
    if (itsMap->Locked()) {
        ScriptInteract(QStringLiteral("Key"), key);
        return true;
    }
    if (key == GeneralU::gDelete) {
        DeleteSelected();
        return true;
    }
    if (key.isEmpty())
        return false;
    const std::int64_t step = shiftHeld() ? 10 : 1;
    switch (key.at(0).unicode()) {
    case 28:
        NodesNudge(-step, 0, false);
        return true;
    case 29:
        NodesNudge(step, 0, false);
        return true;
    case 30:
        NodesNudge(0, -step, false);
        return true;
    case 31:
        NodesNudge(0, step, false);
        return true;
    default:
        return false;
    }
}

void MapCanvas::ScriptInteract(const QString& eventName, const QString& argument) {
    mScriptN = -1;
    if (interactScript.isEmpty())
        interactScript = QLatin1Char('/') + itsMap->Data(QStringLiteral("LastScript")) + QLatin1Char('/');
    if (mScriptRunning)
        return;
    const fw::Ref<MapContext> scripts = itsScripts;
    if (!scripts)
        return;
    QStringList arguments;
    fw::Variant interaction;
    if (mouseOver) {
        mouseOver->temp = mouseOver->IndexInMap();
        arguments << mouseOver->GetMessage(trackX + oriX, trackY + oriY, interaction);
    } else {
        arguments << QStringLiteral("-1");
    }
    if (!argument.isEmpty())
        arguments << argument;
    // Events that come while a script runs (it may show a dialog) are dropped.
    mScriptRunning = true;
    scripts->ScriptRun(interactScript + eventName, arguments, interaction);
    mScriptRunning = false;
    mScriptN = scripts->vGetI(0, {});
}

void MapCanvas::AddLocalScripts() {
    if (itsMap->itsFile.isNull() || !itsScripts)
        return;
    itsScripts->ScriptFolderAddAll(QStringLiteral("NetScripts"), itsMap->itsFile.parent());
}

} // namespace tv
