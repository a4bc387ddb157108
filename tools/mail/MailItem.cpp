/*
 * Turns one mail message, read from an HTML page or a mailbox record, into a row of table "items"
 * and a one-line listing. Constructor or FromMailboxRecord must fill the fields first. Page text
 * passes through CleanHTML and CleanBody, mailbox names and subjects through
 * MailHeader::DecodeWords, and both paths take the day from ExtractDate. Insert then pairs Columns
 * with Values, and TableStatement builds the table from the same column list.
 */
#include "tools/mail/MailItem.h"

#include "framework/core/Database.h"
#include "framework/core/Date.h"
#include "framework/core/Text.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/mail/MailHeader.h"
#include "tools/mail/MailImport.h"
#include "util/GeneralUConstants.h"
#include "util/TimeU.h"

namespace tv {

void MailItem::Constructor(cText& page, const QString& uid, const QString& type, const QString& source,
                           std::int64_t kind) {
    if (kind != 0)
        return;
    const QString quote = QStringLiteral("\"");
    mUID = uid;
    mType = type;
    mSource = source;
    mReceived = page.NextBetween(QStringLiteral("<!-- received=\""), quote);
    mSent = page.NextBetween(QStringLiteral("<!-- sent=\""), quote);
    // The day of receipt is preferred and the day of sending is the fallback; if neither reads,
    // the column holds the word "Error".
    mDate = ExtractDate(mReceived);
    if (mDate == QLatin1String("Error"))
        mDate = ExtractDate(mSent);
    mAuthor = page.NextBetween(QStringLiteral("<!-- name=\""), quote);
    mEmail = page.NextBetween(QStringLiteral("<!-- email=\""), quote);
    mTopic = CleanHTML(page.NextBetween(QStringLiteral("<!-- subject=\""), quote));
    mID = page.NextBetween(QStringLiteral("<!-- id=\""), quote);
    mLinks = CleanHTML(page.NextBetween(QStringLiteral("<!-- inreplyto=\""), quote));
    // The start marker matches only with a line end right behind it, so the content begins on the
    // following line.
    mContent = CleanBody(page.NextBetween(QStringLiteral("<!-- body=\"start\" -->") + GeneralU::gCR,
                                          QStringLiteral("<!-- body=\"end\" -->")));
}

// Leaves mReceived alone, so a fresh item has an empty received column.
void MailItem::FromMailboxRecord(const QString& header, const QString& body, const QString& uid,
                                 const QString& source) {
    const auto field = [&](const char* label) {
        return MailImport::FieldAfter(header, QString::fromLatin1(label), GeneralU::gCR);
    };
    mUID = uid;
    mType = QStringLiteral("email");
    mSource = source;
    mSent = field("Date: ");
    mDate = ExtractDate(mSent);
    mAuthor = MailHeader::DecodeWords(field("From: "));
    const qsizetype open = mAuthor.indexOf(QLatin1Char('<'));
    const qsizetype close = open < 0 ? -1 : mAuthor.indexOf(QLatin1Char('>'), open);
    mEmail = close < 0 ? mAuthor.trimmed() : mAuthor.mid(open + 1, close - open - 1).trimmed();
    mTopic = MailHeader::DecodeWords(field("Subject: "));
    mID = field("Message-Id: ");
    mLinks = field("In-Reply-To: ");
    mContent = body;
    mContent.replace(GeneralU::gCR, GeneralU::gEOL);
}

QString MailItem::ExtractDate(const QString& text) {
    const qsizetype p = fw::inStr(text, QStringLiteral(":"));
    if (p == 0)
        return QStringLiteral("Error");
    // The time of day is the eight characters around the first colon; with
    // the colon near the start the cut starts at the text's start.
    const qsizetype keep = std::max<qsizetype>(p - 3, 0);
    // Positions count from 1. In "Wed, 16 Dec 2026 14:05:09 +0100" the colon is character 20: the
    // first 17 are kept, 18 to 25 are dropped, and the rest starts at 26.
    const QString joined = text.left(keep) + fw::mid(text, p + 6);
    const std::optional<fw::Date> date = fw::Date::parse(joined);
    if (!date)
        return QStringLiteral("Error");
    return TimeU::IntDateYMD(*date);
}

QString MailItem::CleanHTML(const QString& text) {
    // Tags go first, so that brackets made from &lt; and &gt; are not taken for tags; &amp; goes
    // last, so that "&amp;lt;" ends as "&lt;" and not as "<".
    QString s = GeneralU::RemoveAllFromTo(text, QStringLiteral("<"), QStringLiteral(">"));
    s = fw::replaceAll(s, QStringLiteral("&gt;"), QStringLiteral(">"));
    s = fw::replaceAll(s, QStringLiteral("&lt;"), QStringLiteral("<"));
    s = fw::replaceAll(s, QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// Positions count from 1. "a<pre>b</pre>" gives a = 2, inside = 7, b = 8 and pos = 14, past its 13
// characters, so the loop ends with "ab".
QString MailItem::CleanBody(const QString& text) {
    const QString open = QStringLiteral("<pre>");
    const QString close = QStringLiteral("</pre>");
    QString result;
    qsizetype pos = 1;
    for (;;) {
        const qsizetype a = fw::inStr(pos, text, open);
        if (a == 0) {
            result += CleanHTML(fw::mid(text, pos));
            return result;
        }
        result += CleanHTML(fw::mid(text, pos, a - pos));
        const qsizetype inside = a + open.size();
        const qsizetype b = fw::inStr(inside, text, close);
        // A block that is never closed is kept uncleaned up to the text's end.
        if (b == 0) {
            result += fw::mid(text, inside);
            return result;
        }
        result += fw::mid(text, inside, b - inside);
        pos = b + close.size();
        if (pos > text.size())
            return result;
    }
}

const QStringList& MailItem::Columns() {
    static const QStringList columns{
        QStringLiteral("UID"),  QStringLiteral("type"),     QStringLiteral("source"),  QStringLiteral("date"),
        QStringLiteral("author"), QStringLiteral("topic"),  QStringLiteral("links"),   QStringLiteral("email"),
        QStringLiteral("sent"), QStringLiteral("received"), QStringLiteral("ID"),      QStringLiteral("origauthor"),
        QStringLiteral("content")};
    return columns;
}

const QString& MailItem::TableStatement() {
    static const QString statement = [] {
        QStringList columns;
        // Columns lacks codes and notes, so Insert does not set them.
        for (const QString& c : Columns() + QStringList{QStringLiteral("codes"), QStringLiteral("notes")})
            columns << fw::Database::quoteName(c) + QStringLiteral(" text");
        return QStringLiteral("create table items (") + columns.join(QLatin1String(", ")) + QLatin1Char(')');
    }();
    return statement;
}

// Matches Columns by position, so a change to one needs the same change in the other. mAuthor
// stands twice, for author and origauthor.
QStringList MailItem::Values() const {
    return {mUID, mType, mSource, mDate, mAuthor, mTopic, mLinks, mEmail, mSent, mReceived, mID, mAuthor, mContent};
}

bool MailItem::Insert(fw::Database& db) const { return db.insertRecord(QStringLiteral("items"), Columns(), Values()); }

// The commit would end a transaction spanning several records, so AddMailbox calls Insert instead.
bool MailItem::AddToDatabase(fw::Database& db) {
    if (!Insert(db))
        return false;
    return db.commit();
}

void MailItem::Write(OStream& stream) {
    stream.Write(mUID + QLatin1Char(' ') + mAuthor + QStringLiteral(" <") + mEmail + QStringLiteral("> ") + mDate +
                 QStringLiteral(" \"") + mTopic + QStringLiteral("\" "));
}

} // namespace tv
