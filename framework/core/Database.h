#pragma once
// An SQLite database file, through Qt SQL. Each object has a connection of
// its own, so two windows on the same file never share one. Values travel as
// text; values that come from outside are always bound, never put into the
// SQL text. Extensions cannot be loaded.
//
//   fw::Database db;
//   if (!db.connect(path)) return db.errorMessage();   // also for a file that is not SQLite
//   db.insertRecord("items", {"UID", "type"}, {uid, type});
//   auto rs = db.select("select rowid, * from items");
//   for (; rs && !rs->eof(); rs->moveNext()) use(rs->value(1));
#include <memory>

#include <QString>
#include <QStringList>

namespace fw {

// The rows of one query, read forward. Fields count from 1.
class RecordSet {
public:
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    int fieldCount() const;
    QString fieldName(int field) const;
    // No current record: before anything was read, or past the last.
    bool eof() const;
    // The current record's field as text ("" for NULL or past the fields).
    QString value(int field) const;
    void moveNext();

    // Where a field's values were read: the database ("main", an attached
    // one), the table and its column, looked through views and subqueries.
    // All "" for a computed field (an expression, a constant, an aggregate).
    struct Origin {
        QString database;
        QString table;
        QString column;
    };
    Origin fieldOrigin(int field) const;
    // Every table and every view the query read, anywhere in it (a join, a
    // subquery, a view's own query), each once, in the order first read.
    QStringList tablesRead() const;
    QStringList viewsRead() const;
    // The tables of the main database that the query reads through more than
    // one cursor (a table joined to itself, a subquery over the table it
    // selects from, a union): a row id it returns then need not be the row
    // of the other values beside it.
    QStringList tablesReadMoreThanOnce() const;

private:
    friend class Database;
    struct Impl;
    explicit RecordSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file (made when missing) and checks by a query that it is an
    // SQLite database: the driver opens any file. False, with a message,
    // when it is not; the object is then not connected.
    bool connect(const QString& path);
    bool isConnected() const;
    QString path() const;

    // One statement, as given. A statement that returns no rows (an UPDATE,
    // say) gives a record set without fields; an error gives none.
    std::unique_ptr<RecordSet> select(const QString& sql);
    bool execute(const QString& sql);
    // INSERT INTO table (columns) VALUES (?, …) with the values bound.
    bool insertRecord(const QString& table, const QStringList& columns, const QStringList& values);
    // UPDATE table SET column = ?, … WHERE rowid = ? with the values bound.
    // False, with a message, also when no row has that rowid (it was deleted
    // after it was read): nothing was stored.
    bool updateRecord(const QString& table, qint64 rowid, const QStringList& columns, const QStringList& values);
    // The rows the last statement with bound values changed; -1 when it failed.
    qint64 rowsChanged() const { return rowsChanged_; }
    // Whether the column of the main database's table is that table's rowid:
    // "rowid", "oid" or "_rowid_" where no column of that name hides it, or
    // the table's INTEGER PRIMARY KEY. False for a view, a table WITHOUT
    // ROWID or a virtual table.
    bool isRowid(const QString& table, const QString& column);
    // Whether the database has a table of that name (ignoring case).
    bool hasTable(const QString& table);

    // A transaction; without one every statement is committed on its own.
    bool begin();
    // Ends the open transaction; a success that does nothing without one.
    bool commit();
    bool rollback();
    bool inTransaction() const { return inTransaction_; }

    // The last failure's message ("" after a success).
    QString errorMessage() const { return error_; }
    bool error() const { return !error_.isEmpty(); }

    // A name in double quotes, inner quotes doubled, for table and column
    // names that cannot be bound.
    static QString quoteName(const QString& name);

private:
    void close();
    bool run(const QString& sql, const QStringList& values);

    // The last statement run with bound values, kept prepared: a run of
    // inserts into one table prepares it once.
    struct Statement;
    std::unique_ptr<Statement> statement_;

    QString connection_;
    QString path_;
    QString error_;
    qint64 rowsChanged_ = -1;
    bool connected_ = false;
    bool inTransaction_ = false;
};

} // namespace fw
