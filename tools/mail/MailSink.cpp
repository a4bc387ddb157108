/*
 * Stores mail records in table "mailbox" of an SQLite file, one transaction per run. Open must
 * come first, then Begin, Send for each record, and Commit or Rollback. The flags made_ and
 * committed_ together decide whether removeIfUnused deletes the file.
 */
#include "tools/mail/MailSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "framework/core/Database.h"

namespace tv {

SQLiteMailSink::SQLiteMailSink() : db_(std::make_unique<fw::Database>()) {}
SQLiteMailSink::~SQLiteMailSink() { removeIfUnused(); }

void SQLiteMailSink::removeIfUnused() {
    if (!made_ || committed_)
        return;
    // A fresh object rather than a null pointer, so that db_ can still be used after a removal.
    db_ = std::make_unique<fw::Database>();   // closes the file first
    made_ = false;
    QFile::remove(path_);   // no throw: this runs in the destructor too
}

bool SQLiteMailSink::fail() {
    error_ = db_->errorMessage();
    return false;
}

bool SQLiteMailSink::Open(const QString& path) {
    error_.clear();
    removeIfUnused();
    path_ = path;
    committed_ = false;
    // Asked before connect, which makes a missing file.
    made_ = !QFileInfo::exists(path);
    if (db_->connect(path))
        return true;
    // Copies the error first, because removeIfUnused replaces the database object that holds it.
    fail();
    removeIfUnused();
    return false;
}

bool SQLiteMailSink::Begin() {
    if (!db_->begin())
        return fail();
    if (!db_->execute(QStringLiteral("create table if not exists mailbox "
                                     "(sender text, shortdate text, subject text, head text, body text, date text)")))
        return fail();
    return true;
}

bool SQLiteMailSink::Send(const MailRecord& r) {
    static const QStringList columns{QStringLiteral("sender"), QStringLiteral("shortdate"), QStringLiteral("subject"),
                                     QStringLiteral("head"),   QStringLiteral("body"),      QStringLiteral("date")};
    return db_->insertRecord(QStringLiteral("mailbox"), columns,
                             {r.sender, r.shortDate, r.subject, r.head, r.body, r.date}) ||
           fail();
}

bool SQLiteMailSink::Commit() {
    if (!db_->commit())
        return fail();
    // From here on Rollback keeps the file, even when it undoes a later run.
    committed_ = true;
    return true;
}

QString SQLiteMailSink::Where() const { return QDir::toNativeSeparators(path_); }

void SQLiteMailSink::Rollback() {
    db_->rollback();
    removeIfUnused();
}

} // namespace tv
