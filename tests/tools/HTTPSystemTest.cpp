// The HTTP test client against a server inside the test, on 127.0.0.1 only:
// one request per case, each bounded to a few seconds.
#include "tools/devtests/cHTTPSystem.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/LoopbackPorts.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

// Answers one request with the status and body; keeps the request it read.
class OneReplyServer {
public:
    // Listening without a port number lets the system pick a free one, so tests do not collide
    // over a fixed port.
    OneReplyServer(int status, QByteArray body) : status_(status), body_(std::move(body)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/form").arg(server_.serverPort()); }
    // Grows with each read and is never cleared, so a server object serves for one request.
    QByteArray request;

private:
    // Runs each time bytes arrive. TCP may split a request anywhere, so it collects the bytes and
    // returns until the head and the whole body are there.
    void read(QTcpSocket* s) {
        request += s->readAll();
        const qsizetype head = request.indexOf("\r\n\r\n");
        if (head < 0)
            return;
        // Header names ignore case, so the search is made in a lower-case copy; positions in it
        // hold for the original too.
        const qsizetype at = request.toLower().indexOf("content-length:");
        // The name and its colon take 15 characters, and the number runs to the line's end.
        // Without the header the body counts as empty.
        const qsizetype length = at < 0 ? 0 : request.mid(at + 15, request.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n". The form "a=1&b=x%20y" adds 11 bytes, so a shorter
        // request waits for the next read.
        if (request.size() < head + 4 + length)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
                 + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // Closes after the written reply has been sent, not at once.
        s->disconnectFromHost();
    }
    QTcpServer server_;
    int status_;
    QByteArray body_;
};

class HTTPSystemTest : public ::testing::Test {
protected:
    // The tests compare the whole log, so an entry left by another test would make them fail.
    void SetUp() override { GeneralU::CloseLog(); }
    void TearDown() override { GeneralU::CloseLog(); }
    // Posts and waits (five seconds at most) until the client's entry is in the log.
    QString post(const QString& url, const fw::Ref<fw::Dictionary>& form) {
        cHTTPSystem http;
        http.PostForm(url, form);
        QDeadlineTimer deadline(5000);
        // The server runs on this same thread and can answer only while events are processed; a
        // plain wait would block it.
        while (http.busy() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(http.busy());
        return GeneralU::Log().Text();
    }
    static fw::Ref<fw::Dictionary> form() {
        auto d = fw::Dictionary::create();
        d->setValue(QStringLiteral("a"), QStringLiteral("1"));
        // The space shows how values are encoded: it must arrive as %20, not as a plus sign.
        d->setValue(QStringLiteral("b"), QStringLiteral("x y"));
        return d;
    }
};

TEST_F(HTTPSystemTest, PostsTheFormAndLogsTheReply) {
    OneReplyServer server(200, "ok");
    const QString log = post(server.url(), form());
    EXPECT_TRUE(server.request.startsWith("POST /form HTTP/1.1\r\n"));
    EXPECT_TRUE(server.request.endsWith("\r\n\r\na=1&b=x%20y")) << server.request.toStdString();
    EXPECT_TRUE(server.request.toLower().contains("content-type: application/x-www-form-urlencoded"));
    EXPECT_EQ(log, QStringLiteral("HTTP System received: ok\n"));
}

TEST_F(HTTPSystemTest, AStatusThatIsNoSuccessIsLoggedFirst) {
    OneReplyServer server(404, "nope");
    EXPECT_EQ(post(server.url(), form()), QStringLiteral("HTTP System status: 404\nHTTP System received: nope\n"));
}

TEST_F(HTTPSystemTest, ALongReplyIsCutWithANote) {
    // 102400 bytes, of which the log keeps the first 65536; the note counts the remaining 36864.
    OneReplyServer server(200, QByteArray(100 * 1024, 'z'));
    const QString log = post(server.url(), form());
    EXPECT_EQ(log, QStringLiteral("HTTP System received: ") + QString(64 * 1024, QLatin1Char('z'))
                       + QStringLiteral("… (36864 more bytes)\n"));
}

TEST_F(HTTPSystemTest, AClosedPortIsAnError) {
    const tvtest::ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    const QString log = post(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port()), form());
    // With no reply there is neither a status nor a received entry, just this line.
    EXPECT_EQ(log, QStringLiteral("HTTP System error: 1\n"));   // Qt: connection refused
}

} // namespace
