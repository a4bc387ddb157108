/*
 * Presents a control that draws itself, and the parts drawn inside it, to screen readers through
 * Qt's accessibility interfaces. The answers come from the control's accessibleFace(), asked anew
 * on each call, so no state is copied here that could fall behind what is drawn. When the face
 * lists items, they stand as the control's children, made on first request by child() and kept by
 * index; without items the child widgets known to QAccessibleWidget are reported. Actions from
 * either level go through doLater(), which hands them back to the control with the item's index,
 * or -1 for the control itself.
 */
#include "framework/gui/DrawnControlAccessible.h"

#include <algorithm>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "framework/gui/Control.h"
#include "framework/gui/DrawnFace.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuPlace.h"

namespace fw {

namespace {

// The control does the action once the screen reader's call has returned,
// as Qt's own buttons do: it may open a menu or a dialog that waits.
void doLater(Control* control, const QString& action, int item) {
    // With the control as context, Qt drops the call if the control is destroyed before the event
    // loop gets to it.
    QTimer::singleShot(0, control, [c = QPointer<Control>(control), action, item] {
        // A menu the action opens opens at the control, as from its keys.
        if (c)
            dispatch([&] {
                const KeyboardOpening byReader(c);
                c->doAccessibleAction(action, item);
            });
    });
}

// One item of a drawn control's face: read from the face each time asked,
// so that it says what the control shows now.
class DrawnItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds the item's place in the list, not the item: if the face reorders its items, the same
    // interface speaks for whatever now stands at that index.
    DrawnItemAccessible(Control* control, int index) : control_(control), index_(index) {}

    // A face may shrink while a reader still holds this interface. When five items become three,
    // those at index 3 and 4 turn invalid and item() gives them an empty face; they are valid
    // again once the list grows back.
    bool isValid() const override { return control_ && index_ < int(face().items.size()); }
    // A drawn item has no QObject of its own, so Qt can't find or drop its interface through one;
    // it lives by the id registered in child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(control_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const DrawnFace f = item();
        switch (t) {
        case QAccessible::Name: return MenuBar::withoutMnemonic(f.name);
        case QAccessible::Description: return f.description;
        case QAccessible::Value: return f.value;
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!control_)
            return {};
        const QRect r = item().rect;
        // Item rectangles are in the control's coordinates, readers want the screen's: an item at
        // (10, 4) in a control whose origin is at (300, 200) is reported at (310, 204), its size
        // unchanged.
        return QRect(control_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return item().role; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!control_)
            return s;
        s.invisible = !control_->isVisible();
        s.disabled = !control_->isEnabled();
        s.focusable = control_->focusPolicy() != Qt::NoFocus;
        const DrawnFace f = item();
        // The face may go on marking an item as focused while the keyboard is elsewhere, so the
        // control must have the focus too.
        s.focused = f.focused && control_->hasFocus();
        DrawnControlAccessible::addFaceStates(s, f);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        return control_ && control_->isEnabled() ? item().actions : QStringList();
    }
    void doAction(const QString& action) override {
        // The list is empty for a disabled or destroyed control, so this one test also ensures
        // that doLater() gets a living control.
        if (actionNames().contains(action))
            doLater(control_, action, index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    DrawnFace face() const { return control_ ? control_->accessibleFace() : DrawnFace(); }
    DrawnFace item() const {
        DrawnFace f = face();
        return index_ < int(f.items.size()) ? f.items[std::size_t(index_)] : DrawnFace();
    }

    QPointer<Control> control_;
    int index_;
};

} // namespace

DrawnControlAccessible::DrawnControlAccessible(Control* control, QAccessible::Role role)
    : QAccessibleWidget(control, role) {}

DrawnControlAccessible::~DrawnControlAccessible() {
    // Qt's registry owns the item interfaces, and with no QObject behind them nothing else would
    // remove them when the control goes.
    for (const QAccessible::Id id : std::as_const(items_))
        QAccessible::deleteAccessibleInterface(id);
}

Control* DrawnControlAccessible::control() const { return static_cast<Control*>(widget()); }

DrawnFace DrawnControlAccessible::face() const { return control()->accessibleFace(); }

// The face decides, not the role given to the constructor, so a control may change its role while
// it lives.
QAccessible::Role DrawnControlAccessible::role() const { return face().role; }

QString DrawnControlAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // A name set on the widget wins, then the face's name, and last the start of the tool tip.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString name = face().name;
        return name.isEmpty() ? nameFromHelp(widget()->toolTip()) : MenuBar::withoutMnemonic(name);
    }
    if (t == QAccessible::Description) {
        if (const QString d = face().description; !d.isEmpty() && widget()->accessibleDescription().isEmpty())
            return d;
    }
    if (t == QAccessible::Value)
        return face().value;
    if (t == QAccessible::Accelerator)
        if (const QString keys = face().shortcut; !keys.isEmpty())
            return keys;
    return QAccessibleWidget::text(t);
}

// Cuts the help at the earliest stop: "Save the grid (Ctrl+S). Writes it" has " (" at 13 and ". "
// at 22, which leaves "Save the grid". A lone full stop at the end, as in "Undo.", matches no stop
// and is chopped afterwards. Empty help gives an empty name.
QString DrawnControlAccessible::nameFromHelp(const QString& help) {
    qsizetype end = help.size();
    for (const QString& stop : {QStringLiteral(". "), QStringLiteral(" ("), QStringLiteral("\u2014"),
                                QStringLiteral("\r"), QStringLiteral("\n")})
        if (const qsizetype at = help.indexOf(stop); at >= 0)
            end = std::min(end, at);
    QString name = help.left(end).trimmed();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

void DrawnControlAccessible::addFaceStates(QAccessible::State& s, const DrawnFace& face) {
    if (face.role == QAccessible::PageTab || face.role == QAccessible::ListItem) {
        // Tabs and a list's choices are picked, as Qt's tab bar and lists say.
        s.selectable = true;
        // For these two roles `checked` means picked; it is told as a check mark as well only if
        // the face is checkable.
        s.selected = face.checked;
    }
    if (face.checkable) {
        s.checkable = true;
        s.checked = face.checked;
    }
    s.pressed = face.pressed;
    s.hasPopup = face.hasPopup;
}

QAccessible::State DrawnControlAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    addFaceStates(s, face());
    return s;
}

int DrawnControlAccessible::childCount() const {
    const DrawnFace f = face();
    return f.items.empty() ? QAccessibleWidget::childCount() : int(f.items.size());
}

QAccessibleInterface* DrawnControlAccessible::child(int index) const {
    const DrawnFace f = face();
    if (f.items.empty())
        return QAccessibleWidget::child(index);
    if (index < 0 || index >= int(f.items.size()))
        return nullptr;
    // The same index must give the same interface each time, since readers compare them and
    // indexOfChild() searches this map by pointer.
    if (const auto found = items_.constFind(index); found != items_.cend())
        return QAccessible::accessibleInterface(*found);
    auto* made = new DrawnItemAccessible(control(), index);
    // Registering passes ownership to Qt; only the id is kept, for later lookups and for the
    // destructor.
    items_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int DrawnControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (face().items.empty())
        return QAccessibleWidget::indexOfChild(child);
    // Only items already handed out by child() can be found; another interface gives -1.
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
}

QAccessibleInterface* DrawnControlAccessible::childAt(int x, int y) const {
    const DrawnFace f = face();
    if (f.items.empty())
        return QAccessibleWidget::childAt(x, y);
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    // Where rectangles overlap, the item listed first is taken.
    for (int i = 0; i < int(f.items.size()); ++i)
        if (f.items[std::size_t(i)].rect.contains(at))
            return child(i);
    return nullptr;
}

QAccessibleInterface* DrawnControlAccessible::focusChild() const {
    const DrawnFace f = face();
    if (f.items.empty() || !widget()->hasFocus())
        return QAccessibleWidget::focusChild();
    for (int i = 0; i < int(f.items.size()); ++i)
        if (f.items[std::size_t(i)].focused)
            return child(i);
    return nullptr;
}

void* DrawnControlAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The value interface is offered only while the face has an amount, so a plain button isn't
    // announced as a slider. The getters below test the amount again, as it may be gone by the
    // next call.
    if (t == QAccessible::ValueInterface)
        return face().amount ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

QVariant DrawnControlAccessible::currentValue() const {
    const auto a = face().amount;
    return a ? QVariant(a->current) : QVariant();
}

// Readers can read the amount but not set it; the value is ignored.
void DrawnControlAccessible::setCurrentValue(const QVariant& value) { (void)value; }

QVariant DrawnControlAccessible::maximumValue() const {
    const auto a = face().amount;
    return a ? QVariant(a->maximum) : QVariant();
}

QVariant DrawnControlAccessible::minimumValue() const {
    const auto a = face().amount;
    return a ? QVariant(a->minimum) : QVariant();
}

QVariant DrawnControlAccessible::minimumStepSize() const {
    const auto a = face().amount;
    return a ? QVariant(a->step) : QVariant();
}

QStringList DrawnControlAccessible::actionNames() const {
    return widget()->isEnabled() ? face().actions : QStringList();
}

void DrawnControlAccessible::doAction(const QString& action) {
    // A disabled control lists no actions, so a request to it ends here.
    if (actionNames().contains(action))
        doLater(control(), action, -1);
}

QStringList DrawnControlAccessible::keyBindingsForAction(const QString& action) const {
    // Its shortcut does what a click does.
    const DrawnFace f = face();
    if (action == QAccessibleActionInterface::pressAction() && !f.shortcut.isEmpty())
        return {f.shortcut};
    return {};
}

} // namespace fw
