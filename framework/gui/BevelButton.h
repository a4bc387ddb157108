#pragma once
// A bevel button, optionally with a menu. A press raises MouseDown first
// (true stops there); then a button with a menu pops the menu up (through
// the test hooks in tests) and raises Action after a choice, with
// menuValue() the chosen row; a button without a menu raises Action on click.
// Space (or a screen reader's press) presses the caption, as a click on it.
#include <memory>

#include <QImage>
#include <QToolButton>

#include "framework/gui/MenuItem.h"
#include "framework/gui/QtControl.h"

namespace fw {

class BevelButton : public QtControl<QToolButton> {
public:
    BevelButton(QWidget* parent, const QString& name, int index = -1);

    QString caption() const { return qt()->text(); }
    void setCaption(const QString& c) { qt()->setText(c); }
    void setIcon(const QImage& picture);

    // The menu's rows; "-" is a separator row.
    void addRow(const QString& text);
    void deleteAllRows();
    int rowCount() const { return menu_->count(); }
    MenuItem& menu() { return *menu_; }
    // The row chosen last, -1 before any choice.
    int menuValue() const { return menuValue_; }

    Event<bool(int, int)> MouseDown{this};
    Event<void()> Action{this};

    // Plays a press at (x, y) in control coordinates (what a mouse press does).
    void press(int x, int y);
    // Whether Down, Alt+Down and F4 press the button's right end, where a
    // button shows the arrow of its menu (off by default).
    void setMenuKeys(bool on) { menuKeys_ = on; }
    bool menuKeys() const { return menuKeys_; }

private:
    std::unique_ptr<MenuItem> menu_;
    int menuValue_ = -1;
    bool menuKeys_ = false;
};

} // namespace fw
