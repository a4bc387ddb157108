// The script context of a net canvas: folders, lookup, running and reports.
#include "script/MapContext.h"

#include <algorithm>

#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/ScriptFolders.h"
#include "util/ui/FolderConsent.h"

namespace tv {

MapContext::MapContext(MapCanvas* canvas) : canvas_(canvas) {}

void MapContext::Report(const QString&, const QString& text) {
    GeneralU::Log().Writeln(text);
    if (MapCanvas* canvas = canvas_.data()) {
        canvas->interactScript.clear();
        if (canvas->itsMap) {
            // The script gave the net back to the user: the net changed.
            if (canvas->itsMap->Locked() || !canvas->itsMap->Data(QStringLiteral("Interact")).isEmpty())
                canvas->itsMap->XChanged = true;
            canvas->itsMap->setData(QStringLiteral("Interact"), fw::Variant(QString()));
            canvas->itsMap->setLocked(false);
        }
    }
}

std::int64_t MapContext::vGetI(std::int64_t index) const {
    if (index < 0 || index >= vector.size())
        return 0;
    return fw::toInt64(fw::val(vector[index]));
}

void MapContext::ClearScripts() {}

void MapContext::Empty() {
    ClearScripts();
    vector.clear();
    canvas_.clear();
}

QStringList MapContext::GetScriptFilenames(const QString& subfolder, const QString& extension) const {
    return folders_.GetScriptFilenames(subfolder, extension);
}

void MapContext::ScriptFolderAdd(const QString& name) {
    ScriptFolders added;
    added.Add(name);
    for (const fw::FolderItem& folder : added.Folders())
        folders_.AddBack(folder);
}

void MapContext::ScriptFolderAddAll(const QString& name, const fw::FolderItem& folder) {
    if (folder.isNull())
        return;
    const fw::FolderItem child = folder.child(name);
    if (!child.isNull() && child.isFolder() && folders_.AddFront(child))
        netFolders_.append(child);
}

const QList<fw::FolderItem>& MapContext::Folders() const { return folders_.Folders(); }

fw::FolderItem MapContext::FindScript(const QString& path) const {
    // "/Name/Entry": the file Entry (with the extension) in a folder Name.
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QString relative = path.mid(1);
    if (relative.count(QLatin1Char('/')) != 1 || relative.contains(QLatin1Char('\\'))
        || relative.contains(QLatin1String("..")))
        return {};
    return folders_.FileInScriptsFolder(relative + kExtension);
}

bool MapContext::MayRun(const fw::FolderItem& file) {
    const QString at = file.nativePath();
    const auto own = std::find_if(netFolders_.begin(), netFolders_.end(), [&](const fw::FolderItem& f) {
        return at.startsWith(f.nativePath() + QLatin1Char('/'));
    });
    if (own == netFolders_.end())
        return true;
    return FolderConsent::Agreed(*own, QStringLiteral("Run the scripts that came with this net?"),
                                 QStringLiteral("The net's folder holds scripts of its own (\"%1\"). Run them only if "
                                                "you trust where the net comes from.")
                                     .arg(own->nativePath()),
                                 canvas_ ? canvas_->window() : nullptr);
}

void MapContext::ScriptRun(const QString& path, const QStringList& arguments, const fw::Variant& interaction) {
    vector = arguments;
    const QString name = path.section(QLatin1Char('/'), -1);
    try {
        const fw::FolderItem file = FindScript(path);
        if (file.isNull())
            throw fw::IOException(QStringLiteral("The script \"%1\" was not found").arg(path));
        if (!MayRun(file))
            throw fw::IOException(QStringLiteral("The script \"%1\" was not allowed to run").arg(path));
        if (!Runner)
            throw fw::IOException(QStringLiteral("Scripts cannot run in this program"));
        Runner(*this, file, interaction);
    } catch (const fw::RuntimeException& e) {
        Report(QStringLiteral("Script"), QStringLiteral("Exception in ") + name + QStringLiteral(" -- ") + e.message());
    } catch (const std::exception& e) {
        Report(QStringLiteral("Script"),
               QStringLiteral("Exception in ") + name + QStringLiteral(" -- ") + QString::fromUtf8(e.what()));
    }
}

} // namespace tv
