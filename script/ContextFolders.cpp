// Script folders, the listing of compiled scripts and of script names, and
// timers that start a script later.
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/script/TavroScript.h"
#include "script/cScript.h"
#include "script/cTimer.h"
#include "script/cScriptContext.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace tv {

void cScriptContext::AddFolderCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("ScriptsList", &C::ScriptsList)
        .add("GetScriptFilenames", &C::GetScriptFilenamesA)
        .add("TimerStart", &C::TimerStart);
}

void cScriptContext::ScriptFolderAdd(const QString& name, const fw::FolderItem& base) {
    if (base.isNull())
        return;
    const fw::FolderItem found = FileU::GetFile(name, base, true);
    if (!found.isNull() && found.isFolder())
        folders_.AddFront(found);
}

void cScriptContext::ScriptFolderAdd(const QString& name) {
    ScriptFolderAdd(name, AppSettings().FResources);
    ScriptFolderAdd(name, AppSettings().FDoc);
}

void cScriptContext::ScriptFolderAddAll(const QString& name, const fw::FolderItem& folder) {
    if (folder.isNull())
        return;
    // Root first, so that the nearest is put in front last and searched first.
    for (const fw::FolderItem& found : ScriptFolders::FoldersAbove(name, folder))
        if (folders_.AddFront(found))
            documentFolders_.append(found);
}

fw::FolderItem cScriptContext::FileInScriptsFolder(const QString& path) const {
    return folders_.FileInScriptsFolder(path);
}

QString cScriptContext::ScriptsList() const {
    const QString& eol = GeneralU::gEOL;
    QString out;
    if (mScript)
        out += QStringLiteral("  Script: ") + mScript->Name() + eol;
    out += QStringLiteral("  Scripts:-") + eol;
    int n = 0;
    for (const auto& [path, script] : mScripts.Entries()) {
        out += QStringLiteral("    %1: ").arg(++n) + path;
        // A script found by a shorter name is kept under the name asked for too.
        if (!fw::sameText(path, script->Name()))
            out += QStringLiteral(" (") + script->Name() + QLatin1Char(')');
        out += QLatin1Char(' ') + QString::number(script->State()) + eol;
    }
    return out;
}

QStringList cScriptContext::GetScriptFilenames(const QString& subfolder, const QString& ending) const {
    return folders_.GetScriptFilenames(subfolder, ending);
}

fw::script::ArrayRef<QString> cScriptContext::GetScriptFilenamesA(const QString& subfolder,
                                                                 const QString& ending) const {
    auto names = fw::script::ArrayRef<QString>::create();
    for (const QString& name : GetScriptFilenames(subfolder, ending))
        names.append(name);
    return names;
}

void cScriptContext::TimerStart(qint64 milliseconds, const QString& script, const QString& action,
                                const QString& parameter) {
    auto timer = std::make_unique<cTimer>(*this, milliseconds, script, action, parameter);
    // The context keeps the timer until it has fired; a context that goes
    // first takes its timers with it, so no timer reaches a dead context.
    timer->onFired = [this](cTimer* fired) {
        std::erase_if(timers_, [fired](std::unique_ptr<fw::Timer>& t) {
            if (t.get() != fired)
                return false;
            t.release()->deleteLater();
            return true;
        });
    };
    timers_.push_back(std::move(timer));
}

} // namespace tv
