#include "AppTestSupport.h"

#include <QPrinter>

#include "app/ManagerWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Printing.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// A document window whose closing the user may cancel.
class DocWindow : public fw::Window {
public:
    explicit DocWindow(const QString& title, bool refuse = false)
        : fw::Window(fw::WindowKind::Document, 120, 80), refuse_(refuse) {
        setTitle(title);
        showWindow();
    }
    bool Event_CancelClose(bool) override { return refuse_; }

private:
    bool refuse_;
};

class AppMenusTest : public AppFixture {
protected:
    void TearDown() override {
        fw::PrintDialogHooks::pageSetup = nullptr;
        AppFixture::TearDown();
    }
    // A menu update as the framework runs it before a menu shows.
    static void update() { fw::MenuBar::updateEnabling(nullptr); }
    static QStringList windowEntries() {
        QStringList list = captions(WindowsMenu());
        return list.mid(2);
    }
    static QStringList windowTitles() {
        QStringList list;
        for (fw::Window* w : fw::Window::windows())
            list << w->title();
        return list;
    }
};

TEST_F(AppMenusTest, AlwaysAvailableItemsAndCloseOnlyWithAWindow) {
    closeAll();
    update();
    for (fw::MenuItem* item : {&FileNew(), &NewGrid(), &NewMap(), &NewDocument(), &NewScript(), &NewText(),
                               &FileOpen(), &FilePageSetup(), &FileQuit()}) {
        SCOPED_TRACE(item->name().toStdString());
        EXPECT_TRUE(item->enabled());
    }
    EXPECT_FALSE(FileClose().enabled());
    EXPECT_FALSE(FileSave().enabled());
    // Execute captures the area a net canvas recorded: before one was, it
    // would do nothing and say nothing, so it is not offered.
    EXPECT_FALSE(TextExecute().enabled());
    App().ScreenshotRect = cRect(10, 10, 50, 40, 1);
    update();
    EXPECT_TRUE(TextExecute().enabled());
    App().ScreenshotRect = cRect();
    update();
    EXPECT_EQ(WindowsMenu().count(), 2);
    // Open Recent with nothing in it would open an empty menu.
    EXPECT_FALSE(FileOpenRecent().enabled());

    new DocWindow(QStringLiteral("One"));
    App().RecentUpdate(write(root, QStringLiteral("recent.txt"), "x"));
    update();
    EXPECT_TRUE(FileClose().enabled());
    EXPECT_TRUE(FileOpenRecent().enabled());
}

TEST_F(AppMenusTest, WindowsMenuFollowsTheWindowList) {
    closeAll();
    auto* a = new DocWindow(QStringLiteral("Same"));
    auto* b = new DocWindow(QStringLiteral("Same"));
    new DocWindow(QStringLiteral("Third"));
    update();
    EXPECT_EQ(captions(WindowsMenu()).mid(0, 2), QStringList({"Close Windows", "-"}));
    // Front-most first; of two windows of one title and no file, the later
    // one is told apart by its number.
    EXPECT_EQ(windowTitles(), QStringList({"Third", "Same", "Same"}));
    EXPECT_EQ(windowEntries(), QStringList({"Third", "Same (2)", "Same"}));
    ASSERT_EQ(windowEntries().size(), 3);
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(WindowsName(i).enabled());
        EXPECT_EQ(WindowsMenu().item(i)->index(), i);
    }

    // Each entry stands for its own window, also when titles are equal.
    const int bAt = int(fw::Window::windows().indexOf(b));
    b->hideWindow();
    EXPECT_TRUE(App()._WindowsName_Action(bAt + 2));
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(a->isVisible());

    // One window fewer: the surplus entry goes from the end.
    a->closeWindow();
    update();
    EXPECT_EQ(WindowsMenu().count(), 4);
    EXPECT_EQ(windowEntries(), windowTitles());
}

TEST_F(AppMenusTest, CloseWindowsKeepsTheStartWindowAndRefusals) {
    closeAll();
    App().mManager = new ManagerWindow;
    new DocWindow(QStringLiteral("Plain"));
    auto* refusing = new DocWindow(QStringLiteral("Unsaved"), true);
    new DocWindow(QStringLiteral("Other"));
    EXPECT_TRUE(App()._WindowsName_Action(0));
    EXPECT_EQ(fw::Window::windows().size(), 2);
    EXPECT_TRUE(fw::Window::windows().contains(App().mManager.data()));
    EXPECT_TRUE(fw::Window::windows().contains(refusing));
}

TEST_F(AppMenusTest, ClosingTheStartWindowHidesItWhileOthersAreOpen) {
    closeAll();
    QPointer<ManagerWindow> manager = new ManagerWindow;
    auto* other = new DocWindow(QStringLiteral("Other"));
    EXPECT_FALSE(manager->closeWindow());
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_TRUE(fw::Window::windows().contains(manager.data()));
    // Listed and brought back like any window.
    update();
    const int at = int(fw::Window::windows().indexOf(manager.data()));
    EXPECT_EQ(WindowsMenu().item(at + 2)->text(), QStringLiteral("Tavrola Manager"));
    App()._WindowsName_Action(at + 2);
    EXPECT_TRUE(manager->isVisible());
    // As the last window it closes.
    other->closeWindow();
    EXPECT_TRUE(manager->closeWindow());
}

TEST_F(AppMenusTest, AHiddenStartWindowComesBackWhenTheLastWindowCloses) {
    closeAll();
    App().mManager = new ManagerWindow;
    auto* other = new DocWindow(QStringLiteral("Other"));
    EXPECT_FALSE(App().mManager->closeWindow());
    ASSERT_TRUE(App().mManager);
    ASSERT_FALSE(App().mManager->isVisible());
    other->closeWindow();
    App().Event_LastWindowClosed();
    ASSERT_TRUE(App().mManager);
    EXPECT_TRUE(App().mManager->isVisible());
    // Execute with no rectangle recorded by a net canvas captures nothing and
    // does not fail.
    EXPECT_TRUE(App()._TextExecute_Action());
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(AppMenusTest, FileCloseClosesOnlyTheFrontWindow) {
    closeAll();
    new DocWindow(QStringLiteral("Back"));
    new DocWindow(QStringLiteral("Front"), true);
    fw::Window* front = fw::Window::windows().first();
    EXPECT_FALSE(App()._FileClose_Action());
    const bool refused = front->title() == QStringLiteral("Front");
    EXPECT_EQ(fw::Window::windows().size(), refused ? 2 : 1);
    EXPECT_EQ(fw::Window::windows().contains(front), refused);
}

// File › Close (Ctrl+W) closes the window it was chosen in, wherever the
// window list has it: a window shown again may stand behind others there.
TEST_F(AppMenusTest, FileCloseClosesTheWindowItWasChosenIn) {
    closeAll();
    auto* chosenIn = new DocWindow(QStringLiteral("Chosen in"));
    auto* other = new DocWindow(QStringLiteral("Other"));
    ASSERT_EQ(fw::Window::windows().first(), other);
    EXPECT_FALSE(fw::MenuBar::choose(FileClose(), chosenIn));
    EXPECT_EQ(fw::Window::windows(), QList<fw::Window*>{other});

    // A window that closed, kept (as a stream keeps its window) and shown
    // again is no longer listed; File › Close chosen in it closes it.
    auto* back = new DocWindow(QStringLiteral("Shown again"));
    back->setAttribute(Qt::WA_DeleteOnClose, false);
    back->closeWindow();
    back->showWindow();
    ASSERT_TRUE(back->isVisible());
    EXPECT_FALSE(fw::MenuBar::choose(FileClose(), back));
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(fw::Window::windows(), QList<fw::Window*>{other});
    delete back;
}

TEST_F(AppMenusTest, PageSetupIsStoredAndAskedForOnlyWhenNeeded) {
    const fw::FolderItem file = App().FPref.child(QStringLiteral("cpagesetup"));
    int dialogsShown = 0;
    bool confirm = true;
    fw::PrintDialogHooks::pageSetup = [&](QPrinter& p) {
        ++dialogsShown;
        p.setPageOrientation(QPageLayout::Landscape);
        return confirm;
    };
    const struct {
        const char* name;
        const char* stored;  // nullptr: no file
    } rows[] = {{"missing", nullptr}, {"not a property list", "paper=A4"}, {"empty", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        App().PageSetupStr.clear();
        if (r.stored)
            write(App().FPref, QStringLiteral("cpagesetup"), QByteArray(r.stored));
        else
            QFile::remove(file.nativePath());
        dialogsShown = 0;
        confirm = false;
        EXPECT_EQ(App().GetPageSetup(false), QString());  // cancelled: nothing to print with
        EXPECT_EQ(dialogsShown, 1);
        EXPECT_EQ(file.exists(), r.stored != nullptr);
        if (r.stored) {
            EXPECT_EQ(read(file), QByteArray(r.stored));
        }
        EXPECT_EQ(App().GetPageSetup(false), QString());  // and asked again
        EXPECT_EQ(dialogsShown, 2);
    }

    // Confirmed: kept in memory and in the file, without a byte-order mark.
    confirm = true;
    const QString setup = App().GetPageSetup(false);
    EXPECT_TRUE(setup.contains(QStringLiteral("<!DOCTYPE plist")));
    EXPECT_EQ(read(file), setup.toUtf8());
    // Later prints use it without a dialog and without reading the file again.
    dialogsShown = 0;
    QFile::remove(file.nativePath());
    EXPECT_EQ(App().GetPageSetup(false), setup);
    EXPECT_EQ(dialogsShown, 0);
    // A new run reads it back from the file.
    write(App().FPref, QStringLiteral("cpagesetup"), setup.toUtf8());
    App().PageSetupStr.clear();
    EXPECT_EQ(App().GetPageSetup(false), setup);
    EXPECT_EQ(dialogsShown, 0);
    // Page Setup always asks, starting from the stored setup.
    fw::PrintDialogHooks::pageSetup = [&](QPrinter& p) {
        ++dialogsShown;
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        return false;
    };
    EXPECT_TRUE(App()._FilePageSetup_Action());
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(App().PageSetupStr, setup);
}

TEST_F(AppMenusTest, NewWindowsThroughTheOpenersOrTheirOwn) {
    EXPECT_TRUE(App()._NewText_Action());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Text);
    EXPECT_EQ(opened[0].text, QString());
    EXPECT_TRUE(opened[0].file.isNull());

    // Without a registered script opener: the application's own empty script window.
    Openers::Register(OpenerKind::Script, nullptr);
    closeAll();
    EXPECT_TRUE(App()._NewScript_Action());
    EXPECT_TRUE(dialogs.isEmpty());
    ASSERT_EQ(fw::Window::windows().size(), 1);
    auto* script = dynamic_cast<FSWindow*>(fw::Window::windows().first());
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->isVisible());
    EXPECT_EQ(script->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(script->ftc()->itsText(), QString());
    // With one, through it.
    record(OpenerKind::Script);
    EXPECT_TRUE(App()._NewScript_Action());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].kind, OpenerKind::Script);

    // The start window's commands need the start window.
    App().mManager = nullptr;
    EXPECT_THROW(App()._NewGrid_Action(), fw::NilObjectException);
}

TEST_F(AppMenusTest, ChoosingAnItemReachesTheApplication) {
    // The open dialog, cancelled by the recorder's empty path.
    EXPECT_TRUE(fw::MenuBar::choose(FileOpen(), nullptr));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::OpenFile);
    EXPECT_TRUE(opened.isEmpty());
    // An item the application does not serve is not handled.
    EXPECT_FALSE(fw::MenuBar::choose(FileSave(), nullptr));
}

TEST_F(AppMenusTest, DeveloperCommandsAnswerItemsOfTheirName) {
    const struct {
        const char* item;
        bool handled;
        const char* inLog;
    } rows[] = {{"DebugMemUsage", true, "\t"}, {"DebugRecord", true, nullptr}, {"DebugZ", false, nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        GeneralU::CloseLog();
        fw::MenuItem item(QString::fromLatin1(r.item));
        EXPECT_EQ(fw::MenuBar::dispatch(item, nullptr), r.handled);
        if (r.inLog) {
            EXPECT_TRUE(GeneralU::Log().Text().contains(QString::fromLatin1(r.inLog)));
        }
    }
}

} // namespace
