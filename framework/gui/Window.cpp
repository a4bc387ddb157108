#include "framework/gui/Window.h"

#include "framework/gui/Accessibility.h"
#include "framework/gui/ActivationFollow.h"
#include "framework/gui/GroupNames.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Fonts.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuPlace.h"
#include "framework/gui/OwnBackground.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/QuestionStaysUp.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextFit.h"

namespace fw {

namespace {

QList<QPointer<Window>>& registry() {
    static QList<QPointer<Window>> list;
    return list;
}

std::uint64_t& windowsMade() {
    static std::uint64_t count = 0;
    return count;
}

Qt::WindowFlags flagsFor(WindowKind kind) {
    switch (kind) {
    case WindowKind::Document:
        return Qt::Window;
    case WindowKind::MovableModal:
    case WindowKind::Modal:
        // A question waits for its answer: no minimise or maximise box.
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowKind::Sheet:
        return Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case WindowKind::Floating:
        return Qt::Tool;
    }
    return Qt::Window;
}

void placeHiddenBarShortcuts(Window* window, const QMenuBar* bar);

// A window answered from the keyboard gives its buttons Alt letters as it
// opens, every kind but a palette (the titles of a menu bar keep theirs):
// a palette takes no activation, and gives letters only where it says so.
bool givesButtonsLetters(WindowKind kind) { return kind != WindowKind::Floating; }

// Every control inside `parent`, at any depth, stops raising its events.
// Control has no meta-object of its own, so it is found by its C++ type.
void stopEventsOfControlsIn(const QObject& parent) noexcept {
    for (QObject* child : parent.children()) {
        if (child->isWidgetType())
            if (auto* c = dynamic_cast<Control*>(child))
                c->stopEvents();
        stopEventsOfControlsIn(*child);
    }
}

} // namespace

Window::Window(WindowKind kind, int width, int height, Window* parent)
    : QWidget(kind == WindowKind::Document ? nullptr : parent, flagsFor(kind)), kind_(kind), opener_(parent) {
    installAccessibleFactory();
    followFocusWindow();
    watchInputForMenus();
    setAttribute(Qt::WA_DeleteOnClose);
    content_ = new QWidget(this);
    content_->setProperty("fwOrigin", true);
    content_->setAutoFillBackground(false);
    // The controls stand where the window places them, for the program's own
    // font: a desktop's larger font would run their captions into each other
    // and past their edges. Every control takes this one unless it names its
    // own, whatever the desktop gives; the menu bar, the menus and Qt's own
    // dialogs, which lay themselves out, keep the desktop's (the menus at
    // its size on the screen, DesktopFont.h). A larger display scale, or a
    // larger desktop font, enlarges the window whole.
    content_->setFont(makeFont(QStringLiteral("System"), 0));
    if (kind == WindowKind::Document) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        rebuildMenuBar();
        // A menu closed with Escape leaves the focus on the menu bar until the
        // user goes back to the window: the control that had it still answers
        // the menus (its shortcuts) meanwhile.
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
                if (now == menuBar_ && before && before != menuBar_ && before->window() == this)
                    focusBeforeMenuBar_ = before;
            });
    }
    switch (kind) {
    case WindowKind::MovableModal:
    case WindowKind::Modal:
        setWindowModality(Qt::ApplicationModal);
        break;
    case WindowKind::Sheet:
        setWindowModality(Qt::WindowModal);
        placement_ = Placement::ParentCentred;
        break;
    case WindowKind::Floating:
        setAttribute(Qt::WA_ShowWithoutActivating);
        break;
    default:
        break;
    }
    resizeSettle_ = new QTimer(this);
    resizeSettle_->setSingleShot(true);
    resizeSettle_->setInterval(kResizeSettle);
    QObject::connect(resizeSettle_, &QTimer::timeout, this, [this] { dispatch([this] { Event_Resized(); }); });
    setContentSize(width, height);
    reportedSize_ = size();
    made_ = ++windowsMade();
    registry().append(this);
}

Window::~Window() {
    // Hiding a window as it is destroyed moves the focus, and the focus
    // watcher would then run on a window that is no longer whole; so would a
    // control's focus events, whose handlers belong to the window's derived
    // part, already gone.
    QObject::disconnect(QCoreApplication::instance(), nullptr, this, nullptr);
    // The walk makes no list: a window whose making ran out of memory is
    // destroyed while memory is still short, and a destructor cannot fail.
    stopEventsOfControlsIn(*this);
    registry().removeAll(QPointer<Window>(this));
    registry().removeAll(QPointer<Window>());
    // A document window is most often the last holder of what it showed (a
    // document's many small blocks, a grid's rows and menus, a net's nodes):
    // freed, they stay with the allocator, and a large one closed, or
    // stopped while it opened, would leave the program as large as it was.
    // They are freed after this body (the derived parts, the children, what
    // the window's owner lets go of), so they are given back on the next
    // turn of the event loop; with little freed that costs well under a
    // millisecond.
    // Many windows closed at once (Quit, the session's end) ask once.
    // Only a saving of memory: without memory to ask it, nothing is lost.
    if (kind_ == WindowKind::Document) {
        try {
            giveBackFreedMemorySoon();
        } catch (const std::bad_alloc&) {
        }
    }
    // The style keeps what it drew (header sections, buttons, frames) in the
    // pixmap cache under keys that name the palette, and a window given a
    // colour of its own (setBackColor) has a palette that no other window
    // draws with: its pixmaps would stay until the cache is full, tens of
    // kilobytes a window. The windows still open draw theirs again.
    QPixmapCache::clear();
}

void Window::setBackColor(const QColor& c) { setOwnBackground(*content_, c); }

int Window::mouseX() const { return content_->mapFromGlobal(QCursor::pos()).x(); }
int Window::mouseY() const { return content_->mapFromGlobal(QCursor::pos()).y(); }

void Window::setMenuBarVisible(bool on) {
    if (!menuBar_)
        return;
    const int h = contentHeight();
    menuBar_->setVisible(on);
    setContentSize(contentWidth(), h);
    placeHiddenBarShortcuts(this, menuBar_);
}

void Window::open() {
    if (opened_)
        return;
    opened_ = true;
    applyTabOrder();
    for (Control* c : controls())
        c->Event_Open();
    Event_Open();
    focusDefaultOfAlert();
    // Every button has its Alt letter, as the window's open left the captions.
    if (givesButtonsLetters(kind_))
        giveButtonsMnemonics();
    // Each field is named for a screen reader by the label a reader sees at it.
    nameFieldsByLabels(content_);
    // Buttons of one caption are told apart by their groups.
    nameButtonsByGroups(content_);
    // The captions as the window's open left them, in the fonts they draw with.
    fitTextControls(content_);
}

void Window::openPart(QWidget* root, const std::function<void()>& make, const std::function<void()>& start) {
    if (!opened_) {
        make();
        return;
    }
    const bool shown = root->isVisible();
    if (shown)
        root->hide();
    {
        const QScopedValueRollback<bool> making(makingPart_, true);
        make();
    }
    applyTabOrder();
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<Control*>(w))
            c->Event_Open();
    start();
    // The part's buttons take letters the window's others leave free.
    if (givesButtonsLetters(kind_))
        giveButtonsMnemonics(root);
    nameFieldsByLabels(root);
    nameButtonsByGroups(root);
    fitTextControls(root);
    if (shown)
        root->show();
}

namespace {

// The document window last shown under an activation hold.
QPointer<Window>& heldFront() {
    static QPointer<Window> w;
    return w;
}

// Lets the events through (no input) until `done` holds, for at most
// `withinMs`.
void letEventsThroughUntil(const std::function<bool()>& done, int withinMs) {
    const QDeadlineTimer deadline(withinMs);
    QTimer wake;   // its time-out ends the last wait
    wake.setSingleShot(true);
    fw::startTimer(wake, std::max(withinMs, 0));
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

bool exposed(const QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); }

// The question answered and kept up under a QuestionStaysUp, or null.
QPointer<Window>& answeredUp() {
    static QPointer<Window> w;
    return w;
}

// The document windows let past it, in the order they showed.
QList<QPointer<Window>>& letPast() {
    static QList<QPointer<Window>> windows;
    return windows;
}

// The last window shown past it, or null.
Window* shownPastIt() { return letPast().isEmpty() ? nullptr : letPast().last().data(); }

// The modal windows whose showModal has not returned, innermost last.
QList<const Window*>& asking() {
    static QList<const Window*> windows;
    return windows;
}

// How long the end of a hold waits for the window it opened to be active
// before the question closes all the same.
constexpr int kActiveWithinMs = 3000;

// The windows let past the question are ordinary windows again, before it
// goes: none stays a transient of it.
void letGoOfThoseLetPast() {
    for (const QPointer<Window>& w : std::exchange(letPast(), {}))
        if (w && w->windowHandle())
            w->windowHandle()->setTransientParent(nullptr);
}

// Closes the question kept up, once `active` (a window shown over or past
// it) has the activation, so that it never goes through another window.
void closeTheAnsweredOnce(QWidget* active) {
    if (!answeredUp())
        return;
    if (active)
        waitUntilActive(active, kActiveWithinMs);
    if (Window* question = answeredUp())
        question->closeWindow();
}

} // namespace

QuestionStaysUp::QuestionStaysUp() {
    if (depth_++ == 0)
        keeping_ = true;
}

QuestionStaysUp::~QuestionStaysUp() {
    if (--depth_ > 0)
        return;
    keeping_ = false;
    closeTheAnsweredOnce(shownPastIt());
    letGoOfThoseLetPast();
}

void waitUntilOnScreen(const QList<QWidget*>& widgets, int withinMs) {
    const auto onScreen = [&widgets] {
        return std::all_of(widgets.begin(), widgets.end(),
                           [](const QWidget* w) { return !w->isVisible() || exposed(w); });
    };
    letEventsThroughUntil(onScreen, withinMs);
    // Drawn now, not at the next poll.
    for (QWidget* w : widgets)
        if (w->isVisible())
            w->repaint();
}

void waitUntilActive(QWidget* w, int withinMs) {
    if (w->isVisible())
        letEventsThroughUntil([w] { return exposed(w) && w->isActiveWindow(); }, withinMs);
}

ActivationHold::ActivationHold() { ++depth_; }

ActivationHold::~ActivationHold() {
    if (--depth_ > 0)
        return;
    Window* w = std::exchange(heldFront(), nullptr);
    if (!w || !w->isVisible())
        return;
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    w->raise();
    w->activateWindow();
    w->bringToFront();
}

void Window::showWindow() {
    const bool shown = isVisible();
    const bool held = ActivationHold::active() && kind_ == WindowKind::Document;
    // Cut to the screen first: what the window's opening places against
    // another window (a dialog centred over its opener) takes the size it
    // will show with.
    if (!shown) {
        fitLeastToScreen(true);
        frameRoomTaken_ = false;
    }
    open();
    placeOnScreen();
    // A minimized window is brought back as it was (maximized or not): a
    // window the user is sent to must be seen.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Only a document window is shown unactivated for a hold; a palette
    // keeps its own rule of never taking the activation.
    if (kind_ == WindowKind::Document)
        setAttribute(Qt::WA_ShowWithoutActivating, held);
    // Under a question kept up after its answer, a window that shows is let
    // past it: as its transient, the question's modality does not hold it.
    // Only a window not shown yet: one shown already stays held until the
    // question goes.
    if (kind_ == WindowKind::Document && !shown && answeredUp() && answeredUp()->isVisible()) {
        create();
        if (QWindow* handle = windowHandle()) {
            handle->setTransientParent(answeredUp()->windowHandle());
            letPast() << this;
        }
    }
    show();
    applyPendingPosition();
    // A window that opens with no control of its own chosen for the focus
    // has it on its first stop, as Tab reads it (Qt would take the first of
    // its chain, which the order made of stops made in any order need not
    // begin with).
    if (!shown && !focusWidget())
        if (QWidget* first = firstStop())
            first->setFocus(Qt::ActiveWindowFocusReason);
    if (!shown)
        fitFrameOnceFramed(40);
    if (held) {
        // First in the list of windows at once, as any window shown is: the
        // front window and the next one's staggered place count from it.
        bringToFront();
        heldFront() = this;
        // A window manager puts the new window on top all the same: the
        // box of the work that opens it (its Stop) goes back over it.
        RunningBox::raiseShown();
        return;
    }
    if (kind_ != WindowKind::Floating) {
        raise();
        activateWindow();
        bringToFront();
    }
}

namespace {

int& modalsShown() {
    static int shown = 0;
    return shown;
}

QList<std::function<void()>>& afterModals() {
    static QList<std::function<void()>> waiting;
    return waiting;
}

// Those waiting for the modal windows to go run from the loop, each asking
// again: one may have opened meanwhile (the next file's alert).
void runAfterModals() {
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QList<std::function<void()>> waiting = std::exchange(afterModals(), {});
        for (const std::function<void()>& f : waiting)
            Window::whenNoModal(f);
    });
}

} // namespace

void Window::showModal() {
    if (NothingAsked::active())
        return;
    Blocking::begin();
    ++modalsShown();
    asking() << this;
    const auto shown = qScopeGuard([this] {
        asking().removeAll(this);
        if (--modalsShown() == 0 && !afterModals().isEmpty())
            runAfterModals();
    });
    fitLeastToScreen(true);
    open();
    if (auto answer = TestHooks::takeModal()) {
        QPointer<Window> self(this);
        show();
        applyPendingPosition();
        bringToFront();
        closeTheAnsweredOnce(nullptr);
        (*answer)(*this);
        if (self && self->isVisible() && answeredUp() != self) {
            self->hide();
            throw RuntimeException(QStringLiteral("The modal window \"%1\" was left open by its scripted answer").arg(windowTitle()));
        }
        return;
    }
    if (TestHooks::mustAnswer())
        throw RuntimeException(QStringLiteral("No scripted answer for the modal window \"%1\"").arg(windowTitle()));
    QPointer<Window> self(this);
    setWindowModality(Qt::ApplicationModal);
    placeOnScreen();
    show();
    applyPendingPosition();
    fitFrameOnceFramed(40);
    raise();
    activateWindow();
    // An answered question still up goes once this one has the activation
    // from it.
    closeTheAnsweredOnce(this);
    QEventLoop loop;
    QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Polls visibility: a hidden or closed window ends the loop, and so does
    // an answer that leaves it up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!self || !self->isVisible() || answeredUp() == self)
            loop.quit();
    });
    fw::startTimer(poll, 20);
    loop.exec();
}

void Window::whenNoModal(std::function<void()> f) {
    if (modalsShown() > 0) {
        afterModals().append(std::move(f));
        return;
    }
    f();
}

bool Window::askCancelClose(bool appQuitting) {
    bool veto = false;
    dispatch([&] { veto = Event_CancelClose(appQuitting); });
    return veto;
}

bool Window::closeWindow() { return close(); }

void Window::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    if (answeredUp() == this) {
        // The question kept up after its answer goes now: it asked already.
        answeredUp() = nullptr;
        letGoOfThoseLetPast();
    } else {
        if (!quitting_ && askCancelClose(false)) {
            e->ignore();
            return;
        }
        // Answered under a QuestionStaysUp: showModal returns, the question
        // stays on the screen until the hold ends.
        if (!quitting_ && QuestionStaysUp::active() && !asking().isEmpty() && asking().last() == this &&
            !answeredUp()) {
            answeredUp() = this;
            e->ignore();
            return;
        }
    }
    closing_ = true;
    dispatch([this] {
        for (Control* c : controls())
            c->Event_Close();
        Event_Close();
    });
    registry().removeAll(QPointer<Window>(this));
    e->accept();
}

void Window::hideWindow() {
    // Shown again, the window comes back where it was, not where the window
    // manager would put a new one.
    if (isVisible())
        move(pos());
    hide();
}

void Window::clearFocusControl() {
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void Window::takeInEdits() {
    // An edit that ends may open the next cell, which stays open.
    const QList<QPointer<ListBox>> open = std::exchange(openCells_, {});
    for (const QPointer<ListBox>& list : open)
        if (list)
            list->endEdit();
    clearFocusControl();
}

void Window::noteCellOpen(ListBox* list, bool open) {
    openCells_.removeIf([list](const QPointer<ListBox>& p) { return !p || p == list; });
    if (open)
        openCells_.append(list);
}

Control* Window::focusControl() const {
    QWidget* f = focusWidget();
    if (f && f == menuBar_)
        f = focusBeforeMenuBar_;
    if (!f)
        return nullptr;
    Control* c = Control::fromWidget(f);
    return c && c->trueWindow() == this ? c : nullptr;
}

QList<Control*> Window::controls() const {
    QList<Control*> list;
    for (QWidget* w : content_->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<Control*>(w))
            list.append(c);
    return list;
}

Control* Window::findControl(const QString& name, int index) const {
    for (Control* c : controls())
        if (c->name().compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || c->index() == index))
            return c;
    return nullptr;
}

void Window::addMenuHandler(const QString& itemName, std::function<bool(int)> handler) {
    menuHandlers_.add(itemName, std::move(handler));
}

bool Window::hasMenuHandler(const QString& itemName) const { return menuHandlers_.has(itemName); }

bool Window::handleMenu(const MenuItem& item) { return menuHandlers_.handle(item.name(), item.index()); }

namespace {

void fillMenu(QMenu* menu, MenuItem& model, Window* window);

void refreshMenu(QMenu* menu, MenuItem* model, Window* window) {
    MenuBar::updateEnabling(window, *model);
    // Clearing deletes the menu's own actions but leaves its submenus.
    const QList<QAction*> actions = menu->actions();   // read only (see screenAreas)
    for (QAction* a : actions)
        if (QMenu* sub = a->menu())
            sub->deleteLater();
    menu->clear();
    fillMenu(menu, *model, window);
}

// The captions of a menu's visible items with their keyboard mnemonics.
QStringList captionsOf(const MenuItem& model) {
    QStringList texts;
    for (const MenuItem* item : model.items())
        if (item->visible() && !item->isSeparator())
            texts << item->text();
    return MenuBar::withMnemonics(texts);
}

void fillMenu(QMenu* menu, MenuItem& model, Window* window) {
    const QStringList captions = captionsOf(model);
    qsizetype at = 0;
    for (MenuItem* item : model.items()) {
        if (!item->visible())
            continue;
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        const QString caption = captions.value(at++);
        if (item->count() > 0) {
            QMenu* sub = menu->addMenu(caption);
            sub->setEnabled(item->enabled());
            QPointer<MenuItem> guard(item);
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, guard, window] {
                if (guard)
                    dispatch([&] { refreshMenu(sub, guard, window); });
            });
            fillMenu(sub, *item, window);
            continue;
        }
        QAction* a = menu->addAction(caption);
        a->setShortcut(item->keySequence());
        a->setCheckable(item->checked());
        a->setChecked(item->checked());
        a->setEnabled(item->enabled());
        QPointer<MenuItem> guard(item);
        QObject::connect(a, &QAction::triggered, window, [guard, window] {
            if (guard)
                dispatch([&] { MenuBar::choose(*guard, window); });
        });
    }
}

// Enables every item and submenu below a menu: a menu shown with disabled
// items must not keep their shortcuts from firing once it is closed (each
// shortcut runs the enabling chain itself before it dispatches).
void enableAll(QMenu* menu) {
    for (QAction* a : menu->findChildren<QAction*>())
        a->setEnabled(true);
    for (QMenu* sub : menu->findChildren<QMenu*>())
        sub->setEnabled(true);
}

// Marks the window's own actions (F10).
const char* const kWindowAction = "fwWindowAction";
// Marks the actions a window adds for the shortcuts of its hidden menu bar.
const char* const kHiddenBarShortcut = "fwHiddenBarShortcut";

void addHiddenBarShortcuts(Window* window, MenuItem& model) {
    for (MenuItem* item : model.items()) {
        if (!item->visible())
            continue;   // as the bar leaves it out
        if (item->count() > 0) {
            addHiddenBarShortcuts(window, *item);
            continue;
        }
        const QKeySequence keys = item->keySequence();
        if (keys.isEmpty() || item->isSeparator())
            continue;
        auto* a = new QAction(window);
        a->setProperty(kHiddenBarShortcut, true);
        a->setShortcut(keys);
        QPointer<MenuItem> guard(item);
        QObject::connect(a, &QAction::triggered, window, [guard, window] {
            if (guard)
                dispatch([&] { MenuBar::choose(*guard, window); });
        });
        window->addAction(a);
    }
}

// A hidden menu bar answers no key, so a window without a visible one
// (the video window) takes the menus' shortcuts itself: Close and Quit work
// there as in every other window. Once the bar shows, its own actions do.
void placeHiddenBarShortcuts(Window* window, const QMenuBar* bar) {
    // A list of its own, read only (see screenAreas).
    const QList<QAction*> actions = window->actions();
    for (QAction* a : actions)
        if (a->property(kHiddenBarShortcut).toBool())
            delete a;
    if (bar && bar->isHidden())
        addHiddenBarShortcuts(window, MenuBar::model());
}

} // namespace

void Window::rebuildMenuBar() {
    if (!menuBar_)
        return;
    // Each shortcut lives on its menu's action alone: the menus are filled
    // again before they show (the old actions go with the old content), and
    // old menus go with their actions, so no key is ever claimed twice.
    // (Lists of their own, read only: see screenAreas.)
    const QList<QAction*> titleActions = menuBar_->actions();
    for (QAction* title : titleActions)
        if (QMenu* m = title->menu())
            m->deleteLater();
    menuBar_->clear();
    const QList<QAction*> own = actions();
    for (QAction* a : own)
        if (a->property(kWindowAction).toBool())
            delete a;
    MenuItem& model = MenuBar::model();
    const QStringList titles = captionsOf(model);
    qsizetype at = 0;
    unfilledMenus_.clear();
    for (MenuItem* top : model.items()) {
        if (!top->visible() || top->isSeparator())
            continue;
        QMenu* m = menuBar_->addMenu(titles.value(at++));
        QPointer<MenuItem> guard(top);
        QObject::connect(m, &QMenu::aboutToShow, m, [m, guard, this] {
            fillMenus();
            if (guard)
                dispatch([&] { refreshMenu(m, guard, this); });
        });
        QObject::connect(m, &QMenu::aboutToHide, m, [m] { enableAll(m); });
        unfilledMenus_.append({m, guard});
    }
    if (painted_)
        fillMenus();
    // F10 opens the first menu, as on the desktops this runs on.
    if (!menuBar_->actions().isEmpty()) {
        auto* f10 = new QAction(this);
        f10->setProperty(kWindowAction, true);
        f10->setShortcut(QKeySequence(Qt::Key_F10));
        QObject::connect(f10, &QAction::triggered, this, [this] {
            const QList<QAction*> menus = menuBar_->actions();
            if (menuBar_->isVisible() && !menus.isEmpty())
                menuBar_->setActiveAction(menus.first());
        });
        addAction(f10);
    }
    placeHiddenBarShortcuts(this, menuBar_);
    // A title that came after the open may claim a button's letter: that
    // button chooses again, the others keep theirs.
    if (opened_)
        giveButtonsMnemonics();
}

void Window::fillMenus() {
    // Emptied first, so that each menu is filled once whatever runs meanwhile.
    const auto menus = std::exchange(unfilledMenus_, {});
    for (const auto& [menu, model] : menus)
        if (menu && model) {
            fillMenu(menu, *model, this);
            enableAll(menu);
        }
}

QMenuBar* Window::qtMenuBar() {
    fillMenus();
    return menuBar_;
}

void Window::acceptDropKind(const QString& kind) {
    dropKinds_.insert(kind);
    setAcceptDrops(true);
}

namespace {

// The place Qt fills with "*" while a window is modified.
const QString kChangedMark = QStringLiteral("[*]");

// One timer for every window that can hold changes: each tick shows what
// their queries answer. Their flags are set in many places, so the windows
// are asked rather than told; but every change is made by an event the
// program handles (a key, a click, a menu command, a script's timer, a
// network request, a result a thread hands over) or by a handler still
// running. So the timer ticks a quarter second after any such event and on
// while they come or a handler runs (the loop did not sleep since the last
// tick), and rests once a tick finds nothing happened: a window left alone,
// whose caret blinks, wakes nothing.
class ChangesWatch : public QObject {
public:
    ChangesWatch() : QObject(QCoreApplication::instance()) {
        timer_.setInterval(250);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        QCoreApplication::instance()->installEventFilter(this);
        if (auto* loop = QAbstractEventDispatcher::instance())
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { slept_ = true; });
        wake();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (mayChangeWork(receiver, event))
            wake();
        return false;
    }

private:
    void wake() {
        happened_ = true;
        if (!timer_.isActive())
            fw::startTimer(timer_);
    }
    bool mayChangeWork(QObject* receiver, QEvent* event) const {
        switch (event->type()) {
        // What showing a window again costs, and nothing else.
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            return false;
        case QEvent::Timer:
            if (receiver == &timer_)
                return false;
            if (const auto* t = qobject_cast<const Timer*>(receiver))
                return !t->leavesWorkAlone();
            // Qt's text fields time their caret's blink and their triple
            // clicks (what is typed into them comes as keys), and its font
            // cache lets go of fonts unused for a while.
            return !receiver->inherits("QWidgetTextControl") && !receiver->inherits("QWidgetLineControl")
                   && !std::string_view(typeid(*receiver).name()).ends_with("QFontCache");
        default:
            return true;
        }
    }
    void tick() {
        const bool quiet = !happened_ && slept_;
        happened_ = slept_ = false;
        bool looked = true;
        for (Window* w : Window::windows())
            looked = w->showChangedInTurn() && looked;
        // A window whose slow query was put off keeps the timer going.
        if (quiet && looked) {
            timer_.stop();
            // The marks shown just now are no change to look at again.
            happened_ = false;
        }
    }

    QTimer timer_;
    bool happened_ = false;
    bool slept_ = false;
};

void watchChanges() {
    static QPointer<ChangesWatch> watch;
    if (!watch && QCoreApplication::instance())
        watch = new ChangesWatch;
}

} // namespace

QString Window::shownTitleTag() const {
    return changedQuery_ ? QString(titleTag_).replace(kChangedMark, QStringLiteral("[*][*]")) : titleTag_;
}

QString Window::title() const {
    QString t = windowTitle();
    if (changedQuery_ && t.endsWith(kChangedMark))
        t.chop(kChangedMark.size());
    if (const QString tag = shownTitleTag(); !tag.isEmpty() && t.endsWith(tag))
        t.chop(tag.size());
    if (!changedQuery_)
        return t;
    return t.replace(QStringLiteral("[*][*]"), kChangedMark);
}

void Window::setTitle(const QString& t) {
    if (!changedQuery_) {
        setWindowTitle(t + titleTag_);
        return;
    }
    // A "[*]" of the title itself shows as it stands.
    setWindowTitle(QString(t).replace(kChangedMark, QStringLiteral("[*][*]")) + shownTitleTag() + kChangedMark);
}

// A question or a notice opens with the focus on the answer Return gives, so
// that Space on the button a screen reader names gives that answer too (a
// focus left on the first button in reading order made Space discard the
// work where Return saved it). A window that put the focus on a field of its
// own keeps it there.
void Window::focusDefaultOfAlert() {
    if (!alert_)
        return;
    QWidget* focused = focusWidget();
    if (focused && !dynamic_cast<QPushButton*>(focused))
        return;
    for (Control* c : controls()) {
        auto* b = dynamic_cast<PushButton*>(c);
        if (b && b->isDefault() && b->qt()->isVisibleTo(this) && b->qt()->isEnabled()) {
            b->qt()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Window::setAlert(const QString& heading, const QString& explanation) {
    alert_ = true;
    setAccessibleName(heading);
    setAccessibleDescription(explanation);
}

void Window::setTitleTag(const QString& tag) {
    if (tag == titleTag_)
        return;
    const QString t = title();
    titleTag_ = tag;
    setTitle(t);
}

void Window::setChangedQuery(std::function<bool()> changed) {
    const QString t = title();
    changedQuery_ = std::move(changed);
    setTitle(t);
    if (changedQuery_)
        watchChanges();
    showChanged();
}

bool Window::showChangedInTurn() {
    const double now = Clock::microseconds();
    if (now < nextChangedLook_)
        return false;
    showChanged();
    // A query that takes long (a very long script's whole text compared
    // with its saved copy) is asked less often, so that looking costs at
    // most a tenth of the time; a save, a close and Quit still ask it now.
    nextChangedLook_ = now + 10 * (Clock::microseconds() - now);
    return true;
}

void Window::showChanged() {
    const bool changed = !closing_ && hasUnsavedChanges();
    if (isWindowModified() != changed)
        setWindowModified(changed);
}

QList<Window*> Window::windows() {
    QList<Window*> list;
    for (const QPointer<Window>& w : registry())
        if (w && !w->closing_)
            list.append(w);
    return list;
}

std::uint64_t Window::madeSoFar() { return windowsMade(); }

QList<Window*> Window::madeSince(std::uint64_t count) {
    QList<Window*> list;
    for (Window* w : windows())
        if (w->made_ > count)
            list.append(w);
    return list;
}

Window* Window::frontWindow() {
    for (Window* w : windows())
        if (w->kind() == WindowKind::Document && w->isVisible())
            return w;
    return nullptr;
}

void Window::bringToFront() {
    auto& list = registry();
    list.removeAll(QPointer<Window>(this));
    list.prepend(this);
}

bool Window::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Paint:
        // The menus' items are made once the window has painted, queued from
        // its first paint; a key before that makes them at once, so that
        // their shortcuts answer it.
        if (!painted_) {
            painted_ = true;
            if (!unfilledMenus_.isEmpty())
                QTimer::singleShot(0, this, [this] { fillMenus(); });
            // The paint pool's threads are made once the first window is on
            // the screen, not before: a paint that needs one before then
            // makes it, as the start has room for threads.
            static bool poolAsked = false;
            if (!std::exchange(poolAsked, true))
                QTimer::singleShot(0, [] { keepPoolThreads(); });
        }
        break;
    case QEvent::Show:
        if (alert_)
            notifyAccessibleAlert(this);
        break;
    case QEvent::ShortcutOverride:
        fillMenus();
        quietMenuLettersBelow(*static_cast<QKeyEvent*>(e));
        break;
    case QEvent::WindowActivate:
        bringToFront();
        dispatch([this] { Event_Activate(); });
        break;
    case QEvent::WindowDeactivate:
        dispatch([this] { Event_Deactivate(); });
        break;
    case QEvent::ApplicationPaletteChange:
        // The desktop's theme changed while the window shows.
        chooseOwnBackgroundsAgain(*this);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Window::resizeEvent(QResizeEvent* e) {
    placeContent();
    QWidget::resizeEvent(e);
    // A size set from code is reported by the setter (a hidden window gets
    // its resize event only when shown, a platform may confirm it later).
    if (sizingFromCode_ || size() == reportedSize_)
        return;
    reportedSize_ = size();
    dispatch([this] { Event_Resizing(); });
    fw::startTimer(*resizeSettle_);
}

void Window::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    dispatch([this] { Event_Moved(); });
}

void Window::keyPressEvent(QKeyEvent* e) {
    bool handled = false;
    dispatch([&] { handled = Event_KeyDown(keyText(e)); });
    if (handled)
        return;
    // Return and Enter press the default button, Escape the cancel button.
    const bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool isEscape = e->key() == Qt::Key_Escape;
    if (isReturn || isEscape) {
        for (Control* c : controls()) {
            auto* b = dynamic_cast<PushButton*>(c);
            if (b && b->isVisible() && b->isEnabled() && (isReturn ? b->isDefault() : b->isCancel())) {
                dispatch([b] { b->push(); });
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

bool Window::takesDrag(const QMimeData* data) const {
    const DragItem item = DragItem::fromMimeData(data);
    for (const QString& k : dropKinds_)
        if (item.offers(k))
            return true;
    return false;
}

void Window::dragEnterEvent(QDragEnterEvent* e) {
    if (takesDrag(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Said again at every move, so that the answer does not hang on what the
// platform carries over from the enter.
void Window::dragMoveEvent(QDragMoveEvent* e) {
    if (takesDrag(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void Window::dropEvent(QDropEvent* e) {
    DragItem item = DragItem::fromDropEvent(e);
    const QPoint p = content_->mapFrom(this, e->position().toPoint());
    item.dropLeft = p.x();
    item.dropTop = p.y();
    dispatch([&] { Event_DropObject(item, e->dropAction()); });
    e->acceptProposedAction();
}

} // namespace fw
