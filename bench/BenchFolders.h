#pragma once
// The application's folders (documents, preferences, resources) under a
// temporary folder, so that a benchmark that saves files, or puts them at the
// head of the recent files, writes nothing of the user's.
#include <QString>

#include "framework/core/FolderItem.h"
#include "util/Settings.h"

namespace tavrobench {

inline void useFoldersIn(tv::Settings& settings, const QString& path) {
    const fw::FolderItem root = fw::FolderItem::fromNativePath(path);
    tv::Settings::FolderRoots roots;
    roots.documents = root.child(QStringLiteral("Documents"));
    roots.preferences = root.child(QStringLiteral("config"));
    roots.resources = root.child(QStringLiteral("res"));
    settings.InitFolders(roots);
}

} // namespace tavrobench
