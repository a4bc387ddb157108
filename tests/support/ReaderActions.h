#pragma once
// A widget's interface as a screen reader asks for it, and the actions it
// offers (none without an action interface), for the tests that press them.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QStringList>
#include <QWidget>

namespace tvtest {

inline QAccessibleInterface* readerFace(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

inline QStringList readerActions(QAccessibleInterface* i) {
    return i && i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
}

} // namespace tvtest
