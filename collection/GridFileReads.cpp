#include "collection/GridFileReads.h"

#include <atomic>
#include <memory>

#include <QFile>
#include <QScopeGuard>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "grid/Grid.h"
#include "util/DiskJob.h"
#include "util/FileU.h"
#include "util/KeptWork.h"

namespace tv::GridFileReads {

namespace {

// The same file, however it is reached (links, "..", a second spelling).
QString placeOf(const fw::FolderItem& file) {
    const QString path = fw::looks::canonical(file.nativePath());
    return path.isEmpty() ? file.nativePath() : path;
}

// The places of the files, those not there left out.
QSet<QString> placesOf(const QList<fw::FolderItem>& files) {
    QSet<QString> places;
    for (const fw::FolderItem& f : files)
        if (const QString path = fw::looks::canonical(f.nativePath()); !path.isEmpty())
            places.insert(path);
    return places;
}

// A kept copy of a grid window's work (not of a text, nor the list).
bool keptGrid(const QString& name) { return name.endsWith(QLatin1String(".tgrid"), Qt::CaseInsensitive); }

using DiskJob::Job;

// The walk itself, on the worker.
class Walk {
public:
    Walk(Job& job, const Given& given, FolderFound& found) : job_(job), given_(given), found_(found) {}

    void begin(const QList<fw::FolderItem>& places, bool dropped) {
        found_.held = placesOf(given_.held);
        kept_ = placesOf(given_.keptFolders);
        keptFiles_ = placesOf(given_.keptFiles);
        for (const fw::FolderItem& given : places) {
            if (!job_.next("what it is"))
                return;
            const fw::FolderItem place = dropped && !given.isNull() ? FileU::Resolve(given) : given;
            if (place.isNull() || !fw::looks::exists(place.nativePath()))
                continue;
            ++found_.there;
            if (fw::looks::isFolder(place.nativePath())) {
                ++found_.folders;
                add(place);
            } else if (dropped) {
                readIfNew(place, placeOf(place));
            }
        }
    }

private:
    // The entries of the folder in the order of their names, as a list of
    // a folder gives them; nothing where it cannot be read (or holds too
    // many, told).
    QList<fw::FolderItem> items(const fw::FolderItem& folder) {
        QList<fw::FolderItem> result;
        if (!job_.next("the folder's entries"))
            return result;
        const QString path = folder.nativePath();
        const auto entries = fw::looks::folderEntries(path, kMostEntries);
        if (!entries) {
            if (errno == E2BIG)
                found_.overfull << path;
            return result;
        }
        QStringList names;
        names.reserve(qsizetype(entries->size()));
        for (const fw::looks::FolderEntry& e : *entries)
            names << QFile::decodeName(e.name);
        return fw::FolderItem::inNameOrder(path, std::move(names));
    }

    // The kept grids under a folder of kept work, links to folders already
    // counted passed over.
    int gridsUnder(const fw::FolderItem& folder) {
        const QString place = placeOf(folder);
        if (entered_.contains(place))
            return 0;
        entered_.insert(place);
        int n = 0;
        for (const fw::FolderItem& item : items(folder)) {
            if (job_.stopped)
                return n;
            const QString name = item.name();
            if (name.startsWith(QLatin1Char('.')))
                continue;
            if (!job_.next("what an entry is"))
                return n;
            n += fw::looks::isFolder(item.nativePath()) ? gridsUnder(item) : keptGrid(name) ? 1 : 0;
        }
        return n;
    }

    void add(const fw::FolderItem& folder) {
        const QString place = placeOf(folder);
        if (entered_.contains(place))
            return;
        // A kept copy of a grid window's work would count as a second grid.
        if (kept_.contains(place)) {
            if (const int grids = gridsUnder(folder); grids > 0) {
                found_.leftOut += grids;
                found_.passed << place;
            }
            return;
        }
        entered_.insert(place);
        // How far the walk is: by the entries of the folder given.
        const bool top = depth_++ == 0;
        const auto up = qScopeGuard([this] { --depth_; });
        const QList<fw::FolderItem> entries = items(folder);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (job_.stopped)
                return;
            if (top)
                job_.done(double(i) / double(entries.size()));
            const fw::FolderItem& item = entries[i];
            const QString name = item.name();
            if (name.startsWith(QLatin1Char('.')) || name == KeptWork::ListFileName())
                continue;
            if (!job_.next("what an entry is"))
                return;
            if (fw::looks::isFolder(item.nativePath())) {
                add(item);
                continue;
            }
            const QString itemPlace = placeOf(item);
            if (keptFiles_.contains(itemPlace)) {
                // Kept beside the grid it was made of; a kept text is no grid at all.
                if (keptGrid(name)) {
                    ++found_.leftOut;
                    found_.besides << itemPlace;
                }
                continue;
            }
            readIfNew(item, itemPlace);
        }
    }

    // A file neither held nor read before.
    void readIfNew(const fw::FolderItem& file, const QString& place) {
        if (found_.held.contains(place) || read_.contains(place))
            return;
        read_.insert(place);
        Read r = readOne(job_, file, place, given_.base);
        if (r.read)
            found_.grids.push_back(std::move(r));
    }

    Job& job_;
    const Given& given_;
    FolderFound& found_;
    QSet<QString> entered_, kept_, keptFiles_, read_;
    int depth_ = 0;

public:
    // One grid file, on the worker: only a regular file (a named pipe would
    // block the read, a device such as /dev/zero never end it), never more
    // than a grid file may hold.
    static Read readOne(Job& job, const fw::FolderItem& file, const QString& place, const fw::FolderItem& base) {
        Read r;
        r.file = file;
        r.place = place;
        if (!job.next("a grid's read"))
            return r;
        QString why;
        if (!fw::readRegularFile(file.nativePath(), Grid::kMaxFileBytes, r.bytes, why))
            return r;
        r.note = FileU::NoteBytes(file, r.bytes);
        r.identifier = FileU::GetFIDLooked(file, base);
        r.read = true;
        return r;
    }
};

} // namespace

QString lookName(const QString& look) { return DiskJob::lookName(look); }

std::optional<FolderFound> walkFolders(const QString& what, const QList<fw::FolderItem>& places, bool dropped,
                                       const Given& given) {
    auto found = std::make_shared<FolderFound>();
    if (!DiskJob::run<FolderFound>(what, found, [places, dropped, given](Job& job, FolderFound& into) {
            Walk(job, given, into).begin(places, dropped);
        }))
        return std::nullopt;
    return std::move(*found);
}

std::optional<FilesFound> readFiles(const QString& what, const QList<fw::FolderItem>& files, const Given& given) {
    auto found = std::make_shared<FilesFound>();
    if (!DiskJob::run<FilesFound>(what, found, [files, given](Job& job, FilesFound& into) {
            into.held = placesOf(given.held);
            QSet<QString> read;
            for (const fw::FolderItem& file : files) {
                if (job.stopped)
                    return;
                job.done(double(into.reads.size()) / double(files.size()));
                const QString place = file.isNull() ? QString() : placeOf(file);
                into.places << place;
                into.reads.emplace_back();
                if (file.isNull() || into.held.contains(place) || read.contains(place))
                    continue;
                read.insert(place);
                into.reads.back() = Walk::readOne(job, file, place, given.base);
            }
        }))
        return std::nullopt;
    return std::move(*found);
}

std::optional<QStringList> lookIdentifiers(const QString& what, const QList<fw::FolderItem>& files,
                                           const fw::FolderItem& base, int withinMs) {
    auto found = std::make_shared<QStringList>();
    if (!DiskJob::run<QStringList>(what, found, [files, base](Job& job, QStringList& into) {
            for (const fw::FolderItem& file : files) {
                if (!job.next("a grid's identifier"))
                    return;
                job.done(double(into.size()) / double(files.size()));
                // A folder in a grid's place keeps the identifier the row had.
                into << (file.isNull() || fw::looks::isFolder(file.nativePath()) ? QString()
                                                                                  : FileU::GetFIDLooked(file, base));
            }
        }, withinMs))
        return std::nullopt;
    return std::move(*found);
}

} // namespace tv::GridFileReads
