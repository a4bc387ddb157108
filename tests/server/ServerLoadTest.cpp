// The web grid server under load on loopback: clients that reconnect as
// fast as they are answered, a server kept full beside them, and slow or
// idle sockets beside a good client.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QTimer>

#include "ServerKit.h"
#include "framework/core/Folders.h"
#include "support/PostFlood.h"
#include "support/ReconnectingClients.h"
#include "support/SlowSockets.h"

namespace {

using tvtest::Exchange;
using tvtest::ServerFixture;

class ServerLoad : public ServerFixture {
protected:
    // Runs the reconnecting clients on their own thread while this loop serves.
    tvtest::ReconnectTally reconnecting(tvtest::ReconnectPlan plan, const std::function<void()>& meanwhile = nullptr) {
        plan.port = quint16(port);
        std::atomic<bool> done{false};
        tvtest::ReconnectTally tally;
        std::thread pool([&] {
            tally = tvtest::reconnecting(plan);
            done = true;
        });
        if (meanwhile)
            meanwhile();
        (void)QTest::qWaitFor([&] { return done.load(); }, plan.ceilingMs + 10000);
        pool.join();
        return tally;
    }
    // A connection that the test holds open.
    std::unique_ptr<QTcpSocket> hold() {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, quint16(port));
        EXPECT_TRUE(s->waitForConnected(2000));
        return s;
    }
};

// Clients that reconnect the moment they are answered, each dropping a
// spare connection unused on the way: those their clients closed stopped
// counting only once the loop came back to them, so that newcomers found
// the server full and were refused, and refused ones came straight back.
TEST_F(ServerLoad, TwentyReconnectingClientsAreServedAsTenAre) {
    script(tvtest::kEchoScript);
    start(0);
    for (const int clients : {10, 20}) {
        SCOPED_TRACE(clients);
        const tvtest::ReconnectTally t = reconnecting({.clients = clients, .replies = 2000, .spares = true});
        EXPECT_EQ(t.replies(), 2000) << "failed " << t.failed;
        // A spare's close may reach the server after the next connection on
        // a loaded machine: a refusal now and then, never a storm.
        EXPECT_LE(t.refused, 20) << "ok " << t.ok << " other " << t.other;
        EXPECT_EQ(t.other, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 5000)) << server->InUse();
    }
}

// Refused newcomers that come straight back, and the connections the server
// holds beside them: the arrivals do not keep it from reading and answering
// those (the listener went on accepting for as long as they came).
TEST_F(ServerLoad, WhileRefusalsGoOnTheOpenConnectionsAreServed) {
    script(tvtest::kEchoScript);
    start(tv::cServerSocket::kRemoteBit | tv::cServerSocket::kAnyoneBit);
    // Every client one machine of the network, which holds its share.
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < tv::cServerSocket::kMaxPerPeer; ++i)
        held.push_back(hold());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == tv::cServerSocket::kMaxPerPeer; }, 3000));
    std::atomic<bool> stop{false};
    int answered = 0;
    QByteArray replies;
    const tvtest::ReconnectTally t = reconnecting({.clients = 8, .replies = 1'000'000, .ceilingMs = 20000, .stop = &stop}, [&] {
        (void)QTest::qWaitFor([&] { return log->text.count(QStringLiteral("Refused")) >= 50; }, 5000);
        for (auto& s : held)
            s->write("GET /held HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        (void)QTest::qWaitFor(
            [&] {
                answered = 0;
                for (auto& s : held) {
                    replies += s->readAll();
                    answered += s->state() == QAbstractSocket::UnconnectedState ? 1 : 0;
                }
                return answered == int(held.size());
            },
            8000);
        stop = true;
    });
    for (auto& s : held)
        replies += s->readAll();
    EXPECT_EQ(answered, tv::cServerSocket::kMaxPerPeer);
    EXPECT_EQ(replies.count("T=/held"), qsizetype(held.size()));
    EXPECT_GE(t.refused, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 5000)) << server->InUse();
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

// Twenty connections that have all sent their requests (one held in its
// script, the others waiting for their turn): none can make room, and the
// next is refused; each of the twenty is answered after.
TEST_F(ServerLoad, AServerFullOfRequestsRefusesTheNext) {
    script(tvtest::kHoldingScript);
    start(tv::cServerSocket::kLogBasic);
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < tv::cServerSocket::kMaxConnections; ++i)
        clients.push_back(hold());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == tv::cServerSocket::kMaxConnections; }, 3000));
    QTcpSocket late;
    QByteArray lateReply;
    int step = 0;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (step == 0 && server->Cache()->hasKey(QStringLiteral("held"))) {
            for (std::size_t i = 1; i < clients.size(); ++i)
                clients[i]->write("GET /queued HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            step = 1;
        } else if (step == 1 && receivedFrom() == tv::cServerSocket::kMaxConnections) {
            late.connectToHost(QHostAddress::LocalHost, quint16(port));
            late.write("GET /late HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            step = 2;
        } else if (step == 2 && (lateReply += late.readAll()).size() > 12) {
            server->Cache()->setValue(QStringLiteral("go"), QStringLiteral("1"));
            step = 3;
        }
    });
    driver.start();
    clients.front()->write("GET /hold HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray replies;
    const bool closed = QTest::qWaitFor(
        [&] {
            bool all = true;
            for (auto& c : clients) {
                replies += c->readAll();
                all = all && c->state() == QAbstractSocket::UnconnectedState;
            }
            return all;
        },
        8000);
    driver.stop();
    for (auto& c : clients)
        replies += c->readAll();
    EXPECT_TRUE(closed);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(status(lateReply), 503);
    EXPECT_TRUE(log->text.contains(QStringLiteral("Socket 21 Refused: 20 connections are open"))) << log->text.toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("Dropped")));
    EXPECT_EQ(replies.count("T=/hold"), 1);
    EXPECT_EQ(replies.count("T=/queued"), tv::cServerSocket::kMaxConnections - 1);
}

// Twenty sockets that send a header byte now and then and reconnect when
// dropped, and a good client beside them: a full server lets the oldest of
// those still without a request go for it.
TEST_F(ServerLoad, SlowSocketsDoNotShutOutAGoodClient) {
    script(tvtest::kEchoScript);
    tv::cServerSocket::Times().head = 5000;   // far beyond the test: the drops let it in
    start(0);
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    const auto connectSlow = [&](QTcpSocket* s) { s->connectToHost(QHostAddress::LocalHost, quint16(port)); };
    for (int i = 0; i < tv::cServerSocket::kMaxConnections; ++i) {
        slow.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* s = slow.back().get();
        QObject::connect(s, &QTcpSocket::connected, s, [s] { s->write("GET /slow HTTP/1.1\r\nX-Slow: "); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [s, connectSlow] { connectSlow(s); });   // straight back
        connectSlow(s);
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (auto& s : slow)
            if (s->state() == QAbstractSocket::ConnectedState)
                s->write("X");
    });
    trickle.start(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == tv::cServerSocket::kMaxConnections; }, 3000));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Exchange good = get("/good");
        EXPECT_EQ(body(good.reply), QByteArray("T=/good v=")) << good.reply.constData();
    }
    EXPECT_LT(clock.elapsed(), 4000);   // before any head time could have ended the slow ones
    EXPECT_TRUE(log->text.contains(QStringLiteral("Dropped for socket"))) << log->text.toStdString();
    trickle.stop();
    for (auto& s : slow) {
        s->disconnect();
        s->abort();
    }
}

// Two hundred sockets that hold connections without a request (every other
// one sends a header byte every 3 s, the rest nothing) and connect again the
// moment they are closed, and a good client beside them on a loopback
// address of its own. A connection whose whole request had come was dropped
// for the next arrival as if it were one of them, before the server had read
// it: fewer than a quarter of the good client's requests were answered.
TEST_F(ServerLoad, AGoodRequestAmongTwoHundredReconnectingSlowSocketsIsAnswered) {
    tv::App().FResources = fw::Folders::resources();   // the page files the server answers itself
    start(0);
    const quint16 to = quint16(port);
    std::atomic<bool> stop{false}, done{false};
    std::thread slow([&] { tvtest::holdSlowSockets({.port = to, .sockets = 200, .everyMs = 3000, .stop = &stop}); });
    int answered = 0, asked = 0;
    std::thread good([&] {
        // Three seconds among the slow sockets, and on until the good
        // client has asked enough to tell (a slow build asks less often).
        const auto start = std::chrono::steady_clock::now();
        const auto enough = start + std::chrono::seconds(3), until = start + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && (std::chrono::steady_clock::now() < enough || asked < 20)) {
            const int status = tvtest::statusOfOneRequest(
                to, "127.0.0.2", "GET /NB/Nimbrel.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 3000);
            ++asked;
            answered += status == 200 ? 1 : 0;
        }
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 30000);
    good.join();
    stop = true;
    slow.join();
    EXPECT_TRUE(log->text.contains(QStringLiteral("Dropped for socket")));   // the slow ones made room
    EXPECT_GE(asked, 20);
    EXPECT_GE(answered * 100, asked * 95) << answered << " of " << asked << " answered";
}

// Two hundred participants post their grids at once: the server holds
// twenty connections, and every other one it turns away (refused as it
// comes, or dropped for a newcomer while its post still arrives) is
// answered 503 with Retry-After, its post taken in and dropped, never
// reset; those it holds are answered.
TEST_F(ServerLoad, TwoHundredPostsAtOnceAreEachAnsweredOrToldToComeBack) {
    // A short reply to a post of a megabyte.
    script("Dim body As String = \"T=\" + sGet(vGet(0), \" \", 2)\n"
           "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(body)) + CRLF + CRLF + body)\n");
    start(0);
    std::atomic<bool> done{false};
    tvtest::FloodTally t;
    std::thread flood([&] {
        t = tvtest::postFlood({.port = quint16(port), .clients = 200});
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 60000);
    flood.join();
    std::string resets;
    for (const std::string& r : t.resets)
        resets += r + "; ";
    EXPECT_EQ(t.reset, 0) << resets;
    EXPECT_EQ(t.bare503, 0);
    EXPECT_EQ(t.other, 0);
    EXPECT_EQ(t.answered + t.refused, 200);
    EXPECT_GE(t.answered, tv::cServerSocket::kMaxConnections);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 5000)) << server->InUse();
    EXPECT_EQ(body(get("/after").reply), QByteArray("T=/after"));
}

// The head's deadline runs from the accept: a byte now and then does not
// put it off.
TEST_F(ServerLoad, TheHeadDeadlineIsNotRenewedByEachByte) {
    script(tvtest::kEchoScript);
    tv::cServerSocket::Times().head = 400;
    start(0);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(s.waitForConnected(2000));
    QElapsedTimer clock;
    clock.start();
    s.write("GET /slow HTTP/1.1\r\n");
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] { s.write("X"); });
    trickle.start(40);
    QByteArray reply;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reply += s.readAll();
            return s.state() == QAbstractSocket::UnconnectedState;
        },
        5000));
    reply += s.readAll();
    EXPECT_EQ(status(reply), 408);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_LT(clock.elapsed(), 3000);
}

// In an open scope another machine holds at most half the connections;
// the rest stay for everyone else.
TEST_F(ServerLoad, OnePeerHoldsAtMostPartOfTheConnections) {
    script(tvtest::kEchoScript);
    start(tv::cServerSocket::kRemoteBit | tv::cServerSocket::kAnyoneBit);
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < tv::cServerSocket::kMaxPerPeer; ++i) {
        held.push_back(hold());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == i + 1; }, 3000));
    }
    const Exchange more = get("/more");
    EXPECT_EQ(status(more.reply), 503);
    EXPECT_TRUE(log->text.contains(QStringLiteral("Refused: 10 connections are open from 203.0.113.5")))
        << log->text.toStdString();
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.6")); };
    EXPECT_EQ(body(get("/other").reply), QByteArray("T=/other v="));
    held.clear();
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 3000));
    EXPECT_EQ(body(get("/again").reply), QByteArray("T=/again v="));
}

} // namespace
