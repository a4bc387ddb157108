// Windows a script opens in a loop, typed into the script window and run
// with Ctrl+E as the user runs it: the run's box comes once the run has
// lasted its delay and answers between the windows, so that a loopback
// client is answered while they still open, and Escape there stops the loop.
// Before, such a loop let nothing in until its thousandth turn: a few
// hundred windows held the web server silent for the whole run.
#include <algorithm>
#include <optional>

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "ScriptWindowFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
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
        bool sawBox = false;
        QObject::connect(&client, &QTcpSocket::readyRead, &client, [&] {
            if (openWhenAnswered)
                return;
            openWhenAnswered = loopTitles().size();
            auto* box = dynamic_cast<fw::RunningBox*>(QApplication::activeModalWidget());
            sawBox = box && box->objectName() == QStringLiteral("ScriptRunningBox");
            if (row.stop && sawBox)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(client.waitForConnected(10000));
        client.write("ping");
        ASSERT_TRUE(client.waitForBytesWritten(10000));

        FSWindow* script = nullptr;
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewScript")), nullptr));
        script = dynamic_cast<FSWindow*>(fw::Window::windows().value(0));
        ASSERT_NE(script, nullptr);
        activate(script);
        QTest::mouseClick(script->ftc(), Qt::LeftButton, {}, QPoint(300, 60));
        // Typed with Return between the lines, as the user does.
        QTest::keyClicks(script->ftc(), QStringLiteral("For i As Integer = 1 To %1").arg(kWindows));
        QTest::keyClick(script->ftc(), Qt::Key_Return);
        QTest::keyClicks(script->ftc(), QStringLiteral("wOpenWindow \"Loop \" + Str(i), \"w\" + Str(i)"));
        QTest::keyClick(script->ftc(), Qt::Key_Return);
        QTest::keyClicks(script->ftc(), QStringLiteral("Next"));
        QTest::keyClick(script->ftc(), Qt::Key_E, Qt::ControlModifier);

        ASSERT_TRUE(openWhenAnswered.has_value())
            << "the client was not answered while the loop ran; " << loopTitles().size() << " windows; log "
            << qPrintable(GeneralU::Log().Text());
        EXPECT_TRUE(sawBox);
        EXPECT_LT(*openWhenAnswered, kWindows) << "answered only once every window stood";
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

} // namespace
