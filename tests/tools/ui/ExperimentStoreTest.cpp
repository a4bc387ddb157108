// Mail Analysis and the store it counts: Select Database opens a store, makes
// one under a new name, or says why not and keeps the one open; after Empty
// Database and after another store is chosen, no count shows messages that
// are gone; what was typed into the Edit page's form goes into its store
// before another is chosen.
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "../MailKit.h"
#include "framework/core/Database.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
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

class ExperimentStoreTest : public tvtest::OneScreenTest {
protected:
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;

    static void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    static void page(Experiment* w, int i) {
        QTabBar* tabs = w->MailPanel->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    // Select Database answered with the path; what the dialog was asked is kept.
    void select(Experiment* w, const QString& path) {
        fw::TestHooks::answerFileDialog([this, path](const fw::FileDialogRequest& r) {
            asked = r;
            return path;
        });
        page(w, 0);
        click(w->DatabaseBut);
    }
    // The Database page's query, typed and sent with Return.
    static void query(Experiment* w, const QString& sql) {
        page(w, 1);
        w->DBQueryField->qt()->setFocus();
        QTest::keyClick(w->DBQueryField->qt(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->DBQueryField->qt(), sql);
        QTest::keyClick(w->DBQueryField->qt(), Qt::Key_Return);
        page(w, 0);
    }
    void addMailbox(Experiment* w) {
        const QString mbox = tvtest::writeFile(dir.path(), QStringLiteral("box.mbox"), mailtest::threeMessages());
        fw::TestHooks::answerFileDialog(mbox);
        click(w->MBoxBut);
    }
    QString openPath(Experiment* w) const { return w->itsDatabase() ? w->itsDatabase()->path() : QString(); }
    QStringList filesInDir() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    fw::FileDialogRequest asked;
};

// Select Database accepted only a file that was there, so a first store had
// to be made outside the window, without a word saying so.
TEST_F(ExperimentStoreTest, SelectDatabaseOpensAStoreMakesOneUnderANewNameOrSaysWhyAndKeepsTheOneOpen) {
    const QString made = dir.filePath(QStringLiteral("first.sqlite"));
    const QString notes = tvtest::writeFile(dir.path(), QStringLiteral("notes.txt"), "not a database\n");
    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString dangling = dir.filePath(QStringLiteral("gone.sqlite"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.sqlite")), dangling));
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    mailtest::sqlite(other, mailtest::kItemsTable + QStringLiteral("; insert into items (author) values ('Ann');"));

    const struct {
        const char* name;
        QString path;
        QString alert;      // the alert's heading; "" when it opens
        QString words;      // its words, when they are the window's own
        QString opened;     // the store open afterwards
        QString logLine;    // a line the log gains; "" for none
    } rows[] = {
        {"a new name: an empty store is made and opened", made, QString(), QString(), made,
         QStringLiteral("first.sqlite made: a new mail database with an empty table items, which Add MBox File and Add "
                        "HTML Files store into.")},
        {"a text file is no store, and stays as it was", notes,
         QStringLiteral("notes.txt is not an SQLite database."), QString(), made, QString()},
        {"a folder", folder, QStringLiteral("sub is not a regular file."), QString(), made, QString()},
        {"a link to nothing is not followed to make a file", dangling, QStringLiteral("gone.sqlite is a link to nothing."),
         QString(), made, QString()},
        {"a new name in a folder that is not there",
         dir.filePath(QStringLiteral("missing/new.sqlite")),
         QStringLiteral("No database was made."),
         QStringLiteral("The folder of new.sqlite, %1, does not exist.")
             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing")))),
         made, QString()},
        {"a store that is there opens as it stands", other, QString(), QString(), other, QString()},
    };
    auto* w = new Experiment;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString logBefore = w->Results->text();
        tvtest::SeenDialog seen;
        if (!row.alert.isEmpty())
            tvtest::answerMessage(0, &seen);
        select(w, row.path);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        // A store that is there is chosen without being asked to replace it.
        EXPECT_EQ(asked.kind, QStringLiteral("save-file"));
        EXPECT_FALSE(asked.asksToReplace);
        EXPECT_EQ(seen.heading, row.alert);
        if (!row.words.isEmpty()) {
            EXPECT_EQ(seen.description, row.words);
        }
        EXPECT_EQ(openPath(w), row.opened);
        EXPECT_EQ(w->DatabasePath->text(), QDir::toNativeSeparators(row.opened));
        EXPECT_TRUE(w->MBoxBut->isEnabled());
        const QString gained = w->Results->text().mid(logBefore.size());
        if (row.logLine.isEmpty() && row.alert.isEmpty()) {
            EXPECT_FALSE(gained.contains(QStringLiteral(" made:"))) << gained.toStdString();
        } else if (row.logLine.isEmpty()) {
            EXPECT_EQ(gained, QString());
        } else {
            EXPECT_TRUE(gained.contains(row.logLine)) << gained.toStdString();
        }
    }
    // Only the named store was made; the refused choices made nothing and
    // changed nothing.
    EXPECT_EQ(filesInDir(), (QStringList{QStringLiteral("first.sqlite"), QStringLiteral("gone.sqlite"),
                                         QStringLiteral("notes.txt"), QStringLiteral("other.sqlite"), QStringLiteral("sub")}));
    EXPECT_EQ(mailtest::fileBytes(notes), QByteArray("not a database\n"));
    EXPECT_EQ(mailtest::sqlite(made, QStringLiteral("select group_concat(name) from sqlite_master")), QStringLiteral("items"));
    EXPECT_EQ(mailtest::sqlite(other, QStringLiteral("select author from items")), QStringLiteral("Ann"));

    // The store made takes the messages of an import at once.
    select(w, made);
    addMailbox(w);
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("3"));
    EXPECT_EQ(mailtest::sqlite(made, QStringLiteral("select count(*) from items")), QStringLiteral("3"));
}

// Empty Database deleted the messages and said so in its log, while the
// window went on counting them.
TEST_F(ExperimentStoreTest, AfterEmptyAndAfterAnotherStoreNoCountShowsMessagesThatAreGone) {
    const struct {
        const char* name;
        QString listed;           // the Database page's query before the Empty
        QString rowsAfter;        // its count afterwards
        QString logAfter;         // the end of the Empty's log line
        bool form = false;        // the Edit page's form read the messages first
    } rows[] = {
        {"a list of the messages goes with them", QStringLiteral("Select rowid,* from items order by rowid"),
         QStringLiteral("0"), QStringLiteral("deleted from table items. The Database page's 3 rows read from it went too.")},
        {"a list read from the table through a count goes too", QStringLiteral("select count(*) from items"),
         QStringLiteral("0"), QStringLiteral("deleted from table items. The Database page's 1 row read from it went too.")},
        {"a list of no table is kept", QStringLiteral("select 'a' union select 'b'"), QStringLiteral("2"),
         QStringLiteral("deleted from table items.")},
        // The form keeps its records, and what is typed into them, until
        // its next Query.
        {"the form's records are said to be read before", QStringLiteral("select 'a'"), QStringLiteral("1"),
         QStringLiteral("deleted from table items. The Edit page still shows the 3 records read before: its Query "
                        "reads the store again."),
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString store = dir.filePath(QStringLiteral("store.sqlite"));
        QFile::remove(store);
        auto* w = new Experiment;
        select(w, store);
        addMailbox(w);
        EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("3"));
        query(w, row.listed);
        EXPECT_NE(w->DBNumText->text(), QStringLiteral("0"));
        if (row.form) {
            page(w, 2);
            click(w->EditQueryBut);
            EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/3"));
            page(w, 0);
        }

        tvtest::answerMessage(1);
        click(w->EmptyBut);
        EXPECT_EQ(mailtest::sqlite(store, QStringLiteral("select count(*) from items")), QStringLiteral("0"));
        const QString log = w->Results->text().trimmed();
        EXPECT_TRUE(log.endsWith(QStringLiteral("store.sqlite emptied: 3 messages ") + row.logAfter)) << log.toStdString();
        EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("0"));
        EXPECT_EQ(w->DBNumText->text(), row.rowsAfter);
        EXPECT_EQ(QString::number(w->MailLB->rowCount()), row.rowsAfter);
        if (row.form) {
            page(w, 2);
            click(w->EditQueryBut);
            EXPECT_EQ(w->EditNumText->text(), QStringLiteral("0/0"));
        }
        w->closeWindow();
    }

    // Another store chosen: the counts of the first are not shown over it.
    const QString first = dir.filePath(QStringLiteral("first.sqlite"));
    auto* w = new Experiment;
    select(w, first);
    addMailbox(w);
    query(w, QStringLiteral("select rowid, topic from items"));
    EXPECT_EQ(w->DBNumText->text(), QStringLiteral("3"));
    select(w, dir.filePath(QStringLiteral("second.sqlite")));
    EXPECT_EQ(w->AnalysisText->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DBNumText->text(), QStringLiteral("0"));
    EXPECT_EQ(w->MailLB->rowCount(), 0);
    EXPECT_EQ(w->EditNumText->text(), QStringLiteral("0/0"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// What was typed into the Edit page's form was dropped without a word when
// another store was chosen. It is stored into the store it was read from,
// as a move to another record stores it; a store that refuses the write
// says why and stays open, the words kept in the form.
TEST_F(ExperimentStoreTest, EditsTypedIntoTheFormGoIntoTheirStoreBeforeAnotherIsChosen) {
    const QString refusing = QStringLiteral(
        "create trigger no before update on items begin select raise(abort, 'read only archive'); end;");
    const struct {
        const char* name;
        QString rules;      // added to the first store
        QString alert;      // "" when the switch goes on
        QString author;     // in the first store afterwards
    } rows[] = {
        {"the edits are stored and the other store opens", QString(), QString(), QStringLiteral("Bea")},
        {"a refused write keeps the first store and the typed words", refusing,
         QStringLiteral("The record was not stored."), QStringLiteral("Ann")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString first = dir.filePath(QStringLiteral("first.sqlite"));
        const QString second = dir.filePath(QStringLiteral("second.sqlite"));
        QFile::remove(first);
        QFile::remove(second);
        mailtest::sqlite(first, mailtest::kItemsTable + QStringLiteral("; insert into items (author) values ('Ann');") +
                                    row.rules);
        auto* w = new Experiment;
        select(w, first);
        page(w, 2);
        w->EditQueryField->qt()->setFocus();
        QTest::keyClick(w->EditQueryField->qt(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->EditQueryField->qt(), QStringLiteral("select rowid,* from items"));
        click(w->EditQueryBut);
        ASSERT_EQ(w->NameField->text(), QStringLiteral("Ann"));
        w->NameField->qt()->setFocus();
        QTest::keyClick(w->NameField->qt(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->NameField->qt(), QStringLiteral("Bea"));

        tvtest::SeenDialog seen;
        if (!row.alert.isEmpty())
            tvtest::answerMessage(0, &seen);
        const QString logBefore = w->Results->text();
        select(w, second);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(seen.heading, row.alert);
        EXPECT_EQ(mailtest::sqlite(first, QStringLiteral("select author from items")), row.author);
        if (row.alert.isEmpty()) {
            EXPECT_EQ(openPath(w), second);
            EXPECT_EQ(w->EditNumText->text(), QStringLiteral("0/0"));
        } else {
            EXPECT_TRUE(seen.description.contains(QStringLiteral("read only archive"))) << seen.description.toStdString();
            EXPECT_EQ(openPath(w), first);
            EXPECT_FALSE(QFile::exists(second));
            EXPECT_EQ(w->EditNumText->text(), QStringLiteral("1/1"));
            EXPECT_EQ(w->NameField->text(), QStringLiteral("Bea"));
            EXPECT_TRUE(w->Results->text().mid(logBefore.size()).contains(
                QStringLiteral("first.sqlite stays open: the Edit page's record was not stored into it")))
                << w->Results->text().toStdString();
        }
        w->closeWindow();
    }
}

} // namespace
