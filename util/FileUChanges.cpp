// Files changed by another program while a window holds them.
//
// No Part of the program watches its files: the size and modification time a
// file had when the program last read or wrote it are noted by path, and a
// window's Save compares them with the file as it is at that moment. A
// different size or time means somebody else wrote it, and the user decides
// before their work goes over it. The times are the system's to the
// nanosecond, so two writes within one second still differ.
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

#include "framework/core/FolderItem.h"
#include "text/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/NobodyAtScreen.h"

namespace tv::FileU {

namespace {

struct FileState {
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool operator==(const FileState&) const = default;
};

// Saves also run on the web server's threads.
QMutex& notesLock() {
    static QMutex lock;
    return lock;
}

QHash<QString, FileState>& notes() {
    static QHash<QString, FileState> noted;
    return noted;
}

// The state of a regular file; false for anything else or nothing there.
bool stateOf(const fw::FolderItem& file, FileState& state) {
    struct stat st {};
    if (file.isNull() || ::stat(QFile::encodeName(file.nativePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    state = {qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
    return true;
}

} // namespace

void NoteFileState(const fw::FolderItem& file) {
    FileState state;
    const bool known = stateOf(file, state);
    const QMutexLocker hold(&notesLock());
    if (known)
        notes().insert(file.nativePath(), state);
    else if (!file.isNull())
        notes().remove(file.nativePath());
}

bool ChangedSinceNoted(const fw::FolderItem& file) {
    FileState now;
    if (!stateOf(file, now))
        return false;
    const QMutexLocker hold(&notesLock());
    const auto noted = notes().constFind(file.nativePath());
    return noted != notes().constEnd() && !(*noted == now);
}

Overwrite AskBeforeOverwrite(const fw::FolderItem& file, QWidget* window) {
    if (!ChangedSinceNoted(file))
        return Overwrite::Replace;
    if (NobodyAtScreen::now())
        return Overwrite::Cancel;
    const QString name = file.name();
    switch (SharedDialogs::Installed().Question(
        QStringLiteral("Replace \"%1\"?").arg(name),
        QStringLiteral("\"%1\" was changed by another program since it was opened. Replace it? Replace writes "
                       "this window's version over those changes; Save As... keeps them and saves this version "
                       "under another name.")
            .arg(name),
        window, QStringLiteral("&Replace"), QStringLiteral("Save &As..."))) {
    case 1: return Overwrite::Replace;
    case 2: return Overwrite::SaveAs;
    default: return Overwrite::Cancel;
    }
}

bool MayWriteOver(const fw::FolderItem& file, QWidget* window, const std::function<void()>& saveAs) {
    switch (AskBeforeOverwrite(file, window)) {
    case Overwrite::Replace: return true;
    case Overwrite::SaveAs:
        if (saveAs)
            saveAs();
        return false;
    case Overwrite::Cancel: return false;
    }
    return false;
}

} // namespace tv::FileU
