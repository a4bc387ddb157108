// Files changed by another program while a window holds them.
//
// Nothing in the program watches its files: each holder notes what it read
// from its file and what it wrote there (the number of bytes and their
// digest), and its Save compares that with the file as it is at that moment.
// Other bytes there mean somebody else wrote them, and the user decides
// before their work goes over it. The file's times decide nothing: they
// change without the bytes (a touch, a backup tool's copy) and the bytes
// change without them (whole seconds, an old time put back).
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <memory>

#include "framework/core/CallsAside.h"
#include "framework/core/Digest.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/NobodyAtScreen.h"

namespace tv::FileU {

namespace {

// The size of the regular file there; -1 when nothing or no regular file is.
qint64 RegularFileSize(const fw::FolderItem& file) {
    struct stat st {};
    if (fw::sys::stat(QFile::encodeName(file.nativePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

// The device of the folder `file` is in; 0 when it cannot be told.
quint64 FolderDevice(const fw::FolderItem& file) {
    struct stat st {};
    if (fw::sys::stat(QFile::encodeName(QFileInfo(file.nativePath()).absolutePath()).constData(), &st) != 0)
        return 0;
    return quint64(st.st_dev);
}

} // namespace

FileNote NoteOf(const fw::FolderItem& file, qint64 size, const QByteArray& digest) {
    FileNote note;
    note.path = file.nativePath();
    note.size = size;
    note.digest = digest;
    note.present = RegularFileSize(file) >= 0;
    note.folderDevice = FolderDevice(file);
    note.folderFileSystem = FileSystemOf(QFileInfo(file.nativePath()).absolutePath());
    return note;
}

namespace {

// A field of the system's list of mounts, its escapes ("\040" for a
// space) read back.
QByteArray unescapedMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool octal = digits.size() == 3;
            for (const char c : digits)
                octal = octal && c >= '0' && c <= '7';
            if (octal) {
                out += char(digits.toInt(nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

QString FileSystemOf(const QString& folder) {
    // The folder's real path is found through fw::sys (by a child, on a
    // thread whose calls go to one), and its mount in the system's own list
    // of them, which no disk answers: a share that stopped answering holds
    // the child, never the program's end.
    const QByteArray real = QFile::encodeName(fw::looks::canonical(folder));
    if (real.isEmpty())
        return {};
    QFile list(QStringLiteral("/proc/self/mountinfo"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // The mount whose point is the longest that holds the folder; of two at
    // one point, the later, which covers the other.
    QByteArray point, type, device;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size())
            continue;
        const QByteArray at = unescapedMountField(fields[4]);
        const bool holds = at == "/" || real == at || real.startsWith(at + '/');
        if (!holds || at.size() < point.size())
            continue;
        point = at;
        type = unescapedMountField(fields[dash + 1]);
        device = unescapedMountField(fields[dash + 2]);
    }
    if (point.isEmpty())
        return {};
    return QStringLiteral("%1 \"%2\" mounted at \"%3\"")
        .arg(QString::fromUtf8(type), QFile::decodeName(device), QFile::decodeName(point));
}

FileNote NoteOfFile(const fw::FolderItem& file) {
    const qint64 size = RegularFileSize(file);
    if (size < 0)
        return {};
    return NoteOf(file, size, fw::digestOfFile(file.nativePath(), size));
}

FileNote NoteBytes(const fw::FolderItem& file, const QByteArray& bytes, bool bom) {
    if (file.isNull())
        return {};
    static const QByteArray mark("\xEF\xBB\xBF");
    const QByteArrayView before = bom ? QByteArrayView(mark) : QByteArrayView();
    return NoteOf(file, before.size() + bytes.size(), fw::digestOf({before, bytes}));
}

PlaceNow PlaceSinceNoted(const fw::FolderItem& file, const FileNote& noted) {
    PlaceNow now;
    if (noted.isNull() || file.isNull() || noted.path != file.nativePath())
        return now;
    now.gone = noted.present && RegularFileSize(file) < 0;
    const quint64 device = FolderDevice(file);
    if (noted.folderDevice == 0 || device == noted.folderDevice)
        return now;
    // A share mounted anew has a new device but is the same file system.
    now.fileSystem = FileSystemOf(QFileInfo(file.nativePath()).absolutePath());
    now.moved = now.fileSystem.isEmpty() || now.fileSystem != noted.folderFileSystem;
    return now;
}

bool NoLongerWhereNoted(const fw::FolderItem& file, const FileNote& noted) {
    return PlaceSinceNoted(file, noted).noLongerWhereNoted();
}

Overwrite AskBeforeNewFile(const fw::FolderItem& file, const FileNote& noted, QWidget* window) {
    return AskBeforeNewFile(file, noted, PlaceSinceNoted(file, noted), window);
}

Overwrite AskBeforeNewFile(const fw::FolderItem& file, const FileNote& noted, const PlaceNow& now, QWidget* window) {
    const bool gone = now.gone, moved = now.moved;
    const QString& fileSystem = now.fileSystem;
    if (!gone && !moved)
        return Overwrite::Replace;
    const QString folder = QFileInfo(file.nativePath()).absolutePath();
    if (NobodyAtScreen::now())
        return Overwrite::Cancel;
    const QString name = file.name();
    const QString unknown = QStringLiteral("a file system that cannot be told");
    QString what;
    if (moved)
        what = QStringLiteral("The folder \"%1\" of \"%2\" now lies on another file system than when the file was "
                              "opened: it was on %3 and is now on %4 (a share mounted there may have been "
                              "disconnected). ")
                   .arg(folder, name, noted.folderFileSystem.isEmpty() ? unknown : noted.folderFileSystem,
                        fileSystem.isEmpty() ? unknown : fileSystem);
    if (gone)
        what += QStringLiteral("\"%1\" is no longer in the folder \"%2\", where it was opened. ").arg(name, folder);
    switch (SharedDialogs::Installed().Question(
        QStringLiteral("Make \"%1\" anew?").arg(name),
        what + QStringLiteral("Save There writes this window's version into \"%1\" as it is now; Save As... saves it "
                              "under another name; Cancel writes nothing and keeps the window's changes.")
                   .arg(folder),
        window, QStringLiteral("Save &There"), QStringLiteral("Save &As..."))) {
    case 1: return Overwrite::Replace;
    case 2: return Overwrite::SaveAs;
    default: return Overwrite::Cancel;
    }
}

bool ChangedSince(const FileNote& note, const fw::FolderItem& file) {
    if (note.isNull() || file.isNull() || note.path != file.nativePath())
        return false;
    const qint64 size = RegularFileSize(file);
    if (size < 0)
        return false;
    if (size != note.size)
        return true;
    // Bytes that cannot be read now (the file cut short or grown while it is
    // read, or no longer readable) are not the bytes noted either.
    return fw::digestOfFile(file.nativePath(), note.size) != note.digest;
}

QString LookingBeforeSaveInWords(const fw::FolderItem& file) {
    return QStringLiteral("Looking at \u201C%1\u201D before saving it\u2026").arg(file.name());
}

void SaySaveLookStopped(const fw::FolderItem& file, QWidget* window) {
    GeneralU::ShowAlert(QStringLiteral("\"%1\" was not saved").arg(file.name()),
                        QStringLiteral("Its disk did not answer as the program looked at the file before writing it, "
                                       "and the look was stopped. Nothing was written: the file is as it was, and "
                                       "the window keeps its changes."),
                        window);
}

bool LookedAtBeforeSave(const fw::FolderItem& file, QWidget* window, std::function<void()> look) {
    // Made by a child: a disk that holds a look holds that child, never the
    // program's end.
    if (fw::DiskWorker::run(LookingBeforeSaveInWords(file), [look = std::move(look)] {
            const fw::CallsAside aside;
            look();
        }))
        return true;
    SaySaveLookStopped(file, window);
    return false;
}

Overwrite AskBeforeOverwrite(const fw::FolderItem& file, FileNote& asked, ChangeSeen seen, QWidget* window) {
    // Replace agrees to write over the change the question was about, not
    // over one that came while it was open: the bytes are decided again
    // when the answer comes, and a later write is asked about in its turn.
    for (;;) {
        // The bytes there now, read where the save's looks are read.
        struct Now {
            bool changed = false;
            FileNote note;
        };
        const auto now = std::make_shared<Now>();
        if (!LookedAtBeforeSave(file, window, [now, asked, file] {
                now->changed = ChangedSince(asked, file);
                if (now->changed)
                    now->note = NoteOfFile(file);
            }))
            return Overwrite::Cancel;
        if (!now->changed)
            break;
        if (NobodyAtScreen::now())
            return Overwrite::Cancel;
        asked = now->note;
        const QString name = file.name();
        QString what;
        switch (seen) {
        case ChangeSeen::SinceOpened:
            what = QStringLiteral("\"%1\" was changed by another program since it was opened. Replace it? ");
            break;
        case ChangeSeen::WhileAsked:
            what = QStringLiteral("\"%1\" was changed again by another program while you were asked about it. "
                                  "Replace it? ");
            break;
        case ChangeSeen::SinceReplaceAgreed:
            what = QStringLiteral("\"%1\" was changed again by another program after you chose to replace it. "
                                  "Replace it? ");
            break;
        }
        switch (SharedDialogs::Installed().Question(
            QStringLiteral("Replace \"%1\"?").arg(name),
            (what + QStringLiteral("Replace writes this window's version over those changes; Save As... keeps them "
                                   "and saves this version under another name."))
                .arg(name),
            window, QStringLiteral("&Replace"), QStringLiteral("Save &As..."))) {
        case 1: break;
        case 2: return Overwrite::SaveAs;
        default: return Overwrite::Cancel;
        }
        // Bytes that could not be read whole when asked leave nothing to
        // decide a later write by: the answer stands.
        if (asked.digest.isEmpty())
            break;
        seen = ChangeSeen::WhileAsked;
    }
    return Overwrite::Replace;
}

} // namespace tv::FileU
