// Windows a script opens in a loop, typed into the script window and run
// with Ctrl+E as the user runs it: the run answers everything but the
// user's input between the windows from its start and its box comes once
// the run has lasted its delay, so that a loopback client is answered while
// they still open, and Escape in the box stops the loop.
// Before, such a loop let nothing in until its thousandth turn: a few
// hundred windows held the web server silent for the whole run.
#include <algorithm>
#include <optional>

#include <QApplication>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "ScriptWindowFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "support/Soon.h"

namespace {

using namespace tv;

class ScriptManyWindowsInputTest : public tvtest::ScriptWindowFixture {
protected:
    // The titles of the windows the loop opened, by their number.
    static QStringList loopTitles() {
        QList<int> numbers;
        for (fw::Window* w : fw::Window::windows())
            if (dynamic_cast<FWindow*>(w) && w->title().startsWith(QLatin1String("Loop ")))
                numbers << w->title().mid(5).toInt();
        std::sort(numbers.begin(), numbers.end());
        QStringList titles;
        for (int n : numbers)
            titles << QStringLiteral("Loop %1").arg(n);
        return titles;
    }
    // A new script window, in front, with the lines typed into it with
    // Return between them, as the user types them.
    static FSWindow* typedScript(const QStringList& lines) {
        FSWindow* script = newScript();
        if (!script)
            return nullptr;
        QTest::mouseClick(script->ftc(), Qt::LeftButton, {}, QPoint(300, 60));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(script->ftc(), Qt::Key_Return);
            QTest::keyClicks(script->ftc(), lines[i]);
        }
        return script;
    }
};

TEST_F(ScriptManyWindowsInputTest, ALoopOfWindowsAnswersTheNetworkThroughItsBoxAndStops) {
    constexpr int kWindows = 150;
    QStringList all;
    for (int i = 1; i <= kWindows; ++i)
        all << QStringLiteral("Loop %1").arg(i);
    // Each look at the clock is a twentieth of a second later: the box's
    // delay passes within the first windows, however fast they open.
    double now = 1e9;
    const fw::Clock::Override clock({[&now] { return now += 5e4; }, {}});
    const struct {
        const char* name;
        bool stop;   // Escape in the box once the client is answered
    } rows[] = {{"run to its end", false}, {"stopped in its box", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (fw::Window* w : fw::Window::windows())
            if (dynamic_cast<FWindow*>(w))
                delete w;
        GeneralU::CloseLog();
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
            while (QTcpSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
        });
        QTcpSocket client;
        std::optional<qsizetype> openWhenAnswered;
        QObject::connect(&client, &QTcpSocket::readyRead, &client, [&] {
            if (!openWhenAnswered)
                openWhenAnswered = loopTitles().size();
        });
        // Escape in the box as soon as it shows, the client answered.
        bool sawBox = false;
        QTimer stopper;
        stopper.setInterval(0);
        QObject::connect(&stopper, &QTimer::timeout, &stopper, [&] {
            auto* box = dynamic_cast<fw::RunningBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QStringLiteral("ScriptRunningBox"))
                return;
            sawBox = true;
            if (row.stop && openWhenAnswered) {
                stopper.stop();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        stopper.start();
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(client.waitForConnected(10000));
        client.write("ping");
        ASSERT_TRUE(client.waitForBytesWritten(10000));

        FSWindow* script = typedScript({QStringLiteral("For i As Integer = 1 To %1").arg(kWindows),
                                        QStringLiteral("wOpenWindow \"Loop \" + Str(i), \"w\" + Str(i)"),
                                        QStringLiteral("Next")});
        ASSERT_NE(script, nullptr);
        QTest::keyClick(script->ftc(), Qt::Key_E, Qt::ControlModifier);

        ASSERT_TRUE(openWhenAnswered.has_value())
            << "the client was not answered while the loop ran; " << loopTitles().size() << " windows; log "
            << qPrintable(GeneralU::Log().Text());
        EXPECT_TRUE(sawBox);
        EXPECT_LT(*openWhenAnswered, kWindows) << "answered only once every window stood";
        stopper.stop();
        const QString log = GeneralU::Log().Text();
        if (row.stop) {
            EXPECT_TRUE(log.contains(QStringLiteral("Script stopped: Untitled"))) << qPrintable(log);
            const QStringList opened = loopTitles();
            EXPECT_LT(opened.size(), kWindows);
            EXPECT_EQ(opened, all.mid(0, opened.size()));
        } else {
            EXPECT_FALSE(log.contains(QStringLiteral("Script stopped"))) << qPrintable(log);
            EXPECT_EQ(loopTitles(), all);
        }
        delete script;
    }
}

// A run that only computes answers the event loop from its first polls,
// long before its box's delay has passed (the clock here moves a
// millisecond a look, the run looks once a turn): a timer fires while the
// box is not yet shown, and the program's end asked then, or a signal seen
// then, stops the run at once, the box never shown.
TEST_F(ScriptManyWindowsInputTest, BeforeItsBoxARunAnswersTheLoopAndTheEndStopsIt) {
    double now = 1e9;
    const fw::Clock::Override clock({[&now] { return now += 1e3; }, {}});
    enum class End { EndAsked, SignalSeen };
    const struct {
        const char* name;
        End end;
    } rows[] = {{"the end asked", End::EndAsked}, {"a signal seen", End::SignalSeen}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GeneralU::CloseLog();
        FSWindow* script = typedScript({QStringLiteral("Dim n As Integer"), QStringLiteral("While True"),
                                        QStringLiteral("n = n + 1"), QStringLiteral("Wend")});
        ASSERT_NE(script, nullptr);
        bool fired = false, boxShown = true, ended = false;
        QTimer::singleShot(0, [&] {
            fired = true;
            auto* box = dynamic_cast<fw::RunningBox*>(QApplication::activeModalWidget());
            boxShown = box != nullptr;
            if (row.end == End::SignalSeen)
                fw::Application::setTerminationSignalledForTests(true);
            else
                EXPECT_TRUE(fw::RunningBox::stopAllThen([&] { ended = true; })) << "no box stood for the run";
        });
        QTest::keyClick(script->ftc(), Qt::Key_E, Qt::ControlModifier);
        fw::Application::setTerminationSignalledForTests(false);
        EXPECT_TRUE(fired) << "the timer never fired while the run lasted";
        EXPECT_FALSE(boxShown) << "the loop was answered only once the box showed";
        EXPECT_LT(now - 1e9, 1e6) << "the run lasted its box's delay";
        EXPECT_TRUE(GeneralU::Log().Text().contains(QStringLiteral("Script stopped: Untitled")))
            << qPrintable(GeneralU::Log().Text());
        if (row.end == End::EndAsked) {
            for (int i = 0; i < 2000 && !ended; ++i)
                QTest::qWait(5);
            EXPECT_TRUE(ended) << "the end never came";
        }
        delete script;
    }
}

// What the screen shows of a window's pane: its window's backing store,
// as painted, with nothing drawn again for the look.
QImage shownOf(FormattedText* pane) {
    QWidget* window = pane->window();
    const QRect at(pane->mapTo(window, QPoint(0, 0)), pane->size());
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
}

// The pane drawn afresh from its document (a grab paints it anew).
QImage drawnAfresh(FormattedText* pane) { return pane->grab().toImage(); }

// Only the front window's pane keeps its drawing (its display picture and
// its page's picture, some 2 MB each at this size): a window behind it holds
// what it shows in its backing store and no more, shows what a script sends
// it there, and draws again whole once it comes to the front. Before, each
// of the 500 windows a script opened kept both, 5.5 MB a window.
TEST_F(ScriptManyWindowsInputTest, AWindowBehindTheFrontOneHoldsWhatItShowsAndNoMore) {
    // The last words go to Notes once Other stands in front of it.
    FSWindow* script = typedScript({QStringLiteral("wOpenWindow \"Notes\", \"w1\""),
                                    QStringLiteral("wFlushln \"first words\", \"w1\""),
                                    QStringLiteral("wOpenWindow \"Other\", \"w2\""),
                                    QStringLiteral("wFlushln \"other words\", \"w2\""),
                                    QStringLiteral("wFlushln \"sent behind\", \"w1\"")});
    ASSERT_NE(script, nullptr);
    QTest::keyClick(script->ftc(), Qt::Key_E, Qt::ControlModifier);
    FWindow *notes = nullptr, *other = nullptr;
    for (fw::Window* w : fw::Window::windows()) {
        if (w->title() == QStringLiteral("Notes"))
            notes = dynamic_cast<FWindow*>(w);
        if (w->title() == QStringLiteral("Other"))
            other = dynamic_cast<FWindow*>(w);
    }
    ASSERT_TRUE(notes && other) << qPrintable(GeneralU::Log().Text());
    EXPECT_EQ(notes->ftc()->itsText(), QStringLiteral("first words\rsent behind\r"));
    activate(other);
    ASSERT_SOON(!notes->ftc()->holdsDrawingPictures());
    struct Pane {
        const char* name;
        FormattedText* pane;
        bool front;
    };
    const Pane panes[] = {{"the script", script->ftc(), false},
                          {"Notes", notes->ftc(), false},
                          {"Other", other->ftc(), true}};
    for (const Pane& p : panes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.pane->holdsDrawingPictures(), p.front);
        EXPECT_EQ(shownOf(p.pane), drawnAfresh(p.pane)) << "the screen shows other than the pane's text";
        // The look drew the pane afresh; once painted it lets go again.
        EXPECT_EQ(p.pane->holdsDrawingPictures(), p.front);
    }

    // A paint that comes while the pane's updates wait leaves what it shows.
    const QImage shown = shownOf(notes->ftc());
    const bool was = notes->ftc()->setInhibitUpdates(true);
    notes->ftc()->repaint();
    EXPECT_EQ(shownOf(notes->ftc()), shown);
    notes->ftc()->setInhibitUpdates(was);

    // Brought to the front and typed into, it draws again and goes on
    // where its text ends; the window it took the front from lets go.
    activate(notes);
    QTest::mouseClick(notes->ftc(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(notes->ftc(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes->ftc(), QStringLiteral("typed"));
    EXPECT_EQ(notes->ftc()->itsText(), QStringLiteral("first words\rsent behind\rtyped"));
    EXPECT_TRUE(notes->ftc()->holdsDrawingPictures());
    EXPECT_SOON(!script->ftc()->holdsDrawingPictures());
    QApplication::processEvents();
    EXPECT_EQ(shownOf(notes->ftc()), drawnAfresh(notes->ftc()));
    delete notes;
    delete other;
    delete script;
}

} // namespace
