// The control's keyboard focus, moved by real focus changes between widgets
// of a shown window: the caret blink and the update timer run only while it
// is focused, the Edit items' automatic enabling is the control's meanwhile;
// and the contextual menu of a real right click, routed to an inline picture
// first and then to the host.
#include <gtest/gtest.h>

#include <QHash>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "framework/gui/TestHooks.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "tests/richtext/ui/EditMenuKit.h"
#include "support/Soon.h"

namespace {

using Mode = tv::FormattedText::Display_Mode;

// The control with its two timers in view.
class TimedText : public tv::FormattedText {
public:
    using FormattedText::FormattedText;
    // A contextual click's press stays in progress (no release comes) until
    // the menu ends it.
    bool Event_MouseDown(int x, int y) override {
        const bool taken = FormattedText::Event_MouseDown(x, y);
        if (isContextualClick())
            inMouseDownEvent = true;
        return taken;
    }
    bool blinking() const { return insertionPointTimer && insertionPointTimer->mode() != fw::Timer::Mode::Off; }
    bool updating() const { return updateTimer && updateTimer->isStarted(); }
    const QObject* blinkTimer() const { return insertionPointTimer.get(); }
    const QObject* drawTimer() const { return updateTimer.get(); }
};

// Counts the timer events the application delivers, by receiver.
class TimerEvents : public QObject {
public:
    TimerEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    int to(const QObject* receiver) const { return counts.value(receiver); }
    void clear() { counts.clear(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            ++counts[receiver];
        return false;
    }

private:
    QHash<const QObject*, int> counts;
};

// A picture with its own contextual menu: one entry, "Crop", whose choice
// it takes.
class MenuPicture : public tv::FTPicture {
public:
    using FTPicture::FTPicture;
    unsigned handledEvents() const override {
        return FTPicture::handledEvents() | ConstructContextualMenu | ContextualMenuAction;
    }
    bool Event_ConstructContextualMenu(tv::FTMenu& base, std::int64_t, std::int64_t) override {
        base.AddItemAndTag(QStringLiteral("Crop"), fw::Variant(QStringLiteral("crop")));
        return true;
    }
    bool Event_ContextualMenuAction(const tv::FTMenu::Entry& hit) override {
        chosen = hit.text;
        return true;
    }
    QString chosen;
};

// An Edit-menu kit over the timed control with a line edit beside it, to
// take the focus away with a real focus change.
struct FocusKit : tvtest::BasicControlKit<TimedText> {
    explicit FocusKit(const QString& text) : BasicControlKit<TimedText>(400, 300) {
        tv::MenuBarNormal();
        other = new QLineEdit(window.get());
        other->setGeometry(0, 280, 100, 20);
        other->show();
        open();
        setText(text);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // A real move of the focus onto the opened control (the shown window
        // may have given it the focus before it opened).
        focusOther();
        focusControl();
        doc()->setInsertionPoint(std::int64_t(0), 1, true);
    }
    void focusControl() {
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    void focusOther() {
        other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    bool caretShown() const { return doc()->getInsertionPoint()->getCaretState(); }
    // Through the window, as the platform delivers it: the press, then the
    // contextual-menu event the press brings.
    void rightClick(QPoint p) {
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, control->mapTo(window.get(), p));
        QApplication::processEvents();
    }
    QString caret() const {
        const auto c = doc()->getInsertionOffset();
        return QStringLiteral("(%1,%2)").arg(c->paragraph).arg(c->offset);
    }

    QLineEdit* other = nullptr;
};

// A text one types into takes Tab as a tab; a read-only one is no trap:
// Tab, Shift+Tab and Ctrl+Tab take the focus on, and the text stays.
TEST(FormattedTextFocus, AReadOnlyTextLetsTabAndCtrlTabMoveTheFocusOn) {
    const struct Row {
        const char* name;
        bool readOnly;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;
    } rows[] = {
        {"Tab in an editable text", false, Qt::Key_Tab, {}, false},
        {"Tab in a read-only text", true, Qt::Key_Tab, {}, true},
        {"Shift+Tab in a read-only text", true, Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Ctrl+Tab in a read-only text", true, Qt::Key_Tab, Qt::ControlModifier, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FocusKit kit(QStringLiteral("one"));
        kit.control->ReadOnly = row.readOnly;
        ASSERT_EQ(QApplication::focusWidget(), kit.control);
        QTest::keyClick(kit.control, row.key, row.modifiers);
        QApplication::processEvents();
        if (row.leaves) {
            EXPECT_EQ(QApplication::focusWidget(), kit.other);
            EXPECT_EQ(kit.doc()->getText(), QStringLiteral("one"));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), kit.control);
            EXPECT_EQ(kit.doc()->getText(), QStringLiteral("o\tne"));   // at the caret
        }
    }
}

TEST(FormattedTextFocus, TheTimersRunAndTheCaretShowsOnlyWhileTheControlHasTheFocus) {
    FocusKit kit(QStringLiteral("one"));
    int got = 0, lost = 0;
    kit.control->GotFocus.bind([&] { ++got; });
    kit.control->LostFocus.bind([&] { ++lost; });
    ASSERT_TRUE(kit.control->getFocusState());
    EXPECT_TRUE(kit.control->blinking());
    EXPECT_TRUE(kit.control->updating());
    EXPECT_TRUE(kit.caretShown());

    kit.focusOther();
    EXPECT_FALSE(kit.control->getFocusState());
    EXPECT_FALSE(kit.control->blinking());
    EXPECT_FALSE(kit.control->updating());
    EXPECT_FALSE(kit.caretShown());

    kit.focusControl();
    EXPECT_TRUE(kit.control->blinking());
    EXPECT_TRUE(kit.caretShown());
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
}

TEST(FormattedTextFocus, AControlFocusedBeforeItOpensStartsItsTimersWhenItOpens) {
    tvtest::BasicControlKit<TimedText> kit(400, 300);
    tv::MenuBarNormal();
    kit.window->activateWindow();
    QApplication::setActiveWindow(kit.window.get());
    kit.control->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(kit.control->getFocusState());
    kit.open();
    kit.setText(QStringLiteral("one"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    EXPECT_TRUE(kit.control->blinking());
    EXPECT_TRUE(kit.control->updating());
    // The window's own timers run: the caret blinks off, and what typing
    // left for the next update is drawn.
    const auto caretShown = [&] { return kit.doc()->getInsertionPoint()->getCaretState(); };
    EXPECT_SOON(!caretShown());
    QTest::keyClicks(kit.control, QStringLiteral("x"));
    EXPECT_EQ(kit.doc()->getText(), QStringLiteral("oxne"));
    ASSERT_TRUE(kit.control->updateFlag);
    EXPECT_SOON(!kit.control->updateFlag);
}

// An idle control wakes for its caret's blink and nothing else: its update
// timer ticks only once something asked for an update, and an unfocused
// control, with no caret, wakes not at all. The wait is counted in ticks of
// a clock at the update timer's period, so a loaded machine waits longer.
TEST(FormattedTextFocus, AnIdleControlWakesOnlyForItsCaretsBlink) {
    FocusKit kit(QStringLiteral("one\ntwo"));
    TimerEvents events;
    QTimer clock;
    int periods = 0;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++periods; });
    clock.start(tv::FTUpdateTimer::kPeriodMs);
    const auto waitPeriods = [&](int n) {
        const int until = periods + n;
        ASSERT_SOON(periods >= until);
    };

    // Focused: the tick the focus asked for passes, then only blinks come.
    ASSERT_SOON(!kit.control->updateFlag && events.to(kit.control->drawTimer()) > 0);
    waitPeriods(2);
    events.clear();
    ASSERT_SOON(events.to(kit.control->blinkTimer()) >= 4);
    EXPECT_EQ(events.to(kit.control->drawTimer()), 0);
    EXPECT_EQ(events.to(kit.control), 0);

    // Typing still gets its update at the next tick, and the timer rests after it.
    QTest::keyClicks(kit.control, QStringLiteral("x"));
    ASSERT_TRUE(kit.control->updateFlag);
    EXPECT_SOON(!kit.control->updateFlag);
    EXPECT_GT(events.to(kit.control->drawTimer()), 0);
    waitPeriods(2);
    const int afterTyping = events.to(kit.control->drawTimer());
    waitPeriods(8);
    EXPECT_EQ(events.to(kit.control->drawTimer()), afterTyping);

    // Unfocused: no caret, nothing wakes it over many of its periods.
    kit.focusOther();
    events.clear();
    waitPeriods(12);
    EXPECT_EQ(events.to(kit.control->blinkTimer()), 0);
    EXPECT_EQ(events.to(kit.control->drawTimer()), 0);
    EXPECT_EQ(events.to(kit.control), 0);
    EXPECT_GE(events.to(&clock), 12);
}

// A blink paints only the caret's place, and what the screen then shows is
// what a paint of the whole control shows: the display, the bars' corner
// and the border. Rows: the caret inside the display (its paint touches
// neither the border nor the corner) and at the display's top left, on the
// border's line.
TEST(FormattedTextFocus, ABlinkLeavesOnTheScreenWhatAWholePaintShows) {
    const struct {
        const char* name;
        Mode mode;
        double leftMargin;   // inches
        std::int64_t paragraph, offset;
        bool onTheBorder;
    } rows[] = {
        {"inside the display", Mode::Page, 0.75, 1, 4, false},
        {"at the display's top left", Mode::Normal, 0.03, 0, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::BasicControlKit<TimedText> kit(300, 200);
        kit.control->Mode = row.mode;
        kit.control->LeftMargin = row.leftMargin;
        kit.control->TopMargin = 0.0;
        kit.control->DrawControlBorder = true;
        kit.control->BorderColor = fw::rgb(0x00, 0x00, 0xFF);
        kit.control->CornerColor = fw::rgb(0xFF, 0x00, 0x00);
        kit.withBars(true, true, 15);
        kit.open();
        kit.setText(QStringLiteral("one two three\nfour five six"));
        QApplication::setActiveWindow(kit.window.get());
        kit.control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(kit.control->getFocusState());
        kit.doc()->setInsertionPoint(row.paragraph, row.offset, true);
        kit.control->updateFull();
        QApplication::processEvents();
        // What the screen shows of the control.
        const auto screen = [&] {
            const QRect at(kit.control->mapTo(kit.window.get(), QPoint(0, 0)), kit.control->size());
            return kit.window->screen()->grabWindow(kit.window->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
        };
        for (const bool show : {false, true, false}) {
            SCOPED_TRACE(show);
            const QImage before = screen();
            kit.control->blinkCaret(show);
            const auto place = kit.doc()->getInsertionPoint()->shownPlace();
            ASSERT_TRUE(place.has_value());
            EXPECT_EQ(place->left() < 2.0, row.onTheBorder);
            const QImage blinked = screen();
            EXPECT_NE(blinked, before) << "the blink did not reach the screen";
            kit.control->update();
            QApplication::processEvents();
            const QImage whole = screen();
            EXPECT_EQ(blinked, whole) << "the blink left another picture than a whole paint";
            EXPECT_EQ(whole.pixelColor(0, whole.height() / 2), QColor(0, 0, 0xFF));
            EXPECT_EQ(whole.pixelColor(whole.width() - 3, whole.height() - 3), QColor(0xFF, 0, 0));
        }
    }
}

TEST(FormattedTextFocus, AReadOnlyControlShowsNoCaretButTellsTheHostOfItsFocus) {
    FocusKit kit(QStringLiteral("one"));
    int got = 0, lost = 0;
    kit.control->GotFocus.bind([&] { ++got; });
    kit.control->LostFocus.bind([&] { ++lost; });
    kit.focusOther();
    kit.control->ReadOnly = true;
    kit.focusControl();
    EXPECT_FALSE(kit.caretShown());
    EXPECT_TRUE(kit.control->getFocusState());
    kit.focusOther();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 2);
}

TEST(FormattedTextFocus, WhileTheCompletionPopupHasTheFocusTheCaretGoesOnBlinking) {
    FocusKit kit(QStringLiteral("one"));
    kit.control->AutoComplete = true;
    kit.control->m_bAutoCompleteVisible = true;
    kit.focusOther();
    EXPECT_TRUE(kit.control->getFocusState());
    EXPECT_TRUE(kit.control->blinking());
}

TEST(FormattedTextFocus, TheEditItemsEnableThemselvesAgainAsBeforeOnceTheFocusLeaves) {
    // Each item's own automatic enabling, whatever it was, comes back; a
    // second focus-in on the way keeps nothing of the control's "off".
    const bool before[] = {true, false, true, true, false, true};
    const char* names[] = {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"};
    FocusKit kit(QStringLiteral("one"));
    kit.focusOther();
    for (int i = 0; i < 6; ++i)
        tvtest::EditMenuKit::item(names[i])->setAutoEnabled(before[i]);
    kit.focusControl();
    for (const char* name : names)
        EXPECT_FALSE(tvtest::EditMenuKit::item(name)->autoEnabled()) << name;
    // The window comes back to the front: the control hears of the focus again.
    kit.control->callGotFocus();
    kit.focusOther();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tvtest::EditMenuKit::item(names[i])->autoEnabled(), before[i]) << names[i];
}

TEST(FormattedTextFocus, TheHostFillsTheContextualMenuAndItsActionFindsTheCaretWhereItWas) {
    FocusKit kit(QStringLiteral("one two three"));
    QPoint at;
    QString caretInAction;
    kit.control->ConstructContextualMenu.bind([&](fw::MenuItem& base, int x, int y) {
        at = QPoint(x, y);
        base.append(QStringLiteral("Look"), QStringLiteral("Look Up"));
        return true;
    });
    kit.control->ContextualMenuAction.bind([&](fw::MenuItem& item) {
        caretInAction = kit.caret() + item.name();
        return true;
    });
    fw::TestHooks::answerPopUp(QStringLiteral("Look"));
    kit.rightClick(QPoint(150, 20));
    EXPECT_EQ(at, QPoint(150, 20));
    EXPECT_EQ(caretInAction, QStringLiteral("(0,1)Look"));
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,1)"));
    QTest::keyClicks(kit.control, QStringLiteral("x"));
    EXPECT_EQ(kit.doc()->getText(), QStringLiteral("oxne two three"));
}

TEST(FormattedTextFocus, AfterAContextMenuClosedWithNoChoiceKeysTypeAgain) {
    struct Row {
        const char* name;
        bool hostFills;
    };
    const Row rows[] = {
        {"the menu closed with no choice", true},
        {"no menu at all: the host adds nothing", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FocusKit kit(QStringLiteral("ab"));
        bool asked = false;
        if (row.hostFills)
            kit.control->ConstructContextualMenu.bind([](fw::MenuItem& base, int, int) {
                base.append(QStringLiteral("Look"), QStringLiteral("Look Up"));
                return true;
            });
        kit.control->ContextualMenuAction.bind([&](fw::MenuItem&) { return asked = true; });
        fw::TestHooks::answerPopUp([](fw::MenuItem&) -> fw::MenuItem* { return nullptr; });
        kit.rightClick(QPoint(10, 10));
        EXPECT_FALSE(asked);
        EXPECT_FALSE(kit.control->inMouseDownEvent);
        QTest::keyClicks(kit.control, QStringLiteral("x"));
        EXPECT_EQ(kit.doc()->getText(), QStringLiteral("axb"));
        fw::TestHooks::reset();
    }
}

TEST(FormattedTextFocus, OnAHighDensityDisplayTheClickIsHandledAtTwiceItsPoint) {
    FocusKit kit(QStringLiteral("ab"));
    kit.control->IsHiDPT = true;
    QPoint at;
    kit.control->ConstructContextualMenu.bind([&](fw::MenuItem&, int x, int y) {
        at = QPoint(x, y);
        return false;
    });
    kit.rightClick(QPoint(10, 20));
    kit.control->IsHiDPT = false;
    EXPECT_EQ(at, QPoint(20, 40));
}

TEST(FormattedTextFocus, AContextualClickOnAPictureGivesItsMenuAndItsChoiceToThePicture) {
    FocusKit kit(QStringLiteral("ab"));
    kit.control->AllowPictures = true;
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    auto picture = fw::Ref<MenuPicture>::make(kit.control->link(), image, true, false);
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    kit.control->insertFTPicture(picture);
    kit.doc()->setInsertionPoint(std::int64_t(0), 0, true);
    kit.control->updateDisplay(true, true);
    bool hostAsked = false;
    kit.control->ConstructContextualMenu.bind([&](fw::MenuItem&, int, int) { return hostAsked = true; });
    // The middle of the picture, where it was last drawn.
    std::int64_t page = 0, left = 0, bottom = 0, x = 0, y = 0;
    picture->getLastDrawnCoordinates(page, left, bottom);
    kit.control->convertPageToDisplayCoordinates(page, left + 20, bottom - 15, x, y);
    QString offered;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
        offered = base.count() == 1 ? base.item(0)->text() : QString::number(base.count());
        return base.item(0);
    });
    kit.rightClick(QPoint(int(x), int(y)));
    EXPECT_EQ(offered, QStringLiteral("Crop"));
    EXPECT_EQ(picture->chosen, QStringLiteral("Crop"));
    EXPECT_FALSE(hostAsked);
    EXPECT_EQ(kit.caret(), QStringLiteral("(0,0)"));
    EXPECT_FALSE(kit.control->inMouseDownEvent);
}

} // namespace
