// Relative folders between file URLs, script-relative names and folder-tree
// listings.
#include <QFileInfo>
#include <QSet>

#include "framework/core/Text.h"
#include "util/FileU.h"

namespace tv::FileU {

namespace {

const QString kSlash = QStringLiteral("/");
const QString kUp = QStringLiteral("..");

// The canonical paths of the folders being listed, so that a link back to one
// of them is not followed round and round.
using Stack = QSet<QString>;

QString canonical(const fw::FolderItem& f) { return QFileInfo(f.nativePath()).canonicalFilePath(); }

// Walks depth first, so a folder's path is appended before those below it, each built from prefix
// and the names on the way down. Only the first character of skip counts: with ".", a folder named
// ".git" is left out together with everything beneath it. An entry that IsInside does not place
// under root is not entered either.
void subPaths(QStringList& paths, const fw::FolderItem& root, const fw::FolderItem& folder, const QString& skip,
              const QString& prefix, Stack& stack) {
    for (const fw::FolderItem& entry : folder.items()) {
        if (!entry.exists() || !entry.isFolder() || !IsInside(entry, root))
            continue;
        const QString name = entry.name();
        if (!skip.isEmpty() && fw::sameText(name.left(1), skip.left(1)))
            continue;
        const QString path = prefix + name;
        const QString c = canonical(entry);
        if (stack.contains(c))
            continue;
        // A folder another root has listed already is not listed twice, but
        // what lies below it here is still merged in.
        bool listed = false;
        for (const QString& p : paths)
            listed = listed || fw::sameText(p, path);
        if (!listed)
            paths.append(path);
        // The stack holds just the branch being walked. Taking the folder out again after the
        // recursion lets another branch reach it by a different route; only a link back to one of
        // its own ancestors is refused.
        stack.insert(c);
        subPaths(paths, root, entry, skip, path + kSlash, stack);
        stack.remove(c);
    }
}

// Works like subPaths but with no skip and no comparison with paths already in the list, so
// calling it for two roots that share a folder name lists that name twice.
void subFolders(QStringList& paths, const fw::FolderItem& root, const fw::FolderItem& folder,
                const QString& prefix, Stack& stack) {
    for (const fw::FolderItem& entry : folder.items()) {
        if (!entry.isFolder() || !IsInside(entry, root))
            continue;
        const QString c = canonical(entry);
        if (stack.contains(c))
            continue;
        paths.append(prefix + entry.name());
        stack.insert(c);
        subFolders(paths, root, entry, prefix + entry.name() + kSlash, stack);
        stack.remove(c);
    }
}

} // namespace

// Gives the folder part only; the file's own name is left off. For "a/b/c.txt" against "a/d/e.txt"
// the shared start is "a", one ".." leaves "d", and "b" follows: "../b". Two files in the same
// folder give an empty text.
QString RelativePath(const QString& path, const QString& basePath) {
    const QStringList p = path.split(kSlash);
    QStringList b = basePath.split(kSlash);
    b.last() = QString();  // the base's own name never matches
    qsizetype i = 0;
    while (i < p.size() && i < b.size() && fw::sameText(p[i], b[i]))
        ++i;
    QStringList result;
    for (qsizetype j = i; j < b.size() - 1; ++j)
        result.append(kUp);
    for (qsizetype j = i; j < p.size() - 1; ++j)
        result.append(p[j]);
    return result.join(kSlash);
}

QString RelativePath(const fw::FolderItem& file, const fw::FolderItem& base) {
    if (base.isNull())
        return QString();
    return RelativePath(GetPath(file, true), GetPath(base, true));
}

QString RelativePathURL(const QString& relative, const QString& baseURL) {
    const QStringList r = relative.split(kSlash);
    QStringList b = baseURL.split(kSlash);
    qsizetype n = 0;
    while (n < r.size() && r[n] == kUp)
        ++n;
    // "file:///a/b" splits into "file:", "", "", "a", "b": only the segments
    // after the scheme and the empty host may be dropped.
    const qsizetype fixed = fw::beginsWith(baseURL, QStringLiteral("file://")) ? 3 : 0;
    if (n > b.size() - fixed)
        return QString();
    b.resize(b.size() - n);
    for (qsizetype j = n; j < r.size(); ++j)
        b.append(r[j]);
    return b.join(kSlash);
}

QString RelativePathURL(const QString& relative, const fw::FolderItem& base) {
    return RelativePathURL(relative, GetPath(base, true));
}

// A leading slash means from the top, anything else means beside current. With current "x/a" and
// extension ".txt", "b" becomes "x/b.txt" and "/b" becomes "b.txt". Segments such as ".." are
// kept, not resolved.
QString GetAbsRelPath(const QString& name, const QString& current, const QString& extension) {
    QString path;
    if (name.startsWith(kSlash)) {
        path = name.mid(1);
    } else {
        const qsizetype at = current.lastIndexOf(kSlash);
        path = (at < 0 ? QString() : current.left(at + 1)) + name;
    }
    if (!extension.isEmpty() && !fw::endsWith(path, extension))
        path += extension;
    return path;
}

// Appends to paths without clearing it, which is what lets successive calls merge the trees of
// several roots.
void GetSubPaths(QStringList& paths, const fw::FolderItem& folder, const QString& skip,
                 const QString& prefix) {
    if (folder.isNull() || !folder.exists() || !folder.isFolder())
        return;
    // The starting folder goes in first, so a link below that leads back to it is not followed.
    Stack stack{canonical(folder)};
    subPaths(paths, folder, folder, skip, prefix, stack);
}

void GetSubFolders(QStringList& paths, const fw::FolderItem& root, const QString& path,
                   const QString& prefix) {
    fw::FolderItem folder = root;
    if (!path.isEmpty()) {
        for (const QString& name : path.split(kSlash))
            folder = folder.child(name);
        // Checked once the whole path has been walked. root, not the folder reached, stays the
        // limit for the listing too, and the names appended start at prefix without path in front.
        if (!IsInside(folder, root))
            return;
    }
    if (folder.isNull() || !folder.exists() || !folder.isFolder())
        return;
    Stack stack{canonical(folder)};
    subFolders(paths, root, folder, prefix, stack);
}

void GetParallelDirectories(const fw::FolderItem& folder, QList<fw::FolderItem>& folders) {
    if (folder.isNull() || !folder.isFolder())
        return;
    const fw::FolderItem parent = folder.parent();
    if (parent.isNull() || !parent.isFolder())
        return;
    // Nothing filters out the given folder itself, so it appears among its siblings.
    for (const fw::FolderItem& entry : parent.items())
        if (entry.exists() && entry.isFolder())
            folders.append(entry);
}

} // namespace tv::FileU
