// The server's queue: requests that complete while a script runs wait, and
// are served oldest first, each with its own request, in the call that
// served the one held.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "ServerKit.h"

namespace {

struct ServerQueue : tvtest::ServerFixture {
    // The sockets that logged bytes received so far.
    int receivedFrom() const {
        QSet<QString> sockets;
        static const QRegularExpression received(QStringLiteral("Socket (\\d+) Received "));
        for (auto m = received.globalMatch(log->text); m.hasNext();)
            sockets.insert(m.next().captured(1));
        return int(sockets.size());
    }
};

// "/hold" keeps its script running, letting the event loop run, until the
// cache says "go"; every request notes its target in the cache's "order".
const QByteArray kHoldingScript =
    "Dim target As String = sGet(vGet(0), \" \", 2)\n"
    "If target = \"/hold\" Then\n"
    "  hSet(\"1\", \"held\", \"_\")\n"
    "  xmlX(\"NewDocument\")\n"
    "  xmlX(\"NewElement\", \"r\", \"\")\n"
    "  xmlX(\"NewElement\", \"a\", \"\")\n"
    "  xmlX(\"Up\")\n"
    "  Dim since As Double = Time()\n"
    "  While hGet(\"go\", \"_\") = \"\" And Time() - since < 5000000\n"
    "    Dim none As String = xml(\"Text\")\n"   // walks past the element child: the loop runs
    "  Wend\n"
    "End If\n"
    "hSet(hGet(\"order\", \"_\") + target + \";\", \"order\", \"_\")\n"
    "Dim body As String = \"T=\" + target\n"
    "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(body)) + CRLF + CRLF + body)\n";

TEST_F(ServerQueue, RequestsThatCompleteMeanwhileAreServedOldestFirst) {
    start(tv::cServerSocket::kLogBasic);
    script(kHoldingScript);
    QTcpSocket held, second, third;
    for (QTcpSocket* client : {&held, &second, &third}) {
        client->connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(client->waitForConnected(2000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->text.count(QStringLiteral(" Connected to ")) == 3; }, 2000))
        << qPrintable(log->text);
    // While the first script holds: the second request, then, once it has
    // arrived, the third; once that has arrived too, the first may go on.
    int step = 0;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (step == 0 && server->Cache()->hasKey(QStringLiteral("held"))) {
            second.write("GET /second HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            step = 1;
        } else if (step == 1 && receivedFrom() == 2) {
            third.write("GET /third HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            step = 2;
        } else if (step == 2 && receivedFrom() == 3) {
            server->Cache()->setValue(QStringLiteral("go"), QStringLiteral("1"));
            step = 3;
        }
    });
    driver.start();
    held.write("GET /hold HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray replies[3];
    QTcpSocket* clients[3] = {&held, &second, &third};
    const bool closed = QTest::qWaitFor(
        [&] {
            bool all = true;
            for (int i = 0; i < 3; ++i) {
                replies[i] += clients[i]->readAll();
                all = all && clients[i]->state() == QAbstractSocket::UnconnectedState;
            }
            return all;
        },
        8000);
    driver.stop();
    EXPECT_TRUE(closed);
    EXPECT_EQ(step, 3) << "the requests did not wait for the held one";
    EXPECT_EQ(server->Cache()->lookup(QStringLiteral("order"), fw::Variant()).toString(),
              QStringLiteral("/hold;/second;/third;"));
    const char* targets[3] = {"/hold", "/second", "/third"};
    for (int i = 0; i < 3; ++i) {
        replies[i] += clients[i]->readAll();
        EXPECT_EQ(body(replies[i]), QByteArray("T=") + targets[i]) << targets[i];
    }
}

} // namespace
