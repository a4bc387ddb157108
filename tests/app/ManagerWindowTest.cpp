#include "AppTestSupport.h"

#include "app/ManagerWindow.h"
#include "document/FWindow.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/BlankNetWindow.h"

// The start window's least services: new grids and documents from the default
// files of the script folders, and the web server's address.
namespace {

using namespace tv;
using tvtest::AppFixture;

class ManagerWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ManagerWindow::ServerSwitch = [this](bool on) { switched.append(on); };
        manager = new ManagerWindow;
    }
    void TearDown() override {
        ManagerWindow::ServerSwitch = nullptr;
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

    ManagerWindow* manager = nullptr;
    QList<bool> switched;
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
    EXPECT_EQ(gw->Title(), QStringLiteral("Template"));
    auto grid = gw->Document();
    ASSERT_TRUE(grid);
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
    BlankNetWindow::Install();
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
        const Map& map = net->itsMapCanvas().itsMap();
        EXPECT_EQ(map.CountNodes(), 0);
        EXPECT_TRUE(map.itsFile.isNull());
        EXPECT_FALSE(map.XChanged);
    }
    MapWindow::Construct = installed;
}

TEST_F(ManagerWindowTest, ServerAddress) {
    struct Row {
        const char* name;
        const char* port;
        const char* expected;
    } rows[] = {
        {"default port", "8080", "IP address:8080"},
        {"port 80 left out", "80", "IP address"},
        {"blanks around", " 8080 ", "IP address:8080"},
        {"leading zero", "08080", "IP address:8080"},
        {"fraction dropped", "80.5", "IP address"},
        {"no number", "web", "IP address:0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager->HTTPPort = QString::fromUtf8(row.port);
        EXPECT_EQ(manager->GetTavroServeURI(false), QString::fromUtf8(row.expected));
    }
}

TEST_F(ManagerWindowTest, AskingWithStartSwitchesTheServerOnOnce) {
    EXPECT_TRUE(manager->ActiveChk);   // the page starts ticked
    manager->SetActive(false);
    manager->IPTxt = QStringLiteral("10.0.0.5");
    EXPECT_EQ(manager->GetTavroServeURI(false), QStringLiteral("10.0.0.5:8080"));
    EXPECT_FALSE(manager->ActiveChk);
    EXPECT_EQ(manager->GetTavroServeURI(true), QStringLiteral("10.0.0.5:8080"));
    EXPECT_TRUE(manager->ActiveChk);
    manager->GetTavroServeURI(true);
    EXPECT_EQ(switched, (QList<bool>{false, true}));
}

TEST_F(ManagerWindowTest, SavedPortIsRestored) {
    write(App().FPref, QStringLiteral("server"), "1\t2307\t9090\t");
    restart();
    EXPECT_EQ(manager->GetTavroServeURI(false), QStringLiteral("IP address:9090"));
}

TEST_F(ManagerWindowTest, MenuCommandsReachTheStartWindow) {
    App().mManager = manager;
    EXPECT_EQ(App().GetTavroServeURI(false), QStringLiteral("IP address:8080"));
    ASSERT_TRUE(App()._NewDocument_Action());
    EXPECT_EQ(others().size(), 1);
    App().mManager = nullptr;
}

} // namespace
