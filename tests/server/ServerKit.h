#pragma once
// The web grid server on a free loopback port with a stand-in for the manager
// window (its switch word and contact address; the log kept in a text), a
// server script written by the test, and a client that talks to it on the
// same event loop, bounded in time.
#include <functional>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "app/AppTestSupport.h"
#include "support/GridPageForm.h"
#include "support/LoopbackPorts.h"
#include "server/NimbrelContext.h"
#include "grid/Grid.h"
#include "server/cServerSocket.h"
#include "util/OStream.h"
#include "util/InteractInterface.h"

namespace tvtest {

// The log as the manager's pane would show it.
class LogCapture : public tv::OStream {
public:
    LogCapture() : tv::OStream(QStringLiteral("-0"), 1000) {}
    void Flush() override { text += GetString(true); }
    QString text;
};

class FakeManager : public tv::InteractInterface {
public:
    fw::Variant iGet(const std::vector<fw::Variant>& args, tv::InteractCaller caller) override {
        const QString key = args.front().toString();
        if (fw::sameText(key, QStringLiteral("Flags")))
            return fw::Variant(flags);
        if (fw::sameText(key, QStringLiteral("Email")))
            return fw::Variant(QStringLiteral("me@example.org"));
        if (fw::sameText(key, QStringLiteral("Log")) && caller == tv::InteractCaller::Local)
            return fw::Variant(QStringLiteral("the log"));
        throw fw::RuntimeException(tv::InteractInterface::CallText(args));
    }
    QStringList iGetA(const std::vector<fw::Variant>&) override { return {}; }
    void iSet(const std::vector<fw::Variant>& args) override { inUse = args[1].toInt32(); }
    int flags = 0;
    int inUse = 0;
};

struct Exchange {
    QByteArray reply;
    bool closed = false;   // the server closed the connection
};

// Starts the server on a loopback port nobody listened on a moment ago; the
// port, or 0 when none was had (a port another test took meanwhile is
// passed over for another).
inline int listenOnAFreePort(tv::cServerSocket& server) {
    return onAFreePort([&](int port) {
        server.OnOff(port);
        return server.IsListening();
    });
}

// Adds what the client reads to `reply` until the server closes the
// connection (at most `ms`); whether it closed.
inline bool readUntilClosed(QTcpSocket& client, QByteArray& reply, int ms) {
    const bool closed = QTest::qWaitFor(
        [&] {
            reply += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    reply += client.readAll();
    return closed;
}

// Sends the pieces to the loopback port one after the other, letting the
// server run between them, and waits (at most `ms`) for the server to close.
// `arrived(k)`, when given, is waited for after piece k is sent, so that
// a loaded machine cannot hand the server two pieces as one.
inline Exchange exchange(int port, const QList<QByteArray>& pieces, int ms = 3000,
                         const std::function<bool(qsizetype)>& arrived = nullptr) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    Exchange result;
    if (!client.waitForConnected(2000))
        return result;
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        client.write(pieces[k]);
        client.flush();
        if (arrived)
            (void)QTest::qWaitFor([&] { return arrived(k); }, 2000);   // the reply tells what came of it
        else
            QTest::qWait(5);
    }
    result.closed = readUntilClosed(client, result.reply, ms);
    return result;
}

class ServerFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        savedTimes = tv::cServerSocket::Times();
        // Every client of these tests stands for the user's own browser; the
        // tests of the key itself unset it.
        tv::cServerSocket::gOwnersBrowser = [](const tv::HttpRequest&) { return true; };
        log = fw::Ref<LogCapture>::make();
        server = std::make_unique<tv::cServerSocket>(&partner, log);
    }
    void TearDown() override {
        server.reset();
        tv::cServerSocket::Times() = savedTimes;
        tv::cServerSocket::gPeerAddress = nullptr;
        tv::cServerSocket::gLocalNetworks = nullptr;
        tv::cServerSocket::gOwnersBrowser = nullptr;
        AppFixture::TearDown();
    }
    void start(int flags = 16) {
        partner.flags = flags;
        port = tvtest::listenOnAFreePort(*server);
        ASSERT_TRUE(server->IsListening());
    }
    // The server script "Server.tavroscript" in the user's ServerScripts.
    void script(const QByteArray& source) {
        write(tv::App().FDoc, QStringLiteral("ServerScripts/Server.tavroscript"), source);
    }
    // The free exchange with the fixture's server.
    Exchange exchange(const QList<QByteArray>& pieces, int ms = 3000,
                      const std::function<bool(qsizetype)>& arrived = nullptr) {
        return tvtest::exchange(port, pieces, ms, arrived);
    }
    Exchange get(const QByteArray& target) {
        return exchange({"GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"});
    }
    // The sockets that logged bytes received so far (with kLogBasic).
    int receivedFrom() const {
        QSet<QString> sockets;
        static const QRegularExpression received(QStringLiteral("Socket (\\d+) Received "));
        for (auto m = received.globalMatch(log->text); m.hasNext();)
            sockets.insert(m.next().captured(1));
        return int(sockets.size());
    }
    static int status(const QByteArray& reply) { return reply.mid(9, 3).toInt(); }
    static QByteArray body(const QByteArray& reply) { return reply.mid(reply.indexOf("\r\n\r\n") + 4); }

    FakeManager partner;
    fw::Ref<LogCapture> log;
    std::unique_ptr<tv::cServerSocket> server;
    tv::cServerSocket::Timeouts savedTimes;
    int port = 0;
};

// A script that answers "T=<target> v=<field v>" as text/plain.
inline const QByteArray kEchoScript =
    "Dim head As String = vGet(0)\n"
    "Dim body As String = \"T=\" + sGet(head, \" \", 2) + \" v=\" + GetPost(\"v\")\n"
    "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(body)) + CRLF + CRLF + body)\n";

// "/hold" keeps its script running, letting the event loop run, until the
// cache says "go"; every request notes its target in the cache's "order".
inline const QByteArray kHoldingScript =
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

} // namespace tvtest
