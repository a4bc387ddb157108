#pragma once
// Keys typed as a user types them: each goes to the control that has the
// focus at that moment, wherever the window put it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "framework/gui/Control.h"

namespace tvtest {

// Each character of `keys` ('\r' for Return) to the control with the focus,
// which must be in `window`.
inline void typeWhereTheFocusIs(const QWidget* window, const char* keys) {
    for (const char* c = keys; *c; ++c) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->window(), window);
        if (*c == '\r')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClick(focused, *c);
    }
}

// The controls Tab goes through from the one with the focus, by name, up to
// the first one outside `part` (the focus going nowhere reads "(none)").
inline QString tabNamesWithin(const QWidget* part, int limit = 200) {
    QStringList names;
    for (int step = 0; step < limit; ++step) {
        QWidget* focus = QApplication::focusWidget();
        const fw::Control* control = fw::Control::fromWidget(focus);
        names << (control ? control->name() : QStringLiteral("(none)"));
        if (!focus || !part->isAncestorOf(focus))
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names.join(QLatin1Char(' '));
}

// The keys that open a control's contextual menu from the keyboard.
struct MenuKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
inline constexpr MenuKey kMenuKeys[] = {{"the menu key", Qt::Key_Menu, {}},
                                        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                                        {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};

} // namespace tvtest
