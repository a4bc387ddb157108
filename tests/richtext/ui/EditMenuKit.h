#pragma once
// A control with a text in it, focused in its active window under the
// application's menu bar, for tests of the focus, the contextual menu and
// the Edit menu: menu items chosen and read as the user meets them.
//
//   tvtest::EditMenuKit kit(QStringLiteral("one two"));
//   kit.select(0, 0, 0, 3);
//   kit.choose("EditCopy");                 // the enabling runs first
//   kit.itemText("EditUndo");               // "&Undo" …
#include <QApplication>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace tvtest {

struct EditMenuKit : ControlKit {
    explicit EditMenuKit(const QString& text, int width = 400, int height = 300, bool bars = false)
        : ControlKit(width, height) {
        tv::MenuBarNormal();
        if (bars)
            withBars(false, true);
        control->TextChanged.bind([this] { ++textChanges; });
        open();
        setText(text);
        focus();
        doc()->setInsertionPoint(std::int64_t(0), 0, true);
        textChanges = 0;
    }

    // A real focus-in on the opened control under the menu bar just made
    // (the shown window may have focused it before either existed).
    void focus() {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        control->clearFocus();
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    QString text() const { return doc()->getText(); }
    QString caret() const {
        const auto c = doc()->getInsertionOffset();
        return QStringLiteral("(%1,%2)").arg(c->paragraph).arg(c->offset);
    }
    QString selection() const {
        if (!doc()->isSelected())
            return QStringLiteral("none");
        fw::Ref<tv::FTInsertionOffset> s, e;
        doc()->getSelectionRange(s, e);
        return QStringLiteral("(%1,%2)-(%3,%4)").arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset);
    }
    void caretAt(std::int64_t paragraph, std::int64_t offset) {
        doc()->setInsertionPoint(paragraph, offset, true);
        doc()->setAnchor();
    }
    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        doc()->selectSegment(p1, o1, p2, o2);
    }
    static fw::MenuItem* item(const char* name) { return fw::MenuBar::model().find(QString::fromLatin1(name)); }
    // A menu command as the user chooses it (the enabling runs first).
    bool choose(const char* name) {
        fw::MenuItem* i = item(name);
        return i && fw::MenuBar::choose(*i, window.get());
    }
    QString itemText(const char* name) {
        fw::MenuBar::updateEnabling(window.get());
        fw::MenuItem* i = item(name);
        return i ? i->text() : QString();
    }
    bool itemEnabled(const char* name) {
        fw::MenuBar::updateEnabling(window.get());
        fw::MenuItem* i = item(name);
        return i && i->enabled();
    }
    QString undoName() const { return control->getUndoManager()->getUndoName(); }
    bool undoable() const { return control->getUndoManager()->isUndoable(); }

    int textChanges = 0;
};

} // namespace tvtest
