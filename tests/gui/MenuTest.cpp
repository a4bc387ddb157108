/*
 * Exercises the menu model through the chain that answers for an item: the focused control, then
 * the window, then the application. The fixture rebuilds the shared model for each test and shows
 * a window whose canvas has the focus, so the chain starts at a known control. Handlers write to
 * the window's log, and the tests compare its order to see who was asked and who was not. Two
 * tests at the end need no window: one checks shortcut text, the other pop-up menus answered
 * through test hooks.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace {

// A window with a focusable canvas; records which handler ran.
class EditWindow : public fw::Window {
public:
    EditWindow() : fw::Window(fw::WindowKind::Document, 300, 200) {
        canvas = add<fw::Canvas>(QStringLiteral("Pane"), 0, 0, 300, 200);
        canvas->setAcceptFocus(true);
        // The two handlers differ in shape: this one takes no index, the next receives the index
        // of the chosen item.
        addMenuHandler(QStringLiteral("EditCopy"), &EditWindow::EditCopy);
        addMenuHandler(QStringLiteral("WindowItem"), &EditWindow::WindowItem);
    }
    bool EditCopy() {
        log << QStringLiteral("window copy");
        // Logs even when it declines. Returning false passes the item on to the application's
        // handlers.
        return windowHandles;
    }
    bool WindowItem(int index) {
        log << QStringLiteral("window item %1").arg(index);
        return true;
    }
    // Copy is the one item the window enables. Its own window items have a handler but stay
    // disabled after an update.
    void Event_EnableMenuItems() override {
        log << QStringLiteral("window enable");
        if (auto* m = fw::MenuBar::model().find(QStringLiteral("EditCopy")))
            m->setEnabled(true);
    }
    fw::Canvas* canvas;
    QStringList log;
    bool windowHandles = true;
};

// The hooks member outlives SetUp and TearDown, since the fixture object is built before the one
// and destroyed after the other.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::MenuItem& bar = fw::MenuBar::model();
        // The model is shared by the whole process, so whatever is left in it goes before the
        // menus are built.
        bar.removeAll();
        fw::MenuItem* edit = bar.append(QStringLiteral("EditMenu"), QStringLiteral("Edit"));
        edit->append(QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
        edit->append(QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"));
        edit->append(QStringLiteral("Sep"), QStringLiteral("-"));
        fw::MenuItem* about = edit->append(QStringLiteral("HelpAbout"), QStringLiteral("About"));
        about->setAutoEnabled(true);
        fw::MenuItem* windows = bar.append(QStringLiteral("WindowsMenu"), QStringLiteral("Windows"));
        // All three items share one name, so only the index 0 to 2 tells them apart, both in a
        // lookup and in the handler.
        for (int i = 0; i < 3; ++i)
            windows->append(QStringLiteral("WindowItem"), QStringLiteral("Window %1").arg(i))->setIndex(i);
        fw::MenuBar::removeAppMenuHandlers();
        window = new EditWindow;
        window->showWindow();
        window->canvas->setFocus();
    }
    void TearDown() override {
        delete window;
        // Handlers added by a test capture its locals by reference, so none may remain once the
        // test has ended.
        fw::MenuBar::removeAppMenuHandlers();
        fw::MenuBar::model().removeAll();
    }
    // The name must be in the model: find gives null for an unknown one, and the result is
    // dereferenced unchecked.
    fw::MenuItem& item(const char* name, int index = -1) { return *fw::MenuBar::model().find(QString::fromLatin1(name), index); }

    EditWindow* window = nullptr;
    fw::TestHooks::Scope hooks;
};

TEST_F(MenuTest, DispatchAsksTheFocusedControlThenTheWindowThenTheApplication) {
    QStringList& log = window->log;
    window->canvas->addMenuHandler(QStringLiteral("EditCopy"), [&](int) { log << QStringLiteral("control copy"); return false; });
    fw::MenuBar::addAppMenuHandler(QStringLiteral("EditCopy"), [&](int) { log << QStringLiteral("app copy"); return true; });
    ASSERT_EQ(window->focusControl(), window->canvas);

    EXPECT_TRUE(fw::MenuBar::dispatch(item("EditCopy"), window));
    // The control returned false, so the window was asked. The window returned true, which ends
    // the chain before "app copy".
    EXPECT_EQ(log, (QStringList{QStringLiteral("control copy"), QStringLiteral("window copy")}));

    log.clear();
    window->windowHandles = false;   // the window declines: the application gets it
    EXPECT_TRUE(fw::MenuBar::dispatch(item("EditCopy"), window));
    EXPECT_EQ(log, (QStringList{QStringLiteral("control copy"), QStringLiteral("window copy"), QStringLiteral("app copy")}));

    EXPECT_FALSE(fw::MenuBar::dispatch(item("EditPaste"), window));   // nobody handles it
}

TEST_F(MenuTest, AnIndexedSetSendsTheItemsIndexToOneHandler) {
    EXPECT_TRUE(fw::MenuBar::dispatch(item("WindowItem", 2), window));
    EXPECT_EQ(window->log.last(), QStringLiteral("window item 2"));
}

TEST_F(MenuTest, EnablingStartsFromAutoEnabledAndRunsTheChain) {
    QStringList& log = window->log;
    // Items somebody answers for: only those can stay enabled.
    window->canvas->addMenuHandler(QStringLiteral("EditPaste"), [](int) { return true; });
    fw::MenuBar::addAppMenuHandler(QStringLiteral("HelpAbout"), [](int) { return true; });
    window->canvas->EnableMenuItems.bind([&] {
        log << QStringLiteral("control enable");
        item("EditPaste").setEnabled(true);
    });
    fw::MenuBar::setAppEnableMenuItems([&] { log << QStringLiteral("app enable"); });
    // Both states are set opposite to, or independent of, what the chain decides: Paste starts off
    // and must come back through the control's hook.
    item("EditPaste").setEnabled(false);
    item("EditCopy").setEnabled(true);

    fw::MenuBar::updateEnabling(window);
    EXPECT_EQ(log, (QStringList{QStringLiteral("control enable"), QStringLiteral("window enable"), QStringLiteral("app enable")}));
    EXPECT_TRUE(item("EditPaste").enabled());
    EXPECT_TRUE(item("EditCopy").enabled());
    EXPECT_TRUE(item("HelpAbout").enabled());        // auto-enabled
    // The window does have a handler for it, but a handler alone enables nothing.
    EXPECT_FALSE(item("WindowItem", 0).enabled());   // nobody enabled it

    // The canvas still handles Paste, so only the missing enable hook can account for the change.
    window->canvas->EnableMenuItems.unbind();
    fw::MenuBar::updateEnabling(window);
    EXPECT_FALSE(item("EditPaste").enabled());       // enabling is fresh at every update
}

TEST_F(MenuTest, ChoosingRunsTheChainFirstAndSkipsADisabledItem) {
    // Stale state says enabled, but no handler of the chain enables Paste.
    item("EditPaste").setEnabled(true);
    bool pasted = false;
    // The assignment both records the call and returns true, so a wrongly dispatched Paste would
    // show in both expectations below.
    fw::MenuBar::addAppMenuHandler(QStringLiteral("EditPaste"), [&](int) { return pasted = true; });
    EXPECT_FALSE(fw::MenuBar::choose(item("EditPaste"), window));
    EXPECT_FALSE(pasted);
    EXPECT_TRUE(fw::MenuBar::choose(item("EditCopy"), window));
}

TEST_F(MenuTest, AShortcutRunsTheChainAndDispatches) {
    // Qt delivers a shortcut only when its window is active, which showing the window does not
    // guarantee.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->canvas, Qt::Key_C, Qt::ControlModifier);
    // Must hold before last() is read, which needs a non-empty list. With "window copy" last,
    // enabling is shown to have run before the dispatch.
    ASSERT_TRUE(window->log.contains(QStringLiteral("window enable")));
    EXPECT_EQ(window->log.last(), QStringLiteral("window copy"));
}

TEST_F(MenuTest, TheMenuBarIsRenderedFromTheModel) {
    QMenuBar* bar = window->qtMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Edit"));   // with its Alt mnemonic
    QMenu* edit = bar->actions()[0]->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->actions().size(), 4);
    // The caption "-" makes the separator, and it counts among the four actions: Copy, Paste,
    // separator, About.
    EXPECT_TRUE(edit->actions()[2]->isSeparator());
    EXPECT_EQ(edit->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
}

TEST(MenuItemTest, ShortcutTextsMapToQt) {
    struct Row {
        const char* name;
        const char* system;
        const char* qt;
    };
    // Modifiers are translated in place, keeping their order: "Option+Cmd+S" gives "Alt+Ctrl+S".
    // In "Cmd++" the first plus separates and the second is the key, so it must survive as
    // "Ctrl++".
    const Row rows[] = {
        {"command", "Cmd+Z", "Ctrl+Z"},
        {"command shift", "Cmd+Shift+Z", "Ctrl+Shift+Z"},
        {"option", "Option+Cmd+S", "Alt+Ctrl+S"},
        {"control is meta", "Control+K", "Meta+K"},
        {"plus key", "Cmd++", "Ctrl++"},
        {"function key", "F5", "F5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::MenuItem::qtShortcutText(QString::fromLatin1(row.system)), QString::fromLatin1(row.qt));
    }
}

TEST(PopUpTest, TheTestHookChoosesAnItemOrNothing) {
    fw::TestHooks::Scope hooks;
    fw::MenuItem base(QStringLiteral("Base"));
    base.append(QStringLiteral("Cut"));
    fw::MenuItem* sub = base.append(QStringLiteral("Align"));
    fw::MenuItem* left = sub->append(QStringLiteral("AlignLeft"));
    // Answers are used up in the order given. The first names an item inside a submenu, so the
    // search goes below the top level; the second chooses nothing and gives null.
    fw::TestHooks::answerPopUp(QStringLiteral("AlignLeft"));
    fw::TestHooks::answerPopUp(QString());
    EXPECT_EQ(fw::MenuBar::popUp(base, QPoint()), left);
    EXPECT_EQ(fw::MenuBar::popUp(base, QPoint()), nullptr);
    EXPECT_THROW(fw::MenuBar::popUp(base, QPoint()), fw::RuntimeException);   // no answer left: never blocks
}

} // namespace
