/*
 * Keeps an ordered list of folders and answers file lookups and name listings from it, an earlier
 * folder winning over a later one. The list must be filled first, by name under the two
 * application roots or folder by folder at either end. Both kinds of query turn their relative
 * path into an item through one helper, which refuses steps that could leave the folder, and then
 * look at the disk anew on each call.
 */
#include "util/ScriptFolders.h"

#include <algorithm>

#include <QFile>

#include "framework/core/DiskLooks.h"
#include "util/Settings.h"

namespace tv {

namespace {

// The most entries a scripts folder's listing takes.
constexpr size_t kMostEntries = 100000;

// The item the relative path names below the root; null for a path that
// could step outside it.
fw::FolderItem below(const fw::FolderItem& root, const QString& path) {
    // An empty path means the root itself, which lets GetScriptFilenames list a folder's own
    // files.
    if (path.isEmpty())
        return root;
    fw::FolderItem item = root;
    // The split keeps empty parts, so "/a", "a//b" and "a/" each hold an empty step and are
    // refused.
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
        // Found nearest first and put in front each time: from /a/b the looks go to /a/b, /a and
        // /, and the list comes out in the opposite order.
        if (!candidate.isNull() && fw::looks::isFolder(candidate.nativePath()))
            found.prepend(candidate);
    }
    return found;
}

fw::FolderItem ScriptFolders::FileInScriptsFolder(const QString& path) const {
    if (path.isEmpty())
        return {};
    for (const fw::FolderItem& folder : folders_) {
        const fw::FolderItem item = below(folder, path);
        // A folder of that name is no match, and the search goes on to the next place.
        if (item.exists() && !item.isFolder())
            return item;
    }
    return {};
}

QString ScriptFolders::LookingInWords(const fw::FolderItem& file) {
    if (file.isNull())
        return QStringLiteral("Looking for the scripts\u2026");
    return QStringLiteral("Looking for the scripts beside \u201C%1\u201D\u2026").arg(file.name());
}

QStringList ScriptFolders::GetScriptFilenames(const QString& subfolder, const QString& extension) const {
    QStringList names;
    for (qsizetype f = 0; f < folders_.size(); ++f) {
        const fw::FolderItem folder = below(folders_[f], subfolder);
        if (folder.isNull() || !fw::looks::isFolder(folder.nativePath()))
            continue;
        // A folder from outside never makes more than so many entries.
        const auto entries = fw::looks::folderEntries(folder.nativePath(), kMostEntries);
        if (!entries)
            continue;
        QStringList entryNames;
        entryNames.reserve(qsizetype(entries->size()));
        for (const fw::looks::FolderEntry& e : *entries)
            entryNames << QFile::decodeName(e.name);
        QStringList found;
        for (const fw::FolderItem& item : fw::FolderItem::inNameOrder(folder.nativePath(), std::move(entryNames))) {
            const QString name = item.name();
            // The tests on the name come first, so that only names with the right ending cost a
            // look at the disk.
            if (name.startsWith(QLatin1Char('.')) || !name.endsWith(extension, Qt::CaseInsensitive) ||
                fw::looks::isFolder(item.nativePath()))
                continue;
            const QString base = name.left(name.size() - extension.size());
            // On a disk that tells case apart, "Alpha.tgrid" and "ALPHA.tgrid" can lie side by
            // side; the first in name order is kept.
            if (!names.contains(base, Qt::CaseInsensitive) && !found.contains(base, Qt::CaseInsensitive))
                found.append(base);
        }
        if (found.isEmpty())
            continue;
        std::sort(found.begin(), found.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        names += found;
        // Decided by the folder's place alone: if the last folder adds nothing new, the list ends
        // in "-".
        if (f != folders_.size() - 1)
            names.append(QStringLiteral("-"));
    }
    return names;
}

} // namespace tv
