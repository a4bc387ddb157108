// Check boxes and radio buttons.
#include <QButtonGroup>

#include "framework/gui/CheckBox.h"
#include "framework/gui/RadioButton.h"

namespace fw {

namespace {

// A click makes the box definite: the third state is shown only when set
// from code (a selection that differs in this attribute).
class CheckWidget : public QCheckBox {
protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

} // namespace

CheckBox::CheckBox(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index, std::make_unique<CheckWidget>()) {
    // stateChanged comes for every real change and only then, from clicks and code alike.
    QObject::connect(qt(), &QCheckBox::stateChanged, this, [this](int) { dispatch([this] { Action(); }); });
}

CheckBox::State CheckBox::state() const {
    switch (qt()->checkState()) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Indeterminate;
    default: return Unchecked;
    }
}

void CheckBox::setState(State s) {
    if (s == Indeterminate)
        qt()->setTristate(true);
    const Qt::CheckState q = s == Checked ? Qt::Checked : s == Indeterminate ? Qt::PartiallyChecked : Qt::Unchecked;
    fromCode([&] { qt()->setCheckState(q); });
}

namespace {

// The exclusive group of the radio buttons inside one parent widget.
QButtonGroup* groupOf(QWidget* parent) {
    if (!parent)
        return nullptr;
    auto* g = parent->findChild<QButtonGroup*>(QStringLiteral("fwRadioGroup"), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new QButtonGroup(parent);
        g->setObjectName(QStringLiteral("fwRadioGroup"));
        g->setExclusive(true);
    }
    return g;
}

// Tab enters a group at its chosen button, as on the desktop (a group with
// none chosen, or whose choice is disabled, at its first); the
// arrows move within it. Qt does the same once a button of the group had
// the focus, not before.
void tabToTheChosen(QButtonGroup* g) {
    QAbstractButton* chosen = g->checkedButton();
    // A choice disabled on its own (not with its group) takes no focus.
    if (chosen && chosen->testAttribute(Qt::WA_ForceDisabled))
        chosen = nullptr;
    const QList<QAbstractButton*> buttons = g->buttons();   // read only (see screenAreas)
    for (QAbstractButton* b : buttons) {
        const Qt::FocusPolicy p = b->focusPolicy();
        if (p == Qt::NoFocus)
            continue;
        b->setFocusPolicy(!chosen || b == chosen ? Qt::FocusPolicy(p | Qt::TabFocus)
                                                 : Qt::FocusPolicy(p & ~Qt::TabFocus));
    }
}

} // namespace

RadioButton::RadioButton(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    // The group makes the buttons exclusive; Qt's own auto-exclusion, which
    // a group overrides, stays on: Qt reads a button without it as a check
    // box, with it as the radio button it is.
    if (QButtonGroup* g = groupOf(parentWidget())) {
        g->addButton(qt());
        tabToTheChosen(g);
    }
    QObject::connect(qt(), &QRadioButton::toggled, this, [this](bool on) {
        if (QButtonGroup* g = qt()->group())
            tabToTheChosen(g);
        if (on)
            dispatch([this] { Action(); });
    });
}

void RadioButton::setValue(bool on) {
    if (!on && qt()->group()) {
        // An exclusive group cannot uncheck its checked button directly.
        QButtonGroup* g = qt()->group();
        g->setExclusive(false);
        fromCode([&] { qt()->setChecked(false); });
        g->setExclusive(true);
        return;
    }
    fromCode([&] { qt()->setChecked(on); });
}

} // namespace fw
