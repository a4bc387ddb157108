// The menu over a list's Value column as a screen reader finds it: named
// by its label, its value the construct (element) it shows (also as its
// text, which a reader that finds no selection reads), and each change of
// that told, whether the arrows in the list, the keys on the menu or a
// program changed it; a change made at the menu itself is told as the
// focus coming to the row it shows, a child of the menu's own, which a
// reader says alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/AssistiveClient.h"

namespace {

TEST(ValueMenuReadAloud, TheMenuReadsItsLabelAndItsRowAndTellsEachChange) {
    tvtest::ElementsWindow page(tvtest::threeElements());
    fw::PopupMenu& menu = *page.w->MCElements;
    QWidget* combo = menu.focusTarget();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Constructs"));
    tvtest::AssistiveClient reader;
    const struct {
        const char* how;
        std::function<void()> change;
    } ways[] = {
        {"Left in the list",
         [&] {
             page.list().focusTarget()->setFocus();
             QTest::keyClick(page.list().focusTarget(), Qt::Key_Left);
         }},
        {"Right in the list",
         [&] {
             page.list().focusTarget()->setFocus();
             QTest::keyClick(page.list().focusTarget(), Qt::Key_Right);
         }},
        {"Up on the menu",
         [&] {
             combo->setFocus();
             ASSERT_TRUE(combo->hasFocus());
             QTest::keyClick(combo, Qt::Key_Up);
         }},
        {"a program", [&] { menu.setListIndex(0); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        reader.clear();
        const int before = menu.listIndex();
        w.change();
        ASSERT_NE(menu.listIndex(), before);
        EXPECT_EQ(reader.count(QAccessible::ValueChanged, combo), 1);
        EXPECT_EQ(face->text(QAccessible::Value), menu.list(menu.listIndex()));
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Constructs"));
        ASSERT_NE(face->textInterface(), nullptr);
        EXPECT_EQ(face->textInterface()->text(0, -1), menu.list(menu.listIndex()));
        // At the menu, the change is told as the focus coming to the shown
        // row, a child of the menu's own (the last), which a reader says
        // alone, without the list of the rows around it.
        QAccessibleInterface* shown = face->child(face->childCount() - 1);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->role(), QAccessible::ListItem);
        EXPECT_EQ(shown->text(QAccessible::Name), menu.list(menu.listIndex()));
        EXPECT_EQ(shown->parent(), face);
        EXPECT_EQ(face->indexOfChild(shown), face->childCount() - 1);
        EXPECT_EQ(bool(shown->state().focused), combo->hasFocus());
        EXPECT_EQ(reader.saw(QAccessible::Focus, shown), combo->hasFocus());
        QWidget* rowsView = static_cast<QComboBox*>(combo)->view();
        EXPECT_FALSE(reader.saw(QAccessible::Focus, rowsView, menu.listIndex()));
        // The list of its rows holds the shown one as chosen, and is named by it.
        QAccessibleInterface* rows = face->child(0);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->text(QAccessible::Name), menu.list(menu.listIndex()));
        for (int r = 0; r < menu.listCount(); ++r)
            EXPECT_EQ(bool(rows->child(r)->state().selected), r == menu.listIndex()) << r;
    }
    // Two changes at the menu: each told on a row of its own (a reader says
    // nothing of the focus coming again to the object it is at); the one
    // before stays, named by the row it showed, no longer a child.
    combo->setFocus();
    menu.setListIndex(0);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(menu.listIndex(), 1);
    QAccessibleInterface* first = face->child(face->childCount() - 1);
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(menu.listIndex(), 0);
    QAccessibleInterface* second = face->child(face->childCount() - 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->text(QAccessible::Name), menu.list(1));
    EXPECT_EQ(second->text(QAccessible::Name), menu.list(0));
    EXPECT_EQ(face->indexOfChild(first), -1);
    EXPECT_FALSE(first->state().focused);
    EXPECT_TRUE(second->state().focused);
}

} // namespace
