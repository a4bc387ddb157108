// The application object's folders and start-up.
#include "app/App.h"

#include <QClipboard>
#include <QGuiApplication>

#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "framework/core/MemoryBudget.h"
#include "grid/GridU.h"
#include "net/MapU.h"
#include "util/DeclareU.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace tv {

void TavroApp::InitApp(const FolderRoots& roots) {
    DeclareU::setApp_AllowsAutomaticWindowTabbing(false);
    VersionU::InitSettings();
    InitFonts();
    GeneralU::Init();
    MapU::Init();
    // Two empty snapshots: the baseline is captured only by DebugRecord.
    AppDiagnostics::MDa.Empty();
    AppDiagnostics::MDb.Empty();
    FAppFolder = fw::Folders::applicationExecutable().parent();
    InitFolders(roots);
    // Before the server can start: no page an earlier run left is served.
    GridU::SweepEarlierPages();
    RecordUnfinishedWrites();
    InstallDialogFolders();
    // The rest of the start-up: menus filled, recent files back, the start window.
    InitAppMenusAndWindows();
}

bool TavroApp::Event_UnhandledException(const fw::RuntimeException& e) {
    // Memory that ran out is no fault to report: the user reads what it
    // stopped, and the program goes on.
    if (e.isKind(QStringLiteral("OutOfMemoryException"))) {
        GeneralU::ShowAlert(QStringLiteral("Memory ran out"),
                            e.message() + QStringLiteral(" What was asked was not done; close windows that are not "
                                                         "needed, save your work and try again."),
                            nullptr);
        return true;
    }
    const QString line = QStringLiteral("Error ") + QString::number(e.errorNumber()) + QStringLiteral(":  ")
        + GeneralU::ExceptionStr(e);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(line + GeneralU::gEOL + e.stack().join(GeneralU::gEOL));
    GeneralU::ShowAlert(line, QStringLiteral("Internal error. Save your work and restart the application."), nullptr);
    return true;
}

TavroApp& App() {
    static TavroApp app;
    // The settings the code below the windows reads are this object's.
    static const bool handedOver = (UseAppSettings(&app), true);
    (void)handedOver;
    return app;
}

} // namespace tv
