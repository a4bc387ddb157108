#include <functional>

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "GuiTestSupport.h"
#include "framework/core/Fonts.h"
#include "framework/core/Timer.h"
#include "framework/gui/Application.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/TextFit.h"
#include "framework/gui/Window.h"
#include "support/Soon.h"

namespace {

// A blocking dialog: the caller reads the answer after showModal returns.
class NameDialog : public fw::Window {
public:
    NameDialog() : fw::Window(fw::WindowKind::Modal, 300, 120) {
        setTitle(QStringLiteral("Name"));
        name = add<fw::TextField>(QStringLiteral("NameField"), 10, 10, 280, 22);
        ok = add<fw::PushButton>(QStringLiteral("OK"), 210, 80, 80, 24);
        ok->setDefault(true);
        bind(ok->Action, &NameDialog::OK_Action);
        bind(name->Open, &NameDialog::NameField_Open);
    }
    void NameField_Open() { opened << QStringLiteral("field"); }
    void Event_Open() override { opened << QStringLiteral("window"); }
    void OK_Action() {
        answer = name->text();
        closeWindow();
    }
    fw::TextField* name;
    fw::PushButton* ok;
    QStringList opened;
    QString answer;
};

class Doc : public fw::Window {
public:
    explicit Doc(QString t, bool veto = false) : fw::Window(fw::WindowKind::Document, 200, 100), veto_(veto) { setTitle(t); }
    bool Event_CancelClose(bool quitting) override {
        asked << quitting;
        return veto_;
    }
    QList<bool> asked;
    bool veto_;
};

TEST(ModalTest, AScriptedAnswerPlaysTheUserAndShowModalReturnsAfterTheClose) {
    fw::TestHooks::Scope hooks;
    auto* dialog = new NameDialog;
    QPointer<NameDialog> guard(dialog);
    QStringList opened;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        opened = static_cast<NameDialog&>(w).opened;   // Open has run before the answer
        auto* field = static_cast<fw::TextField*>(fw::TestHooks::findControl(w, QStringLiteral("NameField")));
        ASSERT_NE(field, nullptr);
        field->qt()->setFocus();
        QTest::keyClicks(field->qt(), QStringLiteral("Kelly"));
        QTest::keyClick(&w, Qt::Key_Return);   // the default button closes it
    });
    dialog->showModal();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("field"), QStringLiteral("window")}));
    ASSERT_TRUE(guard);   // deleted later, from the event loop
    EXPECT_EQ(dialog->answer, QStringLiteral("Kelly"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST(ModalTest, NoAnswerOrAnAnswerThatLeavesItOpenRaisesInsteadOfBlocking) {
    fw::TestHooks::Scope hooks;
    auto* dialog = new NameDialog;
    EXPECT_THROW(dialog->showModal(), fw::RuntimeException);
    fw::TestHooks::answerModal([](fw::Window&) {});
    EXPECT_THROW(dialog->showModal(), fw::RuntimeException);
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}

// A frame is moved into the screen's available area, its top-left corner
// (the title bar) first; one larger than the area is cut to it, but never
// below the window's smallest frame.
TEST(WindowTest, AFrameIsFittedIntoTheAvailableAreaTitleBarFirst) {
    const QRect area(0, 24, 1280, 976);   // a panel of 24 at the top
    const struct Row {
        const char* name;
        QRect frame;
        QSize smallest;
        QRect fitted;
    } rows[] = {
        {"inside stays", {100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},
        {"title bar above the area", {100, -20, 400, 300}, {0, 0}, {100, 24, 400, 300}},
        {"under the panel", {100, 10, 400, 300}, {0, 0}, {100, 24, 400, 300}},
        {"below the area", {100, 900, 400, 300}, {0, 0}, {100, 700, 400, 300}},
        {"right of the area", {1100, 100, 400, 300}, {0, 0}, {880, 100, 400, 300}},
        {"left of the area", {-50, 100, 400, 300}, {0, 0}, {0, 100, 400, 300}},
        {"taller than the area", {50, 0, 220, 1030}, {0, 0}, {50, 24, 220, 976}},
        {"wider and taller", {-10, -10, 2000, 2000}, {0, 0}, {0, 24, 1280, 976}},
        {"its smallest frame is taller: the title bar stays in", {50, 0, 220, 1030}, {100, 1010}, {50, 24, 220, 1010}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::Window::fitFrame(row.frame, area, row.smallest), row.fitted);
    }
}

TEST(WindowTest, TheRegistryFollowsActivationAndFrontWindowSkipsDialogs) {
    auto* a = new Doc(QStringLiteral("A"));
    auto* b = new Doc(QStringLiteral("B"));
    auto* floating = new fw::Window(fw::WindowKind::Floating, 100, 100);
    a->showWindow();
    b->showWindow();
    floating->showWindow();
    EXPECT_EQ(fw::Window::frontWindow(), b);
    QApplication::setActiveWindow(a);
    EXPECT_SOON_EQ(fw::Window::frontWindow(), a);
    const QList<fw::Window*> order = fw::Window::windows();
    EXPECT_LT(order.indexOf(a), order.indexOf(b));
    b->hideWindow();
    delete a;
    EXPECT_EQ(fw::Window::frontWindow(), nullptr);   // b is hidden, the floating window is no document
    delete b;
    delete floating;
}

TEST(WindowTest, ClosingAsksCancelCloseAndAVetoKeepsTheWindow) {
    auto* keep = new Doc(QStringLiteral("Keep"), true);
    keep->showWindow();
    EXPECT_FALSE(keep->closeWindow());
    EXPECT_TRUE(keep->isVisible());
    EXPECT_EQ(keep->asked, QList<bool>{false});
    delete keep;
}

TEST(WindowTest, QuittingAsksEveryWindowAndStopsAtTheFirstVeto) {
    auto* a = new Doc(QStringLiteral("A"));
    auto* b = new Doc(QStringLiteral("B"), true);
    auto* c = new Doc(QStringLiteral("C"));
    a->showWindow();
    c->showWindow();
    b->showWindow();   // b is in front and vetoes
    EXPECT_FALSE(fw::Application::quit());
    EXPECT_EQ(b->asked, QList<bool>{true});
    EXPECT_TRUE(a->asked.isEmpty());
    EXPECT_TRUE(a->isVisible() && b->isVisible() && c->isVisible());
    b->veto_ = false;
    EXPECT_TRUE(fw::Application::windowsAgreeToQuit());
    EXPECT_EQ(a->asked, QList<bool>{true});
    delete a;
    delete b;
    delete c;
}

TEST(WindowTest, ContentGeometryAndControlsByName) {
    auto* w = new fw::Window(fw::WindowKind::Document, 320, 240);
    auto* box = w->add<fw::CheckBox>(QStringLiteral("Weighted"), 10, 10, 100, 20);
    EXPECT_EQ(w->contentWidth(), 320);
    EXPECT_EQ(w->contentHeight(), 240);
    EXPECT_EQ(w->findControl(QStringLiteral("weighted")), box);
    EXPECT_EQ(w->findControl(QStringLiteral("Missing")), nullptr);
    w->setMenuBarVisible(false);
    EXPECT_EQ(w->contentHeight(), 240);
    delete w;
}

TEST(WindowTest, BoundsPlaceTheContentAreaAndPlacesOrderTheFocus) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    // Made in the other order: the field above comes first.
    auto* second = w->add<fw::TextField>(QStringLiteral("Second"), 10, 40, 100, 22);
    auto* first = w->add<fw::TextField>(QStringLiteral("First"), 10, 10, 100, 22);
    w->setBounds(120, 90, 320, 210);
    w->showWindow();
    EXPECT_EQ(QPoint(w->left(), w->top()), QPoint(120, 90));
    EXPECT_EQ(w->contentWidth(), 320);
    EXPECT_EQ(w->contentHeight(), 210);
    // The next widget that takes the focus by Tab after the first field.
    QWidget* next = first->focusTarget()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(fw::Control::fromWidget(next), second);
    delete w;
}

// A window manager tells the frame's size only some time after the window
// shows: the content's place must not depend on a correction made once the
// frame is known. Placed before it shows and shown without that correction,
// the content is where it was asked for, with a menu bar or without, and the
// frame (the platform's) lies outside it.
TEST(WindowTest, TheContentIsPlacedByItselfNotByTheFrameAroundIt) {
    for (const bool menuBar : {false, true}) {
        SCOPED_TRACE(menuBar);
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
        w->setMenuBarVisible(menuBar);
        w->setBounds(130, 110, 300, 200);
        w->QWidget::show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(QPoint(w->left(), w->top()), QPoint(130, 110));
        EXPECT_LE(w->frameGeometry().top(), w->geometry().top());
        // Asked again while it shows, with the frame known: the same place.
        w->setBounds(150, 120, 300, 200);
        EXPECT_EQ(QPoint(w->left(), w->top()), QPoint(150, 120));
        delete w;
    }
}

TEST(WindowTest, ASheetIsCentredOnItsParentAndShownWithoutWaiting) {
    auto* parent = new Doc(QStringLiteral("Parent"));
    parent->setBounds(100, 100, 400, 300);
    parent->showWindow();
    auto* sheet = new fw::Window(fw::WindowKind::Sheet, 200, 100, parent);
    sheet->showWindow();   // returns at once
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Within the few pixels a frame drawn after showing may shift it.
    EXPECT_LE((sheet->frameGeometry().center() - parent->frameGeometry().center()).manhattanLength(), 6);
    delete sheet;
    delete parent;
}

// Logs the resize events with the content width at the time.
class SizeLog : public fw::Window {
public:
    SizeLog() : fw::Window(fw::WindowKind::Document, 200, 100) {}
    void Event_Resizing() override { log << QStringLiteral("resizing %1").arg(contentWidth()); }
    void Event_Resized() override { log << QStringLiteral("resized %1").arg(contentWidth()); }
    QStringList log;
};

// Lets events run until the window's content is w wide (or the ceiling of
// a loaded machine passed).
void waitForWidth(const fw::Window& window, int w) {
    (void)QTest::qWaitFor([&] { return window.contentWidth() == w; }, tvtest::kSoonCeiling);
}

TEST(WindowResizeTest, ASizeFromCodeRaisesResizedAtOnceAndOnlyOnAChange) {
    auto* w = new SizeLog;
    w->setContentSize(260, 100);   // hidden: still at once
    EXPECT_EQ(w->log, QStringList{"resized 260"});
    w->showWindow();
    QCoreApplication::processEvents();
    w->setContentSize(260, 100);
    EXPECT_EQ(w->log, QStringList{"resized 260"});   // no change, no event; showing raised none
    w->setContentSize(300, 150);
    EXPECT_EQ(w->log, (QStringList{"resized 260", "resized 300"}));
    QTest::qWait(fw::Window::kResizeSettle * 2);
    EXPECT_EQ(w->log.size(), 2);
    delete w;
}

TEST(WindowResizeTest, ALiveResizeRaisesResizingAtEachStepAndOneResizedAtTheEnd) {
    auto* w = new SizeLog;
    w->showWindow();
    QCoreApplication::processEvents();
    w->log.clear();
    // The window manager resizes the window, as a user dragging its corner.
    for (int width : {220, 240, 260}) {
        w->resize(width, w->height());
        waitForWidth(*w, width);
    }
    EXPECT_EQ(w->log, (QStringList{"resizing 220", "resizing 240", "resizing 260"}));
    EXPECT_SOON(w->log.size() >= 4);
    EXPECT_EQ(w->log.value(3), "resized 260");
    QTest::qWait(fw::Window::kResizeSettle * 2);
    EXPECT_EQ(w->log.size(), 4);
    delete w;
}

// A resizable window keeps to its least and largest sizes whatever order
// they and the resizable setting came in (windows set their least size
// first): a resize asked for from outside, as the window manager asks for a
// user's drag, stops at them; a window made fixed and resizable again keeps
// them too.
TEST(WindowResizeTest, AResizableWindowKeepsItsLeastAndLargestSizesWhateverTheOrder) {
    const struct {
        const char* name;
        void (*setUp)(fw::Window&);
    } rows[] = {
        {"limits, then resizable",
         [](fw::Window& w) {
             w.setMinSize(180, 90);
             w.setMaxSize(400, 300);
             w.setResizable(true);
         }},
        {"resizable, then limits",
         [](fw::Window& w) {
             w.setResizable(true);
             w.setMinSize(180, 90);
             w.setMaxSize(400, 300);
         }},
        {"limits, fixed, then resizable again",
         [](fw::Window& w) {
             w.setMinSize(180, 90);
             w.setMaxSize(400, 300);
             w.setResizable(false);
             w.setResizable(true);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = new SizeLog;
        row.setUp(*w);
        w->showWindow();
        QCoreApplication::processEvents();
        const int frameWidth = w->width() - w->contentWidth(), frameHeight = w->height() - w->contentHeight();
        w->resize(100 + frameWidth, 40 + frameHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->contentWidth(), 180);
        EXPECT_EQ(w->contentHeight(), 90);
        w->resize(900 + frameWidth, 700 + frameHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->contentWidth(), 400);
        EXPECT_EQ(w->contentHeight(), 300);
        w->resize(250 + frameWidth, 120 + frameHeight);
        waitForWidth(*w, 250);
        EXPECT_EQ(w->contentHeight(), 120);
        delete w;
    }
}

} // namespace

namespace {

// A window whose field reports losing the focus to a handler of the window's
// own, derived part.
bool focusWindowGone = false;
bool handlerRanWhenGone = false;

class FocusWindow : public fw::Window {
public:
    FocusWindow() : fw::Window(fw::WindowKind::Document, 200, 100) {
        field = new fw::TextField(content(), QStringLiteral("Field"));
        field->setBounds(10, 10, 100, 22);
        field->LostFocus.bind(this, &FocusWindow::FieldLostFocus);
    }
    ~FocusWindow() override { focusWindowGone = true; }
    void FieldLostFocus() {
        if (focusWindowGone)
            handlerRanWhenGone = true;
    }
    fw::TextField* field = nullptr;
};

// The title's changed mark is looked at a few times a second; a window
// whose query is slow (a very long text compared with its saved copy) is
// asked far less often, so that looking cannot take the program's time,
// while a look asked for now (after a save) is answered now.
TEST(WindowTest, ASlowChangedQueryIsAskedLessOftenButAtOnceWhenAsked) {
    fw::Window w(fw::WindowKind::Document, 200, 100);
    int asked = 0;
    bool changed = false;
    w.setChangedQuery([&] {
        ++asked;
        QTest::qSleep(100);
        return changed;
    });
    w.showWindow();
    asked = 0;
    QTest::qWait(2000);
    // Every quarter of a second would be eight looks; a tenth of the time
    // is one a second.
    EXPECT_LE(asked, 3);
    changed = true;
    asked = 0;
    w.showChanged();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.isWindowModified());
}

// The event loop as the program runs it, sleeping between events, for so
// many quarter seconds of a clock that changes nobody's work (or until the
// condition holds, at most a loaded machine's ceiling of them).
bool idleUntil(const std::function<bool()>& done, int periods = 80) {
    QEventLoop loop;
    int ticks = 0;
    fw::Timer clock(250, fw::Timer::Mode::Off, [&] {
        if (++ticks >= periods || (done && done()))
            loop.quit();
    });
    clock.setLeavesWorkAlone(true);
    clock.setMode(fw::Timer::Mode::Multiple);
    loop.exec();
    return done && done();
}
void idleFor(int periods) { (void)idleUntil({}, periods); }

// The title's changed mark rests while nothing happens, and follows what
// may change the work: a real key into a field, a timer's action (a
// script's, say), and a handler that runs on past several looks answering
// events (a script with its box) and changes the work at its end.
TEST(WindowTest, TheChangedMarkRestsWhileNothingHappensAndFollowsWhatDoes) {
    FocusWindow w;
    bool changed = false;
    int asked = 0;
    w.setChangedQuery([&] {
        ++asked;
        return changed || !w.field->text().isEmpty();
    });
    w.showWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* edit = w.field->qt();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    const auto later = [](std::function<void()> f) { QTimer::singleShot(0, std::move(f)); };
    // Looks at the mark go on while the handler runs, then it changes the work.
    const auto runningOn = [&](bool on) {
        later([&, on] {
            const int until = asked + 3;
            (void)QTest::qWaitFor([&] { return asked >= until; }, tvtest::kSoonCeiling);
            changed = on;
        });
    };
    const struct {
        const char* name;
        std::function<void(bool)> set;
    } rows[] = {
        {"a key into a field", [&](bool on) { QTest::keyClick(edit, on ? Qt::Key_A : Qt::Key_Backspace); }},
        {"a timer's action", [&](bool on) { later([&, on] { changed = on; }); }},
        {"a handler that runs on", runningOn},
    };
    // Stretches of four quarter seconds until one has no look (what the
    // last change set going is over), at most a generous number of them.
    const auto rests = [&] {
        for (int stretch = 0; stretch < 40; ++stretch) {
            const int before = asked;
            idleFor(4);
            if (asked == before)
                return true;
        }
        return false;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(rests());
        asked = 0;
        idleFor(8);
        EXPECT_EQ(asked, 0);
        row.set(true);
        EXPECT_TRUE(idleUntil([&] { return w.isWindowModified(); }));
        row.set(false);
        EXPECT_TRUE(idleUntil([&] { return !w.isWindowModified(); }));
    }
}

} // namespace

TEST(WindowTest, DestroyingAWindowRunsNoHandlerOfItsControls) {
    focusWindowGone = handlerRanWhenGone = false;
    auto* w = new FocusWindow;
    w->showWindow();
    QApplication::setActiveWindow(w);
    w->field->focusTarget()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->field->focusTarget()->hasFocus());
    delete w;
    QCoreApplication::processEvents();
    EXPECT_TRUE(focusWindowGone);
    EXPECT_FALSE(handlerRanWhenGone);
}

namespace {

// A dialog had buttons with no Alt letter unless its own code gave them
// one: every dialog kind now gives them at its open, a letter a caption
// marks itself kept, and so does a document window (here with no menus on
// its bar); palettes are left as made.
TEST(WindowTest, ADialogsButtonsGetTheirAltLettersAtItsOpen) {
    fw::MenuBar::model().removeAll();
    fw::MenuBar::changed();
    const struct {
        const char* name;
        fw::WindowKind kind;
        QStringList shown;   // after the open
    } rows[] = {
        {"a modal dialog", fw::WindowKind::Modal, {"&OK", "&Cancel", "Open &Folder"}},
        {"a movable modal dialog", fw::WindowKind::MovableModal, {"&OK", "&Cancel", "Open &Folder"}},
        {"a sheet", fw::WindowKind::Sheet, {"&OK", "&Cancel", "Open &Folder"}},
        {"a document window", fw::WindowKind::Document, {"&OK", "&Cancel", "Open &Folder"}},
        {"a palette", fw::WindowKind::Floating, {"OK", "Cancel", "Open &Folder"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPointer<fw::Window> w = new fw::Window(row.kind, 300, 100);
        QList<fw::PushButton*> buttons;
        int x = 10;
        for (const char* caption : {"OK", "Cancel", "Open &Folder"}) {
            buttons << w->add<fw::PushButton>(QString::fromLatin1(caption), x, 60, 80, 24);
            buttons.last()->setCaption(QString::fromLatin1(caption));
            x += 90;
        }
        w->showWindow();
        const auto shown = [&buttons] {
            QStringList texts;
            for (fw::PushButton* b : buttons)
                texts << b->qt()->text();
            return texts;
        };
        EXPECT_EQ(shown(), row.shown);
        EXPECT_EQ(buttons[1]->caption(), QStringLiteral("Cancel")) << "the caption as read stays as set";
        if (row.shown[0] != QLatin1String("OK")) {
            w->giveButtonsMnemonics();
            EXPECT_EQ(shown(), row.shown) << "given again, the letters stay";
        }
        delete w;
    }
}

// Document windows a script shows in a loop ask the window system for no
// activation each (every activation walked every widget of every window);
// the last one comes to the front, active, once the script is over. A
// dialog shown meanwhile is activated as ever.
TEST(WindowTest, WindowsShownUnderAnActivationHoldComeToTheFrontAsOneAtItsEnd) {
    auto* before = new Doc(QStringLiteral("Before"));
    before->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(before));
    EXPECT_FALSE(before->testAttribute(Qt::WA_ShowWithoutActivating));
    std::vector<QPointer<Doc>> loop;
    {
        const fw::ActivationHold hold;
        for (int i = 0; i < 3; ++i) {
            loop.push_back(new Doc(QStringLiteral("Loop %1").arg(i)));
            loop.back()->showWindow();
            EXPECT_TRUE(loop.back()->isVisible());
            EXPECT_TRUE(loop.back()->testAttribute(Qt::WA_ShowWithoutActivating));
        }
        auto* floating = new fw::Window(fw::WindowKind::Floating, 100, 100);
        floating->showWindow();
        // A palette is left as ever: it never takes the activation.
        EXPECT_TRUE(floating->testAttribute(Qt::WA_ShowWithoutActivating));
        delete floating;
    }
    // The last comes up, and shows as any window does when shown again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(loop.back().data()));
    EXPECT_FALSE(loop.back()->testAttribute(Qt::WA_ShowWithoutActivating));
    loop[0]->hideWindow();
    loop[0]->showWindow();
    EXPECT_FALSE(loop[0]->testAttribute(Qt::WA_ShowWithoutActivating));
    for (auto& w : loop)
        delete w.data();
    delete before;
}

// The threads of this process, as the system lists them.
int processThreads() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Making the paint pool's threads held the first window back: they are
// made once it has painted, and kept for good.
TEST(WindowTest, ThePaintPoolsThreadsAreMadeOnceTheFirstWindowHasPaintedNotBefore) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->expiryTimeout() < 0)
        GTEST_SKIP() << "a window of an earlier test in this process has painted";
    const int before = processThreads();
    auto* w = new Doc(QStringLiteral("First"));
    EXPECT_EQ(processThreads(), before);
    w->showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pool->expiryTimeout() < 0; }));
    EXPECT_GE(processThreads(), before + std::clamp(QThread::idealThreadCount(), 1, 8));
    delete w;
}

// What shows of its own accord waits for the modal windows: at once with
// none, and from the event loop once the last one (a second opened from
// the first) has closed, not inside it.
TEST(ModalTest, WhatWaitsForTheModalWindowsRunsOnceTheLastHasClosed) {
    fw::TestHooks::Scope hooks;
    QStringList ran;
    fw::Window::whenNoModal([&] { ran << QStringLiteral("at once"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("at once")});

    ran.clear();
    auto* outer = new NameDialog;
    auto* inner = new NameDialog;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        fw::Window::whenNoModal([&] { ran << QStringLiteral("after"); });
        fw::TestHooks::answerModal([&](fw::Window& second) {
            QCoreApplication::processEvents();
            static_cast<NameDialog&>(second).ok->push();
        });
        inner->showModal();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.isEmpty()) << "ran while a modal window showed";
        static_cast<NameDialog&>(w).ok->push();
    });
    outer->showModal();
    EXPECT_SOON_EQ(ran, QStringList{QStringLiteral("after")});
    // Both closed, and deleted from the event loop.
}

// A desktop set to a large font: the window's controls keep the program's
// own font, for which they are placed, and their captions fit as they do
// at the desktop's usual size; the menu bar, which lays itself out, takes
// the desktop's.
TEST(WindowTest, ControlsKeepTheProgramsFontWhateverTheDesktopsSize) {
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSize(16);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    fw::Window w(fw::WindowKind::Document, 300, 100);
    auto* box = w.add<fw::CheckBox>(QStringLiteral("Box"), 10, 10, 70, 20);
    box->setCaption(QStringLiteral("Weight"));
    auto* field = w.add<fw::TextField>(QStringLiteral("Field"), 10, 40, 100, 20);
    auto* button = w.add<fw::PushButton>(QStringLiteral("Button"), 120, 40, 80, 20);
    button->setCaption(QStringLiteral("Compare"));
    w.showWindow();
    const QFont own = fw::makeFont(QStringLiteral("System"), 0);
    for (QWidget* control : {static_cast<QWidget*>(box->qt()), static_cast<QWidget*>(field->qt()),
                             static_cast<QWidget*>(button->qt())}) {
        EXPECT_EQ(QFontInfo(control->font()).pixelSize(), QFontInfo(own).pixelSize())
            << control->metaObject()->className();
        EXPECT_EQ(control->font().family(), own.family()) << control->metaObject()->className();
    }
    EXPECT_EQ(box->width(), 70) << "the caption fits as placed";
    EXPECT_FALSE(fw::clipsText(*button));
    const QMenuBar* bar = w.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->font().pointSize(), 16);
}

} // namespace
