#pragma once
// A progress bar from 0 to maximum() (the system uses 1000); an
// indeterminate bar shows activity without a value.
#include <QProgressBar>

#include "framework/gui/QtControl.h"

namespace fw {

class ProgressBar : public QtControl<QProgressBar> {
public:
    ProgressBar(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->setRange(0, maximum_);
        qt()->setValue(0);
        qt()->setTextVisible(false);
    }
    int maximum() const { return maximum_; }
    void setMaximum(int v) {
        maximum_ = std::max(1, v);
        qt()->setMaximum(maximum_);
    }
    int value() const { return qt()->value(); }
    void setValue(int v) { qt()->setValue(std::clamp(v, 0, maximum_)); }
    void setIndeterminate(bool on) { qt()->setRange(0, on ? 0 : maximum_); }

private:
    int maximum_ = 1000;
};

} // namespace fw
