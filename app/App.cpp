// The application object's folders and start-up.
#include "app/App.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "net/MapU.h"
#include "util/DeclareU.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// The product's folder inside a root, made with the root when missing.
fw::FolderItem productFolder(const fw::FolderItem& root) {
    if (!root.exists() && !QDir().mkpath(root.nativePath()))
        throw fw::IOException(QStringLiteral("Cannot make the folder \"%1\"").arg(root.nativePath()));
    const fw::FolderItem folder = FileU::EnsureDirectory(root.child(QStringLiteral("Tavrola")), true);
    if (folder.isNull())
        throw fw::IOException(QStringLiteral("Cannot make the folder \"%1/Tavrola\": a file of that name is in the way")
                                  .arg(root.nativePath()));
    return folder;
}

} // namespace

const QStringList& TavroApp::DocumentFolderNames() {
    static const QStringList names{
        QStringLiteral("GridScripts"),   QStringLiteral("NetScripts"), QStringLiteral("GridsScripts"),
        QStringLiteral("ServerScripts"), QStringLiteral("DocScripts"), QStringLiteral("ServerData"),
        QStringLiteral("ServerDocs")};
    return names;
}

void TavroApp::InitFolders(const FolderRoots& roots) {
    FPref = productFolder(roots.preferences.isNull() ? fw::Folders::preferences() : roots.preferences);
    FDoc = productFolder(roots.documents.isNull() ? fw::Folders::documents() : roots.documents);
    for (const QString& name : DocumentFolderNames())
        if (FileU::EnsureDirectory(FDoc.child(name), true).isNull())
            throw fw::IOException(QStringLiteral("Cannot make the folder \"%1\": a file of that name is in the way")
                                      .arg(FDoc.child(name).nativePath()));
    FResources = roots.resources.isNull() ? fw::Folders::resources() : roots.resources;
    const fw::FolderItem manuals = FResources.child(QStringLiteral("Manuals"));
    FManual = manuals.isFolder() ? manuals : fw::FolderItem();
}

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
    // The rest of the start-up: menus filled, recent files back, the start window.
    InitAppMenusAndWindows();
}

bool TavroApp::Event_UnhandledException(const fw::RuntimeException& e) {
    const QString line = QStringLiteral("Error ") + QString::number(e.errorNumber()) + QStringLiteral(":  ")
        + GeneralU::ExceptionStr(e);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(line + GeneralU::gEOL + e.stack().join(GeneralU::gEOL));
    GeneralU::ShowAlert(line, QStringLiteral("Internal error. Save your work and restart the application."), nullptr);
    return true;
}

TavroApp& App() {
    static TavroApp app;
    return app;
}

} // namespace tv
