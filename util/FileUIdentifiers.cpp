// File identifiers: building them, resolving them after files moved, the
// bounded searches by length and creation time, a collection's missing files,
// and opening stored links (the desktop's opener is FileUDesktop.cpp's).
#include <dirent.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/core/Codecs.h"
#include "framework/core/Date.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/DiskJob.h"
#include "util/Openers.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv::FileU {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kScheme = QStringLiteral("file://");
constexpr std::int64_t kBudget = 10000;

QString field(const QString& identifier, int n) { return fw::nthField(identifier, kBlank, n); }

QString lastSegment(const QString& url) {
    const qsizetype at = url.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? url : url.mid(at + 1);
}

// The stored times are whole seconds; a file's times are compared the same way.
double wholeSeconds(double seconds) { return fw::roundHalfAway(seconds); }

fw::FolderItem itemFromUrl(const QString& url) {
    // The scheme may be written in any letter case.
    if (!fw::beginsWith(url, kScheme))
        return {};
    return fw::FolderItem::fromUrl(kScheme + url.mid(kScheme.size()));
}

// Through fw::looks, so that on a worker whose calls a child makes a disk
// that stops answering holds that child alone.
bool isFolder(const fw::FolderItem& f) { return !f.isNull() && fw::looks::isFolder(f.nativePath()); }

bool isFile(const fw::FolderItem& f) {
    return !f.isNull() && fw::looks::exists(f.nativePath()) && !fw::looks::isFolder(f.nativePath());
}

fw::FolderItem folderToSearch(const fw::FolderItem& f) { return isFolder(f) ? f : f.parent(); }

// The looks a search names for the tests' holds (DiskJob::Job::next): one
// at a file where a grid may be, one at a folder's entries.
constexpr const char* kPlaceLook = "a grid's place";
constexpr const char* kEntriesLook = "the search's folder entries";

// Before a look: false once the job was stopped (no job: never).
bool nextLook(DiskJob::Job* job, const char* look) { return !job || job->next(look); }
bool stopped(const DiskJob::Job* job) { return job && job->stopped; }

// The most entries a folder searched may hold: one from outside never makes
// the search list more (it is then passed over as unreadable).
constexpr size_t kMostListed = 100000;

// The folder's entries in the order of their names, as FolderItem::items
// gives them, listed through fw::looks; none where it cannot be read. With
// `kinds`, each entry's kind as the folder tells it (DT_DIR, DT_REG,
// DT_LNK…; DT_UNKNOWN where the disk does not say), by its name.
QList<fw::FolderItem> entriesOf(const fw::FolderItem& folder, QHash<QString, unsigned char>* kinds = nullptr) {
    const QString path = folder.nativePath();
    const auto listed = fw::looks::folderEntries(path, kMostListed);
    if (!listed)
        return {};
    QStringList names;
    names.reserve(qsizetype(listed->size()));
    for (const fw::looks::FolderEntry& e : *listed) {
        names << QFile::decodeName(e.name);
        if (kinds)
            kinds->insert(names.last(), e.type);
    }
    return fw::FolderItem::inNameOrder(path, std::move(names));
}

bool endsWithAny(const QString& name, std::initializer_list<const char*> endings) {
    for (const char* e : endings)
        if (fw::endsWith(name, QString::fromLatin1(e)))
            return true;
    return false;
}

// Anything that is not a web page, an e-mail address or one of the program's
// own documents is opened only when the user agrees: a link in a document
// must not start an arbitrary program on its own.
bool userAgrees(const QString& what) {
    return GeneralU::ShowConfirm(QStringLiteral("Open \"") + what + QStringLiteral("\"?"),
                                 QStringLiteral("This link is handed to another program, which may run it. "
                                                "Open it only if you trust the document it comes from."),
                                 nullptr)
        == 1;
}

} // namespace

namespace {

QString idInfo(qint64 length, const fw::Date& creation, const fw::Date& modification) {
    const QString whole = QStringLiteral("0");
    return StringU::NStr(double(length), whole) + kBlank + StringU::NStr(creation.totalSeconds(), whole) + kBlank
        + StringU::NStr(modification.totalSeconds(), whole);
}

} // namespace

QString GetIDInfo(const fw::FolderItem& file) {
    return idInfo(file.length(), file.creationDate(), file.modificationDate());
}

QString GetFIDLooked(const fw::FolderItem& file, const fw::FolderItem& base) {
    const std::optional<fw::looks::Stamp> stamp = fw::looks::stamp(file.nativePath());
    if (!stamp)
        return {};
    // As FolderItem's dates: the birth where the disk keeps one.
    return GetPath(file, true) + kBlank + RelativePath(file, base) + kBlank
        + idInfo(stamp->size, fw::Date::fromQDateTime(stamp->birth.isValid() ? stamp->birth : stamp->modified),
                 fw::Date::fromQDateTime(stamp->modified));
}

QString GetFID(const fw::FolderItem& file, const fw::FolderItem& base, QString& name, QString& extension) {
    const QString url = GetPath(file, true);
    const QString segment = lastSegment(url);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        extension = segment.mid(dot + 1);
        name = fw::decodeURLComponent(segment.left(dot));
    } else {
        extension.clear();
        name = fw::decodeURLComponent(segment);
    }
    return url + kBlank + RelativePath(file, base) + kBlank + GetIDInfo(file);
}

QString GetFID(const fw::FolderItem& file, const fw::FolderItem& base) {
    QString name, extension;
    return GetFID(file, base, name, extension);
}

QString GetNameFromFID(const QString& identifier) {
    const QString segment = lastSegment(field(identifier, 1));
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? segment.left(dot) : segment;
}

namespace {

// The entries of the folders a search by length and creation time reads,
// each folder listed and its entries read once for as long as the object
// lives: a collection's missing grids are all looked for in the same
// folders, which may hold thousands of other files, and listing them again
// for every grid made such a search take hours. What it holds is dropped
// when it grows past kMostEntries, and by the owner whenever the files may
// have changed meanwhile (the user was asked something).
class FolderEntries {
public:
    struct Entry {
        fw::FolderItem item;
        bool alias = false;
        bool folder = false;
        bool exists = false;
        std::uint64_t length = 0;
        double creation = 0;   // whole seconds
    };

    // A copy that shares the entries, so that it outlives their dropping.
    // Nothing once the job was stopped.
    QList<Entry> of(const fw::FolderItem& folder, DiskJob::Job* job) {
        const QString path = folder.nativePath();
        if (const auto it = byPath_.constFind(path); it != byPath_.cend())
            return *it;
        if (!nextLook(job, kEntriesLook))
            return {};
        if (gFolderSearched)
            gFolderSearched(folder);
        QHash<QString, unsigned char> kinds;
        const QList<fw::FolderItem> items = entriesOf(folder, &kinds);
        QList<Entry> entries;
        entries.reserve(items.size());
        for (const fw::FolderItem& item : items) {
            if (stopped(job))
                return {};
            Entry e;
            e.item = item;
            const QString at = item.nativePath();
            // The kind the folder tells spares a look at each entry (on a
            // share, a round trip each).
            const unsigned char kind = kinds.value(item.name(), DT_UNKNOWN);
            const bool told = kind == DT_DIR || kind == DT_REG || kind == DT_LNK;
            e.alias = told ? kind == DT_LNK : fw::looks::isLink(at);
            if (!e.alias) {
                e.folder = told ? kind == DT_DIR : fw::looks::isFolder(at);
                const std::optional<fw::looks::Stamp> stamp = e.folder ? std::nullopt : fw::looks::stamp(at);
                e.exists = stamp.has_value();
                if (e.exists) {
                    e.length = std::uint64_t(stamp->regular ? stamp->size : 0);
                    e.creation = wholeSeconds(fw::Date::fromQDateTime(stamp->birth.isValid() ? stamp->birth
                                                                                               : stamp->modified)
                                                  .totalSeconds());
                }
            }
            entries.append(std::move(e));
        }
        if (held_ + entries.size() > kMostEntries)
            forget();
        held_ += entries.size();
        byPath_.insert(path, entries);
        return entries;
    }

    void forget() {
        byPath_.clear();
        held_ = 0;
    }

private:
    static constexpr qsizetype kMostEntries = qsizetype(1) << 20;
    QHash<QString, QList<Entry>> byPath_;
    qsizetype held_ = 0;
};

fw::FolderItem findIn(FolderEntries& entries, const fw::FolderItem& folder, const fw::FolderItem& excluded,
                      std::uint64_t length, double wanted, std::int64_t& budget, DiskJob::Job* job) {
    if (!nextLook(job, kPlaceLook) || !isFolder(folder))
        return {};
    const QList<FolderEntries::Entry> listed = entries.of(folder, job);
    budget -= listed.size();
    for (const FolderEntries::Entry& entry : listed) {
        if (entry.alias || (!excluded.isNull() && entry.item == excluded))
            continue;
        if (entry.folder) {
            if (budget < 0)
                return {};
            const fw::FolderItem found = findIn(entries, entry.item, fw::FolderItem(), length, wanted, budget, job);
            if (!found.isNull() || stopped(job))
                return found;
        } else if (entry.exists && entry.length == length && entry.creation == wanted) {
            return entry.item;
        }
    }
    return {};
}

// The file an identifier names, looked for at its URL, at its place
// relative to the base, then by length and creation time; null once the
// job was stopped.
fw::FolderItem resolve(QString& identifier, const fw::FolderItem& base, FolderEntries& entries,
                       DiskJob::Job* job = nullptr) {
    std::int64_t budget = kBudget;
    if (!fw::beginsWith(identifier, kScheme))
        return {};
    const QString url = field(identifier, 1);
    fw::FolderItem result;
    const fw::FolderItem urlItem = itemFromUrl(url);
    if (!nextLook(job, kPlaceLook))
        return {};
    if (isFile(urlItem))
        result = urlItem;
    fw::FolderItem relativeItem;
    if (result.isNull() && !base.isNull()) {
        const QString relative = QStringLiteral("../") + field(identifier, 2) + QLatin1Char('/') + lastSegment(url);
        relativeItem = itemFromUrl(RelativePathURL(relative, base));
        if (!nextLook(job, kPlaceLook))
            return {};
        if (isFile(relativeItem))
            result = relativeItem;
    }
    if (result.isNull()) {
        const std::uint64_t length =
            std::uint64_t(std::max<std::int64_t>(0, fw::toInt64(StringU::va(identifier, kBlank, 3))));
        const double wanted = wholeSeconds(StringU::va(identifier, kBlank, 4));
        if (!urlItem.isNull()) {
            result = findIn(entries, folderToSearch(urlItem), fw::FolderItem(), length, wanted, budget, job);
            if (stopped(job) || !isFile(result))
                result = fw::FolderItem();
        }
        if (result.isNull() && !relativeItem.isNull() && !stopped(job)) {
            result = findIn(entries, folderToSearch(relativeItem), fw::FolderItem(), length, wanted, budget, job);
            if (stopped(job) || !isFile(result))
                result = fw::FolderItem();
        }
    }
    if (!result.isNull()) {
        if (!nextLook(job, kPlaceLook))
            return {};
        const QString looked = GetFIDLooked(result, base);
        // Gone between the looks: as not found.
        if (looked.isEmpty())
            return {};
        identifier = looked;
    }
    return result;
}

// The entry of the folder named `name`, as FolderItem::child finds it (the
// exact name where something is there, else the one entry that matches it
// ignoring letter case, else the exact name), looked for through fw::looks.
fw::FolderItem childLooked(const fw::FolderItem& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        return {};
    // The path is made clean: "/" and a name give "/name".
    const auto entryNamed = [&folder](const QString& n) {
        return fw::FolderItem::fromNativePath(folder.nativePath() + QLatin1Char('/') + n);
    };
    const fw::FolderItem exact = entryNamed(name);
    const QString at = exact.nativePath();
    if (fw::looks::isLink(at) || fw::looks::exists(at) || !isFolder(folder))
        return exact;
    const auto listed = fw::looks::folderEntries(folder.nativePath(), kMostListed);
    if (!listed)
        return exact;
    QString match;
    for (const fw::looks::FolderEntry& e : *listed) {
        const QString entry = QFile::decodeName(e.name);
        if (!fw::sameText(entry, name))
            continue;
        if (!match.isEmpty())
            return exact;   // two that would do: only the exact name will do
        match = entry;
    }
    return match.isEmpty() ? exact : entryNamed(match);
}

// Every folder beside `folder` (itself too), as GetParallelDirectories
// gives them, looked at through fw::looks.
void parallelFolders(const fw::FolderItem& folder, QList<fw::FolderItem>& folders, DiskJob::Job* job) {
    if (!nextLook(job, kPlaceLook) || !isFolder(folder))
        return;
    const fw::FolderItem parent = folder.parent();
    if (parent.isNull() || !isFolder(parent) || !nextLook(job, kEntriesLook))
        return;
    for (const fw::FolderItem& entry : entriesOf(parent))
        if (!stopped(job) && isFolder(entry))
            folders.append(entry);
}

} // namespace

fw::FolderItem FindFile(const fw::FolderItem& folder, const fw::FolderItem& excluded, std::uint64_t length,
                        double creation, double modification, std::int64_t& budget) {
    (void)modification;  // kept in identifiers, never compared
    FolderEntries entries;
    return findIn(entries, folder, excluded, length, wholeSeconds(creation), budget, nullptr);
}

fw::FolderItem FindFile(const fw::FolderItem& start, std::uint64_t length, double creation,
                        double modification, std::int64_t budget) {
    (void)modification;
    if (start.isNull())
        return {};
    FolderEntries entries;
    fw::FolderItem current = folderToSearch(start);
    fw::FolderItem previous;
    while (!current.isNull()) {
        const fw::FolderItem found =
            findIn(entries, current, previous, length, wholeSeconds(creation), budget, nullptr);
        if (!found.isNull())
            return found;
        previous = current;
        current = current.parent();
    }
    return {};
}

fw::FolderItem GetFolderItemFromFID(QString& identifier, const fw::FolderItem& base) {
    FolderEntries entries;
    return resolve(identifier, base, entries);
}

namespace {

// A search of a collection's identifiers, shared by the main thread, which
// asks the questions, and the worker of each stretch of looks between them.
struct Search {
    QStringList identifiers;
    fw::FolderItem base;
    qsizetype next = 0;               // the identifier the next stretch begins with
    QList<fw::FolderItem> result;
    bool changed = false;
    QList<fw::FolderItem> parallel;   // where a grid the user picked lies, and the folders beside it
    fw::FolderItem dialogFolder;
    // The grids' folders are read once for every grid looked for in them,
    // and again after the user was asked (who may have moved files meanwhile).
    FolderEntries entries;
    bool skipRest = false;
    QString picked;                   // the user's answer, looked at first in the next stretch
    QString asking;                   // the grid a stretch ended at to ask for, as shown
};

// On the worker: the identifiers from `next` on, until one is missing that
// the user is to be asked for, or to the end.
void stretch(DiskJob::Job& job, Search& s) {
    s.asking.clear();
    if (!s.picked.isEmpty()) {
        const fw::FolderItem picked = fw::FolderItem::fromNativePath(s.picked);
        s.picked.clear();
        if (!nextLook(&job, kPlaceLook))
            return;
        if (isFile(picked)) {
            s.result.last() = picked;
            s.changed = true;
            parallelFolders(picked.parent(), s.parallel, &job);
            s.dialogFolder = picked.parent().parent();
        }
    }
    const qsizetype total = s.identifiers.size();
    while (s.next < total) {
        if (job.stopped)
            return;
        job.done(double(s.next) / double(total));
        const QString& stored = s.identifiers[s.next++];
        QString copy = stored;
        const fw::FolderItem found = resolve(copy, s.base, s.entries, &job);
        if (job.stopped)
            return;
        if (!found.isNull()) {
            s.result.append(found);
            if (copy != stored)
                s.changed = true;
            continue;
        }
        // Whatever happens below, this identifier has its place in the
        // answer; one still missing after it keeps its identifier as it
        // was, which changes nothing to save.
        s.result.append(fw::FolderItem());
        const QString name = fw::decodeURLComponent(lastSegment(field(stored, 1)));
        fw::FolderItem byName;
        for (const fw::FolderItem& folder : s.parallel) {
            if (!nextLook(&job, kPlaceLook))
                return;
            const fw::FolderItem candidate = childLooked(folder, name);
            if (candidate.isNull())
                continue;
            if (const fw::FolderItem resolved = Resolve(candidate); isFile(resolved)) {
                byName = resolved;
                break;
            }
        }
        if (!byName.isNull()) {
            s.result.last() = byName;
            s.changed = true;
            continue;
        }
        if (s.skipRest)
            continue;
        s.asking = fw::decodeURLComponent(StripExtension(GetNameFromFID(stored)));
        return;
    }
    job.done(1);
}

} // namespace

std::optional<QList<fw::FolderItem>> GetFilesFromFIDs(const QString& what, const QStringList& identifiers,
                                                      const fw::FolderItem& base, bool& changed) {
    changed = false;
    auto search = std::make_shared<Search>();
    search->identifiers = identifiers;
    search->base = base;
    search->dialogFolder = base.parent();
    bool cancelled = false;
    for (;;) {
        if (!DiskJob::run<Search>(what, search, stretch))
            return std::nullopt;   // the stretch, let go, keeps the search as its own
        if (search->asking.isEmpty())
            break;
        search->entries.forget();
        const QString display = search->asking;
        // After a chooser was cancelled, the user may skip the rest instead
        // of being asked for every grid that is missing too.
        if (cancelled && GeneralU::ShowConfirm(QStringLiteral("Another grid is missing: ") + display,
                                               QStringLiteral("OK asks for its file. Cancel skips the rest: every "
                                                              "grid not found stays in the collection as a missing "
                                                              "row, to be located later."),
                                               nullptr) != 1) {
            search->skipRest = true;
            continue;
        }
        const fw::FolderItem& folder = search->dialogFolder;
        const QString chosen = ChooseOpenFile(QStringLiteral("Select Missing Grid"),
                                              QStringLiteral("Select Missing Grid"),
                                              QStringLiteral("Select the grid file: ") + display,
                                              folder.isNull() ? QString() : folder.nativePath());
        if (chosen.isEmpty())
            cancelled = true;
        else
            search->picked = chosen;
    }
    changed = search->changed;
    return search->result;
}

QList<fw::FolderItem> GetFilesFromFIDs(const QStringList& identifiers, const fw::FolderItem& base,
                                       bool& changed) {
    return GetFilesFromFIDs(QStringLiteral("Looking for the collection\u2019s grids\u2026"), identifiers, base,
                            changed)
        .value_or(QList<fw::FolderItem>());
}

bool OpenURL(QString& link, const fw::FolderItem& base) {
    if (!fw::beginsWith(link, kScheme)) {
        const QUrl url(link.trimmed());
        const QString scheme = url.scheme().toLower();
        const bool allowed = url.isValid()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                || scheme == QLatin1String("mailto"));
        if (allowed || userAgrees(link))
            OpenWithDesktop(url);
        return true;
    }
    const fw::FolderItem file = GetFolderItemFromFID(link, base);
    if (file.isNull())
        return false;
    const QString name = file.name();
    if (endsWithAny(name, {".tgrid", ".tnet"}))
        Openers::OpenFile(file, OpenSource::Link);
    else if (endsWithAny(name, {".tgrids", ".tavroscript", ".tavrodoc"}) || userAgrees(file.nativePath()))
        OpenWithDesktop(QUrl::fromLocalFile(file.nativePath()));
    return true;
}

} // namespace tv::FileU
