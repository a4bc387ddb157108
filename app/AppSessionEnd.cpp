// The program's end without questions (a SIGTERM as the desktop session
// ends, a lost display): the unsaved work of every window is kept in files
// of its own, since nobody is there to say Save, Don't Save or where.
//
// Words still being typed (a field never left, a list cell open, a net's
// label not yet confirmed) are taken in first, as Save and Quit take them.
// Nothing is asked on the way: each window is kept as it stands. Each
// window's document is written as its kind's Save writes it, with the
// window's own records in it (a text with its own line ends and mark, a
// script with LF and no mark, a grid with its window and list records, a
// collection whose content analysis lost a grid with that grid, as a
// restore would write it), into a new
// file of "<documents>/Tavrola/Unsaved Work"; the window's own file keeps
// what it held (replacing it would be a save nobody asked for). A name past
// the file system's limit is cut to fit, and a file that cannot be written
// under its name is written under a short one. A grid or net that its Save
// would refuse since it would not read back (a number no file holds, a key
// that would end its record, a node past what a net file holds) is kept
// whole as its text in a text file, and the reason goes to the error
// output. A window whose work cannot be kept at all (a write that fails, a
// document that comes out empty) is named on the error output with the
// reason and listed as not kept, never as kept; the others are kept all the
// same. The list beside the kept files (util/KeptWork.h) says where each came
// from, and the next start tells the user of them once (TellKeptWork).
// Only files are written on the way out: the display may be gone.
#include "app/App.h"

#include <cstdio>

#include <unistd.h>

#include <QDateTime>
#include <QFile>

#include "app/KeptWorkNotice.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/KeptWork.h"

namespace tv {

namespace {

struct Kept {
    QString text;
    QString extension;
    // Written after a byte-order mark, as the kind's Save writes it.
    bool bom = true;
    // How the kept file differs from what the kind's Save writes (another
    // kind of file, a part left out), in words; "" when it is the same.
    QString note{};
};

// A document of a kind that is never empty: an empty text is no work kept.
QString nonEmpty(QString text) {
    if (text.isEmpty())
        throw fw::RuntimeException(QStringLiteral("its document came out empty"));
    return text;
}

// The window's document as its Save writes it, the window's own records in
// it, asking nothing (the editors in progress were taken in before); no
// extension for a window that holds no document of the user's. A document
// its Save would refuse, since it would not open again as it is, is kept
// whole as its text in a text file.
Kept documentOf(fw::Window* w) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return {text->txt()->fileText(), QStringLiteral(".txt"), text->txt()->itsBOM};
    if (auto* doc = dynamic_cast<FWindow*>(w))
        return {nonEmpty(doc->ftc()->fileXML()), QStringLiteral(".tavrodoc")};
    if (auto* script = dynamic_cast<FSWindow*>(w))
        return {script->ftc()->fileText(), QStringLiteral(".tavroscript"), false};
    if (auto* grids = dynamic_cast<GridsWindow*>(w)) {
        QString leftOut;
        QString body = nonEmpty(grids->EncodeAsItStands(leftOut));
        return {std::move(body), QStringLiteral(".tgrids"), true, leftOut};
    }
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        net->SaveWindowProperties();
        Map& map = *net->itsMapCanvas().itsMap;
        QString text = nonEmpty(map.Encode(false, false));
        if (const QString why = map.WhyNotReadable(); !why.isEmpty())
            return {std::move(text), QStringLiteral(".txt"), true,
                    QStringLiteral("in this net %1, so it is kept as text, not as a net").arg(why)};
        return {std::move(text), QStringLiteral(".tnet")};
    }
    if (GridWindow* g = GridWindow::OfWindow(w)) {
        g->WindowPropertiesSave();
        Grid& grid = *g->Document();
        QString text = nonEmpty(grid.Encode(QStringLiteral("TavroGrid")));
        if (const QString why = grid.WhyNotSaved(); !why.isEmpty())
            return {std::move(text), QStringLiteral(".txt"), true,
                    QStringLiteral("in this grid %1, so it is kept as text, not as a grid").arg(why)};
        return {std::move(text), QStringLiteral(".tgrid")};
    }
    return {};
}

// Words still being typed are work too: they are taken in as Save and Quit
// take them. A window whose editors fail to hand them over is kept as it
// stands.
void takeInEdits(fw::Window* w) {
    try {
        w->takeInEdits();
    } catch (const fw::RuntimeException& e) {
        std::fprintf(stderr, "Tavro: what was being typed in \"%s\" could not be taken in: %s\n",
                     qPrintable(w->title()), qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tavro: what was being typed in \"%s\" could not be taken in: %s\n",
                     qPrintable(w->title()), e.what());
    }
}

// The bytes of a name as the file system is handed it.
qsizetype nameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// The longest name in the folder's file system (255 bytes on most).
qsizetype longestName(const fw::FolderItem& folder) {
    const long longest = ::pathconf(QFile::encodeName(folder.nativePath()).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

// `title` + `tail`, the title cut (by whole characters, never inside one)
// until the name's bytes fit `limit`.
QString fitted(QString title, const QString& tail, qsizetype limit) {
    // Every character takes a byte at least: more than `limit` of them can
    // never fit, and the cutting below starts from there.
    if (title.size() > limit) {
        const bool pair = title[limit - 1].isHighSurrogate() && title[limit].isLowSurrogate();
        title.truncate(pair ? limit - 1 : limit);
    }
    while (!title.isEmpty() && nameBytes(title + tail) > limit) {
        const qsizetype n = title.size();
        title.chop(n >= 2 && title[n - 1].isLowSurrogate() && title[n - 2].isHighSurrogate() ? 2 : 1);
    }
    return title.trimmed() + tail;
}

// "<title> <date> <time><extension>", with a number before the extension
// when that name is taken, the title cut to fit the longest name; a title
// that is no file name ("a/b", ".x") is made one.
fw::FolderItem freshFile(const fw::FolderItem& folder, const QString& title, const QString& stamp,
                         const QString& extension) {
    QString base = title;
    base.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed().isEmpty() ? QStringLiteral("Untitled") : base.trimmed();
    const qsizetype limit = longestName(folder);
    fw::FolderItem file;
    for (int n = 1; n < 10000; ++n) {
        const QString number = n == 1 ? QString() : QLatin1Char(' ') + QString::number(n);
        file = folder.child(fitted(base, QLatin1Char(' ') + stamp + number + extension, limit));
        if (file.isNull() || !file.exists())
            break;
    }
    return file;
}

// The list beside the kept files as it stands; empty when there is none or
// it cannot be read. Read with files only: the display may be gone.
QList<KeptWork> keptList(const fw::FolderItem& folder) {
    const fw::FolderItem list = folder.child(KeptWork::ListFileName());
    QByteArray bytes;
    QString why;
    if (list.isNull() || !list.exists() || !fw::readRegularFile(list.nativePath(), FileU::kMaxSettingsBytes, bytes, why))
        return {};
    return KeptWork::FromListText(fw::decodeText(bytes));
}

bool writeKeptList(const fw::FolderItem& folder, const QList<KeptWork>& list, QString* why = nullptr) {
    return FileU::SaveData(KeptWork::ListText(list), QStringLiteral("Tavro Text"),
                           folder.child(KeptWork::ListFileName()), false, why);
}

} // namespace

fw::FolderItem TavroApp::KeptWorkFolder() const {
    return FDoc.isNull() ? fw::FolderItem() : FDoc.child(QStringLiteral("Unsaved Work"));
}

QList<fw::FolderItem> TavroApp::KeepUnsavedWork() {
    // A question or alert on the way (a value refused as it is taken in)
    // would wait for nobody.
    const fw::NothingAsked nothingAsked;
    QList<fw::FolderItem> kept;
    QList<KeptWork> listed;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const fw::FolderItem folder = KeptWorkFolder();
    for (fw::Window* w : fw::Window::windows()) {
        takeInEdits(w);
        if (!w->hasUnsavedChanges())
            continue;
        const QString title = w->title();
        QString why;
        try {
            const Kept work = documentOf(w);
            if (work.extension.isEmpty())
                continue;
            if (folder.isNull())
                why = QStringLiteral("there is no documents folder");
            else if (!folder.exists())
                folder.createAsFolder();
            fw::FolderItem file = why.isEmpty() ? freshFile(folder, title, stamp, work.extension) : fw::FolderItem();
            bool saved = why.isEmpty() && FileU::SaveData(work.text, QStringLiteral("Tavro Text"), file, work.bom, &why);
            if (!saved && !folder.isNull()) {
                // The name may be what failed (a folder whose path leaves
                // little room, a character the file system cannot hold):
                // the work is not lost for a name.
                const fw::FolderItem plain = freshFile(folder, QStringLiteral("Unsaved"), stamp, work.extension);
                if (plain != file &&
                    FileU::SaveData(work.text, QStringLiteral("Tavro Text"), plain, work.bom, nullptr)) {
                    file = plain;
                    saved = true;
                }
            }
            if (saved) {
                kept.append(file);
                const fw::FolderItem original = DocumentFileOf(w);
                listed.append({file.name(), title, original.isNull() ? QString() : original.nativePath()});
                std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" was kept in %s%s\n", qPrintable(title),
                             qPrintable(file.nativePath()),
                             qPrintable(work.note.isEmpty() ? QString() : QStringLiteral(": ") + work.note));
                continue;
            }
        } catch (const fw::RuntimeException& e) {
            why = e.message();
        } catch (const std::exception& e) {
            // One window's failure (out of memory, say) keeps no other
            // window's work from being kept.
            why = QString::fromUtf8(e.what());
        }
        std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" could not be kept: %s\n", qPrintable(title),
                     qPrintable(why));
        // Named at the next start as not kept, never as kept.
        const fw::FolderItem original = DocumentFileOf(w);
        listed.append({QString(), title, original.isNull() ? QString() : original.nativePath(), false, why});
    }
    if (!listed.isEmpty()) {
        QString why;
        if (!writeKeptList(folder, keptList(folder) + listed, &why))
            std::fprintf(stderr, "Tavro: the list of the work kept could not be written: %s\n", qPrintable(why));
    }
    std::fflush(stderr);
    return kept;
}

fw::Window* TavroApp::TellKeptWork() {
    const fw::FolderItem folder = KeptWorkFolder();
    if (folder.isNull() || !folder.isFolder())
        return nullptr;
    QList<KeptWork> list = keptList(folder);
    QList<KeptWork> untold;
    QList<KeptWork> still;
    for (KeptWork& k : list) {
        // A kept file the user has moved or deleted is nothing to tell of,
        // nor work not kept that was told of already.
        if (k.notKept.isEmpty() ? !folder.child(k.file).exists() : k.told)
            continue;
        if (!k.told)
            untold.append(k);
        k.told = true;
        still.append(k);
    }
    if (untold.isEmpty())
        return nullptr;
    // Told once: the list says so before the notice shows, so that a start
    // that ends while it shows does not tell again.
    if (!writeKeptList(folder, still))
        GeneralU::Log().Flushln(QStringLiteral("The list of the work kept in \"%1\" could not be written.")
                                    .arg(folder.nativePath()), true);
    return KeptWorkNotice::Show(folder, untold);
}

} // namespace tv
