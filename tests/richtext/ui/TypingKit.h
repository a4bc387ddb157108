#pragma once
// A FormattedText with a text in it, focused in its active window, for tests
// that type into it: keys through QTest, input-method events through
// QApplication::sendEvent, Edit menu commands as the user chooses them.
//
//   tvtest::TypingKit kit(QStringLiteral("abc"));
//   kit.caretAt(0, 1);
//   kit.preedit(QStringLiteral("´"));        // composing
//   kit.commit(QStringLiteral("é"));         // "aébc"
//   kit.choose("EditUndo");                  // "abc"
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "tests/richtext/ui/EditMenuKit.h"

namespace tvtest {

// The Edit menu kit, with keys and input-method events.
struct TypingKit : EditMenuKit {
    // With bars, a vertical scroll bar for the control to scroll by.
    explicit TypingKit(const QString& text, int width = 400, int height = 300, bool bars = false)
        : EditMenuKit(text, width, height, bars) {
        caretAt(0, 0);
        textChanges = 0;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(control, k, mods); }

    // An input method's event: the composition shown, the text committed
    // (replacing `length` characters from `from` relative to the cursor).
    void imEvent(const QString& preedit, const QString& commit, int from = 0, int length = 0) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isEmpty() || from != 0 || length != 0)
            e.setCommitString(commit, from, length);
        QApplication::sendEvent(control, &e);
    }
    void preedit(const QString& text) { imEvent(text, QString()); }
    void commit(const QString& text) { imEvent(QString(), text); }
    // What the input method asks.
    QVariant query(Qt::InputMethodQuery q) const { return control->inputMethodQuery(q); }
};

} // namespace tvtest
