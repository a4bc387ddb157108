// Where a write lands when its name is a symbolic link, and which links a
// write follows: in a folder other users may write, only those the system's
// own guard of such folders would follow (fs.protected_symlinks, which not
// every system turns on, and which a write that reads its links itself
// passes by).
#include "framework/core/CallsAside.h"
#include "framework/core/WriteInPlace.h"

#include <climits>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace fw {

namespace writes {

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinksFollowed = 40;

// The text of the link at `path`; false when it is no link.
bool linkTextAt(const QByteArray& path, QByteArray& text) {
    char buffer[PATH_MAX];
    const ssize_t n = sys::readlink(path.constData(), buffer, sizeof buffer);
    if (n <= 0)
        return false;
    text = QByteArray(buffer, n);
    return true;
}

QByteArray joinedPath(const QByteArray& folder, const QByteArray& name) {
    return folder == "/" ? folder + name : folder + '/' + name;
}

QString linkOwnerInWords(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name
        && *found->pw_name)
        return QStringLiteral("the user \u201C%1\u201D").arg(QString::fromLocal8Bit(found->pw_name));
    return QStringLiteral("another user (number %1)").arg(uid);
}

// Whether a link owned by `linkOwner` in a folder of `folder`'s mode and
// owner is one the system's guard would follow for this user: in a folder
// others may write (sticky, as the system's temporary folder is, or
// writable by all), only the user's own link or the folder owner's.
bool guardFollows(const struct stat& folder, uid_t linkOwner) {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == 0)
        return true;
    return linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

// The words of a link refused: the link, where it leads, who made it and
// in what folder.
QString refusedLinkWords(const QByteArray& link, const QByteArray& text, const QByteArray& folder,
                    const struct stat& folderStat, uid_t owner) {
    const QByteArray leadsTo = text.startsWith('/') ? text : joinedPath(folder, text);
    const QString where = (folderStat.st_mode & S_IWOTH) != 0
        ? QStringLiteral("in \u201C%1\u201D, a folder every user may write").arg(inWords(folder))
        : QStringLiteral("in the shared folder \u201C%1\u201D").arg(inWords(folder));
    return QStringLiteral("\u201C%1\u201D is a link to \u201C%2\u201D that %3 made %4; Tavro follows no other "
                          "user's link in such a folder")
        .arg(inWords(link), QDir::toNativeSeparators(QDir::cleanPath(QFile::decodeName(leadsTo))),
             linkOwnerInWords(owner), where);
}

} // namespace

namespace {

// A link met on a walk: its path, its text, the folder it is in and its
// entry; "" to follow it, the words that refuse it, nullopt where the walk
// cannot go on.
using LinkLook = std::function<std::optional<QString>(const QByteArray& link, const QByteArray& text,
                                                      const QByteArray& folder, const struct stat& entry)>;

// Walks `given` part by part as the system resolves it, following every
// link (each told to `atLink`, which may refuse it): where the walk ends,
// every link followed and no "." or ".." left; nullopt where it cannot go
// on (a part not there, a file where a folder should be, a link that
// cannot be read, a loop of links), and for a link refused, its words in
// `refused`.
std::optional<QByteArray> walkPath(const QByteArray& given, const LinkLook& atLink, QString& refused) {
    const QByteArray path = given.startsWith('/') ? given : QFile::encodeName(QDir::currentPath()) + '/' + given;
    std::deque<QByteArray> left;
    for (const QByteArray& part : path.split('/'))
        if (!part.isEmpty() && part != ".")
            left.push_back(part);
    QByteArray at = "/";
    int links = 0;
    while (!left.empty()) {
        const QByteArray part = left.front();
        left.pop_front();
        if (part == "..") {
            at = folderOf(at);
            continue;
        }
        const QByteArray next = joinedPath(at, part);
        struct stat entry {};
        if (sys::lstat(next.constData(), &entry) != 0)
            return std::nullopt;
        if (!S_ISLNK(entry.st_mode)) {
            if (!S_ISDIR(entry.st_mode) && !left.empty())
                return std::nullopt;
            at = next;
            continue;
        }
        QByteArray text;
        if (++links > kMostLinksFollowed || !linkTextAt(next, text))
            return std::nullopt;
        if (atLink) {
            const std::optional<QString> said = atLink(next, text, at, entry);
            if (!said || !said->isEmpty()) {
                refused = said.value_or(QString());
                return std::nullopt;
            }
        }
        if (text.startsWith('/'))
            at = "/";
        const QList<QByteArray> parts = text.split('/');
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            if (!it->isEmpty() && *it != ".")
                left.push_front(*it);
    }
    return at;
}

} // namespace

QString refusedLinkOn(const QByteArray& given) {
    QString refused;
    (void)walkPath(
        given,
        [](const QByteArray& link, const QByteArray& text, const QByteArray& at,
           const struct stat& entry) -> std::optional<QString> {
            struct stat folder {};
            if (sys::stat(at.constData(), &folder) != 0)
                return std::nullopt;
            return guardFollows(folder, entry.st_uid) ? QString() : refusedLinkWords(link, text, at, folder, entry.st_uid);
        },
        refused);
    return refused;
}

QByteArray canonicalPath(const QByteArray& path) {
    QString refused;
    return walkPath(path, {}, refused).value_or(QByteArray());
}

std::optional<QByteArray> writtenPath(const QByteArray& path, QString& why) {
    if (const QString refused = refusedLinkOn(path); !refused.isEmpty()) {
        why = refused;
        return std::nullopt;
    }
    // The link itself stays: what it leads to is written, the folders
    // above as they were named.
    QByteArray at = path;
    for (int hops = 0; hops < kMostLinksFollowed; ++hops) {
        QByteArray text;
        if (!linkTextAt(at, text))
            return at;
        at = text.startsWith('/') ? text : folderOf(at) + '/' + text;
    }
    return path;   // a loop of links: the look at it says so
}

} // namespace writes

QString writtenPath(const QString& path, QString& why) {
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QDir::current().absoluteFilePath(path);
    const std::optional<QByteArray> written = writes::writtenPath(QFile::encodeName(absolute), why);
    return written ? QFile::decodeName(*written) : QString();
}

} // namespace fw
