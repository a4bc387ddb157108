#pragma once
// The parts of a save that framework/core shares between its two ways of
// writing a file: by a new file that takes the old one's name
// (FolderItem.cpp) and where the file stands (WriteInPlace.cpp), which a
// file of several names, another's file in a shared folder or a folder
// that takes no new file needs. For framework/core alone.
#include <functional>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include "framework/core/FolderItem.h"

namespace fw {

class ByteDigest;

namespace writes {

// What is told of each piece once it is written, with the bytes written
// so far.
using PieceWatch = std::function<void(QByteArrayView piece, qint64 written)>;

// Hands every piece, the byte-order mark first when asked, to the
// descriptor; false with the system's error number once a write failed.
// `written` counts the bytes that went.
bool writePieces(int fd, const QString& path, const BytePieces& write, bool withBom, int& error, qint64& written,
                 const PieceWatch& watch = {});
// Reads every byte of `fd` (given by fw::sys) from the start as pieces of a write.
BytePieces piecesOf(int fd, int& error);

// `count` letters and digits at random, as mkostemp chooses them for a name.
QByteArray randomLetters(int count);
// Copies the whole content of `from` over the content of `to` (cut to its
// length), on the disk before it returns; false with the error number. Both
// descriptors are fw::sys's, every call on them made through it.
// `digest`, when given, takes the bytes copied; `beforeEachChange`, when
// given, is called before each piece is written and before the cut.
bool copyOver(int from, int to, const QString& toPath, int& error, ByteDigest* digest = nullptr,
              const std::function<void()>& beforeEachChange = {});

QByteArray folderOf(const QByteArray& path);
// Where a write to the absolute `path` lands, as fw::writtenPath tells it,
// the bytes of the names kept as they are; nullopt, with the words in
// `why`, for a link on the way that a write may not follow.
std::optional<QByteArray> writtenPath(const QByteArray& path, QString& why);
// Walks `path` as the system does, link by link, and looks at each link on
// the way, those of the folders above too: "" when a write may follow
// every one (fw::writtenPath), else the words of the first it may not.
// Where the walk cannot go on (a name not there yet, a folder that cannot
// be read, a loop of links) it stops: the write's own look says why.
QString refusedLinkOn(const QByteArray& path);
// The path with every link followed and no "." or ".." left, as the
// system's realpath gives it, its looks made through fw::sys (by a
// thread's child, where its calls go to one); "" where a part is missing,
// a link cannot be read or the links loop.
QByteArray canonicalPath(const QByteArray& path);
QString inWords(const QByteArray& path);
QString fileAndFolderRefusal(const QByteArray& folder, int error);
QString kindNotAFile(mode_t mode);

// The whole of a write of a file, made on the calling thread
// (fw::writeFileAtomicallyInPieces without its worker).
bool writeHere(const QString& path, const BytePieces& write, bool withBom, QString& why,
               std::optional<QFileDevice::Permissions> permissions);
// The same made on a worker (DiskWorker.cpp), the pieces made here.
bool writeOffThread(const QString& path, const BytePieces& write, bool withBom, QString& why,
                    std::optional<QFileDevice::Permissions> permissions);
// Whether the write this thread makes may change the file now: false once
// its caller gave it up. With `placing` the new file is about to take the
// old one's name, and from then on the write can no longer be given up.
bool mayChangeFile(bool placing);
// The words of a write given up before it changed the file.
QString givenUpInWords();

// Writes the file where it stands, its name, links, owner and attributes
// kept: its old bytes are copied aside first, the new ones written over
// them and the file cut to their length; a write that fails puts the old
// bytes back. The write is recorded while it runs (UnfinishedWrite), so
// that one cut short by a kill is mended after. `was` is the file's stat
// when the save began; `folderError` is why the folder takes no file (0
// when it does); `sourceError`, when given, tells of a failure to read what
// `write` hands on.
bool writeInPlace(const QByteArray& target, const struct stat& was, const BytePieces& write, bool withBom,
                  QString& why, std::optional<mode_t> mode, int folderError, const int* sourceError = nullptr);

} // namespace writes
} // namespace fw
