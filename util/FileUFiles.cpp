// Folder codes, walking relative paths, whole-file reading and saving,
// renaming, deleting and the save prompt.
#include <QFile>

#include <cerrno>

#include <unistd.h>
#include <QFileInfo>
#include <QStringEncoder>

#include "framework/core/Date.h"
#include "framework/core/Digest.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "framework/core/Text.h"
#include "framework/core/TextUnit.h"
#include "util/SharedDialogs.h"
#include "util/GeneralUAlerts.h"
#include "util/FileU.h"
#include "util/OStream.h"
#include "util/Settings.h"

namespace tv::FileU {

namespace {

const QString kFilesSlash = QStringLiteral("/");

// The canonical path an item stands for: its own when it exists, else its
// folder's followed by its name; "" when it cannot be told (a dangling link, a
// missing folder).
// Looked at through fw::looks: on a worker whose calls go to a child, a
// disk that does not answer holds that child.
QString canonicalOf(const fw::FolderItem& item) {
    if (item.isNull())
        return QString();
    const QString path = item.nativePath();
    if (fw::looks::exists(path))
        return fw::looks::canonical(path);
    if (fw::looks::isLink(path))
        return QString();
    const QFileInfo info(path);
    const QString folder = fw::looks::canonical(info.absolutePath());
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

// ----- folders and finding -----------------------------------------------------

fw::FolderItem GetFolder(const QString& code) {
    if (fw::sameText(code, QStringLiteral("App")))
        return AppSettings().FResources;
    if (fw::sameText(code, QStringLiteral("Pref")))
        return AppSettings().FPref;
    return AppSettings().FDoc;
}

fw::FolderItem EnsureDirectory(const fw::FolderItem& item, bool create) {
    if (item.isNull())
        throw fw::NilObjectException(QStringLiteral("EnsureDirectory was given no item"));
    if (item.exists())
        return item.isFolder() ? item : fw::FolderItem();
    if (!create)
        return {};
    item.createAsFolder();
    return item;
}

bool IsAlias(const fw::FolderItem& item) {
    return !item.isNull() && fw::looks::isLink(item.nativePath());
}

fw::FolderItem Resolve(const fw::FolderItem& item) {
    if (item.isNull())
        throw fw::NilObjectException(QStringLiteral("Resolve was given no item"));
    if (!IsAlias(item))
        return item;
    // A link that a write may not follow (another user's, in a folder every
    // user may write) stays as it is: a window bound to what it leads to
    // would save there, while through the link itself an open or a save is
    // refused in words.
    if (QString refused; fw::writtenPath(item.nativePath(), refused).isEmpty())
        return item;
    const QString target = fw::looks::canonical(item.nativePath());
    return target.isEmpty() ? item : fw::FolderItem::fromNativePath(target);
}

fw::FolderItem LinkEnd(const fw::FolderItem& item) {
    if (item.isNull())
        return {};
    // As many links as the system follows in one path.
    constexpr int kMostLinks = 40;
    QString at = item.nativePath();
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        if (!fw::looks::isLink(at))
            return fw::FolderItem::fromNativePath(at);
        at = fw::looks::linkTarget(at);
        if (at.isEmpty())
            return {};
    }
    return {};
}

bool IsInside(const fw::FolderItem& item, const fw::FolderItem& root) { return PathInside(item, root).has_value(); }

std::optional<QString> PathInside(const fw::FolderItem& item, const fw::FolderItem& root) {
    const QString r = canonicalOf(root);
    const QString p = canonicalOf(item);
    if (r.isEmpty() || p.isEmpty())
        return std::nullopt;
    if (p == r)
        return QString();
    const QString within = r == kFilesSlash ? r : r + kFilesSlash;
    if (!p.startsWith(within))
        return std::nullopt;
    return p.mid(within.size());
}

fw::FolderItem Destination(const QString& path, const fw::FolderItem& folder) {
    if (folder.isNull())
        return {};
    fw::FolderItem current = folder;
    for (const QString& name : path.split(kFilesSlash)) {
        current = current.child(name);
        if (current.isNull())
            return {};
        // Past the last existing step nothing can lead elsewhere: the rest
        // would be made inside the folder that holds this one.
        if (!current.exists())
            break;
    }
    return current;
}

fw::FolderItem GetFile(const QString& path, const fw::FolderItem& folder, bool allowFolder) {
    if (folder.isNull())
        return {};
    fw::FolderItem current = folder;
    for (const QString& name : path.split(kFilesSlash)) {
        current = current.child(name);  // refuses "", ".", ".." and separators
        if (current.isNull() || !fw::looks::exists(current.nativePath()))
            return {};
    }
    if (!IsInside(current, folder))
        return {};
    if (!allowFolder && fw::looks::isFolder(current.nativePath()))
        return {};
    return current;
}

fw::FolderItem GetFile(const QString& path, const QString& code, bool allowFolder) {
    return GetFile(path, GetFolder(code), allowFolder);
}

fw::FolderItem MakeFolderItem(const QString& path, const fw::FolderItem& folder, bool allowFolder) {
    if (!folder.isFolder())
        return {};
    const QStringList names = path.split(kFilesSlash);
    fw::FolderItem current = folder;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const fw::FolderItem next = current.child(names[i]);
        // Checked before anything is made inside it: a link on the way must not
        // lead out of the folder.
        if (next.isNull() || !IsInside(next, folder))
            return {};
        const fw::FolderItem made = EnsureDirectory(next, true);
        if (made.isNull() || !made.isFolder())
            return {};
        current = made;
    }
    const fw::FolderItem last = current.child(names.last());
    if (last.isNull() || !IsInside(last, folder))
        return {};
    if (!allowFolder && last.isFolder())
        return {};
    return last;
}

fw::FolderItem MakeFolderItem(const QString& path, const QString& code, bool allowFolder) {
    return MakeFolderItem(path, GetFolder(code), allowFolder);
}

bool FolderItemExists(const fw::FolderItem& item, bool isFolder) {
    return !item.isNull() && item.exists() && item.isFolder() == isFolder;
}

bool FolderItemExists(const QString& path, const fw::FolderItem& folder, bool isFolder) {
    return FolderItemExists(GetFile(path, folder, true), isFolder);
}

bool FolderItemExists(const QString& path, const QString& code, bool isFolder) {
    return FolderItemExists(path, GetFolder(code), isFolder);
}

fw::FolderItem GetFolderFromURL(const QString& url) { return fw::FolderItem::fromUrl(url); }

// ----- reading -------------------------------------------------------------------

QString GetFileData(const fw::FolderItem& item) {
    if (item.isNull() || !item.exists() || item.isFolder())
        return QString();
    if (!QFileInfo(item.nativePath()).isReadable())
        return QString();
    // UTF-8 with one leading mark dropped; bytes that are not UTF-8 are read as
    // Mac Roman rather than becoming U+FFFD, which the native formats reserve.
    try {
        return fw::decodeText(item.readAll());
    } catch (const fw::IOException&) {
        return QString();   // a named pipe, a device, a file too large
    }
}

QString GetSettingsData(const QString& name, const fw::FolderItem& folder) {
    fw::FolderItem item = folder;
    for (const QString& segment : name.split(kFilesSlash)) {
        item = item.child(segment);   // refuses "", ".", ".." and separators
        if (item.isNull())
            return QString();
    }
    if (!(item.exists() || QFileInfo(item.nativePath()).isSymLink()))
        return QString();
    // Its kind first (the opening never waits), then where a link leads,
    // then the bytes: nothing outside the folder is read.
    QByteArray bytes;
    QString why;
    QFile kind;
    bool readable = fw::openRegularFile(kind, item.nativePath(), why);
    kind.close();
    if (readable && !IsInside(item, folder)) {
        readable = false;
        why = QStringLiteral("it leads out of its folder");
    }
    if (!readable || !fw::readRegularFile(item.nativePath(), kMaxSettingsBytes, bytes, why)) {
        GeneralU::LogOutput().Flushln(
            QStringLiteral("The settings file \"%1\" was passed over: %2.").arg(item.nativePath(), why), true);
        return QString();
    }
    return fw::decodeText(bytes);
}

QString GetFileData(const QString& path, const fw::FolderItem& folder) {
    return GetFileData(GetFile(path, folder, false));
}

QString GetFileData(const QString& path, const QString& code) {
    return GetFileData(path, GetFolder(code));
}

QString OpenUnixPath() {
    const QString chosen = ChooseOpenFile();
    if (chosen.isEmpty())
        return QString();
    // Native paths on Linux already use "/" and hold no drive part.
    QString p = chosen;
    p.replace(QLatin1Char(':'), QLatin1Char('/'));
    const qsizetype at = p.indexOf(QLatin1Char('/'));
    return at < 0 ? QString() : p.mid(at);
}

// ----- writing, renaming and deleting -------------------------------------------------

namespace {

// Why the file cannot be written before anything is tried, or "": no
// stream can be had without the folder. The rights to the file and its
// folder are the write's to weigh (a file the user may write in a folder
// the user may not is written in place), and it says which one refused.
QString whyNotWritable(const fw::FolderItem& item) {
    if (item.isNull())
        return QStringLiteral("no file is named");
    if (item.isFolder())
        return QStringLiteral("it is a folder");
    const fw::FolderItem folder = item.parent();
    if (folder.isNull() || !folder.isFolder())
        return QStringLiteral("its folder does not exist");
    return {};
}

// UTF-8 has no bytes for half of a surrogate pair: the encoder would write
// "?" in its place, so such a text is refused in these words.
QString halfCharacterRefusal() {
    return QStringLiteral("the text holds half of a character (a lone UTF-16 surrogate), which UTF-8 "
                          "cannot hold; nothing was written");
}

} // namespace

bool SaveData(const QString& text, const QString& fileType, const fw::FolderItem& item, bool bom, QString* why,
              FileNote* written) {
    (void)fileType;
    if (fw::firstLoneSurrogate(text) >= 0) {
        if (why)
            *why = halfCharacterRefusal();
        return false;
    }
    return SaveBytes(text.toUtf8(), item, bom, why, written);
}

bool SaveBytes(const QByteArray& bytes, const fw::FolderItem& item, bool bom, QString* why, FileNote* written) {
    QString reason;
    const auto refused = [&why](const QString& r) {
        if (why)
            *why = r;
        return false;
    };
    if (const QString notWritable = whyNotWritable(item); !notWritable.isEmpty())
        return refused(notWritable);
    // A write that fails on the way (a full disk, a quota) leaves the old
    // file as it was; it is a failed save like the ones above, for the caller
    // to report, not an error that escapes the command.
    if (!fw::writeFileAtomically(item.nativePath(), bytes, bom, reason))
        return refused(reason);
    // Only the holder whose save this is takes it for its own: to every other
    // window showing the file it is a change made by somebody else.
    if (written)
        *written = NoteBytes(item, bytes, bom);
    return true;
}

namespace {
// Raised out of a write in pieces to leave the old file as it was.
struct HalfOfACharacter {};

// Whether the piece goes on a text of whole characters; a pair may fall in
// two pieces, so a high half at a piece's end waits for the next piece
// (`highHalfLast`), and one still waiting at the text's end stands alone.
bool wholeCharactersGoOn(QStringView piece, bool& highHalfLast) {
    if (piece.isEmpty())
        return true;
    if (highHalfLast) {
        if (!piece.front().isLowSurrogate())
            return false;
        piece = piece.sliced(1);
        highHalfLast = false;
    }
    if (!piece.isEmpty() && piece.back().isHighSurrogate()) {
        highHalfLast = true;
        piece.chop(1);
    }
    return fw::firstLoneSurrogate(piece) < 0;
}
} // namespace

bool SaveDataInPieces(const TextPieces& write, const fw::FolderItem& item, bool bom, QString* why,
                      FileNote* written) {
    QString reason = whyNotWritable(item);
    // The digest is taken of the bytes as they go, as NoteBytes takes it of
    // the whole.
    fw::ByteDigest digest;
    if (bom)
        digest.add("\xEF\xBB\xBF");
    bool saved = false;
    try {
        saved = reason.isEmpty() && fw::writeFileAtomicallyInPieces(
                                        item.nativePath(),
                                        [&](const auto& put) {
                                            // One encoder for every piece: a character
                                            // whose two halves fall in two pieces is
                                            // written whole.
                                            QStringEncoder utf8(QStringEncoder::Utf8);
                                            bool going = true;
                                            bool highHalfLast = false;
                                            write([&](QStringView piece) {
                                                if (!going)
                                                    return;
                                                // UTF-8 has no bytes for half of a pair:
                                                // the encoder would write another character
                                                // in its place, or nothing at the end.
                                                if (!wholeCharactersGoOn(piece, highHalfLast))
                                                    throw HalfOfACharacter{};
                                                const QByteArray bytes = utf8.encode(piece);
                                                if (written)
                                                    digest.add(bytes);
                                                going = put(bytes);
                                            });
                                            if (highHalfLast)
                                                throw HalfOfACharacter{};
                                        },
                                        bom, reason);
    } catch (const HalfOfACharacter&) {
        reason = halfCharacterRefusal();
    }
    if (!saved && why)
        *why = reason;
    if (saved && written)
        *written = NoteOf(item, digest.size(), digest.result());
    return saved;
}

bool SaveData(const QString& text, const QString& fileType, const QString& path,
              const fw::FolderItem& folder, bool bom, QString* why) {
    return SaveData(text, fileType, MakeFolderItem(path, folder, false), bom, why);
}

bool SaveData(const QString& text, const QString& fileType, const QString& path, const QString& code,
              bool bom, QString* why) {
    return SaveData(text, fileType, path, GetFolder(code), bom, why);
}

bool SaveData(const QString& text, const QString& fileType, const QString& defaultName, bool bom,
              const QString& lineEnds) {
    QString eol = QStringLiteral("\r");
    if (fw::sameText(lineEnds, QStringLiteral("Windows")))
        eol = QStringLiteral("\r\n");
    else if (fw::sameText(lineEnds, QStringLiteral("Unix")))
        eol = QStringLiteral("\n");
    QString converted = text;
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (eol != QLatin1String("\n"))
        converted.replace(QStringLiteral("\n"), eol);
    const QString chosen = ChooseSaveFile(fileType, defaultName);
    if (chosen.isEmpty())
        return false;
    return SaveData(converted, fileType, fw::FolderItem::fromNativePath(chosen), bom);
}

bool AppendText(const QString& text, const QString& path, const QString& code) {
    const fw::FolderItem item = MakeFolderItem(path, code, false);
    if (item.isNull() || fw::firstLoneSurrogate(text) >= 0)
        return false;
    item.append(text.toUtf8());
    return true;
}

void DeleteFile(const fw::FolderItem& item) {
    if (!item.isNull())
        item.remove();
}

void DeleteFile(const QString& path, const fw::FolderItem& folder) {
    DeleteFile(GetFile(path, folder, false));
}

void DeleteFile(const QString& path, const QString& code) { DeleteFile(path, GetFolder(code)); }

void RenameFile(const fw::FolderItem& item, const QString& newName) {
    if (item.isNull())
        return;
    fw::FolderItem renamed = item;
    renamed.rename(newName);
}

void RenameFile(const QString& path, const fw::FolderItem& folder, const QString& newName) {
    RenameFile(GetFile(path, folder, false), newName);
}

void RenameFile(const QString& path, const QString& code, const QString& newName) {
    RenameFile(path, GetFolder(code), newName);
}

QList<fw::FolderItem> OldFiles(const fw::FolderItem& folder, double seconds) {
    QList<fw::FolderItem> old;
    if (folder.isNull() || !folder.isFolder())
        return old;
    const double now = fw::Date().totalSeconds();
    const QList<fw::FolderItem> entries = folder.items();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const fw::FolderItem& entry = entries[i];
        const bool link = IsAlias(entry);
        // Folders with content are never deleted: nothing below them is touched.
        if (!link && entry.isFolder() && entry.count() > 0)
            continue;
        // A link counts by its target's time; a dangling one is as old as can be.
        const double created = link ? fw::Date::fromQDateTime(QFileInfo(entry.nativePath()).lastModified()).totalSeconds()
                                    : entry.creationDate().totalSeconds();
        if (created < now - seconds)
            old.append(entry);
    }
    return old;
}

int DeleteOldFiles(const fw::FolderItem& folder, double seconds) {
    if (folder.isNull() || !folder.isFolder())
        return -1;
    int count = 0;
    for (const fw::FolderItem& entry : OldFiles(folder, seconds)) {
        entry.remove();
        ++count;
    }
    return count;
}

// ----- names and paths -------------------------------------------------------------------

bool GetFileNames(const fw::FolderItem& folderIn, const QString& path, const QString& ending,
                  QStringList& names, const fw::Ref<fw::Dictionary>& seen) {
    fw::FolderItem folder = folderIn;
    if (!path.isEmpty()) {
        for (const QString& name : path.split(kFilesSlash))
            folder = folder.child(name);
        if (!folder.isNull() && !IsInside(folder, folderIn))
            return false;
    }
    if (folder.isNull() || !folder.exists() || !folder.isFolder())
        return false;
    bool added = false;
    for (const fw::FolderItem& entry : folder.items()) {
        if (!entry.exists() || entry.isFolder())
            continue;
        const QString name = entry.name();
        if (name.startsWith(QLatin1Char('.')) || !fw::endsWith(name, ending))
            continue;
        const QString base = name.left(name.size() - ending.size());
        if (seen) {
            if (seen->hasKey(base))
                continue;
            seen->setValue(base, fw::Variant());
        }
        names.append(base);
        added = true;
    }
    return added;
}

QString StripExtension(const QString& name) {
    const qsizetype at = name.indexOf(QLatin1Char('.'));
    return at < 0 ? name : name.left(at);
}

QString Extension(const fw::FolderItem& item) {
    const QStringList parts = item.name().split(QLatin1Char('.'));  // a null item raises
    return parts.size() >= 2 ? parts.last() : QString();
}

fw::FolderItem ProposedFile(QString title, const fw::FolderItem& file, const QString& extension) {
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    title.replace(QLatin1Char('/'), QLatin1Char('-'));
    const fw::FolderItem folder = !file.isNull() && file.parent().exists() ? file.parent() : fw::Folders::documents();
    return folder.child(title + QLatin1Char('.') + extension);
}

QString GetPath(const fw::FolderItem& item, bool asURL) {
    if (item.isNull())
        throw fw::NilObjectException(QStringLiteral("GetPath was given no item"));
    if (asURL) {
        QString url = item.urlPath();
        const qsizetype at = url.indexOf(QLatin1String("/C%3A%5C"));
        if (at >= 0)
            url.remove(at, 8);
        return url;
    }
    QString path = item.nativePath();
    const qsizetype at = path.indexOf(QLatin1String("\\\\"));
    if (at >= 0)
        path.remove(at + 1, 1);
    return path;
}

// ----- the save prompt --------------------------------------------------------------------

int ShowSave(const QString& kind, const QString& name, QWidget* window) {
    return ShowSaveDialog(QStringLiteral("The ") + kind + QStringLiteral(" has changed"),
                          QStringLiteral("Do you want to save \"") + name + QStringLiteral("\"?"), window);
}

int ShowSaveDialog(const QString& heading, const QString& message, QWidget* window) {
    return SharedDialogs::Installed().Save(heading, message, window);
}

bool ReadFileLimited(const fw::FolderItem& file, qint64 limit, QByteArray& bytes, QString& message) {
    const QString name = file.name();
    const QFileInfo info(file.nativePath());
    if (!info.exists()) {
        message = QStringLiteral("%1 does not exist.").arg(name);
        return false;
    }
    // isFile follows links and is false for folders, pipes, sockets and devices.
    if (!info.isFile()) {
        message = QStringLiteral("%1 is not a regular file.").arg(name);
        return false;
    }
    const QString tooLarge = QStringLiteral("%1 is larger than %2 MiB.").arg(name).arg(limit >> 20);
    if (info.size() > limit) {
        message = tooLarge;
        return false;
    }
    // The file layer's reader opens it only as a regular file, so that
    // nothing put in its place since (a pipe) can hold the reader, and reads
    // it in pieces, at most a byte past the cap (so that a file that grew is
    // caught too), without first making room for the whole cap.
    QString why;
    bool pastLimit = false;
    if (!fw::readRegularFile(info.absoluteFilePath(), limit, bytes, why, &pastLimit)) {
        message = pastLimit ? tooLarge : QStringLiteral("%1 cannot be read: %2").arg(name, why);
        return false;
    }
    return true;
}

} // namespace tv::FileU
