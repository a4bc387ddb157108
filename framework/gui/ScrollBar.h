#pragma once
// A scroll bar; horizontal when wider than high. ValueChanged on every real
// change of the value, by the user, from code, or when a new range moves it.
// Its handle is drawn darker than its groove in every style, so that which
// part is the handle never has to be guessed.
#include <QScrollBar>

#include "framework/gui/QtControl.h"

namespace fw {

class ScrollBar : public QtControl<QScrollBar> {
public:
    ScrollBar(QWidget* parent, const QString& name, int index = -1);

    int minimum() const { return qt()->minimum(); }
    int maximum() const { return qt()->maximum(); }
    int value() const { return qt()->value(); }
    int pageStep() const { return qt()->pageStep(); }
    int lineStep() const { return qt()->singleStep(); }
    void setMinimum(int v);
    void setMaximum(int v);
    void setValue(int v);
    void setPageStep(int v) { qt()->setPageStep(v); }
    void setLineStep(int v) { qt()->setSingleStep(v); }

    Event<void()> ValueChanged{this};
    // Raised on every real change of the value; raises ValueChanged by default.
    virtual void Event_ValueChanged() { ValueChanged(); }

protected:
    void sizeChanged() override;
};

} // namespace fw
