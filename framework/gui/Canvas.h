#pragma once
// A canvas: the system paints it and handles its mouse and keys.
//
// Mouse model: MouseDown(x, y) answers whether the canvas takes the press;
// only a press answered true gets MouseDrag and MouseUp, and not even that
// one when MouseDown ran a menu or a box (fw::Blocking): the release went
// there, and the next press is a press of its own. While the button is
// held MouseDrag repeats about once a tick even when the mouse stands still
// (long presses, auto-scrolling). Without a press MouseMove reports hovering.
// Coordinates in mouse events are the canvas's own (0, 0 at its top left).
// A right-button press is a contextual click: it raises MouseDown with
// isContextualClick() true and, unless MouseDown took it, the contextual menu:
// ConstructContextualMenu(base, x, y) fills base, the menu pops up (test
// hooks in tests) and ContextualMenuAction(item) gets the choice; an item it
// does not handle goes to the window's menu handlers.
//
// Paint gets a Graphics on the canvas and the areas to paint.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include "framework/gui/Control.h"
#include "framework/gui/MenuItem.h"

namespace fw {

class Graphics;

class Canvas : public Control {
public:
    Canvas(QWidget* parent, const QString& name, int index = -1);

    // Interval of repeated MouseDrag events while the button is held, in ms.
    static constexpr int kDragInterval = 16;

    bool isContextualClick() const { return contextual_; }
    bool isTracking() const { return tracking_; }
    // Ends the press being tracked: no more drags and no release come for
    // it (a drag-and-drop loop started by the press took its release).
    void endPress() { endTracking(); }
    void setAcceptFocus(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    // While the canvas has the keyboard focus and is a stop of Tab, a ring
    // `inset` pixels inside its edge: two pixels black outside two pixels
    // white, so that on any colour, a dark palette's too, two pixels of it
    // stand at 3 : 1 or more against what they cover; nothing otherwise (a
    // canvas that only a press gives the focus draws none). A canvas that
    // takes the focus repaints as the focus comes and goes, so Paint calls
    // this last.
    void drawFocusRing(Graphics& g, int inset) const;
    // A picture drawn under whatever Paint draws.
    void setBackdrop(const QImage& picture);
    // Invalidates an area in canvas coordinates.
    void invalidate(int x, int y, int w, int h) { update(x, y, w, h); }
    // Scrolls pixels and child controls by (dx, dy). The moved controls keep
    // their new distances to the canvas's edges, so a later resize applies
    // their anchors from where scrolling left them.
    void scroll(int dx, int dy);

    Event<void(Graphics&, const QRegion&)> Paint{this};
    Event<bool(int, int)> MouseDown{this};
    Event<void(int, int)> MouseDrag{this};
    Event<void(int, int)> MouseUp{this};
    Event<void(int, int)> MouseMove{this};
    Event<void()> MouseEnter{this};
    Event<void()> MouseExit{this};
    Event<bool(int, int, int, int)> MouseWheel{this};
    Event<void(int, int)> DoubleClick{this};
    Event<bool(const QString&)> KeyDown{this};
    Event<void(const QString&)> KeyUp{this};
    Event<bool(MenuItem&, int, int)> ConstructContextualMenu{this};
    Event<bool(MenuItem&)> ContextualMenuAction{this};

    // Overridable forms; each raises the bound event by default.
    virtual void Event_Paint(Graphics& g, const QRegion& areas) { Paint(g, areas); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown(x, y); }
    virtual void Event_MouseDrag(int x, int y) { MouseDrag(x, y); }
    virtual void Event_MouseUp(int x, int y) { MouseUp(x, y); }
    virtual void Event_MouseMove(int x, int y) { MouseMove(x, y); }
    virtual void Event_MouseEnter() { MouseEnter(); }
    virtual void Event_MouseExit() { MouseExit(); }
    virtual bool Event_MouseWheel(int x, int y, int dx, int dy) { return MouseWheel(x, y, dx, dy); }
    virtual void Event_DoubleClick(int x, int y) { DoubleClick(x, y); }
    virtual bool Event_KeyDown(const QString& key) { return KeyDown(key); }
    virtual void Event_KeyUp(const QString& key) { KeyUp(key); }
    virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) { return ConstructContextualMenu(base, x, y); }
    virtual bool Event_ContextualMenuAction(MenuItem& item) { return ContextualMenuAction(item); }

    // A press and release at the canvas's middle, as a click there: what a
    // screen reader's Press does on a canvas whose clicks are its owner's.
    void pressAtMiddle();
    // Runs the contextual menu at (x, y) as a contextual click does.
    void showContextualMenu(int x, int y);
    // For canvases whose help says "Control-click or right-click": a press
    // with Ctrl held runs the contextual menu at (x, y) as a right press
    // does. True when it did, so that MouseDown leaves the press alone.
    bool showContextualMenuOnControlClick(int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A canvas disabled while held gets no release: the press ends there.
    void changeEvent(QEvent* e) override;

private:
    void press(QMouseEvent* e);
    void endTracking();

    QTimer dragTimer_;
    QPoint last_;
    QImage backdrop_;
    bool tracking_ = false;
    bool contextual_ = false;
    bool contextTaken_ = false;
    // While MouseDown runs, and whether the press's release came meanwhile.
    bool pressing_ = false;
    bool releasedInPress_ = false;
    // When the last press event came (the double click that follows it carries the same time).
    quint64 pressTime_ = 0;
};

} // namespace fw
