#include "framework/core/Digest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QScopeGuard>

#include "framework/core/CallsAside.h"
#include "framework/core/FolderItem.h"

namespace fw {

namespace {

constexpr auto kAlgorithm = QCryptographicHash::Blake2b_160;
constexpr qint64 kDigestBytes = 20;
// Large enough that a thread's start is nothing beside its block, small
// enough that a file at the largest size read has blocks for every thread.
constexpr qint64 kBlockBytes = qint64(4) << 20;
// A file's bytes are read this much at a time.
constexpr qint64 kReadPiece = qint64(1) << 20;

qint64 blocksOf(qint64 size) { return (size + kBlockBytes - 1) / kBlockBytes; }

// Every block's digest, each made by `digestBlock(k, hash, buffer)` with a
// fresh hash and a buffer of `bufferBytes` of the thread's own; the blocks
// are shared out among this thread and up to seven more (none where
// `alone`). False as soon as one block could not be made.
bool digestBlocks(qint64 blocks, qint64 bufferBytes,
                  const std::function<bool(qint64, QCryptographicHash&, QByteArray&)>& digestBlock,
                  QByteArray& digests, bool alone = false) {
    digests = QByteArray(blocks * kDigestBytes, Qt::Uninitialized);
    char* const out = digests.data();
    std::atomic<qint64> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&](QByteArray& buffer) {
        QCryptographicHash hash(kAlgorithm);
        for (qint64 k = next++; k < blocks && !failed; k = next++) {
            hash.reset();
            if (!digestBlock(k, hash, buffer)) {
                failed = true;
                return;
            }
            const QByteArrayView result = hash.resultView();
            std::copy(result.begin(), result.end(), out + k * kDigestBytes);
        }
    };
    const int helpers = alone ? 0
        : int(std::clamp<qint64>(std::min<qint64>(qint64(std::thread::hardware_concurrency()), blocks) - 1, 0, 7));
    // Each thread's read buffer is had here, where running out of memory
    // can be told, not on the thread.
    std::vector<QByteArray> buffers(size_t(helpers) + 1);
    for (QByteArray& buffer : buffers)
        buffer = QByteArray(bufferBytes, Qt::Uninitialized);
    std::vector<std::thread> threads;
    threads.reserve(size_t(helpers));
    try {
        for (int t = 0; t < helpers; ++t)
            threads.emplace_back(work, std::ref(buffers[size_t(t) + 1]));
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one share the blocks.
    }
    work(buffers[0]);
    for (std::thread& t : threads)
        t.join();
    return !failed;
}

QByteArray digestOfBlocks(qint64 size, const QByteArray& digests) {
    QCryptographicHash hash(kAlgorithm);
    const qint64 sizeLE = qToLittleEndian(size);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&sizeLE), sizeof sizeLE));
    hash.addData(digests);
    return hash.result();
}

} // namespace

QByteArray digestOf(std::initializer_list<QByteArrayView> pieces) {
    qint64 size = 0;
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    QByteArray digests;
    digestBlocks(
        blocksOf(size), 0,
        [&](qint64 k, QCryptographicHash& hash, QByteArray&) {
            const qint64 from = k * kBlockBytes, to = std::min(size, from + kBlockBytes);
            qint64 at = 0;
            for (const QByteArrayView piece : pieces) {
                const qint64 start = std::max(from, at), end = std::min(to, at + piece.size());
                if (start < end)
                    hash.addData(piece.sliced(start - at, end - start));
                at += piece.size();
            }
            return true;
        },
        digests);
    return digestOfBlocks(size, digests);
}

QByteArray digestOfFile(const QString& path, qint64 size) {
    QString why;
    struct stat st {};
    if (size < 0)
        return {};
    // Read through fw::sys: on a thread whose calls go to a child, a disk
    // that holds the read holds that child, never the program's end. The
    // child's descriptor is this thread's alone: its blocks are read here.
    const int fd = openRegularDescriptor(path, why, &st);
    if (fd < 0)
        return {};
    const auto closing = qScopeGuard([fd] { sys::close(fd); });
    if (qint64(st.st_size) != size)
        return {};
    QByteArray digests;
    const bool read = digestBlocks(
        blocksOf(size), std::min(kReadPiece, size),
        [&](qint64 k, QCryptographicHash& hash, QByteArray& buffer) {
            const qint64 from = k * kBlockBytes, to = std::min(size, from + kBlockBytes);
            for (qint64 at = from; at < to;) {
                const ssize_t got =
                    sys::pread(fd, buffer.data(), size_t(std::min<qint64>(buffer.size(), to - at)), off_t(at));
                if (got < 0 && errno == EINTR)
                    continue;
                // Cut short since it was opened, or no longer readable.
                if (got <= 0)
                    return false;
                hash.addData(QByteArrayView(buffer.constData(), got));
                at += got;
            }
            return true;
        },
        digests, CallsAside::active());
    if (!read)
        return {};
    // A file that grew since it was opened holds other bytes.
    char past = 0;
    ssize_t got = 0;
    do
        got = sys::pread(fd, &past, 1, off_t(size));
    while (got < 0 && errno == EINTR);
    if (got != 0)
        return {};
    return digestOfBlocks(size, digests);
}

ByteDigest::ByteDigest() : block_(kAlgorithm) {}

void ByteDigest::add(QByteArrayView piece) {
    // Cut where digestOf's blocks end.
    while (!piece.isEmpty()) {
        const qsizetype room = qsizetype(std::min<qint64>(kBlockBytes - inBlock_, piece.size()));
        block_.addData(piece.first(room));
        piece = piece.sliced(room);
        inBlock_ += room;
        size_ += room;
        if (inBlock_ == kBlockBytes) {
            digests_ += block_.resultView().toByteArray();
            block_.reset();
            inBlock_ = 0;
        }
    }
}

QByteArray ByteDigest::result() {
    if (inBlock_ > 0) {
        digests_ += block_.resultView().toByteArray();
        block_.reset();
        inBlock_ = 0;
    }
    return digestOfBlocks(size_, digests_);
}

TextDigest::TextDigest() : hash_(kAlgorithm) {}

void TextDigest::add(QStringView piece) {
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(piece.utf16()), piece.size() * qsizetype(sizeof(char16_t))));
}

QByteArray digestOfText(QStringView text) {
    TextDigest d;
    d.add(text);
    return d.result();
}

} // namespace fw
