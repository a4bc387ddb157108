// The two mail windows over one store and one mailbox: what the Mailbox
// Reader stored opens in Mail Analysis, each splits a mailbox by its own
// rule, and Mail Analysis stores what it lists and empties what it asks
// about.
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "../MailKit.h"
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
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("Table items made in store.sqlite.")))
        << w->Results->text().toStdString();
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("Table mailbox holds 1 message stored by the Mailbox Reader")));

    // The window's own query, as it stands, runs without a word.
    QTabBar* tabs = w->MailPanel->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    click(w->DBQueryBut1);
    EXPECT_EQ(w->DBNumText->text(), QStringLiteral("0"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());

    // Add MBox File stores every record it lists, split by its own rule.
    addMailbox(w, mailbox);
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
    EXPECT_EQ(seen.heading, QStringLiteral("Delete every message in store.sqlite?"));
    EXPECT_EQ(sql(QStringLiteral("select (select count(*) from items) + (select count(*) from mailbox)")),
              QStringLiteral("0"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("store.sqlite emptied: 5 messages deleted.")));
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
