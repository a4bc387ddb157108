/*
 * Splits mailbox texts into records and compares them with what a reader of the mail should see.
 * SetText loads the bytes, and each SplitMail takes the next message off the front and fills the
 * public fields, which Record then copies out. The text not yet split is part of the object's
 * state, so the order of calls matters, and Save and Restore cover both the fields and that rest.
 */
#include "MailKit.h"
#include "tools/mail/MailboxText.h"
#include "support/TimeZoneScope.h"

namespace {

// SplitMail has to come before Record, since the fields describe the message split last. An empty
// text gives no records at all.
std::vector<tv::MailRecord> readAll(const QByteArray& bytes) {
    tv::MailboxText m;
    m.SetText(bytes);
    std::vector<tv::MailRecord> records;
    // Every message takes something off the text, so this ends.
    while (!m.IsEmpty()) {
        m.SplitMail();
        records.push_back(m.Record());
    }
    return records;
}

TEST(MailboxTextTest, MessagesSplitAtQualifyingFromLines) {
    // The short dates below are those of UTC.
    const tvtest::TimeZoneScope utc("UTC");
    const std::vector<tv::MailRecord> r = readAll(mailtest::threeMessages());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].subject, QStringLiteral("one"));
    // This line begins with "From " but has no Message-Id header below it, so it stays in the
    // first message instead of starting another.
    EXPECT_TRUE(r[0].body.endsWith(QStringLiteral("From the start of a line inside a body\n"))) << r[0].body.toStdString();
    EXPECT_EQ(r[1].subject, QStringLiteral("two"));
    EXPECT_EQ(r[1].body, QStringLiteral("real text\n> quoted\n"));
    EXPECT_EQ(r[1].sender, QStringLiteral("Bob <bob@example.org>"));
    EXPECT_EQ(r[1].shortDate, QStringLiteral("2024-01-02"));
    EXPECT_EQ(r[1].date, QStringLiteral("Tue, 2 Jan 2024 12:00:00 +0000"));
    EXPECT_TRUE(r[1].head.startsWith(QStringLiteral("From bob@example.org Tue Jan  2")));
    EXPECT_TRUE(r[1].head.endsWith(QStringLiteral("Message-ID: <2@example.org>")));
    EXPECT_EQ(r[2].body, QStringLiteral("last\n"));
}

TEST(MailboxTextTest, LineEndsOfEveryKindGiveTheSameRecords) {
    const QByteArray lf = mailtest::threeMessages();
    // All three texts start from the same bytes, so any difference in the records can only come
    // from the line ends.
    QByteArray crlf = lf, cr = lf;
    crlf.replace("\n", "\r\n");
    cr.replace("\n", "\r");
    const auto a = readAll(lf);
    for (const QByteArray& other : {crlf, cr}) {
        const auto b = readAll(other);
        // An assertion, because the loop below indexes both lists by the size of the first.
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].head, a[i].head);
            EXPECT_EQ(b[i].body, a[i].body);
            EXPECT_EQ(b[i].subject, a[i].subject);
        }
    }
}

TEST(MailboxTextTest, EdgeCasesOfTheSplit) {
    // Each row pairs a mailbox with the bodies expected from it, in order, so the length of the
    // list also fixes the number of messages. Where a message has no blank line after its headers,
    // its whole text is taken as the body, as in "From b\nMessage-Id: 2". In the filler row the
    // blank lines, the bare ">" and the line beginning with "--" are dropped from the top of the
    // body, while ">x" has text after its mark and stays.
    const struct {
        const char* name;
        QByteArray mailbox;
        QStringList bodies;
    } rows[] = {
        {"an empty body keeps the messages apart",
         "From a\nMessage-Id: 1\n\nFrom b\nMessage-Id: 2\n\nsecond\n", {QString(), QStringLiteral("second\n")}},
        {"a From line without Message-Id stays in the body",
         "From a\nMessage-Id: 1\n\nfirst\n\nFrom b\nSubject: x\n\nmore\n",
         {QStringLiteral("first\n\nFrom b\nSubject: x\n\nmore\n")}},
        {"no blank line before the next message after a one-line body",
         "From a\nMessage-Id: 1\n\nonly\nFrom b\nMessage-Id: 2\n\nsecond\n",
         {QStringLiteral("only\nFrom b\nMessage-Id: 2\n\nsecond\n")}},
        {"a candidate with no blank line after it qualifies on the rest",
         "From a\nMessage-Id: 1\n\nfirst\nline\nFrom b\nMessage-Id: 2", {QStringLiteral("first\nline"), QStringLiteral("From b\nMessage-Id: 2")}},
        {"filler lines in any order", "From a\n\n>\n\n \n--cut-here\n>x\n", {QStringLiteral(">x\n")}},
        {"no blank line at all", "From a\nSubject: s", {QStringLiteral("From a\nSubject: s")}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList bodies;
        for (const tv::MailRecord& m : readAll(r.mailbox))
            bodies << m.body;
        EXPECT_EQ(bodies, r.bodies);
    }
}

// The reader begins a message only where a "Message-Id: " line stands in the
// "From " line's header block; a separator line alone ("From ", the sender,
// the date) begins none. The two mail windows split by different rules on
// purpose: Mail Analysis by its "From " records (cText::NextMBoxItem, which
// lists four records of this file), the reader by Message-Id headers, so a
// mailbox without them is one message here.
TEST(MailboxTextTest, WithoutMessageIdsAMailboxIsOneMessage) {
    // The fixture holds several "From " lines, and they must all end up inside the one body.
    const std::vector<tv::MailRecord> r = readAll(mailtest::fixtureBytes(QStringLiteral("no-message-id.mbox")));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].subject, QStringLiteral("one"));
    EXPECT_TRUE(r[0].body.startsWith(QStringLiteral("First line\n\nFrom what I hear, the meeting moved.\n\n"
                                                    "From bob@example.org Tue Jan  2 12:00:00 2024\n")))
        << r[0].body.toStdString();
    EXPECT_TRUE(r[0].body.endsWith(QStringLiteral("Subject: three\nDate: Wed, 3 Jan 2024 12:00:00 +0000\n\nthird\n")))
        << r[0].body.toStdString();

    // Whatever the "From " line looks like, only the Message-Id below it counts.
    const char* const lines[] = {
        "From ann@example.org Mon Jan  1 12:00:00 2024",
        "From MAILER-DAEMON Fri Jul  8 12:08:34 2011",
        "From ann@example.org Mon, 1 Jan 2024 12:00:00 +0000",
        "From 10:00 to noon in May 2024, we met",
        "From the start of a line inside a body",
        "From a",
    };
    for (const char* line : lines) {
        for (const bool id : {false, true}) {
            SCOPED_TRACE(std::string(line) + (id ? " with a Message-Id" : " without a Message-Id"));
            // The opening "From a" has no Message-Id either, yet it still gives a record, because
            // whatever stands at the front of the text is a message. Only the second block varies:
            // with the header there are two records, without it the block belongs to the body of
            // "first".
            const QByteArray box = QByteArray("From a\n\nfirst\n\n") + line + "\nSubject: s\n" +
                                   (id ? "Message-Id: <2@example.org>\n" : "") + "\nsecond\n";
            EXPECT_EQ(readAll(box).size(), id ? 2u : 1u);
        }
    }
}

TEST(MailboxTextTest, FieldsAndTheLog) {
    tv::MailboxText m;
    m.SetText(mailtest::threeMessages());
    m.SplitMail();
    // The second call replaces the fields of the first message, so the log below is that of "two".
    m.SplitMail();
    const QString log = m.LogText();
    EXPECT_EQ(log, QStringLiteral("DATE\n") + m.date + QStringLiteral("\nFROM\n") + m.sender +
                       QStringLiteral("\nSUBJECT\ntwo\n\nHEADER\n") + m.head + QStringLiteral("\n\nBODY\n") + m.body);
    // The name is found anywhere in the header text, not only at the start of a line: "From: "
    // matches inside "X-From: a", which comes first.
    EXPECT_EQ(tv::MailboxText::GetField(QStringLiteral("X-From: a\nFrom: b"), QStringLiteral("From: ")),
              QStringLiteral("a"));
    // Case does not matter for the name, and the value ends with its line, so " continued" is not
    // joined on.
    EXPECT_EQ(tv::MailboxText::GetField(QStringLiteral("Subject: long\n continued"), QStringLiteral("subject: ")),
              QStringLiteral("long"));
    EXPECT_EQ(tv::MailboxText::GetField(QStringLiteral("To: x"), QStringLiteral("Date: ")), QString());

    // A date that does not read gives no short date.
    m.date = QStringLiteral("someday");
    // Record works out the short date from the date field as it stands at the call, so a changed
    // field shows at once.
    EXPECT_EQ(m.Record().shortDate, QString());
}

TEST(MailboxTextTest, ASnapshotPutsEverythingBack) {
    tv::MailboxText m;
    m.SetText(mailtest::threeMessages());
    m.SplitMail();
    // Taken after one split, so the snapshot holds a filled set of fields as well as two messages
    // still to come.
    const auto before = m.Save();
    const QString rest = m.Rest();
    while (!m.IsEmpty())
        m.SplitMail();
    EXPECT_TRUE(m.Rest().isEmpty());
    m.Restore(before);
    EXPECT_EQ(m.Rest(), rest);
    // The loop left the fields of the last message behind; "one" shows that Restore brought back
    // the fields and not just the text.
    EXPECT_EQ(m.subject, QStringLiteral("one"));
}

} // namespace
