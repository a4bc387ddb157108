#pragma once
// A container of controls with its own coordinate origin: the controls
// inside it measure left() and top() from its top-left corner, so a
// container can be placed anywhere (and several times) unchanged.
#include "framework/gui/Control.h"

namespace fw {

class ContainerControl : public Control {
public:
    ContainerControl(QWidget* parent, const QString& name, int index = -1) : Control(parent, name, index) {
        setProperty("fwOrigin", true);
    }
};

} // namespace fw
