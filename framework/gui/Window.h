#pragma once
// A window of the system. Subclasses create their controls by name in the
// constructor and bind the controls' events to methods named control_event;
// window events are virtual Event_X methods. Left, top, width and height are
// the content area (below the menu bar) in global coordinates.
//
// Kinds:
//  - Document: a top-level window with its own menu bar rendered from the
//    shared menu model.
//  - MovableModal: shown at once, the opener does not wait, other windows blocked.
//  - Modal: showModal() returns after the window closed (answered by a test
//    hook in tests: no modal loop ever runs there).
//  - Sheet: modal over its parent, centred on it, no close box; the opener
//    does not wait.
//  - Floating: above documents; shown without taking the focus.
//
// Every window is in a registry ordered by activation, front first, which
// stands in for the stacking order Qt cannot report.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/gui/Control.h"
#include "framework/gui/Event.h"
#include "framework/gui/MenuHandlers.h"

class QMenu;
class QMenuBar;
class QMimeData;
class QScrollArea;
class QTimer;

namespace fw {

class MenuItem;
class DragItem;
class ListBox;

enum class WindowKind { Document, MovableModal, Modal, Sheet, Floating };

// While one lives, nothing is asked: a modal window is not shown, and
// showModal returns at once with the window unanswered, as though it was
// closed without a button (an alert read, a question declined); a chooser
// of the framework's (fw::Dialogs) returns as cancelled. The end without
// questions keeps the work under one, since nobody is there to answer and a
// question would hold the end up, and once it has come nothing is asked
// again (fromNowOn).
class NothingAsked {
public:
    NothingAsked() { ++depth_; }
    ~NothingAsked() { --depth_; }
    NothingAsked(const NothingAsked&) = delete;
    NothingAsked& operator=(const NothingAsked&) = delete;
    static bool active() { return depth_ > 0 || forGood_; }
    // For the rest of the program's life: its end has come.
    static void fromNowOn() { forGood_ = true; }
    // Tests that stood for an end take it back.
    static void resetForTests() { forGood_ = false; }

private:
    static inline int depth_ = 0;
    static inline bool forGood_ = false;
};
// Lets the events of their showing through (no input) until every widget
// given is on the screen, for at most `withinMs`: work that holds the event
// loop would otherwise leave a window it has just shown blank until its
// next poll, and what a window takes is known only once it is drawn.
void waitUntilOnScreen(const QList<QWidget*>& widgets, int withinMs);
// Lets the events through the same way until the window of `w` is on the
// screen and the active window (an activation asked is granted later, by
// the window manager), for at most `withinMs`; at once when it is hidden.
void waitUntilActive(QWidget* w, int withinMs);

// While one lives (a script running, which may open windows in a loop), a
// document window that shows is neither raised nor made the active window:
// each activation has the toolkit walk every widget of every window, so a
// loop of n windows cost the square of n. The last one shown comes to the
// front, active, when the last hold ends.
class ActivationHold {
public:
    ActivationHold();
    ~ActivationHold();
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Where a window goes when first shown without bounds set from code. Default:
// a document window is staggered (below), any other where the window manager
// puts it. Staggered: 20 points right of and below the front document window,
// or centred when there is none; what would stick out of the screen's
// available area (with room kept for the window manager's frame) starts at
// its edge, and a window larger than the area is cut. A place where the new
// window would hide another document window whole moves on by the same step.
enum class Placement { Default, ParentCentred, Staggered, MainScreenCentred };

class Window : public QWidget {
public:
    // The content area starts as width × height; parent is the opener
    // (required for a sheet, optional for the others).
    Window(WindowKind kind, int width, int height, Window* parent = nullptr);
    ~Window() override;

    WindowKind kind() const { return kind_; }
    // The widget that holds the controls; control coordinates are its own.
    QWidget* content() const { return content_; }
    Window* opener() const { return opener_; }

    // How long a live resize must pause before it counts as ended, in ms.
    static constexpr int kResizeSettle = 150;

    // Geometry of the content area in global coordinates.
    int left() const;
    int top() const;
    int contentWidth() const;
    int contentHeight() const;
    void setBounds(int x, int y, int w, int h);
    // What lies around the content area on screen: the window's own menu
    // bar and the window manager's frame. The frame is known once the window
    // is shown and framed; before, the largest frame of the shown windows of
    // its kind (or of any kind) stands for it, since one window manager
    // frames them alike.
    QMargins outerMargins() const;
    // The window manager's frame moved into the area (and cut to it where it
    // is larger, down to the smallest frame the window allows), its top-left
    // corner, with the title bar, kept inside first.
    static QRect fitFrame(const QRect& frame, const QRect& area, const QSize& smallest);
    void setContentSize(int w, int h);
    // The least and largest size of the window's content; a resizable
    // window keeps within them, whenever they were set. A least size (or
    // a fixed one) larger than what the screen's available area leaves
    // for the content is given only as far as the area goes: the window
    // may be that small, and its content keeps its size and scrolls.
    void setMinSize(int w, int h);
    void setMaxSize(int w, int h);
    // Resizable: the user may size the window within its least and largest
    // sizes; not: its size is fixed as it stands (a size set from code
    // afterwards becomes the fixed size).
    void setResizable(bool on);
    // The content's least size as the window asks for it (the fixed size of
    // a window that is not resizable), whatever the screen leaves of it.
    QSize leastContentSize() const { return fixed_ ? fixedContent_ : minContent_; }
    // Whether the content is larger than the window shows of it and scrolls.
    bool contentScrolls() const;
    void setPlacement(Placement p) { placement_ = p; }
    // The content's own background, its texts in colours that go with it
    // (fw::setOwnBackground).
    void setBackColor(const QColor& c);
    QString title() const;
    void setTitle(const QString& t);
    // Words the title bar shows after the title, which title() leaves out:
    // what tells the window apart from others of its title (" (2)").
    void setTitleTag(const QString& tag);
    const QString& titleTag() const { return titleTag_; }
    // The title as the title bar shows it, its tag included ("Untitled
    // (3)"), without the mark of unsaved changes: how the user names the
    // window.
    QString shownTitle() const { return title() + titleTag_; }
    // To a screen reader a window is a frame (a document or floating
    // window) or a dialog (the other kinds), named by its title; an alert is
    // named by its heading, described by its explanation and announced as
    // it shows.
    void setAlert(const QString& heading, const QString& explanation);
    bool isAlert() const { return alert_; }
    // A window whose document can hold unsaved changes says how to tell;
    // its title then shows them as desktop programs do ("Notes*"). The
    // answer is looked at now, and a few times a second while anything
    // happens that may change it.
    void setChangedQuery(std::function<bool()> changed);
    // What that query answers now, or that a field holds words typed and
    // not yet handed over (holdsEditsTyped); false without a query.
    bool hasUnsavedChanges() const { return changedQuery_ && (changedQuery_() || holdsEditsTyped()); }
    // Shows what the query answers now (at once after a save, say).
    void showChanged();
    // The few-times-a-second look: showChanged, unless less time has
    // passed since the last look than ten times what that look took
    // (false: put off).
    bool showChangedInTurn();
    // A number that moves whenever the window's work may have changed (its
    // document edited, a field typed into): a keep that finds the number it
    // saw at its last copy has nothing new to write.
    virtual quint64 workStamp() const { return workStamp_; }
    // Moves workStamp: what holds the window's work calls it as that changes.
    void noteWorkChanged() { ++workStamp_; }
    // Pointer position in content coordinates.
    int mouseX() const;
    int mouseY() const;

    // Shows the window (raising Open the first time), a minimized one
    // restored; a Floating window does not take the focus.
    void showWindow();
    // Shows a Modal window and returns after it closed. With test hooks
    // active the scripted answer runs instead of a modal loop.
    void showModal();
    // Runs `f` now when no modal window is shown, else from the event loop
    // once the last one has closed (scripted answers count as shown): what
    // shows of its own accord (the notices at the start) comes after a
    // question or alert, not over it.
    static void whenNoModal(std::function<void()> f);
    // Asks Event_CancelClose(false); closes when not vetoed. True when closed.
    bool closeWindow();
    // Hides the window; shown again, it comes back where it was.
    void hideWindow();
    void refresh() { update(); }
    void updateNow() { repaint(); }
    // Takes the focus from the focused control, which commits its edits.
    void clearFocusControl();
    // Hands every editor in progress over to what the window holds, as
    // leaving it would: an open list cell's edit ends keeping its text, the
    // focused control loses the focus (a field's words, an input method's
    // composition). The end without questions runs it before it asks the
    // window whether it has unsaved work; a window that holds edits
    // elsewhere takes those in too.
    virtual void takeInEdits();
    // A list of the window tells it of the cell it opens and closes: what
    // takeInEdits ends, found without a walk of every control (at a signal
    // every window is asked, and the walk of them all grew faster than
    // their count).
    void noteCellOpen(ListBox* list, bool open);
    // Whether a field or an open list cell holds words typed and not yet
    // handed over to what the window holds: the title's mark shows them.
    virtual bool holdsEditsTyped() const { return false; }
    // Runs `use` while what the window holds shows the words still being
    // typed as takeInEdits would hand them over, and then puts back what it
    // held: no editor ends, no step is recorded, and the focus, the caret,
    // the selection and the undo steps stay as they were. The keep every
    // few minutes reads a window's work through it, behind the user's back.
    virtual void withEditsSeen(const std::function<void()>& use) { use(); }
    // Whether the unsaved changes are all its open's own (a file's grid
    // identifiers brought up to date as it was read), none of the user's:
    // nobody's work would be lost with the window.
    virtual bool changedOnlyByItsOpen() const { return false; }
    // Unsaved changes that are the user's work: what a keep of unsaved work
    // keeps, and what it tells of as kept.
    bool holdsUsersWork() const { return hasUnsavedChanges() && !changedOnlyByItsOpen(); }
    // The control holding the keyboard focus, or null.
    Control* focusControl() const;
    // Gives the focus to the first control of the keyboard order that is
    // shown, enabled, takes Tab and is no push button (the default button
    // when there is none): a dialog opens with its first field focused, its
    // focus drawn as after a Tab.
    void focusFirstField();
    // The first stop of the keyboard order that shows, is enabled and
    // takes Tab, or null.
    QWidget* firstStop();
    // The last such stop, or null.
    QWidget* lastStop();
    // Every push button's caption, and every drawn button's that takes a
    // letter (Control::mnemonicCaption), shows an Alt mnemonic (MenuBar's rule:
    // the first free letter, word starts first; a caption that marks its
    // own keeps it), the buttons taken in the keyboard order; their
    // captions as read stay as set. No button takes a letter of the menu
    // bar's titles, which open their menus with Alt as before (a caption's
    // own letter among them gives way too), nor one of a button shown with
    // it: the buttons of a page of a page panel choose together, after
    // those around the panel, each page on its own. The open of every
    // window but a palette (Floating) does it by itself; so do a part made
    // later (openPart), a title added later and a caption set later
    // (PushButton::setCaption, a drawn button's new label), each button
    // keeping a letter that stays free. A drawn button whose caption has no
    // letter left free shows one beside it. With `within`, only the buttons
    // inside that widget choose, the others keeping theirs.
    void giveButtonsMnemonics(const QWidget* within = nullptr);

    // Raises Open for every control and then for the window, once.
    void open();
    bool isOpen() const { return opened_; }
    // Makes a part the window left out when it opened (a page nobody sees at
    // first) as though it had been there: `make` creates its controls inside
    // `root`, their captions not fitted one by one as they are set; then the
    // tab order takes them in, each gets its Event_Open, `start` runs the
    // window's own start-up of the part, and the part's captions are fitted
    // as the opening fits the window's. A shown `root` is hidden meanwhile,
    // so that its new controls show with it. Before the window opens, only
    // makes: the opening takes the controls in, and `start` is the window's
    // to run (at its open, or at once).
    void openPart(QWidget* root, const std::function<void()>& make, const std::function<void()>& start);
    // Whether a caption set now is fitted at once: the window is open and
    // not making a part.
    bool fitsCaptionsAsSet() const { return opened_ && !makingPart_; }
    // Orders keyboard focus as the window reads (ReadingOrder.h): group by
    // group, each row by row, left to right (done by open() and openPart()).
    void applyTabOrder();
    // The controls that take the focus, in that order.
    QList<Control*> keyboardOrder() const;
    // Asks the window whether it may close; true when it vetoes.
    bool askCancelClose(bool appQuitting);

    // Controls by name (and index within a control array; -1: the first).
    Control* findControl(const QString& name, int index = -1) const;
    QList<Control*> controls() const;

    // Creates a control of type C by name inside parent (this window's content
    // when null) at window coordinates.
    template <class C, class... Extra>
    C* add(QWidget* parent, const QString& name, int x, int y, int w, int h, Extra&&... extra) {
        C* c = new C(parent ? parent : static_cast<QWidget*>(this), name, std::forward<Extra>(extra)...);
        c->setBounds(x, y, w, h);
        return c;
    }
    template <class C>
    C* add(const QString& name, int x, int y, int w, int h) {
        return add<C>(nullptr, name, x, y, w, h);
    }

    // Binds a control's event to a method of the window subclass W.
    template <class W, class R, class... Args>
    void bind(Event<R(Args...)>& event, R (W::*method)(Args...)) {
        event.bind(static_cast<W*>(this), method);
    }
    template <class W, class R, class... Args>
    void bind(Event<R(Args...)>& event, R (W::*method)(int, Args...)) {
        event.bind(static_cast<W*>(this), method);
    }

    // Menu handlers by item name (the handler gets the item's index).
    void addMenuHandler(const QString& itemName, std::function<bool(int)> handler);
    template <class W>
    void addMenuHandler(const QString& itemName, bool (W::*method)()) {
        W* w = static_cast<W*>(this);
        addMenuHandler(itemName, [w, method](int) { return (w->*method)(); });
    }
    template <class W>
    void addMenuHandler(const QString& itemName, bool (W::*method)(int)) {
        W* w = static_cast<W*>(this);
        addMenuHandler(itemName, [w, method](int i) { return (w->*method)(i); });
    }
    bool handleMenu(const MenuItem& item);
    // Whether a handler of that item name is registered on the window.
    bool hasMenuHandler(const QString& itemName) const;
    // The menu bar rendered from the shared model (Document windows only),
    // its menus' items made.
    QMenuBar* qtMenuBar();
    void setMenuBarVisible(bool on);
    void rebuildMenuBar();

    // Drops on the window itself.
    void acceptDropKind(const QString& kind);

    // Window events; override in the subclass.
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // A size set from code raises Resized at once. A live resize (the user
    // dragging the frame, the window manager) raises Resizing at each step and
    // one Resized once no step has come for kResizeSettle ms.
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Moved() {}
    virtual bool Event_CancelClose(bool appQuitting) { (void)appQuitting; return false; }
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_KeyDown(const QString& key) { (void)key; return false; }
    virtual void Event_DropObject(DragItem& item, DragAction action) { (void)item; (void)action; }

    // The registry, front first (by activation), dialogs included.
    static QList<Window*> windows();
    // The front visible Document window, or null.
    static Window* frontWindow();
    // How many windows were made so far; the windows made after that count
    // was read, still open (work taking back what it opened).
    static std::uint64_t madeSoFar();
    static QList<Window*> madeSince(std::uint64_t count);

protected:
    bool event(QEvent* e) override;
    // Shift+Tab goes to the stop before in the Tab chain, from the first
    // stop round to the last (Qt's own backward step takes the last part
    // of the chain that hands the focus to a stop, a list's viewport, for
    // the stop before); Tab is Qt's. With the focus in no widget of the
    // window, Tab goes to the first stop and Shift+Tab to the last.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // An alert's focus on its default button at its open.
    void focusDefaultOfAlert();
    // Whether the data offers a kind the window takes.
    bool takesDrag(const QMimeData* data) const;
    // Qt matches the keys of a tool window with those of the window it
    // stands on as well: Alt and a letter this window underlines would also
    // find the title of that window's menu bar, and the two would cancel
    // out (the menu opening, or the focus only moving to the control). For
    // the moment the key is matched, the menu bars below give way.
    void quietMenuLettersBelow(const QKeyEvent& key);
    void placeContent();
    // Holds the window's least size to what the available area of its
    // screen leaves for the content (less the frame and the menu bar), and
    // puts the content into a scroll area when it is larger than that; a
    // window larger than the area is cut to it when `cut`.
    void fitLeastToScreen(bool cut);
    // A window cut to the screen's height with the allowance for a frame
    // grows to the room its frame, now known, leaves, once after it shows.
    void takeHeightLessFrame();
    bool frameRoomTaken_ = false;
    // The widget whose corner is the content's corner on screen: the
    // scroll area's viewport once the content scrolls, else the content.
    const QWidget* shownContent() const;
    void placeOnScreen();
    // A document window 20 points right of and below the front one (or
    // centred when it is the first), moved and cut to fit the area.
    void placeStaggered(const QRect& area);
    friend class ActivationHold;   // brings the held front window up
    void bringToFront();
    void applyPendingPosition();
    // Raises Resized at once when code changed the size.
    void reportSizeFromCode();

    // The size last reported through the resize events.
    QSize reportedSize_;
    QTimer* resizeSettle_ = nullptr;
    // Set while code changes the size: its resize events are not live steps.
    bool sizingFromCode_ = false;
    // The content's least and largest sizes as set, which a window made
    // resizable again keeps to.
    QSize minContent_{0, 0};
    QSize maxContent_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // A window that is not resizable: the content's fixed size.
    bool fixed_ = false;
    QSize fixedContent_;
    // Made once the content does not fit the screen: it then holds the
    // content, which keeps its least size and scrolls.
    QScrollArea* scroller_ = nullptr;
    // The room for the content that the screen left at the last fit (empty:
    // no screen known).
    QSize screenRoom_;
    QString titleTag_;
    bool alert_ = false;
    // The tag as it stands in the window's title.
    QString shownTitleTag() const;

    WindowKind kind_;
    QPointer<Window> opener_;
    // Its place in the order windows were made, from 1.
    std::uint64_t made_ = 0;
    // The lists with a cell open (noteCellOpen).
    QList<QPointer<ListBox>> openCells_;
    QWidget* content_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    // Until the window first paints, the menu bar holds its titles only: the
    // items of each menu (and with them their shortcuts) are made after that
    // paint, or at once by whatever needs them first (a key, the menu
    // opening, a caller of qtMenuBar()). What a menu shows is made afresh
    // as it opens in any case.
    void fillMenus();
    QList<std::pair<QPointer<QMenu>, QPointer<MenuItem>>> unfilledMenus_;
    bool painted_ = false;
    // The widget that had the focus when the menu bar took it.
    QPointer<QWidget> focusBeforeMenuBar_;
    Placement placement_ = Placement::Default;
    bool opened_ = false;
    bool makingPart_ = false;
    bool closing_ = false;
    bool quitting_ = false;
    quint64 workStamp_ = 0;
    bool placed_ = false;
    // Once the window manager has framed a window just shown (some time
    // after the show), the frame, title bar included, is fitted into the
    // screen's available area: a place given by content coordinates (a
    // restored place, a window set at the top) would otherwise leave the
    // title bar above the screen, out of reach.
    void fitFrameOnceFramed(int triesLeft);
    // Where setBounds put the content before the frame was known.
    std::optional<QPoint> pendingContentPos_;
    MenuHandlers menuHandlers_;
    QSet<QString> dropKinds_;
    std::function<bool()> changedQuery_;
    double nextChangedLook_ = 0;
    friend class Application;
};

} // namespace fw
