#pragma once
// The base of every control. A control is a QWidget with a name (and an index
// within a control array), placed in window coordinates: left() and top() are
// measured from the top-left of the window's content area, also for controls
// inside canvases, group boxes and page panels. A ContainerControl starts a
// coordinate space of its own for what it holds.
//
// Anchors keep the distances to the parent's edges that the control had when
// its bounds were last set from code: left and right anchored stretch the
// control, right only moves it. No Qt layouts are used.
//
// Visible and Enabled are QWidget's (children follow their group box or
// canvas); the help tag is the tooltip; the mouse cursor is QWidget's cursor.
#include <functional>

#include <QAccessibleInterface>
#include <QCursor>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

#include "framework/gui/DrawnFace.h"
#include "framework/gui/Event.h"
#include "framework/gui/MenuHandlers.h"

namespace fw {

class Window;
class MenuItem;
class DragItem;

enum Anchor : int {
    AnchorNone = 0,
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorAll = 15,
};

// The action of a drag: copy, move or link (Qt's values).
using DragAction = Qt::DropAction;

class Control : public QWidget {
public:
    // parent: a Window (its content area), another control, or any widget
    // inside them. index: the place in a control array, -1 when not in one.
    Control(QWidget* parent, const QString& name, int index = -1);
    ~Control() override;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    // The nearest enclosing control (a canvas, group box, page panel), or null.
    Control* parentControl() const;
    // The window this control belongs to, or null while it has none.
    Window* trueWindow() const;
    // The nearest control or widget that owns QWidget w (w itself when it is one).
    static Control* fromWidget(QWidget* w);

    // Geometry in window coordinates (see above).
    int left() const;
    int top() const;
    QRect bounds() const;
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void setBounds(int x, int y, int w, int h);
    void setBounds(const QRect& r) { setBounds(r.x(), r.y(), r.width(), r.height()); }

    int anchors() const { return anchors_; }
    void setAnchors(int anchors);
    // Recomputes the place from the anchors after the parent's size changed.
    void applyAnchors();
    // Applies the anchors of the controls directly inside parent. Qt sends no
    // resize events to hidden widgets, so code that resizes a widget calls
    // this (setBounds and the anchors themselves do).
    static void applyAnchorsOfChildren(QWidget* parent);

    QString helpTag() const { return toolTip(); }
    void setHelpTag(const QString& text) { setToolTip(text); }
    QCursor mouseCursor() const { return cursor(); }
    void setMouseCursor(const QCursor& c) { setCursor(c); }

    // Invalidate; refreshNow paints at once.
    void refresh() { update(); }
    void refreshNow() { repaint(); }

    // The widget that takes the keyboard focus and the Qt events of the
    // control (its inner Qt widget); the control itself by default.
    virtual QWidget* focusTarget() { return this; }

    // What a screen reader is told of this control, made when an assistive
    // client first asks (the caller owns it): a control that draws itself
    // answers its own interface; null keeps Qt's own. By default a control
    // whose face has a role answers the framework's drawn-control interface.
    virtual QAccessibleInterface* makeAccessible();
    // What a control that draws itself is to a screen reader (DrawnFace.h),
    // read afresh each time one asks; no role (the default) keeps Qt's own.
    // A face given from outside (givenFace) serves a kind that has none of its own.
    virtual DrawnFace accessibleFace() const { return givenFace_ ? givenFace_() : DrawnFace{}; }
    // A screen reader's action, one of the face's (item: the index of one
    // of its items, -1 the control itself): what the user's click does.
    virtual void doAccessibleAction(const QString& action, int item) {
        if (givenAction_ && item < 0)
            givenAction_(action);
    }
    // A face and its actions for a control whose kind draws no face of its
    // own, given by what makes it more than its kind (a rectangle that is a
    // window's split bar); before the control first shows.
    void giveFace(std::function<DrawnFace()> face, std::function<void(const QString&)> action) {
        givenFace_ = std::move(face);
        givenAction_ = std::move(action);
    }
    // The name a screen reader says for the control (given to the widget
    // that takes the focus), its mnemonic marks taken out: for a field, what
    // it holds, where no label beside it says so or its caption is a
    // letter ("Shadow offset" for the field captioned "O").
    void setSpokenName(const QString& name);
    QString spokenName();

    // A control that draws its own caption and answers Alt and a letter of
    // it as a push button does (a drawn button) takes part in its window's
    // choice of letters (Window::giveButtonsMnemonics), with the push
    // buttons: the caption it chooses from, with "&" before a letter it
    // shows already ("&&" for an ampersand of its own); empty: it takes none.
    virtual QString mnemonicCaption() const { return {}; }
    // Shows the letter its window chose: `marked` is the caption with "&"
    // before it. A drawn button whose caption had no letter left free is
    // given one beside it, in brackets ("New (&K)").
    virtual void showMnemonic(const QString& marked) { (void)marked; }

    // Menu handlers of this control, by menu item name; the handler gets the
    // item's index within its indexed set and answers whether it handled it.
    void addMenuHandler(const QString& itemName, std::function<bool(int)> handler);
    bool handleMenu(const MenuItem& item);
    // Whether a handler of that item name is registered here.
    bool hasMenuHandler(const QString& itemName) const;

    // Drops: the kinds this control accepts ("text", "file", "picture" or a
    // four-character raw type). DragEnter answers true to refuse a drag.
    void acceptDropKind(const QString& kind);
    const QSet<QString>& acceptedDropKinds() const { return dropKinds_; }
    // What a drag entering and a drop do, callable with a DragItem built by
    // hand: enter answers whether the control takes the drag (a kind it
    // accepts, not refused by DragEnter); drop raises DropObject when it does.
    bool enterDrag(DragItem& item, DragAction action);
    bool drop(DragItem& item, DragAction action);

    Event<void()> Open{this};
    Event<void()> Close{this};
    Event<void()> GotFocus{this};
    Event<void()> LostFocus{this};
    Event<void()> EnableMenuItems{this};
    Event<bool(DragItem&, DragAction)> DragEnter{this};
    Event<void(DragItem&, DragAction)> DragExit{this};
    Event<void(DragItem&, DragAction)> DropObject{this};

    // Raised by the window once, after it created all controls.
    virtual void Event_Open() { Open(); }
    virtual void Event_Close() { Close(); }
    virtual void Event_GotFocus() { GotFocus(); }
    virtual void Event_LostFocus() { LostFocus(); }
    virtual void Event_EnableMenuItems() { EnableMenuItems(); }
    // The drag events as enterDrag and drop raise them; each raises the
    // bound event by default (a subclass handles drops itself here).
    virtual bool Event_DragEnter(DragItem& item, DragAction action) { return DragEnter(item, action); }
    virtual void Event_DragExit(DragItem& item, DragAction action) { DragExit(item, action); }
    virtual void Event_DropObject(DragItem& item, DragAction action) { DropObject(item, action); }

    // From now on Qt's events reach no handler: the window that holds the
    // control is being destroyed, and its handlers with it.
    void stopEvents() { eventsStopped_ = true; }
    // The events above let go of their handlers (a control that outlives
    // the object they call; a kind of control adds its own events).
    void unbindControlEvents() {
        Open.unbind();
        Close.unbind();
        GotFocus.unbind();
        LostFocus.unbind();
        EnableMenuItems.unbind();
        DragEnter.unbind();
        DragExit.unbind();
        DropObject.unbind();
    }

protected:
    // Called after the control's size changed, also while it is hidden (when
    // Qt holds back its resize events); places inner widgets.
    virtual void sizeChanged() {}
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    // Routes focus and drop events of an inner Qt widget to this control.
    void watch(QWidget* inner);

private:
    std::function<DrawnFace()> givenFace_;
    std::function<void(const QString&)> givenAction_;
    friend class Canvas;   // scrolling moves its children for good
    void rememberDistances();
    bool handleDropEvent(QEvent* e);
    QWidget* origin() const;

    QString name_;
    int index_;
    int anchors_ = AnchorLeft | AnchorTop;
    // Distances to the parent's right and bottom edges when bounds were set.
    int right_ = 0;
    int bottom_ = 0;
    MenuHandlers menuHandlers_;
    QSet<QString> dropKinds_;
    QPointer<QWidget> watchedParent_;
    bool eventsStopped_ = false;
    bool closed_ = false;
};

} // namespace fw
