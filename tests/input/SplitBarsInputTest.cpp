// The bars a drag moves between the parts of a window, reached by the
// keyboard as the user reaches them: F8 brings the keyboard to the window's
// bar, the arrows move it as a drag does (to the next level where the window
// has levels), Escape gives the keyboard back; and a screen reader reads
// each as a splitter with its place and moves it by Increase and Decrease.
// Before, only a drag with the mouse moved them.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Rectangle.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/Splitter.h"

namespace {

using namespace tv;

class SplitBarsInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        App().mManager = new ManagerWindow;
    }
    static fw::Window* made(const char* item) {
        EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), nullptr));
        fw::Window* w = fw::Window::windows().value(0);
        if (w)
            activate(w);
        return w;
    }
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
    static QAccessibleInterface* reader(QWidget* bar) { return QAccessible::queryAccessibleInterface(bar); }
};

// The document window's bar over its text: F8 from the text, Down opens the
// style area and then the style editor, each a level the drag snaps to, Up
// closes them again, Escape goes back to the text.
TEST_F(SplitBarsInputTest, TheDocumentWindowsBarMovesByTheKeysFromLevelToLevel) {
    auto* window = dynamic_cast<FWindow*>(made("NewDocument"));
    ASSERT_NE(window, nullptr);
    FPane* pane = window->ftc();
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), pane);
    fw::Rectangle* bar = window->Splitter();
    const QColor black = bar->fillColor();

    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->fillColor(), bar->palette().color(QPalette::Highlight)) << "the bar shows it has the keyboard";
    const struct {
        Qt::Key key;
        int top;   // of the text, as the drag's levels put it
    } steps[] = {{Qt::Key_Down, 100}, {Qt::Key_Down, 246}, {Qt::Key_Up, 100}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.top);
        press(s.key);
        EXPECT_EQ(window->getFTCtop(), s.top);
        EXPECT_EQ(QApplication::focusWidget(), bar);
    }
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), pane);
    EXPECT_EQ(bar->fillColor(), black);

    QAccessibleInterface* face = reader(bar);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Splitter);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Text styling splitter"));
    ASSERT_TRUE(face->actionInterface());
    EXPECT_EQ(face->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()}));
    const QString before = face->text(QAccessible::Value);
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QApplication::processEvents();
    EXPECT_EQ(window->getFTCtop(), 100);
    EXPECT_NE(face->text(QAccessible::Value), before);
    face->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QApplication::processEvents();
    EXPECT_EQ(window->getFTCtop(), 0);
    EXPECT_EQ(face->text(QAccessible::Value), before);

    // A second document window's F8 goes to its own bar, and its keys move
    // its own style area only.
    auto* second = dynamic_cast<FWindow*>(made("NewDocument"));
    ASSERT_TRUE(second && second != window);
    QTest::mouseClick(second->ftc(), Qt::LeftButton, {}, QPoint(5, 5));
    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), second->Splitter());
    press(Qt::Key_Down);
    EXPECT_EQ(second->getFTCtop(), 100);
    EXPECT_EQ(window->getFTCtop(), 0);
}

// The net window's bar over its canvas goes a level of the editors at a key.
TEST_F(SplitBarsInputTest, TheNetWindowsBarGoesALevelAKey) {
    auto* window = dynamic_cast<MapWindow*>(made("NewMap"));
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(&window->itsMapCanvas(), Qt::LeftButton, {}, QPoint(200, 200));
    QWidget* was = QApplication::focusWidget();
    ASSERT_TRUE(was);
    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), window->Splitter());
    while (window->SplitPositionGet() > 0) {
        const int level = window->SplitPositionGet();
        press(Qt::Key_Up);
        ASSERT_EQ(window->SplitPositionGet(), level - 1);
    }
    press(Qt::Key_Up);
    EXPECT_EQ(window->SplitPositionGet(), 0) << "no level above the first";
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        press(Qt::Key_Down);
        EXPECT_EQ(window->SplitPositionGet(), level);
        EXPECT_EQ(window->itsMapCanvas().top(), window->Splitter()->top());
    }
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), was);
    QAccessibleInterface* face = reader(window->Splitter());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Splitter);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Node editor splitter"));
}

// The start window's bar over the server log: F8 from the log, Down shows
// the next band of settings above the log as a drag down does (the log
// settings, the debug logging, then the other names of the computer), Up
// hides them again, Escape goes back to the log.
TEST_F(SplitBarsInputTest, TheServerLogsBarShowsAndHidesTheBandsAbove) {
    ManagerWindow* manager = App().mManager;
    manager->showWindow();
    activate(manager);
    QTest::mouseClick(manager->Pane[1], Qt::LeftButton, {}, manager->Pane[1]->rect().center());
    ManagerWindow::ServerPage& s = manager->server();
    QWidget* log = s.HTTPLog->qt()->viewport();
    QTest::mouseClick(log, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* was = QApplication::focusWidget();
    ASSERT_TRUE(was);
    const int first = s.HTTPLog->top();
    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), s.Splitter);
    const struct {
        Qt::Key key;
        bool logShown, debugShown, namesShown;
    } steps[] = {{Qt::Key_Down, true, false, false}, {Qt::Key_Down, true, true, false},
                 {Qt::Key_Down, true, true, true},   {Qt::Key_Down, true, true, true},
                 {Qt::Key_Up, true, true, false},    {Qt::Key_Up, true, false, false},
                 {Qt::Key_Up, false, false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(int(&step - steps));
        press(step.key);
        EXPECT_EQ(!s.Panel2->isHidden(), step.logShown);
        EXPECT_EQ(!s.Panel3->isHidden(), step.debugShown);
        EXPECT_EQ(!s.Panel4->isHidden(), step.namesShown);
        fw::Canvas* lowest = step.namesShown ? s.Panel4 : step.debugShown ? s.Panel3 : step.logShown ? s.Panel2 : nullptr;
        EXPECT_EQ(s.HTTPLog->top(), lowest ? lowest->top() + lowest->height() : first);
        EXPECT_EQ(QApplication::focusWidget(), s.Splitter);
    }
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), was);
    QAccessibleInterface* face = reader(s.Splitter);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Splitter);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Server log splitter"));
}

// A splitter bar between two panes (the mail tool's) moves sideways a step
// at an arrow, a pixel with Shift, its neighbours following as in a drag;
// a second F8 goes to the window's next bar, and Escape back to where the
// keyboard was before the first.
TEST_F(SplitBarsInputTest, ASplitterBarMovesSidewaysAndF8GoesRoundTheBars) {
    auto* window = new fw::Window(fw::WindowKind::Document, 600, 400);
    auto* first = window->add<tv::Splitter>(QStringLiteral("Bar"), 200, 50, 6, 300);
    first->Minimum = 100;
    first->Maximum = 150;
    auto* left = window->add<fw::Canvas>(QStringLiteral("L"), 10, 50, 190, 300);
    auto* right = window->add<fw::Canvas>(QStringLiteral("R"), 206, 60, 300, 290);
    auto* second = window->add<tv::Splitter>(QStringLiteral("Low"), 10, 370, 500, 6);
    activate(window);
    right->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), right);

    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), first);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int left;   // the bar's
    } steps[] = {{Qt::Key_Right, {}, 210}, {Qt::Key_Right, Qt::ShiftModifier, 211}, {Qt::Key_Left, {}, 201},
                 {Qt::Key_Down, {}, 201}};   // not along its way: nothing moves
    for (const auto& s : steps) {
        SCOPED_TRACE(s.left);
        press(s.key, s.mods);
        EXPECT_EQ(first->left(), s.left);
        EXPECT_EQ(left->width(), s.left - 10) << "the pane at its left follows";
        EXPECT_EQ(right->left(), s.left + 6) << "the pane at its right follows";
    }
    press(Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), second);
    press(Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), first) << "round to the first";
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), right);
    delete window;
}

} // namespace
