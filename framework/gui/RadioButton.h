#pragma once
// A radio button; the radio buttons directly inside one parent are exclusive.
// Action when the button becomes selected, by a click or from code.
#include <QRadioButton>

#include "framework/gui/QtControl.h"
#include "framework/gui/TextFit.h"

namespace fw {

class RadioButton : public QtControl<QRadioButton> {
public:
    RadioButton(QWidget* parent, const QString& name, int index = -1);

    QString caption() const { return qt()->text(); }
    void setCaption(const QString& c) {
        qt()->setText(c);
        refitText(*this);
    }
    bool value() const { return qt()->isChecked(); }
    void setValue(bool on);

    Event<void()> Action{this};
};

} // namespace fw
