#include "util/KeptWorkStore.h"

#include <algorithm>
#include <mutex>

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "framework/core/Encoding.h"
#include "util/FileU.h"

namespace tv {

namespace {

// Every list is read, changed and written whole under this lock, so that a
// keep on a background thread and the main thread's lines never cross.
std::mutex& listLock() {
    static std::mutex lock;
    return lock;
}

// The bytes of a name as the file system is handed it.
qsizetype nameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// The longest name in the folder's file system (255 bytes on most).
qsizetype longestName(const fw::FolderItem& folder) {
    const long longest = ::pathconf(QFile::encodeName(folder.nativePath()).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

// `title` + `tail`, the title cut (by whole characters, never inside one)
// until the name's bytes fit `limit`.
QString fitted(QString title, const QString& tail, qsizetype limit) {
    // Every character takes a byte at least: more than `limit` of them can
    // never fit, and the cutting below starts from there.
    if (title.size() > limit) {
        const bool pair = title[limit - 1].isHighSurrogate() && title[limit].isLowSurrogate();
        title.truncate(pair ? limit - 1 : limit);
    }
    while (!title.isEmpty() && nameBytes(title + tail) > limit) {
        const qsizetype n = title.size();
        title.chop(n >= 2 && title[n - 1].isLowSurrogate() && title[n - 2].isHighSurrogate() ? 2 : 1);
    }
    return title.trimmed() + tail;
}

// "<title> <date> <time><extension>", with a number before the extension
// when that name is taken, the title cut to fit the longest name; a title
// that is no file name ("a/b", ".x") is made one.
fw::FolderItem freshFile(const fw::FolderItem& folder, const QString& title, const QString& stamp,
                         const QString& extension) {
    QString base = title;
    base.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed().isEmpty() ? QStringLiteral("Untitled") : base.trimmed();
    const qsizetype limit = longestName(folder);
    fw::FolderItem file;
    for (int n = 1; n < 10000; ++n) {
        const QString number = n == 1 ? QString() : QLatin1Char(' ') + QString::number(n);
        file = folder.child(fitted(base, QLatin1Char(' ') + stamp + number + extension, limit));
        if (file.isNull() || !file.exists())
            break;
    }
    return file;
}

// Writes the work into the file, in pieces where it comes in pieces.
bool save(const KeptWorkStore::Work& work, const fw::FolderItem& file, QString* why) {
    if (work.pieces)
        return FileU::SaveDataInPieces(work.pieces, file, work.bom, why);
    return FileU::SaveData(work.text, QStringLiteral("Tavro Text"), file, work.bom, why);
}

// Writes the work into a new file of the folder, under the window's name or,
// where that fails (a folder whose path leaves little room, a character the
// file system cannot hold), under a short one; null and why when neither.
fw::FolderItem writeFresh(const fw::FolderItem& folder, const KeptWorkStore::Work& work, const QString& stamp,
                          QString& why) {
    const fw::FolderItem file = freshFile(folder, work.title, stamp, work.extension);
    if (save(work, file, &why))
        return file;
    const fw::FolderItem plain = freshFile(folder, QStringLiteral("Unsaved"), stamp, work.extension);
    if (plain != file && save(work, plain, nullptr))
        return plain;
    return {};
}

fw::FolderItem listFileOf(const fw::FolderItem& folder) { return folder.child(KeptWork::ListFileName()); }

// The folder's list as it stands; empty when there is none or it cannot be
// read. Read with files only: the display may be gone.
QList<KeptWork> readList(const fw::FolderItem& folder) {
    const fw::FolderItem list = listFileOf(folder);
    QByteArray bytes;
    QString why;
    if (list.isNull() || !list.exists() ||
        !fw::readRegularFile(list.nativePath(), FileU::kMaxSettingsBytes, bytes, why))
        return {};
    return KeptWork::FromListText(fw::decodeText(bytes));
}

bool writeList(const fw::FolderItem& folder, const QList<KeptWork>& list) {
    return FileU::SaveData(KeptWork::ListText(list), QStringLiteral("Tavro Text"), listFileOf(folder), false);
}

// The kept file a line names: a name in the list's folder or a path.
fw::FolderItem fileOf(const fw::FolderItem& folder, const KeptWork& entry) {
    if (!entry.kept())
        return {};
    return entry.file.startsWith(QLatin1Char('/')) ? fw::FolderItem::fromNativePath(entry.file)
                                                    : folder.child(entry.file);
}

} // namespace

KeptWorkStore::KeptWorkStore(const fw::FolderItem& documents) {
    if (!documents.isNull())
        folders_ << documents.child(QStringLiteral("Unsaved Work"));
    if (const fw::FolderItem state = StateFolder(); !state.isNull())
        folders_ << state.child(QStringLiteral("Tavrola")).child(QStringLiteral("Unsaved Work"));
    if (const fw::FolderItem home = fw::FolderItem::fromNativePath(QDir::homePath()); !home.isNull())
        folders_ << home.child(QStringLiteral("Tavrola Unsaved Work"));
    folders_.removeAll(fw::FolderItem());
}

fw::FolderItem KeptWorkStore::StateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state))
        return fw::FolderItem::fromNativePath(state);
    const fw::FolderItem home = fw::FolderItem::fromNativePath(QDir::homePath());
    return home.child(QStringLiteral(".local")).child(QStringLiteral("state"));
}

QString KeptWorkStore::Stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

const QStringList& KeptWorkStore::KeptExtensions() {
    static const QStringList extensions{QStringLiteral(".txt"),   QStringLiteral(".tavrodoc"),
                                        QStringLiteral(".tavroscript"), QStringLiteral(".tgrid"),
                                        QStringLiteral(".tgrids"), QStringLiteral(".tnet")};
    return extensions;
}

bool KeptWorkStore::Ensure(const fw::FolderItem& folder) {
    if (folder.isNull())
        return false;
    if (folder.isFolder())
        return true;
    // A file, or a link that leads nowhere, stands where the folder would.
    const QFileInfo there(folder.nativePath());
    if (there.exists() || there.isSymLink())
        return false;
    return QDir().mkpath(folder.nativePath()) && folder.isFolder();
}

bool KeptWorkStore::Usable(const fw::FolderItem& folder) {
    fw::FolderItem at = folder;
    while (!at.isNull()) {
        const QFileInfo there(at.nativePath());
        if (there.exists() || there.isSymLink())
            return at.isFolder() && ::access(QFile::encodeName(at.nativePath()).constData(), W_OK) == 0;
        at = at.parent();
    }
    return false;
}

fw::FolderItem KeptWorkStore::listFolderOf(const fw::FolderItem& file) const {
    const fw::FolderItem parent = file.parent();
    return folders_.contains(parent) ? parent : fw::FolderItem();
}

bool KeptWorkStore::addToList(const KeptWork& entry, const fw::FolderItem& file) const {
    // The list beside the file first; then the others, which name it by its path.
    QList<fw::FolderItem> lists = folders_;
    if (const fw::FolderItem own = listFolderOf(file); !own.isNull()) {
        lists.removeAll(own);
        lists.prepend(own);
    }
    const std::lock_guard<std::mutex> lock(listLock());
    for (const fw::FolderItem& folder : lists) {
        if (!Ensure(folder))
            continue;
        KeptWork line = entry;
        if (!file.isNull())
            line.file = file.parent() == folder ? file.name() : file.nativePath();
        QList<KeptWork> list = readList(folder);
        // Told once of the same reason is enough.
        if (!line.kept() && std::any_of(list.begin(), list.end(),
                                        [&](const KeptWork& k) { return !k.told && k.sameWork(line); }))
            return true;
        bool replaced = false;
        for (qsizetype i = list.size() - 1; i >= 0; --i) {
            const KeptWork& k = list[i];
            // The same file's line stands for the new one; what the window's
            // work met before (kept now, or not kept for another reason) goes.
            const bool sameFile = line.kept() && k.kept() && fileOf(folder, k) == fileOf(folder, line);
            const bool superseded = !k.kept() && !k.told && k.title == line.title && k.original == line.original;
            if (sameFile && !replaced) {
                list[i] = line;
                replaced = true;
            } else if (sameFile || superseded) {
                list.removeAt(i);
            }
        }
        if (!replaced)
            list.append(line);
        if (writeList(folder, list))
            return true;
    }
    return false;
}

KeptWorkStore::Outcome KeptWorkStore::Keep(const Work& work, const QString& stamp, const fw::FolderItem& earlier) const {
    QStringList whys;
    fw::FolderItem file;
    QString why;
    // Over the earlier keep of the window, when it is of the same kind.
    if (!earlier.isNull() && earlier.exists() && earlier.name().endsWith(work.extension)) {
        if (save(work, earlier, &why))
            file = earlier;
        else
            whys << QStringLiteral("\u201C%1\u201D: %2").arg(earlier.nativePath(), why);
    }
    QList<fw::FolderItem> folders = folders_;
    // Where no folder of kept work takes it, beside the window's own file.
    if (!work.original.isEmpty())
        folders << fw::FolderItem::fromNativePath(work.original).parent();
    for (const fw::FolderItem& folder : folders) {
        if (!file.isNull())
            break;
        if (!Ensure(folder)) {
            whys << QStringLiteral("\u201C%1\u201D: something that is no folder is in its place")
                        .arg(folder.nativePath());
            continue;
        }
        file = writeFresh(folder, work, stamp, why);
        if (file.isNull())
            whys << QStringLiteral("\u201C%1\u201D: %2").arg(folder.nativePath(), why);
    }
    if (file.isNull()) {
        const QString reason = whys.join(QStringLiteral("; "));
        ListNotKept(work.title, work.original, reason);
        return {{}, reason};
    }
    addToList({QString(), work.title, work.original}, file);
    if (!earlier.isNull() && earlier != file)
        Forget(earlier);
    return {file, {}};
}

void KeptWorkStore::ListNotKept(const QString& title, const QString& original, const QString& why) const {
    addToList({QString(), title, original, false, why}, {});
}

void KeptWorkStore::Forget(const fw::FolderItem& file) const {
    if (file.isNull())
        return;
    const std::lock_guard<std::mutex> lock(listLock());
    if (file.exists())
        QFile::remove(file.nativePath());
    for (const fw::FolderItem& folder : folders_) {
        if (!folder.isFolder())
            continue;
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        list.removeIf([&](const KeptWork& k) { return fileOf(folder, k) == file; });
        if (list.size() != before)
            writeList(folder, list);
    }
}

void KeptWorkStore::ForgetNotKept(const QString& title, const QString& original) const {
    const std::lock_guard<std::mutex> lock(listLock());
    for (const fw::FolderItem& folder : folders_) {
        if (!folder.isFolder())
            continue;
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        list.removeIf([&](const KeptWork& k) { return !k.kept() && !k.told && k.title == title && k.original == original; });
        if (list.size() != before)
            writeList(folder, list);
    }
}

QList<KeptWorkStore::Found> KeptWorkStore::FindListed() const {
    const std::lock_guard<std::mutex> lock(listLock());
    QList<Found> found;
    QSet<QString> named;
    QList<QPair<fw::FolderItem, QList<KeptWork>>> lists;
    for (const fw::FolderItem& folder : folders_) {
        if (!folder.isFolder())
            continue;
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        // A kept file the user has moved or deleted is nothing to tell of.
        list.removeIf([&](const KeptWork& k) { return k.kept() && !fileOf(folder, k).exists(); });
        for (const KeptWork& k : list)
            if (k.kept())
                named.insert(fileOf(folder, k).nativePath());
        lists.append({folder, list});
        if (list.size() != before)
            writeList(folder, list);
    }
    for (auto& [folder, list] : lists) {
        // A file found beside the list before is listed without a window.
        for (const KeptWork& k : list)
            if (!k.told)
                found.append({folder, k, fileOf(folder, k), k.kept() && k.title.isEmpty() && k.original.isEmpty()});
        // Files of a keep cut short before its line was written.
        QList<KeptWork> unlisted;
        for (const fw::FolderItem& item : folder.items()) {
            const QFileInfo info(item.nativePath());
            if (!info.isFile() || info.isSymLink() || item.name() == KeptWork::ListFileName() ||
                named.contains(item.nativePath()))
                continue;
            if (std::none_of(KeptExtensions().begin(), KeptExtensions().end(),
                             [&](const QString& e) { return item.name().endsWith(e, Qt::CaseInsensitive); }))
                continue;
            unlisted.append({item.name(), QString(), QString()});
            found.append({folder, unlisted.last(), item, true});
        }
        if (!unlisted.isEmpty())
            writeList(folder, list + unlisted);
    }
    return found;
}

void KeptWorkStore::MarkTold(const QList<Found>& found) const {
    const std::lock_guard<std::mutex> lock(listLock());
    QList<fw::FolderItem> done;
    for (const Found& f : found) {
        if (done.contains(f.list))
            continue;
        done << f.list;
        QList<KeptWork> list = readList(f.list);
        bool changed = false;
        for (KeptWork& k : list)
            for (const Found& g : found)
                if (g.list == f.list && !k.told && k.sameWork(g.entry)) {
                    k.told = true;
                    changed = true;
                }
        if (changed)
            writeList(f.list, list);
    }
}

} // namespace tv
