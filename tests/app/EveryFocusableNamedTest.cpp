// Every control that takes the focus, in every window (the developer and
// mail windows as well), as a screen reader finds it through Qt's
// accessibility: a name and a role that says what it is (a text area, a
// combo box and a slider too, whichever of their parts has the focus); a container that holds controls takes no focus itself (the reader
// would stop on a nameless pane); two boxes, choices, fields or buttons of
// one role in a window are not named alike (three "Elements" check boxes or
// four "New" buttons cannot be told apart by ear); and a control's help is
// its description, where a reader reads it.
#include "EveryWindowWalk.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QSet>

#include "framework/gui/Canvas.h"
#include "framework/gui/Control.h"

namespace {

bool roleSaysWhatItIs(QAccessible::Role role) {
    // A bus reads Qt's client role as a filler.
    return role != QAccessible::NoRole && role != QAccessible::Client && role != QAccessible::Pane &&
           role != QAccessible::Grouping;
}

// What a group of a window's rows holds, told apart by the group's name.
bool toldApartByName(QAccessible::Role role) {
    return role == QAccessible::CheckBox || role == QAccessible::RadioButton || role == QAccessible::EditableText ||
           role == QAccessible::ComboBox || role == QAccessible::SpinBox || role == QAccessible::PushButton;
}

// Qt's own widgets made of parts: the parts take the focus for them.
bool madeOfParts(const QWidget& w) {
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w);
}

// Whether w holds another widget, shown with it, that takes the focus.
bool holdsAFocusable(QWidget& w, const QWidget& window) {
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->isVisibleTo(&window) && c->focusPolicy() != Qt::NoFocus && !c->isWindow())
            return true;
    return false;
}

QStringList unnamedFocusables(const QString& kind, fw::Window& window) {
    QStringList found;
    QHash<QString, int> named;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        // A widget made of parts (a text area, a combo box, a spin box) is
        // named itself, whichever of its parts takes the focus for it.
        const bool parts = madeOfParts(*c);
        if (!c->isVisibleTo(&window) || (!parts && (c->focusPolicy() == Qt::NoFocus || c->focusProxy())))
            continue;
        if (parts && c->focusPolicy() == Qt::NoFocus && !c->focusProxy())
            continue;
        // Inside Qt's widgets made of parts: their parts are theirs to name.
        bool part = false;
        for (QWidget* p = c->parentWidget(); p && p != &window && !part; p = p->parentWidget())
            part = madeOfParts(*p) && !dynamic_cast<fw::Control*>(p);
        if (part)
            continue;
        const fw::Control* owner = fw::Control::fromWidget(c);
        const QString which = kind + QStringLiteral(": \"%1\" (%2 of \"%3\")")
                                         .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()),
                                              owner ? owner->name() : QString());
        if (!parts && holdsAFocusable(*c, window)) {
            found << which + QStringLiteral(" holds controls and takes the focus itself");
            continue;
        }
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
        if (!i) {
            found << which + QStringLiteral(" has no interface");
            continue;
        }
        if (!roleSaysWhatItIs(i->role()))
            found << which + QStringLiteral(" reads as role %1").arg(int(i->role()));
        const QString name = i->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            found << which + QStringLiteral(" has no name");
        else if (toldApartByName(i->role()))
            ++named[QStringLiteral("%1 %2").arg(int(i->role())).arg(name)];
        // The help of the control (a wrapper's, where its inner widget takes
        // the focus) is read as its description.
        if (owner && !owner->helpTag().trimmed().isEmpty() &&
            !i->text(QAccessible::Description).contains(owner->helpTag().trimmed()))
            found << which + QStringLiteral(" keeps its help \"%1\" from the reader").arg(owner->helpTag());
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (it.value() > 1)
            found << kind + QStringLiteral(": %1 controls of role and name %2").arg(it.value()).arg(it.key());
    return found;
}

class EveryFocusableNamed : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& w) override {
        // Qt's own dialogs answer with Qt's own interfaces.
        if (auto* window = dynamic_cast<fw::Window*>(&w))
            for (const QString& p : unnamedFocusables(kind, *window))
                if (!seen.contains(p)) {
                    seen.insert(p);
                    problems << p;
                }
    }
    QStringList problems;
    QSet<QString> seen;
};

TEST_F(EveryFocusableNamed, EveryFocusableControlIsNamedOnceWithARoleAndItsHelp) {
    walkEveryWindow();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
