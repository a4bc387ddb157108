#pragma once
// Keys typed as a user types them: each goes to the control that has the
// focus at that moment, wherever the window put it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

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

} // namespace tvtest
