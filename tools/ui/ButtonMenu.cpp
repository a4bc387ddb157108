// The menu bevel button.
#include "tools/ui/ButtonMenu.h"

#include <algorithm>

#include "framework/core/Text.h"

namespace tv {

ButtonMenu::ButtonMenu(QWidget* parent, const QString& name, int index) : fw::BevelButton(parent, name, index) {
    MouseDown.bind(this, &ButtonMenu::Event_MouseDown);
    Action.bind(this, &ButtonMenu::Event_Action);
    setMenuKeys(true);
}

void ButtonMenu::setHeading(const QString& words) {
    heading_ = words;
    showCaption(caption());
}

void ButtonMenu::showCaption(const QString& text) {
    setCaption(text);
    if (!heading_.isEmpty())
        setSpokenName(text.isEmpty() ? heading_ : heading_ + QStringLiteral(": ") + text);
}

bool ButtonMenu::Event_MouseDown(int x, int y) {
    (void)y;
    if (x >= width() - kArrowZone) {
        CreateMenu(this);
        return false;
    }
    if (!caption().isEmpty()) {
        Command(caption());
        return true;
    }
    return false;
}

void ButtonMenu::Event_Action() {
    // A press on a button without rows raises the action with no choice.
    if (menuValue() < 0 || menuValue() >= rowCount())
        return;
    selected_ = menuValue();
    showCaption(menu().items()[selected_]->text());
    Selected(caption());
}

QStringList ButtonMenu::rows() const {
    QStringList out;
    for (const fw::MenuItem* row : const_cast<ButtonMenu*>(this)->menu().items())
        out << row->text();
    return out;
}

void ButtonMenu::selectRow(int row) {
    const QStringList items = rows();
    if (row >= 0 && row < items.size())
        show(row, items);
}

void ButtonMenu::replaceRows(const QStringList& items) {
    deleteAllRows();
    for (const QString& item : items)
        addRow(item);
}

void ButtonMenu::show(int row, const QStringList& items) {
    if (row < 0) {
        selected_ = -1;
        return;
    }
    selected_ = row;
    showCaption(items[row]);
}

void ButtonMenu::Setup(const QStringList& items) {
    const int previous = std::max(selected_, 0);
    replaceRows(items);
    show(std::min(previous, int(items.size()) - 1), items);
}

void ButtonMenu::Setup(const QStringList& items, const QString& current) {
    replaceRows(items);
    int row = int(items.size()) - 1;
    for (int i = 0; i < items.size(); ++i)
        if (fw::sameText(items[i], current))
            row = i;
    show(row, items);
}

} // namespace tv
