// The file commands that name no folder (the documents folder), the save
// through the dialog, and choosing a file for its identifier. Every path is
// walked by the file helpers inside its folder; writes are atomic, and a
// write that fails raises IOException into the script.
#include "framework/core/Exceptions.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "script/cScriptContext.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace tv {

namespace {
const QString kDocuments = QStringLiteral("Tavro");
const QString kTextType = QStringLiteral("Tavrola Text");
} // namespace

void cScriptContext::AddFileFormCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("FileStr", &C::FileStr1)
        .add("FileStr", &C::FileStr0)
        .add("FileSave", &C::FileSave2)
        .add("FileSave", &C::FileSave4)
        .add("FileSave", &C::FileSaveAs)
        .add("FileAppend", &C::FileAppend2)
        .add("FileDelete", &C::FileDelete1)
        .add("FileRename", &C::FileRename2)
        .add("FileExists", &C::FileExists2)
        .add("FileExists", &C::FileExists1)
        .add("FileSelect", &C::FileSelect);
}

QString cScriptContext::FileStr1(const QString& path) { return FileStr(path, kDocuments); }

QString cScriptContext::FileStr0() {
    CheckUserAtScreen(QStringLiteral("FileStr"));
    const QString chosen = ChooseOpenFile();
    if (chosen.isEmpty())
        return QString();
    return cText(fw::FolderItem::fromNativePath(chosen)).GetData();
}

void cScriptContext::FileSave2(const QString& text, const QString& path) { FileSave3(text, path, kDocuments); }

void cScriptContext::FileSave4(const QString& text, const QString& path, const QString& folder, bool bom) {
    FileSave(text, path, folder, bom, kTextType);
}

bool cScriptContext::FileSaveAs(const QString& text, const QString& defaultName, bool bom, const QString& lineEnds) {
    CheckUserAtScreen(QStringLiteral("FileSave"));
    return FileU::SaveData(text, QStringLiteral("Tavro Text"), defaultName, bom, lineEnds);
}

void cScriptContext::FileAppend2(const QString& text, const QString& path) { FileAppend(text, path, kDocuments); }
void cScriptContext::FileDelete1(const QString& path) { FileDelete(path, kDocuments); }
void cScriptContext::FileRename2(const QString& newName, const QString& path) {
    FileRename(newName, path, kDocuments);
}
bool cScriptContext::FileExists2(const QString& path, const QString& folder) { return FileExists(path, folder, false); }
bool cScriptContext::FileExists1(const QString& path) { return FileExists(path, kDocuments, false); }

QString cScriptContext::FileSelect(const QString& prompt, const QString& suggested, const QString& filter) {
    CheckUserAtScreen(QStringLiteral("FileSelect"));
    (void)filter;   // the shared chooser offers every file
    fw::FolderItem base;
    if (const fw::Ref<Map> map = CurrentMap())
        base = map->itsFile;
    const QString start = base.isNull() ? QString() : base.parent().nativePath();
    const QString chosen = ChooseOpenFile(prompt, QStringLiteral("Select"), prompt + QLatin1Char(' ') + suggested, start);
    if (chosen.isEmpty())
        return QString();
    return FileU::GetFID(fw::FolderItem::fromNativePath(chosen), base);
}

// The file a grid or net command opens by name in a folder; none where this
// context may not read.
fw::FolderItem cScriptContext::ReachableFile(const QString& name, const QString& folder) {
    if (!MayReachFile(name, folder, false))
        return {};
    return FileU::GetFile(name, FileU::GetFolder(folder), false);
}

// The file the user chooses in the open dialog; none where nobody is at the
// screen (refused) or when the dialog is cancelled.
fw::FolderItem cScriptContext::ChosenFile(const QString& command) {
    CheckUserAtScreen(command);
    const QString chosen = ChooseOpenFile();
    return chosen.isEmpty() ? fw::FolderItem() : fw::FolderItem::fromNativePath(chosen);
}

// The file a file identifier leads to, looked for from the current net's or
// grid's file; the identifier is brought up to date when found. An
// identifier may lead anywhere: only contexts that reach every folder follow it.
fw::FolderItem cScriptContext::FileOfIdentifier(QString& identifier) {
    fw::FolderItem base;
    if (const fw::Ref<Map> map = CurrentMap(); map && !map->itsFile.isNull())
        base = map->itsFile;
    else if (mGrid)
        base = mGrid->itsFile();
    if (!MayReachFile(identifier, QStringLiteral("FID"), false))
        return {};
    QString id = identifier;
    const fw::FolderItem file = FileU::GetFolderItemFromFID(id, base);
    if (!file.isNull())
        identifier = id;
    return file;
}

} // namespace tv
