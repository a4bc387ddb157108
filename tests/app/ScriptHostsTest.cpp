// One script in the three windows that run scripts: in a grid window it
// goes on into a console dialogue (a clicked answer, a typed answer), changes
// the grid by key, which the Edit menu undoes, and writes a display
// picture's page text into a result window; in a net canvas and a
// collection window the same script reaches the host it runs in.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuItem.h"
#include "grid/GridException.h"
#include "framework/gui/TestHooks.h"
#include "grid/ui/GridWindowKit.h"
#include "net/ui/NetCanvasKit.h"
#include "script/GridScripts.h"
#include "script/MapContext.h"
#include "richtext/FTParagraph.h"
#include "support/DialogAnswers.h"
#include "support/PaneKit.h"
#include "support/TestSupport.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

// The same text in each host's script folder. It uses the commands every
// context has; where there is a grid it goes on into the console script.
const char* const kStudy =
    "wFlushln(\"Study in \" + WindowTitle())\n"
    "If nGet(\"NN\") <> \"\" Then\n"
    "  hSet(\"Study node\", \"Label\", \"n\")\n"
    "  hSet(nGet(\"NodeNew\", \"n\"), \"added\")\n"
    "End If\n"
    "If gGet(\"NE\") <> \"\" Then ScriptFlow(\"/Ask/\")\n";

// The grid window's console dialogue.
const char* const kAsk =
    "Select Case ScriptState()\n"
    "Case \"\"\n"
    "  Output(\"Which element?\" + EOL() + \"0\\First\" + EOL() + \"2\\Third\" + EOL())\n"
    "  ScriptWait(\"Picked\", 2)\n"
    "Case \"Picked\"\n"
    "  hSet(InCode(), \"element\")\n"
    "  Output(EOL() + \"*\\Rating? \")\n"
    "  ScriptWait(\"Rated\", 3)\n"
    "Case \"Rated\"\n"
    "  gSet(\"V\", \"0\", hGet(\"element\"), Input())\n"
    "  Dim page As String = gGet(\"Display\", \"0\")\n"
    "  wEnsureWindow(\"Page\")\n"
    "  wFlushln(\"Display \" + sGet(page, TAB(), 1) + \" x \" + sGet(page, TAB(), 2))\n"
    "  Output(EOL() + \"Now \" + gGet(\"RawV\", \"0\", hGet(\"element\")))\n"
    "  Halt(\"\")\n"
    "End Select\n";

// The block of the console that holds the text, or an invalid one.
// The paragraph whose text is the text; -1 when none is.
std::int64_t paragraphOf(const tv::FPane& pane, const QString& text) {
    const auto doc = pane.getDoc();
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        if (doc->getParagraph(i)->getText(false) == text)
            return i;
    return -1;
}

tv::FWindow* documentWindow(const QString& title) {
    for (fw::Window* w : fw::Window::windows())
        if (auto* d = dynamic_cast<tv::FWindow*>(w); d && d->isVisible() && d->title() == title)
            return d;
    return nullptr;
}

// The Scripts button's ☰ menu used as on a screen: a press on the mark
// opens the menu, the press's release goes to the menu (the window system
// gives it to the menu that holds the pointer), and the user chooses the
// script named (or presses Escape for none). Only the press reaches the
// button. Returns whether the menu showed; `offered` gets its entries.
bool useScriptsMenu(tv::KClick* button, const QString& choice, QStringList* offered = nullptr) {
    bool open = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        open = true;
        if (offered) {
            offered->clear();
            for (QAction* a : menu->actions())
                *offered << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
        }
        QTest::mouseRelease(menu, Qt::LeftButton, {}, menu->mapFromGlobal(QCursor::pos()));
        if (choice.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            // Down to the script's entry (the keys pass over the separators), then Return.
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                QTest::keyClick(menu, Qt::Key_Down);
                if (a->text().remove(QLatin1Char('&')) == choice) {
                    QTest::keyClick(menu, Qt::Key_Return);
                    break;
                }
            }
        }
        if (QApplication::activePopupWidget() == menu)
            menu->close();
    });
    poll.start();
    fw::TestHooks::letPopUpOpen();
    // The mark stands at the right end, or at the left where the button swaps its ends.
    const int mark = (button->dec & 16) ? 5 : button->width() - 5;
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(mark, button->height() / 2));
    poll.stop();
    QApplication::processEvents();
    return open;
}

// After the menu was used, one press on the button runs the script it
// shows, in each window that has the button; `ran` answers which one ran
// last ("" for none) and forgets it.
struct MenuThenPress {
    const char* name;
    QString choice;   // "" for Escape
    QString runs;
};
const MenuThenPress kMenuThenPress[] = {
    {"the menu left with Escape", QString(), QStringLiteral("Study")},
    {"a script chosen from the menu", QStringLiteral("Other"), QStringLiteral("Other")},
};

void aPressAfterTheMenuRunsTheScript(tv::KClick* button, const std::function<QString()>& ran) {
    for (const MenuThenPress& row : kMenuThenPress) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(useScriptsMenu(button, row.choice));
        EXPECT_EQ(button->GetLabel(), row.runs);
        EXPECT_EQ(ran(), QString()) << "the menu runs nothing";
        const QPoint middle = button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, middle);
        QApplication::processEvents();
        EXPECT_EQ(ran(), row.runs);
        // And so does the press after that.
        QTest::mouseClick(button, Qt::LeftButton, {}, middle);
        QApplication::processEvents();
        EXPECT_EQ(ran(), row.runs);
    }
}

// A second script for both hosts, whose run writes its own name.
const char* const kOther = "wFlushln(\"Other in \" + WindowTitle())\n";

struct GridWindowHost : tvtest::ProgramFolders {
    void SetUp() override {
        ProgramFolders::SetUp();
        const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
        write(folder, QStringLiteral("Study.tavroscript"), kStudy);
        write(folder, QStringLiteral("Ask.tavroscript"), kAsk);
    }
};

TEST_F(GridWindowHost, APressAfterTheScriptsMenuRunsTheScriptItShows) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Other.tavroscript"), kOther);
    auto g = tvtest::smallGrid();
    g->setData(QStringLiteral("Script"), QStringLiteral("Study"));
    tvtest::ShownGridWindow u(tvtest::readBack(g));
    QTest::mouseClick(u.w->Pane[5], Qt::LeftButton, {}, u.w->Pane[5]->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(u.w->ScriptsKC->GetLabel(), QStringLiteral("Study"));
    aPressAfterTheMenuRunsTheScript(u.w->ScriptsKC, [&] {
        // "/Study/" goes on into the console dialogue: the run is named by
        // the script the button started.
        const QString called = u.w->scriptCalled;
        u.w->scriptCalled.clear();
        return called.mid(1, called.size() - 2);
    });
}

TEST_F(GridWindowHost, AConsoleScriptAsksChangesTheGridAndWritesAPageText) {
    tvtest::ShownGridWindow u(tvtest::readBack(tvtest::smallGrid()));
    const QString before = u.text();
    QTest::mouseClick(u.w->Pane[5], Qt::LeftButton, {}, u.w->Pane[5]->rect().center());
    QApplication::processEvents();
    u.w->Changed = false;
    u.w->DoRunScript(QStringLiteral("Study"));
    ASSERT_EQ(u.w->itsScripts->GetiMode(), 2) << qPrintable(u.w->EText->itsText());

    // The user clicks the line "Third", then types a rating and Return.
    tv::FPane* edit = u.w->EText;
    const std::int64_t third = paragraphOf(*edit, QStringLiteral("Third"));
    ASSERT_GE(third, 0) << qPrintable(u.w->EText->itsText());
    const QPoint at = tvtest::pointOf(*edit, third, 2);
    ASSERT_GE(at.x(), 0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_EQ(u.w->itsScripts->GetiMode(), 3) << qPrintable(u.w->EText->itsText());
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();

    const QString console = u.w->EText->itsText();
    EXPECT_EQ(u.w->itsScripts->GetiMode(), 0);
    const QString stored = tvtest::column(u.w->Document(), 0).value(2);
    EXPECT_TRUE(console.endsWith(QStringLiteral("Now ") + stored)) << qPrintable(console);
    EXPECT_NE(u.text(), before);
    EXPECT_TRUE(u.w->Changed);

    // The page text of the display picture of the changed grid.
    const QByteArray page = u.w->Document()->MakeDisplayStr(0);
    const QList<QByteArray> fields = page.split('\t');
    tv::FWindow* written = documentWindow(QStringLiteral("Page"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->ftc()->itsText().trimmed(),
              QStringLiteral("Display %1 x %2").arg(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1])));
    written->close();

    // The change is one step, undone from the Edit menu.
    ASSERT_EQ(u.steps().size(), 1) << qPrintable(u.steps().join(QLatin1Char(',')));
    EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QStringLiteral("EditUndo"))));
    QApplication::processEvents();
    EXPECT_EQ(u.text(), before);
}

class NetCanvasHost : public nettest::NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        ASSERT_TRUE(documents_.isValid());
        saved_ = tv::AppSettings().FDoc;
        tv::AppSettings().FDoc = fw::FolderItem::fromNativePath(documents_.path());
        // The menu offers the scripts of the folder; choosing one runs its "Run" entry.
        tvtest::writeFile(documents_.path(), QStringLiteral("NetScripts/Study.tavroscript"), kStudy);
        tvtest::writeFile(documents_.path(), QStringLiteral("NetScripts/Study/Run.tavroscript"), kStudy);
        canvas->itsScripts = fw::Ref<tv::MapContext>::make(canvas);
        canvas->itsScripts->ScriptFolderAdd(QStringLiteral("NetScripts"));
    }
    void TearDown() override {
        tv::AppSettings().FDoc = saved_;
        NetCanvasTest::TearDown();
    }
    QTemporaryDir documents_;
    fw::FolderItem saved_;
};

TEST_F(NetCanvasHost, TheSameScriptAddsANodeToTheCanvassNet) {
    add(QStringLiteral("Idea"), 40, 40);
    contextMenu(empty(), QStringLiteral("Run Study"));
    ASSERT_EQ(net->Nodes.count(), 2);
    EXPECT_EQ(net->Nodes[1]->label, QStringLiteral("Study node"));
    EXPECT_EQ(canvas->itsScripts->hGet({QStringLiteral("added")}), QStringLiteral("1"));
}

// The net's "Run" command whose script is gone says so, once; the same
// script missing behind the net's own events says nothing and leaves the
// net the user's.
TEST_F(NetCanvasHost, RunningANetScriptThatIsGoneSaysSoOnce) {
    ASSERT_TRUE(QFile::remove(documents_.path() + QStringLiteral("/NetScripts/Study/Run.tavroscript")));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    tvtest::answerMessage(0);
    contextMenu(empty(), QStringLiteral("Run Study"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1) << "one message for the command";
    EXPECT_EQ(seen.heading, QStringLiteral("Script not found"));
    EXPECT_EQ(seen.description, QStringLiteral("\"Study/Run.tavroscript\" was looked for in \"") +
                                    tv::AppSettings().FDoc.name() + QStringLiteral("/NetScripts\" in the documents folder."));
    // Behind the net's events (a locked net's pointer moves): silent.
    net->setData(QStringLiteral("LastScript"), QStringLiteral("Study"));
    net->setLocked(true);
    seen = {};
    QTest::mouseMove(canvas, empty());
    QTest::mouseMove(canvas, empty() - QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(seen.heading, QString());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1);
    EXPECT_FALSE(net->Locked());
}

struct CollectionHost : tvtest::ProgramFolders {
    void SetUp() override {
        ProgramFolders::SetUp();
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts")), QStringLiteral("Study.tavroscript"),
              kStudy);
        w = tv::GridsWindow::Construct();
        w->setTitle(QStringLiteral("Collected"));
        w->showWindow();
    }
    void TearDown() override {
        delete w;
        ProgramFolders::TearDown();
    }
    tv::GridsWindow* w = nullptr;
};

TEST_F(CollectionHost, TheSameScriptWritesIntoTheResultPane) {
    w->Update(5);
    EXPECT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Study"));
    QTest::mouseClick(w->ScriptsKC, Qt::LeftButton, {}, QPoint(20, 9));
    QApplication::processEvents();
    EXPECT_TRUE(w->ScriptRText->text().startsWith(QStringLiteral("Study in Collected")))
        << qPrintable(w->ScriptRText->text());
}

TEST_F(CollectionHost, APressAfterTheScriptsMenuRunsTheScriptItShows) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts")), QStringLiteral("Other.tavroscript"), kOther);
    // A window made now offers the new script too.
    delete w;
    w = tv::GridsWindow::Construct();
    w->setTitle(QStringLiteral("Collected"));
    w->showWindow();
    w->Update(5);
    w->ScriptsKC->SetLabel(QStringLiteral("Study"));
    QApplication::processEvents();
    ASSERT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Study"));
    aPressAfterTheMenuRunsTheScript(w->ScriptsKC, [&] {
        const QString text = w->ScriptRText->text();
        w->ScriptRText->setText(QString());
        return text.section(QStringLiteral(" in "), 0, 0);
    });
}

// The Scripts button's menu lists the folder as it is when its mark opens
// it: a script saved after the window opened is offered and runs; once it
// is removed the menu no longer offers it, and a press on the button that
// still shows it says the script is not there.
TEST_F(CollectionHost, TheMenuOffersTheScriptsSavedSinceTheWindowOpened) {
    w->Update(5);
    const fw::FolderItem folder = tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts"));
    write(folder, QStringLiteral("Other.tavroscript"), kOther);
    QStringList offered;
    ASSERT_TRUE(useScriptsMenu(w->ScriptsKC, QStringLiteral("Other"), &offered));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Other"), QStringLiteral("Study")}));
    ASSERT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Other"));
    const QPoint middle = w->ScriptsKC->rect().center();
    QTest::mouseClick(w->ScriptsKC, Qt::LeftButton, {}, middle);
    QApplication::processEvents();
    EXPECT_TRUE(w->ScriptRText->text().startsWith(QStringLiteral("Other in Collected")))
        << qPrintable(w->ScriptRText->text());

    ASSERT_TRUE(QFile::remove(folder.nativePath() + QStringLiteral("/Other.tavroscript")));
    ASSERT_TRUE(useScriptsMenu(w->ScriptsKC, QString(), &offered));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Study")});
    EXPECT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Other"));
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    QTest::mouseClick(w->ScriptsKC, Qt::LeftButton, {}, middle);
    QApplication::processEvents();
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(seen.heading, QStringLiteral("Script not found"));
    EXPECT_EQ(seen.description, QStringLiteral("\"Other.tavroscript\" was looked for in \"") +
                                    tv::AppSettings().FDoc.name() + QStringLiteral("/GridsScripts\" in the documents folder."));
}

// The Socio commands read what the collection window holds: its rows and
// selection, and the selected grids' ratings over what they share, which
// also make the first grid current; a key list the window does not know
// fails as the keyed grid commands do.
TEST_F(CollectionHost, SocioCommandsReachTheWindowsKeys) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts")), QStringLiteral("Socio.tavroscript"),
          "Dim d(0, 0, 0) As Double\n"
          "d = SocioGetA3D(\"Data\")\n"
          "Dim codes(0, 0, 0) As UInt8\n"
          "Dim r(0, 0, 0) As Double\n"
          "r = SocioData(codes)\n"
          "Dim rows() As Integer = SocioGetAI(\"Select\")\n"
          "Dim ids() As String = SocioGetA(\"ID\")\n"
          "wFlushln(Str(SocioGetI(\"NG\")) + \"|\" + SocioGet(\"Select\") + \"|\" + Str(UBound(rows)) + \"|\" + "
          "Str(UBound(ids)) + \"|\" + Str(UBound(d, 1)) + \"/\" + Str(UBound(d, 2)) + \"/\" + Str(UBound(d, 3)) + "
          "\"|\" + Str(UBound(codes, 3)) + \"|\" + Str(UBound(r, 1)) + \"|\" + gGet(\"NE\"))\n"
          "wFlushln(Str(SocioGetA2D(\"Means\") Is Nil) + \"|\" + Str(SocioGetAI(\"Field\", \"x\") Is Nil) + \"|\" + "
          "Str(SocioGetA2I(\"Mode\") Is Nil))\n"
          "SocioSet(\"Grid\", \"1\")\n"
          "wFlushln(gGet(\"E\", \"0\"))\n"
          "Try\n  wFlushln(SocioGet())\nCatch e As GridException\n  wFlushln(\"refused \" + e.Message)\nEnd Try\n"
          "Try\n  wFlushln(SocioGet(\"Unheard\", \"1\"))\nCatch e As GridException\n"
          "  wFlushln(\"refused \" + e.Message)\nEnd Try\n"
          "Try\n  wFlushln(Str(UBound(SocioGetAD(\"Mode\"))))\nCatch e As GridException\n"
          "  wFlushln(\"refused \" + e.Message)\nEnd Try\n"
          // The "Data" cube is one whichever command asks for it.
          "Dim same As Integer = 0\n"
          "For g As Integer = 0 To UBound(d, 1)\nFor c As Integer = 0 To UBound(d, 2)\n"
          "For e As Integer = 0 To UBound(d, 3)\nIf d(g, c, e) = r(g, c, e) Then same = same + 1\nNext\nNext\nNext\n"
          "wFlushln(Str(same))\n");
    auto first = tvtest::smallGrid();
    auto second = tvtest::smallGrid();
    second->Elements->GetElement(0)->name = QStringLiteral("Second's");
    w->AddGrid(first, -1, QString());
    w->AddGrid(second, -1, QString());
    w->CountSame();
    w->DoRunScript(QStringLiteral("Socio"));
    const QStringList lines =
        w->ScriptRText->text().split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    const std::int64_t ne = first->Elements->Count(), nc = first->Constructs->Count();
    ASSERT_EQ(lines.size(), 7) << qPrintable(w->ScriptRText->text());
    // Both grids chosen; the renamed element is not shared: the ratings and
    // the current grid hold the other elements only.
    EXPECT_EQ(lines[0], QStringLiteral("2|0\t1|1|1|1/%1/%2|%2|1|%3").arg(nc - 1).arg(ne - 2).arg(ne - 1));
    // No distributions and no analysis yet: Nil, as for "Field" with one more argument.
    EXPECT_EQ(lines[1], QStringLiteral("True|True|True"));
    EXPECT_EQ(lines[2], QStringLiteral("Second's"));
    EXPECT_EQ(lines[3], QStringLiteral("refused gGet()"));
    EXPECT_EQ(lines[4], QStringLiteral("refused gGet(Unheard, 1)"));
    EXPECT_EQ(lines[5], QStringLiteral("refused gGet(Mode)"));
    // Every value of the two cubes alike (they once differed in scale).
    EXPECT_EQ(lines[6], QString::number(2 * nc * (ne - 1)));
}

// A click on the Scripts button whose script is not there says which
// script it looked for, and in which folder of the documents folder.
TEST_F(CollectionHost, AClickOnAScriptThatIsNotThereSaysSo) {
    w->Update(5);
    ASSERT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Study"));
    // Gone since the menu was made.
    ASSERT_TRUE(QFile::remove(tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts")).nativePath() +
                              QStringLiteral("/Study.tavroscript")));
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    tvtest::answerMessage(0);
    QTest::mouseClick(w->ScriptsKC, Qt::LeftButton, {}, QPoint(20, 9));
    QApplication::processEvents();
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1) << "one message for the click";
    EXPECT_EQ(seen.heading, QStringLiteral("Script not found"));
    EXPECT_EQ(seen.description, QStringLiteral("\"Study.tavroscript\" was looked for in \"") +
                                    tv::AppSettings().FDoc.name() + QStringLiteral("/GridsScripts\" in the documents folder."));
}

// The array getters' frame: which key lists answer Nil and which fail,
// whatever the collection holds.
TEST_F(CollectionHost, TheArrayGettersAnswerNilOrFailByTheirTables) {
    w->AddGrid(tvtest::smallGrid(), -1, QString());
    const auto args = [](std::initializer_list<const char*> texts) {
        QList<fw::Variant> out;
        for (const char* t : texts)
            out.append(fw::Variant(QString::fromLatin1(t)));
        return fw::Array<fw::Variant>(out);
    };
    fw::Ref<tv::Grid> grid;
    EXPECT_FALSE(w->SocioGetAI(args({"Field", "x"})));
    EXPECT_FALSE(w->SocioGetA2I(args({"V", "1", "2"})));
    EXPECT_FALSE(w->SocioGetA2D(args({"anything", "1", "2", "3"})));
    EXPECT_FALSE(w->SocioGetA2I(args({"Socio"})));   // no analysis yet
    EXPECT_FALSE(w->SocioGetA2D(args({"SD"})));      // no distributions yet
    EXPECT_FALSE(w->SocioGetA3D(args({"xxx", "1", "2"}), grid));
    EXPECT_FALSE(w->SocioGetA(args({"a", "b", "c", "d"})));
    ASSERT_TRUE(w->SocioGetA(args({"ID"})));
    EXPECT_EQ(w->SocioGetA(args({"id"}))->size(), w->GetIDs().size());
    const struct Row {
        std::function<void()> call;
        const char* message;
    } fails[] = {
        {[&] { w->SocioGetAI(args({})); }, "gGet()"},
        {[&] { w->SocioGetAI(args({"Unheard"})); }, "gGet(Unheard)"},
        {[&] { w->SocioGetAD(args({"Mode"})); }, "gGet(Mode)"},
        {[&] { w->SocioGetA3D(args({"Data", "x"}), grid); }, "gGet(Data, x)"},
        {[&] { w->SocioGetA(args({"ID", "x", "y"})); }, "gGet(ID, x, y)"},
    };
    // A row that holds no grid fails and leaves the current grid as it was.
    grid = tvtest::smallGrid();
    const fw::Ref<tv::Grid> before = grid;
    EXPECT_THROW(w->SocioSet(args({"Grid", "99"}), fw::Dictionary::create(), fw::Dictionary::create(), grid),
                 fw::OutOfBoundsException);
    EXPECT_EQ(grid.get(), before.get());
    for (const Row& row : fails) {
        SCOPED_TRACE(row.message);
        try {
            row.call();
            ADD_FAILURE() << "did not fail";
        } catch (const tv::GridException& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(row.message));
        }
    }
}

} // namespace
