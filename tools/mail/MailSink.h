#pragma once
// Where the mailbox reader stores its messages: one record per message, in
// one run that is committed whole or rolled back whole.
//
//   sink.Begin();
//   for (…) if (!sink.Send(record)) { sink.Rollback(); return sink.ErrorMessage(); }
//   sink.Commit();
#include <memory>

#include <QString>

namespace fw {
class Database;
}

namespace tv {

// One message as the reader sends it, in this order.
struct MailRecord {
    QString sender;
    QString shortDate;  // "2024-01-02"; "" when the header's date does not read
    QString subject;
    QString head;
    QString body;
    QString date;       // the header's date as written
};

class MailSink {
public:
    virtual ~MailSink() = default;
    virtual bool Begin() = 0;
    virtual bool Send(const MailRecord& record) = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
    // Why the last call failed.
    virtual QString ErrorMessage() const = 0;
    // Where the records go, in words for the user ("" when it has no name).
    virtual QString Where() const { return QString(); }
};

// The records as rows of table "mailbox" (sender, shortdate, subject, head,
// body, date, all text) of an SQLite file; a new file gets the table, an
// existing SQLite file gets it when it lacks it, inside the run, so that a
// run rolled back leaves no table behind. A file that Open made and that no
// run was committed to is removed by Rollback and by the destructor: a
// refused or abandoned store leaves no empty file.
class SQLiteMailSink : public MailSink {
public:
    SQLiteMailSink();
    ~SQLiteMailSink() override;

    // Connects to the file (made when missing); false when it is not an
    // SQLite database, or cannot be made.
    bool Open(const QString& path);
    bool Begin() override;
    bool Send(const MailRecord& record) override;
    bool Commit() override;
    void Rollback() override;
    QString ErrorMessage() const override { return error_; }
    // The file's native path.
    QString Where() const override;

private:
    bool fail();
    // Closes and removes the file when this sink made it and holds nothing.
    void removeIfUnused();

    std::unique_ptr<fw::Database> db_;
    QString error_;
    QString path_;
    bool made_ = false;       // Open made the file
    bool committed_ = false;  // a run was committed to it
};

} // namespace tv
