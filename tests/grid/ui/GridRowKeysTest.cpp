// The grid window's row editors opened from the keyboard, as a double
// click opens them: on the row the keys chose (a click on the first row,
// then Down), Alt+Return opens the element's, the construct's, the class's
// and the item's dialog; Return does too where the list's own Return edits
// nothing (classes, items). Each dialog is described by its heading, which
// a reader says after its title. Every key goes to the list's view, as the
// keyboard sends it.
#include <functional>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PushButton.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"

namespace {

using tvtest::openEditor;

fw::Ref<tv::Grid> withClassesAndItems() {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    g->setData(QStringLiteral("Price"), QStringLiteral("Low"));
    g->setData(QStringLiteral("Place"), QStringLiteral("Here"));
    for (const char* name : {"Friends", "Family"})
        g->Classes->Add(tv::cClass::New(g->Classes, QString::fromLatin1(name)));
    g->Classes->Store();
    return tvtest::readBack(g);
}

// The row after the one clicked, chosen by Down, then the key.
void keyOnNextRow(tvtest::ListPage& u, int clicked, Qt::KeyboardModifiers mods) {
    u.click(clicked, 0);
    QApplication::processEvents();
    QWidget* view = u.list().focusTarget();
    ASSERT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(u.list().listIndex(), clicked + 1);
    QTest::keyClick(view, Qt::Key_Return, mods);
}

// What a screen reader says of the dialog after its title: its heading.
QString described(QWidget* dialog) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(dialog);
    return i ? i->text(QAccessible::Description) : QString();
}

template <class D>
void closeIt(D* d) {
    d->close();
    QApplication::processEvents();
}

TEST(GridRowKeys, AKeyOnTheChosenRowOpensItsDialog) {
    const struct Row {
        const char* name;
        fw::ListBox* tv::GridWindow::*list;
        int page;
        int clicked;
        Qt::KeyboardModifiers mods;
        std::function<void(tvtest::ListPage&)> seen;
    } rows[] = {
        {"an element by Alt+Return", &tv::GridWindow::LElements, 1, 0, Qt::AltModifier,
         [](tvtest::ListPage&) {
             auto* d = openEditor<tv::ElementDlg>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->STLabel->text(), QStringLiteral("Ben"));
             EXPECT_TRUE(described(d).endsWith(QStringLiteral(": Ben"))) << qPrintable(described(d));
             closeIt(d);
         }},
        {"a construct by Alt+Return", &tv::GridWindow::LConstructs, 2, 0, Qt::AltModifier,
         [](tvtest::ListPage& u) {
             auto* d = openEditor<tv::ConstructDlg>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->title(), QStringLiteral("Construct Note & Categories"));
             EXPECT_EQ(described(d), QStringLiteral("Note: ") + d->STLabel->text());
             EXPECT_TRUE(u.list().cell(1, 1).contains(d->STLabel->text()) ||
                         d->STLabel->text().contains(u.list().cell(1, 1)))
                 << qPrintable(d->STLabel->text()) << " / " << qPrintable(u.list().cell(1, 1));
             closeIt(d);
         }},
        {"a class by Return", &tv::GridWindow::LClasses, 3, 0, {},
         [](tvtest::ListPage&) {
             auto* d = openEditor<tv::ClassDlg>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->title(), QStringLiteral("Class Edit"));
             EXPECT_TRUE(described(d).startsWith(QStringLiteral("Edit Class: "))) << qPrintable(described(d));
             closeIt(d);
         }},
        {"an item by Return", &tv::GridWindow::LItems, 4, 3, {},
         [](tvtest::ListPage& u) {
             auto* d = openEditor<tv::FieldDlg>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->STLabel->text(), u.list().cell(4, 1));
             EXPECT_EQ(described(d), QStringLiteral("Value for: ") + d->STLabel->text());
             closeIt(d);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ListPage u(withClassesAndItems(), row.list, row.page);
        keyOnNextRow(u, row.clicked, row.mods);
        row.seen(u);
    }
}

} // namespace
