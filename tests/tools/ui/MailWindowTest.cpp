/*
 * Drives a MailWindow through clicks on its Open and Analyze buttons and checks what it shows and
 * what it stores. The dialogs a click opens take answers queued beforehand through the test hooks,
 * so each answer must be queued before its click, in the order the dialogs come up. Open fills
 * itsText, Analyze consumes it message by message into a store, and a cancelled or refused store
 * must leave that text as it was. Results are read from the log field, from the database by SQL,
 * or from a recording sink handed to the window.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "../MailKit.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "support/DialogAnswers.h"
#include "support/OneScreenTest.h"
#include "support/TimeZoneScope.h"
#include "tools/mail/ui/MailWindow.h"

namespace {

using tv::MailWindow;

// GoogleTest builds this fixture anew for each test, so no test sees the mailboxes or databases of
// another, and names such as box.mbox can be used again.
class MailWindowTest : public tvtest::OneScreenTest {
protected:
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;

    // The click is delivered before this returns. Most checks read the window or the database on
    // the next line without waiting, so they rely on the button's work being finished within the
    // click.
    static void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    // The log's text with its lines ended by line feeds.
    static QString log(MailWindow* w) {
        // The log field separates its lines with carriage returns, while the expected texts here
        // are written with line feeds: "a\rb" is compared as "a\nb". The change is made on a copy,
        // and the field keeps its own text.
        QString text = w->LogField->text();
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }
    // The name box.mbox is part of what the tests expect in the title, the log and the suggested
    // database name. A test that needs other bytes beside it writes them under another name.
    QString mailbox(const QByteArray& bytes = mailtest::threeMessages()) {
        return tvtest::writeFile(dir.path(), QStringLiteral("box.mbox"), bytes);
    }
    // A window with the mailbox opened through its button, storing into `sink`.
    MailWindow* opened(const QString& path, std::unique_ptr<tv::MailSink> sink = nullptr) {
        auto* w = new MailWindow;
        // With a sink given, the tests queue no file answer for Analyze. Without one, Analyze asks
        // for a database file and needs a path queued, or an empty string to cancel.
        if (sink)
            w->setSink(std::move(sink));
        fw::TestHooks::answerFileDialog(path);
        click(w->OpenButton);
        return w;
    }
};

TEST_F(MailWindowTest, OpenAndAnalyzeStoreEveryMessageInTheChosenFile) {
    // The short dates below are those of UTC.
    const tvtest::TimeZoneScope utc("UTC");
    auto* w = new MailWindow;
    EXPECT_EQ(w->Filename->text(), QStringLiteral("Label:"));
    // Analyze before any Open asks nothing and stores nothing, and says so.
    click(w->AnalyzeButton);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(w->LogField->text(), QStringLiteral("Nothing to analyze: open a mailbox first."));

    const QString path = mailbox();
    fw::TestHooks::answerFileDialog(path);
    click(w->OpenButton);
    EXPECT_EQ(w->title(), QStringLiteral("box.mbox"));
    EXPECT_EQ(w->Filename->text(), QStringLiteral("box.mbox"));

    const QString db = dir.filePath(QStringLiteral("records.sqlite"));
    fw::FileDialogRequest asked;
    // The function form of the answer also keeps the request, so that its kind, type names and
    // suggested name can be checked after the click. It holds asked and db by reference, and both
    // must outlive the click.
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
        asked = r;
        return db;
    });
    click(w->AnalyzeButton);
    EXPECT_EQ(asked.kind, QStringLiteral("save-file"));
    EXPECT_EQ(asked.typeNames, QStringList{QStringLiteral("Tavro mailbox records")});
    EXPECT_TRUE(asked.suggestedName.endsWith(QStringLiteral("box.mbox.sqlite"))) << asked.suggestedName.toStdString();
    // A successful Analyze uses up the text. This is why the second Analyze below finds nothing
    // left and asks for no file.
    EXPECT_TRUE(w->itsText.IsEmpty());
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select count(*) from mailbox")), QStringLiteral("3"));
    // The short date depends on the time zone set at the top: noon UTC on 2 January is already 3
    // January in a zone 13 hours ahead.
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select sender, shortdate, subject, date from mailbox where rowid = 2")),
              QStringLiteral("Bob <bob@example.org>|2024-01-02|two|Tue, 2 Jan 2024 12:00:00 +0000"));
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select body from mailbox where rowid = 2")),
              QStringLiteral("real text\n> quoted\n"));
    // The log says what was stored, and where.
    EXPECT_EQ(log(w),
              QStringLiteral("3 messages of box.mbox stored in ") + QDir::toNativeSeparators(db) +
                  QStringLiteral(". A message begins only at a \"From \" line whose header holds a \"Message-Id: \" "
                                 "line: 1 \"From \" line without one began no message.\n2024-01-01  Ann <ann@example.org>  one\n2024-01-02  Bob <bob@example.org>  two\n"
                                 "2024-01-03  Cid <cid@example.org>  three"));

    // A second Analyze has nothing left to send, and says so.
    click(w->AnalyzeButton);
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select count(*) from mailbox")), QStringLiteral("3"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_TRUE(w->LogField->text().startsWith(QStringLiteral("Nothing to analyze: no message of box.mbox is left")))
        << w->LogField->text().toStdString();
}

// The window made its store once, at its first Analyze: a later mailbox went
// into the first file whatever the user chose, and the chosen file was left
// empty.
TEST_F(MailWindowTest, EachAnalyzeStoresWhereTheUserChoseForIt) {
    auto* w = new MailWindow;
    const QString fresh1 = dir.filePath(QStringLiteral("fresh1.sqlite"));
    const QString fresh2 = dir.filePath(QStringLiteral("fresh2.sqlite"));
    fw::TestHooks::answerFileDialog(mailbox());
    click(w->OpenButton);
    fw::TestHooks::answerFileDialog(fresh1);
    click(w->AnalyzeButton);

    const QByteArray one("From dee@example.org Thu Jan  4 12:00:00 2024\n"
                         "From: Dee <dee@example.org>\nSubject: four\nMessage-Id: <4@example.org>\n\nonly one\n");
    fw::TestHooks::answerFileDialog(tvtest::writeFile(dir.path(), QStringLiteral("second.mbox"), one));
    click(w->OpenButton);
    fw::TestHooks::answerFileDialog(fresh2);
    click(w->AnalyzeButton);

    // The first file is read only after both runs, so a fourth message that went to the wrong file
    // would show here as "one,two,three,four".
    EXPECT_EQ(mailtest::sqlite(fresh1, QStringLiteral("select group_concat(subject) from mailbox")),
              QStringLiteral("one,two,three"));
    EXPECT_EQ(mailtest::sqlite(fresh2, QStringLiteral("select group_concat(subject) from mailbox")),
              QStringLiteral("four"));

    // A cancelled store dialog makes no file and keeps the text.
    fw::TestHooks::answerFileDialog(tvtest::writeFile(dir.path(), QStringLiteral("third.mbox"), one));
    click(w->OpenButton);
    // An empty QString as the answer stands for a cancelled dialog.
    fw::TestHooks::answerFileDialog(QString());
    click(w->AnalyzeButton);
    EXPECT_FALSE(w->itsText.IsEmpty());
    // The name filter leaves the mailboxes out of the list, and QDir sorts by name, so the
    // expected order is fixed.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files),
              (QStringList{QStringLiteral("fresh1.sqlite"), QStringLiteral("fresh2.sqlite")}));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// Choosing a mail database that exists adds the messages to it, keeping its
// records: the chooser says so and does not ask whether to replace it.
TEST_F(MailWindowTest, AnExistingDatabaseChosenIsAddedToWithoutAQuestionOfReplacing) {
    auto* w = new MailWindow;
    const QString db = dir.filePath(QStringLiteral("fresh1.sqlite"));
    fw::TestHooks::answerFileDialog(mailbox());
    click(w->OpenButton);
    fw::TestHooks::answerFileDialog(db);
    click(w->AnalyzeButton);
    // The final check proves that records were added only if the first three are already there, so
    // the test stops here if they are not.
    ASSERT_EQ(mailtest::sqlite(db, QStringLiteral("select count(*) from mailbox")), QStringLiteral("3"));

    const QByteArray one("From dee@example.org Thu Jan  4 12:00:00 2024\n"
                         "From: Dee <dee@example.org>\nSubject: four\nMessage-Id: <4@example.org>\n\nonly one\n");
    fw::TestHooks::answerFileDialog(tvtest::writeFile(dir.path(), QStringLiteral("second.mbox"), one));
    click(w->OpenButton);
    fw::FileDialogRequest asked;
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
        asked = r;
        return db;
    });
    click(w->AnalyzeButton);
    EXPECT_FALSE(asked.asksToReplace);
    EXPECT_TRUE(asked.title.contains(QStringLiteral("add them to an existing one"))) << asked.title.toStdString();
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select group_concat(subject) from mailbox")),
              QStringLiteral("one,two,three,four"));
}

// Encoded subjects and senders were stored as written ("=?UTF-8?B?…?=").
TEST_F(MailWindowTest, EncodedSubjectsAndSendersAreStoredDecoded) {
    MailWindow* w = opened(mailtest::fixture(QStringLiteral("encoded-subjects.mbox")));
    const QString db = dir.filePath(QStringLiteral("records.sqlite"));
    fw::TestHooks::answerFileDialog(db);
    click(w->AnalyzeButton);
    // The helper returns rows separated by line feeds, and the order by rowid keeps them in the
    // order they were stored.
    EXPECT_EQ(mailtest::sqlite(db, QStringLiteral("select sender || '|' || subject from mailbox order by rowid")),
              QStringLiteral("Jörg <joerg@example.org>|Grüße aus Köln\nAnn <ann@example.org>|Re: Café crème tonight"));
    // The head stays as written.
    EXPECT_TRUE(mailtest::sqlite(db, QStringLiteral("select head from mailbox where rowid = 1"))
                    .contains(QStringLiteral("Subject: =?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4=?=")));
    EXPECT_TRUE(w->LogField->text().contains(QStringLiteral("Grüße aus Köln"))) << w->LogField->text().toStdString();
}

TEST_F(MailWindowTest, CancellingKeepsTheText) {
    MailWindow* w = opened(mailbox());
    // The unread text is remembered whole, so both cancelled dialogs, Open's and then Analyze's,
    // can be shown to have consumed none of it.
    const QString rest = w->itsText.Rest();
    fw::TestHooks::answerFileDialog(QString());
    click(w->OpenButton);
    EXPECT_EQ(w->title(), QStringLiteral("box.mbox"));
    EXPECT_EQ(w->itsText.Rest(), rest);
    fw::TestHooks::answerFileDialog(QString());
    click(w->AnalyzeButton);
    EXPECT_EQ(w->itsText.Rest(), rest);
    // A cancelled Analyze must not leave a sink behind in the window.
    EXPECT_EQ(w->sink(), nullptr);
}

TEST_F(MailWindowTest, ARefusedRecordStoresNoneAndPutsTheTextBack) {
    auto sink = std::make_unique<mailtest::RecordingSink>(2);
    // The window takes over the sink, so a plain pointer is kept to read its records afterwards.
    // It is good only while the window holds the sink.
    mailtest::RecordingSink* records = sink.get();
    MailWindow* w = opened(mailbox(), std::move(sink));
    const QString rest = w->itsText.Rest();
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    click(w->AnalyzeButton);
    EXPECT_EQ(seen.heading, QStringLiteral("No message was stored: refused on purpose"));
    EXPECT_EQ(w->LogField->text(), QStringLiteral("No message was stored: refused on purpose"));
    EXPECT_TRUE(records->stored.empty());
    // The text must be back in full, including any messages split off before the refusal, so that
    // another Analyze can start from the first message.
    EXPECT_EQ(w->itsText.Rest(), rest);
    // The fields of the message being split are cleared too, so no subject of a message that was
    // not stored lingers.
    EXPECT_TRUE(w->itsText.subject.isEmpty());
}

TEST_F(MailWindowTest, CRLFMailboxesGiveTheSameRecordsAndTheLogShowsOne) {
    QByteArray crlf = mailtest::threeMessages();
    // Every line feed becomes a carriage return and line feed, so the two mailboxes differ in
    // their line ends alone, and their heads and bodies must come out equal.
    crlf.replace("\n", "\r\n");
    auto lfSink = std::make_unique<mailtest::RecordingSink>();
    auto crlfSink = std::make_unique<mailtest::RecordingSink>();
    mailtest::RecordingSink* a = lfSink.get();
    mailtest::RecordingSink* b = crlfSink.get();
    MailWindow* lf = opened(mailbox(), std::move(lfSink));
    click(lf->AnalyzeButton);
    MailWindow* cr = opened(tvtest::writeFile(dir.path(), QStringLiteral("crlf.mbox"), crlf), std::move(crlfSink));
    click(cr->AnalyzeButton);
    // The loop below indexes both lists up to 2, so a wrong size has to stop the test before it.
    ASSERT_EQ(a->stored.size(), 3u);
    ASSERT_EQ(b->stored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a->stored[i].head, b->stored[i].head);
        EXPECT_EQ(a->stored[i].body, b->stored[i].body);
    }

    MailWindow* log = opened(mailbox());
    // Each call moves on by one message. After two calls the current one is the second, whose body
    // holds the "real text" looked for below.
    log->SplitMail();
    log->SplitMail();
    log->LogMail();
    EXPECT_TRUE(log->LogField->text().startsWith(QStringLiteral("DATE")));
    EXPECT_TRUE(log->LogField->text().contains(QStringLiteral("SUBJECT")));
    EXPECT_TRUE(log->LogField->text().contains(QStringLiteral("real text")));
}

TEST_F(MailWindowTest, AFileThatIsNotSQLiteIsRefusedWithAMessage) {
    MailWindow* w = opened(mailbox());
    const QString text = tvtest::writeFile(dir.path(), QStringLiteral("notes.txt"), "plain text\n");
    fw::TestHooks::answerFileDialog(text);
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    click(w->AnalyzeButton);
    EXPECT_TRUE(seen.heading.startsWith(QStringLiteral("No message was stored: "))) << seen.heading.toStdString();
    // The mailbox text survives the failed store, so the user can choose another file and analyze
    // again.
    EXPECT_FALSE(w->itsText.IsEmpty());
    // The file is read back from disk to show that the refusal left its bytes untouched.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("plain text\n"));
}

} // namespace
