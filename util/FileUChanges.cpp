// Files changed by another program while a window holds them.
//
// Nothing in the program watches its files: each holder notes what it read
// from its file and what it wrote there (the number of bytes and their
// digest), and its Save compares that with the file as it is at that moment.
// Other bytes there mean somebody else wrote them, and the user decides
// before their work goes over it. The file's times decide nothing: they
// change without the bytes (a touch, a backup tool's copy) and the bytes
// change without them (whole seconds, an old time put back).
#include <QFile>

#include <sys/stat.h>

#include "framework/core/Digest.h"
#include "framework/core/FolderItem.h"
#include "text/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/NobodyAtScreen.h"

namespace tv::FileU {

FileNote NoteBytes(const fw::FolderItem& file, const QByteArray& bytes, bool bom) {
    if (file.isNull())
        return {};
    static const QByteArray mark("\xEF\xBB\xBF");
    const QByteArrayView before = bom ? QByteArrayView(mark) : QByteArrayView();
    return {file.nativePath(), before.size() + bytes.size(), fw::digestOf({before, bytes})};
}

bool ChangedSince(const FileNote& note, const fw::FolderItem& file) {
    if (note.isNull() || file.isNull() || note.path != file.nativePath())
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(file.nativePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (qint64(st.st_size) != note.size)
        return true;
    // Bytes that cannot be read now (the file cut short or grown while it is
    // read, or no longer readable) are not the bytes noted either.
    return fw::digestOfFile(file.nativePath(), note.size) != note.digest;
}

Overwrite AskBeforeOverwrite(const fw::FolderItem& file, const FileNote& noted, QWidget* window) {
    if (!ChangedSince(noted, file))
        return Overwrite::Replace;
    if (NobodyAtScreen::now())
        return Overwrite::Cancel;
    const QString name = file.name();
    switch (SharedDialogs::Installed().Question(
        QStringLiteral("Replace \"%1\"?").arg(name),
        QStringLiteral("\"%1\" was changed by another program since it was opened. Replace it? Replace writes "
                       "this window's version over those changes; Save As... keeps them and saves this version "
                       "under another name.")
            .arg(name),
        window, QStringLiteral("&Replace"), QStringLiteral("Save &As..."))) {
    case 1: return Overwrite::Replace;
    case 2: return Overwrite::SaveAs;
    default: return Overwrite::Cancel;
    }
}

bool MayWriteOver(const fw::FolderItem& file, const FileNote& noted, QWidget* window,
                  const std::function<void()>& saveAs) {
    switch (AskBeforeOverwrite(file, noted, window)) {
    case Overwrite::Replace: return true;
    case Overwrite::SaveAs:
        if (saveAs)
            saveAs();
        return false;
    case Overwrite::Cancel: return false;
    }
    return false;
}

} // namespace tv::FileU
