// File identifiers: building them, resolving them after files moved, the
// bounded searches by length and creation time, a collection's missing files,
// and opening stored links (the desktop's opener is FileUDesktop.cpp's).
#include <QDir>
#include <QFileInfo>

#include "framework/core/Codecs.h"
#include "framework/core/Date.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/Openers.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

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

bool isFile(const fw::FolderItem& f) { return !f.isNull() && f.exists() && !f.isFolder(); }

fw::FolderItem folderToSearch(const fw::FolderItem& f) { return f.isFolder() ? f : f.parent(); }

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
    QList<Entry> of(const fw::FolderItem& folder) {
        const QString path = folder.nativePath();
        if (const auto it = byPath_.constFind(path); it != byPath_.cend())
            return *it;
        if (gFolderSearched)
            gFolderSearched(folder);
        const QList<fw::FolderItem> items = folder.items();
        QList<Entry> entries;
        entries.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Reading a large folder's entries takes a while of its own.
            WorkProgress::reportWorkingAt(WorkProgress::Stage::Reading, std::int64_t(i));
            Entry e;
            e.item = items[i];
            e.alias = IsAlias(e.item);
            if (!e.alias) {
                e.folder = e.item.isFolder();
                e.exists = !e.folder && e.item.exists();
                if (e.exists) {
                    e.length = std::uint64_t(e.item.length());
                    e.creation = wholeSeconds(e.item.creationDate().totalSeconds());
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
                      std::uint64_t length, double wanted, std::int64_t& budget) {
    if (!folder.isFolder())
        return {};
    const QList<FolderEntries::Entry> listed = entries.of(folder);
    budget -= listed.size();
    for (const FolderEntries::Entry& entry : listed) {
        if (entry.alias || (!excluded.isNull() && entry.item == excluded))
            continue;
        if (entry.folder) {
            if (budget < 0)
                return {};
            const fw::FolderItem found = findIn(entries, entry.item, fw::FolderItem(), length, wanted, budget);
            if (!found.isNull())
                return found;
        } else if (entry.exists && entry.length == length && entry.creation == wanted) {
            return entry.item;
        }
    }
    return {};
}

fw::FolderItem resolve(QString& identifier, const fw::FolderItem& base, FolderEntries& entries) {
    std::int64_t budget = kBudget;
    if (!fw::beginsWith(identifier, kScheme))
        return {};
    const QString url = field(identifier, 1);
    fw::FolderItem result;
    const fw::FolderItem urlItem = itemFromUrl(url);
    if (isFile(urlItem))
        result = urlItem;
    fw::FolderItem relativeItem;
    if (result.isNull() && !base.isNull()) {
        const QString relative = QStringLiteral("../") + field(identifier, 2) + QLatin1Char('/') + lastSegment(url);
        relativeItem = itemFromUrl(RelativePathURL(relative, base));
        if (isFile(relativeItem))
            result = relativeItem;
    }
    if (result.isNull()) {
        const std::uint64_t length =
            std::uint64_t(std::max<std::int64_t>(0, fw::toInt64(StringU::va(identifier, kBlank, 3))));
        const double wanted = wholeSeconds(StringU::va(identifier, kBlank, 4));
        if (!urlItem.isNull()) {
            result = findIn(entries, folderToSearch(urlItem), fw::FolderItem(), length, wanted, budget);
            if (!isFile(result))
                result = fw::FolderItem();
        }
        if (result.isNull() && !relativeItem.isNull()) {
            result = findIn(entries, folderToSearch(relativeItem), fw::FolderItem(), length, wanted, budget);
            if (!isFile(result))
                result = fw::FolderItem();
        }
    }
    if (!result.isNull())
        identifier = GetFID(result, base);
    return result;
}

} // namespace

fw::FolderItem FindFile(const fw::FolderItem& folder, const fw::FolderItem& excluded, std::uint64_t length,
                        double creation, double modification, std::int64_t& budget) {
    (void)modification;  // kept in identifiers, never compared
    FolderEntries entries;
    return findIn(entries, folder, excluded, length, wholeSeconds(creation), budget);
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
        const fw::FolderItem found = findIn(entries, current, previous, length, wholeSeconds(creation), budget);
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

QList<fw::FolderItem> GetFilesFromFIDs(const QStringList& identifiers, const fw::FolderItem& base,
                                       bool& changed) {
    changed = false;
    QList<fw::FolderItem> result;
    QList<fw::FolderItem> parallel;
    fw::FolderItem dialogFolder = base.parent();
    bool cancelled = false, skipRest = false;
    // The grids' folders are read once for every grid looked for in them,
    // and again after the user was asked (who may have moved files meanwhile).
    FolderEntries entries;
    // Each look may search folders: a long list says how far it is, and a
    // listener (an open's box) may stop it there, as it may before each
    // question (at the program's end no question is asked).
    const std::int64_t total = identifiers.size();
    for (std::int64_t i = 0; i < total; ++i) {
        WorkProgress::report(WorkProgress::Stage::Reading, i, total);
        const QString& stored = identifiers[i];
        QString copy = stored;
        const fw::FolderItem found = resolve(copy, base, entries);
        if (isFile(found)) {
            result.append(found);
            if (copy != stored)
                changed = true;
            continue;
        }
        // Whatever happens below, this identifier has its place in the
        // answer; one still missing after it keeps its identifier as it
        // was, which changes nothing to save.
        result.append(fw::FolderItem());
        const QString name = fw::decodeURLComponent(lastSegment(field(stored, 1)));
        fw::FolderItem byName;
        for (const fw::FolderItem& folder : parallel) {
            const fw::FolderItem candidate = folder.child(name);
            if (!candidate.isNull() && isFile(Resolve(candidate))) {
                byName = Resolve(candidate);
                break;
            }
        }
        if (!byName.isNull()) {
            result.last() = byName;
            changed = true;
            continue;
        }
        const QString display = fw::decodeURLComponent(StripExtension(GetNameFromFID(stored)));
        if (skipRest)
            continue;
        WorkProgress::reportWorking(WorkProgress::Stage::Reading);
        entries.forget();
        // After a chooser was cancelled, the user may skip the rest instead
        // of being asked for every grid that is missing too.
        if (cancelled && GeneralU::ShowConfirm(QStringLiteral("Another grid is missing: ") + display,
                                               QStringLiteral("OK asks for its file. Cancel skips the rest: every "
                                                              "grid not found stays in the collection as a missing "
                                                              "row, to be located later."),
                                               nullptr) != 1) {
            skipRest = true;
            continue;
        }
        const QString chosen = ChooseOpenFile(QStringLiteral("Select Missing Grid"),
                                              QStringLiteral("Select Missing Grid"),
                                              QStringLiteral("Select the grid file: ") + display,
                                              dialogFolder.isNull() ? QString() : dialogFolder.nativePath());
        WorkProgress::reportWorking(WorkProgress::Stage::Reading);
        if (chosen.isEmpty()) {
            cancelled = true;
            continue;
        }
        const fw::FolderItem picked = fw::FolderItem::fromNativePath(chosen);
        if (!isFile(picked))
            continue;
        result.last() = picked;
        changed = true;
        GetParallelDirectories(picked.parent(), parallel);
        dialogFolder = picked.parent().parent();
    }
    return result;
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
