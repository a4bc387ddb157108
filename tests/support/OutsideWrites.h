#pragma once
// What other programs do to a file a window holds, as the tests of the
// question before a Save need them: a touch, a backup tool writing the same
// bytes anew, and a change of the same size whose old times are put back
// (cp -p, rsync -t, tar x; or a file system that keeps whole seconds).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

#include "support/TestSupport.h"

namespace tvtest {

enum class OutsideWrite { Touch, SameBytesCopiedOver, SameSizeTimePutBack };

inline const char* nameOf(OutsideWrite w) {
    switch (w) {
    case OutsideWrite::Touch: return "touched";
    case OutsideWrite::SameBytesCopiedOver: return "the same bytes copied over it";
    case OutsideWrite::SameSizeTimePutBack: return "other bytes of the same size, the old time put back";
    }
    return "";
}

// Another program writes these bytes to the file at `path`, in place.
inline void writeOutside(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
}

// Does it to the file at `path`; the bytes of the same size differ from the
// file's in their first byte.
inline void doOutside(OutsideWrite w, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    switch (w) {
    case OutsideWrite::Touch: {
        // A minute on, so that no file system's grain hides it.
        const timespec times[2] = {{before.st_atim.tv_sec + 60, 0}, {before.st_mtim.tv_sec + 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        break;
    }
    case OutsideWrite::SameBytesCopiedOver: {
        // A new file beside it, renamed over it: another inode and new times.
        const QString beside = path + QStringLiteral(".copy");
        QFile copy(beside);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(copy.write(bytes), bytes.size());
        copy.close();
        const timespec times[2] = {{before.st_atim.tv_sec + 60, 0}, {before.st_mtim.tv_sec + 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(beside).constData(), times, 0), 0);
        ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), native.constData()), 0);
        break;
    }
    case OutsideWrite::SameSizeTimePutBack: {
        ASSERT_FALSE(bytes.isEmpty());
        bytes[0] = bytes[0] == 'Q' ? 'q' : 'Q';
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(again.write(bytes), bytes.size());
        again.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        struct stat after {};
        ASSERT_EQ(::stat(native.constData(), &after), 0);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        break;
    }
    }
}

inline bool askedAbout(OutsideWrite w) { return w == OutsideWrite::SameSizeTimePutBack; }

} // namespace tvtest
