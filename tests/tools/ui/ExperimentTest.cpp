/*
 * Drives the Mail Analysis window with simulated clicks and keys, then checks its labels, lists
 * and fields, and reads the database file by its path to see what was stored. A test usually
 * builds a database from SQL, chooses it through the window's button, moves between the tabbed
 * pages and compares window and file. Dialogs are answered from a queue, so an answer has to be
 * queued before the click or key that opens its dialog. A count of zero pending answers at the end
 * shows that the expected dialogs did open.
 */
#include <QNetworkReply>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "../MailKit.h"
#include "app/MenuBarNormal.h"
#include "framework/core/Database.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/HTMLViewer.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "support/DialogAnswers.h"
#include "support/OneScreenTest.h"
#include "text/ui/EditPane.h"
#include "tools/mail/ui/Experiment.h"

namespace {

using tv::Experiment;

// The fixture is built anew for each test, so no database file or window setting is carried from
// one test to the next. Pages are numbered from 0: the database buttons with the results log, the
// query list, the edit form and the web viewer.
class ExperimentTest : public tvtest::OneScreenTest {
protected:
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;
    // The initializer reads dir, so dir has to stay declared above this member. It only forms a
    // name: the file is not there until openWith runs SQL on it.
    QString dbPath = dir.filePath(QStringLiteral("mail.sqlite"));

    // The click is sent to the Qt widget instead of calling the window's handler, so a disabled
    // button ignores it as it would for a user. The test of queries that read a table twice relies
    // on this.
    static void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    static void page(Experiment* w, int i) {
        QTabBar* tabs = w->MailPanel->tabBar();
        // The tab rectangle is in the tab bar's own coordinates, so the click has to go to the bar
        // and not to the panel.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    // Ctrl+A selects the old text, and the first key typed replaces it; without it the new text
    // would be added to the old. An empty text types nothing and so leaves the old one in place,
    // selected.
    static void typeInto(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // A window with the database of `sql` open, chosen through the button.
    Experiment* openWith(const QString& sql) {
        // The SQL has to run first, so that the button finds a finished store. Calling this twice
        // in one test would run the SQL on the same file again, and a plain create table would
        // then fail.
        mailtest::sqlite(dbPath, sql);
        auto* w = new Experiment;
        fw::TestHooks::answerFileDialog(dbPath);
        click(w->DatabaseBut);
        // ASSERT_NE would not compile here, as it returns without a value and this function
        // returns a window. After a failure the test goes on with a window that has no database.
        EXPECT_NE(w->itsDatabase(), nullptr);
        return w;
    }
    // Leaves the window on page 1, so a test that needs the buttons of page 0 has to go back
    // itself. The result is the count label's text; after a refused statement that is still the
    // count from before, and the caller must have queued an answer for the alert.
    static QString query(Experiment* w, const QString& sql) {
        page(w, 1);
        typeInto(w->DBQueryField->qt(), sql);
        QTest::keyClick(w->DBQueryField->qt(), Qt::Key_Return);
        return w->DBNumText->text();
    }
};

TEST_F(ExperimentTest, ANewWindowAndItsPages) {
    auto* w = new Experiment;
    EXPECT_EQ(w->title(), QStringLiteral("Mail Analysis"));
    EXPECT_EQ(w->MailPanel->value(), 0);
    EXPECT_TRUE(w->DatabaseBut->isEnabled());
    EXPECT_FALSE(w->MBoxBut->isEnabled());
    EXPECT_FALSE(w->HTMLBut->isEnabled());
    EXPECT_FALSE(w->EmptyBut->isEnabled());
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DatabaseText->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DatabasePath->text(), QStringLiteral("Database Path"));
    // The viewer is moved away to the left instead of being hidden: its place on page 3 is 2, and
    // elsewhere it stands 10000 further left, at -9998. Checking its visibility would therefore
    // not tell the pages apart.
    EXPECT_EQ(w->WebViewer->left(), -9998);
    EXPECT_EQ(w->Results->bounds(), QRect(2, 110, 696, 490));
    EXPECT_NE(w->TS(), nullptr);

    page(w, 3);
    EXPECT_EQ(w->WebViewer->left(), 2);
    page(w, 2);
    EXPECT_EQ(w->WebViewer->left(), -9998);
    EXPECT_TRUE(w->EditDataControl->isVisible());
    page(w, 1);
    EXPECT_EQ(w->WebViewer->left(), -9998);
    // isVisibleTo asks whether the control would show if the window did, so a false here comes
    // from the control or a parent inside the window being hidden, not from the window itself.
    EXPECT_FALSE(w->EditDataControl->isVisibleTo(w));
    // Setting up the same page twice must leave the viewer where it is. If each call moved it by a
    // step of 10000, the second would put it at 10002 here, and at -19998 for page 0 below.
    w->SetupTabPane(3);
    w->SetupTabPane(3);
    EXPECT_EQ(w->WebViewer->left(), 2);
    w->SetupTabPane(0);
    w->SetupTabPane(0);
    EXPECT_EQ(w->WebViewer->left(), -9998);
}

TEST_F(ExperimentTest, NoDatabaseOrAWrongOneIsSaidInWords) {
    // The window is made directly, not through openWith, because the test needs one with no
    // database chosen.
    auto* w = new Experiment;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    page(w, 1);
    click(w->DBQueryBut1);
    EXPECT_EQ(seen.heading, QStringLiteral("Select a database first."));
    // The label keeps its first word, so a query that never ran can be told from one that found 0
    // rows.
    EXPECT_EQ(w->DBNumText->text(), QStringLiteral("Number"));

    const QString text = tvtest::writeFile(dir.path(), QStringLiteral("notes.txt"), "not a database\n");
    page(w, 0);
    fw::TestHooks::answerFileDialog(text);
    tvtest::answerMessage(0, &seen);
    // This click opens two dialogs in turn, the file choice and then the alert, so both answers
    // are queued before it. The refused file leaves the window as it was: no database, the import
    // button off and the path label unchanged.
    click(w->DatabaseBut);
    EXPECT_EQ(seen.heading, QStringLiteral("notes.txt is not an SQLite database."));
    EXPECT_EQ(w->itsDatabase(), nullptr);
    EXPECT_FALSE(w->HTMLBut->isEnabled());
    EXPECT_EQ(w->DatabasePath->text(), QStringLiteral("Database Path"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(ExperimentTest, TheUsersSQLFillsTheList) {
    Experiment* w = openWith(mailtest::kItemsTable);
    EXPECT_TRUE(w->HTMLBut->isEnabled());
    EXPECT_TRUE(w->MBoxBut->isEnabled());
    EXPECT_TRUE(w->EmptyBut->isEnabled());
    EXPECT_EQ(w->DatabasePath->text(), dbPath);

    // The statement reads no table, so the headings can come only from the names given in the SQL.
    EXPECT_EQ(query(w, QStringLiteral("select 1 as a, 'x' as b")), QStringLiteral("1"));
    ASSERT_EQ(w->MailLB->columnCount(), 2);
    EXPECT_EQ(w->MailLB->heading(0), QStringLiteral("a"));
    EXPECT_EQ(w->MailLB->heading(1), QStringLiteral("b"));
    EXPECT_EQ(w->MailLB->cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w->MailLB->cell(0, 1), QStringLiteral("x"));

    // A refusal beeps and says why; the list stays.
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    // The count returned is the one of the query before, because a refused statement leaves both
    // label and rows alone.
    EXPECT_EQ(query(w, QStringLiteral("selec")), QStringLiteral("1"));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("syntax error"))) << seen.description.toStdString();
    EXPECT_EQ(w->MailLB->cell(0, 1), QStringLiteral("x"));

    // The condition is false for any row, so the result has columns but no rows. The 15 headings
    // must come from the statement itself, not from a first row.
    EXPECT_EQ(query(w, QStringLiteral("select * from items where 0")), QStringLiteral("0"));
    EXPECT_EQ(w->MailLB->columnCount(), 15);
    EXPECT_EQ(w->MailLB->rowCount(), 0);

    // A huge cell is cut in the list, kept whole in the database.
    EXPECT_EQ(query(w, QStringLiteral("select printf('%.3000c', 'y')")), QStringLiteral("1"));
    // SQLite's printf repeats the character up to the precision, which makes 3000 letters. The
    // list shows the first 2000 and an ellipsis, 2001 characters in all.
    EXPECT_EQ(w->MailLB->cell(0, 0), QString(2000, QLatin1Char('y')) + QChar(0x2026));

    // The Action statement runs as typed: an UPDATE empties the list.
    mailtest::sqlite(dbPath, QStringLiteral("insert into items (author) values ('')"));
    // The statement's lines are parted by carriage returns, which SQLite reads as white space. The
    // double-quoted Ann names no column, so SQLite by default takes it as a string.
    w->DBActionField->setText(QStringLiteral("Update items\rSet author=\"Ann\" \rWhere author=\"\""));
    click(w->DBActionBut);
    // An UPDATE returns no rows, so a count of 0 does not show that it worked; the next line reads
    // the file for that.
    EXPECT_EQ(w->DBNumText->text(), QStringLiteral("0"));
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select author from items")), QStringLiteral("Ann"));
}

TEST_F(ExperimentTest, SelectAllSelectsEveryRowOnlyOnTheDatabasePage) {
    Experiment* w = openWith(QStringLiteral("create table n (v)"));
    // The recursion adds x + 1 while x is below 120, so the last step makes 120 from 119 and the
    // list gets 120 rows without a single insert.
    EXPECT_EQ(query(w, QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 120) "
                                      "select x from c")),
              QStringLiteral("120"));
    const fw::MenuItem selectAll(QStringLiteral("EditSelectAll"));
    // The list still holds its 120 rows while page 2 shows, so the selection count of 0 below
    // proves that the command was declined, not that there was nothing to select.
    page(w, 2);
    EXPECT_FALSE(w->handleMenu(selectAll));
    EXPECT_EQ(w->MailLB->selCount(), 0);
    page(w, 1);
    w->MailLB->view()->setFocus();
    fw::MenuBar::updateEnabling(w, tv::MenuBarNormal());
    EXPECT_TRUE(tv::EditSelectAll().enabled());
    EXPECT_TRUE(w->handleMenu(selectAll));
    EXPECT_EQ(w->MailLB->selCount(), 120);

    // With the focus in the results pane, the Edit commands act on the pane.
    page(w, 0);
    w->Results->setText(QStringLiteral("TOTAL=0"));
    w->Results->qt()->setFocus();
    // The command goes through the menu bar's dispatch here, not straight to the window's
    // handleMenu, so that the control with the focus can take it. The focus must be set before
    // this call.
    EXPECT_TRUE(fw::MenuBar::dispatch(selectAll, w));
    EXPECT_EQ(w->Results->selText(), QStringLiteral("TOTAL=0"));
}

TEST_F(ExperimentTest, ImportQueryEditAndEmptyAreReadBackWithSqlite) {
    Experiment* w = openWith(mailtest::kItemsTable);
    const QString folder = dir.filePath(QStringLiteral("lists"));
    // The three pages differ in author and file name. File 0002.html of folder lists is later
    // listed as lists#0002: the folder, then the name without its ending.
    for (int n = 0; n < 3; ++n) {
        mailtest::Page p;
        p.name = QStringLiteral("Author %1").arg(n);
        tvtest::writeFile(folder, QStringLiteral("000%1.html").arg(n), mailtest::pageBytes(p));
    }
    fw::TestHooks::answerFileDialog(folder);
    click(w->HTMLBut);
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("TOTAL=3")));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("lists#0002 Author 2 <ann@example.org> 2026-12-16")));
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("3"));

    EXPECT_EQ(query(w, QStringLiteral("Select rowid,* from items order by rowid")), QStringLiteral("3"));
    // Row and column count from 0 and the query puts rowid first, so this is the third message's
    // second column.
    EXPECT_EQ(w->MailLB->cell(2, 1), QStringLiteral("lists#0002"));

    // The Edit page: the form's query, a move, an edit stored on the next move.
    page(w, 2);
    click(w->EditQueryBut);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/3"));
    EXPECT_EQ(w->NameField->text(), QStringLiteral("Author 0"));
    QTest::mouseClick(w->EditDataControl->nextButton(), Qt::LeftButton);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("2/3"));
    EXPECT_EQ(w->IDText1->text(), QStringLiteral("2"));
    // Typing alone is not what is checked: the move from 2/3 to 3/3 has to store the edit, and it
    // must land in row 2, the record left, not in row 3, the one arrived at.
    typeInto(w->NameField->qt(), QStringLiteral("Bea"));
    QTest::mouseClick(w->EditDataControl->nextButton(), Qt::LeftButton);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("3/3"));
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select author from items where rowid = 2")), QStringLiteral("Bea"));
    // Update stores without moving.
    typeInto(w->NotesField->qt(), QStringLiteral("seen"));
    click(w->EditUpdateBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select notes from items where rowid = 3")), QStringLiteral("seen"));
    EXPECT_FALSE(w->EditDeleteBut->isEnabled());
    EXPECT_FALSE(w->EditAddBut->isEnabled());

    // Empty Database asks first; Cancel keeps the rows.
    page(w, 0);
    tvtest::SeenDialog seen;
    // The number is the button that answers the alert: 0 cancels and 1 goes on with the deletion.
    tvtest::answerMessage(0, &seen);
    click(w->EmptyBut);
    EXPECT_EQ(seen.heading, QStringLiteral("Delete every message of table items in mail.sqlite?"));
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("3"));
    tvtest::answerMessage(1);
    click(w->EmptyBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("0"));
}

// A page the database refused ended the import with a beep alone.
TEST_F(ExperimentTest, ARefusedPageEndsTheImportAndSaysWhy) {
    // The trigger refuses one author only, so pages 0 and 1 go in and the third, Author 2, fails.
    // This shows that pages stored before a refusal stay in the table and that the total counts
    // just those two.
    Experiment* w = openWith(mailtest::kItemsTable +
                             QStringLiteral("; create trigger no before insert on items when new.author = 'Author 2' "
                                            "begin select raise(abort, 'no third page'); end;"));
    const QString folder = dir.filePath(QStringLiteral("lists"));
    for (int n = 0; n < 3; ++n) {
        mailtest::Page p;
        p.name = QStringLiteral("Author %1").arg(n);
        tvtest::writeFile(folder, QStringLiteral("000%1.html").arg(n), mailtest::pageBytes(p));
    }
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    fw::TestHooks::answerFileDialog(folder);
    click(w->HTMLBut);
    EXPECT_EQ(seen.heading, QStringLiteral("The import stopped with 2 pages stored."));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("no third page"))) << seen.description.toStdString();
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("2"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("TOTAL=2")));
}

TEST_F(ExperimentTest, ARefusedWriteKeepsTheEditsAndSaysWhy) {
    // Two rows are needed so that the next button has a record to move to; staying at 1/2 then
    // means that the refused write held the form back. The trigger stops updates only, so the rows
    // themselves can be inserted and read.
    Experiment* w = openWith(mailtest::kItemsTable +
                             QStringLiteral("; insert into items (author) values ('a'), ('b');"
                                            "create trigger no before update on items begin "
                                            "select raise(abort, 'read only archive'); end;"));
    page(w, 2);
    click(w->EditQueryBut);
    typeInto(w->NameField->qt(), QStringLiteral("changed"));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    QTest::mouseClick(w->EditDataControl->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(seen.description.contains(QStringLiteral("read only archive"))) << seen.description.toStdString();
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/2"));
    EXPECT_EQ(w->NameField->text(), QStringLiteral("changed"));

    // A query without rowid gives a read-only form, and says so.
    w->EditDataControl->setDatabase(w->itsDatabase());   // the refused edit let go
    w->EditQueryField->setText(QStringLiteral("select author from items"));
    tvtest::answerMessage(0, &seen);
    click(w->EditQueryBut);
    EXPECT_EQ(seen.heading, QStringLiteral("These records can be read but not edited."));
    // Read-only is not a refusal: both records are loaded and can be looked through, though the
    // query names no rowid to write back to.
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/2"));
    EXPECT_TRUE(w->EditDataControl->readOnlyForm());
    EXPECT_TRUE(w->NameField->readOnly());
}

// The form wrote every edit into "items" by the rowid it showed, whatever
// table the query read: a mailbox row's edit changed an items row.
TEST_F(ExperimentTest, AnEditChangesOnlyTheRowOfTheTableItWasReadFrom) {
    // Both tables have a row with rowid 1 and a column named date. An update sent to the wrong
    // table would thus find a row to change, and the reads of both tables after each edit would
    // show it.
    Experiment* w = openWith(
        mailtest::kItemsTable +
        QStringLiteral("; insert into items (author, date) values ('Ann', '2020-01-01');"
                       "create table mailbox (sender text, shortdate text, subject text, head text, body text, date text);"
                       "insert into mailbox values ('Bob', '2024-01-02', 'two', 'h', 'b', 'Tue, 2 Jan 2024');"));
    const QString items = QStringLiteral("select rowid, author, date from items");
    const QString mailbox = QStringLiteral("select rowid, sender, subject, date from mailbox");
    page(w, 2);

    typeInto(w->EditQueryField->qt(), QStringLiteral("select rowid,* from mailbox"));
    click(w->EditQueryBut);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/1"));
    EXPECT_EQ(w->SentField1->text(), QStringLiteral("Tue, 2 Jan 2024"));
    typeInto(w->SentField1->qt(), QStringLiteral("EDITED"));
    click(w->EditUpdateBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, mailbox), QStringLiteral("1|Bob|two|EDITED"));
    EXPECT_EQ(mailtest::sqlite(dbPath, items), QStringLiteral("1|Ann|2020-01-01"));

    typeInto(w->EditQueryField->qt(), QStringLiteral("select rowid,* from items"));
    click(w->EditQueryBut);
    EXPECT_EQ(w->SentField1->text(), QStringLiteral("2020-01-01"));
    typeInto(w->SentField1->qt(), QStringLiteral("2021-02-02"));
    typeInto(w->NameField->qt(), QStringLiteral("Bea"));
    click(w->EditUpdateBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, items), QStringLiteral("1|Bea|2021-02-02"));
    EXPECT_EQ(mailtest::sqlite(dbPath, mailbox), QStringLiteral("1|Bob|two|EDITED"));

    // A join gives a read-only form with its reason; nothing is written.
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    typeInto(w->EditQueryField->qt(),
             QStringLiteral("select i.rowid, i.author, m.date from items i join mailbox m"));
    click(w->EditQueryBut);
    EXPECT_EQ(seen.heading, QStringLiteral("These records can be read but not edited."));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("more than one table (items, mailbox)")))
        << seen.description.toStdString();
    EXPECT_TRUE(w->NameField->readOnly());
    EXPECT_TRUE(w->SentField1->readOnly());
    // The key goes straight to the field, without typeInto, to try the read-only setting itself.
    // Update is then clicked as well, and both tables must still read as before.
    QTest::keyClicks(w->SentField1->qt(), QStringLiteral("x"));
    click(w->EditUpdateBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, items), QStringLiteral("1|Bea|2021-02-02"));
    EXPECT_EQ(mailtest::sqlite(dbPath, mailbox), QStringLiteral("1|Bob|two|EDITED"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// A query that reads its table twice showed one row's value beside another
// row's id, and an edit went into the row of the id. Such a form is read-only,
// its Update button off; reading the table once keeps it editable.
TEST_F(ExperimentTest, AQueryThatReadsItsTableTwiceGivesAFormThatCannotUpdate) {
    Experiment* w = openWith(mailtest::kItemsTable +
                             QStringLiteral("; insert into items (author) values ('Ann'), ('Abe'), ('Bob');"));
    const QString authors = QStringLiteral("select group_concat(author) from items");
    page(w, 2);
    // Both queries set a row's id beside the author of the row after it. With Ann, Abe and Bob as
    // rows 1 to 3, the first record is id 1 with Abe, so an edit of Abe written by that id would
    // overwrite Ann.
    const char* const twice[] = {
        "select a.rowid, b.author from items a join items b on b.rowid = a.rowid + 1",
        "select rowid, (select author from items i2 where i2.rowid = items.rowid + 1) as author from items",
    };
    // Inside the loop this name hides the fixture's query helper. The alert record is made anew in
    // each round, so the first query's heading cannot pass for the second's.
    for (const char* query : twice) {
        SCOPED_TRACE(query);
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        typeInto(w->EditQueryField->qt(), QString::fromLatin1(query));
        click(w->EditQueryBut);
        EXPECT_EQ(seen.heading, QStringLiteral("These records can be read but not edited."));
        EXPECT_TRUE(seen.description.contains(QStringLiteral("more than once"))) << seen.description.toStdString();
        EXPECT_EQ(w->NameField->text(), QStringLiteral("Abe"));
        EXPECT_TRUE(w->NameField->readOnly());
        EXPECT_FALSE(w->EditUpdateBut->isEnabled());
        click(w->EditUpdateBut);
        EXPECT_EQ(mailtest::sqlite(dbPath, authors), QStringLiteral("Ann,Abe,Bob"));
    }
    // The pattern matches Ann and Abe, rows 1 and 2. One move reaches Abe, and the edit must
    // change row 2 alone, giving Ann,Ada,Bob.
    typeInto(w->EditQueryField->qt(), QStringLiteral("select rowid, author from items where author like 'A%'"));
    click(w->EditQueryBut);
    EXPECT_FALSE(w->NameField->readOnly());
    EXPECT_TRUE(w->EditUpdateBut->isEnabled());
    QTest::mouseClick(w->EditDataControl->nextButton(), Qt::LeftButton);
    EXPECT_EQ(w->NameField->text(), QStringLiteral("Abe"));
    typeInto(w->NameField->qt(), QStringLiteral("Ada"));
    click(w->EditUpdateBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, authors), QStringLiteral("Ann,Ada,Bob"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);

    // Every field of the Edit page stands below the tabs.
    const int tabsBottom = w->MailPanel->tabBar()->geometry().bottom();
    // The element type is written out because the fields are of different classes and share only a
    // base. mapTo needs the panel to be a parent, direct or not, of each field; it gives a
    // position that can be compared with the tab bar's.
    for (fw::Control* field : std::initializer_list<fw::Control*>{w->SentField3, w->SentField, w->IDText1, w->EditNumText})
        EXPECT_GT(field->mapTo(w->MailPanel, QPoint(0, 0)).y(), tabsBottom) << field->objectName().toStdString();
}

// An edit of a record that Empty Database had deleted was taken as stored.
TEST_F(ExperimentTest, AnEditAfterEmptyAlertsAndKeepsTheTypedText) {
    Experiment* w = openWith(mailtest::kItemsTable + QStringLiteral("; insert into items (author) values ('Ann');"));
    page(w, 2);
    click(w->EditQueryBut);
    EXPECT_EQ(w->NameField->text(), QStringLiteral("Ann"));
    page(w, 0);
    // The form has read Ann already and keeps that copy, while the deletion takes the row away
    // beneath it.
    tvtest::answerMessage(1);
    click(w->EmptyBut);
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("0"));

    page(w, 2);
    typeInto(w->NameField->qt(), QStringLiteral("Bea"));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    // To SQLite an UPDATE that matches no row is a success, with 0 rows changed. The alert
    // therefore cannot come from an SQL error, and the count of 0 below shows that the record was
    // not put back either.
    click(w->EditUpdateBut);
    EXPECT_EQ(seen.heading, QStringLiteral("The record was not stored."));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("deleted after it was read"))) << seen.description.toStdString();
    EXPECT_EQ(w->NameField->text(), QStringLiteral("Bea"));
    EXPECT_EQ(mailtest::sqlite(dbPath, QStringLiteral("select count(*) from items")), QStringLiteral("0"));
    // The next query goes on without asking again.
    click(w->EditQueryBut);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("0/0"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(ExperimentTest, AMailboxIsListedAndOtherAddressesAreRefused) {
    Experiment* w = openWith(mailtest::kItemsTable);
    const QString mbox = tvtest::writeFile(dir.path(), QStringLiteral("box.mbox"), mailtest::threeMessages());
    fw::TestHooks::answerFileDialog(mbox);
    click(w->MBoxBut);
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Results->text().contains(QStringLiteral("two {From bob@example.org Tue Jan  2 12:00:00 2024}")));
    // Text that the import writes into the log must not set this flag.
    EXPECT_FALSE(w->Results->XChanged);

    page(w, 3);
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    typeInto(w->URLField->qt(), QStringLiteral("ftp://example.org/x"));
    QTest::keyClick(w->URLField->qt(), Qt::Key_Return);
    EXPECT_EQ(seen.heading, QStringLiteral("The page cannot be shown."));
    EXPECT_EQ(w->URLField->text(), QStringLiteral("ftp://example.org/x"));

    const QString html = tvtest::writeFile(dir.path(), QStringLiteral("p.html"), "<html><body>hello page</body></html>");
    // Typed as an address is, percent-encoded: QTest types ASCII only, and a
    // temporary folder may hold spaces and other letters.
    typeInto(w->URLField->qt(), QUrl::fromLocalFile(html).toString(QUrl::FullyEncoded));
    QTest::keyClick(w->URLField->qt(), Qt::Key_Return);
    // The text is read right after Return, with no wait, so a local page has to be loaded by the
    // time the key press has been handled.
    EXPECT_TRUE(w->WebViewer->qt()->toPlainText().contains(QStringLiteral("hello page")));

    // A link meant for a new window shows in the same viewer; the field keeps its text.
    tvtest::writeFile(dir.path(), QStringLiteral("second.html"), "<html><body>second page</body></html>");
    // The link is relative, so it is looked up beside first.html; both files must be in the same
    // folder.
    const QString first = tvtest::writeFile(dir.path(), QStringLiteral("first.html"),
                                            "<html><body><a href=\"second.html\" target=\"_blank\">go</a></body></html>");
    const QString typed = QUrl::fromLocalFile(first).toString(QUrl::FullyEncoded);
    typeInto(w->URLField->qt(), typed);
    QTest::keyClick(w->URLField->qt(), Qt::Key_Return);
    QTextBrowser* viewer = w->WebViewer->qt();
    QTextCursor link = viewer->document()->find(QStringLiteral("go"));
    ASSERT_FALSE(link.isNull());
    // The search leaves the cursor with the word selected. Setting the position one past its start
    // drops the selection and puts the cursor between g and o, so the click lands inside the link
    // and not on its edge. cursorRect is in viewport coordinates, which is why the viewport is
    // clicked.
    link.setPosition(link.selectionStart() + 1);
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->cursorRect(link).center());
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("second page"))) << viewer->toPlainText().toStdString();
    EXPECT_EQ(w->URLField->text(), typed);
}

} // namespace
