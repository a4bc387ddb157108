/*
 * Runs fw::Database against SQLite files in temporary directories. Writes are mostly checked from
 * outside, by having the sqlite3 command-line program read the same file, so data that merely sits
 * in the connection does not count as stored. That program must be on the path for those tests to
 * pass. Each test declares its QTemporaryDir before its Database, so that the connection is
 * destroyed before the directory is deleted.
 */
#include <QProcess>
#include <QTemporaryDir>

#include "framework/core/Database.h"
#include "support/TestSupport.h"

namespace {

// What the sqlite3 program reads from the file: the rows, one a line.
QString sqliteRead(const QString& path, const QString& sql) {
    // A process of its own has a connection of its own, so it sees what is committed and nothing
    // else. If the program cannot be started the result is an empty text, which matches none of
    // the expected values.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, sql});
    p.waitForFinished(10000);
    // trimmed removes the newline after the last row, so expected texts end without one. Blanks at
    // either end of the whole output are lost as well.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(DatabaseTest, AFileThatIsNotSQLiteIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = tvtest::writeFile(dir.path(), QStringLiteral("notes.txt"), "just some text, not a database\n");
    fw::Database db;
    // SQLite opens a file without looking at its content and complains at the first real access,
    // so connect has to read from the file to be able to refuse it.
    EXPECT_FALSE(db.connect(path));
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(db.errorMessage().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("just some text, not a database\n"));
    // Without a connection select returns null, the same answer as for a failed statement.
    EXPECT_EQ(db.select(QStringLiteral("select 1")), nullptr);
}

TEST(DatabaseTest, SelectGivesNamesAndTextValuesReadForward) {
    QTemporaryDir dir;
    fw::Database db;
    // The file does not exist yet, and connecting creates it.
    ASSERT_TRUE(db.connect(dir.filePath(QStringLiteral("a.sqlite"))));
    auto rs = db.select(QStringLiteral("select 1 as a, 'x' as b, null as c union all select 2, 'y', 3.5"));
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->fieldCount(), 3);
    // Fields are numbered from 1, not from 0, both for names and for values.
    EXPECT_EQ(rs->fieldName(1), QStringLiteral("a"));
    EXPECT_EQ(rs->fieldName(3), QStringLiteral("c"));
    QStringList rows;
    // A new result already stands on its first row, so the loop tests eof before it moves. The
    // null in the first row reads as an empty text, which gives "1|x|".
    for (; !rs->eof(); rs->moveNext())
        rows << rs->value(1) + QLatin1Char('|') + rs->value(2) + QLatin1Char('|') + rs->value(3);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1|x|"), QStringLiteral("2|y|3.5")}));

    // No rows, and no fields at all.
    ASSERT_TRUE(db.execute(QStringLiteral("create table t (v text)")));
    rs = db.select(QStringLiteral("select * from t"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->fieldCount(), 1);
    EXPECT_TRUE(rs->eof());
    // A statement that returns no columns still gives a result, with 0 fields and at its end. Null
    // is kept for statements that fail, such as the misspelt one below.
    rs = db.select(QStringLiteral("update t set v = 'z'"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->fieldCount(), 0);
    EXPECT_TRUE(rs->eof());

    rs = db.select(QStringLiteral("selec"));
    EXPECT_EQ(rs, nullptr);
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("syntax error"))) << db.errorMessage().toStdString();
}

TEST(DatabaseTest, InsertedValuesAreBoundNeverSQL) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.sqlite"));
    fw::Database db;
    ASSERT_TRUE(db.connect(path));
    ASSERT_TRUE(db.execute(QStringLiteral("create table items (UID text, content text)")));
    // Pasted into an SQL string, the quote and bracket would end the insert and the rest would
    // drop the table. Bound as a value it must come back letter for letter.
    const QString hostile = QStringLiteral("x'); drop table items; --");
    ASSERT_TRUE(db.insertRecord(QStringLiteral("items"), {QStringLiteral("UID"), QStringLiteral("content")},
                                {QStringLiteral("a\"b"), hostile}));
    ASSERT_TRUE(db.commit());   // no transaction: nothing to do
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select content from items where UID = 'a\"b'")), hostile);
    // The 1 is the row's rowid, which SQLite gives to the first row of a new table.
    ASSERT_TRUE(db.updateRecord(QStringLiteral("items"), 1, {QStringLiteral("content")}, {QStringLiteral("it's new")}));
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select content from items where rowid = 1")), QStringLiteral("it's new"));

    EXPECT_FALSE(db.insertRecord(QStringLiteral("missing"), {QStringLiteral("a")}, {QStringLiteral("1")}));
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("no such table"))) << db.errorMessage().toStdString();
    // The table was created as "items", so the name is matched without regard to case.
    EXPECT_TRUE(db.hasTable(QStringLiteral("ITEMS")));
    EXPECT_FALSE(db.hasTable(QStringLiteral("mail")));
}

TEST(DatabaseTest, ATransactionIsStoredWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.sqlite"));
    fw::Database db;
    ASSERT_TRUE(db.connect(path));
    ASSERT_TRUE(db.execute(QStringLiteral("create table t (v text)")));
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.insertRecord(QStringLiteral("t"), {QStringLiteral("v")}, {QStringLiteral("one")}));
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select count(*) from t")), QStringLiteral("0"));
    // SQLite refuses a begin inside an open transaction, so this also shows that the rollback
    // really ended the first one.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.insertRecord(QStringLiteral("t"), {QStringLiteral("v")}, {QStringLiteral("two")}));
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select v from t")), QStringLiteral("two"));
}

TEST(DatabaseTest, InsertsGoWhereEachAsksWhateverCameBefore) {
    // A run of inserts reuses its prepared statement; a change of table or
    // columns, or a statement in between, must not reuse the last one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.sqlite"));
    fw::Database db;
    ASSERT_TRUE(db.connect(path));
    ASSERT_TRUE(db.execute(QStringLiteral("create table a (x text, y text)")));
    ASSERT_TRUE(db.execute(QStringLiteral("create table b (x text, y text)")));
    const QString x = QStringLiteral("x"), y = QStringLiteral("y");
    // The fourth row names the columns as y, x, so its 7 goes to y and its 8 to x, and it reads
    // back as "8,7". The fifth leaves x null. A statement kept from the row before would put these
    // values in the wrong place.
    const struct {
        const char* table;
        QStringList columns;
        QStringList values;
    } inserts[] = {
        {"a", {x, y}, {QStringLiteral("1"), QStringLiteral("2")}},
        {"a", {x, y}, {QStringLiteral("3"), QStringLiteral("4")}},
        {"b", {x, y}, {QStringLiteral("5"), QStringLiteral("6")}},
        {"a", {y, x}, {QStringLiteral("7"), QStringLiteral("8")}},
        {"a", {y}, {QStringLiteral("9")}},
    };
    for (const auto& i : inserts) {
        SCOPED_TRACE(i.table);
        ASSERT_TRUE(db.insertRecord(QString::fromLatin1(i.table), i.columns, i.values));
    }
    ASSERT_TRUE(db.updateRecord(QStringLiteral("b"), 1, {y}, {QStringLiteral("60")}));
    ASSERT_TRUE(db.insertRecord(QStringLiteral("b"), {x, y}, {QStringLiteral("10"), QStringLiteral("11")}));
    // In SQL, null joined to a text is null, so without ifnull the last row would come out blank
    // instead of as ",9".
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select ifnull(x, '') || ',' || y from a order by rowid")),
              QStringLiteral("1,2\n3,4\n8,7\n,9"));
    // The update came between two inserts into b: it turned 5,6 into 5,60 and the insert after it
    // still added a row of its own.
    EXPECT_EQ(sqliteRead(path, QStringLiteral("select x || ',' || y from b order by rowid")),
              QStringLiteral("5,60\n10,11"));
}

TEST(DatabaseTest, TwoObjectsOnOneFileHaveTheirOwnConnections) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.sqlite"));
    fw::Database a, b;
    ASSERT_TRUE(a.connect(path));
    ASSERT_TRUE(b.connect(path));
    // b was connected before this table existed, so its select below must notice the changed
    // schema. No transaction is open, so the insert is committed at once and b can see it.
    ASSERT_TRUE(a.execute(QStringLiteral("create table t (v text)")));
    ASSERT_TRUE(a.insertRecord(QStringLiteral("t"), {QStringLiteral("v")}, {QStringLiteral("seen")}));
    auto rs = b.select(QStringLiteral("select v from t"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->value(1), QStringLiteral("seen"));
}

} // namespace
