#pragma once
// The scroll bar a host gives a FormattedText: it forwards every change of
// its value to the control (hScroll or vScroll, by its orientation) before
// its own host hears ValueChanged. Its Open and Close come after its own
// handling too.
//
//   auto* bar = new FTScrollbar(window->content(), "VBar");
//   text->GetVerticalScrollbar.bind([bar] { return bar; });
//   text->open();                 // the control binds the bar to itself
#include <QPointer>

#include "framework/gui/ScrollBar.h"

namespace tv {

class FormattedText;

class FTScrollbar : public fw::ScrollBar {
public:
    FTScrollbar(QWidget* parent, const QString& name, int index = -1);

    // The control the bar scrolls; also decides the orientation from the
    // bar's size as it is now.
    void setTarget(FormattedText* control);
    FormattedText* target() const { return target_.data(); }
    // True when the bar is horizontal: lower than it is wide when it opened
    // or got its target.
    bool horizontalScroll = false;

    void Event_Open() override;
    void Event_Close() override;
    void Event_ValueChanged() override;

private:
    QPointer<FormattedText> target_;
};

} // namespace tv
