#pragma once
// A check box, two- or three-state. Action is raised whenever the state
// really changes, by a click or from code; setting the state it already has
// raises nothing.
#include <QCheckBox>

#include "framework/gui/QtControl.h"
#include "framework/gui/TextFit.h"

namespace fw {

class CheckBox : public QtControl<QCheckBox> {
public:
    enum State { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    CheckBox(QWidget* parent, const QString& name, int index = -1);

    QString caption() const { return qt()->text(); }
    void setCaption(const QString& c) {
        qt()->setText(c);
        refitText(*this);
    }
    bool value() const { return state() == Checked; }
    void setValue(bool on) { setState(on ? Checked : Unchecked); }
    State state() const;
    // Indeterminate turns the box three-state.
    void setState(State s);

    Event<void()> Action{this};
};

} // namespace fw
