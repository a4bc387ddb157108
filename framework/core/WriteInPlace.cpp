#include "framework/core/WriteInPlace.h"

#include "framework/core/CallsAside.h"
#include "framework/core/Digest.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/UnfinishedWrite.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>

namespace fw {
namespace writes {

BytePieces piecesOf(int fd, int& error) {
    return [fd, &error](const std::function<bool(QByteArrayView)>& put) {
        QByteArray room(qsizetype(1) << 20, Qt::Uninitialized);
        for (off_t at = 0;;) {
            const ssize_t n = sys::pread(fd, room.data(), size_t(room.size()), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                return;
            }
            if (n == 0 || !put(QByteArrayView(room.constData(), n)))
                return;
            at += n;
        }
    };
}

bool copyOver(int from, int to, const QString& toPath, int& error, ByteDigest* digest,
              const std::function<void()>& beforeEachChange) {
    int readError = 0;
    qint64 written = 0;
    if (sys::lseek(to, 0, SEEK_SET) != 0) {
        error = errno;
        return false;
    }
    const auto changing = [&beforeEachChange] {
        if (beforeEachChange)
            beforeEachChange();
    };
    // Told after each piece, so before the next.
    const PieceWatch watch = [digest, &changing](QByteArrayView piece, qint64) {
        if (digest)
            digest->add(piece);
        changing();
    };
    changing();
    if (!writePieces(to, toPath, piecesOf(from, readError), false, error, written, watch))
        return false;
    if (readError != 0) {
        error = readError;
        return false;
    }
    if (sys::ftruncate(to, off_t(written)) != 0 || sys::fsync(to) != 0) {
        error = errno;
        return false;
    }
    return true;
}

QByteArray randomLetters(int count) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters;
    for (int i = 0; i < count; ++i)
        letters += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

namespace {

// A copy of the old bytes of a file written in place, beside it where its
// folder takes one, else in the program's cache; it goes once the file is
// whole again. A name of its own, apart from a new file's: a copy left by a
// save cut short holds the only old bytes and is no temporary to sweep.
class OldCopy {
public:
    ~OldCopy() {
        if (fd_ >= 0)
            sys::close(fd_);
        if (!keep_ && !path_.isEmpty())
            sys::unlink(path_.constData());
    }
    // The copy is named in the record before it is made, and its size and
    // digest recorded once it and its folder are on the disk.
    bool make(int from, const QByteArray& folder, bool besideToo, UnfinishedWrite& record, QString& why) {
        static constexpr char kPrefix[] = ".tavro-old-";
        int error = ENOENT;
        for (const bool beside : {true, false}) {
            if (beside && !besideToo)
                continue;
            QByteArray place = folder;
            if (!beside) {
                QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
                if (cache.isEmpty())
                    cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
                if (cache.isEmpty() || !QDir().mkpath(cache))
                    break;
                place = QFile::encodeName(cache);
            }
            int fd = -1;
            QByteArray made;
            for (int tries = 0; tries < 100 && fd < 0; ++tries) {
                made = place + '/' + kPrefix + randomLetters(6);
                record.copyAt(made);
                fd = sys::open(made.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
                if (fd < 0 && errno != EEXIST)
                    break;
            }
            if (fd < 0) {
                error = errno;
                continue;
            }
            UnfinishedWrite::reached(UnfinishedWrite::Point::CopyBegun);
            ByteDigest digest;
            if (copyOver(from, fd, QFile::decodeName(made), error, &digest)) {
                PrivateFile::syncFolder(place);
                record.oldWhole(digest.size(), digest.result());
                fd_ = fd;
                path_ = made;
                return true;
            }
            sys::close(fd);
            sys::unlink(made.constData());
        }
        why = QStringLiteral("no copy of its old content could be kept while it is written: %1").arg(systemReason(error));
        return false;
    }
    int fd() const { return fd_; }
    // Left where it is, holding what the file held.
    QString keep() {
        keep_ = true;
        return inWords(path_);
    }

private:
    int fd_ = -1;
    QByteArray path_;
    bool keep_ = false;
};

} // namespace

// Every call on the file, its folder and its copy goes through fw::sys, so
// that on a worker whose calls go to a child (CallsAside) a disk that stops
// answering holds that child alone; the record (UnfinishedWrite), in the
// user's local private folder, is kept by the system's own calls on
// descriptors of its own.
bool writeInPlace(const QByteArray& target, const struct stat& was, const BytePieces& write, bool withBom,
                  QString& why, std::optional<mode_t> mode, int folderError, const int* sourceError) {
    const QString path = QFile::decodeName(target);
    const int fd = sys::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        why = folderError == 0 ? systemReason(error) : fileAndFolderRefusal(folderOf(target), error);
        return false;
    }
    auto closing = qScopeGuard([fd] { sys::close(fd); });
    struct stat st {};
    if (sys::fstat(fd, &st) != 0) {
        why = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_ino != was.st_ino || st.st_dev != was.st_dev) {
        why = S_ISREG(st.st_mode) ? QStringLiteral("it was replaced while it was being saved") : kindNotAFile(st.st_mode);
        return false;
    }
    sys::fcntl(fd, F_SETFL, sys::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The record first, then the copy: a save that cannot keep the old
    // bytes leaves the file as it was, its mode too. The copy goes before
    // the record (declared after it).
    UnfinishedWrite record;
    record.begin(target, st);
    OldCopy copy;
    if (!copy.make(fd, folderOf(target), folderError == 0, record, why))
        return false;
    UnfinishedWrite::reached(UnfinishedWrite::Point::CopyWhole);
    // A save stopped from its caller meanwhile changes nothing.
    if (!mayChangeFile(false)) {
        why = givenUpInWords();
        return false;
    }
    // Each change of the file comes after the record vouched for it.
    const auto vouch = [&record] { record.vouch(); };
    vouch();
    // Set before a byte of the new content is there to be read.
    if (mode && (st.st_mode & 07777) != *mode && sys::fchmod(fd, *mode) != 0) {
        why = systemReason(errno);
        return false;
    }
    int error = 0;
    qint64 written = 0;
    ByteDigest fresh;
    const auto putBack = [&] {
        if (copyOver(copy.fd(), fd, path, error, nullptr, vouch))
            return;
        why += QStringLiteral("; its old content is kept in \"%1\"").arg(copy.keep());
    };
    try {
        // Told after each piece, so before the next.
        const PieceWatch watch = [&fresh, &vouch](QByteArrayView piece, qint64 sofar) {
            fresh.add(piece);
            UnfinishedWrite::reached(UnfinishedWrite::Point::PieceWritten, sofar);
            vouch();
        };
        bool whole = writePieces(fd, path, write, withBom, error, written, watch)
            && (!sourceError || *sourceError == 0 || ((error = *sourceError), false));
        if (whole) {
            // A file cut to fewer bytes than the old is of a size a repair
            // could not tell from another program's: it is recorded first.
            if (written < st.st_size)
                record.cutTo(written);
            vouch();
            whole = (sys::ftruncate(fd, off_t(written)) == 0 && sys::fsync(fd) == 0) || ((error = errno), false);
        }
        if (!whole) {
            why = systemReason(error);
            putBack();
            return false;
        }
        // Stopped from its caller while the new bytes went: the old come
        // back. From here on the write is the new content's.
        if (!mayChangeFile(true)) {
            why = givenUpInWords();
            putBack();
            return false;
        }
    } catch (...) {
        putBack();
        throw;
    }
    UnfinishedWrite::reached(UnfinishedWrite::Point::AllWritten, written);
    record.newWhole(fresh.size(), fresh.result());
    UnfinishedWrite::reached(UnfinishedWrite::Point::NewRecorded, written);
    closing.dismiss();
    if (sys::close(fd) != 0) {
        why = QStringLiteral("%1; its old content is kept in \"%2\"").arg(systemReason(errno), copy.keep());
        return false;
    }
    return true;
}

} // namespace writes

using namespace writes;

bool UnfinishedWrite::putBack(const QByteArray& copy, const QByteArray& file, dev_t dev, ino_t ino, mode_t mode,
                              QString& why, const std::function<void()>& beforeEachPiece) {
    // On the file's disk: through fw::sys, as the copy's bytes go over it.
    const int from = sys::open(copy.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (from < 0) {
        why = systemReason(errno);
        return false;
    }
    const auto closeFrom = qScopeGuard([from] { sys::close(from); });
    const int to = sys::open(file.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (to < 0) {
        why = systemReason(errno);
        return false;
    }
    auto closing = qScopeGuard([to] { sys::close(to); });
    struct stat st {};
    if (sys::fstat(to, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != dev || st.st_ino != ino) {
        why = QStringLiteral("it was replaced meanwhile");
        return false;
    }
    sys::fcntl(to, F_SETFL, sys::fcntl(to, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    bool whole = copyOver(from, to, QFile::decodeName(file), error, nullptr, beforeEachPiece);
    if (whole && (st.st_mode & 07777) != mode) {
        if (beforeEachPiece)
            beforeEachPiece();
        if (sys::fchmod(to, mode) != 0) {
            error = errno;
            whole = false;
        }
    }
    if (!whole) {
        why = systemReason(error);
        return false;
    }
    closing.dismiss();
    if (sys::close(to) != 0) {
        why = systemReason(errno);
        return false;
    }
    return true;
}

} // namespace fw
