#include "framework/gui/PopupMenuAccessible.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "framework/gui/Accessibility.h"

namespace fw {

PopupMenuAccessible::PopupMenuAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    selectShownRow(combo);
}

QComboBox* PopupMenuAccessible::combo() const { return static_cast<QComboBox*>(widget()); }

void PopupMenuAccessible::selectShownRow(QComboBox* combo) {
    QAbstractItemView* rows = combo ? combo->view() : nullptr;
    if (!rows || !rows->selectionModel() || rows->isVisible())
        return;   // while the rows show, Qt's own keys move the selection
    if (const QString shownText = combo->currentText(); rows->accessibleName() != shownText)
        rows->setAccessibleName(shownText);
    QItemSelectionModel* chosen = rows->selectionModel();
    const QModelIndex shown =
        combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex());
    if (shown == chosen->currentIndex() && (!shown.isValid() || chosen->isSelected(shown)))
        return;
    // Quietly: the hidden list's view would tell its new current row as the
    // focus, and a screen reader would leave the control the user is at
    // for a row nobody sees.
    const QSignalBlocker quiet(chosen);
    if (shown.isValid())
        chosen->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    else
        chosen->clear();
}

void* PopupMenuAccessible::interface_cast(QAccessible::InterfaceType t) {
    // An editable menu's text is its field's, a child of its own.
    if (t == QAccessible::TextInterface && !combo()->isEditable())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void PopupMenuAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString PopupMenuAccessible::text(int startOffset, int endOffset) const {
    const QString shown = combo()->currentText();
    const int from = std::clamp(startOffset, 0, int(shown.size()));
    const int to = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, from, int(shown.size()));
    return shown.mid(from, to - from);
}

int PopupMenuAccessible::characterCount() const { return int(combo()->currentText().size()); }

QRect PopupMenuAccessible::characterRect(int) const { return {}; }

int PopupMenuAccessible::offsetAtPoint(const QPoint&) const { return -1; }

QString PopupMenuAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void PopupMenuAccessible::tellShownRow(QComboBox* combo) {
    QAbstractItemView* rows = combo ? combo->view() : nullptr;
    if (!rows || rows->isVisible() || !combo->hasFocus() || combo->isEditable() || combo->currentIndex() < 0)
        return;
    selectShownRow(combo);
    QAccessibleEvent moved(rows, QAccessible::Focus);
    moved.setChild(combo->currentIndex());
    sendAccessibleEvent(&moved);
}

QString PopupMenuAccessible::text(QAccessible::Text t) const {
    QComboBox* c = combo();
    if (t == QAccessible::Value)
        return c->isEditable() && c->lineEdit() ? c->lineEdit()->text() : c->currentText();
    if (t == QAccessible::Name) {
        // The spoken name, or the label tied to it; a menu that none names
        // is read by its row, as Qt's is.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? text(QAccessible::Value) : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State PopupMenuAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view() && combo()->view()->isVisible();
    return s;
}

int PopupMenuAccessible::childCount() const {
    if (!combo()->view())
        return 0;
    return combo()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* PopupMenuAccessible::child(int index) const {
    if (index == 0 && combo()->view()) {
        // A row chosen while no reader listened is chosen in the list too
        // by the time one reads the list.
        selectShownRow(combo());
        return QAccessible::queryAccessibleInterface(combo()->view());
    }
    if (index == 1 && combo()->lineEdit())
        return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
}

int PopupMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    if (combo()->view() && child->object() == combo()->view())
        return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* PopupMenuAccessible::childAt(int x, int y) const {
    QLineEdit* field = combo()->lineEdit();
    if (field && field->isVisible() && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y))
        return child(1);
    return nullptr;
}

QStringList PopupMenuAccessible::actionNames() const {
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void PopupMenuAccessible::doAction(const QString& action) {
    if (action != QAccessibleActionInterface::showMenuAction() && action != QAccessibleActionInterface::pressAction())
        return;
    QComboBox* c = combo();
    if (!c->isEnabled())
        return;
    if (c->view() && c->view()->isVisible())
        c->hidePopup();
    else
        c->showPopup();
}

QStringList PopupMenuAccessible::keyBindingsForAction(const QString& action) const {
    (void)action;
    return {};
}

} // namespace fw
