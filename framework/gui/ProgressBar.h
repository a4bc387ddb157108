#pragma once
// A progress bar from 0 to maximum() (the system uses 1000).
#include <QProgressBar>

#include "framework/gui/QtControl.h"

namespace fw {

class ProgressBar : public QtControl<QProgressBar> {
public:
    ProgressBar(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->setRange(0, 1000);
        qt()->setValue(0);
        qt()->setTextVisible(false);
    }

private:
    int maximum_ = 1000;

public:
    int maximum() const { return qt()->maximum(); }
    void setMaximum(int v) {
        maximum_ = v;
        qt()->setMaximum(v);
    }
    int value() const { return qt()->value(); }
    // An indeterminate bar shows activity without a value.
    void setIndeterminate(bool on) { qt()->setRange(0, on ? 0 : std::max(1, maximum_)); }
    void setValue(int v) { qt()->setValue(std::clamp(v, qt()->minimum(), qt()->maximum())); }
};

} // namespace fw
