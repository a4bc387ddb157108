// The keyboard's ways through the choices and bars as a screen reader
// follows them: Ctrl+Tab and Ctrl+Shift+Tab walk the net Styles window's
// row of pages, read as page tabs; F8 and the arrows move a split bar, whose
// place a reader reads through a value interface and hears change.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QToolButton>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/SegmentedControl.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"
#include "util/ui/MenuCombo.h"
#include "support/AssistiveClient.h"
#include "support/ReaderActions.h"
#include "support/Soon.h"

namespace {

using namespace tv;

using tvtest::readerFace;

class ChoicesKeysReadAloud : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        App().mManager = new ManagerWindow;
    }
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
};

TEST_F(ChoicesKeysReadAloud, CtrlTabWalksTheStylesWindowsPageTabs) {
    auto* net = new MapWindow;
    net->showWindow();
    auto* styles = new MapStylesDialog(&net->itsMapCanvas());
    activate(styles);
    const QList<QToolButton*> tabs = styles->SCItem->findChildren<QToolButton*>();
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(readerFace(styles->SCItem)->role(), QAccessible::PageTabList);
    tabs[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tabs[0]);
    const struct {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    } steps[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 2},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 3},
        {"Ctrl+Tab round the row", Qt::Key_Tab, Qt::ControlModifier, 0},
        {"Ctrl+Shift+Tab round the row", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.keys);
        press(s.key, s.mods);
        EXPECT_EQ(styles->PPItem->value(), s.page);
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* tab = readerFace(tabs[i]);
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(bool(tab->state().selected), i == s.page) << i;
            EXPECT_FALSE(tab->state().checkable);
        }
    }
    // From a field of a page, too.
    QTest::mouseClick(tabs[1], Qt::LeftButton, {}, tabs[1]->rect().center());
    ASSERT_EQ(styles->PPItem->value(), 1);
    styles->NodesCombo->focusTarget()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), styles->NodesCombo->focusTarget());
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(styles->PPItem->value(), 2);
}

// Tab and Shift+Tab come to the row of pages at the tab of the page that
// shows, whichever way the page was chosen (Ctrl+Tab from a field leaves
// the focus off the row), and a screen reader hears that tab selected; the
// row is named after none of its pages; Tab from it goes on to the page.
TEST_F(ChoicesKeysReadAloud, TabComesToTheStylesRowAtTheShownPagesTab) {
    auto* net = new MapWindow;
    net->showWindow();
    auto* styles = new MapStylesDialog(&net->itsMapCanvas());
    styles->Setup(-1);
    activate(styles);
    styles->focusFirstField();
    const QList<QToolButton*> tabs = styles->SCItem->findChildren<QToolButton*>();
    ASSERT_EQ(tabs.size(), 4);
    const QAccessibleInterface* row = readerFace(styles->SCItem);
    for (QToolButton* tab : tabs)
        EXPECT_NE(row->text(QAccessible::Name), tab->text());
    // Each page's first field, which the row stands before.
    fw::Control* firsts[] = {styles->CopyStyles, styles->NodesCombo, styles->LinksCombo, styles->MarksCombo};
    const auto atRow = [&](int page) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, tabs[page]);
        if (focus != tabs[page])
            return;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QAccessibleInterface* tab = readerFace(tabs[i]);
            EXPECT_EQ(bool(tab->state().selected), i == page);
            EXPECT_EQ(bool(tab->state().focused), i == page);
        }
    };
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    } steps[] = {
        {"Ctrl+Tab to the Node page", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PageDown to the Link page", Qt::Key_PageDown, Qt::ControlModifier, 2},
        {"Ctrl+Shift+Tab back to the Node page", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {"Ctrl+PageUp to the Net page", Qt::Key_PageUp, Qt::ControlModifier, 0},
        {"Ctrl+PageUp round to the State page", Qt::Key_PageUp, Qt::ControlModifier, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        firsts[styles->PPItem->value()]->focusTarget()->setFocus(Qt::TabFocusReason);
        press(s.key, s.mods);
        ASSERT_EQ(styles->PPItem->value(), s.page);
        // From the page's first field back to the row, and on again.
        firsts[s.page]->focusTarget()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        atRow(s.page);
        press(Qt::Key_Tab);
        EXPECT_EQ(fw::Control::fromWidget(QApplication::focusWidget()), firsts[s.page]);
        // Round the whole window by Tab: the row once, at the shown tab.
        for (int i = 0; i < 80 && fw::Control::fromWidget(QApplication::focusWidget()) != styles->SCItem; ++i)
            press(Qt::Key_Tab);
        atRow(s.page);
        // The arrows still go from tab to tab, choosing as they go.
        const bool last = s.page == 3;
        press(last ? Qt::Key_Left : Qt::Key_Right);
        const int next = last ? 2 : s.page + 1;
        EXPECT_EQ(QApplication::focusWidget(), tabs[next]);
        EXPECT_EQ(styles->PPItem->value(), next);
        press(last ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(styles->PPItem->value(), s.page);
    }
}

// A bar's place is read as a number (pixels in its window, as a desktop's
// split panes say theirs), and each move by a key is told; a key that
// moves nothing tells nothing.
TEST_F(ChoicesKeysReadAloud, ASplitBarsPlaceIsAValueAndItsMovesAreTold) {
    EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewDocument")), nullptr));
    auto* window = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(window, nullptr);
    activate(window);
    QTest::mouseClick(window->ftc(), Qt::LeftButton, {}, QPoint(5, 5));
    fw::Rectangle* bar = window->Splitter();
    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QAccessibleInterface* face = readerFace(bar);
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    const double top = value->currentValue().toDouble();
    EXPECT_EQ(face->text(QAccessible::Value), QString::number(top));
    EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_GE(value->maximumValue().toDouble(), top);
    EXPECT_GT(value->minimumStepSize().toDouble(), 0.0);

    tvtest::AssistiveClient reader;
    press(Qt::Key_Down);
    EXPECT_EQ(reader.count(QAccessible::ValueChanged, bar), 1);
    const double lower = value->currentValue().toDouble();
    EXPECT_GT(lower, top);
    EXPECT_EQ(face->text(QAccessible::Value), QString::number(lower));
    press(Qt::Key_Up);
    EXPECT_EQ(reader.count(QAccessible::ValueChanged, bar), 2);
    EXPECT_EQ(value->currentValue().toDouble(), top);
    // At the top already: nothing moves, nothing is told.
    while (window->getFTCtop() > 0)
        press(Qt::Key_Up);
    reader.clear();
    press(Qt::Key_Up);
    EXPECT_EQ(reader.count(QAccessible::ValueChanged, bar), 0);
    // The reader's own Increase moves it and tells it as the key does.
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_SOON_EQ(reader.count(QAccessible::ValueChanged, bar), 1);
}

} // namespace
