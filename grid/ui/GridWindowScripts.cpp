// The grid window's Scripts pane: the script folders, the Scripts button
// with its menu of scripts and the chosen one kept under "Script", running
// the chosen script, entering and leaving the pane, running a script file
// directly, and the script state in the log.
//
// Folders named "GridScripts" beside the grid file or above it are listed
// only once the user has agreed to them, once for each folder in a session
// (the program's own folders, registered first, are never asked about); no
// script runs by itself when the pane opens.
#include <optional>

#include "framework/core/Color.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Window.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "script/GridScripts.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "framework/core/LookAside.h"
#include "util/ScriptFolders.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "util/ui/FolderConsent.h"

namespace tv {

namespace {

const QString kFolderName = QStringLiteral("GridScripts");
// What the Scripts button says while no folder holds a script to run.
const QString kNoGridScripts = QStringLiteral("No Scripts");

// Asks once per folder in a session whether its scripts may be offered.
bool agreedTo(const fw::FolderItem& folder, QWidget* parent) {
    return FolderConsent::Agreed(
        folder, QStringLiteral("Offer the scripts in \"%1\"?").arg(folder.nativePath()),
        QStringLiteral("This folder beside the grid file holds grid scripts. Its scripts are listed under the Scripts "
                       "button only if you agree; none of them runs unless you choose it."),
        parent);
}

} // namespace

std::optional<QStringList> GridWindow::ListScripts() const {
    // Listed on a worker: the folders may lie on a share that stops
    // answering.
    const ScriptFolders folders = itsScripts->Folders();
    return fw::LookAside<QStringList>(ScriptFolders::LookingInWords(grid_->itsFile()), [folders] {
        return folders.GetScriptFilenames(QString(), QStringLiteral(".tavroscript"));
    });
}

void GridWindow::InitScripts() {
    ScriptFolders& folders = itsScripts->Folders();
    folders.Add(kFolderName);
    const fw::FolderItem file = grid_->itsFile();
    // Looked for on a worker, every folder up to the root: the grid may lie
    // on a share that stops answering. Stopped, the window goes on without
    // those folders' scripts; the user is asked only after the look.
    const std::optional<QList<fw::FolderItem>> above =
        file.isNull() ? std::nullopt
                      : fw::LookAside<QList<fw::FolderItem>>(ScriptFolders::LookingInWords(file), [from = file.parent()] {
                            return ScriptFolders::FoldersAbove(kFolderName, from);
                        });
    if (above)
        for (const fw::FolderItem& folder : *above)
            // A folder registered already (the program's own, for a grid
            // stored in the documents folder) needs nobody's agreement.
            if (!folders.Contains(folder) && agreedTo(folder, window_.data()))
                folders.AddFront(folder);
    // The menu lists the folders as they are when it opens: a script saved
    // there since is offered, one removed is not.
    ScriptsKC->SetCMFromListing([this] { return ListScripts(); });
    ScriptsKC->Set(QString(), fw::Color::fromValue(VersionU::gForeCol), fw::Color::fromValue(VersionU::gBackCol), 1,
                   11, AppSettings().Font, 1, 20, 1);
    ScriptsKC->Clicked.bind([this] { ScriptsKC_Clicked(); });
    ScriptsKC->CMChanged.bind([this](const QString& label) { ScriptsKC_CMChanged(label); });
    LabelScripts();
}

bool GridWindow::LabelScripts() {
    const std::optional<QStringList> listed = ListScripts();
    if (!listed)
        return false;
    const QStringList& names = *listed;
    *ScriptsKC->cmlist = names;
    const QString kept = grid_->Data(QStringLiteral("Script")).toString();
    // Set without CMChanged: showing the folders as they are is no choice
    // of the user's, so the grid keeps the script it names as it was.
    if (names.isEmpty())
        ScriptsKC->label = kNoGridScripts;
    else if (kept != QLatin1String("-") && names.contains(kept, Qt::CaseInsensitive))
        ScriptsKC->label = kept;
    else
        ScriptsKC->label = names.constFirst();
    ScriptsKC->refresh();
    return true;
}

void GridWindow::ScriptsKC_CMChanged(const QString& label) {
    if (grid_->DataSetIfChanged(QStringLiteral("Script"), label))
        Changed = true;
}

void GridWindow::ScriptsKC_Clicked() {
    if (!ScriptsKC->cmlist->contains(ScriptsKC->GetLabel(), Qt::CaseInsensitive)) {
        // Scripts saved since the window opened are named now; with still
        // none the user learns where one would be found (a listing stopped
        // says nothing more).
        if (LabelScripts() && ScriptsKC->cmlist->isEmpty())
            AlertNoScripts();
        return;
    }
    DoRunScript(ScriptsKC->GetLabel());
}

void GridWindow::AlertNoScripts() const {
    const QString places = itsScripts->UserScriptPlaces();
    const QString where = places.isEmpty() ? QStringLiteral("a folder named \"GridScripts\"") : places;
    GeneralU::ShowAlert(QStringLiteral("No grid scripts"),
                        QStringLiteral("There is no grid script to run. A script saved as a \".tavroscript\" file in ") +
                            where + QStringLiteral(" in the documents folder is offered in the Scripts button's menu."),
                        window_.data());
}

void GridWindow::DoRunScript(const QString& name) {
    if (name.isEmpty())
        return;
    scriptCalled = QLatin1Char('/') + name + QLatin1Char('/');
    itsScripts->ClearScripts();
    itsScripts->ScriptStart(scriptCalled, {});
    itsScripts->AlertMissingScript(window_.data());
    mScriptHasRun = true;
}

void GridWindow::TabInScripts() {
    itsScripts->DoSetFocus();
    if (scriptState != currState && itsScripts->GetiMode() >= 1)
        itsScripts->ScriptStart(scriptCalled, {QStringLiteral("*")});
    scriptState = currState;
}

void GridWindow::TabOutScripts() {
    if (!mScriptHasRun && itsScripts->GetiMode() <= 0)
        return;
    // The script may have changed the grid.
    Init();
    mScriptHasRun = false;
}

bool GridWindow::_DebugExecute_Action() {
    const QString path = fw::Dialogs::openFile({}, QString(), QString(), window_.data());
    if (path.isEmpty())
        return true;
    scriptState = currState;
    QString source;
    try {
        source = fw::decodeText(fw::FolderItem::fromNativePath(path).readAll());
    } catch (const fw::IOException& e) {
        GeneralU::Log().Flushln(e.message(), true);
        return true;
    }
    GridScript->setSource(source);
    GridScript->setContext(fw::makeShared<fw::script::ContextObject>());
    GridScript->run();
    mScriptHasRun = true;
    return true;
}

bool GridWindow::_GridScriptM_Action() {
    GeneralU::Log().Flushln(itsScripts->Dump(), true);
    return true;
}

} // namespace tv
