// The server's queue: requests that complete while a script runs wait, and
// are served oldest first, each with its own request, in the call that
// served the one held.
#include <gtest/gtest.h>

#include <QTimer>

#include "ServerKit.h"

namespace {

struct ServerQueue : tvtest::ServerFixture {};

TEST_F(ServerQueue, RequestsThatCompleteMeanwhileAreServedOldestFirst) {
    start(tv::cServerSocket::kLogBasic);
    script(tvtest::kHoldingScript);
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
