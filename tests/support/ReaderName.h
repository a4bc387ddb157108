#pragma once
// What a screen reader says a widget is, through Qt's accessibility
// interfaces: a pop-up menu is read by the row it shows, which names
// nothing, so its name is that of the label it is labelled by.
#include <QAccessible>
#include <QComboBox>
#include <QString>
#include <QWidget>

namespace tvtest {

inline QString readerName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face)
        return {};
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

} // namespace tvtest
