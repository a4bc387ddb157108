#pragma once
// The user carrying a drag: the enter, move and drop events that Qt's drag
// loop sends to the widget under the pointer, sent to it here. A drag that
// our own code starts is handed to the test hooks' drag answer, which calls
// this to take it where it goes; text from another program is dropped the
// same way with data made by the test.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace tvtest {

// Carries `data` onto `target` at `at` (in the target's coordinates) and
// drops it there; answers the action the drop took, Qt::IgnoreAction when
// the target refused the drag or the drop.
inline Qt::DropAction dropOnto(QWidget* target, QPoint at, const QMimeData& data,
                               Qt::DropAction action = Qt::CopyAction, Qt::KeyboardModifiers modifiers = {}) {
    QDragEnterEvent enter(at, action, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    // As Qt's drag loop does, the move starts accepted with the action the
    // enter took: a widget that handles only the enter takes the drop.
    QDragMoveEvent move(at, action, &data, Qt::LeftButton, modifiers);
    move.setDropAction(enter.dropAction());
    move.accept();
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(at), action, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Text as another program offers it.
inline Qt::DropAction dropText(QWidget* target, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    return dropOnto(target, at, data);
}

} // namespace tvtest
