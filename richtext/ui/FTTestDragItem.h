#pragma once
// A drag item that never starts a drag: the control's content drag hands
// one out when asked for a test item, holding all the data a drag of the
// selection would carry (text, raw data by type, private raw data by type).
//
//   const auto item = control->handleContentDrag(x, y, true);
//   item->rawData("FTCx");   // the selection's document XML; nothing was dragged
#include "framework/gui/DragItem.h"

namespace tv {

class FTTestDragItem : public fw::DragItem {
public:
    // Nothing is dragged: the data stay in the item.
    Qt::DropAction drag(QWidget*, Qt::DropActions = Qt::CopyAction | Qt::MoveAction) const override {
        return Qt::IgnoreAction;
    }
};

} // namespace tv
