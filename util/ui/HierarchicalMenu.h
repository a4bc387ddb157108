#pragma once
// A pop-up menu that never opens a list of its own rows: a press on it pops
// up an attached tree of menu items, and the tag of the item picked there
// becomes its value (`Tag`, held as text). It shows one row, the label of the
// current tag, which it asks of its owner through MakeLabel; an empty label
// shows the tag itself. Change follows every change of the tag, by the user
// or by code; it also follows a new tag whose label reads like the one shown,
// so that two items labelled alike are still told apart by their owner.
//
// The tree is the owner's: it is neither copied nor changed, and several
// menus may share one.
//
//   menu->MakeLabel.bind([&](const QString& tag) { return labelOf(tag); });
//   menu->SetPopup(tree, QString());   // shows the first leaf's label
//   menu->setTag(menu->NextTag(menu->Tag()));
#include <memory>

#include "framework/core/Variant.h"
#include "framework/gui/PopupMenu.h"

namespace fw {
class MenuItem;
}

namespace tv {

class HierarchicalMenu : public fw::PopupMenu {
public:
    HierarchicalMenu(QWidget* parent, const QString& name, int index = -1);

    fw::Event<QString(const QString&)> MakeLabel{this};

    QString Tag() const { return mTag; }
    // Stores the tag and shows its label; the tree is not searched for it.
    void setTag(const QString& tag);
    // Attaches the tree (none detaches it and removes the rows, keeping the
    // tag); with a tree, the tag, or the first leaf's tag when it is empty,
    // is written to Tag. The tree is attached first, so MakeLabel sees it.
    void SetPopup(std::shared_ptr<fw::MenuItem> tree, const QString& tag);
    const std::shared_ptr<fw::MenuItem>& Popup() const { return mPopup; }
    // The first leaf's tag; the next leaf's tag after the first leaf tagged
    // `tag` (the tag itself when none follows). Both need a tree and raise
    // NilObjectException without one.
    QString FirstTag() const;
    QString NextTag(const QString& tag) const;
    // False without a tree; else whether the root or any item below holds it.
    bool MenuHasTag(const fw::Variant& tag) const;
    // Shows the label of the text as a tag would be labelled; Tag stays.
    void SetLabel(const QString& text);
    // Pops the tree up at the pointer; a pick writes its tag to Tag.
    void DoPopup();
    // Removes the row and detaches the tree; Tag keeps its value.
    void DeleteAllRows();
    // A press pops the tree up (or does nothing without one) and is taken.
    bool Event_MouseDown(int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Steps 2 to 4 of setting a tag; `force` replaces the row even when the
    // label reads as the one shown.
    void showLabel(const QString& text, bool force);

    std::shared_ptr<fw::MenuItem> mPopup;
    QString mTag;
};

} // namespace tv
