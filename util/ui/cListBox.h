#pragma once
// The list box whose Edit menu commands Select All and Copy, chosen while the
// list has the focus, become two events of its own, so that the window that
// owns the list decides what selecting all and copying mean for it. Each
// event answers whether the owner handled the command; an unbound event
// answers false, and the command goes on to the window and the application.
// An owner's exception is not swallowed: it reaches whoever chose the item.
//
//   auto* list = window->add<tv::cListBox>("LFiles", 0, 25, 610, 371);
//   list->Copy.bind([&] { copyRows(); return true; });
#include "framework/gui/ListBox.h"

namespace tv {

class cListBox : public fw::ListBox {
public:
    // Registers the list's own handlers of "EditSelectAll" and "EditCopy".
    cListBox(QWidget* parent, const QString& name, int index = -1);

    fw::Event<bool()> SelectAll{this};
    fw::Event<bool()> Copy{this};

    bool _EditSelectAll_Action() { return SelectAll(); }
    bool _EditCopy_Action() { return Copy(); }

    // The selected rows, top to bottom, each its cells joined by TAB, the
    // rows joined by the system's line end (no byte-order mark).
    QString SelectedRowsText() const;
};

} // namespace tv
