// Look-ups ignoring case in a folder: listed for a small one, an index kept
// by the system's change notices for a large one.
#include "framework/core/FolderNames.h"

#include <mutex>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>
#if defined(__unix__)
#include <dirent.h>
#endif
#if defined(__linux__)
#include <sys/inotify.h>
#endif

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/Text.h"

namespace fw {

QStringList entryNamesOf(const QString& folder) {
#if defined(__unix__)
    // Read from the folder itself: a listing through QDir costs several
    // times as much for the few entries a settings or scripts folder holds,
    // and the start-up looks into several of them.
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const struct dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
#else
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::NoSort);
#endif
}

int& caseIndexFrom() {
    static int from = 256;
    return from;
}

namespace {

// The one of `names` that matches `name` ignoring case; "" for none or two.
template <typename Names>
QString uniqueMatch(const Names& names, const QString& name) {
    QString match;
    for (const QString& entry : names) {
        if (!sameText(entry, name))
            continue;
        if (!match.isEmpty())
            return QString();
        match = entry;
    }
    return match;
}

#if defined(__linux__)

// Which folder a path names now: a path that leads to another folder than
// the one indexed (renamed, replaced, a link turned) needs a new index.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

bool identify(const QString& path, Identity& id) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

class Indexes {
public:
    static Indexes& instance() {
        static Indexes indexes;
        return indexes;
    }

    QString match(const QString& folder, const QString& name) {
        const std::lock_guard<std::mutex> lock(mutex_);
        catchUp();
        auto it = byPath_.find(folder);
        if (it != byPath_.end()) {
            Identity now;
            if (identify(folder, now) && now == it->id) {
                it->used = ++clock_;
                return uniqueMatch(it->byFold.value(name.toCaseFolded()), name);
            }
            drop(folder);
        }
        const QStringList names = entryNamesOf(folder);
        if (names.size() < caseIndexFrom() || !index(folder))
            return uniqueMatch(names, name);
        return uniqueMatch(byPath_.value(folder).byFold.value(name.toCaseFolded()), name);
    }

private:
    struct Index {
        int watch = -1;
        Identity id;
        // Folded name → the entries that fold to it.
        QHash<QString, QStringList> byFold;
        quint64 used = 0;

        void add(const QString& entry) {
            QStringList& same = byFold[entry.toCaseFolded()];
            if (!same.contains(entry))
                same.append(entry);
        }
        void remove(const QString& entry) {
            const QString key = entry.toCaseFolded();
            auto it = byFold.find(key);
            if (it == byFold.end())
                return;
            it->removeAll(entry);
            if (it->isEmpty())
                byFold.erase(it);
        }
    };

    static constexpr int kMostFolders = 16;
    static constexpr uint32_t kNotices =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

    Indexes() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Indexes() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Watched first and listed after, so that every change the listing
    // missed is among the notices; the notices of changes it already holds
    // change nothing.
    bool index(const QString& folder) {
        if (fd_ < 0)
            return false;
        Identity before, after;
        if (!identify(folder, before))
            return false;
        const int watch = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), kNotices);
        if (watch < 0)
            return false;
        // Another path to the same folder shares its watch: that one keeps the index.
        if (pathOf_.contains(watch) || !identify(folder, after) || !(after == before)) {
            if (!pathOf_.contains(watch))
                ::inotify_rm_watch(fd_, watch);
            return false;
        }
        Index index;
        index.watch = watch;
        index.id = after;
        index.used = ++clock_;
        for (const QString& entry : entryNamesOf(folder))
            index.add(entry);
        byPath_.insert(folder, std::move(index));
        pathOf_.insert(watch, folder);
        while (byPath_.size() > kMostFolders)
            drop(leastUsed());
        return true;
    }

    QString leastUsed() const {
        QString oldest;
        quint64 used = ~quint64(0);
        for (auto it = byPath_.cbegin(); it != byPath_.cend(); ++it)
            if (it->used < used) {
                used = it->used;
                oldest = it.key();
            }
        return oldest;
    }

    void drop(const QString& folder) {
        const auto it = byPath_.find(folder);
        if (it == byPath_.end())
            return;
        ::inotify_rm_watch(fd_, it->watch);
        pathOf_.remove(it->watch);
        byPath_.erase(it);
    }

    void dropAll() {
        while (!byPath_.isEmpty())
            drop(byPath_.begin().key());
    }

    // Applies every notice that has come; they come in the order of the changes.
    void catchUp() {
        if (fd_ < 0 || byPath_.isEmpty())
            return;
        alignas(struct inotify_event) char buffer[64 * 1024];
        while (true) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* notice = reinterpret_cast<const struct inotify_event*>(buffer + at);
                at += ssize_t(sizeof(struct inotify_event)) + ssize_t(notice->len);
                apply(*notice);
            }
        }
    }

    void apply(const struct inotify_event& notice) {
        if (notice.mask & IN_Q_OVERFLOW) {
            dropAll();   // changes were lost: no index can be trusted
            return;
        }
        const auto path = pathOf_.constFind(notice.wd);
        if (path == pathOf_.cend())
            return;   // a watch dropped a moment ago
        if (notice.mask & IN_IGNORED) {
            // The system dropped the watch (the folder went, or its file system).
            byPath_.remove(*path);
            pathOf_.erase(path);
            return;
        }
        if (notice.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
            const QString folder = *path;
            drop(folder);
            return;
        }
        if (notice.len == 0)
            return;
        Index& index = byPath_[*path];
        const QString entry = QFile::decodeName(notice.name);
        if (notice.mask & (IN_CREATE | IN_MOVED_TO))
            index.add(entry);
        else if (notice.mask & (IN_DELETE | IN_MOVED_FROM))
            index.remove(entry);
    }

    std::mutex mutex_;
    const int fd_;
    QHash<QString, Index> byPath_;
    QHash<int, QString> pathOf_;
    quint64 clock_ = 0;
};

#endif

} // namespace

QString caseMatchIn(const QString& folder, const QString& name) {
    // On a thread whose calls go to a child (a worker that looks at a disk
    // that may stop answering), the folder is listed by that child: the
    // index's own listing and watch would be the thread's own calls.
    if (CallsAside::active()) {
        constexpr size_t kMostEntries = 100000;
        QStringList names;
        if (const auto entries = looks::folderEntries(folder, kMostEntries))
            for (const looks::FolderEntry& e : *entries)
                names << QFile::decodeName(e.name);
        return uniqueMatch(names, name);
    }
#if defined(__linux__)
    return Indexes::instance().match(folder, name);
#else
    return uniqueMatch(entryNamesOf(folder), name);
#endif
}

} // namespace fw
