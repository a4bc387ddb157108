/*
 * Places controls in coordinates measured from an origin ancestor instead of the Qt parent, keeps
 * their anchors while parents resize, and turns Qt focus and drag events into calls of the Event_
 * methods. Geometry set through setBounds is converted to the parent's coordinates, and the
 * distances to the parent's right and bottom edges are then stored for applyAnchors. Parent
 * resizes arrive through an event filter, which has to move along when the control is reparented.
 * Focus changes come through event() when the control is its own focus target, and through
 * eventFilter() for an inner widget registered with watch().
 */
#include "framework/gui/Control.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "framework/gui/Accessibility.h"
#include "framework/gui/DrawnControlAccessible.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/MenuItem.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/Window.h"

namespace fw {

namespace detail {

// A null control answers -1, the same value as a control that is in no array.
int controlIndex(const Control* c) { return c ? c->index() : -1; }

// Kept per thread and returned by reference, so a caller can change it in place; 0 means no scope
// is open on this thread.
int& codeScopeDepth() {
    static thread_local int depth = 0;
    return depth;
}

std::exception_ptr& codeScopePending() {
    static thread_local std::exception_ptr pending;
    return pending;
}

// Answers true when the exception was stored for the open scope. False, outside a scope or with
// one already pending, leaves the exception with the caller.
bool deferToCodeScope(std::exception_ptr e) {
    if (codeScopeDepth() == 0)
        return false;
    // The first exception wins; later ones in the same scope are reported.
    if (codeScopePending())
        return false;
    codeScopePending() = e;
    return true;
}

void reportToHook(std::exception_ptr e) noexcept { fw::deliverException(e); }

} // namespace detail

namespace {
const char* const kOrigin = "fwOrigin";

// A Window is replaced by its content widget, so that the control's Qt parent is the area it is
// placed in. A null parent fails the cast and is passed on as null.
QWidget* parentForControl(QWidget* parent) {
    if (auto* w = dynamic_cast<Window*>(parent))
        return w->content();
    return parent;
}
} // namespace

QAccessibleInterface* Control::makeAccessible() {
    const QAccessible::Role role = accessibleFace().role;
    if (role == QAccessible::NoRole)
        return nullptr;
    return new DrawnControlAccessible(this, role);
}

// The resize filter is installed here because the base constructor sets the first parent before
// this class's event() can be reached, so its ParentChange branch does not run for that parent.
Control::Control(QWidget* parent, const QString& name, int index)
    : QWidget(parentForControl(parent)), name_(name), index_(index) {
    setObjectName(name);
    installAccessibleFactory();
    if (parentWidget()) {
        watchedParent_ = parentWidget();
        watchedParent_->installEventFilter(this);
    }
}

Control::~Control() = default;

void Control::setSpokenName(const QString& name) {
    QWidget* target = focusTarget();
    if (!target)
        return;
    const QString spoken = spokenCaption(name);
    // An unchanged name stops here, so a screen reader is not told the same name again.
    if (spoken == target->accessibleName())
        return;
    target->setAccessibleName(spoken);
    // Qt leaves the change of a name unsaid: a screen reader on the field
    // says the new one.
    notifyAccessibleNameChanged(target);
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        tieSpokenLabel(target);
        // An editable menu's field is what takes the keys and the focus.
        if (QLineEdit* field = combo->lineEdit())
            field->setAccessibleName(spoken);
    }
}

QString Control::spokenName() {
    QWidget* target = focusTarget();
    return target ? target->accessibleName() : QString();
}

Control* Control::parentControl() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* c = dynamic_cast<Control*>(w))
            return c;
    return nullptr;
}

Window* Control::trueWindow() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* win = dynamic_cast<Window*>(w))
            return win;
    return nullptr;
}

// The widget itself is tested before isWindow(), so a control that is a top-level window is still
// found, while a widget in a separate window is not credited to the control that owns that window.
Control* Control::fromWidget(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* c = dynamic_cast<Control*>(w))
            return c;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Starts at the parent, so a container that carries the mark is itself placed in the space outside
// it. Without a marked ancestor, w ends on the topmost one, which then serves as the origin.
QWidget* Control::origin() const {
    QWidget* w = parentWidget();
    if (!w)
        return nullptr;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        // The mark is a dynamic property, only ever set true: its name among
        // the widget's dynamic ones is the mark. Reading its value would ask
        // the widget's class for a property of that name first, every time.
        if (p->dynamicPropertyNames().contains(kOrigin))
            return p;
        w = p;
    }
    return w;
}

// Adds up the offsets in between: a control at x 10 in a canvas that lies at x 100 of the origin
// answers 110.
int Control::left() const {
    QWidget* o = origin();
    return o ? mapTo(o, QPoint(0, 0)).x() : x();
}

int Control::top() const {
    QWidget* o = origin();
    return o ? mapTo(o, QPoint(0, 0)).y() : y();
}

QRect Control::bounds() const { return QRect(left(), top(), width(), height()); }

void Control::setLeft(int v) { setBounds(v, top(), width(), height()); }
void Control::setTop(int v) { setBounds(left(), v, width(), height()); }
void Control::setWidth(int v) { setBounds(left(), top(), v, height()); }
void Control::setHeight(int v) { setBounds(left(), top(), width(), v); }

// Takes origin coordinates and undoes what left() and top() add: with the parent at x 100 of the
// origin, an x of 110 becomes 10 for Qt. Negative sizes become 0.
void Control::setBounds(int x, int y, int w, int h) {
    QPoint p(x, y);
    QWidget* parent = parentWidget();
    QWidget* o = origin();
    if (parent && o && parent != o)
        p = parent->mapFrom(o, p);
    const QSize before = size();
    setGeometry(p.x(), p.y(), std::max(0, w), std::max(0, h));
    // Has to follow setGeometry, because the distances are computed from the new place.
    rememberDistances();
    // A hidden widget gets no resize event yet, so the size change is passed on from here. A
    // visible one also reaches sizeChanged() through resizeEvent, so overrides must bear two calls
    // for one change.
    if (size() != before) {
        sizeChanged();
        applyAnchorsOfChildren(this);
    }
}

void Control::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    sizeChanged();
}

// Reaches only controls directly inside parent. Deeper ones follow from applyAnchors when a
// child's own size changes, and the descent ends where a size stays the same.
void Control::applyAnchorsOfChildren(QWidget* parent) {
    if (!parent)
        return;
    for (QObject* o : parent->children())
        if (auto* c = dynamic_cast<Control*>(o))
            c->applyAnchors();
}

void Control::setAnchors(int anchors) {
    anchors_ = anchors;
    rememberDistances();
}

// In a parent 300 wide, a control at x 20 with width 100 stores a right distance of 180. The
// values may be negative when the control reaches past the edge.
void Control::rememberDistances() {
    if (QWidget* parent = parentWidget()) {
        right_ = parent->width() - (x() + width());
        bottom_ = parent->height() - (y() + height());
    }
}

// With that right distance of 180 and a parent grown to 400, left and right anchors give width 400
// - 20 - 180 = 200, while right alone moves the control to x 120. The distances are not stored
// again here, so a control squeezed to 0 in a small parent regains its size when the parent grows
// back.
void Control::applyAnchors() {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QRect g = geometry();
    const int pw = parent->width();
    const int ph = parent->height();
    if ((anchors_ & AnchorLeft) && (anchors_ & AnchorRight))
        g.setWidth(std::max(0, pw - g.x() - right_));
    else if (anchors_ & AnchorRight)
        g.moveLeft(pw - right_ - g.width());
    if ((anchors_ & AnchorTop) && (anchors_ & AnchorBottom))
        g.setHeight(std::max(0, ph - g.y() - bottom_));
    else if (anchors_ & AnchorBottom)
        g.moveTop(ph - bottom_ - g.height());
    if (g == geometry())
        return;
    const QSize before = size();
    setGeometry(g);
    if (size() != before) {
        sizeChanged();
        applyAnchorsOfChildren(this);
    }
}

void Control::addMenuHandler(const QString& itemName, std::function<bool(int)> handler) {
    menuHandlers_.add(itemName, std::move(handler));
}

bool Control::hasMenuHandler(const QString& itemName) const { return menuHandlers_.has(itemName); }

bool Control::handleMenu(const MenuItem& item) { return menuHandlers_.handle(item.name(), item.index()); }

void Control::acceptDropKind(const QString& kind) {
    dropKinds_.insert(kind);
    setAcceptDrops(true);
    // Qt offers a drag to widgets that accept drops, so the inner widget needs the flag too; its
    // events then come back through eventFilter.
    if (QWidget* t = focusTarget(); t && t != this)
        t->setAcceptDrops(true);
}

void Control::watch(QWidget* inner) {
    inner->installEventFilter(this);
    setFocusProxy(inner);
}

// Event_DragEnter answers true to refuse, hence the negation. It is not called when the item
// offers none of the accepted kinds.
bool Control::enterDrag(DragItem& item, DragAction action) {
    bool offered = false;
    for (const QString& k : dropKinds_)
        offered = offered || item.offers(k);
    return offered && !Event_DragEnter(item, action);
}

// Checks the kinds again because it can be called without enterDrag; an earlier refusal by
// Event_DragEnter is not consulted.
bool Control::drop(DragItem& item, DragAction action) {
    bool offered = false;
    for (const QString& k : dropKinds_)
        offered = offered || item.offers(k);
    if (!offered)
        return false;
    Event_DropObject(item, action);
    return true;
}

// True ends Qt's handling of the event, whether the drag was taken or not; false lets it continue.
bool Control::handleDropEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::DragEnter: {
        auto* de = static_cast<QDragEnterEvent*>(e);
        DragItem item = DragItem::fromDropEvent(de);
        // The item gets the position in this control's own coordinates, not in those of left() and
        // top().
        const QPoint p = focusTarget()->mapTo(this, de->position().toPoint());
        item.dropLeft = p.x();
        item.dropTop = p.y();
        bool taken = false;
        dispatch([&] { taken = enterDrag(item, de->proposedAction()); });
        if (taken)
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    case QEvent::DragLeave: {
        // Qt's leave event carries neither data nor position, so the handler gets an empty item.
        DragItem item;
        dispatch([&] { Event_DragExit(item, Qt::IgnoreAction); });
        return false;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        DragItem item = DragItem::fromDropEvent(de);
        const QPoint p = focusTarget()->mapTo(this, de->position().toPoint());
        item.dropLeft = p.x();
        item.dropTop = p.y();
        bool taken = false;
        dispatch([&] { taken = drop(item, de->dropAction()); });
        if (taken)
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    default:
        return false;
    }
}

bool Control::eventFilter(QObject* watched, QEvent* e) {
    if (eventsStopped_)
        return false;
    // The parent already has its new size when this event arrives. Answering false lets the parent
    // handle its own resize as well.
    if (watched == watchedParent_ && e->type() == QEvent::Resize) {
        applyAnchors();
        return false;
    }
    if (watched != this && watched == focusTarget()) {
        switch (e->type()) {
        case QEvent::FocusIn:
            dispatch([this] { Event_GotFocus(); });
            break;
        case QEvent::FocusOut:
            dispatch([this] { Event_LostFocus(); });
            break;
        case QEvent::DragEnter:
        case QEvent::DragLeave:
        case QEvent::Drop:
            // Without accepted kinds the inner widget keeps its own drop behaviour.
            if (!dropKinds_.isEmpty())
                return handleDropEvent(e);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Control::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange:
        // The old parent may already be gone, in which case the guarded pointer is null. A filter
        // left on a living one would keep sending its events here.
        if (watchedParent_)
            watchedParent_->removeEventFilter(this);
        watchedParent_ = parentWidget();
        if (watchedParent_)
            watchedParent_->installEventFilter(this);
        break;
    case QEvent::ToolTipChange:
        // The help of a control whose inner widget takes the focus is that
        // widget's description, where a screen reader reads it.
        if (QWidget* t = focusTarget(); t && t != this && t->toolTip().isEmpty())
            t->setAccessibleDescription(toolTip());
        break;
    case QEvent::FocusIn:
        // With an inner focus target eventFilter raises this instead, so the control's own focus
        // event is not reported as well.
        if (focusTarget() == this)
            dispatch([this] { Event_GotFocus(); });
        break;
    case QEvent::FocusOut:
        if (focusTarget() == this)
            dispatch([this] { Event_LostFocus(); });
        break;
    case QEvent::DragEnter:
    case QEvent::DragLeave:
    case QEvent::Drop:
        if (!dropKinds_.isEmpty() && handleDropEvent(e))
            return true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

} // namespace fw
