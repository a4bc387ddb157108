/*
 * Ties a plain text editor's own undo stack to the menu items EditUndo and EditRedo, and decides
 * whether an undo or redo key belongs to the menus instead. The handlers and the enabling of the
 * items apply the same tests: editor present, writable, step available. The two key predicates
 * look the pressed chord up among the menu model's visible items without children.
 */
#include "framework/gui/TextUndo.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

#include "framework/gui/Control.h"
#include "framework/gui/MenuBar.h"

namespace fw {

void addUndoMenuHandlers(Control& control, QPlainTextEdit* editor) {
    // The handlers can outlive the editor: the guard turns null when it is destroyed, and they
    // then return false.
    QPointer<QPlainTextEdit> guard(editor);
    control.addMenuHandler(QStringLiteral("EditUndo"), [guard](int) {
        if (!guard || guard->isReadOnly() || !guard->document()->isUndoAvailable())
            return false;
        guard->undo();
        return true;
    });
    control.addMenuHandler(QStringLiteral("EditRedo"), [guard](int) {
        if (!guard || guard->isReadOnly() || !guard->document()->isRedoAvailable())
            return false;
        guard->redo();
        return true;
    });
}

void enableUndoMenuItems(const QPlainTextEdit* editor) {
    // Being false for a null editor, this also keeps the calls to document() below from being
    // reached.
    const bool editable = editor && !editor->isReadOnly();
    if (MenuItem* undo = MenuBar::model().find(QStringLiteral("EditUndo")))
        undo->setEnabled(editable && editor->document()->isUndoAvailable());
    if (MenuItem* redo = MenuBar::model().find(QStringLiteral("EditRedo")))
        redo->setEnabled(editable && editor->document()->isRedoAvailable());
}

bool menusGiveUndoKeyElsewhere(const QKeyEvent& key, Window* window) {
    if (!key.matches(QKeySequence::Undo) && !key.matches(QKeySequence::Redo))
        return false;
    // If Ctrl+Y is a platform redo key but another answering item holds it, the result is true.
    const QKeySequence pressed(key.keyCombination());
    bool elsewhere = false;
    MenuBar::model().forEach([&](MenuItem& item) {
        if (item.visible() && item.count() == 0 && item.keySequence() == pressed &&
            item.name() != QLatin1String("EditUndo") && item.name() != QLatin1String("EditRedo") &&
            MenuBar::answers(item.name(), window))
            elsewhere = true;
    });
    return elsewhere;
}

bool redoesByCtrlY(const QKeyEvent& key, Window* window) {
    if (key.keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_Y) || key.matches(QKeySequence::Redo))
        return false;
    const QKeySequence pressed(key.keyCombination());
    bool taken = false;
    MenuBar::model().forEach([&](MenuItem& item) {
        // Here EditRedo is not exempt: holding Ctrl+Y and answering, it counts as taken too.
        if (item.visible() && item.count() == 0 && item.keySequence() == pressed && MenuBar::answers(item.name(), window))
            taken = true;
    });
    return !taken;
}

} // namespace fw
