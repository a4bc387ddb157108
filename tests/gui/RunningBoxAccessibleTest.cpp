// The box with Stop as a screen reader finds it: a dialog named by its
// title and described by its text, its bar a progress bar whose value is
// the work's progress, and Stop, which has the focus once the box shows.
#include "framework/gui/RunningBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface* childOfRole(QAccessibleInterface* parent, QAccessible::Role role) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->role() == role)
            return c;
    return nullptr;
}

TEST(RunningBoxAccessible, ADialogWithItsTextItsProgressAndStopFocused) {
    bool stopped = false;
    fw::RunningBox box(QStringLiteral("Analyzing the grids\u2026"), [&stopped] { stopped = true; },
                       fw::RunningBox::Bar::Shown);
    box.setProgress(40);
    box.showBox();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Tavro"));
    EXPECT_EQ(dialog->text(QAccessible::Description), QStringLiteral("Analyzing the grids\u2026"));
    QAccessibleInterface* bar = childOfRole(dialog, QAccessible::ProgressBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 40);
    QAccessibleInterface* stop = childOfRole(dialog, QAccessible::Button);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(QAccessible::Name), QStringLiteral("Stop"));
    EXPECT_TRUE(stop->state().focused);
    // Return presses Stop, the box's default button.
    QTest::keyClick(box.stopButton(), Qt::Key_Return);
    EXPECT_TRUE(stopped);
}

} // namespace
