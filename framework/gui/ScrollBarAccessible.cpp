/*
 * Answers a screen reader's questions about a scroll bar and carries out its requests to move it,
 * subtracting the bar's minimum when a value is read and adding it back when one is set.
 */
#include "framework/gui/ScrollBarAccessible.h"

#include <algorithm>
#include <cmath>

#include <QScrollBar>

namespace fw {

ScrollBarAccessible::ScrollBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

QScrollBar* ScrollBarAccessible::bar() const { return static_cast<QScrollBar*>(widget()); }

void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString ScrollBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return QString::number(currentValue().toInt());
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const { return bar()->value() - bar()->minimum(); }

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    // A NaN would pass through the clamp below, and converting it to int is undefined.
    if (!ok || !std::isfinite(v))
        return;
    // On a bar from 200 to 500 the length is 300: a request for 150 sets 350, and one for 400 is
    // held to 300 and sets 500. Fractions are cut off, not rounded.
    const double length = double(bar()->maximum()) - bar()->minimum();
    bar()->setValue(bar()->minimum() + int(std::clamp(v, 0.0, length)));
}

QVariant ScrollBarAccessible::maximumValue() const { return bar()->maximum() - bar()->minimum(); }

QVariant ScrollBarAccessible::minimumValue() const { return 0; }

QVariant ScrollBarAccessible::minimumStepSize() const { return bar()->singleStep(); }

} // namespace fw
