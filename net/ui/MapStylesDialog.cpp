// The styles dialog of a net canvas.
#include "net/ui/MapStylesDialog.h"

#include "net/ui/MapCanvas.h"

namespace tv {

MapStylesDialog::MapStylesDialog(MapCanvas* canvas)
    : fw::Window(fw::WindowKind::Floating, 300, 200), canvas_(canvas) {
    setTitle(QStringLiteral("Net Styles"));
}

void MapStylesDialog::Setup(std::int64_t) {}

void MapStylesDialog::Event_Close() {
    if (canvas_) {
        canvas_->setFocus();
        canvas_->itsMapStyles = nullptr;
    }
}

} // namespace tv
