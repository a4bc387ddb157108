#pragma once
// What a control that draws itself tells a screen reader, in the terms of
// the Qt widget of its kind: its role, name and the states of that kind, and
// the actions a user can take on it (Qt's action names: pressAction(),
// toggleAction(), showMenuAction(), or a name of the control's own). A
// control that shows several choices in one drawing (a palette) lists each
// choice as an item of its own, in the control's coordinates.
//
//   fw::DrawnFace face;
//   face.role = QAccessible::PushButton;
//   face.name = label;                       // a mnemonic '&' is left out
//   face.actions = {QAccessibleActionInterface::pressAction()};
#include <optional>
#include <vector>

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QStringList>

namespace fw {

struct DrawnFace {
    // NoRole: the control answers Qt's own interface.
    QAccessible::Role role = QAccessible::NoRole;
    // Empty: the help tag's first words (a picture button is named for what
    // it does), as far as its first sentence, dash or bracket.
    QString name;
    // Empty: the help tag, as for Qt's widgets.
    QString description;
    // What it shows, where that is not its name (a colour, a leader).
    QString value;
    // A place or an amount a reader reads and follows as a number, as Qt's
    // sliders give theirs (a split bar's place in pixels): the control then
    // has a value interface, and its change is told as a value change.
    struct Amount {
        double current = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 1;
    };
    std::optional<Amount> amount;
    bool checkable = false;
    // Checked; a page tab or a palette's item: selected.
    bool checked = false;
    bool pressed = false;
    // A menu hangs from it.
    bool hasPopup = false;
    // An item: it has the keyboard focus within its control.
    bool focused = false;
    // An item: its place in the control.
    QRect rect;
    QStringList actions;
    // The keys that press it from anywhere in its window, as a reader reads
    // them ("Alt+N"); empty: none.
    QString shortcut;
    std::vector<DrawnFace> items;

    // One choice of a palette, as a radio button: checked while chosen, and
    // Press chooses it.
    static DrawnFace choice(bool chosen) {
        DrawnFace face;
        face.role = QAccessible::RadioButton;
        face.checkable = true;
        face.checked = chosen;
        face.actions = {QAccessibleActionInterface::pressAction()};
        return face;
    }
    // A menu hangs from it, which Show menu opens.
    void addMenu() {
        hasPopup = true;
        actions.append(QAccessibleActionInterface::showMenuAction());
    }
    // A button with a menu: Press does what its click does, Show menu
    // opens the menu.
    static DrawnFace menuButton(QAccessible::Role role) {
        DrawnFace face;
        face.role = role;
        face.actions = {QAccessibleActionInterface::pressAction()};
        face.addMenu();
        return face;
    }
};

} // namespace fw
