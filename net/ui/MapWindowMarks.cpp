// The net window's mark boxes and mark-type menu: the mark that the next
// confirmed node takes, and the mark of the node opened for editing.
#include <QScopedValueRollback>

#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace tv {

namespace {
constexpr int kOff = 8;
// A mark word keeps its type in 8 bits: types past that have no row.
constexpr int kMarkTypeRows = 256;
} // namespace

void MapWindow::InitMarkTypes(Map& net, int row) {
    fw::PopupMenu* menu = MarksMenu();
    menu->deleteAllRows();
    const int count = int(std::min<qsizetype>(net.MarkStyles.count(), kMarkTypeRows));
    for (int i = 0; i < count; ++i)
        menu->addRow(net.MarkStyles[i]->name);
    if (count > 0)
        menu->setListIndex(row == -1 ? count - 1 : row);
}

void MapWindow::MarkSetup(std::uint32_t mark) {
    const int type = int((mark >> 8) & 255);
    // A type the menu cannot show leaves no row chosen (no mark is read back).
    MarksMenu()->setListIndex(type < MarksMenu()->listCount() ? type : -1);
    MarkChk(kOff)->setValue(mark == 0);
    for (int i = 0; i < 8; ++i)
        MarkChk(i)->setValue((mark & (1u << i)) != 0);
}

std::uint32_t MapWindow::GetMark() {
    std::uint32_t flags = 0;
    for (int i = 0; i < 8; ++i)
        if (MarkChk(i)->value())
            flags |= 1u << i;
    const int row = MarksMenu()->listIndex();
    // Without a mark type there is no mark to give.
    if (flags == 0 || row < 0)
        return 0;
    return flags + 256u * std::uint32_t(row);
}

void MapWindow::MarkChk_Action(int index) {
    if (!nomarkchange)
        MarkChkChanged(index);
}

void MapWindow::MarkChkChanged(int index) {
    const QScopedValueRollback<bool> hold(nomarkchange, true);
    const bool on = MarkChk(index)->value();
    if (index == kOff) {
        if (on) {
            for (int i = 0; i < 8; ++i)
                MarkChk(i)->setValue(false);
        } else {
            MarkChk(6)->setValue(true);
            MarkChk(7)->setValue(true);
        }
        return;
    }
    if (on) {
        MarkChk(kOff)->setValue(false);
        return;
    }
    bool any = false;
    for (int i = 0; i < 8; ++i)
        any = any || MarkChk(i)->value();
    MarkChk(kOff)->setValue(!any);
}

void MapWindow::CenterMarks() { MarkRect()->setLeft((contentWidth() - MarkRect()->width()) / 2); }

} // namespace tv
