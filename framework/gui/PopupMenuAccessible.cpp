#include "framework/gui/PopupMenuAccessible.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "framework/gui/Accessibility.h"
#include "framework/gui/LeafAccessible.h"

namespace fw {

namespace {

// The row a menu shows while its rows are hidden, as a child of the menu
// itself (the last one): a screen reader is told each change as the focus
// coming to a new one, which it says alone, as it says a GTK combo box's
// item in its menu (the rows' own list would be said with it, "List with
// 2 items", being no mere frame around them). A new object for each
// change, as a reader says nothing of the focus coming again to the object
// it is at; the one before is kept until the next change, so that the
// reader, coming from it, finds it beside the new one and says nothing of
// where they stand.
class ShownRowAccessible : public LeafAccessible {
public:
    explicit ShownRowAccessible(QComboBox* combo) : LeafAccessible(combo), shown_(combo->currentText()) {}

    QString text(QAccessible::Text t) const override {
        const auto* c = combo();
        if (t != QAccessible::Name || !c)
            return {};
        return current_ ? c->currentText() : shown_;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        const auto* c = combo();
        QAccessible::State s;
        s.focusable = true;
        s.focused = current_ && c && c->hasFocus();
        s.selected = true;
        s.invisible = !c || !c->isVisible();
        return s;
    }

    // From now on the row before: named by the row shown when it was made.
    void setBefore() { current_ = false; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(under()); }

    QString shown_;
    bool current_ = true;
};

// Each menu's shown row and the one before it, given up with the menu.
struct ShownRows {
    QAccessible::Id current = 0;
    QAccessible::Id before = 0;
};

QHash<const QComboBox*, ShownRows>& shownRows() {
    static QHash<const QComboBox*, ShownRows> rows;
    return rows;
}

void giveUp(QAccessible::Id id) {
    if (id)
        QAccessible::deleteAccessibleInterface(id);
}

ShownRowAccessible* shownRowAt(QAccessible::Id id) {
    return id ? static_cast<ShownRowAccessible*>(QAccessible::accessibleInterface(id)) : nullptr;
}

// The menu's shown row, made anew when `fresh` (the one before given up,
// the last one kept as the one before) or when it has none.
QAccessibleInterface* shownRow(QComboBox* combo, bool fresh) {
    if (combo->property("fwShownRowTied").isNull()) {
        combo->setProperty("fwShownRowTied", true);
        QObject::connect(combo, &QObject::destroyed, [combo] {
            const ShownRows gone = shownRows().take(combo);
            giveUp(gone.current);
            giveUp(gone.before);
        });
    }
    ShownRows& rows = shownRows()[combo];
    if (ShownRowAccessible* row = shownRowAt(rows.current); row && !fresh)
        return row;
    if (fresh && rows.current) {
        giveUp(rows.before);
        rows.before = std::exchange(rows.current, 0);
        if (ShownRowAccessible* before = shownRowAt(rows.before))
            before->setBefore();
    }
    auto* row = new ShownRowAccessible(combo);
    rows.current = QAccessible::registerAccessibleInterface(row);
    return row;
}

// Whether the menu has a shown row among its children: one that is not
// editable (an editable one's text is its field's), with a row chosen.
bool hasShownRow(const QComboBox* combo) { return !combo->isEditable() && combo->currentIndex() >= 0; }

} // namespace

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
    QAccessibleEvent moved(shownRow(combo, true), QAccessible::Focus);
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
    return (combo()->lineEdit() ? 2 : 1) + (hasShownRow(combo()) ? 1 : 0);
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
    if (index == childCount() - 1 && index > 0 && hasShownRow(combo()))
        return shownRow(combo(), false);
    return nullptr;
}

int PopupMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    if (combo()->view() && child->object() == combo()->view())
        return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit())
        return 1;
    if (const auto id = shownRows().value(combo()).current;
        id && hasShownRow(combo()) && child == QAccessible::accessibleInterface(id))
        return childCount() - 1;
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
