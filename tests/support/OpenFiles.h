#pragma once
// Who holds a file open, and whether its flock is free: the processes of
// the host that have it open (as /proc shows their descriptors, under
// whatever name each was opened by), and a try of its lock from here.
//
//   EXPECT_FALSE(tvtest::openIn("self", path));
//   EXPECT_EQ(tvtest::othersHolding(path).size(), 1u);
//   EXPECT_TRUE(tvtest::freeToLock(path));
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvtest {

// Whether the process of that number ("self": this one) holds the file at
// `path` open, by the file's identity: a file opened under a name it no
// longer has is found too.
inline bool openIn(const QByteArray& process, const QString& path) {
    struct stat wanted {};
    if (::stat(QFile::encodeName(path).constData(), &wanted) != 0)
        return false;
    const QByteArray fds = "/proc/" + process + "/fd";
    DIR* dir = ::opendir(fds.constData());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat open {};
        if (::stat((fds + '/' + entry->d_name).constData(), &open) == 0 && open.st_dev == wanted.st_dev &&
            open.st_ino == wanted.st_ino)
            found = true;
    }
    ::closedir(dir);
    return found;
}

// The processes other than this one that hold the file at `path` open.
inline std::vector<pid_t> othersHolding(const QString& path) {
    std::vector<pid_t> found;
    for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(process.toInt(&number));
        if (number && pid != ::getpid() && openIn(process.toLatin1(), path))
            found.push_back(pid);
    }
    return found;
}

// Whether another holder could lock the file now.
inline bool freeToLock(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace tvtest
