#pragma once
// The item dialog: the value of one of the grid's own items, shown as a row
// of the grid window's items list, under the item's name. OK hands the row
// and the value, its line ends made CR LF, to the grid window's FDialogBack.
#include "grid/ui/TextItemDlg.h"

namespace tv {

class FieldDlg : public TextItemDlg {
public:
    FieldDlg(const fw::Ref<GridWindow>& gridWindow, int row, const QString& label, const QString& value);

    void DoOK() override;

    fw::TextArea* FValue = nullptr;

private:
    // The items list's row, handed back unchanged.
    int itsRow_;
};

} // namespace tv
