#pragma once
// One segment of a fw::SegmentedControl as a screen reader finds it: in a
// row of pages a page tab, selected while its page shows, and Press; in a
// single choice a radio button, in a multiple one a check box, checked
// while selected, and Toggle (as Qt's own checkable buttons say). Each
// action does what a click on the segment does (SegmentedControl::click).
#include <QAccessibleWidget>

class QAbstractButton;

namespace fw {

class SegmentedControl;

class SegmentAccessible : public QAccessibleWidget {
public:
    explicit SegmentAccessible(QAbstractButton* segment);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* segment() const;
    SegmentedControl* row() const;
    // Press for a page tab, Toggle for the others.
    QString clickAction() const;
};

} // namespace fw
