// The window the platform hands the focus to is the active one, for keys and
// on the accessibility bus, also where the focus came back while a pop-up
// was up: a chooser closed on Return with its completion list open left the
// window under it active on the display only, deaf to every key and
// active to no screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "support/Soon.h"

namespace {

class Doc : public fw::Window {
public:
    Doc() : fw::Window(fw::WindowKind::Document, 300, 120) {
        setTitle(QStringLiteral("Mail"));
        first = add<fw::TextField>(QStringLiteral("first"), 10, 10, 200, 22);
        second = add<fw::TextField>(QStringLiteral("second"), 10, 40, 200, 22);
    }
    fw::TextField* first;
    fw::TextField* second;
};

bool activeOnTheBus(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face && face->state().active;
}

TEST(FocusWindowFollow, TheWindowTheFocusCameBackToWhileAListWasUpIsActiveOnceItCloses) {
    auto* doc = new Doc;
    doc->showWindow();
    ASSERT_SOON(QApplication::activeWindow() == doc);
    doc->first->focusTarget()->setFocus();
    // The chooser over it, its completion list open.
    QDialog chooser;
    auto* name = new QLineEdit(&chooser);
    chooser.show();
    chooser.activateWindow();
    ASSERT_SOON(QApplication::activeWindow() == &chooser);
    QMenu list(&chooser);
    list.addAction(QStringLiteral("mail.sqlite"));
    list.popup(name->mapToGlobal(QPoint(0, name->height())));
    ASSERT_SOON(QApplication::activePopupWidget() == &list);
    // Return closes the chooser; the window manager hands the focus back to
    // the window before the list has gone.
    chooser.hide();
    doc->windowHandle()->requestActivate();
    ASSERT_SOON(QGuiApplication::focusWindow() == doc->windowHandle());
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_SOON(QApplication::activeWindow() == doc && activeOnTheBus(doc));
    // Keys reach it again: Tab goes on to the next field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), doc->second->focusTarget());
    doc->close();
}

} // namespace
