#pragma once
// A group box with a caption. Controls inside it pass it as their parent and
// follow its Visible and Enabled.
#include <QGroupBox>

#include "framework/gui/QtControl.h"

namespace fw {

class GroupBox : public QtControl<QGroupBox> {
public:
    GroupBox(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->lower();
    }
    QString caption() const { return qt()->title(); }
    void setCaption(const QString& c) { qt()->setTitle(c); }
};

} // namespace fw
