#pragma once
// A window's Save of a file of its own as the file-change benchmarks time it:
// the look whether the file is still where it was noted, the check whether
// anybody else wrote the file (its size, and the digest of its bytes when
// the size is the same), the atomic write, and the note of
// what was written. The bytes are like a grid file's: lines of digits.
#include <QByteArray>
#include <QString>

#include "framework/core/FolderItem.h"
#include "util/FileU.h"

namespace tavrobench {

inline QByteArray gridLikeBytes(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = (i % 64 == 63) ? '\n' : char('0' + (i * 7 + i / 64) % 10);
    return bytes;
}

// False when the file was taken for changed by somebody else, for gone or
// moved to another file system, or not written.
inline bool checkedSave(const fw::FolderItem& file, const QByteArray& bytes, tv::FileU::FileNote& note) {
    if (tv::FileU::NoLongerWhereNoted(file, note) || tv::FileU::ChangedSince(note, file))
        return false;
    QString why;
    if (!fw::writeFileAtomically(file.nativePath(), bytes, false, why))
        return false;
    note = tv::FileU::NoteBytes(file, bytes);
    return true;
}

} // namespace tavrobench
