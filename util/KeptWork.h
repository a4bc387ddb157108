#pragma once
// What the program kept of the unsaved work when it ended without asking (a
// SIGTERM at the session's end, a lost display): the list "Kept work.txt"
// beside the kept files in "<documents>/Tavrola/Unsaved Work", so that a
// kept file says where its window's document came from and the next start
// can tell the user once. One line per kept file, four fields apart by tabs:
//
//   <kept file's name> TAB <window's title> TAB <original file's path> TAB <new|told>
//
// The original's path is empty for a window without a file; "new" until the
// next start has told the user, "told" after. The work of a window that
// could not be kept is listed too, so that the user is told it was not: its
// kept name is empty and a fifth field says why ("its document came out
// empty"). A tab, a line end or a
// backslash in a field is written \t, \n, \r or \\, so that any path stays
// one field. A line that is no entry (too few fields, a kept name that is
// no plain file name) is passed over: the list is read to tell the user,
// never to find what to write.
//
//   QList<tv::KeptWork> list = tv::KeptWork::FromListText(text);
//   list.append({name, title, original});   // new, not told yet
//   text = tv::KeptWork::ListText(list);
#include <QList>
#include <QString>

namespace tv {

struct KeptWork {
    QString file;       // the kept file's name in the folder
    QString title;      // the title of the window it was kept from
    QString original;   // the native path of the window's own file; "" for none
    bool told = false;  // the next start has told the user
    QString notKept{};  // why the work could not be kept ("" when kept); `file` is "" then

    bool operator==(const KeptWork&) const = default;

    // "Kept work.txt".
    static QString ListFileName();
    // The list's text, every line ended by LF.
    static QString ListText(const QList<KeptWork>& list);
    // The entries of a list's text (LF or CR LF line ends).
    static QList<KeptWork> FromListText(const QString& text);
};

} // namespace tv
