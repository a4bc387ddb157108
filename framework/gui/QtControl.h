#pragma once
// A control made of one Qt widget that fills it. qt() gives the widget for
// what the control does not wrap; the control keeps the name, place, anchors
// and events.
#include <memory>

#include "framework/gui/Control.h"

namespace fw {

template <class Q>
class QtControl : public Control {
public:
    QtControl(QWidget* parent, const QString& name, int index = -1)
        : Control(parent, name, index), qt_(new Q(this)) {
        watch(qt_);
    }
    Q* qt() const { return qt_; }
    QWidget* focusTarget() override { return qt_; }

protected:
    // For controls whose Qt widget is a subclass of Q made by the control.
    // The widget comes owned: made before the control, it would otherwise
    // stay on its own, a window that nothing deletes, when the control's
    // making fails before taking it in.
    QtControl(QWidget* parent, const QString& name, int index, std::unique_ptr<Q> inner)
        : Control(parent, name, index), qt_(inner.get()) {
        qt_->setParent(this);
        inner.release();
        watch(qt_);
    }
    void sizeChanged() override { qt_->setGeometry(rect()); }

private:
    Q* qt_;
};

} // namespace fw
