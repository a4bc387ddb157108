#pragma once
// An object a screen reader reads that stands for no widget of its own (a
// notice, a pop-up menu's shown row): childless, a child of the widget it
// is under, over whose place on the screen it stands. A subclass gives its
// role, state and words.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace fw {

class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget* under) : under_(under) {}

    bool isValid() const override { return bool(under_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return under_ ? QAccessible::queryAccessibleInterface(under_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return under_ ? QRect(under_->mapToGlobal(QPoint(0, 0)), under_->size()) : QRect(); }

protected:
    QWidget* under() const { return under_.data(); }

private:
    QPointer<QWidget> under_;
};

} // namespace fw
