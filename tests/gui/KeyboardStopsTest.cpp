// The controls as a keyboard user and a screen reader meet them at Tab:
// a radio group is entered at its chosen button; a field Tab leaves keeps
// its selection (Qt's own drops it, and a reader still on the field says
// "unselected"); a bevel button is pressed by Space and a screen reader's
// press, and opens its menu by Down where it asks for that.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "framework/gui/BevelButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

// A window in front, opened, with its Tab order made.
fw::Window* frontWindow(int width, int height) {
    auto* w = new fw::Window(fw::WindowKind::Document, width, height);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

void show(fw::Window* w) {
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

TEST(KeyboardStops, TabEntersARadioGroupAtItsChosenButton) {
    const struct {
        const char* name;
        int chosen;   // -1: none
        int entered;
    } rows[] = {{"the second chosen", 1, 1}, {"the third chosen", 2, 2}, {"none chosen", -1, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<fw::Window> w(frontWindow(300, 200));
        auto* before = w->add<fw::TextField>(QStringLiteral("Before"), 10, 10, 100, 20);
        fw::RadioButton* radios[3];
        const char* captions[] = {"Small", "Medium", "Large"};
        for (int i = 0; i < 3; ++i) {
            radios[i] = w->add<fw::RadioButton>(QStringLiteral("Size"), 10, 40 + 25 * i, 100, 20);
            radios[i]->setCaption(QString::fromLatin1(captions[i]));
        }
        auto* after = w->add<fw::TextField>(QStringLiteral("After"), 10, 130, 100, 20);
        if (r.chosen >= 0)
            radios[r.chosen]->setValue(true);
        show(w.get());
        before->qt()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before->qt(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[r.entered]->qt());
        EXPECT_EQ(accessibleName(QApplication::focusWidget()), QString::fromLatin1(captions[r.entered]));
        // Out of the group with one Tab, and back in with Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after->qt());
        QTest::keyClick(after->qt(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), radios[r.entered]->qt());
    }
    // A choice made by the arrows is where Tab comes back to.
    std::unique_ptr<fw::Window> w(frontWindow(300, 200));
    auto* before = w->add<fw::TextField>(QStringLiteral("Before"), 10, 10, 100, 20);
    auto* a = w->add<fw::RadioButton>(QStringLiteral("Size"), 10, 40, 100, 20);
    auto* b = w->add<fw::RadioButton>(QStringLiteral("Size"), 10, 65, 100, 20);
    a->setValue(true);
    show(w.get());
    a->qt()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->qt(), Qt::Key_Down);
    ASSERT_TRUE(b->value());
    before->qt()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before->qt(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b->qt());
}

TEST(KeyboardStops, AFieldTabLeavesKeepsItsSelectionUnseen) {
    std::unique_ptr<fw::Window> w(frontWindow(300, 100));
    auto* name = w->add<fw::TextField>(QStringLiteral("Name"), 10, 10, 100, 20);
    auto* note = w->add<fw::TextField>(QStringLiteral("Note"), 10, 40, 100, 20);
    name->setText(QStringLiteral("Ann"));
    int lost = 0;
    name->LostFocus.bind([&] { ++lost; });
    show(w.get());
    note->qt()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(note->qt(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), name->qt());
    ASSERT_EQ(name->selText(), QStringLiteral("Ann"));
    QApplication::processEvents();
    lost = 0;
    QSignalSpy selections(name->qt(), &QLineEdit::selectionChanged);
    QTest::keyClick(name->qt(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), note->qt());
    // Nothing changed in the field a reader could call "unselected"; its
    // leaving is still its leaving.
    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(name->selText(), QStringLiteral("Ann"));
    QApplication::processEvents();
    EXPECT_EQ(lost, 1);
    // A click in the field puts the caret where it lands, as ever.
    QTest::mouseClick(name->qt(), Qt::LeftButton, {}, QPoint(name->qt()->width() - 4, name->qt()->height() / 2));
    EXPECT_TRUE(name->selText().isEmpty());
}

TEST(KeyboardStops, SpaceAndAReadersPressPressABevelButtonAndDownOpensItsMenu) {
    std::unique_ptr<fw::Window> w(frontWindow(300, 100));
    auto* plain = w->add<fw::BevelButton>(QStringLiteral("Plain"), 10, 10, 80, 22);
    plain->setCaption(QStringLiteral("Run"));
    auto* menu = w->add<fw::BevelButton>(QStringLiteral("Menu"), 100, 10, 80, 22);
    menu->setCaption(QStringLiteral("Kind"));
    menu->addRow(QStringLiteral("One"));
    menu->addRow(QStringLiteral("Two"));
    menu->setMenuKeys(true);
    QList<QPoint> pressed;
    for (fw::BevelButton* b : {plain, menu})
        b->MouseDown.bind([&pressed](int x, int y) {
            pressed << QPoint(x, y);
            return false;
        });
    int actions = 0;
    plain->Action.bind([&] { ++actions; });
    show(w.get());
    plain->qt()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plain->qt(), Qt::Key_Space);
    EXPECT_EQ(actions, 1);
    // Down on a button that asks for no menu keys does nothing.
    QTest::keyClick(plain->qt(), Qt::Key_Down);
    EXPECT_EQ(actions, 1);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(plain->qt());
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->actionInterface(), nullptr);
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return actions == 2; }));
    // Down and F4 press the arrow at the right end; the row chosen is the menu's.
    fw::TestHooks::Scope hooks;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_F4}) {
        pressed.clear();
        fw::TestHooks::answerPopUp([](fw::MenuItem& m) { return m.items().value(1); });
        menu->qt()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu->qt(), key);
        ASSERT_EQ(pressed.size(), 1);
        EXPECT_EQ(pressed[0].x(), menu->width() - 1);
        EXPECT_EQ(menu->menuValue(), 1);
    }
}

} // namespace
