// The element page's commands, driven as the user drives them: Add (the
// button, and Tab past the last row) within the element limit, Delete (the
// button and the keys), the element dialog of a double click, and the
// analysis boxes. Every step undoes to the grid's exact text; a command that
// changes nothing leaves no step.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QTest>

#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/GridWindowKit.h"
#include "text/LogStream.h"
#include "text/cUndo.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace {

using tvtest::ElementsWindow;

struct CommandsWindow : ElementsWindow {
    using ElementsWindow::ElementsWindow;
    QStringList names() {
        QStringList out;
        for (std::int64_t e = 0; e < g->Elements->Count(); ++e)
            out << g->Elements->GetElement(e)->name;
        return out;
    }
    // The dialog a double click opened, waited for.
    tv::ElementDlg* dialog() {
        tv::ElementDlg* found = nullptr;
        (void)QTest::qWaitFor([&found] {
            for (fw::Window* win : fw::Window::windows())
                if (auto* d = dynamic_cast<tv::ElementDlg*>(win); d && d->isVisible())
                    found = d;
            return found != nullptr;
        });
        return found;
    }
};

// Three elements on two scales 1..5.
fw::Ref<tv::Grid> threeOnTwo() {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    g->Constructs->Remove(2);
    return tvtest::readBack(g);
}

TEST(GridWindowElementCommands, AddAppendsAnOpenElementWhoseNameOpens) {
    CommandsWindow u(threeOnTwo());
    const QString before = u.text();
    EXPECT_EQ(u.w->EAdder->GetLabel(), QStringLiteral("Add"));
    tvtest::clickButton(u.w->EAdder);
    ASSERT_EQ(u.g->Elements->Count(), 4);
    const auto added = u.g->Elements->GetElement(3);
    EXPECT_EQ(added->name, QStringLiteral("Enter name"));
    EXPECT_EQ(added->note, QString());
    EXPECT_EQ(added->Weight, 1);
    for (std::int64_t k = 0; k < 2; ++k)
        EXPECT_EQ(u.g->Constructs->GetConstruct(k)->Value(3).toString(), QStringLiteral("?"));
    ASSERT_EQ(u.list().rowCount(), 4);
    EXPECT_EQ(u.list().cell(3, 0), QStringLiteral(" 4"));
    EXPECT_EQ(u.list().cell(3, 4), u.g->MapFromMeta(QStringLiteral("?")));
    // The constructs page shows the new element.
    EXPECT_EQ(u.w->MEConstructs->listIndex(), 3);
    EXPECT_EQ(u.steps(), QStringList{QStringLiteral("Add Element")});
    const QString added1 = u.text();

    // Its name cell opens with the text selected: typing replaces it.
    fw::ListBoxCellEditor* e = u.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(u.list().editRow(), 3);
    EXPECT_EQ(u.list().editColumn(), 1);
    EXPECT_EQ(e->selectedText(), QStringLiteral("Enter name"));
    QTest::keyClicks(e, QStringLiteral("Dee"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(added->name, QStringLiteral("Dee"));
    EXPECT_EQ(u.steps(), (QStringList{"Add Element", "Change Element Data"}));

    u.pressUndo();
    EXPECT_EQ(u.text(), added1);
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
    EXPECT_EQ(u.list().rowCount(), 3);
}

// Return on the name a new element shows, nothing typed: the placeholder is
// not taken for a name, and the element is taken back.
TEST(GridWindowElementCommands, ReturnOnTheUntouchedPlaceholderAddsNoElement) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        CommandsWindow u(threeOnTwo());
        const QString before = u.text();
        tvtest::clickButton(u.w->EAdder);
        fw::ListBoxCellEditor* e = u.editor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->selectedText(), QStringLiteral("Enter name"));
        QTest::keyClick(e, key);
        EXPECT_TRUE(QTest::qWaitFor([&u] { return u.g->Elements->Count() == 3; }));
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(u.list().rowCount(), 3);
        EXPECT_TRUE(u.steps().isEmpty());
        EXPECT_TRUE(u.w->RedoData.isEmpty());
    }
}

TEST(GridWindowElementCommands, AddingWhileSortedPutsTheRowLast) {
    CommandsWindow u(threeOnTwo());
    u.clickHeader(1);
    u.clickHeader(1);   // by name, descending: Cara, Ben, Ann
    tvtest::clickButton(u.w->EAdder);
    EXPECT_EQ(u.column(1), (QStringList{"Cara", "Ben", "Ann", "Enter name"}));
    ASSERT_NE(u.editor(), nullptr);
    EXPECT_EQ(u.list().editRow(), 3);
}

TEST(GridWindowElementCommands, TabPastTheLastRowAddsAnElement) {
    CommandsWindow u(threeOnTwo());
    // The row the click opens is selected by it; so it stands in the grid
    // that the steps undo to.
    u.select({2});
    const QString before = u.text();
    u.set(u.w->ShowWtE, false);
    fw::ListBoxCellEditor* e = u.open(2, 2);   // Cara's note: the last cell of the row
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("late"));
    QTest::keyClick(e, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&u] { return u.list().activeCell() && u.list().editRow() == 3; }));
    EXPECT_EQ(u.list().editColumn(), 1);
    EXPECT_EQ(u.names(), (QStringList{"Ann", "Ben", "Cara", "Enter name"}));
    EXPECT_EQ(u.g->Elements->GetElement(2)->note, QStringLiteral("late"));
    EXPECT_EQ(u.steps(), (QStringList{"Change Element Data", "Add Element"}));
    QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
    u.pressUndo();
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

// The Add button shows while the grid is below its element limit; at the
// limit Tab past the last row only closes the editor.
TEST(GridWindowElementCommands, TheElementLimitHidesAdd) {
    auto g = threeOnTwo();
    g->SetLimitE(4);
    CommandsWindow u(g);
    u.set(u.w->ShowNtE, false);
    u.set(u.w->ShowWtE, false);
    EXPECT_FALSE(u.w->EAdder->isHidden());
    tvtest::clickButton(u.w->EAdder);
    EXPECT_TRUE(u.w->EAdder->isHidden());
    ASSERT_NE(u.editor(), nullptr);
    QTest::keyClick(u.list().activeCell(), Qt::Key_Tab);   // the last row's name
    EXPECT_FALSE(u.editorOpens());
    EXPECT_EQ(u.g->Elements->Count(), 4);
    // Undo brings the grid below its limit again, and the button back.
    u.pressUndo();
    EXPECT_EQ(u.g->Elements->Count(), 3);
    EXPECT_FALSE(u.w->EAdder->isHidden());
    tvtest::clickButton(u.w->EAdder);
    ASSERT_TRUE(u.w->EAdder->isHidden());
    ASSERT_NE(u.editor(), nullptr);
    QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
    // Deleting one shows it again.
    u.click(0, 0);
    ASSERT_TRUE(tvtest::enabledSoon(u.w->EDelete, true));
    tvtest::clickButton(u.w->EDelete);
    EXPECT_EQ(u.g->Elements->Count(), 3);
    EXPECT_FALSE(u.w->EAdder->isHidden());
}

TEST(GridWindowElementCommands, DeleteRemovesTheElementsOfTheSelectedRows) {
    const auto press = [](Qt::Key key) {
        return [key](CommandsWindow& u) { QTest::keyClick(u.list().focusTarget(), key); };
    };
    const struct Row {
        const char* name;
        bool sortedByNameDescending;
        QList<int> rows;   // selected, by position on screen
        std::function<void(CommandsWindow&)> command;
        QStringList left;
    } rows[] = {
        {"rows 2 and 4 by the button", false, {1, 3}, [](CommandsWindow& u) { tvtest::clickButton(u.w->EDelete); },
         {"A", "C", "E"}},
        {"the Delete key", false, {0}, press(Qt::Key_Delete), {"B", "C", "D", "E"}},
        {"the Backspace key", false, {4}, press(Qt::Key_Backspace), {"A", "B", "C", "D"}},
        {"the rows' elements in a sorted list", true, {0, 1}, [](CommandsWindow& u) { tvtest::clickButton(u.w->EDelete); },
         {"A", "B", "C"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandsWindow u(tvtest::readBack(tvtest::smallGrid({"A", "B", "C", "D", "E"})));
        EXPECT_EQ(u.w->EDelete->GetLabel(), QStringLiteral("Delete"));
        EXPECT_TRUE(tvtest::enabledSoon(u.w->EDelete, false));
        if (row.sortedByNameDescending) {
            u.clickHeader(1);
            u.clickHeader(1);
        }
        for (int r : row.rows)
            u.click(r, 0, Qt::LeftButton, r == row.rows.first() ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_TRUE(tvtest::enabledSoon(u.w->EDelete, true));
        const QString before = u.text();
        // Each remaining element keeps its values on every construct.
        QMap<QString, QStringList> values;
        for (std::int64_t e = 0; e < 5; ++e)
            for (std::int64_t k = 0; k < 3; ++k)
                values[u.g->Elements->GetElement(e)->name] << u.g->Constructs->GetConstruct(k)->Value(e).toString();

        row.command(u);
        EXPECT_EQ(u.names(), row.left);
        for (std::int64_t e = 0; e < u.g->Elements->Count(); ++e)
            for (std::int64_t k = 0; k < 3; ++k)
                EXPECT_EQ(u.g->Constructs->GetConstruct(k)->Value(e).toString(),
                          values[u.g->Elements->GetElement(e)->name][k]);
        EXPECT_EQ(u.steps(), QStringList{QStringLiteral("Delete Element")});
        QStringList numbers;
        for (int r = 1; r <= row.left.size(); ++r)
            numbers << QStringLiteral(" %1").arg(r);
        EXPECT_EQ(u.column(0), numbers);
        EXPECT_TRUE(tvtest::enabledSoon(u.w->EDelete, false));

        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// With no row selected the Delete key deletes nothing and records nothing.
TEST(GridWindowElementCommands, DeleteWithNothingSelectedChangesNothing) {
    CommandsWindow u(threeOnTwo());
    const QString before = u.text();
    u.list().focusTarget()->setFocus();
    QTest::keyClick(u.list().focusTarget(), Qt::Key_Delete);
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_FALSE(u.w->Changed);
    EXPECT_EQ(u.w->currState, 0);
}

// A double click on a row opens the dialog with the element's name and note;
// OK stores the note cleaned, as a step only when it differs.
TEST(GridWindowElementCommands, TheElementDialogStoresTheNote) {
    const struct Row {
        const char* name;
        QString pasted;   // over the whole note; empty: the note is left as it is
        bool ok;
        QString stored;
        bool step;
    } rows[] = {
        {"a TAB and a trailing blank", "seen\ttwice ", true, "seen twice", true},
        {"another case", "NB", true, "NB", true},
        {"unchanged", "", true, "nb", false},
        {"cancelled", "never", false, "nb", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandsWindow u(tvtest::threeElements());
        u.clickHeader(1);
        u.clickHeader(1);   // Cara, Ben, Ann: Ben stays in row 1
        u.doubleClick(1, 0);
        tv::ElementDlg* d = u.dialog();
        ASSERT_NE(d, nullptr);
        const QString before = u.text();   // the row the press selected included
        EXPECT_EQ(d->title(), QStringLiteral("Element Annotation"));
        EXPECT_EQ(d->STLabel->text(), QStringLiteral("Ben"));
        EXPECT_EQ(d->EFNote->text(), QStringLiteral("nb"));
        if (!row.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(row.pasted);
            QTest::keyClick(d->EFNote->qt(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(d->EFNote->qt(), Qt::Key_V, Qt::ControlModifier);
        }
        QPushButton* button = (row.ok ? d->okButton : d->cancelBtn)->qt();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(u.g->Elements->GetElement(1)->note, row.stored);
        EXPECT_EQ(u.list().cell(1, 2), row.stored);
        EXPECT_EQ(u.steps(), row.step ? QStringList{QStringLiteral("Change Element Data")} : QStringList());
        EXPECT_EQ(u.w->Changed, row.step);
        // Back in the grid window, Cmd+Z on its list.
        u.w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(u.w->window()));
        u.list().focusTarget()->setFocus();
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowElementCommands, ADoubleClickBelowTheRowsOpensNothing) {
    CommandsWindow u(tvtest::threeElements());
    const QPoint below = u.at(2, 0) + QPoint(0, 5 * u.list().defaultRowHeight());
    u.pointTo(2, 0);   // the pointer seen over a row first
    QTest::mouseMove(u.viewport(), below);
    QTest::mouseDClick(u.viewport(), Qt::LeftButton, {}, below);
    QTest::qWait(30);
    for (fw::Window* win : fw::Window::windows())
        EXPECT_EQ(dynamic_cast<tv::ElementDlg*>(win), nullptr);
}

// The analysis boxes set the low four bits of "Analysis", keep the higher
// ones, and record no step.
TEST(GridWindowElementCommands, TheAnalysisBoxesSetTheLowBits) {
    auto g = threeOnTwo();
    // Only bits of nobody's: the boxes open unticked.
    g->setData(QStringLiteral("Analysis"), 0x30);
    CommandsWindow u(tvtest::readBack(g));
    u.set(u.w->WtE, true);
    EXPECT_EQ(u.g->Data(QStringLiteral("Analysis")).toInt64(), 0x34);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_TRUE(u.w->Changed);
    u.set(u.w->SelE, true);
    EXPECT_EQ(u.g->Data(QStringLiteral("Analysis")).toInt64(), 0x35);
    u.set(u.w->WtE, false);
    EXPECT_EQ(u.g->Data(QStringLiteral("Analysis")).toInt64(), 0x31);
}

TEST(GridWindowElementCommands, TheUndoListingAfterAddChangeAndDelete) {
    CommandsWindow u(threeOnTwo());
    tvtest::clickButton(u.w->EAdder);
    fw::ListBoxCellEditor* e = u.editor();
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("Dee"));
    QTest::keyClick(e, Qt::Key_Return);
    u.click(0, 0);
    QTest::keyClick(u.list().focusTarget(), Qt::Key_Delete);
    EXPECT_EQ(u.names(), (QStringList{"Ben", "Cara", "Dee"}));
    // The steps the user took, newest first.
    EXPECT_EQ(tvtest::dumpedUndo(*u.w), (QStringList{"Undo Stack Top Down -- Currstate=3", "   1: Delete Element",
                                                     "   2: Change Element Data", "   3: Add Element"}));
}

} // namespace
