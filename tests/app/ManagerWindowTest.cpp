#include "AppTestSupport.h"
#include "ServerPageKit.h"

#include "framework/gui/NumberKeys.h"
#include "framework/core/Folders.h"

#include <functional>
#include <string>

#include <QMimeData>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/TextField.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"
#include "net/NetException.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "util/ServerU.h"
#include "net/ui/MapWindow.h"
#include "server/ServerKit.h"
#include "server/cServerSocket.h"
#include "support/ControlPlaces.h"
#include "support/FocusKeys.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/ScriptFolders.h"
#include "util/VersionU.h"
#include "support/Soon.h"

// The start window: its pages, launch pad, default files, derived grids,
// folder menus, drops, the server page with its saved settings and splitter,
// and the named values the server reads.
namespace {

using namespace tv;
using tvtest::AppFixture;

// A grid file named Trial: two elements, one rating construct.
const QByteArray kTrialGrid =
    "\tGrid\t9#\t1\t2\tTrial\t\t\t2026-12-17\t08:14:22\t192.0.2.2\tTavrola V2.0\tTavroGrid\n"
    "C0\tR\t1\t0\t3\t1\t7\t\t1*\t3\twarm\t5*\t7\tcold\t\n"
    "E0\t1\t0\t2\tAnn\t\nE1\t1\t0\t6\tBob\t\n"
    "_UID\tTRIAL-UID\n_Name\tTrial\n_Es\tpeople\n_Context\tA study\n_MaxR\t7\n";

class ManagerWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        manager = new ManagerWindow;
    }
    void TearDown() override {
        closeGrids();
        AppFixture::TearDown();
    }
    // Grid windows own their screen windows: they are closed through the grid
    // window before the rest.
    static void closeGrids() {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
    }
    void restart() {
        closeGrids();
        closeAll();
        manager = new ManagerWindow;
    }
    void typePort(const QString& text) { tvtest::typePort(*manager, text); }
    void typePort(int port) { typePort(QString::number(port)); }
    bool listening() const { return tvtest::serverListens(*manager); }
    // The server switched on by `start` on a free port typed first, and on
    // another where a test beside this one took that port meanwhile; the
    // port, 0 when none was had.
    int startOnAFreePort(const std::function<void(int port)>& start) { return tvtest::startOnAFreePort(*manager, start); }
    int activeOnAFreePort() {
        return startOnAFreePort([this](int) { click(manager->server().ActiveChk->focusTarget()); });
    }
    // Runs `press`; where it is to switch the server on (`starts`) and the
    // port was taken by a test beside this one meanwhile, another free port
    // is typed and `press` runs again.
    void pressTo(bool starts, const std::function<void()>& press) {
        if (starts && !listening())
            startOnAFreePort([&](int) { press(); });
        else
            press();
    }
    // The window made anew over saved server settings that start the server
    // on the port in `record` (at %1): a port that was free a moment ago, and
    // another where a test beside this one took it meanwhile; the port, 0
    // when none was had.
    int restartOnAFreePort(const QString& record) {
        return tvtest::onAFreePort([&](int port) {
            write(App().FPref, QStringLiteral("server"), record.arg(port).toUtf8());
            restart();
            return listening();
        });
    }
    static fw::Ref<GridWindow> onlyGridWindow() {
        EXPECT_EQ(GridWindow::OpenWindows().size(), 1);
        return GridWindow::OpenWindows().isEmpty() ? fw::Ref<GridWindow>() : GridWindow::OpenWindows().last();
    }
    // The windows other than the start window, front first.
    QList<fw::Window*> others() const {
        QList<fw::Window*> list = fw::Window::windows();
        list.removeAll(manager);
        return list;
    }
    static QByteArray gridText(const QString& name) {
        auto g = Grid::New();
        g->setData(QStringLiteral("Name"), name);
        g->setData(QStringLiteral("UID"), QStringLiteral("old-uid"));
        return g->Encode(QString()).toUtf8();
    }
    static QByteArray docText(const QString& words) {
        return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                "<Paragraphs><FTParagraph><FTStyleRun t=\"" + words + "\"/></FTParagraph></Paragraphs></TavroDocument>")
            .toUtf8();
    }
    // A press and release of the mouse at the middle of a control, as the
    // user makes it.
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A press and release on a group's background, below its buttons.
    static void pressBackground(QWidget* group) {
        const QPoint at(group->width() / 2, group->height() - 2);
        ASSERT_EQ(group->childAt(at), nullptr);
        QTest::mousePress(group, Qt::LeftButton, {}, at);
        QTest::mouseRelease(group, Qt::LeftButton, {}, at);
    }
    // Runs `change` while another window stands in front of the start
    // window, then brings the start window back to the front.
    void inFrontOfTheManager(const std::function<void()>& change) {
        manager->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        change();
        other.hide();
        manager->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    }
    fw::FolderItem serverFile() const { return App().FPref.child(QStringLiteral("server")); }
    QStringList recent() const {
        QStringList names;
        for (const fw::FolderItem& f : App().RecentFiles)
            names << f.name();
        return names;
    }

    ManagerWindow* manager = nullptr;
};

TEST_F(ManagerWindowTest, DefaultFileSearchOrder) {
    const fw::FolderItem userScripts = roots.documents.child(QStringLiteral("Tavrola"));
    struct Row {
        const char* name;
        QStringList user, resources;   // files written in each GridScripts folder
        const char* chosen;
        const char* expected;          // "" for none; else "user/<name>" or "res/<name>"
    };
    const Row rows[] = {
        {"nothing", {}, {}, "", ""},
        {"fallback in resources", {}, {"Default.tgrid"}, "", "res/Default.tgrid"},
        {"user's fallback first", {"Default.tgrid"}, {"Default.tgrid"}, "", "user/Default.tgrid"},
        {"chosen beats fallback", {"Default.tgrid"}, {"Mine.tgrid"}, "Mine", "res/Mine.tgrid"},
        {"chosen in a subfolder", {"sub/Deep.tgrid"}, {}, "sub/Deep", "user/sub/Deep.tgrid"},
        {"chosen missing falls back", {"Default.tgrid"}, {}, "Gone", "user/Default.tgrid"},
        {"a folder is not a file", {"Default.tgrid/x"}, {}, "", ""},
        {"no way out of the folder", {"../../Up.tgrid"}, {}, "../../Up", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(userScripts.child(QStringLiteral("GridScripts")).nativePath()).removeRecursively();
        QDir(roots.resources.child(QStringLiteral("GridScripts")).nativePath()).removeRecursively();
        QDir().mkpath(userScripts.child(QStringLiteral("GridScripts")).nativePath());
        for (const QString& f : row.user)
            write(userScripts, QStringLiteral("GridScripts/") + f, "x");
        for (const QString& f : row.resources)
            write(roots.resources, QStringLiteral("GridScripts/") + f, "x");
        const fw::FolderItem found = ManagerWindow::DefaultFile(
            QStringLiteral("GridScripts"), row.chosen, QStringLiteral(".tgrid"), QStringLiteral("Default.tgrid"));
        QString got;
        if (!found.isNull()) {
            const bool user = found.nativePath().startsWith(userScripts.nativePath());
            const QString base = (user ? userScripts : roots.resources).child(QStringLiteral("GridScripts")).nativePath();
            got = (user ? QStringLiteral("user") : QStringLiteral("res")) + found.nativePath().mid(base.size());
        }
        EXPECT_EQ(got, QString::fromUtf8(row.expected));
    }
}

TEST_F(ManagerWindowTest, ChosenDefaultsAreReadFromThePreferences) {
    write(App().FPref, QStringLiteral("defgrid"), "\xEF\xBB\xBFStudy");
    write(App().FPref, QStringLiteral("defdoc"), "Letter");
    manager->InitDefaults();
    EXPECT_EQ(manager->defgrid, QStringLiteral("Study"));
    EXPECT_EQ(manager->defdoc, QStringLiteral("Letter"));
    EXPECT_EQ(manager->defnet, QString());
}

TEST_F(ManagerWindowTest, NewGridFromTheDefaultFileIsStampedAndUnbound) {
    const fw::FolderItem file =
        write(App().FDoc, QStringLiteral("GridScripts/Default.tgrid"), gridText(QStringLiteral("Template")));
    const QByteArray before = read(file);
    manager->MakeNewGrid();
    auto gw = onlyGridWindow();
    ASSERT_TRUE(gw);
    // A grid without a file keeps the title "Untitled"; its name is the template's.
    EXPECT_EQ(gw->Title(), QStringLiteral("Untitled"));
    auto grid = gw->Document();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetName(true), QStringLiteral("Template"));
    EXPECT_TRUE(grid->itsFile().isNull());   // saving never writes the default file
    EXPECT_NE(grid->Data(QStringLiteral("UID")).toString(), QStringLiteral("old-uid"));
    EXPECT_EQ(read(file), before);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(ManagerWindowTest, NewGridWithoutAUsableDefaultIsEmpty) {
    for (const char* content : {"", "not a grid at all"}) {
        SCOPED_TRACE(content);
        restart();
        if (*content)
            write(App().FDoc, QStringLiteral("GridScripts/Default.tgrid"), content);
        manager->MakeNewGrid();
        auto gw = onlyGridWindow();
        ASSERT_TRUE(gw);
        ASSERT_NE(gw->window(), nullptr);
        EXPECT_TRUE(gw->window()->isVisible());
        EXPECT_EQ(gw->Document()->Getne(), 0);
        EXPECT_EQ(gw->Document()->Data(QStringLiteral("Name")).toString(), QString());
        // The keyboard starts at the Name field, ready for the grid's name,
        // not at a button at the window's foot.
        ASSERT_TRUE(QTest::qWaitForWindowActive(gw->window()));
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, gw->SName->focusTarget())
            << (focused ? focused->objectName().toStdString() + " " + focused->metaObject()->className() : "none");
    }
}

TEST_F(ManagerWindowTest, NewDocumentFromTheDefaultOrEmpty) {
    manager->MakeNewDoc();
    ASSERT_EQ(others().size(), 1);
    auto* empty = dynamic_cast<FWindow*>(others().front());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->ftc()->itsText(), QString());

    restart();
    const fw::FolderItem file =
        write(App().FDoc, QStringLiteral("DocScripts/default.tavrodoc"), docText(QStringLiteral("Dear reader")));
    manager->MakeNewDoc();
    ASSERT_EQ(others().size(), 1);
    auto* doc = dynamic_cast<FWindow*>(others().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->ftc()->itsText().contains(QStringLiteral("Dear reader")));
    EXPECT_EQ(doc->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(doc->ftc()->itsFile.isNull());
    EXPECT_FALSE(doc->ftc()->XChanged);
}

TEST_F(ManagerWindowTest, NewNetIsAnEmptyNetWindow) {
    const auto installed = MapWindow::Construct;
    MapWindow::Construct = nullptr;
    MapWindow::Install();
    // A default net that cannot be read still gives a new, empty net.
    for (const char* content : {"", "not a net"}) {
        SCOPED_TRACE(content);
        restart();
        if (*content)
            write(App().FDoc, QStringLiteral("NetScripts/default.tnet"), content);
        manager->MakeNewMap();
        ASSERT_EQ(others().size(), 1);
        auto* net = dynamic_cast<MapWindow*>(others().front());
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->isVisible());
        EXPECT_EQ(net->title(), QStringLiteral("Untitled"));
        const Map& map = *net->itsMapCanvas().itsMap;
        EXPECT_EQ(map.CountNodes(), 0);
        EXPECT_TRUE(map.itsFile.isNull());
        EXPECT_FALSE(map.XChanged);
        // The default types, ready for the first node and link.
        EXPECT_EQ(map.Styles.count(), 12);
        EXPECT_EQ(map.LinkStyles.count(), 1);
        EXPECT_FALSE(map.MarkStyles.isEmpty());
    }
    MapWindow::Construct = installed;
}

// However a net window comes from the start window, what the user types at
// once is a node's label: "Alpha" and Return make the node, with no click
// or Tab first. A net whose links carry levels shows its level field too,
// which must not keep the focus either.
TEST_F(ManagerWindowTest, ANetWindowTakesTheFirstLabelTypedAtOnce) {
    const auto installed = MapWindow::Construct;
    MapWindow::Construct = nullptr;
    MapWindow::Install();
    const auto netWith = [](bool levels) {
        auto net = Map::New();
        net->AddDefaults();
        const fw::Ref<Node> a = net->AddNode(1, 40, 40, 0, 0, QStringLiteral("Start"), QString(), 0, false);
        const fw::Ref<Node> b = net->AddNode(1, 200, 40, 0, 0, QStringLiteral("Goal"), QString(), 0, false);
        net->LinkEdit(a, b, 0, false, false);
        if (levels)
            net->Links[0]->label = QStringLiteral("0.5");
        return net->Encode(false, false).toUtf8();
    };
    const struct {
        const char* name;
        int button;   // 0 new, 1 open a net file
        QByteArray defaultNet, file;
        std::int64_t nodesBefore;
    } rows[] = {
        {"a new net", 0, {}, {}, 0},
        {"a new net from the default net", 0, netWith(false), {}, 2},
        {"a net from its file", 1, {}, netWith(false), 2},
        {"a net with link levels from its file", 1, {}, netWith(true), 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        restart();
        if (!r.defaultNet.isEmpty())
            write(App().FDoc, QStringLiteral("NetScripts/default.tnet"), r.defaultNet);
        if (!r.file.isEmpty())
            answer.path = write(root, QStringLiteral("Plan.tnet"), r.file).nativePath();
        manager->showWindow();
        click(manager->MapBut[std::size_t(r.button)]);
        ASSERT_EQ(others().size(), 1);
        auto* net = dynamic_cast<MapWindow*>(others().front());
        ASSERT_NE(net, nullptr);
        const Map& map = *net->itsMapCanvas().itsMap;
        ASSERT_EQ(map.CountNodes(), r.nodesBefore);
        ASSERT_EQ(map.LinksManaged(), r.file.contains("0.5"));
        QApplication::setActiveWindow(net);
        ASSERT_TRUE(QTest::qWaitForWindowActive(net));
        // Each key goes where the user's would: to the control with the focus.
        tvtest::typeWhereTheFocusIs(net, "Alpha\r");
        // The label was typed where it shows.
        EXPECT_TRUE(net->LabelField()->isVisible());
        ASSERT_EQ(map.CountNodes(), r.nodesBefore + 1);
        EXPECT_EQ(map.Nodes[map.Nodes.count() - 1]->label, QStringLiteral("Alpha"));
        EXPECT_TRUE(map.XChanged);
        net->itsMapCanvas().itsMap->XChanged = false;   // closed without a question
    }
    MapWindow::Construct = installed;
}

TEST_F(ManagerWindowTest, OpensOnTheLaunchPadAndItsTabsSwitchPages) {
    EXPECT_EQ(manager->title(), QStringLiteral("Tavrola Manager"));
    EXPECT_EQ(App().mManager.data(), manager);
    EXPECT_EQ(manager->VersionTxt[1]->text(), QStringLiteral("V2.0 (1-May-2021)"));
    EXPECT_TRUE(manager->GridsBack->isVisible());
    EXPECT_TRUE(manager->Pane[0]->isVisible());
    EXPECT_TRUE(manager->Pane[1]->isVisible());
    for (int i : {2, 3, 4})
        EXPECT_FALSE(manager->Pane[i]->isVisible());
    EXPECT_EQ(manager->GridBut[4]->GetLabel(), QStringLiteral("Elements"));
    EXPECT_EQ(manager->GridBut[4]->left(), 10);
    EXPECT_EQ(manager->GridBut[4]->top(), 176);
    EXPECT_TRUE(manager->server().RemoteChk->isVisibleTo(manager->EditPanel->page(1)));

    // A click on the selected tab does nothing; on the other it shows its page.
    click(manager->Pane[0]);
    EXPECT_EQ(manager->EditPanel->value(), 0);
    click(manager->Pane[1]);
    EXPECT_EQ(manager->EditPanel->value(), 1);
    EXPECT_EQ(manager->CurrentPanelValue, 1);
    EXPECT_TRUE(manager->Pane[1]->GetValue());
    EXPECT_FALSE(manager->Pane[0]->GetValue());
    EXPECT_FALSE(manager->GridBut[0]->isVisible());
    EXPECT_TRUE(manager->server().HTTPPort->isVisible());
    click(manager->Pane[0]);
    EXPECT_EQ(manager->CurrentPanelValue, 0);
    EXPECT_TRUE(manager->GridBut[0]->isVisible());
}

TEST_F(ManagerWindowTest, TheNewGridButtonMakesAGridFromTheDefault) {
    write(App().FDoc, QStringLiteral("GridScripts/default.TGRID"), gridText(QStringLiteral("Template")));
    click(manager->GridBut[0]);
    auto gw = onlyGridWindow();
    ASSERT_TRUE(gw);
    // The fallback name found ignoring case; the window stays "Untitled" until saved.
    EXPECT_EQ(gw->Document()->GetName(true), QStringLiteral("Template"));
    EXPECT_EQ(gw->Title(), QStringLiteral("Untitled"));
}

TEST_F(ManagerWindowTest, DerivedGrids) {
    const fw::FolderItem file = write(root, QStringLiteral("trial.tgrid"), kTrialGrid);
    struct Row {
        const char* name;
        int kind;
        const char* note;
        const char* gridName;
        int elements, constructs;
        const char* value;   // raw value of the first construct for Ann
    } rows[] = {
        {"copy", 2, "Trial copy", "Trial", 2, 1, "2"},
        {"exchange", 3, "Trial exchange", "", 2, 1, "?"},
        {"elements only", 4, "Trial people", "", 2, 0, nullptr},
        {"constructs only", 5, "Trial constructs", "", 0, 1, nullptr},
        {"styles only", 6, "", "", 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        manager->DoGrid(row.kind, fw::Ref<cText>::make(file));
        auto gw = onlyGridWindow();
        ASSERT_TRUE(gw);
        auto g = gw->Document();
        EXPECT_EQ(g->Data(QStringLiteral("Note")).toString(), QString::fromUtf8(row.note));
        EXPECT_EQ(g->Data(QStringLiteral("Name")).toString(), QString::fromUtf8(row.gridName));
        EXPECT_EQ(g->Data(QStringLiteral("Status")).toInt32(), row.kind);
        EXPECT_NE(g->Data(QStringLiteral("UID")).toString(), QStringLiteral("TRIAL-UID"));
        EXPECT_TRUE(g->itsFile().isNull());
        EXPECT_EQ(g->GetElements()->Count(), row.elements);
        EXPECT_EQ(g->Constructs->Count(), row.constructs);
        if (row.value) {
            EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(0), QString::fromUtf8(row.value));
        }
        // Terms and analysis settings stay.
        EXPECT_EQ(g->Data(QStringLiteral("Es")).toString(), QStringLiteral("people"));
        EXPECT_EQ(g->Data(QStringLiteral("Context")).toString(),
                  row.kind == 6 ? QString() : QStringLiteral("A study"));
    }
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(ManagerWindowTest, OpeningAGridBindsItAndMarksItOpened) {
    const fw::FolderItem file = write(root, QStringLiteral("trial.tgrid"), kTrialGrid);
    answer.path = file.nativePath();
    click(manager->GridBut[1]);
    auto gw = onlyGridWindow();
    ASSERT_TRUE(gw);
    EXPECT_EQ(gw->Title(), QStringLiteral("trial"));
    EXPECT_EQ(gw->Document()->itsFile().nativePath(), file.nativePath());
    EXPECT_EQ(gw->Document()->Data(QStringLiteral("Status")).toInt32(), 1);
    EXPECT_FALSE(gw->Changed);   // just opened: nothing to save
    EXPECT_EQ(recent(), QStringList{QStringLiteral("trial.tgrid")});

    // A status set already stays.
    restart();
    const fw::FolderItem exchange =
        write(root, QStringLiteral("exchange.tgrid"), QByteArray(kTrialGrid).append("_Status\t3\n"));
    manager->DoGrid(1, fw::Ref<cText>::make(exchange));
    ASSERT_TRUE(onlyGridWindow());
    EXPECT_EQ(onlyGridWindow()->Document()->Data(QStringLiteral("Status")).toInt32(), 3);
}

TEST_F(ManagerWindowTest, FilesOfTheWrongKindAreReported) {
    // The net window as the program has it, whatever an earlier test left
    // installed: one alert for the net button, with the reader's reason.
    const auto installed = MapWindow::Construct;
    MapWindow::Construct = nullptr;
    MapWindow::Install();
    const fw::FolderItem prose = write(root, QStringLiteral("prose.txt"), "Just some words.");
    manager->DoGrid(1, fw::Ref<cText>::make(prose));
    manager->DoMap(1, fw::Ref<cText>::make(prose));
    manager->DoDocument(1, fw::Ref<cText>::make(prose));
    MapWindow::Construct = installed;
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("File is not a grid"));
    EXPECT_EQ(dialogs[1].message, QStringLiteral("File is not a net"));
    EXPECT_FALSE(dialogs[1].explanation.isEmpty());
    EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
    // A file no button could open is not listed: it would push files that
    // open out of Open Recent.
    EXPECT_TRUE(recent().isEmpty());

    dialogs.clear();
    answer.path = prose.nativePath();
    manager->DoGrids(1);
    ASSERT_EQ(dialogs.size(), 2);   // the chooser, then the alert
    EXPECT_EQ(dialogs[1].message, QStringLiteral("File is not from TavroGrids"));

    // A cancelled chooser does nothing at all.
    dialogs.clear();
    answer.path.clear();
    for (int i = 1; i < 6; ++i)
        manager->DoGrid(i);
    EXPECT_EQ(dialogs.size(), 5);
    for (const auto& d : dialogs)
        EXPECT_EQ(d.kind, tvtest::DialogKind::OpenFile);
    EXPECT_EQ(others().size(), 0);
}

TEST_F(ManagerWindowTest, FolderMenuOverTheScriptFolders) {
    write(App().FDoc, QStringLiteral("NetScripts/Beta.tnet"), "x");
    write(App().FDoc, QStringLiteral("NetScripts/alpha.tnet"), "x");
    write(App().FDoc, QStringLiteral("NetScripts/.hidden.tnet"), "x");
    write(App().FDoc, QStringLiteral("NetScripts/notes.txt"), "x");
    write(App().FDoc, QStringLiteral("NetScripts/folder.tnet/inside"), "x");
    QDir().mkpath(roots.resources.child(QStringLiteral("NetScripts")).nativePath());
    QStringList shown;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
        for (const fw::MenuItem* title : base.items()) {
            shown << title->text();
            for (const fw::MenuItem* entry : title->items())
                shown << QStringLiteral("  ") + entry->text();
        }
        return nullptr;
    });
    pressBackground(manager->MapBack);
    QStringList expected;
    for (const char* title : {"Set default net", "Create copy of net", "Create copy of styles", "Open net"})
        expected << QLatin1String(title) << QStringLiteral("  alpha") << QStringLiteral("  Beta")
                 << QStringLiteral("  -");
    EXPECT_EQ(shown, expected);

    // Names that a marked-up menu text would break show as they are.
    write(App().FDoc, QStringLiteral("GridScripts/a#b@c\\d.tgrid"), kTrialGrid);
    write(App().FDoc, QStringLiteral("GridScripts/-.tgrid"), kTrialGrid);
    shown.clear();
    fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
        for (const fw::MenuItem* entry : base.items().front()->items())
            shown << entry->text();
        return nullptr;
    });
    pressBackground(manager->GridBack);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("-"), QStringLiteral("a#b@c\\d")}));
}

// The mark at a group's corner shows that the group has a menu: a click on
// the mark itself opens that group's menu, as one on the group does.
TEST_F(ManagerWindowTest, TheMarkAtAGroupsCornerOpensItsMenu) {
    // The files come while another window is in front: the start window
    // looks again as it comes back to the front.
    inFrontOfTheManager([&] {
        write(App().FDoc, QStringLiteral("GridScripts/Trial.tgrid"), kTrialGrid);
        write(App().FDoc, QStringLiteral("NetScripts/Plan.tnet"), "x");
        write(App().FDoc, QStringLiteral("DocScripts/Letter.tavrodoc"), docText(QStringLiteral("Dear reader")));
    });
    const struct {
        int mark;
        const char* first;
    } rows[] = {{0, "Set default grid"}, {1, "Set default net"}, {2, "Set default document"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        QString title;
        fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
            title = base.items().value(0) ? base.items().value(0)->text() : QString();
            return nullptr;
        });
        QWidget* mark = manager->MenTxt[row.mark];
        QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
        EXPECT_EQ(title, QLatin1String(row.first));
    }
}

// With no file of its kind in either folder a press on a group opens no
// menu, so its mark is not shown: it looked like every menu mark and did
// nothing when clicked.
TEST_F(ManagerWindowTest, AGroupsMarkShowsOnlyWhileItHasAMenu) {
    for (int mark = 0; mark < 3; ++mark)
        EXPECT_TRUE(manager->MenTxt[mark]->isHidden()) << mark;
    inFrontOfTheManager([&] {
        write(App().FDoc, QStringLiteral("NetScripts/Plan.tnet"), "x");
        write(roots.resources, QStringLiteral("DocScripts/Letter.tavrodoc"), docText(QStringLiteral("Dear reader")));
    });
    EXPECT_TRUE(manager->MenTxt[0]->isHidden());
    EXPECT_FALSE(manager->MenTxt[1]->isHidden());
    EXPECT_FALSE(manager->MenTxt[2]->isHidden());
    // Nor does a file that comes while the window is hidden go unseen.
    manager->hide();
    write(App().FDoc, QStringLiteral("GridScripts/Trial.tgrid"), kTrialGrid);
    manager->show();
    manager->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    EXPECT_FALSE(manager->MenTxt[0]->isHidden());
}

// The folders are looked into once the start window stands painted, so that
// its first paint does not wait for them: a file there at the start shows
// its group's mark from then on.
TEST_F(ManagerWindowTest, AGroupsMarkComesOnceTheWindowIsPainted) {
    write(App().FDoc, QStringLiteral("GridScripts/Trial.tgrid"), kTrialGrid);
    restart();
    EXPECT_TRUE(manager->MenTxt[0]->isHidden());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager->MenTxt[0]->isHidden(); }));
    EXPECT_TRUE(manager->MenTxt[1]->isHidden());
    EXPECT_TRUE(manager->MenTxt[2]->isHidden());
}

TEST_F(ManagerWindowTest, FolderMenuChoices) {
    write(App().FDoc, QStringLiteral("GridScripts/Beta.tgrid"), kTrialGrid);
    write(roots.resources, QStringLiteral("GridScripts/Beta.tgrid"), gridText(QStringLiteral("Shipped")));
    const auto choose = [](const char* title, const char* name) {
        fw::TestHooks::answerPopUp([=](fw::MenuItem& base) -> fw::MenuItem* {
            fw::MenuItem* t = base.find(QLatin1String(title));
            return t ? t->find(QLatin1String(name)) : nullptr;
        });
    };
    choose("Set default grid", "Beta");
    pressBackground(manager->GridBack);
    EXPECT_EQ(manager->defgrid, QStringLiteral("Beta"));
    EXPECT_EQ(read(App().FPref.child(QStringLiteral("defgrid"))), QByteArray("\xEF\xBB\xBF" "Beta"));
    EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());

    // Listed once, and the user's copy is the one opened.
    choose("Open grid", "Beta");
    pressBackground(manager->GridBack);
    ASSERT_TRUE(onlyGridWindow());
    EXPECT_EQ(onlyGridWindow()->Document()->Data(QStringLiteral("Name")).toString(), QStringLiteral("Trial"));
    closeGrids();
    choose("Create copy of styles", "Beta");
    pressBackground(manager->GridBack);
    ASSERT_TRUE(onlyGridWindow());
    EXPECT_EQ(onlyGridWindow()->Document()->Data(QStringLiteral("Status")).toInt32(), 6);
    EXPECT_EQ(onlyGridWindow()->Document()->Constructs->Count(), 0);

    // No folder of the kind: no menu (one unanswered would throw), and the
    // press counts as handled.
    pressBackground(manager->TextBack);
    EXPECT_TRUE(manager->DoMouseDown(QStringLiteral("Doc"), 1, 1));
    EXPECT_TRUE(manager->DoMouseDown(QStringLiteral("Sheet"), 1, 1));

    // A document opened from the menu is listed as recent, as nets and grids are.
    const fw::FolderItem letter =
        write(App().FDoc, QStringLiteral("DocScripts/Letter.tavrodoc"), docText(QStringLiteral("Dear reader")));
    choose("Open document", "Letter");
    pressBackground(manager->TextBack);
    auto* doc = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->ftc()->itsFile, letter);
    EXPECT_EQ(recent().last(), QStringLiteral("Letter.tavrodoc"));
}

TEST_F(ManagerWindowTest, DropsOpenByKindFilesFirst) {
    RegisterGridOpeners();
    const fw::FolderItem grid = write(root, QStringLiteral("trial.tgrid"), kTrialGrid);
    const fw::FolderItem prose = write(root, QStringLiteral("prose.txt"), "Words");
    QFile::link(grid.nativePath(), root.child(QStringLiteral("alias.tgrid")).nativePath());
    // What a file manager hands over: the file's address, and its path as text.
    const auto dropOnWindow = [&](const QList<QUrl>& urls, const QString& text) {
        QMimeData mime;
        if (!urls.isEmpty())
            mime.setUrls(urls);
        mime.setText(text);
        fw::DragItem item = fw::DragItem::fromMimeData(&mime);
        manager->Event_DropObject(item, Qt::CopyAction);
    };
    const QString alias = root.child(QStringLiteral("alias.tgrid")).nativePath();
    dropOnWindow({QUrl::fromLocalFile(alias)}, alias);
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    EXPECT_EQ(recent(), QStringList{QStringLiteral("trial.tgrid")});   // the alias resolved
    EXPECT_TRUE(opened.isEmpty());
    dropOnWindow({}, QStringLiteral("typed words"));
    ASSERT_EQ(opened.size(), 1);   // the text went to the plain text opener
    EXPECT_EQ(opened[0].text, QStringLiteral("typed words"));

    // On a launch button a dropped file gets the button's action: New copies.
    closeGrids();
    fw::DragItem onButton;
    onButton.setFolderItem(grid.nativePath());
    manager->GridBut[0]->drop(onButton, Qt::CopyAction);
    ASSERT_TRUE(onlyGridWindow());
    EXPECT_EQ(onlyGridWindow()->Document()->Data(QStringLiteral("Note")).toString(), QStringLiteral("Trial copy"));
    // Each file of a drop on a button in turn; an item without a file is skipped.
    closeGrids();
    fw::DragItem several;
    several.setFolderItem(grid.nativePath());
    several.addItem();
    several.setText(QStringLiteral("words"));
    several.addItem();
    several.setFolderItem(prose.nativePath());
    several.rewind();
    ASSERT_TRUE(manager->GridBut[3]->enterDrag(several, Qt::CopyAction));
    manager->GridBut[3]->drop(several, Qt::CopyAction);
    ASSERT_TRUE(onlyGridWindow());
    EXPECT_EQ(onlyGridWindow()->Document()->Data(QStringLiteral("Note")).toString(),
              QStringLiteral("Trial exchange"));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("File is not a grid"));
}

TEST_F(ManagerWindowTest, PasteOpensTheClipboardTextByKind) {
    RegisterGridOpeners();
    // With a byte-order mark and line ends of another system, as copied elsewhere.
    fw::Clipboard::setText(QChar(0xFEFF)
                           + QString::fromUtf8(kTrialGrid).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    manager->Event_EnableMenuItems();
    EXPECT_TRUE(tv::EditPaste().enabled());
    QApplication::setActiveWindow(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : manager, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    EXPECT_TRUE(GridWindow::OpenWindows().last()->Document()->itsFile().isNull());
    EXPECT_TRUE(App().RecentFiles.isEmpty());
}

// --- the server page ----------------------------------------------------------------------------

TEST_F(ManagerWindowTest, SwitchWordAndTheSavedRecord) {
    EXPECT_EQ(manager->flags, 0);   // nothing computed before the first change
    // A first run starts nothing, and "Active" says so.
    EXPECT_FALSE(manager->server().ActiveChk->value());
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    EXPECT_FALSE(serverFile().exists());
    manager->server().EmailEF->setText(QString());   // the first change: flags computed and saved
    EXPECT_EQ(manager->flags, 259);
    typePort(8123);
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    // The last field: no scope wider than this computer was agreed to.
    EXPECT_EQ(read(serverFile()), QByteArray("1\t259\t8123\t\t\t0"));

    struct Row {
        const char* name;
        fw::CheckBox* box;
        int flags;
    } rows[] = {
        {"Active on", manager->server().ActiveChk, 2307},
        {"Debug on", manager->server().LogMemory, 2311},
        {"Window off", manager->server().LogWindow, 2310},
        {"Remote on", manager->server().RemoteChk, 6406},
        {"Active off", manager->server().ActiveChk, 4358},
    };
    answer.code = 1;   // "Remote" asks first; the user agrees
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pressTo((row.flags & 2048) != 0, [&] { click(row.box->focusTarget()); });
        EXPECT_EQ(manager->flags, row.flags);
        EXPECT_EQ(manager->itsServerSocket->IsListening(), (row.flags & 2048) != 0);
    }
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Stopped Listening")));
    EXPECT_EQ(read(serverFile()), "1\t4358\t" + manager->server().HTTPPort->text().toUtf8() + "\t\t\t4096");
}

// The other names of this computer that the user types under Names are
// answered from then on, kept with the settings and answered again after
// the next start; a name not listed is refused.
TEST_F(ManagerWindowTest, TheNamesTypedAreAnsweredAndKept) {
    click(manager->Pane[1]);
    const int port = activeOnAFreePort();
    ASSERT_NE(port, 0);
    const auto statusFor = [port](const QByteArray& host) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (!client.waitForConnected(2000))
            return 0;
        client.write("GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
        QByteArray reply;
        (void)QTest::qWaitFor([&] {
            reply += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        }, 3000);
        reply += client.readAll();
        return reply.mid(9, 3).toInt();
    };
    EXPECT_EQ(statusFor("lab.example.org"), 421);
    // Drag the splitter down so that the names band shows.
    QTest::mousePress(manager->server().Splitter, Qt::LeftButton, {}, QPoint(8, 3));
    QTest::mouseMove(manager->server().Splitter, QPoint(8, 403));
    QTest::mouseRelease(manager->server().Splitter, Qt::LeftButton, {}, QPoint(8, 403));
    ASSERT_TRUE(manager->server().HostNamesEF->isVisibleTo(manager->EditPanel->page(1)));
    click(manager->server().HostNamesEF->focusTarget());
    QTest::keyClicks(manager->server().HostNamesEF->focusTarget(), QStringLiteral("Lab.example.org study.local"));
    // Answered: not the 421 of a foreign host (the page needs a key or a script).
    EXPECT_NE(statusFor("lab.example.org"), 421);
    EXPECT_NE(statusFor("study.local:" + QByteArray::number(port)), 421);
    EXPECT_EQ(statusFor("other.example"), 421);
    EXPECT_TRUE(read(serverFile()).endsWith("\tLab.example.org study.local\t0")) << read(serverFile()).constData();
    restart();
    EXPECT_EQ(manager->server().HostNamesEF->text(), QStringLiteral("Lab.example.org study.local"));
    ASSERT_TRUE(manager->itsServerSocket->IsListening());
    EXPECT_NE(statusFor("lab.example.org"), 421);
}

// Before it is switched on, the server page says what serving needs: the
// server script, where it goes and the sample to copy there.
TEST_F(ManagerWindowTest, TheServerPageSaysWhereTheServerScriptGoes) {
    App().FResources = fw::Folders::resources();
    restart();
    const QString log = manager->server().HTTPLog->text();
    ASSERT_FALSE(manager->itsServerSocket->IsListening());
    EXPECT_TRUE(log.contains(QStringLiteral("Requests get an error page until ServerScripts/Server.tavroscript exists (in ") +
                             App().FDoc.child(QStringLiteral("ServerScripts")).nativePath()))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("A sample server script to copy there: ") +
                             cServerSocket::SampleScript().nativePath()));
    EXPECT_TRUE(cServerSocket::SampleScript().nativePath().endsWith(QStringLiteral("/docs/server/Server.tavroscript")));
}

TEST_F(ManagerWindowTest, TheServerAnswersOnLoopback) {
    const QString record = QStringLiteral("1\t2048\t0%1\tme@example.org");
    const int port = restartOnAFreePort(record);
    ASSERT_NE(port, 0);
    EXPECT_EQ(manager->server().HTTPPort->text(), QString::number(port));   // leading zero gone
    EXPECT_EQ(manager->server().EmailEF->text(), QStringLiteral("me@example.org"));
    EXPECT_EQ(manager->flags, 2048);
    EXPECT_EQ(read(serverFile()), record.arg(port).toUtf8());   // restoring wrote nothing
    ASSERT_TRUE(manager->itsServerSocket->IsListening());
    EXPECT_EQ(manager->server().IPTxt->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(manager->GetTavroServeURI(false), QStringLiteral("127.0.0.1:%1").arg(port));
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Listening on 127.0.0.1:%1").arg(port)));

    // A real client connects and is let go.
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(client.waitForConnected(2000));
    EXPECT_SOON(client.state() == QAbstractSocket::UnconnectedState);

    // Unticked, it stops, and the port is free again.
    click(manager->server().ActiveChk->focusTarget());
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, quint16(port));
    EXPECT_FALSE(late.waitForConnected(500));
}

TEST_F(ManagerWindowTest, ASavedRecordWithoutAPortKeeps8080) {
    struct Row {
        const char* name;
        const char* record;
        const char* port;
    } rows[] = {
        {"no port field", "1\t1", "8080"},
        {"empty port", "1\t1\t\tme@example.org", "8080"},
        {"zero", "1\t1\t0\t", "8080"},
        {"too large", "1\t1\t70000\t", "8080"},
        {"not a number", "1\t1\tweb\t", "8080"},
        {"a port", "1\t1\t8123\t", "8123"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        write(App().FPref, QStringLiteral("server"), row.record);
        restart();
        EXPECT_EQ(manager->server().HTTPPort->text(), QString::fromLatin1(row.port));
        EXPECT_EQ(manager->GetTavroServeURI(false), QStringLiteral("127.0.0.1:") + QString::fromLatin1(row.port));
        EXPECT_FALSE(manager->itsServerSocket->IsListening());
    }
    // Nor does the server take 0 from anyone else, which would listen on a
    // port of the system's choosing that the address does not name.
    manager->itsServerSocket->OnOff(0);
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    EXPECT_EQ(manager->itsServerSocket->ErrorText(), QStringLiteral("Port 0 is not a port number"));
}

TEST_F(ManagerWindowTest, AFailedListenUnticksActive) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    typePort(taken.serverPort());
    click(manager->server().ActiveChk->focusTarget());
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    EXPECT_FALSE(manager->server().ActiveChk->value());
    EXPECT_EQ(manager->flags & 2048, 0);
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Cannot listen on port")));
}

TEST_F(ManagerWindowTest, ThePortTakesEffectOnReturnAndRefusesNonPorts) {
    int first = activeOnAFreePort();
    ASSERT_NE(first, 0);
    EXPECT_EQ(manager->itsServerSocket->Port(), first);

    // Typing alone changes nothing; Return moves the running server. A port
    // that a test beside this one took meanwhile stops it: it is switched
    // on again, and the next port typed.
    const int second = tvtest::onAFreePort([&](int port) {
        if (!listening())
            first = activeOnAFreePort();
        manager->server().HTTPPort->focusTarget()->setFocus();
        QTest::keyClick(manager->server().HTTPPort->focusTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(manager->server().HTTPPort->focusTarget(), QString::number(port));
        EXPECT_EQ(manager->itsServerSocket->Port(), first);
        QTest::keyClick(manager->server().HTTPPort->focusTarget(), Qt::Key_Return);
        return listening();
    });
    ASSERT_NE(second, 0);
    EXPECT_EQ(manager->itsServerSocket->Port(), second);
    EXPECT_TRUE(read(serverFile()).contains("\t" + QByteArray::number(second) + "\t"));

    // Digits only: a number followed by anything else is no port, and what
    // is saved is the port as taken.
    for (const char* bad : {"0", "70000", "web", "8080abc", "-80", "1e3"}) {
        SCOPED_TRACE(bad);
        dialogs.clear();
        manager->server().HTTPPort->setText(QString::fromLatin1(bad));
        QTest::keyClick(manager->server().HTTPPort->focusTarget(), Qt::Key_Return);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_TRUE(dialogs[0].message.contains(QLatin1String(bad)));
        EXPECT_EQ(manager->server().HTTPPort->text(), QString::number(second));
        EXPECT_EQ(manager->itsServerSocket->Port(), second);
        EXPECT_TRUE(read(serverFile()).contains("\t" + QByteArray::number(second) + "\t"));
    }
    // A decimal mark is refused beside the field, as in every field of whole
    // numbers, and the port stays.
    for (const char* marked : {"80.5", "80,5", "8,0.8"}) {
        SCOPED_TRACE(marked);
        dialogs.clear();
        const int refusals = fw::numberRefusals(*manager->server().HTTPPort);
        manager->server().HTTPPort->setText(QString::fromLatin1(marked));
        QTest::keyClick(manager->server().HTTPPort->focusTarget(), Qt::Key_Return);
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_EQ(fw::numberRefusals(*manager->server().HTTPPort), refusals + 1);
        EXPECT_EQ(manager->itsServerSocket->Port(), second);
        EXPECT_TRUE(read(serverFile()).contains("\t" + QByteArray::number(second) + "\t"));
    }
    // Leading zeros and blanks go: the field shows the port as stored.
    const int third = tvtest::onAFreePort([&](int port) {
        if (!listening())
            activeOnAFreePort();
        typePort(QStringLiteral(" 0") + QString::number(port));
        EXPECT_EQ(manager->server().HTTPPort->text(), QString::number(port));
        return listening();
    });
    ASSERT_NE(third, 0);
    EXPECT_EQ(manager->itsServerSocket->Port(), third);
    EXPECT_TRUE(read(serverFile()).contains("\t" + QByteArray::number(third) + "\t"));
}

TEST_F(ManagerWindowTest, RemoteAndActiveRebindTheServerAtOnce) {
    struct Row {
        const char* name;
        fw::CheckBox* box;
        bool listening, remote;
    } rows[] = {
        {"Active on", manager->server().ActiveChk, true, false},
        {"Remote on", manager->server().RemoteChk, true, true},
        {"Remote off", manager->server().RemoteChk, true, false},
        {"Active off", manager->server().ActiveChk, false, false},
        {"Remote on while stopped", manager->server().RemoteChk, false, false},
        {"Active on with Remote", manager->server().ActiveChk, true, true},
        {"Remote off again", manager->server().RemoteChk, true, false},
    };
    answer.code = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pressTo(row.listening, [&] { click(row.box->focusTarget()); });
        EXPECT_EQ(manager->itsServerSocket->IsListening(), row.listening);
        EXPECT_EQ(manager->itsServerSocket->ListensRemote(), row.remote);
        EXPECT_EQ(manager->server().ActiveChk->value(), row.listening);
    }
    click(manager->server().ActiveChk->focusTarget());
}

TEST_F(ManagerWindowTest, OpeningToOtherComputersAsksFirst) {
    click(manager->Pane[1]);
    ASSERT_NE(activeOnAFreePort(), 0);
    EXPECT_FALSE(manager->server().AnyoneChk->isVisibleTo(manager->EditPanel->page(1)));
    using Scope = cServerSocket::Scope;
    struct Row {
        const char* name;
        fw::CheckBox* box;
        int answer;
        bool asked;
        Scope scope;
        const char* logged;
    } rows[] = {
        {"Remote refused", manager->server().RemoteChk, 0, true, Scope::Loopback, nullptr},
        {"Remote agreed", manager->server().RemoteChk, 1, true, Scope::LocalNetwork, "Open to the local network"},
        {"Anyone agreed", manager->server().AnyoneChk, 1, true, Scope::AnyNetwork, "Open to any network"},
        {"Anyone off, no question", manager->server().AnyoneChk, 0, false, Scope::LocalNetwork,
         "Open to the local network"},
        {"Remote off, no question", manager->server().RemoteChk, 0, false, Scope::Loopback, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        manager->server().HTTPLog->setText(QString());
        answer.code = row.answer;
        click(row.box->focusTarget());
        ASSERT_EQ(dialogs.size(), row.asked ? 1 : 0);
        if (row.asked) {
            EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("run the server scripts")));
            // Pages of other sites in this computer's browser are kept apart by the check of the host.
            EXPECT_TRUE(dialogs[0].explanation.contains(
                QStringLiteral("Pages of other sites that you open in this computer's browser are kept apart all the "
                               "same: the server answers only a request for one of this computer's own names and "
                               "addresses (and the names listed under Names)")))
                << dialogs[0].explanation.toStdString();
        }
        EXPECT_EQ(manager->itsServerSocket->ListenScope(), row.scope);
        EXPECT_TRUE(manager->itsServerSocket->IsListening());
        if (row.logged) {
            EXPECT_TRUE(manager->server().HTTPLog->text().contains(QString::fromLatin1(row.logged)));
        }
        EXPECT_EQ(manager->server().AnyoneChk->isVisibleTo(manager->EditPanel->page(1)),
                  manager->server().RemoteChk->value());
    }
    // Saved, the word is honoured at the next start without a question.
    answer.code = 1;
    click(manager->server().RemoteChk->focusTarget());
    dialogs.clear();
    restart();
    // The port it had was free a moment ago; a test beside this one may
    // have taken it since, and the server goes on another.
    if (!listening())
        activeOnAFreePort();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(manager->itsServerSocket->ListenScope(), Scope::LocalNetwork);
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Open to the local network")));
}

// A scope wider than this computer in saved settings that the start
// window's questions did not agree to (written by hand, by another program,
// or by a script before scripts were kept from the file) is asked about
// again as the start reads it, as ticking its box asks; refused, it is left
// out, and either answer is saved, so that the next start asks nothing.
TEST_F(ManagerWindowTest, AStartAsksAgainAboutAScopeItsQuestionsDidNotSet) {
    using Scope = cServerSocket::Scope;
    const QString local = QStringLiteral("Open the web grid server to the local network?");
    const QString any = QStringLiteral("Open the web grid server to any network?");
    struct Row {
        const char* name;
        int word;
        const char* agreed;   // the record's last field; nullptr: none, as an older version writes
        int answer;
        QStringList asked;
        Scope scope;
        int savedWord;        // the word then saved; -1: the record is left as it was
    } rows[] = {
        {"Remote by hand, refused", 6144, nullptr, 0, {local}, Scope::Loopback, 2048},
        {"Remote by hand, agreed", 6144, nullptr, 1, {local}, Scope::LocalNetwork, 6144},
        {"Remote and Anyone by hand, refused", 14336, nullptr, 0, {local}, Scope::Loopback, 2048},
        {"Remote and Anyone by hand, agreed", 14336, "0", 1, {local, any}, Scope::AnyNetwork, 14336},
        {"Anyone beyond the Remote agreed to", 14336, "4096", 0, {any}, Scope::LocalNetwork, 6144},
        {"Anyone alone goes unasked", 10240, nullptr, 1, {}, Scope::Loopback, 2048},
        {"a mark that is no number", 6144, "yes", 0, {local}, Scope::Loopback, 2048},
        {"as the window wrote it", 14336, "12288", 0, {}, Scope::AnyNetwork, -1},
        {"this computer only", 2048, nullptr, 0, {}, Scope::Loopback, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString record;
        const int port = tvtest::onAFreePort([&](int free) {
            record = QStringLiteral("1\t%1\t%2\tme@example.org").arg(row.word).arg(free);
            if (row.agreed)
                record += QStringLiteral("\t\t") + QString::fromLatin1(row.agreed);   // no names listed
            write(App().FPref, QStringLiteral("server"), record.toUtf8());
            answer.code = row.answer;
            dialogs.clear();
            restart();
            return listening();
        });
        ASSERT_NE(port, 0);
        QStringList asked;
        for (const auto& d : dialogs) {
            asked << d.message;
            EXPECT_TRUE(d.explanation.contains(QStringLiteral("not by an answer given here"))) << d.explanation.toStdString();
            EXPECT_TRUE(d.explanation.contains(QStringLiteral("run the server scripts")));
        }
        EXPECT_EQ(asked, row.asked);
        ASSERT_TRUE(manager->itsServerSocket->IsListening());
        EXPECT_EQ(manager->itsServerSocket->ListenScope(), row.scope);
        EXPECT_EQ(manager->server().RemoteChk->value(), row.scope != Scope::Loopback);
        EXPECT_EQ(manager->server().AnyoneChk->value(), row.scope == Scope::AnyNetwork);
        const QString saved = QString::fromUtf8(read(serverFile()));
        if (row.savedWord < 0) {
            EXPECT_EQ(saved, record);
            continue;
        }
        EXPECT_EQ(saved, QStringLiteral("1\t%1\t%2\tme@example.org\t\t%3")
                             .arg(row.savedWord)
                             .arg(port)
                             .arg(row.savedWord & cServerSocket::kScopeBits));
        // The next start honours what was answered without a question.
        dialogs.clear();
        answer.code = 0;
        restart();
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_EQ(manager->itsServerSocket->ListenScope(), row.scope);
    }
}

// "Anyone" is hidden with "Remote": unticking "Remote" unticks it too, so
// agreeing to the local network later never opens the server to every one.
TEST_F(ManagerWindowTest, UntickingRemoteUnticksAnyone) {
    click(manager->Pane[1]);
    ASSERT_NE(activeOnAFreePort(), 0);
    using Scope = cServerSocket::Scope;
    answer.code = 1;
    click(manager->server().RemoteChk->focusTarget());
    click(manager->server().AnyoneChk->focusTarget());
    ASSERT_EQ(manager->itsServerSocket->ListenScope(), Scope::AnyNetwork);
    click(manager->server().RemoteChk->focusTarget());
    EXPECT_FALSE(manager->server().AnyoneChk->value());
    EXPECT_EQ(manager->itsServerSocket->ListenScope(), Scope::Loopback);
    dialogs.clear();
    click(manager->server().RemoteChk->focusTarget());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(manager->itsServerSocket->ListenScope(), Scope::LocalNetwork);
}

TEST_F(ManagerWindowTest, AnotherComputerGetsInOnlyOnceRemoteIsConfirmed) {
    // A neighbour on the local network, as the connection would report it;
    // the client itself connects on loopback.
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("192.168.7.1")));
    lan.setPrefixLength(24);
    cServerSocket::gLocalNetworks = [lan] { return QList<QNetworkAddressEntry>{lan}; };
    cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("192.168.7.40")); };
    struct Unhook {
        ~Unhook() {
            cServerSocket::gPeerAddress = nullptr;
            cServerSocket::gLocalNetworks = nullptr;
        }
    } unhook;
    click(manager->Pane[1]);
    const int port = activeOnAFreePort();
    ASSERT_NE(port, 0);
    const auto answered = [&] {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (!client.waitForConnected(2000))
            return false;
        client.write("GET / HTTP/1.1\r\n\r\n");
        QByteArray reply;
        // Whether the server ended the connection or not, what it wrote by then is its answer.
        (void)QTest::qWaitFor([&] {
            reply += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        }, 3000);
        return !(reply + client.readAll()).isEmpty();
    };
    EXPECT_FALSE(manager->itsServerSocket->ListensRemote());   // bound to 127.0.0.1
    EXPECT_FALSE(answered());
    answer.code = 0;   // ticked, but not confirmed
    click(manager->server().RemoteChk->focusTarget());
    EXPECT_FALSE(manager->server().RemoteChk->value());
    EXPECT_FALSE(answered());
    answer.code = 1;
    click(manager->server().RemoteChk->focusTarget());
    ASSERT_TRUE(manager->server().RemoteChk->value());
    EXPECT_TRUE(answered());
    // A stranger from beyond the local network needs "Anyone" too.
    cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    EXPECT_FALSE(answered());
    click(manager->server().AnyoneChk->focusTarget());
    EXPECT_TRUE(answered());
}

TEST_F(ManagerWindowTest, TheBrowserButtonStartsTheServerAndClearEmptiesTheLog) {
    click(manager->Pane[1]);
    QStringList urls;
    const auto installed = FileU::gDesktopOpener;
    FileU::gDesktopOpener = [&urls](const QUrl& url) {
        urls << url.toString();
        return true;
    };
    const int port = startOnAFreePort([&](int) {
        urls.clear();
        click(manager->server().BrowserBut->focusTarget());
    });
    FileU::gDesktopOpener = installed;
    ASSERT_NE(port, 0);
    // With a ticket, which the server takes once for its first page.
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:%1/\\?TavroTicket=[0-9a-f]{32}$").arg(port))
                    .match(urls[0])
                    .hasMatch())
        << urls[0].toStdString();
    QString to;
    EXPECT_TRUE(tv::ServerU::TakeTicket(urls[0].mid(urls[0].indexOf(QLatin1Char('/'), 7)), to));
    EXPECT_EQ(to, QStringLiteral("/"));
    EXPECT_TRUE(manager->server().ActiveChk->value());
    EXPECT_TRUE(manager->itsServerSocket->IsListening());
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Listening on")));

    click(manager->server().ClearButton->focusTarget());
    EXPECT_EQ(manager->server().HTTPLog->text(), QString());
    EXPECT_TRUE(manager->itsServerSocket->IsListening());
}

// With no browser on the computer, Nimbrel and the server page's Browser
// opened nothing and said nothing; each now says so, with the address.
TEST_F(ManagerWindowTest, WithNoBrowserNimbrelAndBrowserSayWhereThePagesAre) {
    const auto installed = FileU::gDesktopOpener;
    struct Restore {
        std::function<bool(const QUrl&)> opener;
        ~Restore() { FileU::gDesktopOpener = opener; }
    } restore{installed};
    int asked = 0;
    FileU::gDesktopOpener = [&asked](const QUrl&) {
        ++asked;
        return false;
    };
    const struct {
        const char* name;
        int page;
        std::function<QWidget*()> button;
    } rows[] = {
        {"Nimbrel", 0, [this] { return static_cast<QWidget*>(manager->NimbrelBut); }},
        {"Browser", 1, [this] { return manager->server().BrowserBut->focusTarget(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        click(manager->Pane[row.page]);
        // The first switches the server on.
        int before = 0;
        pressTo(true, [&] {
            dialogs.clear();
            before = asked;
            click(row.button());
        });
        const int port = manager->itsServerSocket->Port();
        EXPECT_EQ(asked, before + 1);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
        EXPECT_EQ(dialogs[0].message, QStringLiteral("No browser could be opened."));
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^No web browser was found on this computer to show the pages of the web grid "
                                       "server\\. Open its address in a browser of your choice:\\nhttp://127\\.0\\.0\\.1:%1/"
                                       "\\?TavroTicket=[0-9a-f]{32}$")
                            .arg(port))
                        .match(dialogs[0].explanation)
                        .hasMatch())
            << dialogs[0].explanation.toStdString();
        EXPECT_TRUE(manager->itsServerSocket->IsListening());
    }
}

TEST_F(ManagerWindowTest, AClickOnTheCountOrTheAddressResetsThePeak) {
    click(manager->Pane[1]);
    const int port = activeOnAFreePort();
    ASSERT_NE(port, 0);
    // Each client is let go at once: the count falls back, the peak stays.
    const auto connectOnce = [&] {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write("GET / HTTP/1.1\r\n\r\n");   // answered (no server script: the error page), then closed
        EXPECT_SOON(client.state() == QAbstractSocket::UnconnectedState);
        EXPECT_SOON_EQ(manager->server().InUse->text(), QStringLiteral("0 (1)"));
    };
    for (fw::Label* label : {manager->server().InUse, manager->server().IPTxt}) {
        SCOPED_TRACE(label->name().toStdString());
        connectOnce();
        QTest::mouseClick(label->qt(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(manager->server().InUse->text(), QStringLiteral("0 (0)"));
    }
}

TEST_F(ManagerWindowTest, TabRunsThroughTheServerPageBandByBand) {
    click(manager->Pane[1]);
    // Drag the splitter down so that every band shows.
    QTest::mousePress(manager->server().Splitter, Qt::LeftButton, {}, QPoint(8, 3));
    QTest::mouseMove(manager->server().Splitter, QPoint(8, 403));
    QTest::mouseRelease(manager->server().Splitter, Qt::LeftButton, {}, QPoint(8, 403));
    manager->showWindow();
    QApplication::setActiveWindow(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));

    const ManagerWindow::ServerPage& page = manager->server();
    // Band by band, each row left to right, as the page reads.
    const QList<fw::Control*> order = {
        page.HTTPPort,  page.ActiveChk,  page.RemoteChk,  page.BrowserBut, page.LogWindow,  page.LogFile,
        page.LogMemory, page.LogClient,  page.CaptureChk, page.ClearButton, page.EmailEF,   page.LogBasic,
        page.LogRequest, page.LogData,   page.LogReply,   page.HostNamesEF, page.HTTPLog};
    QStringList expected;
    for (fw::Control* c : order)
        if (c->isVisible())   // a hidden control is passed over
            expected << c->name();
    const auto focused = [&] {
        for (fw::Control* c : order)
            if (QApplication::focusWidget() == c->focusTarget())
                return c->name();
        return QStringLiteral("?");
    };
    manager->server().HTTPPort->focusTarget()->setFocus(Qt::TabFocusReason);
    QStringList seen{focused()};
    while (seen.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen, expected);

    // Shift-Tab runs back the same way.
    QStringList back{focused()};
    while (back.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(focused());
    }
    EXPECT_EQ(back, expected);
}

TEST_F(ManagerWindowTest, AGridBeyondItsLimitsIsRefusedWithTheLimit) {
    struct Row {
        const char* name;
        QByteArray head;
        const char* explanation;
    } rows[] = {
        {"elements", "\tGrid\t9#\t0\t1000001\tBig\n", "More than 1000000 elements"},
        {"constructs", "\tGrid\t9#\t1000001\t0\tBig\n", "More than 1000000 constructs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        const fw::FolderItem file = write(root, QStringLiteral("big.tgrid"), row.head);
        answer.path = file.nativePath();
        click(manager->GridBut[1]);
        ASSERT_EQ(dialogs.size(), 2);   // the chooser, then the alert
        EXPECT_EQ(dialogs[1].message, QStringLiteral("Grid cannot be opened"));
        EXPECT_EQ(dialogs[1].explanation, QString::fromUtf8(row.explanation));
        EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
    }
}

TEST_F(ManagerWindowTest, NamedValues) {
    manager->flags = 2307;
    manager->server().HTTPLog->setText(QStringLiteral("GET /grid"));
    const auto v = [](std::initializer_list<fw::Variant> list) { return std::vector<fw::Variant>(list); };
    EXPECT_EQ(manager->iGet(v({QStringLiteral("flags")})).toInt32(), 2307);
    EXPECT_EQ(manager->iGet(v({QStringLiteral("FLAGS")})).toInt32(), 2307);
    EXPECT_EQ(manager->iGet(v({QStringLiteral("Email")})).toString(), manager->server().EmailEF->text());
    EXPECT_EQ(manager->iGet(v({QStringLiteral("Log")})).toString(), QStringLiteral("GET /grid"));
    manager->iSet(v({QStringLiteral("InUse"), 2, 5}));
    EXPECT_EQ(manager->server().InUse->text(), QStringLiteral("2 (5)"));

    struct Row {
        const char* name;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"extra element", [&] { manager->iGet(v({QStringLiteral("Flags"), 1})); }, "nGet(Flags, 1)"},
        {"unknown key", [&] { manager->iGet(v({QStringLiteral("Colour")})); }, "nGet(Colour)"},
        {"nothing", [&] { manager->iGet(v({})); }, "nGet()"},
        {"no list reads", [&] { manager->iGetA(v({QStringLiteral("Flags")})); }, "nGet(Flags)"},
        {"too few", [&] { manager->iSet(v({QStringLiteral("InUse"), 3})); }, "nGet(InUse, 3)"},
        {"too many", [&] { manager->iSet(v({QStringLiteral("InUse"), 2, 5, 7})); }, "nGet(InUse, 2, 5, 7)"},
        // The log holds other people's requests: never handed to a web request.
        {"log to a web request",
         [&] { manager->iGet(v({QStringLiteral("Log")}), InteractCaller::WebRequest); }, "nGet(Log)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const NetException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
    }
    EXPECT_EQ(manager->server().InUse->text(), QStringLiteral("2 (5)"));
}

// --- the server page made on first need ----------------------------------------------------------

namespace {

// Each control of the server page: its name, place and size, and whether it
// shows with the page.
QStringList serverLayout(ManagerWindow& w) {
    QWidget* page = w.EditPanel->page(1);
    QStringList lines;
    for (QWidget* widget : page->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<fw::Control*>(widget))
            lines << tvtest::controlPlace(*c, page);
    return lines;
}

// Notes whether the window's server page was made when it first painted.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(ManagerWindow* w) : window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Paint && !painted) {
            painted = true;
            madeAtFirstPaint = window->serverMade();
        }
        return false;
    }
    ManagerWindow* window;
    bool painted = false;
    bool madeAtFirstPaint = false;
};

} // namespace

TEST_F(ManagerWindowTest, TheServerPageFollowsTheFirstPaintAndChangesNothingShown) {
    restart();
    {
        const FirstPaintWatch watch(manager);
        ASSERT_FALSE(manager->serverMade());
        // The window's own first paint, then the page, with nobody asking.
        EXPECT_SOON(manager->serverMade());
        ASSERT_TRUE(watch.painted);
        EXPECT_FALSE(watch.madeAtFirstPaint);
        EXPECT_FALSE(manager->server().HTTPPort->isVisible());
    }

    // What the window shows before the page is made, it shows after, and so
    // does a window whose page was made with it (saved settings start the
    // server).
    // The button that takes the focus when the window turns active draws
    // its ring whenever that comes: the pictures are taken without it.
    const auto shown = [this] {
        manager->clearFocusControl();
        return manager->grab().toImage();
    };
    restart();
    const QImage first = shown();
    ASSERT_FALSE(manager->serverMade());
    EXPECT_SOON(manager->serverMade());
    EXPECT_EQ(shown(), first);
    ASSERT_NE(restartOnAFreePort(QStringLiteral("1\t2048\t%1\t")), 0);
    ASSERT_TRUE(manager->serverMade());
    EXPECT_EQ(shown(), first);
}

TEST_F(ManagerWindowTest, AWindowClosedBeforeItsPageWasMadeMakesNoServer) {
    restart();
    manager->grab();   // the first paint queues the page
    manager->DoClose();
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->serverMade());
    EXPECT_FALSE(manager->itsServerSocket);
}

TEST_F(ManagerWindowTest, SavedSettingsStartTheServerWithTheWindow) {
    const int port = restartOnAFreePort(QStringLiteral("1\t2049\t%1\t"));
    ASSERT_NE(port, 0);
    // Listening before any event has run, and its first lines in the log.
    ASSERT_TRUE(manager->serverMade());
    ASSERT_TRUE(manager->itsServerSocket);
    EXPECT_TRUE(manager->itsServerSocket->IsListening());
    EXPECT_TRUE(manager->server().ActiveChk->value());
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(QStringLiteral("Listening on 127.0.0.1:%1").arg(port)));
}

TEST_F(ManagerWindowTest, AServerPageMadeLateStandsAsOneMadeWithTheWindow) {
    // Made with the window when the saved settings start the server, late
    // otherwise; at the first size and after the window was resized first.
    struct Row {
        const char* name;
        QSize content;   // empty: left at its first size
    } rows[] = {{"first size", {}}, {"resized first", {700, 420}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (serverFile().exists())
            serverFile().remove();
        restart();
        ASSERT_FALSE(manager->serverMade());
        if (!row.content.isEmpty())
            manager->setContentSize(row.content.width(), row.content.height());
        manager->server();
        const QStringList late = serverLayout(*manager);

        ASSERT_NE(restartOnAFreePort(QStringLiteral("1\t2048\t%1\t")), 0);
        ASSERT_TRUE(manager->serverMade());
        if (!row.content.isEmpty())
            manager->setContentSize(row.content.width(), row.content.height());
        EXPECT_EQ(late, serverLayout(*manager));
        EXPECT_EQ(late.size(), 29);
    }
}

TEST_F(ManagerWindowTest, WhateverNeedsTheServerPageFirstMakesIt) {
    struct Row {
        const char* name;
        std::function<void(ManagerWindow&)> need;
        bool shown;   // the page is picked
    } rows[] = {
        {"its tab", [](ManagerWindow& w) { click(w.Pane[1]); }, true},
        {"the page panel", [](ManagerWindow& w) { w.EditPanel->setValue(1); }, true},
        {"the server's address", [](ManagerWindow&) { App().GetTavroServeURI(false); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        ASSERT_FALSE(manager->serverMade());
        row.need(*manager);
        ASSERT_TRUE(manager->serverMade());
        EXPECT_EQ(manager->EditPanel->value(), row.shown ? 1 : 0);
        EXPECT_EQ(manager->server().HTTPPort->isVisible(), row.shown);
        EXPECT_EQ(manager->server().HTTPLog->isVisible(), row.shown);
        EXPECT_TRUE(manager->server().RemoteChk->isVisibleTo(manager->EditPanel->page(1)));
        EXPECT_FALSE(manager->server().AnyoneChk->isVisibleTo(manager->EditPanel->page(1)));
    }
}

TEST_F(ManagerWindowTest, TheSplitterUncoversTheBands) {
    click(manager->Pane[1]);
    auto* s = manager->server().Splitter;
    const auto state = [&] {
        return QStringLiteral("%1/%2 %3%4%5%6")
            .arg(manager->server().HTTPLog->top())
            .arg(s->top())
            .arg(manager->server().Panel1->isHidden() ? '-' : '1')
            .arg(manager->server().Panel2->isHidden() ? '-' : '2')
            .arg(manager->server().Panel3->isHidden() ? '-' : '3')
            .arg(manager->server().Panel4->isHidden() ? '-' : '4');
    };
    EXPECT_EQ(state(), QStringLiteral("63/57 1---"));
    const int bottom = manager->server().HTTPLog->top() + manager->server().HTTPLog->height();
    struct Row {
        const char* name;
        int dy;
        const char* dragged;
        const char* released;
    } rows[] = {
        {"down 40", 40, "103/97 12--", "94/88 12--"},
        {"down 35 more", 35, "129/123 123-", "123/117 123-"},
        {"far down", 400, "150/144 1234", "150/144 1234"},
        {"far up", -400, "31/25 ----", "31/25 ----"},
        {"down 6 from the top", 38, "69/63 1---", "63/57 1---"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(8, 3));
        QTest::mouseMove(s, QPoint(8, 3 + row.dy));
        EXPECT_EQ(state(), QString::fromUtf8(row.dragged));
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(8, 3));
        EXPECT_EQ(state(), QString::fromUtf8(row.released));
        EXPECT_EQ(manager->server().HTTPLog->top() + manager->server().HTTPLog->height(), bottom);
    }
}

TEST_F(ManagerWindowTest, TheLaunchPadStaysCentred) {
    const quint32 savedBack = VersionU::gBackCol;
    VersionU::gBackCol = 0x00E5DAA6;   // cream, as the start-up sets it
    struct Row {
        int width, height, left, top;
    } rows[] = {{510, 260, 0, 25}, {600, 300, 45, 45}, {511, 260, 0, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        manager->setContentSize(row.width, row.height);
        EXPECT_EQ(manager->ManagerControls->left(), row.left);
        EXPECT_EQ(manager->ManagerControls->top(), row.top);
        QImage image(manager->ManagerControls->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            fw::Graphics g(&p, image.width(), image.height());
            manager->PaintMoved(g, true);
        }
        const bool framed = row.width != 510;
        EXPECT_EQ(image.pixelColor(20, 20), framed ? QColor(206, 196, 149) : QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(0, 20), framed ? QColor(160, 152, 116) : QColor(Qt::white));
    }
    VersionU::gBackCol = savedBack;
}

TEST_F(ManagerWindowTest, ClosingHidesAndQuittingStopsTheServer) {
    const int port = restartOnAFreePort(QStringLiteral("1\t2048\t%1\t"));
    ASSERT_NE(port, 0);
    auto* other = new fw::Window(fw::WindowKind::Document, 100, 100);
    other->showWindow();
    EXPECT_FALSE(manager->closeWindow());
    EXPECT_FALSE(manager->isVisible());
    EXPECT_TRUE(manager->itsServerSocket->IsListening());   // hidden, still serving
    manager->DoClose();
    EXPECT_FALSE(manager->itsServerSocket);
    EXPECT_FALSE(App().mManager);
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, quint16(port)));
}


TEST_F(ManagerWindowTest, ServerAddress) {
    // In turn: a refused port leaves the one taken before.
    struct Row {
        const char* name;
        const char* port;
        const char* expected;
    } rows[] = {
        {"default port", "8080", "IP address:8080"},
        {"port 80 left out", "80", "IP address"},
        {"blanks around", " 8080 ", "IP address:8080"},
        {"leading zero", "080", "IP address"},
        {"a fraction refused", "80.5", "IP address"},
        {"a decimal comma refused", "80,5", "IP address"},
        {"marks between thousands refused", "8,0.8", "IP address"},
        {"no number refused", "web", "IP address"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typePort(QString::fromUtf8(row.port));
        manager->server().IPTxt->setText(QStringLiteral("IP address"));
        EXPECT_EQ(manager->GetTavroServeURI(false), QString::fromUtf8(row.expected));
    }
}

TEST_F(ManagerWindowTest, AskingWithStartSwitchesTheServerOn) {
    const int port = startOnAFreePort([&](int typed) {
        EXPECT_FALSE(manager->server().ActiveChk->value());   // nothing listens, and the box says so
        EXPECT_EQ(manager->GetTavroServeURI(false), QStringLiteral("127.0.0.1:%1").arg(typed));
        EXPECT_FALSE(manager->itsServerSocket->IsListening());
        EXPECT_EQ(manager->GetTavroServeURI(true), QStringLiteral("127.0.0.1:%1").arg(typed));
    });
    ASSERT_NE(port, 0);
    EXPECT_TRUE(manager->server().ActiveChk->value());
    EXPECT_TRUE(manager->itsServerSocket->IsListening());
}

TEST_F(ManagerWindowTest, MenuCommandsReachTheStartWindow) {
    manager->server().HTTPPort->setText(QStringLiteral("8080"));
    EXPECT_EQ(App().GetTavroServeURI(false), QStringLiteral("127.0.0.1:8080"));
    ASSERT_TRUE(App()._NewDocument_Action());
    EXPECT_EQ(others().size(), 1);
}

TEST_F(ManagerWindowTest, ScriptFolderPathsStayInside) {
    write(App().FDoc, QStringLiteral("GridScripts/Sub/Deep.tgrid"), "x");
    write(App().FDoc, QStringLiteral("Secret.tgrid"), "x");   // beside the script folder
    ScriptFolders folders;
    folders.Add(QStringLiteral("GridScripts"));
    const QString outside = App().FDoc.child(QStringLiteral("Secret.tgrid")).nativePath();
    struct Row {
        const char* path;
        bool found;
    } rows[] = {
        {"Sub/Deep.tgrid", true},     {"sub/DEEP.tgrid", true},  {"../Secret.tgrid", false},
        {"Sub/../../Secret.tgrid", false}, {"./Sub/Deep.tgrid", false}, {"Sub//Deep.tgrid", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(!folders.FileInScriptsFolder(QString::fromUtf8(row.path)).isNull(), row.found);
    }
    EXPECT_TRUE(folders.FileInScriptsFolder(outside).isNull());   // an absolute name
}

} // namespace
