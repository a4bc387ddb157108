/*
 * Runs SQL on one SQLite file through a named Qt connection and returns rows as text. connect()
 * registers the connection, later calls look it up by name, and close() removes it once the
 * prepared statement is gone. select() runs a query while SQLite's authorizer notes what it reads,
 * then hands the query and the notes to a RecordSet, which steps through the rows. Statements from
 * insertRecord(), updateRecord() and execute() go through run(), which keeps one prepared
 * statement for repeated text. A failed SQL call leaves its message in error_.
 */
#include "framework/core/Database.h"

#include <atomic>

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace fw {

namespace {

// Never gives an empty text: connect() and error() take an empty error_ for success, so a failure
// that brings no text still needs a message.
QString messageOf(const QSqlError& e) {
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    if (text.isEmpty())
        text = QStringLiteral("The database reported an error.");
    return text;
}

// Qt lists connections by name for the whole process, and adding a name again replaces the
// connection that has it. The atomic counter keeps names distinct across threads, starting at
// fw.Database.1.
QString newConnectionName() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("fw.Database.%1").arg(++next);
}

// Qt's SQLite driver hands out its own handles; the origins of a query's
// fields and the tables it reads are asked of SQLite itself, which Qt does
// not pass on.
sqlite3* connectionHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is checked before the cast, because another driver's handle would be read as
    // something it is not. The variant holds the pointer itself, so constData() points to a
    // pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The handle belongs to the query's result and is good only while that result lives, so select()
// uses it at once and does not keep it.
sqlite3_stmt* statementHandle(const QSqlQuery& query) {
    const QVariant v = query.result() ? query.result()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(v.constData());
}

QString textOf(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// What the authorizer sees while SQLite prepares a query: every column read,
// with its table and the view (if any) through which it was reached.
struct ReadsSeen {
    QStringList tables;
    QStringList views;
    static void note(QStringList& list, const char* name) {
        const QString n = textOf(name);
        if (!n.isEmpty() && !list.contains(n, Qt::CaseInsensitive))
            list << n;
    }
    static int authorize(void* self, int action, const char* table, const char*, const char*, const char* view) {
        auto* seen = static_cast<ReadsSeen*>(self);
        if (action == SQLITE_READ) {
            if (view)
                note(seen->views, view);
            else
                note(seen->tables, table);
        }
        // The callback only watches. SQLITE_DENY would make the prepare fail, and SQLITE_IGNORE
        // would put NULL in place of the column.
        return SQLITE_OK;
    }
};

// The tables of the main database that the statement opens more than one
// read cursor on, from its program as SQLite lists it (EXPLAIN): each
// OpenRead names the root page of what it reads, a table's or an index's.
QStringList tablesOpenedMoreThanOnce(sqlite3* handle, const QString& sql) {
    QStringList twice;
    if (!handle)
        return twice;
    QHash<int, QString> tableOfRootPage;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, "select rootpage, name from main.sqlite_master where type = 'table'", -1, &st, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                tableOfRootPage.insert(sqlite3_column_int(st, 0),
                                       textOf(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        }
        sqlite3_finalize(st);
    }
    // EXPLAIN lists the program without running it, so a statement that changes data is not
    // carried out a second time. Text that no longer prepares, such as a CREATE TABLE whose table
    // exists by now, gives an empty list and no error.
    const QByteArray explain = QByteArrayLiteral("explain ") + sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, explain.constData(), int(explain.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return twice;
    }
    QHash<int, int> cursorsOn;
    // Columns of EXPLAIN: addr, opcode, p1, p2, p3, p4, p5, comment.
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* op = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // p3 is the number of the cursor's database, 0 being main. Root pages are numbered within
        // each file, so a table of an attached database could otherwise be counted as one of
        // main's.
        if (!op || qstrcmp(op, "OpenRead") != 0 || sqlite3_column_int(st, 4) != 0)
            continue;
        const int root = sqlite3_column_int(st, 3);
        // Testing for exactly 2 lists a table once. With items on root page 5, a self-join that
        // opens page 5 twice adds it at the second OpenRead; a third makes the count 3 and adds
        // nothing.
        if (tableOfRootPage.contains(root) && ++cursorsOn[root] == 2)
            twice << tableOfRootPage.value(root);
    }
    sqlite3_finalize(st);
    return twice;
}

} // namespace

// ---------------------------------------------------------------------------
// RecordSet

struct RecordSet::Impl {
    QSqlQuery query;
    QSqlRecord record;
    // True while query stands on a row. select() already reads the first row, so value() works
    // before any moveNext().
    bool onRecord = false;
    QList<RecordSet::Origin> origins;
    QStringList tablesRead;
    QStringList viewsRead;
    QStringList tablesReadMoreThanOnce;
};

RecordSet::RecordSet(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
RecordSet::~RecordSet() = default;

int RecordSet::fieldCount() const { return d_->record.count(); }

QString RecordSet::fieldName(int field) const {
    return field >= 1 && field <= d_->record.count() ? d_->record.fieldName(field - 1) : QString();
}

bool RecordSet::eof() const { return !d_->onRecord; }

QString RecordSet::value(int field) const {
    if (!d_->onRecord || field < 1 || field > d_->record.count())
        return QString();
    const QVariant v = d_->query.value(field - 1);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

void RecordSet::moveNext() {
    if (d_->onRecord)
        d_->onRecord = d_->query.next();
}

RecordSet::Origin RecordSet::fieldOrigin(int field) const {
    // origins stays empty when the driver gives no statement handle, so the bound is its own size
    // and not fieldCount().
    return field >= 1 && field <= d_->origins.size() ? d_->origins[field - 1] : Origin{};
}

QStringList RecordSet::tablesRead() const {
    // A view read at the top level is a view, not a table.
    QStringList tables;
    for (const QString& t : d_->tablesRead)
        if (!d_->viewsRead.contains(t, Qt::CaseInsensitive))
            tables << t;
    return tables;
}

QStringList RecordSet::viewsRead() const { return d_->viewsRead; }

QStringList RecordSet::tablesReadMoreThanOnce() const { return d_->tablesReadMoreThanOnce; }

// ---------------------------------------------------------------------------
// Database

struct Database::Statement {
    QString sql;
    QSqlQuery query;
    // For an insert: the table and columns its text was made from, so that
    // a run of inserts into one table makes the text once.
    QString table;
    QStringList columns;
};

Database::Database() : connection_(newConnectionName()) {}

Database::~Database() { close(); }

// Qt wants no query and no QSqlDatabase object left on a connection when removeDatabase() is
// called. So the prepared statement goes first, and db lives in a block that ends before the
// removal. Record sets already handed out hold queries of their own, which this does not end.
void Database::close() {
    statement_.reset();
    if (!QSqlDatabase::contains(connection_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connected_ = false;
    inTransaction_ = false;
}

bool Database::connect(const QString& path) {
    close();
    error_.clear();
    path_ = path;
    {
        // db and probe must be gone before close() removes the connection after a failure, hence
        // the block around them.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path);
        // Extensions stay off: no QSQLITE_ENABLE_LOAD_EXTENSION.
        if (!db.open()) {
            error_ = messageOf(db.lastError());
        } else {
            // Opening succeeds for any file; reading the schema does not.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
                error_ = messageOf(probe.lastError());
        }
    }
    // error_ was cleared at the start and messageOf() never gives an empty text, so empty here
    // means that both the opening and the probe succeeded.
    if (!error_.isEmpty()) {
        close();
        return false;
    }
    connected_ = true;
    return true;
}

bool Database::isConnected() const { return connected_; }

QString Database::path() const { return path_; }

std::unique_ptr<RecordSet> Database::select(const QString& sql) {
    error_.clear();
    if (!connected_) {
        error_ = QStringLiteral("No database is open.");
        return nullptr;
    }
    auto impl = std::make_unique<RecordSet::Impl>();
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    impl->query = QSqlQuery(db);
    impl->query.setForwardOnly(true);
    sqlite3* handle = connectionHandle(db);
    ReadsSeen seen;
    // SQLite calls the authorizer while it prepares, which exec(sql) does itself, so it has to be
    // in place before that call.
    if (handle)
        sqlite3_set_authorizer(handle, &ReadsSeen::authorize, &seen);
    const bool ran = impl->query.exec(sql);
    // Taken off before any return: SQLite holds a pointer to the local seen, and a later prepare
    // on this connection would write to it after its end. It also has to be off before
    // tablesOpenedMoreThanOnce() prepares its own statements, or their reads would be noted too.
    if (handle)
        sqlite3_set_authorizer(handle, nullptr, nullptr);
    if (!ran) {
        error_ = messageOf(impl->query.lastError());
        return nullptr;
    }
    impl->tablesRead = seen.tables;
    impl->viewsRead = seen.views;
    impl->tablesReadMoreThanOnce = tablesOpenedMoreThanOnce(handle, sql);
    // For a statement without rows the record stays empty and onRecord false, so the caller gets a
    // set with fieldCount() 0 and eof() true.
    if (impl->query.isSelect()) {
        impl->record = impl->query.record();
        if (sqlite3_stmt* st = statementHandle(impl->query)) {
            for (int c = 0; c < impl->record.count() && c < sqlite3_column_count(st); ++c)
                impl->origins.append({textOf(sqlite3_column_database_name(st, c)),
                                      textOf(sqlite3_column_table_name(st, c)),
                                      textOf(sqlite3_column_origin_name(st, c))});
        }
        impl->onRecord = impl->query.next();
        // next() is false both for an empty result and for a failure; only the error tells them
        // apart.
        if (impl->query.lastError().isValid()) {
            error_ = messageOf(impl->query.lastError());
            return nullptr;
        }
    }
    return std::unique_ptr<RecordSet>(new RecordSet(std::move(impl)));
}

// With values, the statement is prepared and kept; without, it runs once and the kept one is
// dropped. rowsChanged_ then stays -1 even when the statement succeeds.
bool Database::run(const QString& sql, const QStringList& values) {
    error_.clear();
    rowsChanged_ = -1;
    if (!connected_) {
        error_ = QStringLiteral("No database is open.");
        return false;
    }
    if (!values.isEmpty()) {
        if (!statement_ || statement_->sql != sql) {
            statement_.reset();
            auto prepared = std::make_unique<Statement>();
            prepared->query = QSqlQuery(QSqlDatabase::database(connection_, false));
            if (!prepared->query.prepare(sql)) {
                error_ = messageOf(prepared->query.lastError());
                return false;
            }
            prepared->sql = sql;
            statement_ = std::move(prepared);
        }
        QSqlQuery& q = statement_->query;
        // Qt binds a null QString as SQL NULL, so a null value is first replaced by one that is
        // not null.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i].isNull() ? QString(QLatin1String("")) : values[i]);
        const bool ok = q.exec();
        rowsChanged_ = ok ? q.numRowsAffected() : -1;
        if (!ok)
            error_ = messageOf(q.lastError());
        // Resets the statement, so that it holds no lock on the file while it is kept for reuse.
        // The count is read before this, because an inactive query reports -1.
        q.finish();
        return ok;
    }
    // Any other statement may change the schema the prepared one was made for.
    statement_.reset();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(sql)) {
        error_ = messageOf(q.lastError());
        return false;
    }
    return true;
}

bool Database::execute(const QString& sql) { return run(sql, {}); }

// Doubling keeps an inner quote from ending the name: a"b becomes "a""b".
QString Database::quoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool Database::insertRecord(const QString& table, const QStringList& columns, const QStringList& values) {
    if (columns.isEmpty() || columns.size() != values.size()) {
        error_ = QStringLiteral("The record's columns and values do not match.");
        return false;
    }
    // run() gets a reference into statement_ itself. That holds because the text is equal and
    // values is not empty here, so run() neither replaces nor drops statement_ while it uses the
    // reference.
    if (statement_ && statement_->table == table && statement_->columns == columns)
        return run(statement_->sql, values);
    QStringList names, marks;
    for (const QString& c : columns) {
        names << quoteName(c);
        marks << QStringLiteral("?");
    }
    const bool ok = run(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(quoteName(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                        values);
    // Empty when the prepare failed. After a failed exec() the statement is still there and can
    // serve the next insert.
    if (statement_) {
        statement_->table = table;
        statement_->columns = columns;
    }
    return ok;
}

bool Database::updateRecord(const QString& table, qint64 rowid, const QStringList& columns, const QStringList& values) {
    if (columns.isEmpty() || columns.size() != values.size()) {
        error_ = QStringLiteral("The record's columns and values do not match.");
        return false;
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << quoteName(c) + QStringLiteral(" = ?");
    QStringList bound = values;
    // Goes last to match the last mark. It is bound as text like the rest; SQLite compares it as a
    // number because rowid has integer affinity.
    bound << QString::number(rowid);
    if (!run(QStringLiteral("update %1 set %2 where rowid = ?").arg(quoteName(table), sets.join(QLatin1String(", "))),
             bound))
        return false;
    // SQLite counts a matched row as changed even when the new values equal the old ones, so 0
    // means that no row matched.
    if (rowsChanged_ == 0) {
        error_ = QStringLiteral("No record of %1 has the rowid %2 any more: it was deleted after it was read.")
                     .arg(table)
                     .arg(rowid);
        return false;
    }
    return true;
}

bool Database::isRowid(const QString& table, const QString& column) {
    error_.clear();
    if (!connected_)
        return false;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery kind(db);
    kind.prepare(QStringLiteral("select type, wr from pragma_table_list(?) where schema = 'main'"));
    kind.addBindValue(table);
    // No row means that main has nothing of that name: the result is false and error_ stays empty.
    if (!kind.exec() || !kind.next()) {
        if (kind.lastError().isValid())
            error_ = messageOf(kind.lastError());
        return false;
    }
    if (kind.value(0).toString() != QLatin1String("table") || kind.value(1).toInt() != 0)
        return false;
    QSqlQuery columns(db);
    columns.prepare(QStringLiteral("select name, type, pk from pragma_table_info(?)"));
    columns.addBindValue(table);
    if (!columns.exec()) {
        error_ = messageOf(columns.lastError());
        return false;
    }
    int keyColumns = 0;
    bool named = false, integerKey = false;
    // Reads on after a match, because the whole key has to be counted. With primary key (a, b) and
    // a declared INTEGER, integerKey is true for a, but keyColumns is 2, so a is not the rowid. pk
    // is 0 for a column outside the key.
    while (columns.next()) {
        const bool key = columns.value(2).toInt() > 0;
        keyColumns += key ? 1 : 0;
        if (columns.value(0).toString().compare(column, Qt::CaseInsensitive) == 0) {
            named = true;
            integerKey = key && columns.value(1).toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
        }
    }
    // A real column goes before the aliases: where a text column is named oid, "oid" gives false.
    if (named)
        return integerKey && keyColumns == 1;
    for (const char* alias : {"rowid", "oid", "_rowid_"})
        if (column.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Database::hasTable(const QString& table) {
    error_.clear();
    if (!connected_)
        return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ? collate nocase"));
    q.addBindValue(table);
    if (!q.exec()) {
        error_ = messageOf(q.lastError());
        return false;
    }
    return q.next();
}

bool Database::begin() {
    error_.clear();
    if (!connected_) {
        error_ = QStringLiteral("No database is open.");
        return false;
    }
    // Transactions do not nest: a second begin() joins the open one, and the first commit() or
    // rollback() that succeeds ends it for both.
    if (inTransaction_)
        return true;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        error_ = messageOf(db.lastError());
        return false;
    }
    inTransaction_ = true;
    return true;
}

bool Database::commit() {
    error_.clear();
    if (!connected_ || !inTransaction_)
        return true;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.commit()) {
        error_ = messageOf(db.lastError());
        return false;
    }
    // Not reached after a failure. A commit refused because the file is busy leaves SQLite's
    // transaction open, so the flag stays true and the caller can commit again or roll back.
    inTransaction_ = false;
    return true;
}

// Unlike begin() and commit(), this does not clear error_, so the message of an earlier failure
// outlasts a successful rollback.
bool Database::rollback() {
    if (!connected_ || !inTransaction_)
        return true;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // Cleared before the attempt; otherwise a failed rollback would make later begin() calls
    // return true without starting anything.
    inTransaction_ = false;
    if (!db.rollback()) {
        error_ = messageOf(db.lastError());
        return false;
    }
    return true;
}

} // namespace fw
