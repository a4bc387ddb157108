#include "tools/mail/MailSink.h"

#include <QStringList>

#include "framework/core/Database.h"

namespace tv {

SQLiteMailSink::SQLiteMailSink() : db_(std::make_unique<fw::Database>()) {}
SQLiteMailSink::~SQLiteMailSink() = default;

bool SQLiteMailSink::fail() {
    error_ = db_->errorMessage();
    return false;
}

bool SQLiteMailSink::Open(const QString& path) {
    error_.clear();
    if (!db_->connect(path))
        return fail();
    if (!db_->execute(QStringLiteral("create table if not exists mailbox "
                                     "(sender text, shortdate text, subject text, head text, body text, date text)")))
        return fail();
    return true;
}

bool SQLiteMailSink::Begin() { return db_->begin() || fail(); }

bool SQLiteMailSink::Send(const MailRecord& r) {
    static const QStringList columns{QStringLiteral("sender"), QStringLiteral("shortdate"), QStringLiteral("subject"),
                                     QStringLiteral("head"),   QStringLiteral("body"),      QStringLiteral("date")};
    return db_->insertRecord(QStringLiteral("mailbox"), columns,
                             {r.sender, r.shortDate, r.subject, r.head, r.body, r.date}) ||
           fail();
}

bool SQLiteMailSink::Commit() { return db_->commit() || fail(); }

void SQLiteMailSink::Rollback() { db_->rollback(); }

} // namespace tv
