/*
 * Builds tv::MailItem records from archive pages and checks the path from page text to cleaned
 * fields, to the report line and to a database row. Constructor takes the pieces out of the page
 * in a fixed order, so tests remove or misplace a piece to see what happens to those after it.
 * CleanHTML, CleanBody and ExtractDate are also called directly with small inputs.
 */
#include <QTemporaryDir>

#include "MailKit.h"
#include "framework/core/Database.h"
#include "util/cText.h"
#include "tools/mail/MailItem.h"

namespace {

using mailtest::FlushedText;
using mailtest::Page;

// Reads the page as the first of the folder "lists". Kind 0 is the one for which the tests expect
// fields; with kind 1 the record stays empty.
tv::MailItem readPage(const Page& p, std::int64_t kind = 0) {
    tv::cText text(mailtest::pageBytes(p));
    tv::MailItem m;
    m.Constructor(text, QStringLiteral("lists#0000"), QStringLiteral("email"), QStringLiteral("lists"), kind);
    return m;
}

QString written(tv::MailItem& m) {
    FlushedText out;
    m.Write(out);
    // Write puts the line in the stream's buffer; out.text stays empty until the flush.
    out.Flush();
    return out.text;
}

TEST(MailItemTest, APageBecomesACleanedRecordAndItsLine) {
    tv::MailItem m = readPage(Page());
    EXPECT_EQ(m.mDate, QStringLiteral("2026-12-16"));
    // Tags must go before entities are turned into characters. The other way round, &lt;plans&gt;
    // would become <plans> and be removed as a tag.
    EXPECT_EQ(m.mTopic, QStringLiteral("Re: <plans> & dates"));
    EXPECT_EQ(m.mLinks, QStringLiteral("122@example.org"));
    // Outside <pre> tags are removed and &amp; becomes &; inside it the text is kept, so &lt;
    // stays. Line ends are stored as carriage returns.
    EXPECT_EQ(m.mContent, QStringLiteral("Hello all & welcome\ra &lt; b\r"));
    EXPECT_EQ(m.mReceived, QStringLiteral("Wed, 16 Dec 2026 14:05:09 +0100"));
    EXPECT_EQ(m.mID, QStringLiteral("123@example.org"));
    EXPECT_EQ(m.mUID, QStringLiteral("lists#0000"));
    EXPECT_EQ(m.mSource, QStringLiteral("lists"));
    EXPECT_EQ(written(m), QStringLiteral("lists#0000 Ann Smith <ann@example.org> 2026-12-16 \"Re: <plans> & dates\" "));
}

TEST(MailItemTest, EmptyRecordsAndOtherKinds) {
    tv::MailItem empty;
    // The blanks, angle brackets and quotes of the line are written even when the fields between
    // them are empty.
    EXPECT_EQ(written(empty), QStringLiteral("  <>  \"\" "));
    tv::MailItem other = readPage(Page(), 1);
    for (const QString& v : other.Values())
        EXPECT_TRUE(v.isEmpty());
    // The UID was passed to Constructor, so this shows that another kind ignores the arguments as
    // well as the page.
    EXPECT_TRUE(other.mUID.isEmpty());
}

TEST(MailItemTest, MissingAndMisplacedPieces) {
    Page noName;
    noName.name.clear();
    QByteArray bytes = mailtest::pageBytes(noName);
    // Clearing the name alone would leave a comment with an empty value; this removes the comment
    // itself. The pieces after it, email and id, must still be found.
    bytes.replace("<!-- name=\"\" -->\n", "");
    tv::cText text(bytes);
    tv::MailItem m;
    m.Constructor(text, {}, {}, {}, 0);
    EXPECT_EQ(m.mAuthor, QString());
    EXPECT_EQ(m.mEmail, QStringLiteral("ann@example.org"));
    EXPECT_EQ(m.mID, QStringLiteral("123@example.org"));

    // A subject before the name is passed by the time it is looked for.
    tv::cText early(QStringLiteral("<!-- subject=\"early\" --><!-- name=\"Ann\" --><!-- email=\"a\" -->"));
    tv::MailItem e;
    e.Constructor(early, {}, {}, {}, 0);
    EXPECT_EQ(e.mAuthor, QStringLiteral("Ann"));
    EXPECT_EQ(e.mTopic, QString());

    // A received date without a colon takes the sent date; neither gives "Error".
    Page dates;
    // The default dates fall on one day, so the sent date gets another day to show which of the
    // two was used.
    dates.received = QStringLiteral("sometime");
    dates.sent = QStringLiteral("Thu, 3 Dec 2026 09:30:00 -0500");
    EXPECT_EQ(readPage(dates).mDate, QStringLiteral("2026-12-03"));
    dates.sent = QStringLiteral("never");
    EXPECT_EQ(readPage(dates).mDate, QStringLiteral("Error"));
}

TEST(MailItemTest, CleaningAndDates) {
    tv::MailItem m;
    // Entities are decoded once: &amp;lt; gives &lt; and not <. A tag that is never closed takes
    // the rest of the text with it.
    const struct {
        const char* in;
        const char* out;
    } html[] = {
        {"a &amp;lt; <b>x</b> &gt; y", "a &lt; x > y"},
        {"one <i>two</i> three <unclosed rest", "one two three "},
        {"<b>word</b>", "word"},
    };
    for (const auto& r : html) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(m.CleanHTML(QString::fromUtf8(r.in)), QString::fromUtf8(r.out));
    }
    EXPECT_EQ(m.CleanBody(QStringLiteral("x <b>y</b><pre>&lt;<i>kept</i></pre>z &amp;")),
              QStringLiteral("x y&lt;<i>kept</i>z &"));
    // Without </pre> the rest counts as preformatted, so its tag and its entity are both kept.
    EXPECT_EQ(m.CleanBody(QStringLiteral("a<pre>open <b>rest &amp;")), QStringLiteral("aopen <b>rest &amp;"));

    // The colon of the time is what leads to the date, with one digit or two for the hour, so a
    // text without a colon gives "Error".
    const struct {
        const char* in;
        const char* out;
    } dates[] = {
        {"no colon here", "Error"},
        {"Wed, 16 Dec 2026 14:05:09 +0100", "2026-12-16"},
        {"Wed, 16 Dec 2026 4:05:09 +0100", "2026-12-16"},
        {":5 16 Dec 2026", "Error"},   // the cut starts at the text's start
        {"1:05:09 16 Dec 2026", "2026-12-16"},
    };
    for (const auto& r : dates) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(m.ExtractDate(QString::fromUtf8(r.in)), QString::fromUtf8(r.out));
    }
}

TEST(MailItemTest, ARecordIsOneBoundRowOfItems) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail.sqlite"));
    mailtest::sqlite(path, mailtest::kItemsTable);
    fw::Database db;
    ASSERT_TRUE(db.connect(path));
    Page p;
    // The apostrophe would end a quoted SQL string, so the insert succeeds only if values are not
    // pasted into the statement as they are.
    p.name = QStringLiteral("O'Brien");
    tv::MailItem m = readPage(p);
    ASSERT_TRUE(m.AddToDatabase(db));
    EXPECT_EQ(mailtest::sqlite(path, QStringLiteral("select UID, type, source, date, author, origauthor, topic from items")),
              QStringLiteral("lists#0000|email|lists|2026-12-16|O'Brien|O'Brien|Re: <plans> & dates"));

    fw::Database bare;
    ASSERT_TRUE(bare.connect(dir.filePath(QStringLiteral("bare.sqlite"))));
    // The record does not make the table itself: without "items" it returns false and leaves the
    // reason in the database's error message.
    EXPECT_FALSE(m.AddToDatabase(bare));
    EXPECT_FALSE(bare.errorMessage().isEmpty());
}

} // namespace
