// The two mail windows over one store and one mailbox: what the Mailbox
// Reader stored opens in Mail Analysis, each splits a mailbox by its own
// rule, and Mail Analysis stores what it lists and empties what it asks
// about.
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "../MailKit.h"
#include "framework/core/Database.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "support/DialogAnswers.h"
#include "support/OneScreenTest.h"
#include "support/TimeZoneScope.h"
#include "text/ui/EditPane.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"

namespace {

using tv::Experiment;
using tv::MailWindow;

class MailWindowsTogetherTest : public tvtest::OneScreenTest {
protected:
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("store.sqlite"));

    static void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    QString sql(const QString& query) const { return mailtest::sqlite(store, query); }

    // The Mailbox Reader stores the mailbox into the store, through its buttons.
    void readerStores(const QString& mailbox) {
        auto* reader = new MailWindow;
        fw::TestHooks::answerFileDialog(mailbox);
        click(reader->OpenButton);
        fw::TestHooks::answerFileDialog(store);
        click(reader->AnalyzeButton);
        reader->closeWindow();
    }
    // Mail Analysis with the store chosen through its button.
    Experiment* analysisOfTheStore() {
        auto* w = new Experiment;
        fw::TestHooks::answerFileDialog(store);
        click(w->DatabaseBut);
        EXPECT_NE(w->itsDatabase(), nullptr);
        return w;
    }
    void addMailbox(Experiment* w, const QString& mailbox) {
        fw::TestHooks::answerFileDialog(mailbox);
        click(w->MBoxBut);
    }
};

// Mail Analysis answered "no such table: items" on a store the Reader wrote,
// and its Empty Database asked and then failed the same way; Add MBox File
// listed the messages and stored none.
//
// The two windows split by different rules on purpose: Mail Analysis by its
// "From " records (every "From " at the start or after an empty line), the
// Reader by Message-Id headers. This mailbox has none, so the Reader reads
// it as one message, and Mail Analysis finds four records, one of them the
// body's line "From what I hear".
TEST_F(MailWindowsTogetherTest, TheReadersStoreOpensInMailAnalysisAndEachSplitsByItsOwnRule) {
    const tvtest::TimeZoneScope utc("UTC");
    const QString mailbox = mailtest::fixture(QStringLiteral("no-message-id.mbox"));
    readerStores(mailbox);
    ASSERT_EQ(sql(QStringLiteral("select count(*) || '|' || group_concat(subject) from mailbox")),
              QStringLiteral("1|one"));
    // Its body holds the second and third messages' separator lines and headers.
    const QString body = sql(QStringLiteral("select body from mailbox"));
    EXPECT_TRUE(body.contains(QStringLiteral("\n\nFrom bob@example.org Tue Jan  2 12:00:00 2024\n")))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith(QStringLiteral("Subject: three\nDate: Wed, 3 Jan 2024 12:00:00 +0000\n\nthird\n")))
        << body.toStdString();

    Experiment* w = analysisOfTheStore();
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("store.sqlite has no table items yet: Add HTML Files and "
                                                           "Add MBox File make it when they store.")))
        << w->Results->text().toStdString();
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("Table mailbox holds 1 message stored by the Mailbox Reader")));

    // The window's own query of items is refused until an import makes it.
    QTabBar* tabs = w->MailPanel->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    tvtest::SeenDialog refused;
    tvtest::answerMessage(0, &refused);
    click(w->DBQueryBut1);
    EXPECT_TRUE(refused.description.contains(QStringLiteral("no such table: items"))) << refused.description.toStdString();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());

    // Add MBox File makes the table and stores every record it lists, split
    // by its own rule.
    addMailbox(w, mailbox);
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("Table items made in store.sqlite.")));
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("4"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("TOTAL=4")));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral(" {From what I hear, the meeting moved.}")));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("two {From bob@example.org Tue Jan  2 12:00:00 2024}")));
    EXPECT_EQ(sql(QStringLiteral("select group_concat(topic, '|') from items")), QStringLiteral("one||two|three"));
    EXPECT_EQ(sql(QStringLiteral("select group_concat(content, '|') from items")),
              QStringLiteral("First line||second|third\n"));
    EXPECT_EQ(sql(QStringLiteral("select UID, date, author, email from items where rowid = 4")),
              QStringLiteral("no-message-id.mbox#0003|2024-01-03|Cid <cid@example.org>|cid@example.org"));

    // Empty Database asks, then empties both tables and says so.
    tvtest::SeenDialog seen;
    tvtest::answerMessage(1, &seen);
    click(w->EmptyBut);
    EXPECT_EQ(seen.heading, QStringLiteral("Delete every message of tables items and mailbox in store.sqlite?"));
    EXPECT_EQ(sql(QStringLiteral("select (select count(*) from items) + (select count(*) from mailbox)")),
              QStringLiteral("0"));
    EXPECT_TRUE(w->Results->text().contains(
        QStringLiteral("store.sqlite emptied: 5 messages deleted from tables items and mailbox.")));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// Three messages without Message-Id lines: the Reader stored one and Mail
// Analysis three, and neither said why; opening the Reader's store in Mail
// Analysis added a table to it; Empty Database's question named no table.
TEST_F(MailWindowsTogetherTest, EachWindowSaysItsSplitAndAnOpenChangesNothingInTheStore) {
    const QString mailbox = mailtest::fixture(QStringLiteral("three-without-ids.mbox"));
    auto* reader = new MailWindow;
    fw::TestHooks::answerFileDialog(mailbox);
    click(reader->OpenButton);
    fw::TestHooks::answerFileDialog(store);
    click(reader->AnalyzeButton);
    EXPECT_EQ(reader->LogField->text().section(QChar(u'\r'), 0, 0),
              QStringLiteral("1 message of three-without-ids.mbox stored in ") + QDir::toNativeSeparators(store) +
                  QStringLiteral(". A message begins only at a \"From \" line whose header holds a \"Message-Id: \" "
                                 "line: 2 \"From \" lines without one began no message."));
    reader->closeWindow();

    // Opening the store, and asking to empty it and cancelling, change
    // nothing in the file.
    const auto bytes = [&] {
        QFile f(store);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    Experiment* w = analysisOfTheStore();
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("store.sqlite has no table items yet")))
        << w->Results->text().toStdString();
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    click(w->EmptyBut);
    EXPECT_EQ(seen.heading, QStringLiteral("Delete every message of table mailbox in store.sqlite?"));
    EXPECT_EQ(seen.description, QStringLiteral("Table mailbox holds 1 message, stored by the Mailbox Reader. The file is ") +
                                    QDir::toNativeSeparators(store) + QLatin1Char('.'));
    EXPECT_EQ(bytes(), before);
    {
        fw::Database db;
        ASSERT_TRUE(db.connect(store));
        const std::unique_ptr<fw::RecordSet> rs = db.select(QStringLiteral("select group_concat(name) from sqlite_master"));
        ASSERT_TRUE(rs && !rs->eof());
        EXPECT_EQ(rs->value(1), QStringLiteral("mailbox"));
    }

    // Add MBox File splits the same file in three, and says by which rule.
    addMailbox(w, mailbox);
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Results->text().contains(
        QStringLiteral("3 messages of three-without-ids.mbox stored in table items of store.sqlite: a message begins "
                       "at every \"From \" line that starts the file or follows an empty line, whether its header "
                       "holds a \"Message-Id: \" line or not.")))
        << w->Results->text().toStdString();
    EXPECT_EQ(sql(QStringLiteral("select group_concat(topic) from items")), QStringLiteral("one,two,three"));

    tvtest::answerMessage(0, &seen);
    click(w->EmptyBut);
    EXPECT_EQ(seen.heading, QStringLiteral("Delete every message of tables items and mailbox in store.sqlite?"));
    EXPECT_TRUE(seen.description.startsWith(QStringLiteral(
        "Table items holds 3 messages. Table mailbox holds 1 message, stored by the Mailbox Reader. The file is ")))
        << seen.description.toStdString();
    EXPECT_EQ(sql(QStringLiteral("select (select count(*) from items) || '/' || (select count(*) from mailbox)")),
              QStringLiteral("3/1"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(MailWindowsTogetherTest, AnEmptyThatIsRefusedSaysWhyAndKeepsEveryMessage) {
    readerStores(mailtest::fixture(QStringLiteral("no-message-id.mbox")));
    Experiment* w = analysisOfTheStore();
    addMailbox(w, mailtest::fixture(QStringLiteral("no-message-id.mbox")));
    sql(QStringLiteral("create trigger keep before delete on mailbox begin select raise(abort, 'kept by the archive'); end"));

    tvtest::answerMessage(1);
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    click(w->EmptyBut);
    EXPECT_EQ(seen.heading, QStringLiteral("store.sqlite was not emptied."));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("kept by the archive"))) << seen.description.toStdString();
    // The rows of "items", deleted first, are back with the rest.
    EXPECT_EQ(sql(QStringLiteral("select (select count(*) from items) || '/' || (select count(*) from mailbox)")),
              QStringLiteral("4/1"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(MailWindowsTogetherTest, AddMBoxFileStoresDecodedSubjectsOrSaysWhyItStoresNone) {
    sql(QStringLiteral("create table notes (line text)"));
    Experiment* w = analysisOfTheStore();
    addMailbox(w, mailtest::fixture(QStringLiteral("encoded-subjects.mbox")));
    EXPECT_EQ(sql(QStringLiteral("select group_concat(author || '|' || topic, ';') from items")),
              QStringLiteral("Jörg <joerg@example.org>|Grüße aus Köln;Ann <ann@example.org>|Re: Café crème tonight"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("Grüße aus Köln {From joerg@example.org")));

    // A file that is no mailbox stores nothing, and the window says why.
    const QString notes = tvtest::writeFile(dir.path(), QStringLiteral("notes.txt"), "Dear all,\n\nFrom Ann\n");
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    addMailbox(w, notes);
    EXPECT_EQ(seen.heading, QStringLiteral("No message was stored."));
    EXPECT_EQ(seen.description, QStringLiteral("notes.txt is not a mailbox: it does not begin with a line \"From \"."));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from items")), QStringLiteral("2"));
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("0"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

} // namespace
