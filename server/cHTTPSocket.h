#pragma once
// One connection of the web grid server: it accepts or refuses its client by
// the server's scope, frames exactly one request (HttpRequest), asks the
// server to serve it, writes one reply and closes once the reply has gone
// out ("sent" is bytesToWrite() == 0 after bytesWritten). Whatever the client
// asks (keep-alive, a second request in the same bytes), nothing after the
// first request is read: what comes after it is dropped as it arrives.
//
// Its states are its own (reading, waiting for the script, replying, closed):
// the length of what was sent is kept apart from them. Only the first reply
// goes out; a later one is logged and dropped. An empty reply becomes the
// error page "The server script sent no reply" with status 500.
//
// Limits and timeouts (the server's, see cServerSocket.h): the head must be
// complete within the head time of the accept, a body must grow at least
// once per body time, and the reply must drain within the reply time; a
// request refused by the reader gets the fixed page of its status, and the
// connection then takes (and drops) what the client still sends until the
// client closes, for at most two seconds, so that the reply reaches a client
// still sending a head or body over the limit. A complete request that
// another site sends (ServerU::RefuseForeign) is refused before any script,
// and so is one, while the server listens on this computer only, that does
// not come from the user's own browser (cServerSocket::FromOwnersBrowser),
// but for the program's own page files. A request for an address with a
// ticket (ServerU::OwnerAddress) is answered with a page that hands the
// browser its key and goes on to the address without the ticket.
// Each refusal is one line in the log, and so is a request that stalled
// before its end; a connection that sent nothing before its head time is up
// (a browser's spare one) is answered 408 and closed without one.
//
// The socket is owned by this object and watched by QPointer; the server
// holds connections the same way across script runs, so a client that goes
// away while its request waits is still served (its reply goes nowhere).
#include <QBasicTimer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include "util/HttpRequest.h"

class QTcpSocket;

namespace tv {

class cServerSocket;

class cHTTPSocket : public QObject {
public:
    // Takes the accepted socket; its number shows in the server's log lines.
    cHTTPSocket(cServerSocket* server, QTcpSocket* socket, qint64 number);
    ~cHTTPSocket() override;

    // Decides on the client: accepted (the server is told) or closed at once.
    void Event_Connected();
    // The fixed reply header ("HTTP/1.1 200 OK", "Server: Nimbrel",
    // "Connection: close", "Content-type: …", "Content-length: …") and the body.
    void SendOKResponse(const QString& contentType, const QByteArray& body);
    static QByteArray OKResponse(const QString& contentType, const QByteArray& body);
    // The reply, as the script wrote it; only the first one goes out.
    void Send(const QByteArray& text);
    // The error page at once: title, heading and text, each escaped for HTML
    // here, with "HTTP/1.1 500 Internal Server Error". The one-text form takes
    // the first three backslash-separated fields.
    void SendMessage(const QString& message);
    void SendMessage(const QString& title, const QString& heading, const QString& text);
    // A reply of the server's own with its body (for HEAD only the headers):
    // the files the grid page loads.
    void SendPage(int status, const QByteArray& contentType, const QByteArray& body, bool headOnly);
    // One of the server's fixed replies for a status (400, 403, 408, 413,
    // 421, 431, 500, 501, 503), reflecting nothing of the request; then closes.
    void SendStatus(int status);
    // The fixed page of a status, whole, headers included, with `words`
    // (the server's own, never the request's) under its heading; a 503
    // carries Retry-After.
    static QByteArray StatusReply(int status, const QString& words = {});
    // The server has no room for this connection: it is answered 503, and
    // what its client still sends is taken and dropped until the client
    // closes (at most two seconds), so that a client still sending its post
    // reads the reply instead of a reset.
    void TurnAway();

    QString GetRequestField(const QString& key) const;
    QString GetRequest() const;
    const QByteArray& PostData() const { return request_.Body(); }
    const HttpRequest& Request() const { return request_; }
    void ServerLog(const QString& text, bool stamp);
    qint64 GetFlags() const;
    QString GetLog() const;
    QString GetEmail() const;
    void SetupSend(const QByteArray& text) { mSend = text; }
    const QByteArray& Reply() const { return mSend; }
    qint64 ID() const { return itsID; }
    // The client's address (an IPv4 address mapped into IPv6 given as IPv4),
    // as it was when the connection was taken.
    const QHostAddress& PeerAddress() const { return peer_; }
    QHostAddress LocalAddress() const;
    // Whether the request came from the user's own browser (it carries the
    // key Tavro handed that browser); known once the request is complete.
    bool FromOwner() const { return owner_; }
    // Whether the request has been answered (or the connection is closed).
    bool Replied() const { return replied_; }
    // Whether it is open and still reading its request (head or body).
    bool AwaitsRequest() const { return phase_ == Phase::Reading; }
    // Takes in at once what the client has done since the event loop last
    // looked: bytes that wait are read (and a request they complete is
    // served), a close closes this connection too.
    void CatchUp();
    // The program ends. Begin: what the client has sent is taken in (a
    // request it completes is served), a request still coming is answered
    // 503, and the reply goes out before `until` with the sending side shut
    // after it. End (after every connection has begun): what the client
    // still sends is taken and dropped until it closes or `until`, so that
    // the client reads the whole reply instead of a reset.
    void BeginEnding(const QDeadlineTimer& until);
    void EndEnding(const QDeadlineTimer& until);

private:
    enum class Phase { Waiting, Reading, Serving, Replying, Lingering, Closed };

    void ProcessData();
    void ScriptRequest();
    void Event_SendComplete();
    void Event_Error();
    // The refusal's page, with one log line for the request and its reason.
    void refuse(int status, const QString& reason, const QString& words = {});
    // A request whose address holds a ticket: sent on to the same address
    // without it, and when the ticket is good, handed the key of the user's
    // own browser on the way; on this computer alone, refused when neither
    // ticket nor key is good.
    void handOverKey();
    // Whether the client is a program of the user's own on this computer.
    bool fromUsersProgram() const;
    // Whether the request comes from the user's own browser: it carries the
    // key, from a program of the user's own (or a test's seam says so).
    bool fromOwnersBrowser() const;
    // After the reply to a request refused mid-way: false when the
    // connection cannot wait for the rest of it (and is closed at once).
    bool linger();
    void write(const QByteArray& reply, bool logLine = true);
    void close();
    void armTimer(int milliseconds);
    void timedOut();
    void timerEvent(QTimerEvent* event) override;

    // The owning server; connections are children of its listener, so none outlives it.
    cServerSocket* itsServer;
    QPointer<QTcpSocket> socket_;
    qint64 itsID;
    HttpRequest request_;
    QByteArray mSend;
    Phase phase_ = Phase::Waiting;
    bool replied_ = false;
    // Whether the client has sent a byte of its request.
    bool heard_ = false;
    // Answered 503 for want of room (TurnAway).
    bool turnedAway_ = false;
    bool owner_ = false;
    qint64 sent_ = 0;
    QHostAddress peer_;
    // The deadline of the phase (head, body, reply), one at a time.
    QBasicTimer timer_;
};

} // namespace tv
