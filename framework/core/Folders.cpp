#include "framework/core/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fw::Folders {

FolderItem documents() {
    return FolderItem::fromNativePath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

FolderItem desktop() {
    return FolderItem::fromNativePath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

FolderItem preferences() {
    return FolderItem::fromNativePath(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation));
}

FolderItem temporary() {
    return FolderItem::fromNativePath(QDir::tempPath());
}

FolderItem resources() {
    const QString overridden = qEnvironmentVariable("TAVRO_RESOURCES");
    if (!overridden.isEmpty())
        return FolderItem::fromNativePath(overridden);
    return resourcesBeside(applicationExecutable());
}

FolderItem resourcesBeside(const FolderItem& executable) {
    // The installation writes these names as they stand: looked up by case
    // as well, a missing "share" would have the whole folder above the
    // executable listed (a build folder's many entries at every start).
    const FolderItem prefix = executable.parent().parent();
    const FolderItem installed =
        prefix.isNull() ? FolderItem() : FolderItem::fromNativePath(prefix.nativePath() + QStringLiteral("/share/tavro"));
    if (installed.isFolder())
        return installed;
#ifdef TAVRO_SOURCE_DIR
    const FolderItem source = FolderItem::fromNativePath(QStringLiteral(TAVRO_SOURCE_DIR "/resources"));
    if (source.isFolder())
        return source;
#endif
    return installed;
}

FolderItem applicationExecutable() {
    if (QCoreApplication::instance())
        return FolderItem::fromNativePath(QCoreApplication::applicationFilePath());
    return FolderItem::fromNativePath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

} // namespace fw::Folders
