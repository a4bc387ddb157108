#pragma once
// The styles dialog of one net canvas: the net's node, link and mark types,
// one list a page, and the taking over of another net's types, from a net
// file chosen with "Take Styles..." or dropped on the dialog. The canvas
// holds it while it is open (MapCanvas::itsMapStyles); closing it gives the
// canvas the focus back.
//
// This is its least form: the types are listed, not edited here.
//
//   auto* dialog = new tv::MapStylesDialog(canvas);
//   dialog->Setup(-1);   // the node types shown, none chosen
#include <cstdint>

#include <QPointer>

#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"

namespace fw {
class ListBox;
class PushButton;
class TabPanel;
} // namespace fw

namespace tv {

class MapCanvas;

class MapStylesDialog : public fw::Window {
public:
    explicit MapStylesDialog(MapCanvas* canvas);

    // Refills the type lists from the canvas's net. An index of 0 or more
    // shows the node types with that type chosen, -1 with none chosen; -2
    // keeps the page shown and the chosen rows.
    virtual void Setup(std::int64_t page);
    // Reads the net of the file and has the canvas take over its types (one
    // undo step), then sets the dialog up again. A file that holds no net
    // is refused with an alert and changes nothing.
    virtual void TakeStyles(const fw::FolderItem& file);

    void Event_Close() override;
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;

    fw::TabPanel* Pages = nullptr;
    fw::ListBox* NodeList = nullptr;
    fw::ListBox* LinkList = nullptr;
    fw::ListBox* MarkList = nullptr;
    fw::PushButton* TakeBtn = nullptr;

protected:
    void TakeBtn_Action();

    QPointer<MapCanvas> canvas_;
};

} // namespace tv
