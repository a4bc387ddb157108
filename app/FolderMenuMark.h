#pragma once
// The "☰" mark of a group of the start window, shown while a press on the
// group has a menu over the kind's script files to open. A screen reader
// finds the mark as that menu's button: named for the menu, and its Show
// menu opens it as the press does.
//
//   mark->spoken = QStringLiteral("Net script files");
//   mark->open = [this] { DoMouseDown(QStringLiteral("Net"), 0, 0); };
#include <functional>

#include <QAccessibleActionInterface>

#include "framework/gui/Label.h"

namespace tv {

class FolderMenuMark : public fw::Label {
public:
    using fw::Label::Label;

    QString spoken;
    std::function<void()> open;

    fw::DrawnFace accessibleFace() const override {
        // Its one action opens the menu: a press on the mark does nothing else.
        fw::DrawnFace face = fw::DrawnFace::menuButton(QAccessible::ButtonMenu);
        face.name = spoken;
        face.actions.removeAll(QAccessibleActionInterface::pressAction());
        return face;
    }
    void doAccessibleAction(const QString&, int) override {
        if (open)
            open();
    }
};

} // namespace tv
