#pragma once
// The styles dialog of one net canvas: the net's node, link and mark types
// to edit. The canvas holds it while it is open (MapCanvas::itsMapStyles);
// closing it gives the canvas the focus back.
//
//   auto* dialog = new tv::MapStylesDialog(canvas);
//   dialog->Setup(-1);   // no node type chosen
#include <cstdint>

#include <QPointer>

#include "framework/gui/Window.h"

namespace tv {

class MapCanvas;

class MapStylesDialog : public fw::Window {
public:
    explicit MapStylesDialog(MapCanvas* canvas);

    // Refills the type lists from the canvas's net and shows the page of the
    // node type of the index (-1 none); -2 keeps the page shown.
    virtual void Setup(std::int64_t page);

    void Event_Close() override;

protected:
    QPointer<MapCanvas> canvas_;
};

} // namespace tv
