#include "text/Openers.h"

#include <QHash>

namespace tv::Openers {

namespace {

QHash<int, Opener>& table() {
    static QHash<int, Opener> t;
    return t;
}

FolderOpener& folderOpener() {
    static FolderOpener f;
    return f;
}

FileOpener& fileOpener() {
    static FileOpener f;
    return f;
}

} // namespace

void Register(OpenerKind kind, Opener opener) {
    if (opener)
        table().insert(int(kind), std::move(opener));
    else
        table().remove(int(kind));
}

const Opener& Get(OpenerKind kind) {
    static const Opener none;
    auto it = table().constFind(int(kind));
    return it == table().constEnd() ? none : *it;
}

void RegisterFolder(FolderOpener opener) { folderOpener() = std::move(opener); }

const FolderOpener& GetFolder() { return folderOpener(); }

void RegisterFile(FileOpener opener) { fileOpener() = std::move(opener); }

void OpenFile(const fw::FolderItem& file, OpenSource source) {
    if (fileOpener())
        fileOpener()(file, source);
}

} // namespace tv::Openers
