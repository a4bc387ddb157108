#include "AppTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/GridVector.h"
#include "analysis/content/GridContent.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsOpeners.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "support/FileSizeLimit.h"
#include "util/cText.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "util/ui/FolderConsent.h"
#include "util/ui/cListBox.h"
#include "support/Soon.h"

// The collection file as the window writes and reads it: the bytes of a
// save, a collection moved with its grids, grids gone missing, damaged files.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

class GridsWindowFileTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGridsOpeners();
        study = root.child(QStringLiteral("Study"));
        write(study, QStringLiteral("alpha.tgrid"), gridBytes(QStringLiteral("Alpha")));
        write(study, QStringLiteral("raters/beta one.tgrid"), gridBytes(QStringLiteral("Beta")));
        file = study.child(QStringLiteral("Team study.tgrids"));
    }
    static QByteArray gridBytes(const QString& name) {
        auto g = Grid::New();
        g->setData(QStringLiteral("Name"), name);
        return g->Encode(QString()).toUtf8();
    }
    static QByteArray bytesOf(const fw::FolderItem& f) {
        QFile in(f.nativePath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QStringList lines(const QByteArray& bytes) {
        return QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'));
    }
    QStringList alerts() const {
        QStringList list;
        for (const auto& d : dialogs)
            if (d.kind == DialogKind::Alert)
                list << d.message + QLatin1Char('|') + d.explanation;
        return list;
    }
    // The "Team study" collection of the two grids, saved as `file`.
    void saveStudy(GridsWindow& w) {
        w.DoOpenFolder(study);
        w.DataTitle->setText(QStringLiteral("Team study"));
        w.setIDFlags(3);
        w.PowerTxt->setText(QStringLiteral("1.5"));
        w.PowerChanged();
        answer.path = file.nativePath();
        w.DoSave(true);
        answer.path.clear();
    }
    fw::FolderItem study, file;
};

TEST_F(GridsWindowFileTest, ASaveWritesTheRecordsAndTheIdentifiersOfTheFileWritten) {
    GridsWindow w;
    saveStudy(w);
    EXPECT_FALSE(w.XChanged);
    EXPECT_EQ(w.mFile, file);
    const QByteArray bytes = bytesOf(file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList l = lines(bytes);
    EXPECT_EQ(l[0], QStringLiteral("\tS\t0\tTeam study\t3\t1.5\t"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("D\t")));
    EXPECT_TRUE(l.contains(QStringLiteral("G\t2")));
    EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("^Window\t"))).size() == 1);
    EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("^GList\t"))).size() == 1);
    const qsizetype g = l.indexOf(QStringLiteral("G\t2"));
    const QString alpha = l.value(g + 1), beta = l.value(g + 2);
    const fw::FolderItem alphaFile = study.child(QStringLiteral("alpha.tgrid"));
    EXPECT_TRUE(alpha.startsWith(alphaFile.urlPath() + QStringLiteral("  ") +
                                 QString::number(alphaFile.length()) + QLatin1Char(' ')))
        << alpha.toStdString();
    EXPECT_EQ(alpha.split(QLatin1Char(' ')).size(), 5);
    const fw::FolderItem betaFile = study.child(QStringLiteral("raters")).child(QStringLiteral("beta one.tgrid"));
    EXPECT_TRUE(beta.contains(QStringLiteral("beta%20one.tgrid raters ") + QString::number(betaFile.length()) +
                              QLatin1Char(' ')))
        << beta.toStdString();
    // Saving again gives the same bytes.
    w.DoSave(false);
    EXPECT_EQ(bytesOf(file), bytes);
}

TEST_F(GridsWindowFileTest, LookingAtAPageChangesNothingAndSavingKeepsTheSettingsText) {
    // As another program (or an earlier version) wrote it: the power "1.0".
    {
        GridsWindow w;
        saveStudy(w);
    }
    QByteArray stored = bytesOf(file);
    stored.replace("\t3\t1.5\t", "\t3\t1.0\t");
    write(study, file.name(), stored);
    App().OpenFile(file);
    const QList<GridsWindow*> opened = windowsOf<GridsWindow>();
    ASSERT_EQ(opened.size(), 1);
    GridsWindow& w = *opened[0];
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Into the power box and out of it, then each page's tab in turn, as
    // a user looking round would.
    QTest::mouseClick(w.PowerTxt->focusTarget(), Qt::LeftButton);
    for (int page : {4, 1, 2, 3, 5, 0, 4}) {
        SCOPED_TRACE(page);
        QTest::mouseClick(w.Pane[page], Qt::LeftButton, {}, w.Pane[page]->rect().center());
        QTest::qWait(300);   // the title's mark follows within a tick
        EXPECT_FALSE(w.XChanged);
        EXPECT_FALSE(w.isWindowModified());
    }
    EXPECT_EQ(w.PowerTxt->text(), QStringLiteral("1.0"));
    // Closing asks nothing; the file is as it was.
    dialogs.clear();
    EXPECT_FALSE(w.Event_CancelClose(false));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_FALSE(w.XChanged);
    EXPECT_FALSE(w.isWindowModified());
    // A save keeps the text it read.
    w.DoSave(false);
    EXPECT_EQ(lines(bytesOf(file))[0], QStringLiteral("\tS\t0\tTeam study\t3\t1.0\t"));
}

TEST_F(GridsWindowFileTest, ANumberTypedInThePowerBoxIsHeldToItsBoundsAndKeptAsTyped) {
    GridsWindow w;
    const struct {
        const char* typed;
        const char* shown;
        double power;
    } rows[] = {
        {"1.0", "1.0", 1}, {"2.50", "2.50", 2.5}, {"1", "1", 1}, {"0", "0.01", 0.01},
        {"500", "100", 100}, {"abc", "0.01", 0.01}, {"2x", "2", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        w.PowerTxt->setText(QString::fromLatin1(r.typed));
        w.PowerChanged();
        EXPECT_EQ(w.PowerTxt->text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(w.mPower, r.power);
    }
}

TEST_F(GridsWindowFileTest, AMovedCollectionFindsItsGridsAndKeepsTheMissingOne) {
    {
        GridsWindow w;
        saveStudy(w);
    }
    const fw::FolderItem moved = root.child(QStringLiteral("Moved"));
    ASSERT_TRUE(QFile::rename(study.nativePath(), moved.nativePath()));
    const fw::FolderItem movedFile = moved.child(file.name());
    {
        cText text(movedFile);
        GridsWindow w;
        EXPECT_EQ(w.Decode(text), QString());
        EXPECT_EQ(w.GetGrids(true).size(), 2);
        EXPECT_TRUE(w.XChanged);   // the identifiers were renewed
        EXPECT_TRUE(alerts().isEmpty());
    }
    // One grid gone and the chooser cancelled: its row stays, out of the analyses.
    ASSERT_TRUE(QFile::remove(moved.child(QStringLiteral("alpha.tgrid")).nativePath()));
    const QStringList before = lines(bytesOf(movedFile));
    cText text(movedFile);
    GridsWindow w;
    EXPECT_EQ(w.Decode(text), QString());
    EXPECT_EQ(alerts(), QStringList{QStringLiteral("Grids not found|1 out of 2 grids found")});
    ASSERT_EQ(w.LFiles->rowCount(), 2);
    EXPECT_TRUE(w.IsMissingRow(0));
    EXPECT_EQ(w.LFiles->cell(0, 1), QStringLiteral("alpha"));
    EXPECT_EQ(w.GetGrids(true).size(), 1);
    EXPECT_TRUE(w.XChanged);
    w.DoSave(false);
    const QStringList after = lines(bytesOf(movedFile));
    const qsizetype g = after.indexOf(QStringLiteral("G\t2"));
    ASSERT_GE(g, 0);
    EXPECT_EQ(after.value(g + 1), before.value(before.indexOf(QStringLiteral("G\t2")) + 1));   // unchanged
    EXPECT_TRUE(after.value(g + 2).contains(QStringLiteral("/Moved/raters/beta%20one.tgrid raters ")));

    // Located again, the row holds its grid in its place.
    const fw::FolderItem back = write(moved, QStringLiteral("elsewhere/alpha.tgrid"), gridBytes("Alpha"));
    EXPECT_TRUE(w.LocateRow(0, back));
    EXPECT_FALSE(w.IsMissingRow(0));
    EXPECT_EQ(w.GetGrid(0)->Data(QStringLiteral("Name")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(w.GetGrids(true).size(), 2);
}

TEST_F(GridsWindowFileTest, DamagedFilesAreRefusedAndLeftUntouched) {
    const QString head = QStringLiteral("\tS\t0\tx\t2\t1.0\t\n");
    struct Row {
        const char* name;
        QString body;
        QString alert;
    };
    const Row rows[] = {
        {"huge grid count", head + "G\t1000000000\na\nb\n",
         "Collection not opened|The collection file is damaged: line 2: it announces 1000000000 grids but only 2 "
         "lines follow"},
        {"settings count beyond its entries", head + "D\t5\nWindow\t1\nGList\t2\nG\t2\nfile:///a 1 2 3\nfile:///b\n",
         "Collection not opened|The collection file is damaged: line 6: the setting \"file:///a 1 2 3\" has no TAB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        const QByteArray bytes = "\xEF\xBB\xBF" + row.body.toUtf8();
        const fw::FolderItem damaged = write(study, QStringLiteral("Damaged.tgrids"), bytes);
        cText text(damaged);
        GridsWindow w;
        EXPECT_TRUE(w.Decode(text).startsWith(QStringLiteral("The collection file is damaged: ")));
        EXPECT_EQ(alerts(), QStringList{row.alert});
        EXPECT_EQ(w.LFiles->rowCount(), 0);
        EXPECT_FALSE(w.XChanged);
        EXPECT_EQ(bytesOf(damaged), bytes);
    }
}

TEST_F(GridsWindowFileTest, AContentRecordThatDoesNotReadIsDroppedOnlyAfterAsking) {
    const QString alpha = FileU::GetFID(study.child(QStringLiteral("alpha.tgrid")), file);
    const QString body = QStringLiteral("\tS\t0\tx\t2\t1.0\t\nG\t1\n") + alpha + "\nA\tS\tC\t3\t1.5\n0\t7\nlayout\n";
    const QByteArray bytes = "\xEF\xBB\xBF" + body.toUtf8();
    write(study, file.name(), bytes);
    cText text(file);
    GridsWindow w;
    EXPECT_EQ(w.Decode(text), QString());
    EXPECT_EQ(w.GetGrids(true).size(), 1);
    EXPECT_EQ(alerts(), QStringList{QStringLiteral("Content analysis not opened|The collection opens without its "
                                                   "content analysis: line 5: it names grid 7 of 1")});
    dialogs.clear();
    answer.code = 0;   // Cancel: nothing written
    w.DoSave(false);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
    EXPECT_EQ(bytesOf(file), bytes);
    answer.code = 1;
    w.DoSave(false);
    EXPECT_FALSE(lines(bytesOf(file)).join('\n').contains(QStringLiteral("A\tS")));
    EXPECT_FALSE(w.XChanged);
}

TEST_F(GridsWindowFileTest, AContentRecordThatReadsIsWrittenBack) {
    const QString alpha = FileU::GetFID(study.child(QStringLiteral("alpha.tgrid")), file);
    write(study, file.name(),
          ("\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nG\t1\n" + alpha + "\nA\tP\tC\t3\t1.5\n0\nlayout\n").toUtf8());
    cText text(file);
    GridsWindow w;
    EXPECT_EQ(w.Decode(text), QString());
    w.DoSave(false);
    EXPECT_TRUE(QString::fromUtf8(bytesOf(file)).endsWith(QStringLiteral("A\tP\tC\t3\t1.5\n0\nlayout\n")));
}

// A grid of the content analysis removed from the collection: a save asks
// whether to restore it. Declined, the save writes nothing (the collection
// stays as it was on disk, with its content analysis, and stays changed);
// agreed, the grid comes back and the content analysis is written with it.
TEST_F(GridsWindowFileTest, ASaveDeclinedForDeletedContentGridsLosesNoContentAnalysis) {
    const QString alpha = FileU::GetFID(study.child(QStringLiteral("alpha.tgrid")), file);
    const QString beta = FileU::GetFID(study.child(QStringLiteral("raters")).child(QStringLiteral("beta one.tgrid")), file);
    const QByteArray stored = ("\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nG\t2\n" + alpha + "\n" + beta +
                               "\nA\tP\tC\t3\t1.5\n0\t1\nO\t-1\n")
                                  .toUtf8();
    write(study, file.name(), stored);
    const auto contentGrids = [this] {
        cText text(file);
        GridsWindow reopened;
        EXPECT_EQ(reopened.Decode(text), QString());
        QStringList names;
        if (reopened.itsContent)
            for (std::int64_t g = 0; g < reopened.itsContent->GetGrids()->Count(); ++g)
                names << reopened.itsContent->GetGrids()->GetGrid(g)->GetName(false);
        return names;
    };
    ASSERT_EQ(contentGrids(), (QStringList{"Alpha", "Beta"})) << alerts().join("\n").toStdString();

    cText text(file);
    GridsWindow w;
    ASSERT_EQ(w.Decode(text), QString());
    ASSERT_EQ(w.LFiles->rowCount(), 2);
    w.LFiles->setSelected(0, false);
    w.LFiles->setSelected(1, true);
    answer.code = 1;   // remove Beta
    w.DoDelete();
    ASSERT_EQ(w.LFiles->rowCount(), 1);
    ASSERT_TRUE(w.XChanged);

    dialogs.clear();
    answer.code = 0;   // do not restore
    w.DoSave(false);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
    EXPECT_EQ(dialogs[0].explanation, QStringLiteral("Grids used in Content Analaysis have been deleted"));
    EXPECT_EQ(bytesOf(file), stored);
    EXPECT_TRUE(w.XChanged);
    EXPECT_EQ(contentGrids(), (QStringList{"Alpha", "Beta"}));

    answer.code = 1;   // restore
    w.DoSave(false);
    EXPECT_FALSE(w.XChanged);
    EXPECT_EQ(w.LFiles->rowCount(), 2);
    EXPECT_EQ(contentGrids(), (QStringList{"Alpha", "Beta"})) << alerts().join("\n").toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytesOf(file)).contains(QStringLiteral("\tC\t3\t1.5\n0\t1\nO\t-1")));
}

// A grid whose file is gone at the moment of a save (deleted, or on a disk
// not mounted just then) is still written as its file, like a row read as
// missing: the collection keeps it, and the content analysis's grid numbers
// still meet the grids they were given to.
TEST_F(GridsWindowFileTest, AGridWhoseFileIsGoneAtSaveKeepsItsPlace) {
    const fw::FolderItem alphaFile = study.child(QStringLiteral("alpha.tgrid"));
    const QString alpha = FileU::GetFID(alphaFile, file);
    const QString beta = FileU::GetFID(study.child(QStringLiteral("raters")).child(QStringLiteral("beta one.tgrid")), file);
    write(study, file.name(),
          ("\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nG\t2\n" + alpha + "\n" + beta + "\nA\tP\tC\t3\t1.5\n0\t1\nO\t-1\n")
              .toUtf8());
    cText text(file);
    GridsWindow w;
    ASSERT_EQ(w.Decode(text), QString());
    ASSERT_EQ(w.LFiles->rowCount(), 2);
    const QByteArray alphaBytes = bytesOf(alphaFile);
    ASSERT_TRUE(QFile::remove(alphaFile.nativePath()));
    w.DataTitle->setText(QStringLiteral("Team study"));
    w.DoSave(false);
    EXPECT_FALSE(w.XChanged) << alerts().join("\n").toStdString();

    write(study, QStringLiteral("alpha.tgrid"), alphaBytes);   // back where it was
    cText again(file);
    GridsWindow reopened;
    EXPECT_EQ(reopened.Decode(again), QString());
    ASSERT_EQ(reopened.LFiles->rowCount(), 2);
    ASSERT_TRUE(reopened.itsContent);
    QStringList names;
    for (std::int64_t g = 0; g < reopened.itsContent->GetGrids()->Count(); ++g)
        names << reopened.itsContent->GetGrids()->GetGrid(g)->GetName(false);
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta"})) << alerts().join("\n").toStdString();
}

TEST_F(GridsWindowFileTest, AFailedOrCancelledSaveKeepsTheChangesMarked) {
    GridsWindow w;
    w.DoOpenFolder(study);
    ASSERT_TRUE(w.XChanged);
    answer.path.clear();   // the chooser cancelled
    w.DoSave(false);
    EXPECT_TRUE(w.XChanged);
    EXPECT_TRUE(w.mFile.isNull());
    // A file in a folder that is not there: not written. (A folder is
    // refused in the chooser itself, which then asks again.)
    answer.path = study.nativePath() + QStringLiteral("/gone/raters.tgrids");
    w.DoSave(true);
    EXPECT_TRUE(w.XChanged);
    EXPECT_TRUE(w.mFile.isNull());
    // The close question's Save that writes nothing keeps the window open.
    answer.code = 1;
    answer.path.clear();
    EXPECT_TRUE(w.Event_CancelClose(false));
}

TEST_F(GridsWindowFileTest, ASaveAsThatFailsWhileWritingIsReportedAndKeepsTheFileItWasSavedAs) {
    GridsWindow w;
    saveStudy(w);
    const QByteArray saved = bytesOf(file);
    const QString title = w.title();
    w.DataTitle->setText(QStringLiteral("Team study, second round"));
    ASSERT_TRUE(w.XChanged);
    const fw::FolderItem other = study.child(QStringLiteral("Second round.tgrids"));
    dialogs.clear();
    answer.path = other.nativePath();
    {
        const tvtest::FileSizeLimit full(64);   // the disk fills during the write
        w.DoSave(true);
    }
    answer.path.clear();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().front().startsWith(QStringLiteral("\"Second round.tgrids\" could not be saved|")));
    EXPECT_EQ(w.mFile, file);
    EXPECT_EQ(w.title(), title);
    EXPECT_TRUE(w.XChanged);
    EXPECT_FALSE(other.exists());
    EXPECT_EQ(bytesOf(file), saved);
}

TEST_F(GridsWindowFileTest, APowerOfOneAddsNothingToTitles) {
    GridsWindow w;
    for (const char* text : {"1.0", "1", "1.00"}) {
        w.PowerTxt->setText(QString::fromUtf8(text));
        w.PowerChanged();
        EXPECT_EQ(w.GetPowerStr(), QString()) << text;
    }
    w.PowerTxt->setText(QStringLiteral("1.5"));
    w.PowerChanged();
    EXPECT_EQ(w.GetPowerStr(), QStringLiteral(" [Power: 1.5]"));
}

TEST_F(GridsWindowFileTest, TheScriptsBesideTheCollectionAreOfferedOnceAgreedTo) {
    write(study, QStringLiteral("GridsScripts/Beside.tavroscript"), "Print 1");
    write(root, QStringLiteral("GridsScripts/Above.tavroscript"), "Print 2");
    write(study, file.name(), "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nD\t1\nWindow\t1,2,3,4\n");
    for (const int agree : {0, 1}) {
        SCOPED_TRACE(agree);
        FolderConsent::Forget();
        dialogs.clear();
        answer.code = agree;
        cText text(file);
        GridsWindow w;
        EXPECT_EQ(w.Decode(text), QString());
        const QStringList offered = *w.ScriptsKC->cmlist;
        EXPECT_EQ(offered.contains(QStringLiteral("Beside")), agree == 1) << offered.join(',').toStdString();
        // After the user's own, under a heading naming their folder, which runs nothing.
        const QString heading = QStringLiteral("Beside the collection: ") +
                                study.child(QStringLiteral("GridsScripts")).nativePath() + QLatin1Char('@');
        EXPECT_EQ(offered.contains(heading), agree == 1) << offered.join(',').toStdString();
        if (agree == 1) {
            EXPECT_EQ(offered.indexOf(heading) + 1, offered.indexOf(QStringLiteral("Beside")));
        }
        EXPECT_FALSE(offered.contains(QStringLiteral("Above")));
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
        EXPECT_FALSE(w.XChanged);
    }
}

// With none of the user's own scripts, the button's entry is the first script
// beside the collection, which a click runs; the heading above it never is.
TEST_F(GridsWindowFileTest, TheHeadingOfTheScriptsBesideTheCollectionIsNeverCurrentNorRun) {
    write(study, QStringLiteral("GridsScripts/Beside.tavroscript"), "wFlushln(\"Beside ran\", \"r\")\n");
    write(study, file.name(), "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nD\t1\nWindow\t1,2,3,4\n");
    FolderConsent::Forget();
    dialogs.clear();
    answer.code = 1;
    cText text(file);
    GridsWindow w;
    ASSERT_EQ(w.Decode(text), QString());
    ASSERT_TRUE(w.ScriptsKC->cmlist->first().startsWith(QStringLiteral("Beside the collection: ")))
        << w.ScriptsKC->cmlist->join(',').toStdString();
    EXPECT_EQ(w.ScriptsKC->GetLabel(), QStringLiteral("Beside"));
    dialogs.clear();
    w.Update(5);
    w.show();
    QTest::mouseClick(w.ScriptsKC, Qt::LeftButton, {}, QPoint(20, 9));
    EXPECT_SOON(w.ScriptRText->text().startsWith(QStringLiteral("Beside ran")));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.first().message.toStdString();
    // The heading itself, were it made current, runs nothing and says nothing.
    w.ScriptRText->setText(QString());
    w.DoRunScript(w.ScriptsKC->cmlist->first());
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(w.ScriptRText->text(), QString());
}

// The Scripts button's menu lists the folders as they are when its mark
// opens it: a script saved beside the collection after the window opened
// is offered under the heading naming its folder, and runs; once it is
// removed neither it nor the heading is offered, and a press on the button
// that still shows it says the script is not there.
TEST_F(GridsWindowFileTest, TheMenuOffersTheScriptsSavedBesideTheCollectionSinceTheWindowOpened) {
    const fw::FolderItem beside = study.child(QStringLiteral("GridsScripts"));
    ASSERT_TRUE(QDir().mkpath(beside.nativePath()));
    QString heading = QStringLiteral("Beside the collection: ") + beside.nativePath();
    heading.replace(QLatin1Char('#'), QChar(0xFF03)).replace(QLatin1Char('@'), QChar(0xFF20));
    const struct Row {
        const char* name;
        const char* own;          // a script of the user's own ("" none)
        bool emptyProgramFolder;  // the program's scripts folder there, holding none
        QStringList offered;
    } rows[] = {
        {"none of the user's own", "", false, {heading, QStringLiteral("Later")}},
        // The user's own names end in a "-" of their own when the program's
        // folder after them gives none; the heading once came after the
        // first script beside the collection instead of before it.
        {"the user's own, the program's folder empty", "Own", true,
         {QStringLiteral("Own"), QStringLiteral("-"), heading, QStringLiteral("Later")}},
    };
    const auto useMenu = [&](GridsWindow& w, const QString& choice) {
        QStringList offered;
        tvtest::answerMenu(choice, &offered);
        // The menu mark stands at the button's right end.
        QTest::mouseClick(w.ScriptsKC, Qt::LeftButton, {}, QPoint(w.ScriptsKC->width() - 5, 9));
        QApplication::processEvents();
        return offered;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (*row.own)
            write(AppSettings().FDoc, QStringLiteral("GridsScripts/") + QString::fromLatin1(row.own) +
                                          QStringLiteral(".tavroscript"), "Print 1");
        if (row.emptyProgramFolder) {
            ASSERT_TRUE(QDir().mkpath(AppSettings().FResources.child(QStringLiteral("GridsScripts")).nativePath()));
        }
        write(study, file.name(), "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nD\t1\nWindow\t1,2,3,4\n");
        FolderConsent::Forget();
        answer.code = 1;
        cText text(file);
        GridsWindow w;
        ASSERT_EQ(w.Decode(text), QString());
        w.Update(5);
        w.show();
        const fw::FolderItem later =
            write(beside, QStringLiteral("Later.tavroscript"), "wFlushln(\"Later ran\", \"r\")\n");
        EXPECT_EQ(useMenu(w, QStringLiteral("Later")), row.offered);
        ASSERT_EQ(w.ScriptsKC->GetLabel(), QStringLiteral("Later"));
        const QPoint middle = w.ScriptsKC->rect().center();
        QTest::mouseClick(w.ScriptsKC, Qt::LeftButton, {}, middle);
        EXPECT_SOON(w.ScriptRText->text().startsWith(QStringLiteral("Later ran")));

        ASSERT_TRUE(QFile::remove(later.nativePath()));
        const QStringList offered = useMenu(w, QString());
        EXPECT_FALSE(offered.contains(QStringLiteral("Later"))) << offered.join(',').toStdString();
        EXPECT_FALSE(offered.contains(heading)) << offered.join(',').toStdString();
        EXPECT_EQ(w.ScriptsKC->GetLabel(), QStringLiteral("Later"));
        dialogs.clear();
        QTest::mouseClick(w.ScriptsKC, Qt::LeftButton, {}, middle);
        QApplication::processEvents();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_TRUE(alerts().front().startsWith(QStringLiteral("Script not found|\"Later.tavroscript\" was looked for")))
            << alerts().front().toStdString();
        EXPECT_FALSE(fw::TestHooks::takePopUp().has_value()) << "each menu opened";
    }
}

TEST_F(GridsWindowFileTest, TheScriptsQuestionComesOnceAndNeverForTheProgramsOwnFolder) {
    const QByteArray collection = "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nD\t1\nWindow\t1,2,3,4\n";
    const fw::FolderItem documents = AppSettings().FDoc;
    write(documents, QStringLiteral("GridsScripts/Own.tavroscript"), "Print 1");
    write(study, QStringLiteral("GridsScripts/Beside.tavroscript"), "Print 2");
    const struct Row {
        const char* name;
        fw::FolderItem folder;
        int answer;
        int questions;   // over two opens and a save
        bool offered;
    } rows[] = {
        // The program's own folder is listed already: asking would be for nothing.
        {"in the documents folder", documents, 1, 0, true},
        {"beside, refused", study, 0, 1, false},
        {"beside, agreed", study, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FolderConsent::Forget();
        dialogs.clear();
        answer.code = row.answer;
        const fw::FolderItem where = write(row.folder, QStringLiteral("Once.tgrids"), collection);
        for (int open = 0; open < 2; ++open) {
            cText text(where);
            GridsWindow w;
            ASSERT_EQ(w.Decode(text), QString());
            const QStringList offered = *w.ScriptsKC->cmlist;
            EXPECT_TRUE(offered.contains(QStringLiteral("Own"))) << offered.join(',').toStdString();
            if (row.folder == study) {
                EXPECT_EQ(offered.contains(QStringLiteral("Beside")), row.offered) << offered.join(',').toStdString();
            }
            if (open == 1)
                w.DoSave(false);
        }
        qsizetype questions = 0;
        for (const auto& d : dialogs)
            questions += d.kind == DialogKind::Confirm;
        EXPECT_EQ(questions, row.questions);
    }
}

TEST_F(GridsWindowFileTest, TheApplicationOpensNothingForADamagedCollection) {
    const fw::FolderItem damaged =
        write(study, QStringLiteral("Damaged.tgrids"), "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nG\t1000000000\na\n");
    opened.clear();
    App().OpenFile(damaged);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].startsWith(QStringLiteral("Collection not opened|The collection file is damaged: line 2")));
}

TEST_F(GridsWindowFileTest, TheManagerShowsADamagedCollectionsReasonOnly) {
    const fw::FolderItem damaged =
        write(study, QStringLiteral("Damaged.tgrids"), "\xEF\xBB\xBF\tS\t0\tx\t2\t1.0\t\nG\t1000000000\na\n");
    ManagerWindow manager;
    answer.path = damaged.nativePath();
    manager.DoGrids(1);
    // The reason, and no second message that the file is no collection.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].startsWith(QStringLiteral("Collection not opened|The collection file is damaged: line 2")));
}

TEST_F(GridsWindowFileTest, AContentRecordFollowsTheRowsWhenAGridListedTwiceIsReadOnce) {
    const fw::FolderItem alpha = study.child(QStringLiteral("alpha.tgrid"));
    const fw::FolderItem beta = study.child(QStringLiteral("raters")).child(QStringLiteral("beta one.tgrid"));
    const QString body = QStringLiteral("\tS\t0\tTwice\t2\t1.0\t\nD\t0\nG\t3\n") + FileU::GetFID(alpha, file) +
                         QStringLiteral("\n") + FileU::GetFID(alpha, file) + QStringLiteral("\n") +
                         FileU::GetFID(beta, file) + QStringLiteral("\nA\tP\tC\t2\t1.0\n0\t2\nO\t-1\t\n");
    write(study, QStringLiteral("Team study.tgrids"), QByteArray("\xEF\xBB\xBF") + body.toUtf8());
    GridsWindow w;
    cText text(file);
    ASSERT_EQ(w.Decode(text), QString());
    ASSERT_EQ(w.Bound(), 1);
    // Stored grid 2 (beta) is row 1 now; the record says so.
    ASSERT_GE(w.mContentRecord.size(), 2);
    EXPECT_EQ(w.mContentRecord[1], QStringLiteral("0\t1"));
    EXPECT_FALSE(w.mContentDropped);
    // Nothing is missing: no "not found" alert.
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w.XChanged);
}

TEST_F(GridsWindowFileTest, SkippingTheRestAsksForNoMoreMissingGrids) {
    QStringList identifiers;
    for (int i = 0; i < 3; ++i)
        identifiers << QStringLiteral("file:///nowhere/gone%1.tgrid  0 0 0").arg(i);
    write(study, file.name(),
          "\xEF\xBB\xBF\tS\t0\tGone\t2\t1.0\t\nD\t0\nG\t3\n" + identifiers.join(QLatin1Char('\n')).toUtf8() + "\n");
    answer.code = 0;   // the chooser cancelled, then Cancel: skip the rest
    cText text(file);
    GridsWindow w;
    ASSERT_EQ(w.Decode(text), QString());
    QList<DialogKind> kinds;
    for (const auto& d : dialogs)
        kinds << d.kind;
    EXPECT_EQ(kinds, (QList<DialogKind>{DialogKind::OpenFile, DialogKind::Confirm, DialogKind::Alert}));
    EXPECT_EQ(dialogs[1].message, QStringLiteral("Another grid is missing: gone1"));
    EXPECT_EQ(alerts().last(), QStringLiteral("Grids not found|0 out of 3 grids found"));
    // Every one stays as a missing row with its identifier.
    EXPECT_EQ(w.Bound(), 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(w.RowIdentifier(row), identifiers[row]);
}

TEST_F(GridsWindowFileTest, AGridNamedByTheCollectionIsReadOnlyFromARegularFile) {
    // A named pipe where a grid was listed: reading it waits for a writer
    // (one that never comes hangs the program), as a device such as
    // /dev/zero never ends. Here a writer stands by to hand over a grid, so
    // that a reader that opens the pipe gets one instead of hanging.
    const fw::FolderItem pipe = study.child(QStringLiteral("pipe.tgrid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe.nativePath()).constData(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const QByteArray grid = gridBytes(QStringLiteral("Piped"));
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe.nativePath()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!::write(fd, grid.constData(), size_t(grid.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const QString identifier = pipe.urlPath() + QStringLiteral("  0 0 0");
    write(study, file.name(), "\xEF\xBB\xBF\tS\t0\tPiped\t2\t1.0\t\nD\t0\nG\t1\n" + identifier.toUtf8() + "\n");
    answer.code = 0;   // no other file is chosen for it
    cText text(file);
    GridsWindow w;
    const QString refusal = w.Decode(text);
    done = true;
    writer.join();
    EXPECT_EQ(refusal, QString());
    ASSERT_EQ(w.LFiles->rowCount(), 1);
    EXPECT_TRUE(w.IsMissingRow(0));
    EXPECT_EQ(w.GetGrids(true).size(), 0);
    EXPECT_EQ(w.RowIdentifier(0), identifier);
}

// "Add Grid" refuses a grid the list holds by the file itself, as the
// reading of the grid does: reached another way it once read "Not a Grid".
TEST_F(GridsWindowFileTest, AGridAddedAgainByAnotherPathIsAlreadyLoaded) {
    const fw::FolderItem alpha = study.child(QStringLiteral("alpha.tgrid"));
    const fw::FolderItem link = study.child(QStringLiteral("link.tgrid"));
    ASSERT_TRUE(QFile::link(alpha.nativePath(), link.nativePath()));
    GridsWindow w;
    ASSERT_TRUE(w.OpenGrid(alpha));
    const struct {
        const char* name;
        QString path;
    } rows[] = {
        {"the same path", alpha.nativePath()},
        {"a link to it", link.nativePath()},
        {"through a folder and back", study.nativePath() + QStringLiteral("/raters/../alpha.tgrid")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        answer.path = row.path;
        QTest::mouseClick(w.AddGridBut, Qt::LeftButton, {}, w.AddGridBut->rect().center());
        EXPECT_EQ(alerts(), QStringList{QStringLiteral("Already Loaded|This grid is already loaded in the database")});
        EXPECT_EQ(w.Bound(), 0);
    }
}

} // namespace
