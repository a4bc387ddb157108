#pragma once
// One archived message read from a message page: an HTML file whose header
// fields stand in comments (<!-- name="Ann" -->) and whose body stands
// between <!-- body="start" --> and <!-- body="end" --> (or from a record of
// a mailbox, FromMailboxRecord). It lists itself as one line and inserts
// itself as one row of table "items".
//
//   tv::cText page(file);
//   tv::MailItem m;
//   m.Constructor(page, "lists#0000", "email", "lists", 0);
//   m.AddToDatabase(db);   // the values bound, committed on their own
//   m.Write(out);          // lists#0000 Ann <ann@x.org> 2026-12-16 "Hello" 
#include <cstdint>

#include <QString>
#include <QStringList>

#include "util/WriteInterface.h"

namespace fw {
class Database;
}

namespace tv {

class cText;

class MailItem : public WriteInterface {
public:
    virtual ~MailItem() = default;

    // Writes the one-line form, without a line end.
    void Write(OStream& stream) override;
    // Kind 0 reads a message page from the text source's cursor; any other
    // kind sets nothing, not even the three given texts.
    virtual void Constructor(cText& page, const QString& uid, const QString& type, const QString& source,
                             std::int64_t kind);
    // A record of a mailbox as the text source cuts it (NextMBoxItem: the
    // header's lines and the body's ended by CR): the header's decoded
    // "From: " ("author", its address in angle brackets "email") and
    // "Subject: " ("topic"), "Date: " as written ("sent") and as year-MM-DD
    // ("date", "Error" when it does not read), "Message-Id: " ("ID"),
    // "In-Reply-To: " ("links") and the body with its line ends made
    // GeneralU::gEOL ("content"); the type "email".
    void FromMailboxRecord(const QString& header, const QString& body, const QString& uid, const QString& source);
    // Inserts the record into table "items" and commits; false when the
    // database refused (its message in errorMessage()), nothing committed.
    virtual bool AddToDatabase(fw::Database& db);
    // Inserts the record into table "items" without committing, as one of
    // the records of a transaction; false when the database refused it.
    bool Insert(fw::Database& db) const;
    // Text outside <pre> blocks cleaned, inside them kept as it stands.
    virtual QString CleanBody(const QString& text);
    // Tags removed, then &gt; &lt; &amp; translated in that order.
    virtual QString CleanHTML(const QString& text);
    // The calendar day of a date with a time of day ("Wed, 16 Dec 2026
    // 14:05:09 +0100" gives "2026-12-16"); "Error" when it does not read.
    virtual QString ExtractDate(const QString& text);

    // The columns of table "items" in the order they are set, and this
    // record's values for them.
    static const QStringList& Columns();
    QStringList Values() const;
    // The statement that makes table "items": the columns above and the
    // analysis form's "codes" and "notes", all of them text.
    static const QString& TableStatement();

    QString mDate;
    QString mAuthor;
    QString mTopic;
    QString mContent;
    QString mSent;
    QString mEmail;
    QString mUID;
    QString mLinks;
    QString mReceived;
    QString mSource;
    QString mType;
    QString mID;
};

} // namespace tv
