// The web grid server over real loopback connections: framing as the
// script sees it, the one reply, the fixed refusals, the timeouts, the
// connection limit, the error page, and who may connect.
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include "ServerKit.h"

#include "framework/core/Folders.h"
#include "server/cHTTPSocket.h"
#include "util/HttpRequest.h"
#include "text/LogStream.h"
#include "util/ServerU.h"
#include "util/VersionU.h"

namespace {

using tvtest::Exchange;
using tvtest::ServerFixture;

class ServerTest : public ServerFixture {
protected:
    // The echo script, noting each run in the log, with the head's deadline
    // far beyond an exchange's wait: what is answered came at once.
    void startNotingRuns() {
        script("SendLog(\"script ran\", False)\n" + tvtest::kEchoScript);
        tv::cServerSocket::Times().head = 60'000;
        start(0);
    }
};

// Connects the socket to the port on 127.0.0.1, its sends and reads each
// bounded to 10 s.
bool connectToLoopback(int fd, int port) {
    const timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// A client as curl or a script is: on its own thread, with blocking calls,
// it writes the whole request before it reads the reply to its end (each
// call bounded by a timeout).
struct SentWhole {
    qsizetype sent = 0;
    QByteArray reply;
};
SentWhole sendWholeThenRead(int port, const QByteArray& request) {
    SentWhole got;
    std::atomic<bool> done{false};
    std::thread client([&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (connectToLoopback(fd, port)) {
            while (got.sent < request.size()) {
                const ssize_t n = ::send(fd, request.constData() + got.sent, size_t(request.size() - got.sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                got.sent += n;
            }
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                got.reply.append(buffer, n);
        }
        ::close(fd);
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 30000);
    client.join();
    return got;
}

TEST_F(ServerTest, ARequestInPiecesIsServedOnceWithItsTargetAndBody) {
    script(tvtest::kEchoScript);
    start(16 | 32);
    // Each piece is logged as it arrives before the next is sent.
    const auto received = [this](qsizetype k) { return log->text.count(QStringLiteral("Received")) > k; };
    Exchange got = exchange({"GET /x HT", "TP/1.1\r\nHost: localhost\r\n", "\r\n"}, 3000, received);
    ASSERT_TRUE(got.closed);
    EXPECT_EQ(status(got.reply), 200);
    EXPECT_EQ(body(got.reply), QByteArray("T=/x v="));
    EXPECT_EQ(log->text.count(QStringLiteral("Received")), 3);
    EXPECT_TRUE(log->text.contains(QStringLiteral("Socket 1 Connected to 127.0.0.1")));
    EXPECT_TRUE(log->text.contains(QStringLiteral("-------------------------------------------------")));
    EXPECT_TRUE(log->text.contains(QStringLiteral(" (/x)")));

    log->text.clear();
    got = exchange({"POST /f HTTP/1.1\r\nContent-Length: 10\r\n\r\nv=ab", "cd%2B+"}, 3000, received);
    ASSERT_TRUE(got.closed);
    EXPECT_EQ(body(got.reply), QByteArray("T=/f v=abcd+ "));
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST(4/10): ")));
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST(10/10): ")));
}

TEST_F(ServerTest, AClientThatEndsItsSendingAfterTheRequestStillGetsTheReply) {
    // As "nc -N" or a client writing HTTP/1.0 by hand does: the request, then
    // its side of the connection shut; it still reads what comes back.
    script(tvtest::kEchoScript);
    start(16);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(client.waitForConnected(2000));
    client.write("GET /half HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client.flush());
    ASSERT_EQ(::shutdown(int(client.socketDescriptor()), SHUT_WR), 0);
    QByteArray reply;
    const bool closed = QTest::qWaitFor(
        [&] {
            reply += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        3000);
    reply += client.readAll();
    EXPECT_TRUE(closed);
    EXPECT_EQ(status(reply), 200);
    EXPECT_EQ(body(reply), QByteArray("T=/half v="));
    EXPECT_FALSE(log->text.contains(QStringLiteral("Error"))) << log->text.toStdString();
}

TEST_F(ServerTest, HostileRequestsGetTheirStatusAndTheServerGoesOn) {
    script(tvtest::kEchoScript);
    start();
    struct Row {
        const char* name;
        QList<QByteArray> pieces;
        int status;
    } rows[] = {
        {"a 20 KiB head", {"GET / HTTP/1.1\r\nX: " + QByteArray(20 * 1024, 'a') + "\r\n\r\n"}, 431},
        {"a huge body announced", {"POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n"}, 413},
        {"a length with letters", {"POST / HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n"}, 400},
        {"a file URL", {"GET file:///etc/passwd HTTP/1.1\r\n\r\n"}, 400},
        {"chunked", {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"}, 501},
        {"garbage", {QByteArray("\x16\x03\x01\x02\x00\r\n\r\n", 9)}, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Exchange got = exchange(row.pieces);
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(status(got.reply), row.status);
        EXPECT_TRUE(got.reply.contains("Connection: close\r\n"));
        EXPECT_TRUE(got.reply.contains("X-Content-Type-Options: nosniff\r\n"));
        EXPECT_TRUE(got.reply.contains("Content-Type: text/html; charset=utf-8\r\n"));
        EXPECT_FALSE(got.reply.contains("passwd"));   // nothing of the request comes back
    }
    // Two pipelined requests with keep-alive: one reply, then the server closes.
    const Exchange two = exchange({"GET /a HTTP/1.1\r\nConnection: keep-alive\r\n\r\nGET /b HTTP/1.1\r\n\r\n"});
    ASSERT_TRUE(two.closed);
    EXPECT_EQ(two.reply.count("HTTP/1.1 "), 1);
    EXPECT_EQ(body(two.reply), QByteArray("T=/a v="));
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

// Bytes from random, holding line feeds (the first not one a method may start with).
QByteArray randomLines(qsizetype size) {
    std::mt19937 random(7);
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = i % 100 == 99 ? '\n' : char(random() & 0xFF);
    bytes[0] = '\x16';
    return bytes;
}

// A head whose first line cannot be a request line is answered 400 as soon
// as that line has ended, or has gone on too long to be one; it waited for an
// empty line that never came, then for the head's deadline (408 after 10 s).
TEST_F(ServerTest, AHeadWhoseRequestLineIsWrongIsRefusedAtOnce) {
    startNotingRuns();
    struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"a bare HTTP/0.9 line", "GET /\r\n"},
        {"3,000 random bytes holding line feeds", randomLines(3000)},
        {"lines ended by a CR alone", "GET / HTTP/1.1\rHost: 127.0.0.1\r\r"},
        {"a request line longer than any without a line end",
         "GET /" + QByteArray(tv::HttpRequest::kMaxRequestLine, 'a')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->text.clear();
        const Exchange got = exchange({row.bytes});
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(status(got.reply), 400);
        EXPECT_TRUE(log->text.contains(QStringLiteral("Refused: The request line"))) << log->text.toStdString();
        EXPECT_FALSE(log->text.contains(QStringLiteral("script ran")));
    }
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

// A client that ends its lines with line feeds alone is served at once,
// not after the head's deadline; a header line without a colon is refused.
TEST_F(ServerTest, LineFeedsAloneEndLinesAndALineWithoutAColonIsRefused) {
    startNotingRuns();
    struct Row {
        const char* name;
        QByteArray bytes;
        int status;
        QByteArray body;
    } rows[] = {
        {"a get", "GET /lf HTTP/1.1\nHost: 127.0.0.1\n\n", 200, "T=/lf v="},
        {"a post with its length", "POST /lf HTTP/1.1\nHost: 127.0.0.1\nContent-Length: 3\n\nv=1", 200, "T=/lf v=1"},
        {"mixed line ends", "GET /mixed HTTP/1.1\r\nHost: 127.0.0.1\n\r\n", 200, "T=/mixed v="},
        {"a line without a colon", "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nno colon\r\n\r\n", 400, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->text.clear();
        const Exchange got = exchange({row.bytes});
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(status(got.reply), row.status);
        if (row.status == 200) {
            EXPECT_EQ(body(got.reply), row.body);
        }
        EXPECT_EQ(log->text.contains(QStringLiteral("script ran")), row.status == 200) << log->text.toStdString();
    }
    EXPECT_EQ(log->text.count(QStringLiteral("Refused: A header line has no field name and colon")), 1);
}

// A head over the limit, as one long line or as many lines, gets its 431
// though the client goes on sending it: the connection takes the rest
// before it closes rather than resetting it under the reply. (16 MB: more
// than the system's buffers on the two sides hold, so that a client that
// writes it all before reading is still writing when the server refuses.)
TEST_F(ServerTest, AHeadOverTheLimitIsAnsweredBeforeTheConnectionCloses) {
    script(tvtest::kEchoScript);
    start(0);
    const QByteArray line = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX: " + QByteArray(16 << 20, 'a') + "\r\n\r\n";
    const QByteArray lines =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + QByteArray("X-Many: 1\r\n").repeated((16 << 20) / 11) + "\r\n";
    for (const QByteArray& head : {line, lines}) {
        const SentWhole got = sendWholeThenRead(port, head);
        EXPECT_EQ(got.sent, head.size());   // all of it was taken
        EXPECT_EQ(status(got.reply), 431) << got.reply.left(200).constData();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 5000));
    EXPECT_EQ(log->text.count(QStringLiteral("Refused: The request's header")), 2) << log->text.toStdString();
    // A body over the limit is one line too, the request's with its reason.
    log->text.clear();
    EXPECT_EQ(status(exchange({"POST /big HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n"}).reply), 413);
    EXPECT_EQ(log->text.count(QStringLiteral("Socket ")), 1) << log->text.toStdString();
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST /big 413 Refused: The request's body of 99999999999 bytes")));
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

// A posted form of more fields than a grid page sends is refused before it
// is decoded and before any script runs; the server goes on. (One of
// millions of tiny fields held the one thread for 1.5 s and kept 170 MB.)
TEST_F(ServerTest, AFormOfTooManyFieldsIsRefusedBeforeItIsDecoded) {
    script("SendLog(\"script ran\", False)\n" + tvtest::kEchoScript);
    start(tv::cServerSocket::kLogData);   // a decoded form would be logged
    const QByteArray form = QByteArray("a=b&").repeated(tv::ServerU::kMaxFormFields) + "a=b";
    const QByteArray request = "POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                               QByteArray::number(form.size()) + "\r\n\r\n" + form;
    const SentWhole got = sendWholeThenRead(port, request);
    EXPECT_EQ(got.sent, request.size());
    EXPECT_EQ(status(got.reply), 413);
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola 413 Refused: The posted form has more than %1 fields")
                                       .arg(tv::ServerU::kMaxFormFields)))
        << log->text.left(2000).toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("script ran")));
    EXPECT_FALSE(log->text.contains(QStringLiteral("a\tb")));
    const Exchange small = exchange({"POST /f HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nv=1"});
    EXPECT_EQ(body(small.reply), QByteArray("T=/f v=1"));
}

// In every scope a request for another name than this computer's own is
// refused (a site that points its name at this computer), and a post from
// another site is, even one whose Origin is the rebound name it asked for.
// The computer's host name, its addresses, and the names the user listed
// are served; so are the grid page's own post and a client that sends
// neither Origin nor Referer. Each refusal is one log line and runs no
// script.
TEST_F(ServerTest, AForeignHostOrPostIsRefusedInEveryScopeBeforeAnyScript) {
    script("SendLog(\"script ran\", False)\n" + tvtest::kEchoScript);
    // An address of an interface, as a browser on the local network asks for it.
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("192.0.2.7")));
    lan.setPrefixLength(24);
    tv::cServerSocket::gLocalNetworks = [lan] { return QList<QNetworkAddressEntry>{lan}; };
    server->SetHostNames({QStringLiteral("lab.example.org")});
    const QByteArray machine = QHostInfo::localHostName().toLatin1();
    for (const int flags : {0, 4096, 4096 | 8192}) {
        SCOPED_TRACE(flags);
        start(flags);
        const QByteArray at = ":" + QByteArray::number(port);
        const QByteArray own = "127.0.0.1" + at;
        // What the page a grid window's web button writes posts from: the
        // address the server gives (its base and its own address alike).
        const QByteArray page = "http://" + server->GetAddressAndPort().toLatin1();
        const auto post = [](const QByteArray& fields) {
            return "POST /Nimbrel/Tavrola HTTP/1.1\r\n" + fields + "Content-Length: 3\r\n\r\nv=1";
        };
        const auto get = [](const QByteArray& host) { return "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n"; };
        struct Row {
            const char* name;
            QByteArray bytes;
            int status;
        } rows[] = {
            {"a foreign Host", get("attacker.example"), 421},
            {"a foreign Host with the port", get("attacker.example" + at), 421},
            {"a foreign Host ending in a dot", get("attacker.example." + at), 421},
            {"a foreign Host holding a name of this computer", get("localhost.attacker.example" + at), 421},
            {"another loopback address", get("127.0.0.2" + at), 421},
            {"localhost", get("LocalHost" + at), 200},
            {"the loopback address", get(own), 200},
            {"the IPv6 loopback, written long", get("[0:0:0:0:0:0:0:1]" + at), 200},
            {"this computer's host name", get(machine + at), 200},
            {"an address of this computer's", get("192.0.2.7" + at), 200},
            {"a name the user listed", get("Lab.Example.Org." + at), 200},
            {"a post for a rebound name from its own page",
             post("Host: attacker.example" + at + "\r\nOrigin: http://attacker.example" + at + "\r\n"), 421},
            {"a foreign Origin", post("Host: " + own + "\r\nOrigin: http://attacker.example\r\n"), 403},
            {"a foreign Referer", post("Host: " + own + "\r\nReferer: http://attacker.example/form.html\r\n"), 403},
            {"an Origin of another name of this computer", post("Host: " + own + "\r\nOrigin: http://localhost" + at + "\r\n"), 403},
            {"the grid page's own post",
             post("Host: " + page.mid(7) + "\r\nOrigin: " + page + "\r\nReferer: " + page + "/TavroTemp.html\r\n"), 200},
            {"a post from a listed name's page",
             post("Host: lab.example.org" + at + "\r\nOrigin: http://lab.example.org" + at + "\r\n"), 200},
            {"a post without Origin or Referer", post("Host: " + own + "\r\n"), 200},
            {"a post without any of them", post(""), 200},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            log->text.clear();
            const Exchange got = exchange({row.bytes});
            ASSERT_TRUE(got.closed);
            EXPECT_EQ(status(got.reply), row.status) << got.reply.constData();
            EXPECT_EQ(log->text.contains(QStringLiteral("script ran")), row.status == 200);
            if (row.status == 200) {
                EXPECT_TRUE(body(got.reply).startsWith("T=/")) << got.reply.constData();
            } else {
                EXPECT_FALSE(got.reply.contains("attacker"));   // the page reflects nothing of the request
                EXPECT_EQ(log->text.count(QStringLiteral("Socket ")), 1) << log->text.toStdString();
                EXPECT_TRUE(log->text.contains(QStringLiteral(" %1 Refused: ").arg(row.status)))
                    << log->text.toStdString();
            }
        }
        server->OnOff(-1);
    }
}

// A head or a body that stops coming is answered 408 at its time and
// logged; a connection that sends nothing at all (a browser's spare one,
// opened ahead of a request it never makes) is closed at the same time
// without a line in the log.
TEST_F(ServerTest, AStalledHeadOrBodyIsClosedAtTheTimeout) {
    script(tvtest::kEchoScript);
    tv::cServerSocket::Times() = {200, 200, 1000};
    start();
    const struct Row {
        const char* name;
        QByteArray piece;
        bool logged;
    } rows[] = {
        {"part of a head", "GET / HTTP/1.1\r\nHo", true},
        {"part of a body", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", true},
        {"a single byte", "G", true},
        {"nothing at all", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype logFrom = log->text.size();
        QElapsedTimer clock;
        clock.start();
        const Exchange got = exchange({row.piece}, 3000);
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(status(got.reply), 408);
        EXPECT_GE(clock.elapsed(), 150);
        EXPECT_EQ(log->text.mid(logFrom).contains(QStringLiteral("Timed out reading the request")), row.logged)
            << log->text.mid(logFrom).toStdString();
    }
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

TEST_F(ServerTest, AReplyTheClientDoesNotTakeIsClosedAtTheReplyTime) {
    // A page of 2^23 characters: far more than the connection holds while
    // the client reads none of it.
    script("Dim page As String = \"x\"\n"
           "Dim i As Integer\n"
           "For i = 1 To 23\n"
           "  page = page + page\n"
           "Next\n"
           "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(page)) + CRLF + CRLF + page)\n");
    tv::cServerSocket::Times() = {2000, 2000, 300};
    start();
    QTcpSocket client;
    client.setReadBufferSize(4096);
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(client.waitForConnected(2000));
    QElapsedTimer clock;
    clock.start();
    client.write("GET /big HTTP/1.1\r\n\r\n");
    client.flush();
    const auto timedOut = [&] { return log->text.contains(QStringLiteral("Socket 1 Timed out sending the reply")); };
    ASSERT_TRUE(QTest::qWaitFor(timedOut, 5000));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(server->InUse(), 0);
}

TEST_F(ServerTest, TheConnectionAfterTheTwentiethTakesTheOldestIdleOnesPlace) {
    script(tvtest::kEchoScript);
    start();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < tv::cServerSocket::kMaxConnections; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == tv::cServerSocket::kMaxConnections; }, 3000));
    server->SetInUse();   // the peak starts again from those open now
    EXPECT_EQ(partner.inUse, tv::cServerSocket::kMaxConnections);
    EXPECT_EQ(server->Peak(), tv::cServerSocket::kMaxConnections);
    // A peer the server would not answer anyway is not told it is full.
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    const Exchange stranger = get("/late");
    ASSERT_TRUE(stranger.closed);
    EXPECT_TRUE(stranger.reply.isEmpty());
    EXPECT_FALSE(log->text.contains(QStringLiteral("Refused")));
    EXPECT_FALSE(log->text.contains(QStringLiteral("Dropped")));
    tv::cServerSocket::gPeerAddress = nullptr;
    // Full of connections that have sent nothing: the oldest makes room.
    const Exchange late = get("/late");
    ASSERT_TRUE(late.closed);
    EXPECT_EQ(body(late.reply), QByteArray("T=/late v="));
    EXPECT_TRUE(log->text.contains(QStringLiteral("Socket 1 Dropped for socket 22: 20 connections are open")))
        << log->text.toStdString();
    QByteArray dropped;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (dropped += idle.front()->readAll()).size() > 12; }, 3000));
    EXPECT_EQ(status(dropped), 503);
    idle.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 3000));
    EXPECT_EQ(body(get("/ok").reply), QByteArray("T=/ok v="));
}

TEST_F(ServerTest, OneReplyAndAnEmptyOneIsAnError) {
    start();
    // The script hands over twice: the first goes out, the second is dropped.
    script("SendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + \"one\")\n");
    EXPECT_EQ(body(get("/").reply), QByteArray("one"));
    script("Dim x As Integer = 1\n");
    server->Clear();   // the compiled script goes; the file is read again
    const Exchange none = get("/");
    EXPECT_EQ(status(none.reply), 500);
    EXPECT_TRUE(none.reply.contains("The server script sent no reply"));
}

// Every request runs the server script as its file now stands: an edit
// (even one of the same length), a copy put back, a change to a file it
// includes and its removal each take effect at the next request, while an
// unchanged script is kept compiled.
TEST_F(ServerTest, EveryRequestRunsTheServerScriptAsItsFileNowStands) {
    const std::int64_t trace = tv::VersionU::vTrace;
    tv::VersionU::vTrace = 8;   // each compiled script is logged as it is made
    const auto restore = qScopeGuard([trace] { tv::VersionU::vTrace = trace; });
    const auto compiled = [] { return tv::GeneralU::Log().Text().count(QStringLiteral("Script constructor -- ")); };
    const QByteArray one = "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + \"one\")\n";
    const QByteArray two = "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + \"two\")\n";
    start();
    tv::GeneralU::CloseLog();
    script(one);
    EXPECT_EQ(body(get("/").reply), QByteArray("one"));
    EXPECT_EQ(body(get("/").reply), QByteArray("one"));
    EXPECT_EQ(compiled(), 1);   // kept while its file is unchanged
    script(two);
    EXPECT_EQ(body(get("/").reply), QByteArray("two"));
    script(one);   // the old copy put back
    EXPECT_EQ(body(get("/").reply), QByteArray("one"));
    EXPECT_EQ(compiled(), 3);
    write(tv::App().FDoc, QStringLiteral("ServerScripts/Word.tavroscript"),
          "Function Word() As String\nReturn \"red\"\nEnd Function\n");
    script("#INCLUDE Word\nSendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + Word())\n");
    EXPECT_EQ(body(get("/").reply), QByteArray("red"));
    write(tv::App().FDoc, QStringLiteral("ServerScripts/Word.tavroscript"),
          "Function Word() As String\nReturn \"blue\"\nEnd Function\n");
    EXPECT_EQ(body(get("/").reply), QByteArray("blue"));
    EXPECT_EQ(body(get("/").reply), QByteArray("blue"));
    EXPECT_EQ(compiled(), 5);
    ASSERT_TRUE(QFile::remove(tv::App().FDoc.child(QStringLiteral("ServerScripts")).child(tv::cServerSocket::kSampleName).nativePath()));
    const Exchange gone = get("/");
    EXPECT_EQ(status(gone.reply), 500);
    EXPECT_TRUE(body(gone.reply).contains("not found"));
    tv::GeneralU::CloseLog();
}

TEST_F(ServerTest, AScriptErrorIsThePageAndTheNextRequestRecompiles) {
    start();
    script("Raise New RuntimeException(\"a < b\", 3)\n");
    const Exchange failed = get("/");
    ASSERT_TRUE(failed.closed);
    EXPECT_EQ(status(failed.reply), 500);
    EXPECT_EQ(failed.reply.count("HTTP/1.1 "), 1);
    const QByteArray page = body(failed.reply);
    EXPECT_TRUE(page.contains("<title>Script Runtime Error</title>"));
    EXPECT_TRUE(page.contains("<H1 align=center>Script Runtime Error</H1>"));
    EXPECT_TRUE(page.contains("a &lt; b"));
    EXPECT_FALSE(page.contains("a < b"));
    EXPECT_TRUE(log->text.contains(QStringLiteral("Script error: ")));
    EXPECT_TRUE(log->text.contains(QStringLiteral("a < b")));
    // A backslash in the message no longer cuts it.
    script("Raise New RuntimeException(\"left\\right\", 3)\n");
    EXPECT_TRUE(body(get("/").reply).contains("left\\right"));
    script(tvtest::kEchoScript);
    EXPECT_EQ(body(get("/again").reply), QByteArray("T=/again v="));
}

TEST_F(ServerTest, AScriptThatRunsTooLongEndsAsTheErrorPage) {
    tv::cServerSocket::Times().script = 200;
    start();
    script("Dim n As Integer\nWhile True\n  n = n + 1\nWend\n");
    const Exchange got = get("/");
    ASSERT_TRUE(got.closed);
    EXPECT_EQ(status(got.reply), 500);
    script(tvtest::kEchoScript);
    EXPECT_EQ(body(get("/next").reply), QByteArray("T=/next v="));   // recompiled after the error
}

TEST_F(ServerTest, WithoutAServerScriptEveryRequestGetsTheLookupError) {
    start();
    const Exchange got = get("/");
    EXPECT_EQ(status(got.reply), 500);
    EXPECT_TRUE(body(got.reply).contains("Script Exception Error"));
    EXPECT_TRUE(body(got.reply).contains("not found"));
}

// Each answered request has its log line whatever the switches; a client
// that closes, before asking or after its reply, is no error.
TEST_F(ServerTest, EveryRequestHasItsLineAndAClientsCloseIsNoError) {
    script(tvtest::kEchoScript);
    start(0);
    EXPECT_EQ(status(get("/page.html?who=me").reply), 200);
    EXPECT_TRUE(log->text.contains(QRegularExpression(QStringLiteral("Socket 1 GET /page.html 200 \\[ *\\d"))))
        << log->text.toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("who=me")));
    const Exchange refused = exchange({"POST /big HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n"});
    EXPECT_EQ(status(refused.reply), 413);
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST /big 413")));
    {
        // A spare connection that a browser drops unused.
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(idle.waitForConnected(2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 1; }, 2000));
        idle.disconnectFromHost();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 0; }, 3000));
    }
    EXPECT_FALSE(log->text.contains(QStringLiteral("Error"))) << log->text.toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("Closed by the client")));
    // With the connection switch the close is told, still not as an error.
    partner.flags = 16;
    QTcpSocket early;
    early.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(early.waitForConnected(2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 1; }, 2000));
    early.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->text.contains(QStringLiteral("Closed by the client")); }, 3000));
    EXPECT_FALSE(log->text.contains(QStringLiteral("Error")));
}

// The files the grid page loads come from the program, not the script: the
// page script and style sheet it ships and Debian's script library; without
// the library the answer and the log say what to install.
TEST_F(ServerTest, TheFilesOfTheGridPageAreTheServersOwn) {
    const QStringList savedLibrary = tv::ServerU::gScriptLibraryFiles;
    struct Restore {
        QStringList files;
        ~Restore() { tv::ServerU::gScriptLibraryFiles = files; }
    } restore{savedLibrary};
    const fw::FolderItem library = write(root, QStringLiteral("js/library.js"), "window.jQuery = 1;");
    tv::ServerU::gScriptLibraryFiles = {root.nativePath() + QStringLiteral("/js/missing.js"), library.nativePath()};
    tv::App().FResources = fw::Folders::resources();
    script(tvtest::kEchoScript);
    start(0);
    EXPECT_FALSE(log->text.contains(QStringLiteral("libjs-jquery")));
    const QString shipped = tv::App().FResources.nativePath() + QStringLiteral("/Documents/NB/");
    QFile shippedScript(shipped + QStringLiteral("Nimbrel.js"));
    ASSERT_TRUE(shippedScript.open(QIODevice::ReadOnly));
    const QByteArray pageScript = shippedScript.readAll();
    const qint64 styleSize = QFileInfo(shipped + QStringLiteral("Nimbrel.css")).size();
    struct Row {
        const char* name;
        QByteArray request;
        QByteArray type;   // "" for the script's answer
        QByteArray body;
        qint64 length;     // the Content-Length of an own answer
    } rows[] = {
        {"the library", "GET /jquery.js HTTP/1.1\r\n\r\n", "text/javascript", "window.jQuery = 1;", 18},
        {"the page script, a query ignored", "GET /NB/Nimbrel.js?v=2 HTTP/1.1\r\n\r\n", "text/javascript",
         pageScript, pageScript.size()},
        {"the headers alone", "HEAD /NB/Nimbrel.css HTTP/1.1\r\n\r\n", "text/css", "", styleSize},
        {"a post goes to the script", "POST /jquery.js HTTP/1.1\r\nContent-Length: 3\r\n\r\nv=1", "",
         "T=/jquery.js v=1", 0},
        {"another path goes to the script", "GET /NB/../NB/Nimbrel.js HTTP/1.1\r\n\r\n", "",
         "T=/NB/../NB/Nimbrel.js v=", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Exchange got = exchange({row.request});
        EXPECT_EQ(status(got.reply), 200);
        EXPECT_EQ(body(got.reply), row.body);
        if (!row.type.isEmpty()) {
            EXPECT_TRUE(got.reply.contains("Content-Type: " + row.type + "; charset=utf-8\r\n")) << got.reply.constData();
            EXPECT_TRUE(got.reply.contains("Content-Length: " + QByteArray::number(row.length) + "\r\n"));
        }
    }
    EXPECT_TRUE(log->text.contains(QStringLiteral("GET /jquery.js 200")));

    tv::ServerU::gScriptLibraryFiles = {root.nativePath() + QStringLiteral("/js/missing.js")};
    server->OnOff(-1);
    server->OnOff(port);
    EXPECT_TRUE(log->text.contains(QStringLiteral("sudo apt install libjs-jquery"))) << log->text.toStdString();
    const Exchange missing = get("/jquery.js");
    EXPECT_EQ(status(missing.reply), 404);
    EXPECT_TRUE(body(missing.reply).contains("Debian&#x27;s libjs-jquery package") ||
                body(missing.reply).contains("Debian's libjs-jquery package"))
        << missing.reply.constData();
    EXPECT_TRUE(log->text.contains(QStringLiteral("GET /jquery.js 404")));
}

// The address of a grid page whose time is over is answered by the server
// itself, whatever the script: its time is over, and whom to ask for a new
// one. A post there, and any other page, go to the script.
TEST_F(ServerTest, AnExpiredGridPageSaysItsTimeIsOver) {
    script(tvtest::kEchoScript);
    tv::App().FResources = fw::Folders::resources();
    start(0);
    const QString page = QStringLiteral("Tavro0123456789abcdef0123456789abcdef.html");
    tv::ServerU::PageExpired(page);
    const QByteArray target = "/" + page.toLatin1();
    const Exchange got = get(target);
    EXPECT_EQ(status(got.reply), 410);
    EXPECT_TRUE(got.reply.startsWith("HTTP/1.1 410 Gone\r\n")) << got.reply.constData();
    EXPECT_TRUE(body(got.reply).contains("This page's time is over")) << got.reply.constData();
    EXPECT_TRUE(body(got.reply).contains("Ask the researcher for a new address.")) << got.reply.constData();
    EXPECT_TRUE(log->text.contains(QStringLiteral("GET ") + QString::fromLatin1(target) + QStringLiteral(" 410")));
    const Exchange head = exchange({"HEAD " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"});
    EXPECT_EQ(status(head.reply), 410);
    EXPECT_TRUE(body(head.reply).isEmpty());
    EXPECT_EQ(body(exchange({"POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nv=1"}).reply),
              "T=" + target + " v=1");
    EXPECT_EQ(body(get("/Tavro1123456789abcdef0123456789abcdef.html").reply),
              QByteArray("T=/Tavro1123456789abcdef0123456789abcdef.html v="));
}

// The sample the log points to: beside the installed program's shared
// files, or in the checkout's docs.
TEST_F(ServerTest, TheSampleServerScriptIsFoundWhereItIsInstalled) {
    const struct Row {
        const char* name;
        const char* resources;
        const char* sample;
    } rows[] = {
        {"installed", "prefix/share/tavro", "prefix/share/doc/tavro/Server.tavroscript"},
        {"a checkout", "checkout/resources", "checkout/docs/server/Server.tavroscript"},
        {"neither", "bare/resources", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir().mkpath(root.nativePath() + QLatin1Char('/') + QString::fromLatin1(row.resources));
        if (row.sample)
            write(root, QString::fromLatin1(row.sample), "' a sample");
        tv::App().FResources = fw::FolderItem::fromNativePath(root.nativePath() + QLatin1Char('/') +
                                                              QString::fromLatin1(row.resources));
        const fw::FolderItem found = tv::cServerSocket::SampleScript();
        EXPECT_EQ(found.isNull() ? QString() : found.nativePath(),
                  row.sample ? root.nativePath() + QLatin1Char('/') + QString::fromLatin1(row.sample) : QString());
    }
}

// --- who may connect --------------------------------------------------------------------------------------

TEST_F(ServerTest, TheScopeDecidesWhichClientsAreAnswered) {
    script(tvtest::kEchoScript);
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("10.1.0.1")));
    lan.setPrefixLength(16);
    tv::cServerSocket::gLocalNetworks = [lan] { return QList<QNetworkAddressEntry>{lan}; };
    struct Row {
        const char* name;
        int flags;
        const char* peer;   // the address the connection reports
        bool answered;
        const char* bound;
    } rows[] = {
        {"loopback only: this machine", 0, "127.0.0.1", true, "127.0.0.1"},
        {"loopback only: another machine", 0, "10.1.2.3", false, "127.0.0.1"},
        {"Anyone without Remote is loopback", 8192, "10.1.2.3", false, "127.0.0.1"},
        {"local network: a neighbour", 4096, "10.1.2.3", true, "0.0.0.0"},
        {"local network: mapped neighbour", 4096, "::ffff:10.1.9.9", true, "0.0.0.0"},
        {"local network: a stranger", 4096, "203.0.113.5", false, "0.0.0.0"},
        {"local network: this machine", 4096, "127.0.0.1", true, "0.0.0.0"},
        {"any network: a stranger", 4096 | 8192, "203.0.113.5", true, "0.0.0.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QHostAddress peer(QString::fromLatin1(row.peer));
        tv::cServerSocket::gPeerAddress = [peer](const QHostAddress&) { return peer; };
        start(row.flags);
        QString bound = QStringLiteral("0.0.0.0");
        if (server->ListenScope() == tv::cServerSocket::Scope::Loopback)
            bound = QStringLiteral("127.0.0.1");
        EXPECT_EQ(bound, QString::fromLatin1(row.bound));
        const Exchange got = get("/");
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(!got.reply.isEmpty(), row.answered);
        server->OnOff(-1);
    }
    EXPECT_TRUE(log->text.contains(QStringLiteral("Open to the local network")));
    EXPECT_TRUE(log->text.contains(QStringLiteral("Open to any network")));
}

TEST_F(ServerTest, ListeningTwiceNumbersConnectionsAgainAndTheLogSaysWhy) {
    script(tvtest::kEchoScript);
    start(16);
    get("/");
    server->OnOff(port);
    get("/");
    EXPECT_EQ(log->text.count(QStringLiteral("Socket 1 Connected")), 2);
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    server->OnOff(-1);
    log->text.clear();
    server->OnOff(taken.serverPort());
    EXPECT_FALSE(log->text.contains(QStringLiteral("Listening on")));
    EXPECT_TRUE(log->text.contains(QStringLiteral("Cannot listen on port")));
    server->OnOff(-1);
    EXPECT_TRUE(log->text.contains(QStringLiteral("Stopped Listening")));
    server->OnOff(-1);   // stopped already: said again
    EXPECT_EQ(log->text.count(QStringLiteral("Stopped Listening")), 2);
    server->Log(QStringLiteral("a\tb"), false);
    EXPECT_TRUE(log->text.endsWith(QStringLiteral("a  b") + tv::GeneralU::gEOL));
}

TEST_F(ServerTest, TheOwnRepliesAreExactlyTheirHeaders) {
    EXPECT_EQ(tv::cHTTPSocket::OKResponse(QStringLiteral("text/plain"), "abc"),
              QByteArray("HTTP/1.1 200 OK\r\nServer: Nimbrel\r\nConnection: close\r\nContent-type: text/plain\r\n"
                         "Content-length: 3\r\n\r\nabc"));
    const QByteArray reply = tv::cHTTPSocket::StatusReply(431);
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 431 Request Header Fields Too Large\r\n"));
    EXPECT_TRUE(reply.contains("Content-Length: " + QByteArray::number(body(reply).size()) + "\r\n"));
}

} // namespace


namespace {

// A client on its own thread that connects at once, sends its request when
// told, and reads the reply to its end when told (each call bounded).
struct EndingClient {
    std::atomic<bool> send{false}, read{false}, sent{false}, done{false};
    QByteArray reply;
    std::thread thread;

    EndingClient(int port, const QByteArray& request) {
        thread = std::thread([this, port, request] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (connectToLoopback(fd, port)) {
                waitFor(send);
                (void)::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
                sent = true;
                waitFor(read);
                char buffer[65536];
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    reply.append(buffer, n);
            }
            ::close(fd);
            done = true;
        });
    }
    ~EndingClient() {
        send = read = true;
        thread.join();
    }
    // Waits on another thread's word without running the event loop.
    static bool waitFor(const std::atomic<bool>& flag) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!flag.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        return flag.load();
    }
};

// When the program ends, the server answers what it has read before its
// sockets close: a request whose bytes came but were not read yet is served,
// half a request is answered 503, and a reply still in the socket's buffer
// goes out whole, each ended as a reply rather than a reset.
TEST_F(ServerTest, WhatTheServerHasReadIsAnsweredBeforeItEnds) {
    script("Dim target As String = sGet(vGet(0), \" \", 2)\n"
           "Dim page As String = \"T=\" + target\n"
           "If target = \"/big\" Then\n"
           "  page = \"x\"\n"
           "  For i As Integer = 1 To 23\n"
           "    page = page + page\n"
           "  Next\n"
           "End If\n"
           "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(page)) + CRLF + CRLF + page)\n");
    const struct Row {
        const char* name;
        QByteArray request;
        bool servedFirst;   // the server has served it (its reply is on its way) when it ends
        int status;
        qsizetype body;
    } rows[] = {
        {"a whole request not read yet", "GET /whole HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", false, 200, 8},
        {"half a request", "GET /half HTTP/1.1\r\nHost: 127.0", false, 503, -1},
        {"a reply larger than the socket takes at once", "GET /big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true, 200,
         qsizetype(1) << 23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server = std::make_unique<tv::cServerSocket>(&partner, log);
        start(0);
        log->text.clear();
        EndingClient client(port, row.request);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->InUse() == 1; }, 5000));
        client.send = true;
        ASSERT_TRUE(EndingClient::waitFor(client.sent));
        if (row.servedFirst) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return log->text.contains(QStringLiteral(" 200")); }, 5000))
                << log->text.toStdString();
        }
        client.read = true;
        server.reset();
        ASSERT_TRUE(EndingClient::waitFor(client.done));
        EXPECT_EQ(status(client.reply), row.status) << client.reply.left(200).constData();
        if (row.body >= 0) {
            EXPECT_EQ(body(client.reply).size(), row.body);
        }
    }
}

// --- the user's own browser -----------------------------------------------------------------------

// The clients of these tests are not the user's browser by a stand-in: they
// carry the key the server hands over, or not.
class OwnersBrowserTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        tv::cServerSocket::gOwnersBrowser = nullptr;
    }
    // The script notes each run and answers its target and whether the
    // request came from this computer (the user's own browser on it).
    void startWith(int flags) {
        script("SendLog(\"script ran\", False)\n"
               "xGet(\"System\", \"peer\")\n"
               "Dim body As String = \"T=\" + sGet(vGet(0), \" \", 2) + \" L=\" + hGet(\"Local\", \"peer\")\n"
               "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(body)) + CRLF + CRLF + body)\n");
        start(flags);
    }
    // The target of the address the program opens in a browser for `path`.
    QByteArray ticketed(const QString& path) const {
        const QString address = tv::ServerU::OwnerAddress(server->GetAddressAndPort(), path);
        return address.mid(address.indexOf(QLatin1Char('/'), 7)).toLatin1();
    }
    Exchange ask(const QByteArray& method, const QByteArray& target, const QByteArray& cookie = {}) {
        const QByteArray host = "Host: " + server->GetAddressAndPort().toLatin1() + "\r\n";
        const QByteArray cookies = cookie.isEmpty() ? QByteArray() : "Cookie: " + cookie + "\r\n";
        if (method == "POST")
            return exchange({"POST " + target + " HTTP/1.1\r\n" + host + cookies + "Content-Length: 3\r\n\r\nv=1"});
        return exchange({method + " " + target + " HTTP/1.1\r\n" + host + cookies + "\r\n"});
    }
    // The cookie a reply hands over ("TavroKey=…"), or "".
    static QByteArray handedCookie(const QByteArray& reply) {
        static const QRegularExpression line(QStringLiteral("\r\nSet-Cookie: (TavroKey=[0-9a-f]+);"));
        return line.match(QString::fromLatin1(reply.left(reply.indexOf("\r\n\r\n")))).captured(1).toLatin1();
    }
};

// On this computer alone the server serves the browser Tavro opened its
// pages in, and no other program: a request without the key is refused
// before any script, with words that say how to open the page; an address
// with a ticket hands the key over once, and a page then goes on to the
// address without it. The program's own page files are anyone's.
TEST_F(OwnersBrowserTest, OnThisComputerOnlyTheBrowserTavroOpenedIsServed) {
    startWith(0);
    const auto refusedUnrun = [this](const Exchange& got) {
        EXPECT_EQ(status(got.reply), 403) << got.reply.constData();
        EXPECT_TRUE(body(got.reply).contains("serves its pages only to the browser that Tavro opens them in"))
            << got.reply.constData();
        EXPECT_FALSE(log->text.contains(QStringLiteral("script ran")));
    };
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST"), QByteArray("HEAD")}) {
        SCOPED_TRACE(method.constData());
        log->text.clear();
        refusedUnrun(ask(method, "/ServerDocsPage.html"));
        EXPECT_TRUE(log->text.contains(QStringLiteral("403 Refused: The request does not carry the key")))
            << log->text.toStdString();
    }
    refusedUnrun(ask("GET", "/TavroTemp.html", "TavroKey=" + QByteArray(64, 'a')));
    for (const QByteArray& target : {QByteArray("/NB/Nimbrel.css"), QByteArray("/jquery.js")})
        EXPECT_NE(status(ask("GET", target).reply), 403) << target.constData();

    // The address the program opens: its page hands over the key and goes
    // on to the page without the ticket, which stays out of the log.
    log->text.clear();
    const QByteArray target = ticketed(QStringLiteral("/TavroTemp.html"));
    const Exchange opened = ask("GET", target);
    ASSERT_EQ(status(opened.reply), 200) << opened.reply.constData();
    const QByteArray cookie = handedCookie(opened.reply);
    ASSERT_FALSE(cookie.isEmpty()) << opened.reply.constData();
    EXPECT_TRUE(opened.reply.contains("; HttpOnly; SameSite=Strict\r\n")) << opened.reply.constData();
    EXPECT_TRUE(body(opened.reply).contains("location.replace(\"/TavroTemp.html\")")) << opened.reply.constData();
    EXPECT_FALSE(log->text.contains(QStringLiteral("script ran")));
    EXPECT_FALSE(log->text.contains(QString::fromLatin1(tv::ServerU::TicketOf(QString::fromLatin1(target)).toLatin1())));
    // Once: the same address again, or its ticket on another page, is refused.
    for (const QByteArray& again : {target, QByteArray("/other.html?TavroTicket=") +
                                                tv::ServerU::TicketOf(QString::fromLatin1(target)).toLatin1()}) {
        SCOPED_TRACE(again.constData());
        const Exchange spent = ask("GET", again);
        EXPECT_EQ(status(spent.reply), 403);
        EXPECT_TRUE(handedCookie(spent.reply).isEmpty());
        EXPECT_TRUE(body(spent.reply).contains("it has been opened already, or its time is over")) << spent.reply.constData();
    }

    // With the key every page and post is served, and it is this computer.
    log->text.clear();
    EXPECT_EQ(body(ask("GET", "/TavroTemp.html", cookie).reply), QByteArray("T=/TavroTemp.html L=True"));
    EXPECT_EQ(body(ask("POST", "/Nimbrel/Tavrola", "a=1; " + cookie + "; b=2").reply),
              QByteArray("T=/Nimbrel/Tavrola L=True"));
    // A spent ticket in the key's browser goes on to its page, handing nothing.
    const Exchange reopened = ask("GET", target, cookie);
    EXPECT_EQ(status(reopened.reply), 200);
    EXPECT_TRUE(handedCookie(reopened.reply).isEmpty());
    EXPECT_TRUE(body(reopened.reply).contains("location.replace(\"/TavroTemp.html\")")) << reopened.reply.constData();
}

// Open to the network, every client the scope lets in is served (a
// participant's grid page and post), but this computer is still the user's
// browser alone: another program of it, or a client elsewhere with the
// key, is not; and a ticket is taken only on this computer (elsewhere its
// address leads to the page without the key).
TEST_F(OwnersBrowserTest, OpenToTheNetworkOnlyTheBrowserTavroOpenedIsThisComputer) {
    startWith(4096 | 8192);
    const Exchange opened = ask("GET", ticketed(QStringLiteral("/")));
    const QByteArray cookie = handedCookie(opened.reply);
    ASSERT_FALSE(cookie.isEmpty()) << opened.reply.constData();
    EXPECT_EQ(body(ask("GET", "/TavroX.html").reply), QByteArray("T=/TavroX.html L=False"));
    EXPECT_EQ(body(ask("POST", "/Nimbrel/Tavrola").reply), QByteArray("T=/Nimbrel/Tavrola L=False"));
    EXPECT_EQ(body(ask("GET", "/TavroTemp.html", cookie).reply), QByteArray("T=/TavroTemp.html L=True"));
    tv::cServerSocket::gPeerAddress = [](const QHostAddress&) { return QHostAddress(QStringLiteral("203.0.113.5")); };
    EXPECT_EQ(body(ask("GET", "/TavroTemp.html", cookie).reply), QByteArray("T=/TavroTemp.html L=False"));
    // The address the program opened, given to a participant elsewhere,
    // leads to its page without the key.
    const Exchange elsewhere = ask("GET", ticketed(QStringLiteral("/TavroX.html")));
    EXPECT_EQ(status(elsewhere.reply), 200);
    EXPECT_TRUE(handedCookie(elsewhere.reply).isEmpty());
    EXPECT_TRUE(body(elsewhere.reply).contains("location.replace(\"/TavroX.html\")")) << elsewhere.reply.constData();
}

// The kernel's tables tell the user of the program at the other end of a
// connection on this computer; a client elsewhere has none.
TEST_F(OwnersBrowserTest, TheUserOfAClientOnThisComputerIsKnown) {
    startWith(0);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(client.waitForConnected(2000));
    const std::optional<uint> user =
        tv::ServerU::PeerUser(client.localAddress(), client.localPort(), client.peerAddress(), client.peerPort());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(*user, uint(::geteuid()));
    EXPECT_FALSE(tv::ServerU::PeerUser(QHostAddress(QStringLiteral("203.0.113.5")), client.localPort(),
                                       client.peerAddress(), client.peerPort())
                     .has_value());
}

// What the reply of a client under another user said, in full.
struct OtherUsersReplies {
    QList<QByteArray> replies;
    std::string skipped;   // why it could not run
};

// Runs the requests, each on a connection of its own to the loopback
// port, in a child process under a user of the computer that is not this
// one (a uid no account has), while this thread's loop serves them.
OtherUsersReplies asAnotherUser(int port, const QList<QByteArray>& requests) {
    OtherUsersReplies got;
    if (::geteuid() != 0) {
        got.skipped = "only the superuser can run a client as another user here";
        return got;
    }
    uid_t other = 61000;
    while (::getpwuid(other) != nullptr)
        ++other;
    int results[2];
    if (::pipe(results) != 0) {
        got.skipped = "no pipe";
        return got;
    }
    // The child does only what is safe after a fork in a program with threads.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(other) != 0 || ::setuid(other) != 0 || ::getuid() != other)
            ::_exit(2);
        for (const QByteArray& request : requests) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(quint16(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                ::_exit(3);
            if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != ssize_t(request.size()))
                ::_exit(4);
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                if (::write(results[1], buffer, size_t(n)) != n)
                    ::_exit(5);
            ::close(fd);
            // Each reply ends with a NUL, which no reply of the server holds.
            if (::write(results[1], "", 1) != 1)
                ::_exit(5);
        }
        ::_exit(0);
    }
    ::close(results[1]);
    if (child < 0) {
        ::close(results[0]);
        got.skipped = "no child process";
        return got;
    }
    int status = -1;
    QByteArray all;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 30000);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    char buffer[4096];
    ::fcntl(results[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(results[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, n);
    ::close(results[0]);
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's client ended with " << status;
    got.replies = all.split('\0');
    got.replies.removeLast();
    return got;
}

// Another user of this computer reads nothing the server on its loopback
// keeps and posts nothing to it: without the key, and with it too (a
// browser of the user's that visited the other user's server on this
// computer hands it over: a cookie goes to every port), and with the
// ticket of an address the program opened (the list of processes shows
// it to everyone).
TEST_F(OwnersBrowserTest, AnotherUserOfThisComputerIsRefused) {
    startWith(0);
    const QByteArray cookie = handedCookie(ask("GET", ticketed(QStringLiteral("/"))).reply);
    ASSERT_FALSE(cookie.isEmpty());
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    const QList<QByteArray> requests = {
        "GET /TavroTemp.html HTTP/1.1\r\n" + host + "\r\n",
        "POST /Nimbrel/Tavrola HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\nv=1",
        "GET /TavroTemp.html HTTP/1.1\r\n" + host + "Cookie: " + cookie + "\r\n\r\n",
        "POST /Nimbrel/Tavrola HTTP/1.1\r\n" + host + "Cookie: " + cookie + "\r\nContent-Length: 3\r\n\r\nv=1",
        "GET " + ticketed(QStringLiteral("/TavroTemp.html")) + " HTTP/1.1\r\n" + host + "\r\n",
    };
    log->text.clear();
    const OtherUsersReplies got = asAnotherUser(port, requests);
    if (!got.skipped.empty())
        GTEST_SKIP() << got.skipped;
    ASSERT_EQ(got.replies.size(), requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(requests[i].constData());
        EXPECT_EQ(status(got.replies[i]), 403) << got.replies[i].constData();
        EXPECT_TRUE(handedCookie(got.replies[i]).isEmpty());
    }
    EXPECT_FALSE(log->text.contains(QStringLiteral("script ran"))) << log->text.toStdString();
    // The user's own client with the key is served all the same.
    EXPECT_EQ(body(ask("GET", "/TavroTemp.html", cookie).reply), QByteArray("T=/TavroTemp.html L=True"));
}

} // namespace
