// Opening documents by kind: every way of opening a file ends here, reads it
// whole into a cText and hands it to the opener of its kind.
#include "app/App.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "app/WindowEditLocks.h"
#include "collection/GridsFile.h"
#include "collection/ui/GridsOpeners.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/DocumentOpenProgress.h"
#include "document/ui/FWindow.h"
#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FileHandles.h"
#include "framework/core/FolderItem.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/core/UnfinishedWrite.h"
#include "framework/gui/Application.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/FileChooser.h"
#include "framework/gui/Keys.h"
#include "framework/gui/QuestionStaysUp.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "script/FSWindow.h"
#include "util/Openers.h"
#include "text/TextFileForm.h"
#include "util/cText.h"
#include "text/ui/TextWindow.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/KeptWorkStore.h"
#include "util/GeneralU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

fw::Window* callOpener(OpenerKind kind, cText& text, std::int64_t mode) {
    const Opener& opener = Openers::Get(kind);
    return opener ? opener(text, mode) : nullptr;
}

// The file a window shows as its own document and what its holder noted of
// it; a null item and no note for none.
struct ShownDocument {
    fw::FolderItem file;
    const FileU::FileNote* note = nullptr;
};
ShownDocument documentOf(fw::Window* w) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return {text->txt()->itsFile, &text->txt()->itsFileNote};
    if (auto* doc = dynamic_cast<FWindow*>(w))
        return {doc->ftc()->itsFile, &doc->ftc()->itsFileNote};
    if (auto* script = dynamic_cast<FSWindow*>(w))
        return {script->ftc()->itsFile, &script->ftc()->itsFileNote};
    if (auto* grids = dynamic_cast<GridsWindow*>(w))
        return {grids->mFile, &grids->mFileNote};
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        Map& map = *net->itsMapCanvas().itsMap;
        return {map.itsFile, &map.itsFileNote};
    }
    if (GridWindow* g = GridWindow::OfWindow(w))
        return {g->Document()->itsFile(), &g->Document()->mFileNote};
    return {};
}

fw::FolderItem documentFileOf(fw::Window* w) { return documentOf(w).file; }

// How long a look at the windows' files waits for their disks: with the
// keep's wait for the locks (250 ms) that may follow in the same event,
// the main thread is held less than the half second the program's watch
// reports as a hold.
constexpr int kWindowFilesAnswerMs = 150;

// Where a file is, or is to be made: its real path, or for one not made yet
// (a window's of a link to nothing) its folder's real path and its name, so
// that two ways to one file compare alike; "" for neither.
QString placeOf(const fw::FolderItem& file) {
    if (const QString path = fw::looks::canonical(file.nativePath()); !path.isEmpty())
        return path;
    const QString folder = fw::looks::canonical(file.parent().nativePath());
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file.name();
}

// The windows that show files as their own documents, and the places of
// those files as far as they were found within a moment: the files lie on
// disks that may not answer, and are looked at on a worker where the file
// layer works off the main thread, a window whose file's disk did not
// answer by then being taken for one on another disk than the file looked
// for, whose disk answered.
struct WindowPlaces {
    QList<QPointer<fw::Window>> windows;
    QStringList places;   // of the first windows, in their order
};
WindowPlaces windowPlaces() {
    WindowPlaces found;
    QList<fw::FolderItem> files;
    for (fw::Window* w : fw::Window::windows())
        if (const fw::FolderItem shown = documentFileOf(w); !shown.isNull()) {
            found.windows << w;
            files << shown;
        }
    struct Places {
        std::mutex lock;
        QStringList found;
    };
    auto places = std::make_shared<Places>();
    const auto look = [places, files] {
        // Made by a child: a disk that holds a look holds that child, never
        // the program's end.
        const fw::CallsAside aside;
        for (const fw::FolderItem& shown : files) {
            const QString place = placeOf(shown);
            const std::lock_guard<std::mutex> guard(places->lock);
            places->found << place;
        }
    };
    if (fw::DiskWorker::offThisThread())
        (void)fw::DiskWorker::runWithin(kWindowFilesAnswerMs, look);
    else
        look();
    const std::lock_guard<std::mutex> guard(places->lock);
    found.places = places->found;
    return found;
}

// Which of the windows' places is `place`: its index, or -1 ("" is none).
qsizetype indexOfPlace(const QStringList& places, const QString& place) {
    return place.isEmpty() ? -1 : places.indexOf(place);
}

// The window of that index that is still open, or null.
fw::Window* windowAt(const WindowPlaces& shown, qsizetype index) {
    return index < 0 || index >= shown.windows.size() ? nullptr : shown.windows[index].data();
}

// The open window that shows the file already, or null. The places of the
// files are found following their links: the chosen file's on a worker
// under the box with Stop where the file layer works off the main thread (a
// Save As's chooser; stopped: none is found), the windows' own within a
// moment (windowPlaces).
fw::Window* windowShowing(const fw::FolderItem& file) {
    auto place = std::make_shared<QString>();
    if (!fw::DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(file.name()),
                             [place, file] {
                                 const fw::CallsAside aside;
                                 *place = placeOf(file);
                             }) ||
        place->isEmpty())
        return nullptr;
    const WindowPlaces shown = windowPlaces();
    return windowAt(shown, indexOfPlace(shown.places, *place));
}

// A text of a kind whose opener refused it with a reason: the user reads the
// reason and that the text opens as plain text, before the plain text window
// is the only window that appears.
fw::Window* openOrSay(const cText& text, const QString& kind, const std::function<fw::Window*(QString*)>& open) {
    QString whyNot;
    fw::Window* opened = open(&whyNot);
    if (!opened && !whyNot.isEmpty())
        Openers::SayOpensAsText(text, kind, whyNot);
    return opened;
}

// The kind an empty file promised by its name ("grid", "grid collection",
// "net"); "" for a file that is not empty or promised none of these.
QString kindPromisedByEmptyFile(const cText& text) {
    if (text.file.isNull() || !text.RawBytes().isEmpty() || !text.GetData().isEmpty())
        return {};
    const QString name = text.file.name();
    const struct {
        const FileType& type;
        const char* kind;
    } kinds[] = {{FileTypes::TavroGrid(), "grid"}, {FileTypes::TavroGrids(), "grid collection"},
                 {FileTypes::TavroNet(), "net"}};
    for (const auto& k : kinds)
        if (name.endsWith(k.type.Extension, Qt::CaseInsensitive))
            return QString::fromLatin1(k.kind);
    return {};
}

// Bytes that no text holds: a NUL among the first 8000, as in pictures,
// archives and programs. An RTF file is text whatever bytes its binary
// picture data ("\bin") carries.
bool isBinary(cText& text) {
    const QByteArray& bytes = text.RawBytes();
    if (text.GetType() == cText::kRTF && FtcRtfReader::isRTF(bytes))
        return false;
    return bytes.left(8000).contains('\0');
}

// Whether the file's name gives it the kind of the extension (without its
// dot), as the sniffing of kinds reads it.
bool namedAs(const fw::FolderItem& item, const char* extension) {
    return fw::sameText(FileU::Extension(item), QLatin1String(extension));
}

// The most that is read of a file by the kind its name gives. A name of no
// kind may hold any kind (a grid of another program's layout, a net under
// another name): it is read up to the largest of their caps, and a plain
// text read so is held to the text window's cap after.
qint64 readCapOf(const fw::FolderItem& item) {
    if (namedAs(item, "tavrodoc"))
        return FWindow::maxDocumentFileBytes();
    if (namedAs(item, "tavroscript"))
        return FSWindow::kMaxScriptFileBytes;
    if (namedAs(item, "tnet"))
        return Map::kMaxFileBytes;
    if (namedAs(item, "rtf"))
        return FtcRtfReader::kMaxFileBytes;
    if (namedAs(item, "tgrid"))
        return Grid::kMaxFileBytes;
    if (namedAs(item, "tgrids"))
        return GridsFile::kMaxFileBytes;
    // A text may hold any kind (a table of grids is often named .txt): it is
    // judged by its content, and shown as plain text only within that cap.
    return std::max({FWindow::maxDocumentFileBytes(), FSWindow::kMaxScriptFileBytes, Map::kMaxFileBytes,
                     FtcRtfReader::kMaxFileBytes, Grid::kMaxFileBytes, GridsFile::kMaxFileBytes});
}

// Why a file is too large for the reader of the kind its name gives, by
// its size as looked at before any of it is read; "" when it is not (or
// the kind's cap is the read's own, as for grids).
QString tooLargeByName(const fw::FolderItem& item, qint64 size) {
    if (namedAs(item, "tavrodoc") && !FWindow::fitsDocumentReader(size))
        return QStringLiteral("The document is too large to read (%1 bytes; at most %2).")
            .arg(size)
            .arg(FWindow::maxDocumentFileBytes());
    if (namedAs(item, "tavroscript") && size > FSWindow::kMaxScriptFileBytes)
        return QStringLiteral("The script is too large to read (%1 bytes; at most %2).")
            .arg(size)
            .arg(FSWindow::kMaxScriptFileBytes);
    return {};
}

// Whether a folder bears the name of a file of a kind the program opens: it
// is refused as what it is, not opened as a collection of the grids inside.
bool namedAsAFile(const fw::FolderItem& folder) {
    for (const char* extension : {"tgrid", "tgrids", "tnet", "tavrodoc", "tavroscript", "rtf", "txt"})
        if (namedAs(folder, extension))
            return true;
    return false;
}

// Grids, collections and nets read under the progress box of a long open; a
// stop of the user's leaves nothing made and sets `stopped`.
// Gives the heap's free pages back now and once more when what was handed
// to the event loop for deletion is gone.
void giveBackOpensMemory() {
    fw::giveBackFreedMemory();
    fw::giveBackFreedMemorySoon();
}

fw::Window* openWithProgress(const cText& text, bool& stopped, const std::function<fw::Window*()>& open) {
    try {
        const DocumentOpenProgress progress(text.GetFileName(false));
        return open();
    } catch (const WorkStopped&) {
        stopped = true;
        return nullptr;
    }
}

// Why a text read is too large for the reader of its kind, or "".
QString tooLargeForItsKind(cText& text) {
    const qint64 size = text.RawBytes().size();
    const auto refused = [size](const QString& what, qint64 cap) {
        return size <= cap ? QString()
                           : QStringLiteral("The %1 is too large to read (%2 bytes; at most %3).").arg(what).arg(size).arg(cap);
    };
    switch (text.GetType()) {
    case cText::kNet: return refused(QStringLiteral("net"), Map::kMaxFileBytes);
    case cText::kRTF: return refused(QStringLiteral("RTF file"), FtcRtfReader::kMaxFileBytes);
    case cText::kDocument: return refused(QStringLiteral("document"), FWindow::maxDocumentFileBytes());
    case cText::kScript: return refused(QStringLiteral("script"), FSWindow::kMaxScriptFileBytes);
    case cText::kGrid: return refused(QStringLiteral("grid"), Grid::kMaxFileBytes);
    case cText::kCollection: return refused(QStringLiteral("collection"), GridsFile::kMaxFileBytes);
    default: return QString();
    }
}

// Why an open whose disk did not answer was given up.
QString openStoppedInWords() {
    return QStringLiteral("Its disk did not answer, and the open was stopped: nothing was opened. Open it again "
                          "once its disk answers.");
}

// Said in an alert: the open of `file` was given up, its disk not answering.
void sayOpenStopped(const QString& name) {
    GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(name), openStoppedInWords(), nullptr);
}
void sayOpenStopped(const fw::FolderItem& file) { sayOpenStopped(file.name()); }

// Whether anything is at the file's path (a link to nothing counts), looked
// at on a worker under the box with Stop: a disk that has stopped answering
// (a share whose server hangs) holds the worker, never the windows. Stopped:
// none, said in an alert. The look walks the path and opens nothing: a
// device is not touched.
std::optional<bool> somethingAt(const fw::FolderItem& file) {
    const QByteArray path = QFile::encodeName(file.nativePath());
    auto found = std::make_shared<bool>(false);
    bool answered = false;
    {
        const fw::DiskWorker::Scope offThread;
        answered = fw::DiskWorker::run(TavroApp::OpeningInWords(file), [path, found] {
            const fw::CallsAside aside;
            struct stat st {};
            *found = fw::sys::lstat(path.constData(), &st) == 0;
        });
    }
    if (!answered) {
        sayOpenStopped(file);
        return std::nullopt;
    }
    return *found;
}

// Whether a folder opens as a collection of the grids inside: not one named
// as a file of a kind, nor one reached by a link so named.
bool opensAsFolder(const fw::FolderItem& given, const fw::FolderItem& item) {
    return !namedAsAFile(item) && !namedAsAFile(given);
}

// What an open needs to know of its file's disk, looked at in one go on a
// worker (lookBeforeOpen); the main thread decides from it how the file
// opens, or that it does not.
struct OpenLooks {
    bool link = false;
    bool linkFollowed = true;   // a write may follow the link
    QString linkRefused;        // why not, in words
    QString linkTarget;         // what the link says it leads to
    fw::FolderItem item;        // the file opened: where the link leads, or the one given
    bool exists = false;
    bool folder = false;
    qsizetype shownAt = -1;     // among the windows' places: the window showing it
    // Of a link to nothing: the file it would make (null for links that go
    // round), whether that file's folder is there, and the window made of it
    // before.
    fw::FolderItem linkEnd;
    bool linkEndsInAFolder = false;
    qsizetype linkEndShownAt = -1;
    // Of a file the open goes on to read: the saves cut short that were
    // mended, and its size.
    QList<fw::UnfinishedWrite::Repair> repairs;
    qint64 size = 0;
};

// The looks of an open, one after another on the worker: whether the file
// is a link (and one a write may follow), where it leads, what is there
// and whether a window shows it already (among `places`, the windows'),
// and only where the open goes on to read it (no window shows it, it is no
// folder opened as a collection, and `mayGoOn`: there is room for a window,
// the open was not stopped) the mending of saves cut short, the removal of what
// saves left beside it, and its size. `held` (a test's) is called with the
// name of each look before it, as a disk would hold the worker there.
void lookBeforeOpen(const fw::FolderItem& given, const QStringList& places, const std::function<bool()>& mayGoOn,
                    const std::function<void(const QString&)>& held, OpenLooks& looks) {
    const auto next = [&held](const char* look) {
        if (held)
            held(TavroApp::OpenLookName(QString::fromLatin1(look)));
    };
    next("link");
    looks.link = FileU::IsAlias(given);
    if (looks.link) {
        next("where the link leads");
        looks.linkFollowed = !fw::writtenPath(given.nativePath(), looks.linkRefused).isEmpty();
        looks.linkTarget = fw::looks::linkTarget(given.nativePath());
        if (!looks.linkFollowed)
            return;
    }
    looks.item = looks.link ? FileU::Resolve(given) : given;
    next("what it is");
    looks.exists = fw::looks::exists(looks.item.nativePath());
    if (looks.link && !looks.exists) {
        looks.linkEnd = FileU::LinkEnd(given);
        looks.linkEndsInAFolder = !looks.linkEnd.isNull() && fw::looks::isFolder(looks.linkEnd.parent().nativePath());
        if (looks.linkEndsInAFolder)
            looks.linkEndShownAt = indexOfPlace(places, placeOf(looks.linkEnd));
        return;
    }
    looks.shownAt = indexOfPlace(places, placeOf(looks.item));
    looks.folder = fw::looks::isFolder(looks.item.nativePath());
    if (looks.shownAt >= 0 || (looks.folder && opensAsFolder(given, looks.item)) || !mayGoOn())
        return;
    // Asked again before each change: an open stopped while the disk held
    // the worker changes nothing once the disk answers.
    const QString path = looks.item.nativePath();
    next("saves cut short");
    if (!mayGoOn())
        return;
    looks.repairs = fw::UnfinishedWrite::repairOf(path);
    next("what saves left beside it");
    if (!mayGoOn())
        return;
    fw::PrivateFile::removeLeftoversBeside(path);
    next("size");
    looks.size = fw::looks::fileLength(looks.item.nativePath());
}

} // namespace

void TavroApp::InstallDialogFolders() {
    fw::Dialogs::setDefaultFolder(FDoc.nativePath());
    // The choosers' places, the folders visited and how they show a folder.
    fw::FileChooser::setSettingsFile(QDir(FPref.nativePath()).filePath(QStringLiteral("Chooser.json")));
    // A kept file's window proposes the user's own folder, not the folder
    // of kept work (a file saved there would stand among the keeps).
    fw::Dialogs::setDocumentFolder([]() -> QString {
        const fw::FolderItem file = documentFileOf(fw::Window::frontWindow());
        if (file.isNull())
            return QString();
        if (const QString users = KeptWorkStore(App().FDoc).UsersFolderFor(file); !users.isEmpty())
            return users;
        return QFileInfo(file.nativePath()).absolutePath();
    });
}

void TavroApp::Event_OpenDocument(const fw::FolderItem& item) {
    const std::optional<bool> found = item.isNull() ? std::optional<bool>(false) : somethingAt(item);
    if (!found)
        return;
    if (!*found) {
        GeneralU::ShowAlert(QStringLiteral("The file \"%1\" cannot be found").arg(item.name()),
                            QStringLiteral("There is nothing at %1.").arg(item.nativePath()), nullptr);
        return;
    }
    OpenFile(item);
}

namespace {

// The files refused as the process's limit of open files was met, told
// together in one alert at the next turn of the event loop: the files of a
// start (which open one after another in one turn) or of a hand-over are
// not refused one alert each.
QStringList& refusedForWantOfFiles() {
    static QStringList names;
    return names;
}

void tellTheRefusedForWantOfFiles() {
    const QStringList names = std::exchange(refusedForWantOfFiles(), {});
    if (names.isEmpty())
        return;
    if (names.size() == 1) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(names[0]), fw::FileHandles::refusal(), nullptr);
        return;
    }
    const qsizetype shown = std::min<qsizetype>(names.size(), 5);
    QString which = QStringLiteral("\u201C") + names.mid(0, shown).join(QStringLiteral("\u201D, \u201C")) +
                    QStringLiteral("\u201D");
    if (names.size() > shown)
        which += QStringLiteral(" and %1 more").arg(QLocale().toString(qlonglong(names.size() - shown)));
    GeneralU::ShowAlert(QStringLiteral("%1 files cannot be opened").arg(QLocale().toString(qlonglong(names.size()))),
                        fw::FileHandles::refusal() + QStringLiteral(" Not opened: %1.").arg(which), nullptr);
}

void refuseForWantOfFiles(const QStringList& names) {
    if (names.isEmpty())
        return;
    if (refusedForWantOfFiles().isEmpty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), tellTheRefusedForWantOfFiles, Qt::QueuedConnection);
    refusedForWantOfFiles() << names;
}

} // namespace

void TavroApp::RefuseForWantOfFiles(const QStringList& names) { refuseForWantOfFiles(names); }

void TavroApp::DoOpen() {
    // Every document kind or any file. A folder is gone into, as in every
    // file dialog: it becomes a collection through the collection's own
    // command only.
    QList<fw::FileType> types{{QStringLiteral("All Files"), {}}};
    for (const FileType& kind : FileTypes::pAllFileTypes())
        types.append({kind.Name, {kind.Extension.mid(1)}});
    const QString chosen = fw::Dialogs::openFile(types, QStringLiteral("Open"));
    if (!chosen.isEmpty())
        OpenFile(fw::FolderItem::fromNativePath(chosen));
}

fw::Window* TavroApp::WindowShowing(const fw::FolderItem& file) { return windowShowing(file); }

fw::FolderItem TavroApp::DocumentFileOf(fw::Window* w) { return documentFileOf(w); }

bool TavroApp::ShowsReadOnly(fw::Window* w) {
    const ShownDocument shown = documentOf(w);
    return shown.note && shown.note->readOnly && !shown.file.isNull() && shown.note->path == shown.file.nativePath();
}

QString TavroApp::OpeningInWords(const fw::FolderItem& file) { return OpeningInWords(file.name()); }
QString TavroApp::OpeningInWords(const QString& name) {
    return QStringLiteral("Opening \u201C%1\u201D\u2026").arg(name);
}

void TavroApp::SayOpenStopped(const fw::FolderItem& file) { sayOpenStopped(file); }
void TavroApp::SayOpenStopped(const QString& name) { sayOpenStopped(name); }

QString TavroApp::ReadToOpen(const fw::FolderItem& item, cText& text) {
    // Read on a worker under the box with Stop: a disk that stops answering
    // holds the worker, never the windows. What the worker reads is its own,
    // should the open be stopped before it ends.
    struct Read {
        QByteArray bytes;
        QString why;
        bool read = false;
        FileU::FileNote note;
        cText::Decoded decoded;
    };
    auto read = std::make_shared<Read>();
    bool answered = false;
    {
        const fw::DiskWorker::Scope offThread;
        answered = fw::DiskWorker::run(OpeningInWords(item), [read, item, cap = readCapOf(item)] {
            // Read by a child: a disk that holds the read holds that child,
            // never the program's end.
            const fw::CallsAside aside;
            read->read = fw::readRegularFile(item.nativePath(), cap, read->bytes, read->why);
            // The window that shows the text takes this as what it read, so
            // that its Save asks when anybody else wrote the file since
            // (FileU::OwnFileSave).
            if (read->read)
                read->note = FileU::NoteBytes(item, read->bytes);
            // Decoded here too: a large file's decoding would hold the
            // windows as long as a slow disk's read.
            if (read->read)
                read->decoded = cText::Decode(read->bytes);
        });
    }
    if (!answered)
        return openStoppedInWords();
    if (!read->read)
        return QStringLiteral("It cannot be read: %1.").arg(read->why);
    QByteArray bytes = std::exchange(read->bytes, {});
    text.fileNote = read->note;
    // The bytes go with this block: the text holds them from here.
    text.TakeDecoded(bytes, std::exchange(read->decoded, {}));
    text.file = item;
    return {};
}

QString TavroApp::OpenLookName(const QString& look) { return QStringLiteral("The open's look: %1").arg(look); }

void TavroApp::OpenFile(const fw::FolderItem& given, OpenSource source) {
    if (fileOpener) {
        fileOpener(given);
        return;
    }
    if (given.isNull())
        throw fw::NilObjectException(QStringLiteral("OpenFile was given no file"));
    // What the open needs to know of the disk is looked at on a worker,
    // under the box with Stop, in one go: a disk that stops answering holds
    // the worker, never the windows. The windows' files, which may lie on
    // other disks that do not answer, are looked at first, within a moment.
    // Every window of a file holds descriptors, and the display needs some
    // for each window it draws: at the process's limit of open files a new
    // window is refused in words while a reserve is left, before the
    // display is left without one (which hangs it); such an open changes
    // nothing on the disk either.
    const bool room = fw::FileHandles::roomForAWindow();
    auto looks = std::make_shared<OpenLooks>();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    WindowPlaces shown;
    {
        const fw::DiskWorker::Scope offThread;
        shown = windowPlaces();
        if (!fw::DiskWorker::run(OpeningInWords(given),
                                 [given, looks, stopped, room, places = shown.places,
                                  held = fw::DiskWorker::beforeWorkForTests] {
                                     // Made by a child: a disk that holds a look
                                     // holds that child, never the program's end.
                                     const fw::CallsAside aside;
                                     lookBeforeOpen(
                                         given, places, [room, stopped] { return room && !*stopped; }, held, *looks);
                                 })) {
            // What the worker had not begun to change when Stop came it
            // leaves as it is.
            *stopped = true;
            sayOpenStopped(given);
            return;
        }
    }
    // A file named at the start opens before the first window has painted,
    // when the paint pool's threads are made: they are made first, as a
    // large file may leave no room for them after.
    fw::keepPoolThreads();
    // A long open's box counts its delay from here: the read of the file is
    // part of the user's wait.
    const DocumentOpenProgress::OpenStarted started;
    const bool link = looks->link;
    // The window of a link is bound to the file it leads to, and its Save
    // writes there: a link that a write may not follow (another user's, in
    // a folder every user may write) is not opened through.
    if (link && !looks->linkFollowed) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(given.name()),
                            looks->linkRefused + QLatin1Char('.'), nullptr);
        return;
    }
    const fw::FolderItem item = looks->item;
    // A link to nothing is a file to make, as editors make it.
    if (link && !looks->exists) {
        OpenLinkToNothing(given, {looks->linkEnd, looks->linkEndsInAFolder, windowAt(shown, looks->linkEndShownAt)});
        return;
    }
    // A link opens the file it points to; the user is told of it by the name
    // given, and where that leads.
    const auto refuse = [&](const QString& why) {
        QString explanation = why;
        if (link)
            explanation += QStringLiteral(" (\u201C%1\u201D is a link to %2.)").arg(given.name(), looks->linkTarget);
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(given.name()), explanation, nullptr);
    };
    // Only what came up in a window is remembered: a file refused with an
    // alert (or gone) would push files that open out of Open Recent.
    fw::Window* opened = nullptr;
    const auto remember = qScopeGuard([&] {
        if (opened && looks->exists)
            RecentUpdate(item);
    });
    fw::Window* const shownIn = windowAt(shown, looks->shownAt);
    if (!shownIn && !room) {
        refuseForWantOfFiles({given.name()});
        return;
    }
    // A folder named as a file of a kind (or reached by a link so named) is
    // refused below as what it is.
    if (looks->folder && opensAsFolder(given, item)) {
        opened = OpenDirectory(item);
        return;
    }
    // A second window on the same file could overwrite the first one's saves.
    if (fw::Window* w = shownIn) {
        w->showWindow();
        opened = w;
        return;
    }
    // What a save cut short left: its file written half in place was mended
    // on the worker before it is read (and the user is told now), and the
    // new files of saves that never took their place beside it are gone.
    if (!TellRepairs(looks->repairs, OpeningInWords(item))) {
        sayOpenStopped(given);
        return;
    }
    // A file too large for the reader its name gives is refused unread:
    // reading it whole first would hold it all in memory for nothing.
    if (const QString why = tooLargeByName(item, looks->size); !why.isEmpty()) {
        refuse(why);
        return;
    }
    // Another program that holds the file for editing is named before the
    // file is read and its window shows. The question stays up until that
    // window is active, so that the activation goes from it to the window.
    fw::QuestionStaysUp staysUp;
    const WindowEditLocks::Open openAs = WindowEditLocks::AskBeforeOpening(item);
    staysUp.keepNoMore();
    if (openAs == WindowEditLocks::Open::Not)
        return;
    // The window that opens takes the lock of its file (not when read-only).
    const auto keepLocks = qScopeGuard([] { WindowEditLocks::Keep(); });
    try {
        // Only a regular file is read (a named pipe, a device, a socket or a
        // folder under any name is refused unread: the first would hold the
        // program, the others never end), and never past the cap its name's
        // kind has.
        cText text;
        if (looks->exists) {
            if (const QString why = ReadToOpen(item, text); !why.isEmpty()) {
                refuse(why);
                return;
            }
            text.fileNote.readOnly = openAs == WindowEditLocks::Open::ReadOnly;
        }
        // A kind its text shows under another name is held to that kind's
        // cap; the text is refused, not shown as plain text in its place.
        if (const QString why = tooLargeForItsKind(text); !why.isEmpty()) {
            refuse(why);
            return;
        }
        if (isBinary(text)) {
            refuse(QStringLiteral("It is not a text file. Tavro opens grids, collections, nets, "
                                  "documents, scripts and other text files."));
            return;
        }
        opened = OpenItem(text, !fw::Keyboard::asyncShiftKey(), source);
    } catch (const std::bad_alloc&) {
        // Whatever was made of the file went with the exception; its pages
        // go back before the user is told.
        opened = nullptr;
        giveBackOpensMemory();
        refuse(GeneralU::OutOfMemoryReason());
    }
}

fw::Window* TavroApp::OpenDirectory(const fw::FolderItem& folder) {
    if (const FolderOpener& opener = Openers::GetFolder()) {
        fw::Window* w = opener(folder);
        if (w)
            w->showWindow();
        return w;
    }
    GeneralU::ShowAlert(QStringLiteral("The folder \"%1\" cannot be opened").arg(folder.name()),
                        QStringLiteral("Grid collections are not part of this build."), nullptr);
    return nullptr;
}

fw::Window* TavroApp::OpenItem(cText& text, bool byKind, OpenSource source) {
    if (byKind) {
        // An empty file named as a kind says so before it opens as text, as
        // an empty RTF file does.
        const QString promised = kindPromisedByEmptyFile(text);
        if (!promised.isEmpty()) {
            Openers::SayOpensAsText(text, promised, QStringLiteral("The file is empty."));
            return OpenText(text);
        }
        fw::Window* opened = nullptr;
        // What a refused or stopped open made is freed by the time it
        // returns, but the heap keeps its pages: the program would stay as
        // large as the open made it until some window closed.
        const auto giveBack = qScopeGuard([&] {
            if (!opened)
                giveBackOpensMemory();
        });
        bool stopped = false;
        const std::int64_t kind = text.GetType();
        // Of a text read whole into characters the bytes' head is enough
        // from here on; a grid of another program's bytes (Flexi) reads its
        // bytes, and a native grid reads its records from its UTF-8 bytes
        // and lets go of its text instead (or of its bytes when it cannot).
        if (kind == cText::kWebGrid || kind == cText::kCollection || kind == cText::kScript)
            text.ReleaseRawBytes();
        switch (kind) {
        case cText::kOldGrid:
        case cText::kOldGrid2:
        case cText::kWebGrid:
        case cText::kGrid:
        case cText::kInduction:
        case cText::kFlexi:
        case cText::kGPack:
        case cText::kIdioGrid:
        case cText::kIdioGridIni:
        case cText::kGridSuite:
            opened = openWithProgress(text, stopped, [&] { return OpenGrid(text); });
            break;
        case cText::kNet:
            opened = openWithProgress(text, stopped, [&] {
                // The net's linked pictures are read on a worker under the
                // open's box with Stop.
                const fw::DiskWorker::Scope offThread;
                return openOrSay(text, QStringLiteral("net"),
                                 [&](QString* whyNot) { return OpenMap(text, 1, source, whyNot); });
            });
            break;
        case cText::kIntegerData:
            opened = OpenIData(text);
            break;
        case cText::kSpreadsheet:
            opened = OpenGrids(text);
            break;
        case cText::kCollection:
            opened = openWithProgress(text, stopped, [&] { return OpenSocio(text); });
            // A damaged collection was refused with its reason; its text is
            // not shown in its place.
            if (!opened && LastCollectionWasDamaged())
                return nullptr;
            break;
        case cText::kDocument:
        case cText::kRTF:
            opened = openOrSay(text, QStringLiteral("document"),
                               [&](QString* whyNot) { return OpenDoc(text, 1, whyNot); });
            // The user stopped the open: nothing opens in its place.
            if (!opened && LastDocumentOpenWasStopped())
                return nullptr;
            break;
        case cText::kScript:
            opened = openWithProgress(text, stopped, [&] { return OpenScript(text); });
            break;
        default:
            break;
        }
        if (opened)
            return opened;
        // The user stopped the open: nothing opens in its place.
        if (stopped)
            return nullptr;
    }
    return OpenText(text);
}

fw::Window* TavroApp::OpenGrid(cText& text) { return callOpener(OpenerKind::Grid, text, 1); }
fw::Window* TavroApp::OpenGrids(cText& text) { return callOpener(OpenerKind::Grids, text, 1); }
fw::Window* TavroApp::OpenSocio(cText& text) { return callOpener(OpenerKind::Socio, text, 1); }
fw::Window* TavroApp::OpenIData(cText& text) { return callOpener(OpenerKind::IData, text, 1); }
fw::Window* TavroApp::OpenDoc(cText& text, std::int64_t mode, QString* whyNot) {
    lastDocumentOpenStopped_ = false;
    if (const Opener& opener = Openers::Get(OpenerKind::Doc))
        return opener(text, mode);
    const std::int64_t kind = text.GetType();
    if (kind != cText::kDocument && kind != cText::kRTF)
        return nullptr;
    // Made hidden and opened at once: what follows fills an open window,
    // which is shown only once it is filled and placed.
    auto* window = new FWindow;
    FPane* pane = window->ftc();
    if (mode == 1) {
        const QString name = text.GetFileName(true);
        if (!name.isEmpty())
            window->setTitle(name);
        // An RTF file keeps its title but is not the document's file: Save
        // would write document XML into it, and it would be RTF no more.
        if (kind == cText::kDocument) {
            pane->itsFile = text.file;
            pane->itsFileNote = text.fileNote;
            // Opened read-only (the file open in another program): the
            // document takes no typing.
            if (text.fileNote.readOnly)
                pane->setReadOnly(true);
        }
    }
    try {
        const DocumentOpenProgress progress(text.GetFileName(false));
        if (kind == cText::kDocument) {
            // A document under another name was read whole all the same: it
            // is held to the same size before it is parsed.
            if (!FWindow::fitsDocumentReader(text.RawBytes().size()))
                throw fw::UnsupportedFormatException(
                    QStringLiteral("The document is too large to read (%1 bytes; at most %2).")
                        .arg(text.RawBytes().size())
                        .arg(FWindow::maxDocumentFileBytes()));
            pane->setXML(text.GetData());
            window->DoXML();
        } else {
            // RTF is read from the file's bytes, in the encodings it names.
            if (!text.RawBytes().isEmpty())
                pane->setRTF(text.RawBytes());
            else
                pane->setRTF(text.GetData());
            // The file's page margins become the window's, as a document
            // file's do: the views and every save take the window's.
            const auto doc = pane->getDoc();
            pane->XMLMargins(doc->getLeftMargin(), doc->getRightMargin(), doc->getTopMargin(),
                             doc->getBottomMargin());
            pane->XMLPageSize(doc->getPageWidth(), doc->getPageHeight());
        }
    } catch (const WorkStopped&) {
        // Stopped by the user: the half-built document goes whole, and
        // nothing is said, the stop being the user's own.
        delete window;
        lastDocumentOpenStopped_ = true;
        return nullptr;
    } catch (const fw::RuntimeException& e) {
        // A damaged document is not shown as a document, and no hidden
        // window is left behind. Damaged XML also says where the reader
        // stopped (line and column). RTF reads as far as it is readable, so
        // what is refused here is no RTF at all (a ".rtf" file without its
        // header). A caller that opens the plain text instead says so with
        // the reason; otherwise the reason is the alert.
        delete window;
        if (whyNot) {
            *whyNot = e.message();
        } else {
            const QString name = text.GetFileName(false);
            GeneralU::ShowAlert(name.isEmpty() ? QStringLiteral("The document cannot be opened")
                                               : QStringLiteral("\"%1\" cannot be opened as a document").arg(name),
                                e.message(), nullptr);
        }
        return nullptr;
    } catch (...) {
        // Out of memory part-way (or any other failure): the half-built
        // document goes with it, or the hidden window would hold it and
        // answer the next open of its file, marked changed.
        delete window;
        throw;
    }
    // An RTF file cut short reads as far as it goes: the user learns that
    // before seeing the part that was read, as a damaged XML document says
    // where its reader stopped.
    if (kind == cText::kRTF && !pane->getDoc()->readProblems.isEmpty()) {
        const QString name = text.GetFileName(false);
        GeneralU::ShowAlert(name.isEmpty() ? QStringLiteral("The RTF text ended early")
                                           : QStringLiteral("\"%1\" ended early").arg(name),
                            pane->getDoc()->readProblems.join(QLatin1Char(' ')), nullptr);
    }
    // A copy of the styles keeps them and drops the content.
    if (mode == 3)
        pane->deleteAll();
    pane->XChanged = mode == 2 || mode == 3;
    window->showWindow();
    return window;
}

fw::Window* TavroApp::OpenScript(cText& text) {
    if (const Opener& opener = Openers::Get(OpenerKind::Script))
        return opener(text, 1);
    // Made hidden and filled before it shows: a stop of the user's or an
    // open that runs out of memory takes it whole.
    auto window = std::make_unique<FSWindow>();
    const QString name = text.GetFileName(true);
    if (!name.isEmpty())
        window->setTitle(name);
    // The editor's view settings go to the empty window now; applied later
    // they would lay a long text out again after it shows.
    window->ApplyPending();
    FSPane* pane = window->ftc();
    pane->itsFile = text.file;
    pane->itsFileNote = text.fileNote;
    if (text.fileNote.readOnly)
        pane->setReadOnly(true);
    pane->itsFileForm = TextFileForm::Of(text);
    // The window takes the text over, trimmed where it stands: from here
    // the open ends with this window, a stop or a refusal, never as plain
    // text, so the source need not hold it beside the window's own copy.
    // Counts as unchanged: the text as shown is kept as the saved one.
    pane->setTextColouredAsShown(text.TakeText(), [pane] { pane->HoldText(); });
    FSWindow* shown = window.release();
    shown->showWindow();
    return shown;
}

fw::Window* TavroApp::OpenText(cText& text) {
    const Opener& opener = Openers::Get(OpenerKind::Text);
    if (!opener)
        throw fw::UnsupportedFormatException(
            QStringLiteral("No plain text window is available to show \"%1\"").arg(text.GetFileName(false)));
    // A text the window cannot show at once is refused, unless the alert
    // that said why it is no grid or net has said this too.
    const QString tooLarge = Openers::WhyNotPlainText(text);
    if (!tooLarge.isEmpty()) {
        if (!Openers::TakeRefusalSaid(text)) {
            const QString name = text.GetFileName(false);
            GeneralU::ShowAlert(name.isEmpty() ? QStringLiteral("The text cannot be opened")
                                               : QStringLiteral("\"%1\" cannot be opened").arg(name),
                                tooLarge, nullptr);
        }
        return nullptr;
    }
    // A long text goes into its window under the box of a long open; a
    // stop of the user's leaves no window.
    bool stopped = false;
    return openWithProgress(text, stopped, [&] { return opener(text, 1); });
}

} // namespace tv
