/*
 * Sends the bar's value to its target along the axis its size gives, then raises ValueChanged.
 */
#include "richtext/ui/FTScrollbar.h"

#include "richtext/ui/FormattedText.h"

namespace tv {

FTScrollbar::FTScrollbar(QWidget* parent, const QString& name, int index) : fw::ScrollBar(parent, name, index) {}

void FTScrollbar::setTarget(FormattedText* control) {
    target_ = control;
    // A square bar counts as vertical.
    horizontalScroll = height() < width();
}

void FTScrollbar::Event_Open() {
    horizontalScroll = height() < width();
    Open();
}

void FTScrollbar::Event_Close() {
    Close();
    // Dropped after Close, so a Close handler can still read target().
    target_ = nullptr;
}

void FTScrollbar::Event_ValueChanged() {
    if (auto* control = target_.data()) {
        if (horizontalScroll)
            control->hScroll(value());
        else
            control->vScroll(value());
    }
    ValueChanged();
}

} // namespace tv
