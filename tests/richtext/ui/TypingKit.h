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

#include "app/MenuBarNormal.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace tvtest {

struct TypingKit : ControlKit {
    // With bars, a vertical scroll bar for the control to scroll by.
    explicit TypingKit(const QString& text, int width = 400, int height = 300, bool bars = false)
        : ControlKit(width, height) {
        tv::MenuBarNormal();
        if (bars)
            withBars(false, true);
        control->TextChanged.bind([this] { ++textChanges; });
        open();
        setText(text);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        caretAt(0, 0);
        textChanges = 0;
    }

    QString text() const { return doc()->getText(); }
    QString caret() const {
        const auto c = doc()->getInsertionOffset();
        return QStringLiteral("(%1,%2)").arg(c->paragraph).arg(c->offset);
    }
    void caretAt(std::int64_t paragraph, std::int64_t offset) {
        doc()->setInsertionPoint(paragraph, offset, true);
        doc()->setAnchor();
    }
    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        doc()->selectSegment(p1, o1, p2, o2);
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

    bool choose(const char* name) {
        fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name));
        return item && fw::MenuBar::choose(*item, window.get());
    }
    QString itemText(const char* name) {
        fw::MenuBar::updateEnabling(window.get());
        fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name));
        return item ? item->text() : QString();
    }
    QString undoName() const { return control->getUndoManager()->getUndoName(); }
    bool undoable() const { return control->getUndoManager()->isUndoable(); }

    int textChanges = 0;
};

} // namespace tvtest
