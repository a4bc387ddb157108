// One connection of the web grid server: accepting, framing, the one reply,
// the fixed pages and the timeouts.
#include "server/cHTTPSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>
#include <QTimerEvent>

#include "framework/core/ObjectRoom.h"
#include "framework/core/Text.h"
#include "server/cServerSocket.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/ServerU.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// How long a connection refused mid-request goes on taking what its client
// still sends, so that the client, done sending, reads the reply.
constexpr int kLingerTime = 2000;

// How long a client that the server turned away (503) is asked to wait
// before it tries again.
constexpr int kRetryAfterSeconds = 2;

// A request whose body has this many bytes or more gives the memory it
// freed back to the system once it is answered.
constexpr qsizetype kLargeRequest = qsizetype(1) << 20;

// What a browser other than the user's own is told, and one that opens an
// address whose ticket is spent.
const QString kOwnersOnlyWords = QStringLiteral(
    "The web grid server on this computer serves its pages only to the browser that Tavro opens them in, and to "
    "no other program or user of the computer. Open the page from Tavro again: a grid window's web button, or "
    "Browser on the TavroServe tab of the start window.");
const QString kTicketSpentWords = QStringLiteral(
    "This address opens a page of the web grid server once, in the browser Tavro opens it in, and only for a "
    "short time: it has been opened already, or its time is over. Open the page from Tavro again: a grid window's "
    "web button, or Browser on the TavroServe tab of the start window.");

QString statusText(int status) {
    switch (status) {
    case 200: return QStringLiteral("OK");
    case 400: return QStringLiteral("Bad Request");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 408: return QStringLiteral("Request Timeout");
    case 410: return QStringLiteral("Gone");
    case 413: return QStringLiteral("Content Too Large");
    case 421: return QStringLiteral("Misdirected Request");
    case 431: return QStringLiteral("Request Header Fields Too Large");
    case 501: return QStringLiteral("Not Implemented");
    case 503: return QStringLiteral("Service Unavailable");
    default: return QStringLiteral("Internal Server Error");
    }
}

// A reply of the server's own: the status line and the headers every one
// carries; for a HEAD request the headers alone. A 503 says when to come
// back.
QByteArray ownReply(int status, const QByteArray& page, const QByteArray& type = "text/html; charset=utf-8",
                    bool headOnly = false) {
    const QString statusLine = QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(statusText(status));
    const QByteArray retry =
        status == 503 ? "\r\nRetry-After: " + QByteArray::number(kRetryAfterSeconds) : QByteArray();
    return statusLine.toUtf8() + "\r\nServer: Nimbrel\r\nContent-Type: " + type + "\r\nContent-Length: " +
           QByteArray::number(page.size()) + retry +
           "\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n\r\n" + (headOnly ? QByteArray() : page);
}

} // namespace

cHTTPSocket::cHTTPSocket(cServerSocket* server, QTcpSocket* socket, qint64 number)
    : itsServer(server), socket_(socket), itsID(number) {
    socket->setParent(this);
    peer_ = socket->peerAddress();
    if (cServerSocket::gPeerAddress)
        peer_ = cServerSocket::gPeerAddress(peer_);
    peer_ = ServerU::Unmapped(peer_);
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { ProcessData(); });
    QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (socket_ && socket_->bytesToWrite() == 0 && phase_ == Phase::Replying)
            Event_SendComplete();
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this] { Event_Error(); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this] {
        // The client went first: a request still waiting is served all the same.
        if (phase_ == Phase::Reading || phase_ == Phase::Waiting || phase_ == Phase::Replying ||
            phase_ == Phase::Lingering)
            close();
    });
    if (VersionU::Trace(16))
        GeneralU::Log().Flushln(QStringLiteral("Socket constructor -- ") + QString::number(number), true);
}

cHTTPSocket::~cHTTPSocket() {
    // Going with the server: the socket's last signals reach nobody. This
    // connection is the one listener to them, so they are silenced rather
    // than each link looked up and cut.
    if (socket_)
        socket_->blockSignals(true);
    if (VersionU::Trace(16))
        GeneralU::Log().Flushln(QStringLiteral("Socket destructor -- ") + QString::number(itsID), true);
}

QHostAddress cHTTPSocket::LocalAddress() const {
    return ServerU::Unmapped(socket_ ? socket_->localAddress() : QHostAddress());
}

void cHTTPSocket::Event_Connected() {
    const QHostAddress peer = PeerAddress();
    if (!itsServer->Admits(peer)) {
        // Outside the scope: closed at once, nothing read, nothing logged.
        phase_ = Phase::Closed;
        replied_ = true;
        if (socket_)
            socket_->abort();
        itsServer->SocketClosed(this);
        deleteLater();
        return;
    }
    phase_ = Phase::Reading;
    armTimer(cServerSocket::Times().head);
    itsServer->SocketConnected(itsID, peer);
    if (socket_ && socket_->bytesAvailable() > 0)
        ProcessData();
}

void cHTTPSocket::CatchUp() {
    // No wait: the socket reads what the system holds for it and signals as
    // it would in the loop.
    if (socket_ && phase_ == Phase::Reading)
        socket_->waitForReadyRead(0);
}

void cHTTPSocket::BeginEnding(const QDeadlineTimer& until) {
    if (!socket_ || phase_ == Phase::Closed)
        return;
    if (phase_ == Phase::Reading) {
        CatchUp();
        if (phase_ == Phase::Reading)
            SendStatus(503);   // half a request: the server is going
    }
    if (!socket_ || phase_ == Phase::Closed || phase_ == Phase::Serving)
        return;
    // Out of the socket's buffer, then the end of it: a socket closed with
    // its reply still in the buffer, or with bytes of the client unread,
    // resets the connection and the client sees no reply.
    while (socket_ && socket_->bytesToWrite() > 0 && !until.hasExpired())
        socket_->waitForBytesWritten(int(std::max<qint64>(1, until.remainingTime())));
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState && socket_->socketDescriptor() >= 0)
        ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
}

void cHTTPSocket::EndEnding(const QDeadlineTimer& until) {
    while (socket_ && socket_->state() == QAbstractSocket::ConnectedState && !until.hasExpired()) {
        socket_->skip(socket_->bytesAvailable());
        if (!socket_->waitForReadyRead(int(std::max<qint64>(1, until.remainingTime()))))
            break;   // the client closed, or the time is up
    }
    if (socket_)
        socket_->skip(socket_->bytesAvailable());
}

void cHTTPSocket::armTimer(int milliseconds) { timer_.start(std::max(1, milliseconds), this); }

void cHTTPSocket::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    timer_.stop();   // each deadline fires once
    timedOut();
}

void cHTTPSocket::ProcessData() {
    if (!socket_)
        return;
    if (phase_ == Phase::Serving || phase_ == Phase::Replying || phase_ == Phase::Lingering || phase_ == Phase::Closed) {
        // After the request nothing more is read, and nothing of it is kept:
        // a client that goes on sending while its reply waits would otherwise
        // fill the socket's buffer without end.
        socket_->skip(socket_->bytesAvailable());
        return;
    }
    if (phase_ != Phase::Reading)
        return;   // not yet accepted: what came waits for the decision
    const bool wasHead = request_.state() == HttpRequest::State::Head;
    const QByteArray bytes = socket_->readAll();
    heard_ = heard_ || !bytes.isEmpty();
    for (const HttpRequest::Report& r : request_.Feed(bytes))
        itsServer->SocketDataReceived(itsID, r.label, r.bytes);
    if (request_.IsFailed()) {
        refuse(request_.FailStatus(), request_.FailReason());
        return;
    }
    if (request_.IsComplete()) {
        // Who may use the server is settled before any script runs.
        ServerU::Refusal refusal = ServerU::RefuseForeign(request_, itsServer->OwnNames(request_.Host()));
        if (refusal.status == 0)
            refusal = ServerU::RefuseLargeForm(request_);
        if (refusal.status != 0) {
            refuse(refusal.status, refusal.reason);
            return;
        }
        owner_ = fromOwnersBrowser();
        const bool gets = fw::sameText(request_.Method(), QStringLiteral("GET"));
        if (gets && !ServerU::TicketOf(request_.Target()).isEmpty()) {
            handOverKey();
            return;
        }
        // On this computer alone the server serves the user alone: its pages
        // and posts go to the browser Tavro opened them in, and the
        // program's own page files (which hold nothing of the user's) to
        // anyone.
        const bool ownFile = (gets || fw::sameText(request_.Method(), QStringLiteral("HEAD"))) &&
                             ServerU::IsOwnPageTarget(request_.Target());
        if (itsServer->ListenScope() == cServerSocket::Scope::Loopback && !owner_ && !ownFile) {
            refuse(403,
                   QStringLiteral("The request does not carry the key of the browser Tavro opened its pages in: "
                                  "another program's or another user's"),
                   kOwnersOnlyWords);
            return;
        }
        ScriptRequest();
        return;
    }
    // A body must keep coming; the head has its one deadline from the accept.
    if (request_.state() == HttpRequest::State::Body && (wasHead || request_.Progressed()))
        armTimer(cServerSocket::Times().body);
}

bool cHTTPSocket::fromUsersProgram() const {
    if (!socket_)
        return false;
    const std::optional<uint> user =
        ServerU::PeerUser(socket_->peerAddress(), socket_->peerPort(), socket_->localAddress(), socket_->localPort());
    return user && *user == uint(::geteuid());
}

bool cHTTPSocket::fromOwnersBrowser() const {
    if (cServerSocket::gOwnersBrowser)
        return cServerSocket::gOwnersBrowser(request_);
    // The key first: the kernel's tables are read only for a request that
    // has it.
    return ServerU::CarriesOwnerKey(request_) && fromUsersProgram();
}

void cHTTPSocket::handOverKey() {
    // A ticket is the program's, in an address it opened in a browser on
    // this computer; taken, the browser is sent on to the page with the key.
    QString to;
    const bool fromHere = peer_.isLoopback() || peer_ == LocalAddress();
    const bool taken = fromHere && fromUsersProgram() && ServerU::TakeTicket(request_.Target(), to);
    // Open to the network, the address reaches its page without the key
    // (a participant's browser elsewhere given the address); on this
    // computer alone nothing does.
    if (!taken && !owner_ && itsServer->ListenScope() == cServerSocket::Scope::Loopback) {
        refuse(403, QStringLiteral("The address's ticket has been used, has outlived its time or was given for another "
                                   "page"),
               kTicketSpentWords);
        return;
    }
    if (!taken)
        to = ServerU::WithoutTicket(request_.Target());
    const QByteArray page = ServerU::GoOnPage(to);
    timer_.stop();
    write("HTTP/1.1 200 OK\r\nServer: Nimbrel\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
          QByteArray::number(page.size()) + "\r\n" + (taken ? ServerU::OwnerKeyCookieLine() + "\r\n" : QByteArray()) +
          "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\n"
          "Connection: close\r\n\r\n" + page);
}

void cHTTPSocket::ScriptRequest() {
    phase_ = Phase::Serving;
    timer_.stop();
    itsServer->ServiceRequest(this);
}

void cHTTPSocket::timedOut() {
    if (phase_ == Phase::Reading) {
        // A connection that sent nothing at all is a browser's spare one,
        // opened ahead of a request it never made: no fault to log. One that
        // stalled part of the way through its request is.
        if (heard_)
            ServerLog(QStringLiteral("Socket %1 Timed out reading the request").arg(itsID), true);
        SendStatus(408);
    } else if (phase_ == Phase::Replying) {
        ServerLog(QStringLiteral("Socket %1 Timed out sending the reply").arg(itsID), true);
        close();
    } else if (phase_ == Phase::Lingering) {
        close();
    }
}

void cHTTPSocket::refuse(int status, const QString& reason, const QString& words) {
    if (replied_)
        return;
    // One line: the request when its line was read, the status, and why.
    const QByteArray reply = StatusReply(status, words);
    const QString request =
        request_.Method().isEmpty()
            ? QString()
            : ServerU::RequestLogLine(request_.Method(), request_.Target(), reply) + QLatin1Char(' ');
    ServerLog(QStringLiteral("Socket %1 ").arg(itsID) + request + QStringLiteral("Refused: ") + reason, true);
    write(reply, false);
}

bool cHTTPSocket::linger() {
    // Closing with the client's bytes unread would reset the connection, and
    // a client still writing its request would lose the reply. Instead the
    // sending side is shut (the client reads the reply to its end) and what
    // still comes is dropped until the client closes, for a short while.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState || socket_->socketDescriptor() < 0 ||
        ::shutdown(int(socket_->socketDescriptor()), SHUT_WR) != 0)
        return false;
    phase_ = Phase::Lingering;
    socket_->skip(socket_->bytesAvailable());
    armTimer(kLingerTime);
    return true;
}

QByteArray cHTTPSocket::StatusReply(int status, const QString& words) {
    const QString title = QString::number(status) + QLatin1Char(' ') + statusText(status);
    return ownReply(status, (QStringLiteral("<html><head><title>") + title + QStringLiteral("</title></head><body><h1>") +
                             title + QStringLiteral("</h1>") +
                             (words.isEmpty() ? QString() : QStringLiteral("<p>") + words.toHtmlEscaped() +
                                                                QStringLiteral("</p>")) +
                             QStringLiteral("</body></html>"))
                                .toUtf8());
}

void cHTTPSocket::SendStatus(int status) {
    if (replied_)
        return;
    write(StatusReply(status));
}

void cHTTPSocket::TurnAway() {
    if (replied_)
        return;
    turnedAway_ = true;
    timer_.stop();
    write(StatusReply(503));
}

void cHTTPSocket::SendPage(int status, const QByteArray& contentType, const QByteArray& body, bool headOnly) {
    Send(ownReply(status, body, contentType, headOnly));
}

void cHTTPSocket::SendOKResponse(const QString& contentType, const QByteArray& body) {
    Send(OKResponse(contentType, body));
}

QByteArray cHTTPSocket::OKResponse(const QString& contentType, const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nServer: Nimbrel\r\nConnection: close\r\nContent-type: " + contentType.toUtf8() +
         "\r\nContent-length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void cHTTPSocket::Send(const QByteArray& text) {
    if (replied_) {
        if (!text.isEmpty())
            ServerLog(QStringLiteral("Socket %1 A second reply was dropped (%2 bytes)").arg(itsID).arg(text.size()),
                      true);
        return;
    }
    if (text.isEmpty()) {
        SendMessage(QStringLiteral("No reply"), QStringLiteral("No reply"), QStringLiteral("The server script sent no reply"));
        return;
    }
    write(text);
}

void cHTTPSocket::write(const QByteArray& reply, bool logLine) {
    replied_ = true;
    sent_ = reply.size();
    // Answered, the request's body goes (not when the reply has drained),
    // and after a large one the memory freed goes back to the system: the
    // heap keeps what a request of megabytes left free, and a server that
    // runs for days would hold the most that any request ever took.
    const bool large = request_.Body().size() >= kLargeRequest;
    request_.ReleaseBody();
    if (large)
        fw::giveBackFreedMemory();
    // Every answered request has its line, whatever the switches say; a
    // refused one has its own (refuse).
    if (logLine && !request_.Method().isEmpty() && itsServer->Logs())
        ServerLog(QStringLiteral("Socket %1 ").arg(itsID) +
                      ServerU::RequestLogLine(request_.Method(), request_.Target(), reply),
                  true);
    if (itsServer->TestFlags(cServerSocket::kLogReply))
        ServerLog(QStringLiteral("Socket ") + QString::number(itsID) + QStringLiteral(" Sent:") + GeneralU::gEOL +
                      QString::fromUtf8(reply) + QStringLiteral("++++++++++++++++++++"),
                  false);
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        close();   // the client went away: the reply goes nowhere
        return;
    }
    phase_ = Phase::Replying;
    socket_->write(reply);
    // Out at once, as far as the connection takes it: a client that ended
    // its sending after the request is seen as gone at the next read, and
    // what still waits in the buffer then is lost.
    socket_->flush();
    // Most replies are gone by now (and the connection closed); only one
    // still draining needs its deadline.
    if (phase_ == Phase::Replying)
        armTimer(cServerSocket::Times().reply);
}

void cHTTPSocket::SendMessage(const QString& message) {
    const QStringList fields = message.split(QLatin1Char('\\'));
    SendMessage(fields.value(0), fields.value(1), fields.value(2));
}

void cHTTPSocket::SendMessage(const QString& title, const QString& heading, const QString& text) {
    if (replied_) {
        ServerLog(QStringLiteral("Socket %1 A second reply was dropped (an error page)").arg(itsID), true);
        return;
    }
    const QString page = QStringLiteral("<html><head><title>") + StringU::XMLEsc(title, true) +
                         QStringLiteral("</title></head><body bgcolor=\"#FFDDDD\"><font color=\"#AA0000\" size=\"+1\">"
                                        "<H1 align=center>") +
                         StringU::XMLEsc(heading, true) + QStringLiteral("</H1><p align=center>") +
                         StringU::XMLEsc(text, true) +
                         QStringLiteral("</font><p><hr><address><p align=\"right\">Server at ") +
                         StringU::XMLEsc(itsServer->GetAddressAndPort(), true) +
                         QStringLiteral("</address></body></html>");
    write(ownReply(500, page.toUtf8()));
}

void cHTTPSocket::Event_SendComplete() {
    timer_.stop();
    itsServer->SocketSendComplete(itsID, sent_, request_.Head());
    // A request refused by the reader, or one the server turned away, may
    // still be on its way. Those turned away linger only while few others
    // do, so that a flood of them holds no more than that of the system's
    // descriptors.
    if ((request_.IsFailed() || (turnedAway_ && itsServer->LetLinger(this))) && linger())
        return;
    close();
}

void cHTTPSocket::Event_Error() {
    if (!socket_ || phase_ == Phase::Closed)
        return;
    // Only a wait raises a timeout (CatchUp's, which does not wait): nothing
    // came, and nothing is wrong with the connection.
    if (socket_->error() == QAbstractSocket::SocketTimeoutError)
        return;
    // The client closing is how connections end: after its reply, or
    // before it asked anything (a browser opens spare connections and drops
    // them unused). It is no error; `disconnected` closes what is left, and a
    // request waiting for its turn is still served.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) {
        if (itsServer->TestFlags(cServerSocket::kLogBasic) && phase_ != Phase::Lingering &&
            !(phase_ == Phase::Replying && socket_->bytesToWrite() == 0))
            ServerLog(QStringLiteral("Socket %1 Closed by the client").arg(itsID), true);
        return;
    }
    itsServer->SocketError(itsID, int(socket_->error()), socket_->errorString());
    if (phase_ == Phase::Serving)
        return;   // waits for its turn; the reply goes nowhere
    close();
}

void cHTTPSocket::close() {
    if (phase_ == Phase::Closed)
        return;
    const bool serving = phase_ == Phase::Serving && !replied_;
    if (serving)
        return;   // the server still holds it in its queue
    phase_ = Phase::Closed;
    timer_.stop();
    if (socket_) {
        if (socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() == 0)
            socket_->disconnectFromHost();
        else
            socket_->abort();
    }
    itsServer->SocketClosed(this);
    deleteLater();
}

QString cHTTPSocket::GetRequestField(const QString& key) const {
    return ServerU::GetFieldStr(QString::fromLatin1(request_.Head()), key);
}

QString cHTTPSocket::GetRequest() const { return QString::fromLatin1(request_.Head()); }

void cHTTPSocket::ServerLog(const QString& text, bool stamp) { itsServer->Log(text, stamp); }
qint64 cHTTPSocket::GetFlags() const { return itsServer->GetFlags(); }
QString cHTTPSocket::GetLog() const { return itsServer->GetLog(); }
QString cHTTPSocket::GetEmail() const { return itsServer->GetEmail(); }

} // namespace tv
