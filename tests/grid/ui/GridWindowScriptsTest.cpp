// The grid window's Scripts pane: the Scripts button's menu of the scripts
// in the script folders (a folder beside the grid file only once the user
// agreed to it), the chosen script kept in the grid, a click running it
// into the console, and the registry that lets go of a closed window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "document/ui/FPane.h"
#include "richtext/FTParagraph.h"
#include "support/PaneKit.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridKeysKit.h"
#include "grid/Element.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "script/GridScripts.h"
#include "support/DialogAnswers.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"
#include "util/cDepend.h"

namespace {

struct GridScriptsPane : tvtest::ProgramFolders {
    void SetUp() override {
        ProgramFolders::SetUp();
        const fw::FolderItem documents = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
        const fw::FolderItem resources = tv::AppSettings().FResources.child(QStringLiteral("GridScripts"));
        write(documents, QStringLiteral("Alpha.tavroscript"), "Output \"alpha ran\"\n");
        write(documents, QStringLiteral("Beta.tavroscript"), "Output \"beta ran\"\n");
        write(documents, QStringLiteral(".Hidden.tavroscript"), "Print \"hidden\"\n");
        write(documents, QStringLiteral("notes.txt"), "not a script\n");
        mkdir(documents, QStringLiteral("Folder.tavroscript"));
        write(resources, QStringLiteral("Gamma.tavroscript"), "Output \"gamma ran\"\n");
        write(resources, QStringLiteral("Alpha.tavroscript"), "Output \"shipped alpha\"\n");
    }
    static QStringList menu(tv::GridWindow& w) { return *w.ScriptsKC->cmlist; }
    static void showScripts(tv::GridWindow& w) {
        QTest::mouseClick(w.Pane[5], Qt::LeftButton, {}, w.Pane[5]->rect().center());
        QApplication::processEvents();
    }
};

TEST_F(GridScriptsPane, TheMenuListsEachScriptOnceInSearchOrder) {
    const struct Row {
        const char* name;
        QString stored;   // the grid's "Script"; "" for none
        QString label;
    } rows[] = {
        {"no script kept", "", "Alpha"},
        {"a script kept that the menu offers", "Gamma", "Gamma"},
        {"a script kept that is gone", "Delta", "Alpha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid();
        if (!row.stored.isEmpty())
            g->setData(QStringLiteral("Script"), row.stored);
        tvtest::ShownGridWindow u(tvtest::readBack(g));
        EXPECT_EQ(menu(*u.w), (QStringList{"Alpha", "Beta", "-", "Gamma"}));
        EXPECT_EQ(u.w->ScriptsKC->GetLabel(), row.label);
        EXPECT_FALSE(u.w->Changed);
    }
}

TEST_F(GridScriptsPane, AChosenScriptIsKeptAndAClickRunsIt) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    EXPECT_TRUE(u.w->ScriptsKC->isVisible());
    fw::TestHooks::Scope hooks;
    const struct Step {
        const char* choice;
        bool changed;
        const char* printed;
    } steps[] = {{"Beta", true, "beta ran"}, {"Beta", false, "beta ran"}, {"Alpha", true, "alpha ran"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choice);
        u.w->Changed = false;
        fw::TestHooks::answerPopUp(QString::fromLatin1(step.choice));
        QTest::mouseClick(u.w->ScriptsKC, Qt::RightButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_EQ(u.w->Document()->Data(QStringLiteral("Script")).toString(), QString::fromLatin1(step.choice));
        EXPECT_EQ(u.w->Changed, step.changed);
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_EQ(u.w->scriptCalled, QStringLiteral("/%1/").arg(QString::fromLatin1(step.choice)));
        EXPECT_TRUE(u.w->EText->itsText().trimmed().endsWith(QString::fromLatin1(step.printed)))
            << qPrintable(u.w->EText->itsText());
        EXPECT_TRUE(u.w->mScriptHasRun);
    }
    // Leaving the pane after a run fills the window again.
    QTest::mouseClick(u.w->Pane[1], Qt::LeftButton, {}, u.w->Pane[1]->rect().center());
    QApplication::processEvents();
    EXPECT_FALSE(u.w->mScriptHasRun);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(GridScriptsPane, AScriptThatIsGoneIsReportedInTheConsole) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    QFile::remove(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")).nativePath() +
                  QStringLiteral("/Beta.tavroscript"));
    fw::TestHooks::Scope hooks;
    tvtest::answerMessage(0);   // the message over the window (a test below)
    u.w->DoRunScript(QStringLiteral("Beta"));
    const QString console = u.w->EText->itsText();
    EXPECT_TRUE(console.contains(QStringLiteral("Exception in Beta.tavroscript --  Script Beta.tavroscript not found")))
        << qPrintable(console);
    EXPECT_TRUE(console.contains(QStringLiteral("Script halted in Beta.tavroscript"))) << qPrintable(console);
    // Named with the folders it was looked for in.
    const QString folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")).nativePath();
    EXPECT_TRUE(console.contains(QStringLiteral("not found in "))) << qPrintable(console);
    EXPECT_TRUE(console.contains(folder)) << qPrintable(console);
    // An empty label runs nothing.
    u.w->DoRunScript(QString());
    EXPECT_EQ(u.w->EText->itsText(), console);
}

// A click on the Scripts button whose script is gone says so, once, and
// where it was looked for: the folder by its place in the documents folder.
TEST_F(GridScriptsPane, AClickOnAScriptThatIsGoneSaysWhereItWasLookedFor) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerPopUp(QStringLiteral("Beta"));
    QTest::mouseClick(u.w->ScriptsKC, Qt::RightButton, {}, QPoint(75, 9));
    QApplication::processEvents();
    ASSERT_EQ(u.w->ScriptsKC->GetLabel(), QStringLiteral("Beta"));
    QFile::remove(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")).nativePath() +
                  QStringLiteral("/Beta.tavroscript"));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    tvtest::answerMessage(0);
    QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
    QApplication::processEvents();
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1) << "one message for the click";
    EXPECT_EQ(seen.heading, QStringLiteral("Script not found"));
    const QString place = tv::AppSettings().FDoc.name() + QStringLiteral("/GridScripts");
    EXPECT_EQ(seen.description, QStringLiteral("\"Beta.tavroscript\" was looked for in \"") + place +
                                    QStringLiteral("\" in the documents folder."));
    // A script that is there says nothing.
    seen = {};
    fw::TestHooks::answerPopUp(QStringLiteral("Alpha"));
    QTest::mouseClick(u.w->ScriptsKC, Qt::RightButton, {}, QPoint(75, 9));
    QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
    QApplication::processEvents();
    EXPECT_EQ(seen.heading, QString());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1);
}

// A new user has no scripts: the Scripts button of a new grid, or of one
// read from a file, says so instead of naming the grid's "Elicit Grid"; a
// click runs nothing and says where a script would be found, and the grid
// keeps the script it names. A script saved since is named at the next click.
struct NoGridScripts : tvtest::ProgramFolders {};

TEST_F(NoGridScripts, TheButtonSaysThereIsNoScriptAndWhereOneWouldBe) {
    const struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
    } rows[] = {
        {"a new grid", tv::Grid::New()},
        {"a grid read from a file", tvtest::readBack(tvtest::smallGrid())},
    };
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(folder.nativePath() + QStringLiteral("/Zeta.tavroscript"));
        tvtest::ShownGridWindow u(row.grid);
        QTest::mouseClick(u.w->Pane[5], Qt::LeftButton, {}, u.w->Pane[5]->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(u.w->ScriptsKC->GetLabel(), QStringLiteral("No Scripts"));
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(seen.heading, QStringLiteral("No grid scripts"));
        EXPECT_EQ(seen.description, QStringLiteral("There is no grid script to run. A script saved as a "
                                                   "\".tavroscript\" file in \"") +
                                        tv::AppSettings().FDoc.name() +
                                        QStringLiteral("/GridScripts\" in the documents folder is offered in the "
                                                       "Scripts button's menu."));
        EXPECT_FALSE(u.w->EText->itsText().contains(QStringLiteral("halted"))) << qPrintable(u.w->EText->itsText());
        EXPECT_FALSE(u.w->mScriptHasRun);
        EXPECT_EQ(u.w->Document()->Data(QStringLiteral("Script")).toString(), QStringLiteral("Elicit Grid"));
        EXPECT_FALSE(u.w->Changed);
        // A script saved since: the next click names it, the one after runs it.
        write(folder, QStringLiteral("Zeta.tavroscript"), "Output \"zeta ran\"\n");
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_EQ(u.w->ScriptsKC->GetLabel(), QStringLiteral("Zeta"));
        EXPECT_FALSE(u.w->mScriptHasRun);
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_TRUE(u.w->EText->itsText().trimmed().endsWith(QStringLiteral("zeta ran")))
            << qPrintable(u.w->EText->itsText());
        EXPECT_FALSE(u.w->Changed);
    }
}

// The Scripts button's menu lists the folder as it is when its mark opens
// it: a window opened before any script was saved offers the one saved
// since, and no longer the one removed; the one chosen runs.
TEST_F(NoGridScripts, TheMarkOffersTheScriptsSavedSinceTheWindowOpened) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    QTest::mouseClick(u.w->Pane[5], Qt::LeftButton, {}, u.w->Pane[5]->rect().center());
    QApplication::processEvents();
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    const struct Step {
        const char* saved;     // saved into the folder after the window opened
        const char* removed;   // taken out of it ("" none)
        QStringList offered;
    } steps[] = {
        {"Zeta", "", {"Zeta"}},
        {"Alpha", "Zeta", {"Alpha"}},
    };
    fw::TestHooks::Scope hooks;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.saved);
        const QString name = QString::fromLatin1(step.saved);
        write(folder, name + QStringLiteral(".tavroscript"), "Output \"" + QByteArray(step.saved) + " ran\"\n");
        if (*step.removed) {
            ASSERT_TRUE(QFile::remove(folder.nativePath() + u'/' + QString::fromLatin1(step.removed) +
                                      QStringLiteral(".tavroscript")));
        }
        QStringList offered;
        tvtest::answerMenu(name, &offered);
        // The menu mark stands at the button's left end.
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(5, 9));
        QApplication::processEvents();
        EXPECT_EQ(offered, step.offered);
        ASSERT_EQ(u.w->ScriptsKC->GetLabel(), name);
        QTest::mouseClick(u.w->ScriptsKC, Qt::LeftButton, {}, QPoint(75, 9));
        QApplication::processEvents();
        EXPECT_TRUE(u.w->EText->itsText().trimmed().endsWith(name + QStringLiteral(" ran")))
            << qPrintable(u.w->EText->itsText());
    }
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// A console dialogue with the user's own clicks and keys: a click on a
// clickable line answers the first question, a typed line the second.
TEST_F(GridScriptsPane, AConsoleDialogueAnswersWithAClickAndATypedLine) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Dialog.tavroscript"),
          "Select Case ScriptState()\n"
          "Case \"\"\n"
          "  Output(\"Pick one:\" + EOL() + \"A\\Apple\" + EOL() + \"B\\Banana\" + EOL())\n"
          "  ScriptWait(\"Picked\", 2)\n"
          "Case \"Picked\"\n"
          "  hSet(InCode(), \"fruit\")\n"
          "  Output(EOL() + \"*\\Name? \")\n"
          "  ScriptWait(\"Named\", 3)\n"
          "Case \"Named\"\n"
          "  Output(EOL() + \"Thanks \" + Input() + \" for \" + hGet(\"fruit\"))\n"
          "  Halt(\"\")\n"
          "End Select\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    u.w->DoRunScript(QStringLiteral("Dialog"));
    ASSERT_EQ(u.w->itsScripts->GetiMode(), 2) << qPrintable(u.w->EText->itsText());
    tv::FPane* edit = u.w->EText;
    std::int64_t banana = 0;
    while (banana < edit->getDoc()->getParagraphCount() &&
           edit->getDoc()->getParagraph(banana)->getText(false) != QLatin1String("Banana"))
        ++banana;
    ASSERT_LT(banana, edit->getDoc()->getParagraphCount());
    const QPoint at = tvtest::pointOf(*edit, banana, 2);
    ASSERT_GE(at.x(), 0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(u.w->itsScripts->hGet({QStringLiteral("fruit")}), QStringLiteral("B"));
    ASSERT_EQ(u.w->itsScripts->GetiMode(), 3) << qPrintable(u.w->EText->itsText());
    QTest::keyClicks(edit, QStringLiteral("Ann"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(u.w->EText->itsText().endsWith(QStringLiteral("Thanks Ann for B"))) << qPrintable(u.w->EText->itsText());
    EXPECT_EQ(u.w->itsScripts->GetiMode(), 0);
}

// A folder of scripts beside the grid file is offered only once the user
// agreed to it; the answer holds for later windows.
TEST_F(GridScriptsPane, ScriptsBesideTheGridFileOnlyWithTheUsersAgreement) {
    const fw::FolderItem study = mkdir(root, QStringLiteral("study"));
    write(study.child(QStringLiteral("GridScripts")), QStringLiteral("Local.tavroscript"), "Print \"local\"\n");
    const struct Row {
        const char* name;
        int answer;   // -1: no question
        QStringList menu;
    } rows[] = {
        {"refused", 0, {"Alpha", "Beta", "-", "Gamma"}},
        {"agreed", 1, {"Local", "-", "Alpha", "Beta", "-", "Gamma"}},
        {"agreed before", -1, {"Local", "-", "Alpha", "Beta", "-", "Gamma"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::readBack(tvtest::smallGrid());
        g->setitsFile(study.child(QStringLiteral("study.tgrid")));
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        if (row.answer >= 0)
            tvtest::answerMessage(row.answer, &seen);
        tvtest::ShownGridWindow u(g);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(seen.kind, row.answer >= 0 ? QStringLiteral("Confirm") : QString());
        EXPECT_EQ(menu(*u.w), row.menu);
        // Nothing ran by itself.
        showScripts(*u.w);
        EXPECT_FALSE(u.w->EText->itsText().contains(QStringLiteral("local")));
    }
}

// A script file run directly: its output and errors go to the log.
TEST_F(GridScriptsPane, AScriptFileRunDirectlyWritesToTheLog) {
    const fw::FolderItem files = mkdir(root, QStringLiteral("files"));
    const struct Row {
        const char* name;
        QByteArray source;   // empty: the file dialog is cancelled
        QString logged;
    } rows[] = {
        {"printing", "Print \"direct\"\n", "direct"},
        {"not compiling", "If\n", "Compile error at line 1, Number: :"},
        {"cancelled", "", ""},
    };
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::TestHooks::Scope hooks;
        const QString path = row.source.isEmpty()
                                 ? QString()
                                 : write(files, QString::fromLatin1(row.name) + QStringLiteral(".txt"), row.source)
                                       .nativePath();
        fw::TestHooks::answerFileDialog(path);
        const qsizetype from = tv::GeneralU::Log().Text().size();
        EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QStringLiteral("DebugExecute"))));
        const QString logged = tv::GeneralU::Log().Text().mid(from);
        if (row.logged.isEmpty())
            EXPECT_EQ(logged, QString());
        else
            EXPECT_TRUE(logged.startsWith(row.logged)) << qPrintable(logged);
        EXPECT_EQ(u.w->mScriptHasRun, !row.source.isEmpty());
        u.w->mScriptHasRun = false;
    }
}

// A script reads the grid by key and changes it; the change is one step that
// the Edit menu's Undo takes back.
TEST_F(GridScriptsPane, AScriptsKeyedChangeIsOneUndoStep) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Change.tavroscript"),
          "Dim was As String = gGet(\"RawV\", \"0\", \"1\")\n"
          "gSet(\"V\", \"0\", \"1\", \"5\")\n"
          "Output(\"was \" + was + \" now \" + gGet(\"RawV\", \"0\", \"1\") + \" of \" + gGet(\"NE\"))\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    const QString before = u.text();
    showScripts(*u.w);
    u.w->Changed = false;
    u.w->DoRunScript(QStringLiteral("Change"));
    const QString console = u.w->EText->itsText();
    EXPECT_TRUE(console.contains(QStringLiteral("was 1 now 4 of 4"))) << qPrintable(console);
    EXPECT_EQ(tvtest::column(u.w->Document(), 0).value(1), QStringLiteral("4"));
    EXPECT_TRUE(u.w->Changed);
    ASSERT_EQ(u.steps().size(), 1) << qPrintable(u.steps().join(QLatin1Char(',')));
    EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QStringLiteral("EditUndo"))));
    QApplication::processEvents();
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

// A script that rebuilds a window's grid from a dictionary rebuilds its own
// window's, whatever window the call names, as one step Undo takes back.
TEST_F(GridScriptsPane, WindowDataGoesToTheHostWindowAsOneUndoStep) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Data.tavroscript"),
          "gGetX(\"Grid\", \"d\")\n"
          "hSet(\"Renamed\", \"Name.0\", \"d\")\n"
          "xSet(\"Data\", \"d\", \"#1\")\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    const QString before = u.text();
    showScripts(*u.w);
    tvtest::ShownGridWindow other(tvtest::readBack(tvtest::smallGrid()));   // frontmost now
    const QString untouched = other.text();
    u.w->Changed = false;
    u.w->DoRunScript(QStringLiteral("Data"));
    EXPECT_EQ(u.w->Document()->Elements->GetElement(0)->name, QStringLiteral("Renamed"))
        << qPrintable(u.w->EText->itsText());
    EXPECT_EQ(other.text(), untouched);
    EXPECT_TRUE(u.w->Changed);
    ASSERT_EQ(u.steps().size(), 1) << qPrintable(u.steps().join(QLatin1Char(',')));
    EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QStringLiteral("EditUndo"))));
    QApplication::processEvents();
    EXPECT_EQ(u.text(), before);
}

// The grid's errors reach the script as GridException: uncaught, reported
// in the console with the call as its text; caught by its kind.
TEST_F(GridScriptsPane, AKeyedErrorReachesTheScript) {
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    write(folder, QStringLiteral("Bad.tavroscript"), "Dim s As String = gGet(\"Q\", \"1\")\nOutput(\"not here\")\n");
    write(folder, QStringLiteral("Caught.tavroscript"),
          "Try\nDim s As String = gGet(\"Q\", \"1\")\nCatch e As GridException\n"
          "Output(\"caught \" + e.Message)\nEnd Try\n");
    const struct Row {
        const char* script;
        const char* shown;
        bool ranOn;
    } rows[] = {
        {"Bad", "Script Runtime Error in Bad.tavroscript at line 1 :  gGet(Q, 1)", false},
        {"Caught", "caught gGet(Q, 1)", true},
    };
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        u.w->DoRunScript(QString::fromLatin1(row.script));
        const QString console = u.w->EText->itsText();
        EXPECT_TRUE(console.contains(QString::fromLatin1(row.shown))) << qPrintable(console);
        EXPECT_FALSE(console.contains(QStringLiteral("not here")));
    }
}

// The key as a script writes it: quoted, a quote doubled, a line end or a
// TAB as Chr of its code.
QByteArray scriptText(const QString& key) {
    QString out = QStringLiteral("\"");
    for (const QChar c : key) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            out += QStringLiteral("\" + Chr(%1) + \"").arg(c.unicode());
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("\"\"");
        else
            out += c;
    }
    return (out + QLatin1Char('"')).toUtf8();
}

// A script's keyed value under a hostile key: a key that would end its
// record in the grid's text is refused, the script told why in words and the
// grid left as it was; every other key is kept, and Undo, Redo and a copy of
// the grid pasted into another window give back exactly what was there.
TEST_F(GridScriptsPane, AScriptsHostileKeyIsRefusedOrSurvivesUndoAndCopy) {
    const auto& rows = tvtest::kHostileKeys;
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        write(folder, QStringLiteral("Key%1.tavroscript").arg(i),
              "Try\n  gSet(" + scriptText(rows[i].key) + ", \"the value\")\n  gSet(\"Name\", \"Other\")\n"
              "  Output(\"kept\")\nCatch e As RuntimeException\n"
              // A halted script's reason shows as it is, backslashes and all.
              "  Halt(\"refused: \" + e.Message)\nEnd Try\n");
    const auto menu = [](tvtest::ShownGridWindow& u, const char* item) {
        EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QLatin1String(item))));
        QApplication::processEvents();
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const tvtest::HostileKey& row = rows[i];
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Name"), QStringLiteral("Family"));
        tvtest::ShownGridWindow u(tvtest::readBack(g));
        const QString before = u.text();
        showScripts(*u.w);
        u.w->Changed = false;
        u.w->DoRunScript(QStringLiteral("Key%1").arg(i));
        const QString console = u.w->EText->itsText();
        if (row.shown) {
            EXPECT_TRUE(console.contains(QStringLiteral("refused: gSet(")) &&
                        console.contains(QStringLiteral("The key of the keyed value \"%1\" holds a line end or a TAB")
                                             .arg(QLatin1String(row.shown))))
                << qPrintable(console);
            EXPECT_EQ(u.text(), before);
            EXPECT_TRUE(u.w->UndoData.isEmpty());
            EXPECT_FALSE(u.w->Changed);
            continue;
        }
        ASSERT_TRUE(console.contains(QStringLiteral("kept"))) << qPrintable(console);
        const QString after = u.text();
        const auto holds = [&](const char* name) {
            EXPECT_EQ(u.w->Document()->Data(row.key).toString(), QStringLiteral("the value"));
            EXPECT_EQ(u.w->Document()->Data(QStringLiteral("Name")).toString(), QLatin1String(name));
        };
        holds("Other");
        ASSERT_EQ(u.steps().size(), 2) << qPrintable(u.steps().join(QLatin1Char(',')));
        menu(u, "EditUndo");
        holds("Family");
        menu(u, "EditUndo");
        EXPECT_EQ(u.text(), before);
        menu(u, "EditRedo");
        holds("Family");
        menu(u, "EditRedo");
        EXPECT_EQ(u.text(), after);
        // The grid's text copied, and pasted into another window.
        fw::Clipboard::setText(u.w->Document()->Encode(QStringLiteral("TavroGrid")));
        tvtest::ShownGridWindow other(tvtest::readBack(tvtest::smallGrid()));
        other.w->Decode(fw::Clipboard::text());
        EXPECT_EQ(other.text(), after);
        EXPECT_EQ(other.w->Document()->Data(row.key).toString(), QStringLiteral("the value"));
        EXPECT_EQ(other.w->Document()->Data(QStringLiteral("Name")).toString(), QStringLiteral("Other"));
    }
}

// A halted script's reason shows exactly as it was given: a backslash is
// never taken for the mark of a tagged line, wherever it stands (an error
// quotes keys and paths).
TEST_F(GridScriptsPane, AHaltedScriptsReasonShowsExactlyAsGiven) {
    const struct Row {
        const char* name;
        const char* text;
    } rows[] = {
        {"alone", "\\"},
        {"backslash and n", "K\\n_Name"},
        {"doubled", "a\\\\b"},
        {"trailing", "the end\\"},
        {"leading", "\\start"},
        {"windows path", "C:\\Users\\Ann\\Grids\\first.tgrid"},
        {"network path", "\\\\server\\share\\x"},
        {"looks like a prompt", "*\\Name? "},
        {"two lines", "A\\Apple\r*\\B\\C"},
    };
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        write(folder, QStringLiteral("Halted%1.tavroscript").arg(i),
              "TextClear()\nHalt(" + scriptText(QLatin1String(rows[i].text)) + ")\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    showScripts(*u.w);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const QString text = QLatin1String(rows[i].text);
        u.w->DoRunScript(QStringLiteral("Halted%1").arg(i));
        EXPECT_TRUE(u.w->EText->itsText().contains(text + QStringLiteral("Script halted in ")))
            << qPrintable(u.w->EText->itsText());
        const tv::ConsolePane& console = *u.w->itsScripts->console();
        for (int p = 0; p <= console.LastParagraph(); ++p)
            EXPECT_FALSE(console.TagOf(p)) << p;
    }
}

// The queries of a run rebuild the order lists (selected elements only) and
// turn constructs; the window gets its own back when the run ends.
TEST_F(GridScriptsPane, AfterARunTheWindowHasItsOrderListsBack) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Sorts.tavroscript"),
          "gGetX(\"MatchC\", \"0\", \"1\")\n"
          "Output(\"ran \" + gGet(\"V\", \"2\", \"0\"))\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    const fw::Ref<tv::Grid> g = u.w->Document();
    g->Elements->GetElement(1)->setSelected(true);
    g->Constructs->GetConstruct(2 + tv::kReversedFlag);   // the window shows construct 2 reversed
    ASSERT_TRUE(tvtest::reversed(g, 2));
    showScripts(*u.w);
    u.w->DoRunScript(QStringLiteral("Sorts"));
    const QString console = u.w->EText->itsText();
    EXPECT_TRUE(console.contains(QStringLiteral("ran "))) << qPrintable(console);
    EXPECT_EQ(g->Getne(), 4);
    EXPECT_TRUE(tvtest::reversed(g, 2));
}

TEST(GridWindowRegistry, AClosedWindowsRegistryNoLongerRefersToIt) {
    auto w = tvtest::windowWithMenus(tvtest::readBack(tvtest::smallGrid()));
    const fw::Ref<tv::cDepend> depend = w->mDepend;
    ASSERT_TRUE(depend);
    EXPECT_EQ(depend->master().toRef<tv::GridWindow>().get(), w.get());
    w->Close();
    EXPECT_TRUE(depend->master().isNil());
}

} // namespace

namespace {

// A script of a grid window finds its own window when it names none, and
// writes a dictionary that it read from the window's grid back into it.
TEST_F(GridScriptsPane, AScriptDescribesItsGridWindowAndWritesItsDataBack) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    tv::GridScripts& context = *u.w->itsScripts;
    context.xGet({QStringLiteral("Windows"), QStringLiteral("W"), QString()});
    EXPECT_EQ(context.hGet({QStringLiteral("Type"), QStringLiteral("W")}), QStringLiteral("Grid"));
    EXPECT_EQ(context.hGet({QStringLiteral("Title"), QStringLiteral("W")}), u.w->Title());
    const fw::Ref<tv::Grid> grid = u.w->Document();
    const QString before = grid->Encode(QString());
    context.xGet({QStringLiteral("Data"), QStringLiteral("G"), QString()});
    ASSERT_GT(context.hCount({QStringLiteral("G")}), 0);
    context.xSet({QStringLiteral("Data"), QStringLiteral("G")});
    EXPECT_EQ(u.w->Document(), grid);
    EXPECT_EQ(grid->Encode(QString()), before);
}

// A script folder with a main script that includes a library file and calls
// the "$" library, run from a grid window: three chained states, a timer
// that writes into a result window, a file saved and read back, and a
// deliberate error reported with its exact text.
TEST_F(GridScriptsPane, AFolderOfScriptsRunsFromAGridWindowAsOneChain) {
    const fw::FolderItem scripts = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
    write(scripts, QStringLiteral("Study/Lib.tavroscript"),
          "Function Twice(s As String) As String\n  Return s + s\nEnd Function\n");
    write(scripts, QStringLiteral("Library.tavroscript"), "hSet(\"fmt:\" + ScriptName(), \"lib\")\n");
    write(scripts, QStringLiteral("Study/Main.tavroscript"),
          "#INCLUDE Lib\n"
          "hSet(hGet(\"states\") + ScriptState() + \";\", \"states\")\n"
          "Select Case ScriptState()\n"
          "Case \"\"\n"
          "  ScriptCall(\"$Fmt\")\n"
          "  FileSave(Twice(\"ab\"), \"out/a.txt\")\n"
          "  hSet(FileStr(\"out/a.txt\"), \"read\")\n"
          "  TimerStart(0, \"/Study/Main/Tick\", \"x\", \"y\")\n"
          "  ScriptFlow(\"Second\")\n"
          "Case \"Second\"\n"
          "  ScriptFlow(\"Third\")\n"
          "Case \"Third\"\n"
          "  Dim a(2) As Integer\n"
          "  a(5) = 1\n"
          "Case \"Tick\"\n"
          "  wEnsureWindow(\"Results\")\n"
          "  wFlushln(\"tick \" + vGet(0) + vGet(1))\n"
          "End Select\n");
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    u.w->DoRunScript(QStringLiteral("Study/Main"));
    tv::GridScripts& context = *u.w->itsScripts;
    EXPECT_EQ(context.hGet({QStringLiteral("states")}), QStringLiteral(";Second;Third;"));
    EXPECT_EQ(context.hGet({QStringLiteral("lib")}), QStringLiteral("fmt:Study/Library.tavroscript"));
    EXPECT_EQ(context.hGet({QStringLiteral("read")}), QStringLiteral("abab"));
    EXPECT_EQ(read(tv::AppSettings().FDoc.child(QStringLiteral("out")).child(QStringLiteral("a.txt"))),
              QByteArray("\xEF\xBB\xBF" "abab"));
    const QString console = u.w->EText->itsText();
    EXPECT_TRUE(console.contains(
        QStringLiteral("Script Runtime Error in Study/Main.tavroscript at line 14 :  Index 5 is outside the array's bounds 0 to 2")))
        << qPrintable(console);
    // The timer fires in a later event and writes into the result window.
    tv::FWindow* results = nullptr;
    for (int i = 0; i < 200 && !results; ++i) {
        QTest::qWait(10);
        for (fw::Window* w : fw::Window::windows())
            if (auto* f = dynamic_cast<tv::FWindow*>(w); f && f->title() == QLatin1String("Results"))
                results = f;
    }
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->ftc()->itsText().contains(QStringLiteral("tick xy"))) << qPrintable(results->ftc()->itsText());
    results->ftc()->XChanged = false;
    delete results;
}

} // namespace
