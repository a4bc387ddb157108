// The menu over a list's Value column as a screen reader finds it: named
// by its label, its value the construct (element) it shows (also as its
// text, which a reader that finds no selection reads), and each change of
// that told, whether the arrows in the list, the keys on the menu or a
// program changed it; a change made at the menu itself is told as the row
// its list moved to, which a reader says.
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
        QWidget* rowsView = static_cast<QComboBox*>(combo)->view();
        EXPECT_EQ(reader.saw(QAccessible::Focus, rowsView, menu.listIndex()), combo->hasFocus());
        // The list of its rows holds the shown one as chosen, and is named by it.
        QAccessibleInterface* rows = face->child(0);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->text(QAccessible::Name), menu.list(menu.listIndex()));
        for (int r = 0; r < menu.listCount(); ++r)
            EXPECT_EQ(bool(rows->child(r)->state().selected), r == menu.listIndex()) << r;
    }
}

} // namespace
