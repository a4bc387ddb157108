#pragma once
// The imports of the mail analysis window, without its widgets: a folder of
// message pages (0000.html, 0001.html, … up to the first missing number)
// and the messages of a mailbox, both into table "items". Both write one
// line per message to a stream and report the running count.
//
//   tv::OStream out;
//   auto r = tv::MailImport::AddPages(folder, db, out, [](std::int64_t n) { showCount(n); });
//   // out: one line per page, "TOTAL=2", two empty lines; r.refused after a refused page
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

namespace fw {
class Database;
class FolderItem;
} // namespace fw

namespace tv {

class OStream;
class cText;

namespace MailImport {

// The largest message page and mailbox that are read.
inline constexpr qint64 kMaxPageBytes = qint64(16) << 20;
inline constexpr qint64 kMaxMailboxBytes = qint64(512) << 20;

struct Result {
    std::int64_t count = 0;
    // The import stopped: a page could not be read, the database refused a
    // record, or the text is no mailbox (an import of a mailbox then stored
    // none of its records); `message` says why.
    bool refused = false;
    QString message;
};

using Progress = std::function<void(std::int64_t count)>;


// Imports the pages of the folder into "items" of the database, each
// committed on its own, and writes each record's line, then "TOTAL=" with
// the count and two empty lines, and flushes the stream. A database without
// "items" is given it before the first page is stored, with a line saying so.
Result AddPages(const fw::FolderItem& folder, fw::Database& db, OStream& out, const Progress& progress);

// Imports the records of the mailbox text into "items", all in one
// transaction: every record is stored or, when the database refuses one or
// the text is no mailbox, none (count 0, `refused` and the reason). The text
// is taken apart from its cursor by cText::NextMBoxItem: a record begins at
// each "From " that stands at the text's start or after an empty line, its
// header runs to the next empty line (a record without one ends the
// mailbox) - not by the mailbox reader's rule, which also asks for a
// "Message-Id: " line. Writes the decoded subject, " {", the record's first
// line and "}" per record, then the total as AddPages does. Each record's
// UID is the source, "#" and its number from 0000 (MailItem::FromMailboxRecord).
// A database without "items" is given it inside the same transaction. Once
// stored, a line before the total says how many, where, and by which rule
// the mailbox was split.
Result AddMailbox(cText& mailbox, const QString& source, fw::Database& db, OStream& out, const Progress& progress);

// Makes a new mail database at `path`: an SQLite file holding an empty
// table "items", which the imports store into. It is built under a
// temporary name in the same folder and given the name only when whole, and
// never in place of a file that is there by then: false, with the reason in
// words, and nothing left behind, when it cannot be made.
bool MakeStore(const QString& path, QString& why);

// The value after the first `label` in the text (ignoring case), up to the
// next line end or the text's end; "" without the label. Not trimmed.
QString FieldAfter(const QString& text, const QString& label, const QString& lineEnd);
// Where `what` first stands in the text at or after `from`, ignoring case:
// what QStringView::indexOf with Qt::CaseInsensitive answers, found sooner
// for the labels and markers of mail, whose first character is plain ASCII:
// only the places where that character (or a character outside ASCII)
// stands are compared, and a first character that is no letter is found by
// the exact search.
qsizetype IndexIgnoringCase(QStringView text, QStringView what, qsizetype from = 0);

} // namespace MailImport
} // namespace tv
