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
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/NobodyAtScreen.h"

namespace tv::FileU {

namespace {

// The size of the regular file there; -1 when nothing or no regular file is.
qint64 RegularFileSize(const fw::FolderItem& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file.nativePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

} // namespace

FileNote NoteOfFile(const fw::FolderItem& file) {
    const qint64 size = RegularFileSize(file);
    if (size < 0)
        return {};
    return {file.nativePath(), size, fw::digestOfFile(file.nativePath(), size)};
}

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
    const qint64 size = RegularFileSize(file);
    if (size < 0)
        return false;
    if (size != note.size)
        return true;
    // Bytes that cannot be read now (the file cut short or grown while it is
    // read, or no longer readable) are not the bytes noted either.
    return fw::digestOfFile(file.nativePath(), note.size) != note.digest;
}

Overwrite AskBeforeOverwrite(const fw::FolderItem& file, FileNote& asked, ChangeSeen seen, QWidget* window) {
    // Replace agrees to write over the change the question was about, not
    // over one that came while it was open: the bytes are decided again
    // when the answer comes, and a later write is asked about in its turn.
    while (ChangedSince(asked, file)) {
        if (NobodyAtScreen::now())
            return Overwrite::Cancel;
        asked = NoteOfFile(file);
        const QString name = file.name();
        QString what;
        switch (seen) {
        case ChangeSeen::SinceOpened:
            what = QStringLiteral("\"%1\" was changed by another program since it was opened. Replace it? ");
            break;
        case ChangeSeen::WhileAsked:
            what = QStringLiteral("\"%1\" was changed again by another program while you were asked about it. "
                                  "Replace it? ");
            break;
        case ChangeSeen::SinceReplaceAgreed:
            what = QStringLiteral("\"%1\" was changed again by another program after you chose to replace it. "
                                  "Replace it? ");
            break;
        }
        switch (SharedDialogs::Installed().Question(
            QStringLiteral("Replace \"%1\"?").arg(name),
            (what + QStringLiteral("Replace writes this window's version over those changes; Save As... keeps them "
                                   "and saves this version under another name."))
                .arg(name),
            window, QStringLiteral("&Replace"), QStringLiteral("Save &As..."))) {
        case 1: break;
        case 2: return Overwrite::SaveAs;
        default: return Overwrite::Cancel;
        }
        // Bytes that could not be read whole when asked leave nothing to
        // decide a later write by: the answer stands.
        if (asked.digest.isEmpty())
            break;
        seen = ChangeSeen::WhileAsked;
    }
    return Overwrite::Replace;
}

} // namespace tv::FileU
