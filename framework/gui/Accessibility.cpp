#include "framework/gui/Accessibility.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include "framework/gui/Control.h"
#include "framework/gui/Label.h"
#include "framework/gui/LeafAccessible.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/LineEditAccessible.h"
#include "framework/gui/TextAreaAccessible.h"
#include "framework/gui/ListBoxAccessible.h"
#include "framework/gui/PopupMenuAccessible.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/ScrollBarAccessible.h"
#include "framework/gui/SegmentAccessible.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

std::function<void(QAccessibleEvent&)>& listener() {
    static std::function<void(QAccessibleEvent&)> heard;
    return heard;
}

// A window of the program's: Qt's own answer for a plain widget is a bare
// client area.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(Window* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const auto* w = static_cast<const Window*>(widget());
        if (w->isAlert())
            return QAccessible::AlertMessage;
        const WindowKind kind = w->kind();
        return kind == WindowKind::Document || kind == WindowKind::Floating ? QAccessible::Window
                                                                           : QAccessible::Dialog;
    }
    QString text(QAccessible::Text t) const override {
        // The title as the title bar shows it, without the mark of changes.
        const auto* w = static_cast<const Window*>(widget());
        if (t == QAccessible::Name && w->accessibleName().isEmpty())
            return w->shownTitle();
        if (w->isAlert() && (t == QAccessible::Name || t == QAccessible::Description))
            return spokenWhole(QAccessibleWidget::text(t));
        return QAccessibleWidget::text(t);
    }
};

// The text of one of Qt's message boxes (the chooser's "… already exists.
// Do you want to replace it?"), read whole as an alert's words are.
class MessageTextAccessible : public QAccessibleWidget {
public:
    explicit MessageTextAccessible(QLabel* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* text = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && text->accessibleName().isEmpty())
            return spokenWhole(text->text());
        return QAccessibleWidget::text(t);
    }
};

// A label reads as Qt's own, and as the label of the controls it names
// or heads.
class LabelAccessible : public QAccessibleWidget {
public:
    LabelAccessible(QLabel* text, Label* label) : QAccessibleWidget(text, QAccessible::StaticText), label_(label) {}

    QString text(QAccessible::Text t) const override {
        const auto* text = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && text->accessibleName().isEmpty())
            return text->text();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto out = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled))
            return out;
        // A buddy, as Qt's own interface of a label ties it.
        if (QWidget* buddy = static_cast<const QLabel*>(widget())->buddy())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(buddy))
                out.append({i, QAccessible::Labelled});
        if (!label_)
            return out;
        if (QWidget* window = label_->tiedTo())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(window))
                out.append({i, QAccessible::Labelled});
        for (Control* c : label_->headed())
            if (QWidget* target = c->focusTarget())
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(target))
                    out.append({i, QAccessible::Labelled});
        return out;
    }

private:
    QPointer<Label> label_;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    (void)className;
    if (auto* text = qobject_cast<QLabel*>(object))
        if (auto* label = dynamic_cast<Label*>(text->parentWidget()); label && label->qt() == text)
            return new LabelAccessible(text, label);
    if (auto* text = qobject_cast<QLabel*>(object))
        if (qobject_cast<QMessageBox*>(text->window()) && text->textFormat() != Qt::RichText &&
            (text->textFormat() == Qt::PlainText || !Qt::mightBeRichText(text->text())))
            return new MessageTextAccessible(text);
    if (auto* control = dynamic_cast<Control*>(object))
        return control->makeAccessible();
    if (auto* window = dynamic_cast<Window*>(object))
        return new WindowAccessible(window);
    // A pop-up menu reads with its label's name and its row as its value.
    if (auto* combo = qobject_cast<QComboBox*>(object))
        if (auto* menu = dynamic_cast<Control*>(combo->parentWidget()); menu && menu->focusTarget() == combo)
            return new PopupMenuAccessible(combo);
    // A segment reads as what its row chooses with it.
    if (auto* segment = qobject_cast<QAbstractButton*>(object))
        if (dynamic_cast<SegmentedControl*>(segment->parentWidget()))
            return new SegmentAccessible(segment);
    // A list box's view reads as the list's table.
    if (auto* view = qobject_cast<QTreeView*>(object))
        if (auto* list = dynamic_cast<ListBox*>(view->parentWidget()); list && list->view() == view)
            return new ListBoxAccessible(view, list);
    // A one-line field reads as Qt's own would, without its hang at the end.
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new LineEditAccessible(field);
    // A text area's words run to the next word's start, as readers count
    // them. (Every plain-text view is a text area's, and may be asked for
    // while the area is still being made.)
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return new TextAreaAccessible(edit);
    // A scroll bar's value is counted from its start.
    if (auto* bar = qobject_cast<QScrollBar*>(object); bar && dynamic_cast<ScrollBar*>(bar->parentWidget()))
        return new ScrollBarAccessible(bar);
    return nullptr;
}

// A reader is told of the active window by the bridge to it, from the
// program's own change of it (Qt's WindowActivate and WindowDeactivate):
// once per change, for the window that now is active and the one that was.
// Qt tells it once more as each window gets or loses the keyboard's focus,
// before the program has changed its active window, and the bridge then
// says what the window's state is at that moment: a window that opens was
// told inactive before it was active, and the one it came from active
// again as it left, so that a reader given a key just then could take the
// new window for one it knew and never name it. Those are held back. A
// pop-up's own are passed on, as ever: it is never the active window.
struct ActiveTold {
    QAccessible::UpdateHandler previous = nullptr;
    bool installed = false;
};

ActiveTold& activeTold() {
    static ActiveTold a;
    return a;
}

bool isFocusActivation(QAccessibleEvent* event) {
    if (event->type() != QAccessible::StateChanged ||
        !static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active)
        return false;
    auto* w = qobject_cast<QWidget*>(event->object());
    return w && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

void holdFocusActivations(QAccessibleEvent* event) {
    if (isFocusActivation(event))
        return;
    if (activeTold().previous)
        activeTold().previous(event);
    else
        passToPlatform(event);
}

// Holds them back while a reader listens: a handler of its own would have
// the program make notices for nobody.
class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        ActiveTold& a = activeTold();
        if (active == a.installed)
            return;
        if (active) {
            a.previous = QAccessible::installUpdateHandler(holdFocusActivations);
        } else {
            // A handler installed after this one stays: it passes on to
            // this one's own earlier one, as this one would.
            const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(a.previous);
            if (installed != holdFocusActivations)
                QAccessible::installUpdateHandler(installed);
            a.previous = nullptr;
        }
        a.installed = active;
    }
};

} // namespace

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        // Qt keeps the observer for the program's life.
        static ActivationWatch watch;
        QAccessible::installActivationObserver(&watch);
        if (QAccessible::isActive())
            watch.accessibilityActiveChanged(true);
        return true;
    }();
    (void)installed;
}

namespace {

// Qt tells its update handler only by swapping it: it is put straight back.
QAccessible::UpdateHandler installedHandler() {
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

} // namespace

void passToPlatform(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

bool accessibleClientListens() { return listener() || QAccessible::isActive() || installedHandler(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (listener())
        listener()(*event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
    else if (const auto handler = installedHandler())
        handler(event);
}

void notifyAccessibleFocus(QWidget* w, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Focus);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleStateChangeEvent event(w, changed);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleNameChanged(QWidget* w, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::NameChanged);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleChecked(QWidget* w, int child) {
    QAccessible::State what;
    what.checked = what.selected = what.pressed = true;
    notifyAccessibleState(w, what, child);
}

void notifyAccessibleValue(QWidget* w, const QString& value) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleValueChangeEvent event(w, value);
    sendAccessibleEvent(&event);
}

void notifyAccessibleAlert(QWidget* w) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Alert);
    sendAccessibleEvent(&event);
}

namespace {

// A notice in words: an object of its own that shows once, which a screen
// reader on this desktop (Orca) speaks as it speaks a desktop
// notification, wherever its focus stands. It stands under the widget it
// tells of, but is no child a reader walks to.
class NoticeAccessible : public LeafAccessible {
public:
    NoticeAccessible(QWidget* about, const QString& words) : LeafAccessible(about), words_(words) {}

    bool isValid() const override { return true; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? words_ : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString words_;
};

// A reader asks for a notice's words a moment after it shows: the last
// few are kept for it, the older ones go, and a widget's go with it (the
// tie to the widget goes with the notice, so a widget that tells many
// keeps no more ties than notices).
constexpr qsizetype kNoticesKept = 8;

struct KeptNotice {
    QAccessible::Id id;
    QMetaObject::Connection withWidget;
};

QList<KeptNotice>& keptNotices() {
    static QList<KeptNotice> kept;
    return kept;
}

void forgetNotice(QAccessible::Id id) {
    QList<KeptNotice>& kept = keptNotices();
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i].id == id) {
            QObject::disconnect(kept[i].withWidget);
            kept.removeAt(i);
            QAccessible::deleteAccessibleInterface(id);
            return;
        }
}

} // namespace

void announce(QWidget* w, const QString& words) {
    if (!w || words.isEmpty() || !accessibleClientListens())
        return;
    // Told after what the event being handled tells of itself (the focus
    // or a selection it moved): a reader cuts short what it is saying
    // when the focus moves.
    QTimer::singleShot(0, w, [w, words] {
        if (!accessibleClientListens())
            return;
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new NoticeAccessible(w, words));
        keptNotices().append({id, QObject::connect(w, &QObject::destroyed, [id] { forgetNotice(id); })});
        while (keptNotices().size() > kNoticesKept)
            forgetNotice(keptNotices().first().id);
        QAccessibleEvent event(QAccessible::accessibleInterface(id), QAccessible::ObjectShow);
        sendAccessibleEvent(&event);
    });
}

bool standOnOneRow(const QRect& a, const QRect& b) {
    const int reach = std::max(3, std::min(a.height(), b.height()) / 4);
    return std::abs((a.top() + a.bottom()) - (b.top() + b.bottom())) <= 2 * reach;
}

void tieSpokenLabel(QWidget* menu) {
    QWidget* beside = menu->parentWidget();
    if (!beside || !dynamic_cast<Control*>(beside))
        return;
    auto* tie = beside->findChild<QLabel*>(QStringLiteral("fwSpokenLabel"), Qt::FindDirectChildrenOnly);
    if (!tie) {
        tie = new QLabel(beside);
        tie->setObjectName(QStringLiteral("fwSpokenLabel"));
        tie->setTextFormat(Qt::PlainText);
        tie->hide();
        tie->setBuddy(menu);
    }
    tie->setText(QString(menu->accessibleName()).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString spokenWhole(const QString& words) {
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\n\\r\\x{2028}\\x{2029}\\v\\f]+\\s*"));
    const QStringList parts = words.trimmed().split(breaks, Qt::SkipEmptyParts);
    QString out;
    for (const QString& part : parts) {
        if (!out.isEmpty()) {
            static const QString closing = QStringLiteral(".:;,!?\u2026");
            if (!closing.contains(out.back()))
                out += QLatin1Char('.');
            out += QLatin1Char(' ');
        }
        out += part;
    }
    return out;
}

QString spokenCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    out = out.trimmed();
    if (out.endsWith(QLatin1Char(':')))
        out.chop(1);
    return out.trimmed();
}

bool isNamedByLabel(Control* c) {
    if (dynamic_cast<Label*>(c))
        return false;
    QWidget* t = c->focusTarget();
    // A box or button with no caption of its own goes by the label beside
    // it, as a field does; a slider too.
    if (auto* button = qobject_cast<QAbstractButton*>(t))
        return button->text().trimmed().isEmpty() && button->icon().isNull();
    return qobject_cast<QLineEdit*>(t) || qobject_cast<QComboBox*>(t) || qobject_cast<QAbstractSpinBox*>(t) ||
           qobject_cast<QAbstractItemView*>(t) || qobject_cast<QPlainTextEdit*>(t) || qobject_cast<QTextEdit*>(t) ||
           qobject_cast<QAbstractSlider*>(t);
}

namespace {

// Whether a and b show together: nothing between them and the widget that
// holds both is hidden (a page of a page panel not shown hides what is on it).
// A label hidden on its own shows with a field hidden on its own (the two
// come and go together, as a column of a list is shown).
bool shownTogether(const QWidget* a, const QWidget* b) {
    if (a->isHidden() && !b->isHidden())
        return false;
    QList<const QWidget*> up;
    for (const QWidget* w = a->parentWidget(); w; w = w->parentWidget())
        up.append(w);
    const QWidget* common = b->parentWidget();
    for (; common && !up.contains(common); common = common->parentWidget())
        if (common->isHidden())
            return false;
    if (!common)
        return false;
    for (const QWidget* w : up) {
        if (w == common)
            return true;
        if (w->isHidden())
            return false;
    }
    return true;
}

// A label of one or two letters ("O", "to", "%") is a short mark or a word
// joining two fields, not a name a reader could go by.
bool namesAField(const Label* l) {
    return spokenCaption(l->qt()->text().replace(QStringLiteral("&"), QStringLiteral("&&"))).size() > 2;
}

// A help tag short enough to be a name says what the field holds ("Space
// before (points)"); a longer one is an explanation, no name.
constexpr qsizetype kTagAsName = 40;
QString tagAsName(const Control* c) {
    const QString tag = c->helpTag().trimmed();
    if (tag.isEmpty() || tag.size() > kTagAsName || tag.contains(QLatin1String(". ")) || tag.contains(QLatin1Char('\n')))
        return {};
    return tag;
}

// How far a label may stand from its field, in points.
constexpr int kBesideGap = 16;
constexpr int kAboveGap = 14;
constexpr int kAboveShift = 16;

struct Field {
    Control* control;
    QRect box;
};

} // namespace

void nameFieldsByLabels(QWidget* root) {
    if (!root)
        return;
    QList<Label*> labels;
    QList<Field> fields;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<Control*>(w);
        if (!c)
            continue;
        if (auto* l = dynamic_cast<Label*>(c)) {
            if (namesAField(l))
                labels.append(l);
        } else if (isNamedByLabel(c)) {
            fields.append({c, c->bounds()});
        }
    }
    // Whether a field other than f stands within the span between x0 and x1
    // on f's row: the label nearest to its left is then that field's.
    const auto fieldBetween = [&](const Field& f, int x0, int x1) {
        for (const Field& g : fields)
            if (g.control != f.control && standOnOneRow(g.box, f.box) && g.box.left() >= x0 && g.box.right() < x1 &&
                shownTogether(g.control, f.control))
                return true;
        return false;
    };
    // A label that names the field beside it names none below it.
    QList<Label*> besideAField;
    QHash<Control*, Label*> beside;
    for (const Field& f : fields) {
        if (!f.control->spokenName().isEmpty())
            continue;
        Label* best = nullptr;
        int bestGap = kBesideGap + 1;
        for (Label* l : labels) {
            const QRect b = l->bounds();
            const int gap = f.box.left() - (b.right() + 1);
            if (gap >= -2 && gap < bestGap && standOnOneRow(b, f.box) && shownTogether(l, f.control) &&
                !fieldBetween(f, b.right(), f.box.left())) {
                best = l;
                bestGap = gap;
            }
        }
        if (best) {
            beside.insert(f.control, best);
            besideAField.append(best);
        }
    }
    for (const Field& f : fields) {
        if (!f.control->spokenName().isEmpty())
            continue;
        if (Label* l = beside.value(f.control)) {
            l->labelField(f.control);
            continue;
        }
        // A heading above names a list or a text area under it; a one-line
        // field or a pop-up menu under a heading is one of a group it heads.
        QWidget* t = f.control->focusTarget();
        const bool tall = qobject_cast<QAbstractItemView*>(t) || qobject_cast<QPlainTextEdit*>(t) ||
                          qobject_cast<QTextEdit*>(t);
        Label* above = nullptr;
        int aboveGap = kAboveGap + 1;
        int aboveShift = 0;
        for (Label* l : tall ? labels : QList<Label*>()) {
            const QRect b = l->bounds();
            if (besideAField.contains(l) || !shownTogether(l, f.control))
                continue;
            const int drop = f.box.top() - (b.bottom() + 1);
            const int shift = std::abs(b.left() - f.box.left());
            if (drop >= -2 && drop <= kAboveGap && shift <= kAboveShift &&
                (drop < aboveGap || (drop == aboveGap && shift < aboveShift))) {
                above = l;
                aboveGap = drop;
                aboveShift = shift;
            }
        }
        if (above)
            above->labelField(f.control);
        else if (const QString tag = tagAsName(f.control); !tag.isEmpty())
            f.control->setSpokenName(QString(tag).replace(QStringLiteral("&"), QStringLiteral("&&")));
    }
}

void setAccessibleListener(std::function<void(QAccessibleEvent&)> heard) { listener() = std::move(heard); }

} // namespace fw
