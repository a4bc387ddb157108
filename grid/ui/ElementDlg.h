#pragma once
// The element dialog: the note of one element in a text area under the
// element's name, which cannot be changed here. OK hands the note, exactly
// as typed, to the grid window's EDialogBack, which stores it.
#include "grid/ui/TextItemDlg.h"

namespace tv {

class ElementDlg : public TextItemDlg {
public:
    // Builds the dialog for the element and shows it.
    ElementDlg(const fw::Ref<GridWindow>& gridWindow, const QString& name, const QString& note);

    void DoOK() override;

    fw::TextArea* EFNote = nullptr;
};

} // namespace tv
