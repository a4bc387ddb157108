#pragma once
// The web grid server: the listener, the one web-request script context, the
// queue that serves complete requests one at a time, and the server log.
// Made by the manager window with its partner (through which it reads the
// switch word, the contact address and the log, and reports connections in
// use) and a log stream that writes into the manager's log pane.
//
//   cServerSocket server(manager, stream);
//   server.OnOff(8080);   // "Listening on 127.0.0.1:8080 [0.000]"
//   server.OnOff(-1);     // "Stopped Listening [1.234]"
//
// Every request runs the server script "/Server/Request" (ServerScripts)
// with the request head as its one argument; the reply is exactly the text
// the script handed over (SendSocket). Requests that complete while a script
// runs wait and are served oldest first, each with its own form.
//
// Scope, from the switch word when listening starts: nothing ticked listens
// on 127.0.0.1 and answers loopback clients only; "Remote" (4096) listens on
// every address and answers clients in the subnet of one of the machine's
// interfaces (loopback included); "Remote" with "Anyone" (8192) answers every
// client. A word saved by an older version with 4096 alone opens to the
// local network only, which is stricter than it once was.
//
// Limits, per connection and for the server:
//   head      HttpRequest::kMaxHead bytes (16 KiB), kMaxHeadLines lines (100),
//             the request line kMaxRequestLine (8 KiB), judged as it ends
//   body      HttpRequest::kMaxBody (16 MiB), refused from Content-Length
//   form      ServerU::kMaxFormFields fields (850,000), refused before decoding
//   open      kMaxConnections (20); when they are all open, the oldest one
//             still reading its request is answered 503 and closed to make
//             room for the next, and without one the next is; one peer
//             address holds at most kMaxPerPeer (10) of them (the machine's
//             own clients, all one loopback address, excepted). A 503 says
//             Retry-After; a connection turned away so takes and drops what
//             its client still sends until the client closes (at most 2 s),
//             so that a client still posting reads the 503 instead of a
//             reset, while fewer than kMaxLeaving (200) others do so (past
//             them it is closed at once)
//   times     head complete 10 s after accept (bytes that trickle in do not
//             renew it), a body growing at least every 10 s, a reply drained
//             within 30 s, a script run within 10 s (Timeouts; tests shorten
//             them)
//   accepting at most kMaxConnections new connections a turn of the event
//             loop, so that those open are read between the arrivals; the
//             system queues up to kListenBacklog more for it
//   scripts   a run may take kScriptTime (10 s) and hold kScriptMemory (256 MiB)
//   ending    when the server goes (the program ends), what it has read is
//             answered and the replies go out whole before the sockets
//             close, within kEndingTime (2 s)
//
// The cache dictionary "_" is the one store that requests share: whatever a
// server script keeps there, every later visitor's scripts see.
#include <memory>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QPointer>
#include <QString>
#include <functional>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "util/ServerU.h"

class QTcpServer;
class QTcpSocket;

namespace tv {

class cHTTPSocket;
class InteractInterface;
class NimbrelContext;
class HttpRequest;
class OStream;

class cServerSocket {
public:
    cServerSocket(InteractInterface* partner, const fw::Ref<OStream>& log);
    ~cServerSocket();
    cServerSocket(const cServerSocket&) = delete;
    cServerSocket& operator=(const cServerSocket&) = delete;

    static constexpr int kLogBasic = 16;
    static constexpr int kLogRequest = 32;
    static constexpr int kLogData = 64;
    static constexpr int kLogReply = 128;
    static constexpr int kRemoteBit = 4096;
    static constexpr int kAnyoneBit = 8192;
    static constexpr int kMaxConnections = 20;
    static constexpr int kMaxPerPeer = kMaxConnections / 2;
    static constexpr int kMaxLeaving = 10 * kMaxConnections;
    static constexpr int kListenBacklog = 1024;
    static constexpr int kScriptTime = 10'000;
    static constexpr qint64 kScriptMemory = qint64(256) << 20;
    // How long the end of the server waits for its last replies to go out.
    static constexpr int kEndingTime = 2000;

    // Who may connect.
    enum class Scope { Loopback, LocalNetwork, AnyNetwork };
    // The scope a switch word asks for.
    static Scope ScopeOf(int flags);

    // The saved settings' record read: one line "1", the switch word, the
    // port, the contact address, the other names of this computer that the
    // server answers (as the user typed them) and the scope the start
    // window's questions were answered for (the "Remote" and "Anyone" bits
    // the user agreed to there), TAB-separated. A missing or unusable number
    // reads as 0 (no bits; no port); a record of an older version agreed to
    // nothing.
    struct SavedSettings {
        int word = 0;
        int port = 0;
        QString address;
        QString names;
        int agreed = 0;
    };
    static constexpr int kScopeBits = kRemoteBit | kAnyoneBit;
    static SavedSettings ReadSettings(const QString& record);

    // In milliseconds; tests shorten them.
    struct Timeouts {
        int head = 10'000;
        int body = 10'000;
        int reply = 30'000;
        int script = kScriptTime;
    };
    static Timeouts& Times();

    // Tests stand in for the network: the peer address a connection reports,
    // and the machine's interface entries for the local-network test. Unset,
    // the socket's own peer and the real interfaces.
    static inline std::function<QHostAddress(const QHostAddress&)> gPeerAddress;
    static inline std::function<QList<QNetworkAddressEntry>()> gLocalNetworks;
    // Tests stand in for the user's own browser: whether a request comes
    // from it. Unset, it does when it carries the key (ServerU::CarriesOwnerKey)
    // from a program of the user's own (ServerU::PeerUser).
    static inline std::function<bool(const HttpRequest&)> gOwnersBrowser;

    // A number the server can listen on: 1 to 65535 (0 would let the system
    // pick one that nobody is told).
    static bool IsPort(int port) { return port >= 1 && port <= 65535; }
    // -1 stops listening ("Stopped Listening"); a port listens on it with the
    // scope of the switch word. "Listening on …" only when it listens, then
    // the scope's line and, without a server script, that requests get an
    // error page until there is one; otherwise "Cannot listen on port …" with
    // the reason.
    void OnOff(int port);
    // What serving pages still needs, in the log: a server script (with
    // where it goes and the sample to copy there) and the pages' script
    // library; nothing when both are there. Listening starts with it.
    void LogSetupNeeds();
    // The sample server script that comes with the program; a null item
    // when it cannot be found.
    static fw::FolderItem SampleScript();
    static inline const QString kSampleName = QStringLiteral("Server.tavroscript");
    bool IsListening() const;
    // Whether it listens open to other computers (local or any network).
    bool ListensRemote() const;
    // The scope it listens with; Loopback while stopped.
    Scope ListenScope() const { return IsListening() ? scope_ : Scope::Loopback; }
    // The address listened on; the loopback address while stopped.
    QString LocalAddress() const;
    // The port listened on; 0 while stopped.
    int Port() const;
    // Forgets the compiled server scripts and the cache and restarts the log clock.
    void Clear();
    // Resets the peak and reports the connections in use to the partner.
    void SetInUse();
    int InUse() const;
    int Peak() const { return mMaxInUse; }
    // The reason the last listen failed; "" after a good one.
    QString ErrorText() const { return error_; }
    NimbrelContext& Context() { return *itsNBContext; }
    const fw::Ref<fw::Dictionary>& Cache() const { return mCache; }

    // --- what the connections call ---------------------------------------------------
    // Whether the scope lets this client in.
    bool Admits(const QHostAddress& peer) const;
    // The other names of this computer that the user listed, which a
    // request may name as its host beside the computer's own.
    void SetHostNames(const QStringList& names);
    // This computer's names and addresses as a request's host (looked at
    // again when a request names another host and they are a second old:
    // an address the computer was given meanwhile counts).
    const ServerU::OwnNames& OwnNames(const std::optional<QString>& host);
    void SocketConnected(qint64 number, const QHostAddress& remote);
    void SocketDataReceived(qint64 number, const QByteArray& label, const QByteArray& data);
    // `head` is the request's head, whose target the log line names.
    void SocketSendComplete(qint64 number, qint64 bytes, const QByteArray& head);
    void SocketError(qint64 number, int code, const QString& text);
    // Serves the connection's request now, or queues it while a script runs.
    void ServiceRequest(cHTTPSocket* connection);
    QString GetAddressAndPort() const;
    bool TestFlags(int bit) const { return (GetFlags() & bit) > 0; }
    int GetFlags() const;
    // The log pane's text, as a web script may have it (the manager refuses).
    QString GetLog() const;
    QString GetEmail() const;
    // One log entry, with the elapsed-time stamp when `stamp`.
    void Log(const QString& text, bool stamp);
    // Whether log entries go anywhere: a server made without a log stream
    // drops them, so a caller need not compose one.
    bool Logs() const { return bool(itsLog); }
    // The connection has closed; it goes from the open ones.
    void SocketClosed(cHTTPSocket* connection);
    // Whether a connection turned away, its 503 sent, may wait for its
    // client to close (it then counts among those leaving until it closes).
    bool LetLinger(cHTTPSocket* connection);

private:
    void ServerSend(const QString& entry);
    void SendInUse(bool connected);
    void ZeroTime() { time_.restart(); }
    void accept();
    void take(QTcpSocket* socket);
    // Whether a new connection from an admitted peer may open; otherwise
    // it has been refused.
    bool makeRoom(cHTTPSocket* connection);
    void serve(cHTTPSocket* connection);
    // The server goes: every request read is answered, and each reply goes
    // out before its socket closes, within kEndingTime.
    void answerBeforeEnding();

    InteractInterface* itsInteract;
    fw::Ref<OStream> itsLog;
    QTcpServer* server_;
    std::unique_ptr<NimbrelContext> itsNBContext;
    fw::Ref<fw::Dictionary> mCache;
    QElapsedTimer time_;
    QString error_;
    Scope scope_ = Scope::Loopback;
    qint64 nSockets = 0;
    // Waiting connections, the newest at the front.
    QList<QPointer<cHTTPSocket>> mDefer;
    QList<QPointer<cHTTPSocket>> open_;
    // Those turned away that wait for their clients to close.
    QList<QPointer<cHTTPSocket>> leaving_;
    bool mScriptActive = false;
    // Set while the server ends: the partner hears of no more connections.
    bool ending_ = false;
    // Connections taken in this turn of the event loop.
    int takenInTurn_ = 0;
    int mMaxInUse = 0;
    QStringList hostNames_;
    ServerU::OwnNames own_;
    QElapsedTimer ownAge_;
    // GetAddressAndPort's text while it listens on loopback, and its port.
    mutable QString loopbackAddressAndPort_;
    mutable int loopbackPort_ = -1;
};

} // namespace tv
