#pragma once
// A separator line, horizontal when wider than high.
#include <QFrame>

#include "framework/gui/QtControl.h"

namespace fw {

class Separator : public QtControl<QFrame> {
public:
    Separator(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->setFrameShadow(QFrame::Sunken);
    }

protected:
    void sizeChanged() override {
        qt()->setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
        QtControl::sizeChanged();
    }
};

} // namespace fw
