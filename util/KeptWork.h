#pragma once
// What the program kept of the unsaved work when it ended without asking (a
// SIGTERM at the session's end, a lost display): the list "Kept work.txt"
// beside the kept files in "<documents>/Tavrola/Unsaved Work", so that a
// kept file says where its window's document came from and the next start
// can tell the user once. One line per window, four or five fields apart by
// tabs:
//
//   <kept file> TAB <window's title> TAB <original file's path> TAB <new|told|own> [TAB <why not kept> [TAB <owner>]]
//
// The kept file is a name in the list's folder, or the absolute path of a
// file kept elsewhere (beside the window's own file, where no folder of kept
// work could be written); it is empty for work that could not be kept
// anywhere, whose fifth field then says why. The original's path is empty
// for a window without a file; "new" until the next start has told the
// user, "told" after. The owner names the program that wrote the line,
// so that a program can tell the copies of one still running (which holds
// its owner's lock, util/KeptWorkStore.cpp) from those of one that ended;
// a line without one is of a program that ended. "own" names a file the
// user saved into the folder: theirs, no keep, never told of nor taken for
// a keep cut short. A line of four fields (the
// lists of earlier versions) is work that was kept. A tab, a line end or a backslash in a field is
// written \t, \n, \r or \\, so that any path stays one field. A line that
// is no entry (too few fields, a kept name that is neither a plain file name
// nor an absolute path, no kept file and no reason) is passed over: the list
// is read to tell the user, never to find what to write.
//
//   QList<tv::KeptWork> list = tv::KeptWork::FromListText(text);
//   list.append({name, title, original});   // new, not told yet
//   list.append({"", title, original, false, "No space left on device"});   // not kept
//   text = tv::KeptWork::ListText(list);
#include <QList>
#include <QString>

namespace tv {

struct KeptWork {
    QString file;       // the kept file's name in the folder
    QString title;      // the title of the window it was kept from, as its title bar showed it ("Untitled (3)")
    QString original;   // the native path of the window's own file; "" for none
    bool told = false;  // the next start has told the user
    QString why{};      // why the work could not be kept; "" for work kept
    QString owner{};    // the program that wrote the line; "" for one that ended long ago
    bool own = false;   // a file the user saved here, not a keep

    bool operator==(const KeptWork&) const = default;
    // The same window's work, told or not.
    bool sameWork(const KeptWork& other) const {
        return file == other.file && title == other.title && original == other.original && why == other.why;
    }
    bool kept() const { return !file.isEmpty(); }

    // "Kept work.txt".
    static QString ListFileName();
    // The list's text, every line ended by LF.
    static QString ListText(const QList<KeptWork>& list);
    // The entries of a list's text (LF or CR LF line ends).
    static QList<KeptWork> FromListText(const QString& text);
};

} // namespace tv
