/*
 * Checks that a SQLite mail sink leaves the disk as it found it unless a run is committed. A run
 * goes Open, Begin, Send, then Commit or Rollback, or it ends when the sink goes out of scope. The
 * results are read from outside the sink, by looking for the file or by querying it through
 * mailtest::sqlite.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "MailKit.h"
#include "tools/mail/MailSink.h"

namespace {

const tv::MailRecord kRecord{QStringLiteral("Ann"), QStringLiteral("2024-01-01"), QStringLiteral("one"),
                             QStringLiteral("From: Ann"), QStringLiteral("body\n"), QStringLiteral("Mon, 1 Jan 2024")};

// A store that failed or was given up left an empty file, or one with an
// empty table, where the user had asked for a new one.
TEST(SQLiteMailSink, ARunNotCommittedLeavesNoFileItMade) {
    QTemporaryDir dir;
    const QString rolledBack = dir.filePath(QStringLiteral("rolled.sqlite"));
    {
        tv::SQLiteMailSink sink;
        ASSERT_TRUE(sink.Open(rolledBack));
        ASSERT_TRUE(sink.Begin());
        ASSERT_TRUE(sink.Send(kRecord));
        sink.Rollback();
        // Looked up while the sink is still alive, so Rollback itself has to remove the file, not
        // the destructor.
        EXPECT_FALSE(QFileInfo::exists(rolledBack));
    }
    const QString abandoned = dir.filePath(QStringLiteral("abandoned.sqlite"));
    {
        tv::SQLiteMailSink sink;
        ASSERT_TRUE(sink.Open(abandoned));
        // No Commit and no Rollback follow: the end of the scope alone must undo the run, journal
        // included.
        ASSERT_TRUE(sink.Begin());
    }
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_FALSE(QFileInfo::exists(abandoned + QStringLiteral("-journal")));

    const QString kept = dir.filePath(QStringLiteral("kept.sqlite"));
    {
        tv::SQLiteMailSink sink;
        ASSERT_TRUE(sink.Open(kept));
        ASSERT_TRUE(sink.Begin());
        ASSERT_TRUE(sink.Send(kRecord));
        ASSERT_TRUE(sink.Commit());
    }
    EXPECT_EQ(mailtest::sqlite(kept, QStringLiteral("select subject from mailbox")), QStringLiteral("one"));
}

TEST(SQLiteMailSink, AFileThatWasThereStaysAsItWasWhenARunIsRolledBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.sqlite"));
    // The file holds a table but no mailbox table, so the run has to make one inside its own
    // transaction.
    mailtest::sqlite(path, QStringLiteral("create table notes (t text); insert into notes values ('mine')"));
    {
        tv::SQLiteMailSink sink;
        ASSERT_TRUE(sink.Open(path));
        ASSERT_TRUE(sink.Begin());
        ASSERT_TRUE(sink.Send(kRecord));
        sink.Rollback();
    }
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select t from notes")), QStringLiteral("mine"));
    // The table made for the run went with it.
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select count(*) from sqlite_master where name = 'mailbox'")),
              QStringLiteral("0"));

    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    }
    tv::SQLiteMailSink sink;
    EXPECT_FALSE(sink.Open(text));
    EXPECT_FALSE(sink.ErrorMessage().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(text));
    // Open makes no missing folders, so a failed path leaves nothing behind.
    EXPECT_FALSE(sink.Open(dir.filePath(QStringLiteral("no/such/folder.sqlite"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

} // namespace
