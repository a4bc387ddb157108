/*
 * Presents one button of a segmented row to assistive technology, its role taken from the row it
 * sits in. That role, worked out afresh at each call, decides which state flags and which click
 * action are reported, so that the three agree. A click is carried out through the row, not on the
 * button itself.
 */
#include "framework/gui/SegmentAccessible.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include "framework/gui/MenuBar.h"
#include "framework/gui/SegmentedControl.h"

namespace fw {

SegmentAccessible::SegmentAccessible(QAbstractButton* segment) : QAccessibleWidget(segment, QAccessible::CheckBox) {}

QAbstractButton* SegmentAccessible::segment() const { return static_cast<QAbstractButton*>(widget()); }

// Null when the button's parent is not a SegmentedControl: role() then answers CheckBox, and the
// click in doAction does nothing.
SegmentedControl* SegmentAccessible::row() const { return dynamic_cast<SegmentedControl*>(widget()->parentWidget()); }

QAccessible::Role SegmentAccessible::role() const {
    const SegmentedControl* r = row();
    if (!r)
        return QAccessible::CheckBox;
    if (r->isPageRow())
        return QAccessible::PageTab;
    return r->multipleSelection() ? QAccessible::CheckBox : QAccessible::RadioButton;
}

QString SegmentAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // A name set on the button wins over its caption.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return MenuBar::withoutMnemonic(segment()->text());
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State SegmentAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (role() == QAccessible::PageTab) {
        s.selectable = true;
        s.selected = segment()->isChecked();
    } else {
        s.checkable = true;
        s.checked = segment()->isChecked();
    }
    return s;
}

QString SegmentAccessible::clickAction() const {
    return role() == QAccessible::PageTab ? QAccessibleActionInterface::pressAction()
                                          : QAccessibleActionInterface::toggleAction();
}

QStringList SegmentAccessible::actionNames() const {
    if (!widget()->isEnabled())
        return {};
    return QStringList{clickAction()} + QAccessibleWidget::actionNames();
}

void SegmentAccessible::doAction(const QString& action) {
    if (!widget()->isEnabled())
        return;
    // Press and toggle both click, whatever the role, so either name works; other actions go to
    // the base class.
    if (action != QAccessibleActionInterface::pressAction() && action != QAccessibleActionInterface::toggleAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // Once the screen reader's call has returned, as Qt's own buttons click.
    QTimer::singleShot(0, widget(), [r = QPointer<SegmentedControl>(row()), b = QPointer<QAbstractButton>(segment())] {
        // Either may have been destroyed before the timer fires. The index is looked up only now,
        // so it fits the row as it is at the click.
        if (r && b)
            r->click(r->indexOf(b));
    });
}

QStringList SegmentAccessible::keyBindingsForAction(const QString& action) const {
    (void)action;
    return {};
}

} // namespace fw
