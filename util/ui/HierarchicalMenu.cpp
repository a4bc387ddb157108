/*
 * Turns a combo box into a button for a menu tree: the box holds one row, the label of the current
 * tag, and the choices live in the tree. Mouse and key events are caught before the combo box sees
 * them and lead to DoPopup, which shows the tree and passes the picked item's tag to setTag.
 * SetPopup must supply a tree first; without one DoPopup does nothing, while FirstTag and NextTag
 * throw.
 */
#include "util/ui/HierarchicalMenu.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/MenuPlace.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

HierarchicalMenu::HierarchicalMenu(QWidget* parent, const QString& name, int index)
    : fw::PopupMenu(parent, name, index) {
    // The combo box's own list must never open: presses, the keys that open
    // it and the wheel that steps through it are taken here.
    qt()->installEventFilter(this);
}

bool HierarchicalMenu::eventFilter(QObject* watched, QEvent* e) {
    if (watched != qt())
        return fw::PopupMenu::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        fw::dispatch([this] { Event_MouseDown(0, 0); });
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return true;
    // Up, Page Up, Page Down, Home and End are swallowed without effect, since they would
    // otherwise act on the one-row list; other keys, such as Tab, keep their usual handling.
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Space || key == Qt::Key_F4 || key == Qt::Key_Up || key == Qt::Key_Down ||
            key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End) {
            if (key == Qt::Key_Space || key == Qt::Key_F4 || key == Qt::Key_Down)
                fw::dispatch([this] { DoPopup(); });
            return true;
        }
        return fw::PopupMenu::eventFilter(watched, e);
    }
    default:
        return fw::PopupMenu::eventFilter(watched, e);
    }
}

bool HierarchicalMenu::Event_MouseDown(int, int) {
    DoPopup();
    return true;
}

// A tag differing only in case is stored but does not force a new row; a really different one
// does, even when its label reads the same, so that Change still follows.
void HierarchicalMenu::setTag(const QString& tag) {
    const bool tagChanged = !fw::sameText(mTag, tag);
    mTag = tag;
    showLabel(mTag, tagChanged);
}

// Leaves mTag alone, so the shown text can differ from the tag.
void HierarchicalMenu::SetLabel(const QString& text) { showLabel(text, false); }

void HierarchicalMenu::showLabel(const QString& text, bool force) {
    QString label = MakeLabel(text);
    if (label.isEmpty())
        label = text;
    if (!force && fw::sameText(PopupMenu::text(), label))
        return;
    {
        // One Change, from choosing the new row, not one from emptying too.
        const QSignalBlocker quiet(qt());
        PopupMenu::deleteAllRows();
        addRow(label);
    }
    setListIndex(0);
}

// An empty tag selects the first leaf's; a given tag is not checked against the tree.
void HierarchicalMenu::SetPopup(std::shared_ptr<fw::MenuItem> tree, const QString& tag) {
    if (!tree) {
        DeleteAllRows();
        return;
    }
    mPopup = std::move(tree);
    setTag(tag.isEmpty() ? FirstTag() : tag);
}

// Follows first children down to a leaf; a root without children gives its own tag.
QString HierarchicalMenu::FirstTag() const {
    if (!mPopup)
        throw fw::NilObjectException(QStringLiteral("The menu has no tree"));
    const fw::MenuItem* item = mPopup.get();
    while (item->count() > 0)
        item = item->item(0);
    return item->tag().toString();
}

QString HierarchicalMenu::NextTag(const QString& tag) const {
    if (!mPopup)
        throw fw::NilObjectException(QStringLiteral("The menu has no tree"));
    return ExtendsU::NextTag(*mPopup, tag);
}

bool HierarchicalMenu::MenuHasTag(const fw::Variant& tag) const {
    return mPopup && ExtendsU::MenuHasTag(*mPopup, tag);
}

void HierarchicalMenu::DoPopup() {
    if (!mPopup)
        return;
    // The tree may be replaced while it is shown: keep it alive until then.
    const std::shared_ptr<fw::MenuItem> tree = mPopup;
    const fw::MenuItem* picked = fw::MenuBar::popUp(*tree, fw::menuPlace());
    // Null means nothing was picked, and tag and label stay.
    if (picked)
        setTag(picked->tag().toString());
}

void HierarchicalMenu::DeleteAllRows() {
    PopupMenu::deleteAllRows();
    mPopup.reset();
}

} // namespace tv
