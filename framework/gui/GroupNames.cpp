#include "framework/gui/GroupNames.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>

#include "framework/gui/Accessibility.h"
#include "framework/gui/Control.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"

namespace fw {

namespace {

// How far left of a button its row's label may stand, past the row's other
// controls, in points (a window widened moves the buttons kept at its right
// edge away from the labels kept at its left).
constexpr int kGroupReach = 640;

// A button that says what it is by its caption.
QAbstractButton* captioned(Control* c) {
    auto* b = qobject_cast<QAbstractButton*>(c->focusTarget());
    return b && !spokenCaption(b->text()).isEmpty() ? b : nullptr;
}

QString labelWords(const Label* l) {
    return spokenCaption(QString(l->qt()->text()).replace(QStringLiteral("&"), QStringLiteral("&&")));
}

// The group box with a title that the control stands in, the nearest, and
// its title in words; none past the window.
struct TitledBox {
    QWidget* box = nullptr;
    QString title;
};

TitledBox titledBoxOf(const QWidget* c) {
    for (QWidget* w = c->parentWidget(); w; w = w->parentWidget()) {
        QGroupBox* box = qobject_cast<QGroupBox*>(w);
        if (auto* framed = dynamic_cast<GroupBox*>(w))
            box = framed->qt();
        if (box && !spokenCaption(box->title()).isEmpty())
            return {w, spokenCaption(box->title())};
        if (w->isWindow())
            break;
    }
    return {};
}

// The title of the drawn group (a control that holds others) the control
// stands in: the nearest label of the group above the control and over its
// span (of two on one line, the wider: a title beside a small mark); empty
// when its parent is no such group, or a group box that has a title of its
// own (a status line over its rows is no title).
Label* headingOf(Control* c, const QList<Label*>& labels) {
    auto* group = dynamic_cast<Control*>(c->parentWidget());
    if (!group || group->isWindow() || titledBoxOf(c).box == group)
        return nullptr;
    const QRect at = c->bounds();
    Label* best = nullptr;
    for (Label* l : labels) {
        const QRect b = l->bounds();
        if (l->parentWidget() != group || b.bottom() > at.top() + 2 || b.right() < at.left() ||
            b.left() > at.right() || l->isHidden() || labelWords(l).isEmpty())
            continue;
        const QRect was = best ? best->bounds() : QRect();
        if (!best || b.bottom() > was.bottom() + 2 || (b.bottom() >= was.bottom() - 2 && b.width() > was.width()))
            best = l;
    }
    return best;
}

// A drawn push button's caption, as a screen reader reads it; empty for
// any other control.
QString drawnButtonName(Control* c) {
    const DrawnFace face = c->accessibleFace();
    return face.role == QAccessible::PushButton ? spokenCaption(face.name) : QString();
}

// The group of a control, in words, and the label that heads it.
struct Group {
    QString words;
    Label* label = nullptr;
};

// The group of the control: for a button, the nearest label at its left on
// its row (the row's heading: "X", "Notes"); else the check box that heads
// its row, the first at its left; else the title of the drawn group or of
// the group box it stands in.
Group groupOf(Control* c, bool button, const QList<Label*>& labels, const QList<Control*>& boxes) {
    const QRect at = c->bounds();
    Label* best = nullptr;
    for (Label* l : button ? labels : QList<Label*>()) {
        const QRect b = l->bounds();
        // A label of another group (a title of the group beside) heads none
        // of this one; a hidden label heads no button shown, a shown one
        // heads a button its window shows later (a row's Not).
        if (!standOnOneRow(b, at) || b.right() > at.left() + 2 || at.left() - b.right() > kGroupReach ||
            (l->isHidden() && !c->isHidden()) || labelWords(l).isEmpty() || !l->parentWidget()->isAncestorOf(c))
            continue;
        if (!best || b.right() > best->bounds().right())
            best = l;
    }
    if (best)
        return {labelWords(best), best};
    // A row headed by a box of its own ("Elements" ticks the row of the
    // elements' settings).
    Control* head = nullptr;
    for (Control* o : boxes) {
        const QRect b = o->bounds();
        if (o != c && standOnOneRow(b, at) && b.right() < at.left() && o->isHidden() == c->isHidden() &&
            (!head || b.left() < head->bounds().left()))
            head = o;
    }
    if (head)
        return {spokenCaption(captioned(head)->text())};
    // The heading of a drawn group the control stands in (a title over
    // the group's buttons, as the start window's groups have).
    if (Label* heading = headingOf(c, labels))
        return {labelWords(heading), heading};
    return {titledBoxOf(c).title};
}

// The words of the group a control is told apart by from its namesakes
// (`others`): in a group box with a title, the title, unless a namesake
// stands in the same box, where a label heading the control's row tells
// them apart (else still the title); outside one, its group as groupOf
// finds it.
QString groupWordsOf(Control* c, const Group& group, const QList<Control*>& others) {
    const TitledBox box = titledBoxOf(c);
    if (!box.box)
        return group.words;
    const bool boxShared = std::any_of(others.begin(), others.end(), [&](Control* o) {
        return o != c && titledBoxOf(o).box == box.box;
    });
    if (boxShared && group.label && box.box->isAncestorOf(group.label))
        return group.words;
    return box.title;
}

struct Named {
    Control* control;
    QString name;
    bool button;
};

// Where the control shows: the outermost part within root that is hidden
// on its own (a page of a page panel not shown), or root. Controls of one
// name on two pages are never heard together.
const QWidget* shownWith(const QWidget* c, const QWidget* root) {
    const QWidget* where = root;
    for (const QWidget* w = c->parentWidget(); w && w != root; w = w->parentWidget())
        if (w->isHidden())
            where = w;
    return where;
}

QString nameKey(const Named& n, const QWidget* root) {
    return n.name.toCaseFolded() + QLatin1Char('\n') +
           QString::number(reinterpret_cast<quintptr>(shownWith(n.control, root)));
}

} // namespace

void nameButtonsByGroups(QWidget* root) {
    if (!root)
        return;
    QList<Label*> labels;
    QList<Control*> boxes;
    QList<Named> named;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<Control*>(w);
        if (!c)
            continue;
        if (auto* l = dynamic_cast<Label*>(c)) {
            labels.append(l);
            continue;
        }
        QString name = c->spokenName();
        const QAbstractButton* b = captioned(c);
        if (name.isEmpty() && b)
            name = spokenCaption(b->text());
        if (qobject_cast<const QCheckBox*>(b))
            boxes.append(c);
        const QString drawn = b ? QString() : drawnButtonName(c);
        if (name.isEmpty())
            name = drawn;
        if (name.isEmpty() || (!b && drawn.isEmpty() && !isNamedByLabel(c)))
            continue;
        named.append({c, name, b != nullptr || !drawn.isEmpty()});
    }
    QHash<QString, QList<Control*>> namesakes;
    for (const Named& n : named)
        namesakes[nameKey(n, root)].append(n.control);
    for (const Named& n : named) {
        const Group group = groupOf(n.control, n.button, labels, boxes);
        // The label that heads the control's row or group is its label to
        // a screen reader, whatever its name.
        if (group.label)
            group.label->heads(n.control);
        const QList<Control*>& others = namesakes.value(nameKey(n, root));
        if (others.size() < 2)
            continue;
        const QString words = groupWordsOf(n.control, group, others);
        // A name that says its group already ("Show values") stays.
        if (!words.isEmpty() && !n.name.contains(words, Qt::CaseInsensitive))
            n.control->setSpokenName(QString(words + QStringLiteral(": ") + n.name)
                                         .replace(QStringLiteral("&"), QStringLiteral("&&")));
    }
}

} // namespace fw
