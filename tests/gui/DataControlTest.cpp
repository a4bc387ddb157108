/*
 * Runs a form bound to a real SQLite file and checks what the data control shows, when it writes
 * and when it refuses. Each test builds its own Form, sets SQLQuery and calls RunQuery, which puts
 * the first record into the bound fields. Edits made in the name field are stored either by
 * clicking a move button or by calling storeEdits. The tests then read the table through a
 * separate select, so that what the field shows and what the database holds are compared
 * independently.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "framework/core/Database.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/Label.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

// The order of the members matters. The three controls are made by window.add, so window has to
// come before them. Destruction runs backwards: the window goes while db, whose address the
// control was given, still exists, and db goes before the directory that holds its file.
struct Form {
    QTemporaryDir dir;
    fw::Database db;
    fw::Window window{fw::WindowKind::Document, 300, 120};
    fw::DataControl* data = window.add<fw::DataControl>(QStringLiteral("Data"), 10, 80, 140, 20);
    fw::TextField* name = window.add<fw::TextField>(QStringLiteral("Name"), 10, 10, 200, 22);
    fw::Label* id = window.add<fw::Label>(QStringLiteral("Id"), 10, 40, 60, 20);
    std::vector<int> moves;

    Form() {
        EXPECT_TRUE(db.connect(dir.filePath(QStringLiteral("f.sqlite"))));
        EXPECT_TRUE(db.execute(QStringLiteral("create table people (Name text)")));
        // The table is new, so SQLite numbers these rows 1, 2 and 3, and the tests rely on those
        // rowids.
        for (const char* n : {"Ann", "Bob", "Cid"})
            EXPECT_TRUE(db.insertRecord(QStringLiteral("people"), {QStringLiteral("Name")}, {QString::fromLatin1(n)}));
        data->setDatabase(&db);
        data->TableName = QStringLiteral("people");
        data->bindField(name, QStringLiteral("NAME"));
        data->bindField(id, QStringLiteral("rowid"));
        // Bound before any query runs, so the first positioning by RunQuery is recorded as well.
        data->Reposition.bind([this](int row) { moves.push_back(row); });
        window.showWindow();
    }
    // Reads the table directly, bypassing the control. Columns count from 1 here, and the marker
    // text tells a missing row from one with an empty name.
    QString stored(int rowid) {
        auto rs = db.select(QStringLiteral("select Name from people where rowid = %1").arg(rowid));
        return rs && !rs->eof() ? rs->value(1) : QStringLiteral("<none>");
    }
};

TEST(DataControlTest, TheButtonsStepThroughTheRecordsAndStoreEdits) {
    Form f;
    f.data->SQLQuery = QStringLiteral("select rowid, name from people order by rowid");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_EQ(f.data->Row(), 1);
    EXPECT_EQ(f.data->RecordCount(), 3);
    EXPECT_EQ(f.name->text(), QStringLiteral("Ann"));   // bound ignoring case
    EXPECT_EQ(f.id->text(), QStringLiteral("1"));
    QTest::mouseClick(f.data->lastButton(), Qt::LeftButton);
    EXPECT_EQ(f.name->text(), QStringLiteral("Cid"));
    QTest::mouseClick(f.data->nextButton(), Qt::LeftButton);   // already at the last: no move
    QTest::mouseClick(f.data->previousButton(), Qt::LeftButton);
    // RunQuery reports row 1, the last button 3, the next button nothing because row 3 is the end,
    // and the previous button 2.
    EXPECT_EQ(f.moves, (std::vector<int>{1, 3, 2}));

    f.name->qt()->setFocus();
    // The form stands on row 2, so the field holds Bob; selecting all makes the typed text replace
    // it instead of adding to it.
    QTest::keyClick(f.name->qt(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.name->qt(), QStringLiteral("Bea \"B\" O'Neil"));
    // Leaving the record is what stores the edit. The name has both kinds of quotation mark, which
    // would break an update statement that pasted the text in unescaped.
    QTest::mouseClick(f.data->firstButton(), Qt::LeftButton);
    EXPECT_EQ(f.stored(2), QStringLiteral("Bea \"B\" O'Neil"));
    EXPECT_EQ(f.stored(1), QStringLiteral("Ann"));
}

TEST(DataControlTest, WithoutRowidTheFormIsReadOnlyAndARefusalKeepsTheEdit) {
    Form f;
    f.data->SQLQuery = QStringLiteral("select name from people");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_TRUE(f.data->readOnlyForm());
    EXPECT_TRUE(f.name->readOnly());

    // The trigger makes every update of people fail with this message while reading still works,
    // so a query can succeed and only the write is refused.
    ASSERT_TRUE(f.db.execute(QStringLiteral(
        "create trigger keep before update on people begin select raise(abort, 'kept as it is'); end")));
    f.data->SQLQuery = QStringLiteral("select rowid, name from people");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_FALSE(f.name->readOnly());
    QString refusal;
    f.data->WriteRefused.bind([&](const QString& m) { refusal = m; });
    f.name->setText(QStringLiteral("changed"));
    // The move tries to store first. As that fails, the form stays on row 1 with the typed text
    // still in the field, and the table keeps Ann.
    QTest::mouseClick(f.data->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(refusal.contains(QStringLiteral("kept as it is"))) << refusal.toStdString();
    EXPECT_EQ(f.data->Row(), 1);
    EXPECT_EQ(f.name->text(), QStringLiteral("changed"));
    EXPECT_EQ(f.stored(1), QStringLiteral("Ann"));

    f.data->SQLQuery = QStringLiteral("selec");
    f.data->setDatabase(&f.db);
    EXPECT_FALSE(f.data->RunQuery());
    EXPECT_FALSE(f.data->errorMessage().isEmpty());
}

// Rows that cannot be written back where they came from give a read-only
// form that says why; before, every edit went into TableName by the rowid
// the query showed, whatever table that rowid belonged to.
TEST(DataControlTest, RowsNotFromOneRowidTableGiveAReadOnlyFormThatSaysWhy) {
    Form f;
    ASSERT_TRUE(f.db.execute(QStringLiteral("create table pets (Name text, owner text)")));
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into pets values ('Rex', 'Ann')")));
    // The view passes the rowid on under its own name, so the column name alone does not show that
    // the rows come through a view.
    ASSERT_TRUE(f.db.execute(QStringLiteral("create view grown as select rowid as rowid, Name from people")));
    ASSERT_TRUE(f.db.execute(QStringLiteral("create table keyed (Name text primary key) without rowid")));
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into keyed values ('Kim')")));
    // A declared column called rowid hides SQLite's built-in one, so selecting rowid here gives
    // the text 'r', which identifies no row.
    ASSERT_TRUE(f.db.execute(QStringLiteral("create table named (rowid text, Name text)")));
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into named values ('r', 'Nat')")));
    // The queries are all valid; what differs is whether a shown value can be traced to one row.
    // In the self-join, rowid 1 is shown beside Bob, the name from row 2, so storing an edit by
    // that rowid would overwrite Ann.
    const struct {
        const char* name;
        const char* sql;
        const char* reason;   // a part of the reason; "" for a form that stores
    } cases[] = {
        {"no rowid", "select Name from people", "gives no rowid"},
        {"a join", "select p.rowid, p.Name, q.owner from people p join pets q", "more than one table (people, pets)"},
        {"a subquery of another table", "select rowid, Name from people where Name in (select owner from pets)",
         "more than one table"},
        {"a view", "select rowid, Name from grown", "the view grown"},
        {"an expression", "select rowid, upper(Name) as Name from people", "\"Name\" is computed"},
        {"a computed rowid", "select 1 as rowid, Name from people", "\"rowid\" is computed"},
        {"a table without row ids", "select Name as rowid, Name from keyed", "not the row id of keyed"},
        {"a column named rowid", "select rowid, Name from named", "not the row id of named"},
        {"another table than TableName", "select rowid, Name from pets", "only into people"},
        {"the table joined to itself", "select a.rowid, b.Name from people a join people b on b.rowid = a.rowid + 1",
         "reads the table people more than once"},
        {"a subquery over the table itself",
         "select rowid, (select Name from people p2 where p2.rowid = people.rowid + 1) as Name from people",
         "reads the table people more than once"},
        {"a union of the table with itself", "select rowid, Name from people union all select rowid, Name from people",
         "reads the table people more than once"},
        {"the table itself", "select rowid, Name from people", ""},
        {"the table itself, filtered", "select rowid, Name from people where Name like 'A%'", ""},
    };
    // All cases share one form, and the writable ones come last, so they also show that a
    // read-only state left by earlier queries is lifted again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.data->SQLQuery = QString::fromLatin1(c.sql);
        ASSERT_TRUE(f.data->RunQuery()) << f.data->errorMessage().toStdString();
        EXPECT_TRUE(f.data->readOnlyReason().contains(QString::fromLatin1(c.reason)))
            << f.data->readOnlyReason().toStdString();
        // An empty reason is contained in any text, so for the writable cases the check above
        // proves nothing and these two comparisons decide.
        EXPECT_EQ(f.data->readOnlyForm(), *c.reason != 0);
        EXPECT_EQ(f.name->readOnly(), *c.reason != 0);
    }
}

TEST(DataControlTest, AnEditGoesIntoTheColumnAndTableItWasReadFrom) {
    Form f;
    // With no table named, the control has to take the target from the query itself, as
    // sourceTable confirms below.
    f.data->TableName.clear();
    // An integer primary key is SQLite's rowid under another name, so id 7 is a genuine row id
    // even though the query renames it.
    ASSERT_TRUE(f.db.execute(QStringLiteral("create table pets (id integer primary key, owner text)")));
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into pets values (7, 'Ann')")));
    // The rowid under another name, the bound column an alias of another one.
    f.data->SQLQuery = QStringLiteral("select id as rowid, owner as Name from pets");
    ASSERT_TRUE(f.data->RunQuery());
    ASSERT_FALSE(f.data->readOnlyForm()) << f.data->readOnlyReason().toStdString();
    EXPECT_EQ(f.data->sourceTable(), QStringLiteral("pets"));
    EXPECT_EQ(f.id->text(), QStringLiteral("7"));
    f.name->setText(QStringLiteral("Bea"));
    EXPECT_TRUE(f.data->storeEdits());
    auto rs = f.db.select(QStringLiteral("select owner from pets where id = 7"));
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->value(1), QStringLiteral("Bea"));
    // An edit sent to the wrong table would show up in people, which has rows 1 to 3: there must
    // still be no row 7, and row 1 must be untouched.
    EXPECT_EQ(f.stored(7), QStringLiteral("<none>"));
    EXPECT_EQ(f.stored(1), QStringLiteral("Ann"));
}

// An edit of a record deleted after it was read changed no row and was
// reported as stored.
TEST(DataControlTest, AnEditOfADeletedRecordIsRefusedOnceAndKeptInTheField) {
    Form f;
    f.data->SQLQuery = QStringLiteral("select rowid, name from people order by rowid");
    ASSERT_TRUE(f.data->RunQuery());
    // The control still shows Ann from the earlier read, but an update by rowid 1 now matches no
    // row. SQLite does not treat that as an error, so the refusal has to come from the number of
    // rows changed.
    ASSERT_TRUE(f.db.execute(QStringLiteral("delete from people")));
    QStringList refusals;
    f.data->WriteRefused.bind([&](const QString& m) { refusals << m; });
    f.name->setText(QStringLiteral("Bea"));
    EXPECT_FALSE(f.data->storeEdits());
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("deleted"))) << refusals[0].toStdString();
    EXPECT_EQ(f.name->text(), QStringLiteral("Bea"));
    // The delete removed three rows, so a count of 0 is not left over from it.
    EXPECT_EQ(f.db.rowsChanged(), 0);
    // Said once: the next query is not held by edits that have nowhere to go.
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_EQ(refusals.size(), 1);
    // An empty result is a successful query with no records, not a failure.
    EXPECT_EQ(f.data->RecordCount(), 0);
}

} // namespace
