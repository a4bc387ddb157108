#pragma once
// The accessible interface of a control that draws itself: it answers what
// the control's face (Control::accessibleFace) says, as Qt's own widget of
// that kind would: role, name (without the mnemonic mark), the widget's
// states (focusable, focused, unavailable, invisible) with the face's
// (checkable, checked or selected, pressed, has a menu), and the face's
// actions, which the control does (Control::doAccessibleAction). A face with
// items has them as its children, each with its own role, name, place,
// states and actions. Made only when a screen reader asks (the factory,
// Accessibility.h); nothing of it is kept between questions.
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>

namespace fw {

class Control;
struct DrawnFace;

// QAccessibleWidget is also its action interface; a face with an amount
// answers a value interface too (read only, as Qt's progress bar's is: the
// control moves by its actions, as a click or a drag moves it).
class DrawnControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // role: the face's, read as Qt first asks.
    DrawnControlAccessible(Control* control, QAccessible::Role role);
    ~DrawnControlAccessible() override;

    Control* control() const;
    DrawnFace face() const;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

    // A name made of a help tag: its words up to the first sentence's end,
    // dash, bracket or line end ("Set line colour (click in left side…)"
    // names "Set line colour").
    static QString nameFromHelp(const QString& help);
    // The states a face gives to whatever carries it (the control or an item).
    static void addFaceStates(QAccessible::State& s, const DrawnFace& face);

private:
    // The items' interfaces, made as asked for and registered with Qt (which
    // owns them); freed with this one.
    mutable QHash<int, QAccessible::Id> items_;
};

} // namespace fw
