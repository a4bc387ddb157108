#include "framework/gui/SplitBar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

#include "framework/core/Color.h"
#include "framework/core/ListOf.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Control.h"
#include "framework/gui/Event.h"
#include "framework/gui/Rectangle.h"

namespace fw {

namespace {

// The window's F8, made with its first bar.
constexpr char kBarsKey[] = "tavroSplitBarsKey";
// The name a bar's keys go by among its children (a class without a meta
// object of its own is found by name, then by its C++ type).
constexpr char kKeysName[] = "tavroSplitBarKeys";

class SplitBarKeys : public QObject {
public:
    SplitBarKeys(Control* bar, Qt::Orientation moves, QString name, SplitBarGestures gestures)
        : QObject(bar), bar_(bar), moves_(moves), name_(std::move(name)), gestures_(std::move(gestures)) {
        setObjectName(QLatin1String(kKeysName));
        bar->installEventFilter(this);
    }

    Control* bar() const { return bar_; }
    QPointer<QWidget> returnTo;

    // A bar whose window snaps it to levels goes back where it was after a
    // short drag: the drag grows a step at a time until the bar stands
    // somewhere else (the next level), or reaches past the window.
    void move(int pixels) {
        if (pixels == 0)
            return;
        const QString before = place();
        // A window may give its text the keyboard after a drag of the bar;
        // the keys keep it on the bar.
        const bool focused = bar_->hasFocus();
        const int reach = moves_ == Qt::Vertical ? bar_->window()->height() : bar_->window()->width();
        for (int length = pixels; std::abs(length) <= reach + std::abs(pixels); length += pixels) {
            if (!gesture(length))
                return;
            if (place() != before)
                break;
        }
        if (focused && !bar_->hasFocus() && bar_->isVisible())
            bar_->setFocus(Qt::OtherFocusReason);
        if (place() != before)
            notifyAccessibleValue(bar_, place());
    }

    // One press at the bar's middle, a drag of `length` along its way and
    // the release there; false when the press was not taken.
    bool gesture(int length) {
        const QPoint from(bar_->width() / 2, bar_->height() / 2);
        const QPoint to = from + (moves_ == Qt::Vertical ? QPoint(0, length) : QPoint(length, 0));
        bool taken = false;
        dispatch([&] { taken = gestures_.press && gestures_.press(from.x(), from.y()); });
        if (!taken)
            return false;
        if (gestures_.drag)
            dispatch([&] { gestures_.drag(to.x(), to.y()); });
        if (gestures_.release)
            dispatch([&] { gestures_.release(to.x(), to.y()); });
        return true;
    }

    // In the window, in pixels (a bar may ride on the part it moves), as a
    // desktop's split panes give their place.
    int at() const {
        const QPoint p = bar_->mapTo(bar_->window(), QPoint(0, 0));
        return moves_ == Qt::Vertical ? p.y() : p.x();
    }
    QString place() const { return QString::number(at()); }

    DrawnFace face() const {
        DrawnFace face;
        face.role = QAccessible::Splitter;
        face.name = name_;
        face.value = place();
        const int reach = moves_ == Qt::Vertical ? bar_->window()->height() : bar_->window()->width();
        face.amount = DrawnFace::Amount{double(at()), 0.0, double(std::max(reach, at())), double(kSplitBarStep)};
        face.actions = fw::listOf({QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()});
        return face;
    }

    void act(const QString& action) {
        if (action == QAccessibleActionInterface::increaseAction())
            move(kSplitBarStep);
        else if (action == QAccessibleActionInterface::decreaseAction())
            move(-kSplitBarStep);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != bar_)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool vertical = moves_ == Qt::Vertical;
            const int key = k->key();
            const int step = k->modifiers() & Qt::ShiftModifier ? 1 : kSplitBarStep;
            if ((vertical && key == Qt::Key_Down) || (!vertical && key == Qt::Key_Right)) {
                move(step);
                return true;
            }
            if ((vertical && key == Qt::Key_Up) || (!vertical && key == Qt::Key_Left)) {
                move(-step);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab
                || key == Qt::Key_Backtab) {
                giveBack();
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            showFocus(e->type() == QEvent::FocusIn);
            return false;
        default:
            return false;
        }
    }

private:
    void giveBack() {
        QWidget* to = returnTo.data();
        returnTo.clear();
        if (to && to->isVisible() && to->isEnabled() && to->window() == bar_->window())
            to->setFocus(Qt::OtherFocusReason);
        else
            bar_->clearFocus();
    }

    // A rectangle takes the highlight colour while it has the keyboard (or
    // black or white, where the highlight stands out too little from its
    // own fill); another kind draws its own mark of the focus.
    void showFocus(bool focused) {
        auto* shape = dynamic_cast<Rectangle*>(bar_);
        if (!shape) {
            bar_->update();
            return;
        }
        if (focused) {
            kept_ = shape->fillColor();
            shape->setFillColor(markColour(bar_->palette().color(QPalette::Highlight), kept_));
        } else if (kept_.isValid()) {
            shape->setFillColor(std::exchange(kept_, QColor()));
        }
    }

    Control* bar_;
    Qt::Orientation moves_;
    QString name_;
    SplitBarGestures gestures_;
    QColor kept_;
};

SplitBarKeys* keysOf(QWidget* bar) {
    QObject* keys = bar ? bar->findChild<QObject*>(QLatin1String(kKeysName), Qt::FindDirectChildrenOnly) : nullptr;
    return dynamic_cast<SplitBarKeys*>(keys);
}

// F8: the keyboard to the window's next bar shown, in reading order; the
// first keeps what had the keyboard, to give it back.
void toNextBar(QWidget* window) {
    QList<SplitBarKeys*> bars;
    for (QObject* o : window->findChildren<QObject*>(QLatin1String(kKeysName)))
        if (auto* k = dynamic_cast<SplitBarKeys*>(o);
            k && k->bar()->window() == window && k->bar()->isVisible() && k->bar()->isEnabled())
            bars.append(k);
    if (bars.isEmpty())
        return;
    const auto at = [window](const SplitBarKeys* k) { return k->bar()->mapTo(window, QPoint(0, 0)); };
    std::sort(bars.begin(), bars.end(), [&](const SplitBarKeys* a, const SplitBarKeys* b) {
        const QPoint p = at(a), q = at(b);
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    QWidget* focused = QApplication::focusWidget();
    const SplitBarKeys* current = keysOf(focused);
    const qsizetype i = current ? bars.indexOf(current) : -1;
    SplitBarKeys* next = bars[(i + 1) % bars.size()];
    next->returnTo = current ? current->returnTo : QPointer<QWidget>(focused);
    next->bar()->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

void makeSplitBar(Control* bar, Qt::Orientation moves, const QString& name, SplitBarGestures gestures) {
    if (!bar || keysOf(bar))
        return;
    auto* keys = new SplitBarKeys(bar, moves, name, std::move(gestures));
    bar->giveFace([keys] { return keys->face(); }, [keys](const QString& action) { keys->act(action); });
    QWidget* window = bar->window();
    if (window && !window->property(kBarsKey).toBool()) {
        window->setProperty(kBarsKey, true);
        auto* key = new QShortcut(QKeySequence(Qt::Key_F8), window);
        key->setContext(Qt::WindowShortcut);
        QObject::connect(key, &QShortcut::activated, window, [window] { toNextBar(window); });
    }
}

} // namespace fw
