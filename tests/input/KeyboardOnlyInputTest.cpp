// The keyboard alone, as a user without a mouse meets the program: every
// key goes to the control that has the focus at that moment. Tab and
// Shift+Tab reach the start window's buttons, the grid window's page tabs,
// fields, buttons and lists; Space presses a focused button; Ctrl+Tab and
// Ctrl+PageDown go from page to page; the arrows and digits rate; Ctrl+S
// saves. A grid is made, named, rated, analysed and saved that way.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeView>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "support/FocusKeys.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

class KeyboardOnlyInputTest : public tvtest::InputFixture {
protected:
    // The widget with the focus, which must be in `window`.
    static QWidget* focused(const QWidget* window) {
        QWidget* f = QApplication::focusWidget();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(f && f->window() == window);
        return f;
    }
    // Tab (Shift+Tab backwards), as often as it takes, to the target: false
    // when a whole round of the window's controls never reached it.
    static bool tabTo(const QWidget* window, const QWidget* target, bool backwards = false) {
        for (int step = 0; step < 120; ++step) {
            QWidget* f = QApplication::focusWidget();
            if (f == target)
                return true;
            if (!f || f->window() != window)
                return false;
            if (backwards)
                QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(f, Qt::Key_Tab);
        }
        return false;
    }
    // A key with modifiers to the control with the focus.
    static void key(const QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* f = focused(window);
        if (f)
            QTest::keyClick(f, k, modifiers);
    }
    // Types into the cell editor the list opens, over its selected text, and
    // ends with `end` (Tab: on to the next cell).
    static bool typeInCell(fw::ListBox* list, const QString& text, Qt::Key end) {
        if (!QTest::qWaitFor([list] { return list->activeCell() && list->activeCell()->hasFocus(); }))
            return false;
        QTest::keyClicks(list->activeCell(), text);
        QTest::keyClick(list->activeCell(), end);
        return true;
    }
};

TEST_F(KeyboardOnlyInputTest, AGridIsMadeNamedRatedAnalysedAndSavedByKeysAlone) {
    MapWindow::Install();   // as at start-up: analysis nets open in net windows
    auto* manager = new ManagerWindow;
    activate(manager);
    // The start window: its New grid button is reached with Tab and pressed with Space.
    ASSERT_TRUE(tabTo(manager, manager->GridBut[0]));
    key(manager, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([] { return GridWindow::OpenWindows().size() == 1; }));
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    fw::Window* w = gw->window();
    activate(w);
    const fw::Ref<Grid> grid = gw->Document();

    // Named on the Options page.
    ASSERT_EQ(gw->EditPanel->value(), 0);
    ASSERT_TRUE(tabTo(w, gw->SName->focusTarget()));
    QTest::keyClicks(focused(w), QStringLiteral("Study"));
    key(w, Qt::Key_Return);
    EXPECT_EQ(grid->Data(QStringLiteral("Name")).toString(), QStringLiteral("Study"));

    // Two elements: Ctrl+Tab to the Elements page, Add with Space, a name typed.
    key(w, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(gw->EditPanel->value(), 1);
    for (const char* name : {"Self", "Friend"}) {
        ASSERT_TRUE(tabTo(w, gw->EAdder));
        key(w, Qt::Key_Space);
        ASSERT_TRUE(typeInCell(gw->LElements, QString::fromLatin1(name), Qt::Key_Return));
    }
    ASSERT_EQ(grid->Elements->Count(), 2);
    EXPECT_EQ(grid->Elements->GetElement(1)->name, QStringLiteral("Friend"));

    // A construct: Ctrl+PageDown to the Constructs page, Add, both poles.
    key(w, Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(gw->EditPanel->value(), 2);
    ASSERT_TRUE(tabTo(w, gw->CAdder));
    key(w, Qt::Key_Space);
    ASSERT_TRUE(typeInCell(gw->LConstructs, QStringLiteral("warm"), Qt::Key_Tab));
    ASSERT_TRUE(typeInCell(gw->LConstructs, QStringLiteral("cold"), Qt::Key_Return));
    ASSERT_EQ(grid->Constructs->Count(), 1);

    // Rated: back to the Elements page, Show › Value ticked with Space,
    // Shift+Tab to the list, Down and a digit.
    key(w, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(gw->EditPanel->value(), 1);
    ASSERT_TRUE(tabTo(w, gw->ShowValE->focusTarget()));
    if (!gw->ShowValE->value())
        key(w, Qt::Key_Space);
    ASSERT_TRUE(gw->ShowValE->value());
    ASSERT_TRUE(tabTo(w, gw->LElements->focusTarget(), true));
    for (const char* rating : {"2", "4"}) {
        key(w, Qt::Key_Down);
        tvtest::typeWhereTheFocusIs(w, rating);
    }
    const auto construct = grid->Constructs->GetConstruct(0);
    EXPECT_EQ(construct->GetValStr(0, true), QStringLiteral("2"));
    EXPECT_EQ(construct->GetValStr(1, true), QStringLiteral("4"));

    // Analysed: Tab to the Display button, Space.
    KClick* display = nullptr;
    for (KClick* b : gw->AKC)
        if (b->GetLabel() == QLatin1String("Display"))
            display = b;
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(tabTo(w, display));
    const QList<fw::Window*> before = fw::Window::windows();
    key(w, Qt::Key_Space);
    QApplication::processEvents();
    QStringList opened;
    for (fw::Window* other : fw::Window::windows())
        if (!before.contains(other))
            opened << other->title();
    EXPECT_TRUE(opened.join(QLatin1Char('|')).contains(QStringLiteral("Display"))) << opened.join(" | ").toStdString();
    activate(w);

    // Saved with Ctrl+S, the chooser answered with a name.
    const QString path = pathOf(QStringLiteral("study.tgrid"));
    chooseFile(path);
    gw->LElements->focusTarget()->setFocus();
    key(w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }));
    EXPECT_FALSE(gw->Changed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    for (const char* part : {"Study", "Self", "Friend", "warm", "cold"})
        EXPECT_TRUE(saved.contains(QLatin1String(part))) << part;
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the one before, round the row and past a tab that cannot
// be chosen, in the grid, collection and start windows alike; a focused
// tab is chosen with Space.
TEST_F(KeyboardOnlyInputTest, CtrlTabGoesFromPageToPage) {
    const auto pages = [](fw::Window* w, fw::PagePanel* panel, QList<int> expected) {
        activate(w);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int step;
        } keys[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                    {Qt::Key_PageDown, Qt::ControlModifier, 1},
                    {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                    {Qt::Key_PageUp, Qt::ControlModifier, -1}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.key);
            int at = int(expected.indexOf(panel->value()));
            ASSERT_GE(at, 0);
            for (int n = 0; n < int(expected.size()) + 1; ++n) {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
                QTest::keyClick(target, k.key, k.modifiers);
                at = (at + k.step + int(expected.size())) % int(expected.size());
                ASSERT_EQ(panel->value(), expected[at]);
            }
        }
    };
    {
        SCOPED_TRACE("grid");
        const fw::Ref<GridWindow> gw = GridWindow::New(Grid::New());
        gw->Show();
        pages(gw->window(), gw->EditPanel, {0, 1, 2, 3, 4, 5});
        // A tab with the focus is chosen with Space, and keeps the focus
        // when Ctrl+Tab moves on.
        gw->Pane[3]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(gw->Pane[3], Qt::Key_Space);
        EXPECT_EQ(gw->EditPanel->value(), 3);
        QTest::keyClick(gw->Pane[3], Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(gw->EditPanel->value(), 4);
        EXPECT_EQ(QApplication::focusWidget(), gw->Pane[4]);
        gw->Close();
    }
    {
        SCOPED_TRACE("collection, its pages that cannot be chosen yet skipped");
        auto* c = new GridsWindow;
        c->AddGrid(Grid::New(), -1, QStringLiteral("1"));
        c->showWindow();
        QList<int> open;
        for (int i = 0; i < 6; ++i)
            if (!c->Pane[i]->isHidden() && c->Pane[i]->isEnabled())
                open << i;
        ASSERT_EQ(open, (QList<int>{0, 1, 3, 4, 5}));
        pages(c, c->EditPanel, open);
        delete c;
    }
    {
        SCOPED_TRACE("start");
        auto* manager = new ManagerWindow;
        pages(manager, manager->EditPanel, {0, 1});
        delete manager;
    }
}

// Add, a name typed and Return: the focus is back on Add, so that Space adds
// the next one at once, on the Elements and on the Constructs page alike.
// A rename by a click and Return leaves the focus in the list.
TEST_F(KeyboardOnlyInputTest, AfterAddAndReturnTheNextAddIsOneSpaceAway) {
    const struct Row {
        const char* name;
        int page;
        KClick* GridWindow::*adder;
        fw::ListBox* GridWindow::*list;
    } rows[] = {
        {"elements", 1, &GridWindow::EAdder, &GridWindow::LElements},
        {"constructs", 2, &GridWindow::CAdder, &GridWindow::LConstructs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Ref<GridWindow> gw = GridWindow::New(Grid::New());
        fw::Window* w = gw->window();
        activate(w);
        KClick* adder = gw.get()->*row.adder;
        fw::ListBox* list = gw.get()->*row.list;
        for (int n = 0; n < row.page; ++n)
            key(w, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(gw->EditPanel->value(), row.page);
        ASSERT_TRUE(tabTo(w, adder));
        for (const char* name : {"first", "second"}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(QApplication::focusWidget(), adder);
            key(w, Qt::Key_Space);
            ASSERT_TRUE(typeInCell(list, QString::fromLatin1(name), Qt::Key_Return));
            EXPECT_EQ(list->activeCell(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), adder);
        }
        ASSERT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->cell(1, 1), QStringLiteral("second"));
        // A later rename of the same row is no Add: Return leaves the list focused.
        QWidget* cells = list->view()->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, {}, cells->mapFrom(list, list->cellRect(1, 1).center()));
        ASSERT_TRUE(typeInCell(list, QStringLiteral("renamed"), Qt::Key_Return));
        EXPECT_EQ(list->cell(1, 1), QStringLiteral("renamed"));
        EXPECT_EQ(QApplication::focusWidget(), list->focusTarget());
        gw->Close();
    }
}

// Ctrl+Tab and Ctrl+PageDown (Ctrl+Shift+Tab and Ctrl+PageUp backwards) take
// the focus along to the page they show, from a field of a page as from a
// page tab: it lands on that page or its tab, never on another tab, so that
// Space keeps the page shown. The page's field had handed the focus on to
// the first tab as its page hid.
TEST_F(KeyboardOnlyInputTest, TheFocusGoesWithThePageCtrlTabShows) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                {Qt::Key_PageDown, Qt::ControlModifier, 1},
                {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                {Qt::Key_PageUp, Qt::ControlModifier, -1}};
    const char* const text = tvtest::kStudyGrid;
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        App().OpenFile(write(QStringLiteral("study.txt"), text));
        const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
        fw::Window* w = gw->window();
        activate(w);
        ASSERT_EQ(gw->EditPanel->value(), 0);
        ASSERT_TRUE(tabTo(w, gw->SName->focusTarget()));
        const int count = int(gw->Pane.size());
        int at = 0;
        // Round the row twice: once from the field or list each page
        // focuses, once from its tab.
        for (int n = 0; n < 2 * count; ++n) {
            const bool fromTab = n >= count;
            SCOPED_TRACE(fromTab ? "from the tab" : "from the page");
            if (fromTab) {
                ASSERT_TRUE(tabTo(w, gw->Pane[at]));
            }
            key(w, k.key, k.modifiers);
            at = (at + k.step + count) % count;
            SCOPED_TRACE(at);
            ASSERT_EQ(gw->EditPanel->value(), at);
            QWidget* f = focused(w);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f == gw->Pane[at] || gw->EditPanel->page(at)->isAncestorOf(f))
                << (fw::Control::fromWidget(f) ? fw::Control::fromWidget(f)->name().toStdString() : "?");
            if (fromTab) {
                EXPECT_EQ(f, gw->Pane[at]);
            }
            if (f == gw->Pane[at]) {
                key(w, Qt::Key_Space);
                EXPECT_EQ(gw->EditPanel->value(), at);
            }
        }
        gw->Close();
    }
}

} // namespace
