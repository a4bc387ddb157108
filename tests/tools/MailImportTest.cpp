/*
 * Runs the mail imports on real files and SQLite databases in temporary folders, and checks the
 * returned result, the report text and the stored rows against each other. A page import takes
 * numbered files from a folder until one is absent or refused; a mailbox import splits one text
 * into records and stores them whole or not at all. Rows are read back with the separate sqlite3
 * program, which sees just what was committed. Further tests cover limited file reading, the
 * making of a store, the search that ignores case and the cutting of field values.
 */
#include <sys/stat.h>

#include <stdexcept>

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include "MailKit.h"
#include "support/TimeZoneScope.h"
#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "util/cText.h"
#include "tools/mail/MailImport.h"
#include "util/FileU.h"

namespace {

using mailtest::FlushedText;

// A temporary folder with the paths of a page folder and a database in it; neither is created
// here. The order of the members matters: dir is declared first because the other two are
// initialized from it, and it is destroyed last. Tests declare their database after the fixture,
// so it is closed before the folder is removed.
struct ImportFixture {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("lists"));
    QString dbPath = dir.filePath(QStringLiteral("mail.sqlite"));

    // The number is padded to four digits, so page(3) writes 0003.html. Without a second argument
    // the page has the default fields of mailtest::Page.
    void page(int n, const mailtest::Page& p = {}) {
        tvtest::writeFile(folder, QStringLiteral("%1.html").arg(n, 4, 10, QLatin1Char('0')), mailtest::pageBytes(p));
    }
};

TEST(MailImportTest, PagesAreImportedInNumberOrderUpToTheFirstGap) {
    ImportFixture f;
    f.page(0);
    mailtest::Page second;
    second.subject = QStringLiteral("second");
    f.page(1, second);
    // Page 2 is left out, so page 3 must not be reached although its file exists.
    f.page(3);
    // The table is made beforehand, since an import that has to make it writes a line about that
    // first, which would shift the lines counted below.
    mailtest::sqlite(f.dbPath, mailtest::kItemsTable);
    fw::Database db;
    ASSERT_TRUE(db.connect(f.dbPath));
    FlushedText out;
    std::vector<std::int64_t> counts;
    const auto r = tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out,
                                            [&](std::int64_t n) { counts.push_back(n); });
    EXPECT_EQ(r.count, 2);
    EXPECT_FALSE(r.refused);
    // The callback gets the running count after a page, not the page number: pages 0 and 1 report
    // 1 and 2.
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2}));
    // The UID is the folder's name, # and the four-digit page number, and the source is the
    // folder's name alone.
    EXPECT_EQ(mailtest::sqlite(f.dbPath, QStringLiteral("select UID, type, source from items order by rowid")),
              QStringLiteral("lists#0000|email|lists\nlists#0001|email|lists"));
    const QStringList lines = out.text.split(QLatin1Char('\n'));
    // Two record lines, the total, and three empty strings, because the report ends with "TOTAL=2"
    // and three line ends. The assertion stops the test here if lines are missing, before they are
    // indexed.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lists#0000 Ann Smith")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\"second\" ")));
    EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("TOTAL=2"), QString(), QString(), QString()}));
}

TEST(MailImportTest, ARefusedOrUnreadablePageEndsTheImport) {
    ImportFixture f;
    f.page(0);
    f.page(1);
    {
        // A view named "items": the table cannot be made, so the first page
        // is refused, with the reason.
        const QString blocked = f.dir.filePath(QStringLiteral("blocked.sqlite"));
        mailtest::sqlite(blocked, QStringLiteral("create view items as select 1 as x"));
        fw::Database db;
        ASSERT_TRUE(db.connect(blocked));
        FlushedText out;
        const auto r = tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out, {});
        EXPECT_EQ(r.count, 0);
        EXPECT_TRUE(r.refused);
        // Just the start is compared, as what follows the colon is the reason why the table could
        // not be made.
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("blocked.sqlite has no table items, and it could not be made: ")))
            << r.message.toStdString();
        // The same message goes to the report, ahead of the total, so the user sees it as well as
        // the caller.
        EXPECT_TRUE(out.text.startsWith(r.message + QStringLiteral("\nTOTAL=0\n"))) << out.text.toStdString();
    }
    // Page 1 a named pipe: refused before reading, so nothing waits for a writer.
    QFile::remove(f.folder + QStringLiteral("/0001.html"));
    // Opening a pipe for reading blocks until a writer opens it, so an import that opened this
    // file before checking its kind would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(f.folder + QStringLiteral("/0001.html")).constData(), 0600), 0);
    mailtest::sqlite(f.dbPath, mailtest::kItemsTable);
    fw::Database db;
    ASSERT_TRUE(db.connect(f.dbPath));
    FlushedText out;
    const auto r = tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out, {});
    // The count and the refusal are independent: page 0 stays counted although page 1 ended the
    // run. A mailbox import differs, as a refusal there brings the count to 0.
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.message, QStringLiteral("0001.html is not a regular file."));
    EXPECT_TRUE(out.text.contains(QStringLiteral("0001.html is not a regular file.\nTOTAL=1\n")));
}

TEST(MailImportTest, AFailureStillFlushesWhatWasWritten) {
    ImportFixture f;
    f.page(0);
    f.page(1);
    mailtest::sqlite(f.dbPath, mailtest::kItemsTable);
    fw::Database db;
    ASSERT_TRUE(db.connect(f.dbPath));
    FlushedText out;
    // The callback throws after page 0, so page 1 is never listed. The total of 1 below shows that
    // the page was counted before the callback ran, and that the total is written even while the
    // exception passes through.
    EXPECT_THROW(tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out,
                                          [](std::int64_t) { throw std::runtime_error("window gone"); }),
                 std::runtime_error);
    EXPECT_TRUE(out.text.startsWith(QStringLiteral("lists#0000 "))) << out.text.toStdString();
    EXPECT_TRUE(out.text.endsWith(QStringLiteral("TOTAL=1\n\n\n")));
    // FlushedText moves its text out of the stream's buffer in Flush(), so an empty buffer here
    // means that nothing written was left behind.
    EXPECT_TRUE(out.GetString(false).isEmpty());
}

TEST(MailImportTest, FilesAreReadOnlyWhenRegularAndSmallEnough) {
    QTemporaryDir dir;
    const QString small = tvtest::writeFile(dir.path(), QStringLiteral("small.txt"), "12345");
    QByteArray bytes;
    QString message;
    // The limit is inclusive: 5 bytes pass with a limit of 5 and are refused with a limit of 4.
    EXPECT_TRUE(tv::FileU::ReadFileLimited(fw::FolderItem::fromNativePath(small), 5, bytes, message));
    EXPECT_EQ(bytes, QByteArray("12345"));
    EXPECT_FALSE(tv::FileU::ReadFileLimited(fw::FolderItem::fromNativePath(small), 4, bytes, message));
    // The message gives the limit in whole MiB, so the 4 bytes of this test show as 0.
    EXPECT_EQ(message, QStringLiteral("small.txt is larger than 0 MiB."));
    // /dev/zero never ends, so it has to be refused by its kind; the message tells this apart from
    // a refusal by size.
    EXPECT_FALSE(tv::FileU::ReadFileLimited(fw::FolderItem::fromNativePath(QStringLiteral("/dev/zero")),
                                                 tv::MailImport::kMaxMailboxBytes, bytes, message));
    EXPECT_EQ(message, QStringLiteral("zero is not a regular file."));
    // A link to a device is followed, and refused the same way.
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    EXPECT_FALSE(tv::FileU::ReadFileLimited(fw::FolderItem::fromNativePath(link), 100, bytes, message));
    // The message names the link as it was given, not the device it leads to.
    EXPECT_EQ(message, QStringLiteral("link is not a regular file."));
    // A file that says it is empty (of /proc) is read to its end, and what
    // it holds past the cap refuses it as a file that is too large.
    const fw::FolderItem status = fw::FolderItem::fromNativePath(QStringLiteral("/proc/self/status"));
    // The size reported for this file is 0, so neither a size check nor a buffer of the reported
    // size is enough: the limit has to be applied to the bytes as they are read.
    ASSERT_TRUE(tv::FileU::ReadFileLimited(status, tv::MailImport::kMaxMailboxBytes, bytes, message));
    EXPECT_TRUE(bytes.startsWith("Name:")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(tv::FileU::ReadFileLimited(status, 10, bytes, message));
    EXPECT_EQ(message, QStringLiteral("status is larger than 0 MiB."));
    // The call before filled bytes with the whole file. A refused read must empty it, or a caller
    // could take old or partial content for the file's.
    EXPECT_TRUE(bytes.isEmpty());
}

// Imports the mailbox into a new database; the lines written.
QStringList listed(const QByteArray& mailbox, std::int64_t* count = nullptr) {
    QTemporaryDir dir;
    fw::Database db;
    // EXPECT is used because ASSERT returns without a value, which a function with a result cannot
    // do.
    EXPECT_TRUE(db.connect(dir.filePath(QStringLiteral("mail.sqlite"))));
    // With the table in place, the report starts at the first record line, which the callers rely
    // on when they compare by position.
    EXPECT_TRUE(db.execute(mailtest::kItemsTable));
    tv::cText text(mailbox);
    FlushedText out;
    // The name "box" must match the one written out in stored().
    const auto r = tv::MailImport::AddMailbox(text, QStringLiteral("box"), db, out, {});
    if (count)
        *count = r.count;
    return out.text.split(QLatin1Char('\n'));
}

// The line before the total once the records of "box" are stored: how many,
// where, and by which rule the mailbox was split.
QString stored(const char* count) {
    // The caller passes number and noun together, "1 message" or "3 messages", so the singular is
    // checked too.
    return QString::fromLatin1(count) +
           QStringLiteral(" of box stored in table items of mail.sqlite: a message begins at every \"From \" line "
                          "that starts the file or follows an empty line, whether its header holds a "
                          "\"Message-Id: \" line or not.");
}

TEST(MailImportTest, AMailboxIsListedOneLinePerMessage) {
    std::int64_t count = 0;
    const QStringList lines = listed(mailtest::threeMessages(), &count);
    // The first body holds a line "From the start of a line inside a body". It follows a line of
    // text, not an empty one, so it begins no record and the count is 3, not 4.
    EXPECT_EQ(count, 3);
    // Three record lines, the line about storing, the total, and three empty strings from the line
    // ends after the total.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("one {From ann@example.org Mon Jan  1 12:00:00 2024}"));
    EXPECT_EQ(lines[1], QStringLiteral("two {From bob@example.org Tue Jan  2 12:00:00 2024}"));
    EXPECT_EQ(lines[2], QStringLiteral("three {From cid@example.org Wed Jan  3 12:00:00 2024}"));
    EXPECT_EQ(lines[3], stored("3 messages"));
    EXPECT_EQ(lines[4], QStringLiteral("TOTAL=3"));

    const struct {
        const char* name;
        QByteArray mailbox;
        // The lines the report must begin with; what follows them is not compared. Without a
        // subject the line starts with a blank, as in " {From a x}". The subject is what follows
        // the first "Subject: " found, even inside a longer label, hence "old" and not "three". A
        // last "From " record whose header is not closed by an empty line is not counted.
        QStringList first;
    } rows[] = {
        {"no subject", "From a x\nTo: b\n\nbody\n", {QStringLiteral(" {From a x}"), stored("1 message"), QStringLiteral("TOTAL=1")}},
        {"a longer label first", "From a x\nX-Original-Subject: old\nSubject: three\n\nbody\n",
         {QStringLiteral("old {From a x}"), stored("1 message"), QStringLiteral("TOTAL=1")}},
        {"an empty body", "From a x\nSubject: s1\n\nFrom b y\nSubject: s2\n\nbody\n",
         {QStringLiteral("s1 {From a x}"), QStringLiteral("s2 {From b y}"), stored("2 messages"), QStringLiteral("TOTAL=2")}},
        {"CR LF line ends", "From a x\r\nSubject: s1\r\n\r\nbody\r\n\r\nFrom b y\r\nSubject: s2\r\n\r\nbody\r\n",
         {QStringLiteral("s1 {From a x}"), QStringLiteral("s2 {From b y}"), stored("2 messages"), QStringLiteral("TOTAL=2")}},
        {"not a mailbox", "Hello\n\nFrom a x\n\n", {QStringLiteral("TOTAL=0")}},
        {"no blank line after the last header", "From a x\nSubject: s\n\nbody\n\nFrom b y\nSubject: t\n",
         {QStringLiteral("s {From a x}"), stored("1 message"), QStringLiteral("TOTAL=1")}},
        {"a From line of a body with no empty line after it",
         "From a x\nSubject: s\n\nbody\n\nFrom what I hear, it moved.\n",
         {QStringLiteral("s {From a x}"), stored("1 message"), QStringLiteral("TOTAL=1")}},
        // Any "From " after an empty line begins a record, a Message-Id or not.
        {"a From line of a body after an empty line",
         "From a x\nSubject: s\n\nbody\n\nFrom what I hear, it moved.\n\nmore\n",
         {QStringLiteral("s {From a x}"), QStringLiteral(" {From what I hear, it moved.}"), stored("2 messages"), QStringLiteral("TOTAL=2")}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(listed(r.mailbox).mid(0, r.first.size()), r.first);
    }

    // The two mail windows split by different rules on purpose: this one by
    // its "From " records, the Mailbox Reader by Message-Id headers (which
    // reads this file, having none, as one message). Here the body's line
    // "From what I hear" begins a record of its own.
    EXPECT_EQ(listed(mailtest::fixtureBytes(QStringLiteral("no-message-id.mbox"))).mid(0, 6),
              (QStringList{QStringLiteral("one {From ann@example.org Mon Jan  1 12:00:00 2024}"),
                           QStringLiteral(" {From what I hear, the meeting moved.}"),
                           QStringLiteral("two {From bob@example.org Tue Jan  2 12:00:00 2024}"),
                           QStringLiteral("three {From cid@example.org Wed Jan  3 12:00:00 2024}"),
                           stored("4 messages"), QStringLiteral("TOTAL=4")}));
}

// The listed messages are the stored ones, one row each of "items"; a
// database that refuses one keeps none, and a text that is no mailbox stores
// nothing, both with the reason.
TEST(MailImportTest, AMailboxIsStoredWholeOrNotAtAll) {
    // The calendar days below are those of UTC.
    const tvtest::TimeZoneScope utc("UTC");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail.sqlite"));
    mailtest::sqlite(path, mailtest::kItemsTable);
    fw::Database db;
    ASSERT_TRUE(db.connect(path));
    // Builds a new text for each call, so one import cannot change the input of the next, while
    // the database is shared and keeps its rows between the calls.
    const auto import = [&](const QByteArray& bytes, FlushedText& out) {
        tv::cText text(bytes);
        return tv::MailImport::AddMailbox(text, QStringLiteral("box.mbox"), db, out, {});
    };
    FlushedText out;
    EXPECT_EQ(import(mailtest::threeMessages(), out).count, 3);
    // Row 2 is the second message, but its UID ends in 0001 because records are numbered from 0.
    // The date is cut to its day, while sent keeps the header's value in full.
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select UID, type, source, date, author, email, topic, sent, ID, "
                                                    "origauthor from items where rowid = 2")),
              QStringLiteral("box.mbox#0001|email|box.mbox|2024-01-02|Bob <bob@example.org>|bob@example.org|two|"
                             "Tue, 2 Jan 2024 12:00:00 +0000|<2@example.org>|Bob <bob@example.org>"));
    // The body as the record holds it, up to the empty line before the next.
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select content from items where rowid = 2")),
              QStringLiteral("\n \n>\n--cut-here\nreal text\n> quoted"));

    // The trigger lets the first message in and aborts on the second, so the failure comes with
    // one insert already done. The sqlite3 program can change the file here only because the
    // import before has ended its transaction.
    mailtest::sqlite(path, QStringLiteral("create trigger no before insert on items when new.topic = 'two' "
                                          "begin select raise(abort, 'no second'); end"));
    FlushedText refused;
    const auto r = import(mailtest::threeMessages(), refused);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.message.contains(QStringLiteral("no second"))) << r.message.toStdString();
    EXPECT_TRUE(refused.text.contains(QStringLiteral("No message was stored: "))) << refused.text.toStdString();
    EXPECT_TRUE(refused.text.contains(QStringLiteral("TOTAL=0")));
    // Still the 3 rows of the first import. A count of 4 would mean that the first message of the
    // refused import had been kept.
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select count(*) from items")), QStringLiteral("3"));

    FlushedText none;
    const auto notMail = import("Subject: x\n\nbody\n", none);
    EXPECT_TRUE(notMail.refused);
    EXPECT_EQ(notMail.message, QStringLiteral("box.mbox is not a mailbox: it does not begin with a line \"From \"."));
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select count(*) from items")), QStringLiteral("3"));
}

// A store without "items" is given it by the import that stores into it, and
// only then: a folder without page 0 and a text that is no mailbox leave the
// file as it was.
TEST(MailImportTest, TheItemsTableIsMadeOnlyByAnImportThatStores) {
    ImportFixture f;
    mailtest::sqlite(f.dbPath, QStringLiteral("create table notes (line text)"));
    fw::Database db;
    ASSERT_TRUE(db.connect(f.dbPath));
    // Lists the names in the schema as the sqlite3 program sees them, so a table made but not
    // committed would not show.
    const auto tables = [&] {
        return mailtest::sqlite(f.dbPath, QStringLiteral("select group_concat(name) from sqlite_master"));
    };
    FlushedText out;
    // No page was written, so the import ends at page 0 with nothing to store. It must not make
    // the table on the way.
    EXPECT_EQ(tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out, {}).count, 0);
    tv::cText notMail(QByteArray("Subject: x\n\nbody\n"));
    EXPECT_TRUE(tv::MailImport::AddMailbox(notMail, QStringLiteral("box"), db, out, {}).refused);
    EXPECT_EQ(tables(), QStringLiteral("notes"));
    EXPECT_FALSE(out.text.contains(QStringLiteral("Table items made"))) << out.text.toStdString();

    f.page(0);
    // FlushedText appends at each flush, so the text of the imports above has to go before the
    // start of this one's report is checked.
    out.text.clear();
    EXPECT_EQ(tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out, {}).count, 1);
    EXPECT_EQ(tables(), QStringLiteral("notes,items"));
    EXPECT_TRUE(out.text.startsWith(QStringLiteral("Table items made in mail.sqlite.\nlists#0000 "))) << out.text.toStdString();
}

TEST(MailImportTest, ANewStoreIsMadeWholeOrNotAtAll) {
    ImportFixture f;
    const QString notes = tvtest::writeFile(f.dir.path(), QStringLiteral("notes.txt"), "kept as written\n");
    const struct {
        const char* name;
        QString path;
        // For a refusal, the message expected. The rows depend on their order: the first makes
        // mail.sqlite, the second asks for the same path and must find it taken.
        QString why;   // "" when the store is made
    } rows[] = {
        {"a new name", f.dbPath, QString()},
        {"the name of the store just made", f.dbPath, QStringLiteral("mail.sqlite is there already.")},
        {"the name of a text file", notes, QStringLiteral("notes.txt is there already.")},
        {"a folder that is a file", notes + QStringLiteral("/in.sqlite"),
         QStringLiteral("The folder of in.sqlite, %1, does not exist.").arg(QDir::toNativeSeparators(notes))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new string for each row, so a message left by the row before cannot pass for this
        // one's.
        QString why;
        EXPECT_EQ(tv::MailImport::MakeStore(row.path, why), row.why.isEmpty());
        EXPECT_EQ(why, row.why);
        // Nothing is left beside the files: no temporary name, no journal.
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("mail.sqlite"), QStringLiteral("notes.txt")}));
    }
    // Checked after all rows, so it also shows that the refused second call left the first store
    // as it was.
    EXPECT_EQ(mailtest::sqlite(f.dbPath, QStringLiteral("select group_concat(name) from sqlite_master")), QStringLiteral("items"));
    EXPECT_EQ(mailtest::sqlite(f.dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("0"));
    EXPECT_EQ(mailtest::fileBytes(notes), QByteArray("kept as written\n"));

    // The imports store into it at once.
    fw::Database db;
    ASSERT_TRUE(db.connect(f.dbPath));
    f.page(0);
    FlushedText out;
    EXPECT_EQ(tv::MailImport::AddPages(fw::FolderItem::fromNativePath(f.folder), db, out, {}).count, 1);
    // MakeStore already made the table, so the import has none to make and says nothing of it.
    EXPECT_FALSE(out.text.contains(QStringLiteral("Table items made"))) << out.text.toStdString();
}

TEST(MailImportTest, TheSearchIgnoringCaseFindsWhatQtFinds) {
    // Letters in either case, the long s and the Kelvin sign (which fold to
    // s and k), a first character that is no letter, one outside ASCII,
    // starts before, at and past the end, and an empty search.
    const QString longS = QString(QChar(0x017F)), kelvin = QString(QChar(0x212A));
    const struct {
        QString text, what;
        // Follows Qt's rules for a start: -1 counts from the end, so in "abc" it begins at index 2
        // and finds "C" there; 3 and 9 leave nothing to search and give -1. In the first text the
        // search finds index 2 from 0, but index 13 from 3, as the first match then lies behind
        // the start.
        qsizetype from;
    } rows[] = {
        {QStringLiteral("a\nSUBJECT: x\nsubject: y"), QStringLiteral("Subject: "), 0},
        {QStringLiteral("a\nSUBJECT: x\nsubject: y"), QStringLiteral("Subject: "), 3},
        {QStringLiteral("Su") + longS + QStringLiteral("pect ") + longS + QStringLiteral("ubject: "),
         QStringLiteral("subject: "), 0},
        {kelvin + QStringLiteral("ind") + QStringLiteral(" kind"), QStringLiteral("KIND"), 0},
        {QStringLiteral("x\nfrom a\n\nFROM b\nFrom c"), QStringLiteral("\nFrom "), 0},
        {QStringLiteral("x\nfrom a\n\nFROM b\nFrom c"), QStringLiteral("\nFrom "), 2},
        {QStringLiteral("x\nfro"), QStringLiteral("\nFrom "), 0},
        {QStringLiteral("caf") + QString(QChar(0xC9)) + QStringLiteral(" caf") + QString(QChar(0xE9)),
         QString(QChar(0xE9)), 0},
        {QStringLiteral("abc"), QStringLiteral("c"), 3},
        {QStringLiteral("abc"), QStringLiteral("c"), 9},
        {QStringLiteral("abc"), QStringLiteral("C"), -1},
        {QStringLiteral("abc"), QString(), 1},
        {QString(), QStringLiteral("a"), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE((r.text + QStringLiteral(" / ") + r.what).toStdString());
        // Qt's own search is the reference, so no index is written out in the rows. Any
        // difference, in how letters fold or in how a start is treated, fails the row.
        EXPECT_EQ(tv::MailImport::IndexIgnoringCase(r.text, r.what, r.from),
                  QStringView(r.text).indexOf(r.what, r.from, Qt::CaseInsensitive));
    }
}

TEST(MailImportTest, FieldValuesRunToTheLineEnd) {
    // The line end is an argument of FieldAfter; these texts separate their lines with a carriage
    // return alone.
    const QString cr = QStringLiteral("\r");
    // The label is found whatever its case, and the value stops before the line end, so "z" is not
    // part of it.
    EXPECT_EQ(tv::MailImport::FieldAfter(QStringLiteral("a\rSubject: x y\rz"), QStringLiteral("subject: "), cr),
              QStringLiteral("x y"));
    // A label with nothing after it gives the same empty value as a missing label, the last case
    // below, so callers cannot tell the two apart by comparing.
    EXPECT_EQ(tv::MailImport::FieldAfter(QStringLiteral("a\rSubject: "), QStringLiteral("Subject: "), cr), QString());
    // Without a line end the value runs to the end of the text.
    EXPECT_EQ(tv::MailImport::FieldAfter(QStringLiteral("a\rSubject: last"), QStringLiteral("Subject: "), cr),
              QStringLiteral("last"));
    EXPECT_EQ(tv::MailImport::FieldAfter(QStringLiteral("none"), QStringLiteral("Subject: "), cr), QString());
}

} // namespace
