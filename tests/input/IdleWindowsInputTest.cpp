// A script window and a new document window left alone with the keyboard
// focus in their text: over several of the caret's blink periods the only
// timer that fires is the caret's (no look at the changed mark, no
// re-indenting, no update tick); a real key still brings the title's
// changed mark, and once the key's work is over they rest again.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include <QEventLoop>
#include <QHash>

#include "ScriptWindowFixture.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Timer.h"
#include "framework/gui/MenuBar.h"
#include "richtext/FTControlTimers.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "support/Soon.h"

namespace {

using namespace tv;

// Counts the timer events the application delivers: the carets' blinks,
// and every other; and the paint events, by the widget painted.
class TimerEvents : public QObject {
public:
    explicit TimerEvents(const QObject* clock) : clock_(clock) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    void clear() {
        blinks = 0;
        others.clear();
        paints.clear();
    }
    int blinks = 0;
    // The other receivers' class names, with their counts.
    QHash<QString, int> others;
    // The widgets painted, with their counts.
    QHash<const QObject*, int> paints;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints[receiver];
        if (event->type() != QEvent::Timer || receiver == clock_)
            return false;
        const QString type = QString::fromLatin1(typeid(*receiver).name());
        if (dynamic_cast<FTInsertionPointTimer*>(receiver))
            ++blinks;
        // Qt's font cache letting go of fonts unused for a while is no
        // window's doing.
        else if (!type.endsWith(QLatin1String("QFontCache")))
            ++others[QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') + type];
        return false;
    }

private:
    const QObject* clock_;
};

class IdleWindowsInputTest : public tvtest::ScriptWindowFixture {
protected:
    // The event loop as the program runs it, sleeping between events, for
    // so many periods of a clock at the caret's period; the clock itself
    // leaves everyone's work alone, as the caret does. A loaded machine
    // waits longer, never fewer periods.
    void idleFor(int periods) {
        QEventLoop loop;
        int ticks = 0;
        fw::Timer clock(FTInsertionPointTimer::kPeriodMs, fw::Timer::Mode::Off, [&] {
            if (++ticks >= periods)
                loop.quit();
        });
        clock.setLeavesWorkAlone(true);
        events_ = std::make_unique<TimerEvents>(&clock);
        clock.setMode(fw::Timer::Mode::Multiple);
        loop.exec();
        clock.setMode(fw::Timer::Mode::Off);
        last_ = *events_;
        events_.reset();
    }
    // Idles in stretches of six periods until a stretch has only the
    // caret's blinks (what the window's open or a key set going is over),
    // at most a generous number of stretches.
    bool restsWithOnlyItsCaret() {
        for (int stretch = 0; stretch < 40; ++stretch) {
            idleFor(6);
            if (last_.others.isEmpty() && last_.blinks > 0)
                return true;
        }
        return false;
    }
    std::string others() const {
        QStringList out;
        for (auto it = last_.others.begin(); it != last_.others.end(); ++it)
            out << QStringLiteral("%1 ×%2").arg(it.key()).arg(it.value());
        return out.join(QStringLiteral(", ")).toStdString();
    }

    struct Seen {
        int blinks = 0;
        QHash<QString, int> others;
        QHash<const QObject*, int> paints;
        Seen& operator=(const TimerEvents& e) {
            blinks = e.blinks;
            others = e.others;
            paints = e.paints;
            return *this;
        }
    } last_;
    std::unique_ptr<TimerEvents> events_;
};

TEST_F(IdleWindowsInputTest, AnIdleWindowWakesOnlyForItsCaretAndAKeyStillShowsItsChangedMark) {
    const struct {
        const char* item;
        std::function<FormattedText*(fw::Window*)> text;
    } kinds[] = {
        {"NewScript", [](fw::Window* w) -> FormattedText* { return dynamic_cast<FSWindow&>(*w).ftc(); }},
        {"NewDocument", [](fw::Window* w) -> FormattedText* { return dynamic_cast<FWindow&>(*w).ftc(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.item);
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(kind.item)), nullptr));
        fw::Window* w = fw::Window::windows().value(0);
        ASSERT_NE(w, nullptr);
        activate(w);
        FormattedText* text = kind.text(w);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(60, 60));
        ASSERT_EQ(QApplication::focusWidget(), text);
        ASSERT_FALSE(w->isWindowModified());

        // Left alone: the caret blinks, nothing else wakes; and each blink
        // paints the text alone, none of the panels and frames around it.
        EXPECT_TRUE(restsWithOnlyItsCaret()) << others();
        idleFor(6);
        EXPECT_GE(last_.blinks, 4);
        EXPECT_TRUE(last_.others.isEmpty()) << others();
        EXPECT_GE(last_.paints.value(text), 4);
        EXPECT_EQ(last_.paints.keys(), QList<const QObject*>{text});

        // A real key: the changed mark follows it.
        QTest::keyClicks(text, QStringLiteral("x"));
        EXPECT_SOON(w->isWindowModified());
        // And once what the key set going is done, the window rests again.
        EXPECT_TRUE(restsWithOnlyItsCaret()) << others();
        EXPECT_TRUE(w->isWindowModified());
    }
}

} // namespace
