// The element and construct lists read as tables to a screen reader: a
// rating cell is named with its element and construct ("Ann, kind – cruel:
// 3"), its row headed by the element's name (the construct's left pole in the
// construct list) and its column by the heading, and a rating typed tells
// the reader the cell's new name; the row the keyboard goes to is heard by
// its element.
#include <optional>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QTest>

#include "framework/gui/Accessibility.h"
#include "framework/gui/ListBox.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"

namespace {

// Asks for the interface of the list's focus target, the widget that also takes the keys in these
// tests. Null when there is no interface or it offers no table, so callers assert on the result
// before using it.
QAccessibleTableInterface* tableOf(fw::ListBox& list) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list.focusTarget());
    return face ? face->tableInterface() : nullptr;
}

// A missing interface gives an empty name, so a lookup that fails shows up as a failed comparison
// instead of a crash.
QString nameOf(QAccessibleInterface* face) { return face ? face->text(QAccessible::Name) : QString(); }

TEST(RatingCellsRead, ARatingCellIsReadWithItsElementAndConstructUnderItsHeaders) {
    const QString dash = QStringLiteral(" \u2013 ");
    const struct {
        const char* list;
        bool constructs;
        int row, column;
        // The menu picks from the other kind: 0 over the element list chooses the construct "kind
        // – cruel", 2 over the construct list chooses the element "Cara".
        int chosen;   // the construct (element) the menu above the list shows
        QString element, construct, rowHeader;
    } cases[] = {
        {"the element list", false, 1, tv::GridWindow::kElementValueColumn, 0, QStringLiteral("Ben"),
         QStringLiteral("kind") + dash + QStringLiteral("cruel"), QStringLiteral("Ben")},
        {"the construct list", true, 2, tv::GridWindow::kConstructValueColumn, 2, QStringLiteral("Cara"),
         QStringLiteral("slow") + dash + QStringLiteral("quick"), QStringLiteral("slow")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The two pages are different types, so each case builds just the one it needs, in place.
        // Both live inside the loop body because page points into one of them, and the window is
        // gone before the next case starts.
        std::optional<tvtest::ElementsWindow> elements;
        std::optional<tvtest::ConstructsPage> constructs;
        tvtest::ListPage* page = c.constructs ? static_cast<tvtest::ListPage*>(&constructs.emplace(tvtest::threeElements()))
                                              : &elements.emplace(tvtest::threeElements());
        tvtest::chooseWithKeys(c.constructs ? *page->w->MEConstructs : *page->w->MCElements, c.chosen);
        fw::ListBox& list = page->list();
        QAccessibleTableInterface* table = tableOf(list);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), list.rowCount());
        EXPECT_EQ(table->columnCount(), list.columnCount());
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        // The expected rating is taken from the list itself, so the test holds whatever the sample
        // grid contains; an empty one would leave nothing after the colon to check.
        const QString rating = list.cell(c.row, c.column);
        ASSERT_FALSE(rating.isEmpty());
        // The three-argument arg() fills all places in one pass, so a percent sign in a name could
        // not be taken for a later place. Row 1 of the element list gives "Ben, kind – cruel: "
        // and then its rating.
        EXPECT_EQ(nameOf(cell), QStringLiteral("%1, %2: %3").arg(c.element, c.construct, rating));
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), c.row);
        EXPECT_EQ(place->columnIndex(), c.column);
        ASSERT_EQ(place->rowHeaderCells().size(), 1);
        EXPECT_EQ(nameOf(place->rowHeaderCells().first()), c.rowHeader);
        ASSERT_EQ(place->columnHeaderCells().size(), 1);
        EXPECT_EQ(nameOf(place->columnHeaderCells().first()), list.heading(c.column));
        EXPECT_EQ(place->columnHeaderCells().first()->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(table->rowDescription(c.row), c.rowHeader);
        // The cell is the table's child where Qt's focus events count it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list.focusTarget());
        EXPECT_EQ(face->child(face->indexOfChild(cell)), cell);
        EXPECT_EQ(cell->parent(), face);
    }
}

TEST(RatingCellsRead, ARatingTypedTellsTheReaderTheCellsNewName) {
    tvtest::ElementsWindow page(tvtest::threeElements());
    page.chooseConstruct(0);
    fw::ListBox& list = page.list();
    QAccessibleTableInterface* table = tableOf(list);
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* cell = table->cellAt(0, tv::GridWindow::kElementValueColumn);
    ASSERT_NE(cell, nullptr);
    const QString before = nameOf(cell);
    // The rating must not be 4 already, or the key typed below would change nothing and the final
    // name would prove nothing.
    ASSERT_FALSE(before.endsWith(QStringLiteral(": 4"))) << before.toStdString();
    QList<QString> told;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        // Events are matched by interface pointer, so this counts on the table handing out the
        // same object for the cell as cellAt did above.
        if (e.type() == QAccessible::NameChanged && e.accessibleInterface() == cell)
            told << nameOf(cell);
    });
    page.select({0});
    QWidget* target = list.focusTarget();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_4);
    QApplication::processEvents();
    // The listener holds references to locals, so it is removed before the checks: a failing
    // ASSERT returns from the test at once and would leave it installed.
    fw::setAccessibleListener(nullptr);
    EXPECT_EQ(list.cell(0, tv::GridWindow::kElementValueColumn), QStringLiteral("4"));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), QStringLiteral("Ann, kind \u2013 cruel: 4"));
}

TEST(RatingCellsRead, TheRowTheKeyboardChoosesIsHeardByItsElement) {
    tvtest::ElementsWindow page(tvtest::threeElements());
    fw::ListBox& list = page.list();
    page.select({0});
    QWidget* target = list.focusTarget();
    target->setFocus();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
    ASSERT_NE(face, nullptr);
    QStringList heard;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        // A child index below zero means the event is about the widget as a whole and names no
        // cell.
        if (e.type() == QAccessible::Focus && e.object() == target && e.child() >= 0)
            heard << nameOf(face->child(e.child()));
    });
    QTest::keyClick(target, Qt::Key_Down);
    QTest::keyClick(target, Qt::Key_Down);
    QApplication::processEvents();
    fw::setAccessibleListener(nullptr);
    EXPECT_EQ(list.listIndex(), 2);
    ASSERT_FALSE(heard.isEmpty());
    // From row 0 the two Downs pass Ben (1) and reach Cara (2). Checking the last name and that
    // Ben was among them allows for extra focus events along the way.
    EXPECT_EQ(heard.last(), QStringLiteral("Cara"));
    EXPECT_TRUE(heard.contains(QStringLiteral("Ben")));
}

} // namespace
