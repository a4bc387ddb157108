#pragma once
// Every file access of the system: folder codes and relative paths, reading
// and saving whole files, renaming and deleting, the save prompt, relative
// folders between files, file identifiers, script includes, preference files,
// pictures and MIME types.
//
// Paths are "/"-separated names walked from a start folder, one child at a
// time. A name that is "", "." or ".." or holds a separator ends the walk with
// nothing, and the item reached must lie inside the start folder once symbolic
// links are resolved, so a path from a script, a web request or an include can
// never reach outside its folder.
//
// Folder codes name the program's folders (util/Settings.h), ignoring case:
// "Tavro" AppSettings().FDoc, "App" AppSettings().FResources, "Pref"
// AppSettings().FPref; any other code, "" included, AppSettings().FDoc.
//
// Not found and not possible are results (a null item, "", false, -1);
// errors of the file system (IOException) reach the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "util/FileNote.h"

class QWidget;

namespace tv {
class cText;
}

namespace tv::FileU {

// ----- folders and finding -----------------------------------------------------

fw::FolderItem GetFolder(const QString& code);
// The item when it is an existing folder; a missing item is made a folder when
// `create` (else null); an existing file gives null. A null item raises
// NilObjectException.
fw::FolderItem EnsureDirectory(const fw::FolderItem& item, bool create);
// The existing item the path reaches from the folder; a folder only when
// allowFolder.
fw::FolderItem GetFile(const QString& path, const fw::FolderItem& folder, bool allowFolder);
fw::FolderItem GetFile(const QString& path, const QString& code, bool allowFolder);
// The item the path names inside the folder, which need not exist; the folders
// on the way are made. An existing folder at the end only when allowFolder.
fw::FolderItem MakeFolderItem(const QString& path, const fw::FolderItem& folder, bool allowFolder);
fw::FolderItem MakeFolderItem(const QString& path, const QString& code, bool allowFolder);
bool FolderItemExists(const fw::FolderItem& item, bool isFolder);
bool FolderItemExists(const QString& path, const fw::FolderItem& folder, bool isFolder);
bool FolderItemExists(const QString& path, const QString& code, bool isFolder);
// The item of a "file:" URL path, as GetPath(item, true) writes it.
fw::FolderItem GetFolderFromURL(const QString& url);
// For a symbolic link, the item it points to; any other item as it is, and
// so a link that a write may not follow (fw::writtenPath: another user's,
// in a folder every user may write).
fw::FolderItem Resolve(const fw::FolderItem& item);
// True when the item is a symbolic link.
bool IsAlias(const fw::FolderItem& item);
// Where a symbolic link leads, link after link, as a write through it lands:
// the last item, which need not be there (the file a link to nothing would
// make); the item itself when it is no link; null for links that go round
// in a loop.
fw::FolderItem LinkEnd(const fw::FolderItem& item);
// True when the item, symbolic links resolved, lies inside the root folder (or
// is it). A missing item counts by the folder that would hold it.
bool IsInside(const fw::FolderItem& item, const fw::FolderItem& root);
// The item's path below the root folder as IsInside sees it ("a/b.txt",
// links resolved), "" for the root itself; none when it is not inside.
std::optional<QString> PathInside(const fw::FolderItem& item, const fw::FolderItem& root);
// Where the path leads from the folder, walked as GetFile and MakeFolderItem
// walk it: the item itself when it exists, else its first missing step,
// inside whose folder MakeFolderItem would make the rest. Nothing is made.
// Null for a walk that names nothing ("", ".", "..", a separator). Whether
// that place lies inside a folder, every link resolved, is IsInside's to tell
// (false for a dangling link).
fw::FolderItem Destination(const QString& path, const fw::FolderItem& folder);

// ----- reading -------------------------------------------------------------------

// The whole file as UTF-8 with one leading byte-order mark removed; "" for a
// null or missing item, a folder, or a file that cannot be opened.
QString GetFileData(const fw::FolderItem& item);
QString GetFileData(const QString& path, const fw::FolderItem& folder);
QString GetFileData(const QString& path, const QString& code);
// A settings file of the folder (the preferences' "server", "recentmenu") as
// GetFileData reads it. One that is no regular file (a named pipe would stop
// the start-up), is larger than kMaxSettingsBytes or cannot be read is passed
// over with a line in the log: "" as for a missing one. Main thread only.
inline constexpr qint64 kMaxSettingsBytes = qint64(16) << 20;
QString GetSettingsData(const QString& name, const fw::FolderItem& folder);
// A text source of the file the path reaches; nil when there is none. With
// the empty code the documents folder is tried first, then the application's.
fw::Ref<cText> GetFileText(const QString& path, const fw::FolderItem& folder);
fw::Ref<cText> GetFileText(const QString& path, const QString& code);
// Reads a regular file (a link is followed) of at most `limit` bytes into
// `bytes`; false with a message in words for anything else: a folder, a
// pipe, a device, a file too large or unreadable. Nothing is read before
// the checks, so a pipe or a device never blocks the reader.
bool ReadFileLimited(const fw::FolderItem& file, qint64 limit, QByteArray& bytes, QString& message);
// The open-file dialog, every file allowed; nil when cancelled.
fw::Ref<cText> OpenTextFile();
fw::Ref<cText> OpenTextFile(const fw::FolderItem& item);
// The open-file dialog; the native path of the chosen file with every ":"
// made "/", from its first "/" on; "" when cancelled.
QString OpenUnixPath();

// ----- writing, renaming and deleting -------------------------------------------------

// Writes the text's UTF-8 bytes (after a byte-order mark when `bom`) into the
// file, atomically: the old content stays whole until the new one is complete.
// False for a null item, a folder, or a file whose folder is missing. fileType
// names the kind of file for the caller and plays no part in writing. A
// failed save puts the reason in words into `why` when given (the system's
// words: "No space left on device", "Read-only file system", "Permission
// denied"), for the caller's alert. A saved file's note goes to `written`
// when given, for the holder whose own save this is (a window's); nothing
// else notes it.
bool SaveData(const QString& text, const QString& fileType, const fw::FolderItem& item, bool bom,
              QString* why = nullptr, FileNote* written = nullptr);
// The same for a text already encoded (a text file kept in the encoding it
// was read in): the bytes are written as they are, after the UTF-8 mark when
// `bom`.
bool SaveBytes(const QByteArray& bytes, const fw::FolderItem& item, bool bom, QString* why = nullptr,
               FileNote* written = nullptr);
// The same for a text made a piece at a time and never held whole (a long
// document kept at the end of a session): `write` is called once and hands
// each piece in order to the function it is given; each is written as its
// UTF-8 bytes as it comes. The note of what was written goes to `written`
// when given, as SaveData takes it.
using TextPieces = std::function<void(const std::function<void(QStringView)>& put)>;
bool SaveDataInPieces(const TextPieces& write, const fw::FolderItem& item, bool bom, QString* why = nullptr,
                      FileNote* written = nullptr);
bool SaveData(const QString& text, const QString& fileType, const QString& path,
              const fw::FolderItem& folder, bool bom, QString* why = nullptr);
bool SaveData(const QString& text, const QString& fileType, const QString& path, const QString& code,
              bool bom, QString* why = nullptr);
// The dialog form: makes every line end CR LF ("Windows"), LF ("Unix") or CR
// (anything else), asks for the file, and writes it; false when cancelled.
bool SaveData(const QString& text, const QString& fileType, const QString& defaultName, bool bom,
              const QString& lineEnds);
// Appends the text to the file the path makes from the code's folder; false,
// writing nothing, when the text holds half of a character.
bool AppendText(const QString& text, const QString& path, const QString& code);
void DeleteFile(const fw::FolderItem& item);
void DeleteFile(const QString& path, const fw::FolderItem& folder);
void DeleteFile(const QString& path, const QString& code);
void RenameFile(const fw::FolderItem& item, const QString& newName);
void RenameFile(const QString& path, const fw::FolderItem& folder, const QString& newName);
void RenameFile(const QString& path, const QString& code, const QString& newName);
// Deletes the files, links and empty folders of the folder created more than
// `seconds` ago (a folder with content is left alone) and returns how many;
// -1 when the folder is null or not a folder.
int DeleteOldFiles(const fw::FolderItem& folder, double seconds);
// What DeleteOldFiles would delete, last item first; nothing for a null item
// or one that is not a folder.
QList<fw::FolderItem> OldFiles(const fw::FolderItem& folder, double seconds);

// ----- names and paths -------------------------------------------------------------------

// Appends to `names` the names less `ending` of the files with that ending
// (ignoring case) in the folder the path reaches; names starting with "." are
// skipped, and with `seen` a name already there (ignoring case). True when
// this call appended a name.
bool GetFileNames(const fw::FolderItem& folder, const QString& path, const QString& ending,
                  QStringList& names, const fw::Ref<fw::Dictionary>& seen);
// The name cut before its first ".".
QString StripExtension(const QString& name);
// The last "."-separated part of the item's name; "" without a ".".
QString Extension(const fw::FolderItem& item);
// The item's URL path (asURL) or native path.
QString GetPath(const fw::FolderItem& item, bool asURL);
// Where a file made from a window's document (a print to PDF, an exported
// picture) is proposed: "<title>.<extension>" beside the document's file
// when it has one whose folder is there, else in the user's Documents
// folder. A title is a name, never a path into another folder ("/" becomes
// "-"); an empty one is "Untitled".
fw::FolderItem ProposedFile(QString title, const fw::FolderItem& file, const QString& extension);

// ----- relative paths, URLs and folder trees ------------------------------------------

// The folder of `file` relative to the folder of `base`, on their URLs: ".."
// per level up, then folder names ("" in the same folder, and without base).
QString RelativePath(const fw::FolderItem& file, const fw::FolderItem& base);
// The same on two "/"-separated texts (segments compared ignoring case).
QString RelativePath(const QString& path, const QString& basePath);
// The relative text applied to the base's URL: each leading ".." drops one
// segment of the base (the first its file name). "" when the text climbs above
// the base's root, so that nothing is found.
QString RelativePathURL(const QString& relative, const fw::FolderItem& base);
QString RelativePathURL(const QString& relative, const QString& baseURL);
// A script-relative name: "/x" from the roots, "x" from the folder of the
// current script; the extension is added unless the path already ends with it.
QString GetAbsRelPath(const QString& name, const QString& current, const QString& extension);
// Appends prefix + the relative path of every folder below `folder`, depth
// first, skipping names that begin with `skip` (ignoring case). A path the
// list already holds (from another root) is not appended again, but the
// folders below it are merged in. A link that leads back to a folder being
// listed is not entered again, and a link that leads out of the folder is
// not listed.
void GetSubPaths(QStringList& paths, const fw::FolderItem& folder, const QString& skip,
                 const QString& prefix);
// Appends prefix + the relative path of every folder below the folder the
// path reaches from the root ("" for the root itself); links that lead out of
// the root, or back to a folder being listed, are left out.
void GetSubFolders(QStringList& paths, const fw::FolderItem& root, const QString& path,
                   const QString& prefix);
// Appends every folder of the folder's parent (the folder itself included).
void GetParallelDirectories(const fw::FolderItem& folder, QList<fw::FolderItem>& folders);
// The text source of the first file found for the path under the roots, in
// root order; when none holds it, the path without its innermost folder is
// tried, and so on down to the bare name. Nil when nothing is found.
fw::Ref<cText> OpenTextFile(const QString& path, const QList<fw::FolderItem>& roots);

// ----- script includes --------------------------------------------------------------------

// Expands the "#INCLUDE name" directives (any letter case, anywhere in a line)
// of a script's text, recursively, appending to `pieces` the runs of text in
// source order and to `names` the script each comes from; joined, the pieces
// are the source to compile, and each directive's line stays an empty line of
// its own file. "" on success; "cannot find #INCLUDE <path>" for a file not
// found under the roots; a text that names the scripts when they include each
// other in a cycle. With `files`, each file read for a directive is added
// to it, once however often it is included.
QString ExpandIncludes(const QString& name, const QString& text, qsizetype start,
                       const QList<fw::FolderItem>& roots, QStringList& names, QStringList& pieces,
                       QList<fw::FolderItem>* files = nullptr);

// ----- preference files ---------------------------------------------------------------------

// The preference file read as a text source (empty when missing).
fw::Ref<cText> PrefGet(const QString& name);
// Writes the preference file `name` (one name, in AppSettings().FPref) atomically.
void PrefSave(const QString& name, const QString& text, bool bom);

// ----- file identifiers ------------------------------------------------------------------
// One line of five blank-separated fields: the file's URL, its folder relative
// to the base's folder, its length, creation and modification times (seconds
// since 1904 local, whole numbers). Resolved at the URL, then at the relative
// place next to the base, then by length and creation time in the two folder
// trees, with one budget of folder entries.

// Length, creation and modification times.
QString GetIDInfo(const fw::FolderItem& file);
// The identifier of the file relative to the base (which may be null), with
// the file's name (decoded) and extension (not decoded).
QString GetFID(const fw::FolderItem& file, const fw::FolderItem& base, QString& name, QString& extension);
QString GetFID(const fw::FolderItem& file, const fw::FolderItem& base);
// The same, its file looked at through fw::sys (by the thread's child under
// a fw::CallsAside, so that a disk that stops answering holds that child):
// "" where nothing is there.
QString GetFIDLooked(const fw::FolderItem& file, const fw::FolderItem& base);
// The name in field 1, still percent-encoded, without its extension.
QString GetNameFromFID(const QString& identifier);
// The file an identifier names, or null; when found the identifier is rebuilt
// for where the file is now.
fw::FolderItem GetFolderItemFromFID(QString& identifier, const fw::FolderItem& base);
// The tree search: the first file below `folder` (depth first, links and the
// excluded folder skipped) with this length and creation time.
fw::FolderItem FindFile(const fw::FolderItem& folder, const fw::FolderItem& excluded, std::uint64_t length,
                        double creation, double modification, std::int64_t& budget);
// The climbing search: the folder of `start`, then each folder above it.
fw::FolderItem FindFile(const fw::FolderItem& start, std::uint64_t length, double creation,
                        double modification, std::int64_t budget);
// Called with each folder a search by length and creation time lists (tests
// count them: a search of many identifiers lists a folder once), on the
// thread that searches: a collection's search runs on a worker of the disk,
// so what it counts is counted atomically.
inline std::function<void(const fw::FolderItem&)> gFolderSearched;
// The files of a collection's identifiers (base: the collection file), one
// per identifier in its order: missing ones are looked for by name beside
// folders where the user found one, then asked for, and stay null when not
// found; once a chooser was cancelled, the next missing one first asks
// whether to skip the rest. `changed` tells that the identifiers should be
// saved again: one was renewed, or a missing one found; one still missing
// keeps its identifier and changes nothing. The folders searched are each
// read once for the whole list. The looks run on a worker of the disk
// under the box whose line is `what` (fw::DiskWorker, once a Scope and a
// wait maker make them go off the main thread), every call made by its
// child, in stretches between the questions, which the main thread asks;
// the bar tells how far the list is. Nothing once stopped.
std::optional<QList<fw::FolderItem>> GetFilesFromFIDs(const QString& what, const QStringList& identifiers,
                                                      const fw::FolderItem& base, bool& changed);
// The same under a box of its own line; empty once stopped.
QList<fw::FolderItem> GetFilesFromFIDs(const QStringList& identifiers, const fw::FolderItem& base,
                                       bool& changed);
// Opens a stored link. Web addresses (http, https) and mail addresses go to
// the desktop; a file identifier is resolved (and rewritten) and the file
// opened: grids and nets in this program, the program's other documents by
// the desktop; anything else only after the user agrees. False only for a
// file that cannot be found.
bool OpenURL(QString& link, const fw::FolderItem& base);
// What hands an address to the desktop; tests replace it.
inline std::function<bool(const QUrl&)> gDesktopOpener;
// Hands the address to the desktop (through gDesktopOpener when set); true
// when the desktop took it.
bool OpenWithDesktop(const QUrl& url);
// Why nothing showed an address: no program for it was found, or one was
// found (or the desktop's opener itself) but could not be started; `tried`
// says in words what was tried ("“/usr/bin/xdg-open”, which tried the
// browsers installed here: x-www-browser"), empty when nothing is known.
struct NotOpened {
    enum class Kind { NoneFound, NotStarted };
    Kind kind = Kind::NoneFound;
    QString tried;
};
// The same, telling the caller when nothing could show it: `notOpened` runs
// at once when the desktop refuses the address, or later, when the desktop's
// opener (xdg-open) has ended with an error, as it does at once when no
// program takes such addresses and nothing shows at all. Handing the address
// over blindly would leave a click that does nothing without a word.
void OpenWithDesktop(const QUrl& url, const std::function<void(const NotOpened&)>& notOpened);
// The words of an alert for an address nothing showed: `program` names
// what shows such addresses ("file manager"), `what` the page or folder
// ("the folder “…”"), `where` how to reach it another way. None found: "No
// file manager was found on this computer to show the folder “…”. <where>";
// found but not started: "A file manager could not be started to show the
// folder “…”. Tried: <tried>. <where>".
QString NotOpenedText(const NotOpened& why, const QString& program, const QString& what, const QString& where);
// OpenWithDesktop with an alert in words when nothing could show it:
// `heading` ("The folder could not be opened."), then NotOpenedText.
void OpenOrSay(const QUrl& url, const QString& heading, const QString& program, const QString& what,
               const QString& where);
// OpenOrSay for a page meant for the browser: `what` names it ("the grid's
// page"); the alert gives its address, or its file's path for a file, and
// then `note` when there is one (how long the address serves).
void OpenInBrowserOrSay(const QUrl& url, const QString& what, const QString& note = {});

// ----- pictures, MIME types and Base64 --------------------------------------------------------

// The most a picture file read whole may hold.
inline constexpr qint64 kMaxPictureFileBytes = qint64(256) << 20;
// The picture the bytes hold, its format told by its content, within the
// limits of QImageReader; a null image for bytes that decode to none.
QImage ImageFromBytes(const QByteArray& bytes);
// A picture file read whole: what names it, its bytes and their picture.
struct PictureRead {
    fw::FolderItem file;   // null: nothing to read
    QString identifier;
    QByteArray bytes;
    QImage picture;   // null: not a regular file, unreadable, too large or no picture
};
// Reads picture files in one job, on a worker under the box whose line is
// `what` with Stop where the file layer works off this thread
// (fw::DiskWorker::Scope), here otherwise. For each of `count` pictures,
// `find` names the file and its identifier, looking at the disk through
// fw::looks; the file is read through fw::sys (by the worker's child, so
// that a disk that stops answering holds that child, never the windows nor
// the program's end), only a regular file (a named pipe would hold the
// read) and at most kMaxPictureFileBytes, and its picture decoded from the
// bytes. In their order; nothing once stopped (`find` must then hold
// nothing of the caller's by reference).
std::optional<std::vector<PictureRead>> ReadPictures(const QString& what, qsizetype count,
                                                     std::function<PictureRead(qsizetype)> find);
// The name of a picture's read, with which ReadPictures calls
// fw::DiskWorker::beforeWorkForTests on the worker before each read.
QString PictureReadName();
// The picture the file holds; a null image for a null, missing or undecodable file.
QImage OpenImageFile(const fw::FolderItem& file);
// The same, read as ReadPictures reads (a box "Reading \u201Cname\u201D\u2026");
// when a picture is had, `identifier` becomes the file's identifier
// relative to `base`, followed by a TAB and the file in Base64 when
// `embed`. A null image once stopped.
QImage OpenImageFile(const fw::FolderItem& file, const fw::FolderItem& base, QString& identifier, bool embed);
// The same for a file the user chooses (nothing when cancelled), read on a
// worker under the box with Stop.
QImage OpenImageFile(const fw::FolderItem& base, QString& identifier, bool embed);
// The file's bytes in Base64 on one line; "" for a null file.
QString GetBase64(const fw::FolderItem& file);
// "image/jpeg", "image/png", "image/gif", "image/emf" by the last
// "."-separated part of the name (ignoring case); "" for any other.
QString GetMimeType(const fw::FolderItem& file);
// The same for the first blank-separated word of a picture identifier.
QString GetMimeType(const QString& identifier);
QString GetMimeTypeStr(const QString& extension);

// ----- files changed by another program ----------------------------------------------

// What one holder of a file noted of it (FileNote) is in util/FileNote.h.

// The note of `bytes` read from `file` or written to it (`bom`: the
// byte-order mark written before them); null for a null file.
FileNote NoteBytes(const fw::FolderItem& file, const QByteArray& bytes, bool bom = false);
// True when `note` is of this file and the file there now holds other bytes
// than the noted ones (another program, a synchronised folder or a second
// machine wrote it, or another part of this program did). The size tells at
// once when it differs; an equal size has the bytes compared by their digest,
// as the times cannot tell: a touch or a copy of the same bytes gives a new
// time and no change, and a change within the same second on a file system
// that keeps whole seconds, or with its old time put back, keeps the time. A
// note of another file, a file gone since or one that is no regular file is
// no change: writing it loses nothing of anybody's.
bool ChangedSince(const FileNote& note, const fw::FolderItem& file);
// The note of bytes of that size and digest read from `file` or written to
// it, with whether the file is there now and the file system its folder
// lies on.
FileNote NoteOf(const fw::FolderItem& file, qint64 size, const QByteArray& digest);
// The note of the bytes the file holds now: null when no regular file is
// there, with an empty digest (which matches no bytes) when they cannot be
// read whole.
FileNote NoteOfFile(const fw::FolderItem& file);

enum class Overwrite { Replace, SaveAs, Cancel };
// The box's line while a file is looked at before a window's Save writes it
// (whether it is gone, moved, or changed by another program).
QString LookingBeforeSaveInWords(const fw::FolderItem& file);
// Runs `look` at the file on its disk, on a worker under the box with Stop
// where the file layer works off the main thread (fw::DiskWorker, a
// window's Save): true once it answered. Stopped in its box, the save is
// given up, said in an alert over `window`; `look` then goes on alone and
// must hold nothing of the caller's by reference.
bool LookedAtBeforeSave(const fw::FolderItem& file, QWidget* window, std::function<void()> look);
// Says in an alert over `window` that a save of the file was given up, a
// look of its before the write stopped in its box as the disk did not
// answer: nothing was written, the window keeps its changes.
void SaySaveLookStopped(const fw::FolderItem& file, QWidget* window);
// The file system the folder `folder` lies on, in words: its kind, what is
// mounted and where ("fuse.sshfs “ann@far:/share” mounted at
// “/mnt/share”"); "" when it cannot be told.
QString FileSystemOf(const QString& folder);
// Asked by a window's Save (through OwnFileSave) before it writes its own
// file, with `noted` what the window noted of it: Replace (go on) unless
// the file noted there is gone, or its folder now lies on another file
// system than when noted (a device and words of another); then the question
// "Make "x" anew?", naming the file, its folder and both file systems, with
// Save There, Save As… and Cancel. Nobody to ask answers Cancel: the work
// is not written where nobody expects it.
Overwrite AskBeforeNewFile(const fw::FolderItem& file, const FileNote& noted, QWidget* window);
// What became of the place noted: the file gone, its folder on another file
// system (whose words are in `fileSystem`). Found on the file's disk.
struct PlaceNow {
    bool gone = false;
    bool moved = false;
    QString fileSystem;
    bool noLongerWhereNoted() const { return gone || moved; }
};
PlaceNow PlaceSinceNoted(const fw::FolderItem& file, const FileNote& noted);
// The same question on the place found already (on a worker, as a disk that
// may not answer is looked at): it touches no disk.
Overwrite AskBeforeNewFile(const fw::FolderItem& file, const FileNote& noted, const PlaceNow& now, QWidget* window);
// Whether AskBeforeNewFile would ask.
bool NoLongerWhereNoted(const fw::FolderItem& file, const FileNote& noted);
// What the first question says the change came after: the open (or the
// holder's last save), a question open at the time, or a Replace already
// answered.
enum class ChangeSeen { SinceOpened, WhileAsked, SinceReplaceAgreed };
// Asked by a window's Save before it writes over its own file (through
// OwnFileSave, util/OwnFileSave.h, which asks it again under the file's
// hold as it writes), with `asked` the note of the bytes the save may write
// over (what the window noted of the file, at first): Replace when the file
// holds them; otherwise the question ""x" was changed by another program
// since it was opened. Replace it?" with Replace, Save As… and Cancel over
// the window. Replace is decided again on the bytes when it comes: a write
// that came while the question was open is asked about in its turn (""x"
// was changed again…"), as the user agreed to write over the change they
// were asked about only; `asked` becomes the note of the bytes agreed to at
// each Replace. Cancel writes nothing and keeps the file as the other
// program left it; with nobody to ask (no dialogs installed, work for
// nobody at the screen) the answer is Cancel too, so that nothing of the
// other program's is lost unseen, and so it is after a Stop in the box of
// its look at the bytes (LookedAtBeforeSave).
Overwrite AskBeforeOverwrite(const fw::FolderItem& file, FileNote& asked, ChangeSeen seen, QWidget* window);

// ----- the save prompt --------------------------------------------------------------------

// "The <kind> has changed" / "Do you want to save "<name>"?" over the window,
// through the shared dialogs in use: 1 save, 2 don't save, 0 cancel (also
// left in GeneralU::gConfirm).
int ShowSave(const QString& kind, const QString& name, QWidget* window);
int ShowSaveDialog(const QString& heading, const QString& message, QWidget* window);

} // namespace tv::FileU
