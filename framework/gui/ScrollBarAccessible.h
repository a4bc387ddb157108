#pragma once
// What a screen reader reads of a scroll bar of the framework's: Qt's
// scroll bar, its value counted from its start. A reader says a bar's place
// as the share of its range the value has gone (value over maximum less
// minimum), which for a bar whose range starts far from 0 (a net's, whose
// range follows its nodes) gives thousands of percent: here the range runs
// from 0 to its length and the value from 0 along it.
#include <QAccessibleWidget>

class QScrollBar;

namespace fw {

class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(QScrollBar* bar);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QScrollBar* bar() const;
};

} // namespace fw
