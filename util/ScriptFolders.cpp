#include "util/ScriptFolders.h"

#include <algorithm>

#include "util/Settings.h"

namespace tv {

namespace {

// The item the relative path names below the root; null for a path that
// could step outside it.
fw::FolderItem below(const fw::FolderItem& root, const QString& path) {
    if (path.isEmpty())
        return root;
    fw::FolderItem item = root;
    for (const QString& step : path.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return {};
        item = item.child(step);
        if (item.isNull())
            return {};
    }
    return item;
}

} // namespace

void ScriptFolders::Add(const QString& name) {
    for (const fw::FolderItem& root : {AppSettings().FDoc, AppSettings().FResources}) {
        if (root.isNull())
            continue;
        const fw::FolderItem folder = root.child(name);
        if (folder.isFolder())
            folders_.append(folder);
    }
}

bool ScriptFolders::Contains(const fw::FolderItem& folder) const {
    return std::any_of(folders_.begin(), folders_.end(),
                       [&](const fw::FolderItem& f) { return f.nativePath() == folder.nativePath(); });
}

bool ScriptFolders::AddFront(const fw::FolderItem& folder) {
    if (folder.isNull() || Contains(folder))
        return false;
    folders_.prepend(folder);
    return true;
}

bool ScriptFolders::AddBack(const fw::FolderItem& folder) {
    if (folder.isNull() || Contains(folder))
        return false;
    folders_.append(folder);
    return true;
}

QList<fw::FolderItem> ScriptFolders::FoldersAbove(const QString& name, const fw::FolderItem& folder) {
    QList<fw::FolderItem> found;
    for (fw::FolderItem f = folder; !f.isNull(); f = f.parent()) {
        const fw::FolderItem candidate = f.child(name);
        if (candidate.isFolder())
            found.prepend(candidate);
    }
    return found;
}

fw::FolderItem ScriptFolders::FileInScriptsFolder(const QString& path) const {
    if (path.isEmpty())
        return {};
    for (const fw::FolderItem& folder : folders_) {
        const fw::FolderItem item = below(folder, path);
        if (item.exists() && !item.isFolder())
            return item;
    }
    return {};
}

QStringList ScriptFolders::GetScriptFilenames(const QString& subfolder, const QString& extension) const {
    QStringList names;
    for (qsizetype f = 0; f < folders_.size(); ++f) {
        const fw::FolderItem folder = below(folders_[f], subfolder);
        if (!folder.isFolder())
            continue;
        QStringList found;
        for (const fw::FolderItem& item : folder.items()) {
            const QString name = item.name();
            if (name.startsWith(QLatin1Char('.')) || item.isFolder()
                || !name.endsWith(extension, Qt::CaseInsensitive))
                continue;
            const QString base = name.left(name.size() - extension.size());
            if (!names.contains(base, Qt::CaseInsensitive) && !found.contains(base, Qt::CaseInsensitive))
                found.append(base);
        }
        if (found.isEmpty())
            continue;
        std::sort(found.begin(), found.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        names += found;
        if (f != folders_.size() - 1)
            names.append(QStringLiteral("-"));
    }
    return names;
}

} // namespace tv
