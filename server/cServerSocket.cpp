// The web grid server: listening with its scope, the connections, the queue
// of requests and the log.
#include "server/cServerSocket.h"

#include <QDeadlineTimer>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>

#include "framework/core/Exceptions.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/OwnerOnlyFiles.h"
#include "framework/core/Text.h"
#include "server/NimbrelContext.h"
#include "server/cHTTPSocket.h"
#include "util/OStream.h"
#include "util/GeneralU.h"
#include "util/InteractInterface.h"
#include "util/ServerU.h"
#include "util/Settings.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Clears the busy flag however the service ends.
struct ActiveGuard {
    bool& flag;
    explicit ActiveGuard(bool& f) : flag(f) { flag = true; }
    ~ActiveGuard() { flag = false; }
};

} // namespace

cServerSocket::Timeouts& cServerSocket::Times() {
    static Timeouts times;
    return times;
}

cServerSocket::Scope cServerSocket::ScopeOf(int flags) {
    if (!(flags & kRemoteBit))
        return Scope::Loopback;
    return (flags & kAnyoneBit) ? Scope::AnyNetwork : Scope::LocalNetwork;
}

cServerSocket::SavedSettings cServerSocket::ReadSettings(const QString& record) {
    const fw::Fields fields(record, QStringLiteral("\t"));
    SavedSettings saved;
    saved.word = fw::toInt32(fw::val(fields.view(2)));
    saved.port = fw::toInt32(fw::val(fields.view(3)));
    saved.address = fields.view(4).toString();
    saved.names = fields.view(5).toString();
    saved.agreed = fw::toInt32(fw::val(fields.view(6))) & kScopeBits;
    return saved;
}

cServerSocket::cServerSocket(InteractInterface* partner, const fw::Ref<OStream>& log)
    : itsInteract(partner), itsLog(log), server_(new QTcpServer) {
    // Init: the one context and the cache, kept for the server's life.
    itsNBContext = std::make_unique<NimbrelContext>();
    mCache = fw::Dictionary::create();
    time_.start();
    // The listener stops taking connections from the system once this many
    // wait for accept() (and takes them again as they are taken).
    server_->setMaxPendingConnections(kMaxConnections);
    // The system's queue of connections not yet accepted. Sockets that
    // connect again the moment they are dropped keep a short one full; it
    // then drops the handshakes and requests of newcomers, which come again
    // only a second or more later, or are accepted with their request still
    // on its way and dropped as idle before it comes. Long enough for such
    // a crowd, every newcomer's request is waiting when it is accepted, and
    // the reading before a drop finds it (ServerLoadTest, two hundred slow
    // sockets beside a good client).
    server_->setListenBacklogSize(kListenBacklog);
    QObject::connect(server_, &QTcpServer::newConnection, server_, [this] { accept(); });
}

cServerSocket::~cServerSocket() {
    server_->close();
    answerBeforeEnding();
    // The connections are the listener's children and go with it, telling nobody.
    mDefer.clear();
    open_.clear();
    leaving_.clear();
    delete server_;
    itsNBContext->Empty();
}

// --- settings ----------------------------------------------------------------------------------------

int cServerSocket::GetFlags() const {
    if (!itsInteract)
        return 0;
    return itsInteract->iGet({fw::Variant(QStringLiteral("Flags"))}).toInt32();
}

QString cServerSocket::GetLog() const {
    if (!itsInteract)
        return QString();
    return itsInteract->iGet({fw::Variant(QStringLiteral("Log"))}, InteractCaller::WebRequest).toString();
}

QString cServerSocket::GetEmail() const {
    if (!itsInteract)
        return QString();
    return itsInteract->iGet({fw::Variant(QStringLiteral("Email"))}).toString();
}

// --- the log ----------------------------------------------------------------------------------------

void cServerSocket::Log(const QString& text, bool stamp) {
    if (!Logs())
        return;
    if (!stamp) {
        ServerSend(text);
        return;
    }
    const QString seconds = QString::number(double(time_.nsecsElapsed()) / 1e9, 'f', 3);
    ServerSend(text + QStringLiteral(" [") + seconds.rightJustified(5, QLatin1Char(' ')) + QLatin1Char(']'));
}

void cServerSocket::ServerSend(const QString& entry) {
    if (!itsLog)
        return;
    QString text = entry;
    text.replace(QLatin1Char('\t'), QStringLiteral("  "));
    itsLog->Flushln(text, true);
    itsLog->Truncate(20000, 5000, true);
}

// --- listening ------------------------------------------------------------------------------------

void cServerSocket::OnOff(int port) {
    if (port == -1) {
        server_->close();
        Log(QStringLiteral("Stopped Listening"), true);
        return;
    }
    nSockets = 0;
    server_->close();
    const Scope scope = ScopeOf(GetFlags());
    const QHostAddress address =
        scope == Scope::Loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any);
    if (!IsPort(port) || !server_->listen(address, quint16(port))) {
        error_ = IsPort(port) ? server_->errorString() : QStringLiteral("Port %1 is not a port number").arg(port);
        Log(QStringLiteral("Cannot listen on port %1: %2").arg(port).arg(error_), true);
        return;
    }
    error_.clear();
    scope_ = scope;
    // Listening anew, the address it gives its pages may be another.
    ownAge_.invalidate();
    ZeroTime();
    Log(QStringLiteral("Listening on ") + GetAddressAndPort(), true);
    if (scope == Scope::LocalNetwork)
        Log(QStringLiteral("Open to the local network"), true);
    else if (scope == Scope::AnyNetwork)
        Log(QStringLiteral("Open to any network"), true);
    LogSetupNeeds();
}

fw::FolderItem cServerSocket::SampleScript() {
    // Installed, the program's files are <prefix>/share/tavro and the sample
    // is in <prefix>/share/doc/tavro; run from a checkout they are its
    // resources/ and the sample is in its docs/server/.
    const fw::FolderItem resources = AppSettings().FResources;
    if (resources.isNull())
        return {};
    const fw::FolderItem above = resources.parent();
    for (const fw::FolderItem& sample :
         {above.child(QStringLiteral("doc")).child(QStringLiteral("tavro")).child(kSampleName),
          above.child(QStringLiteral("docs")).child(QStringLiteral("server")).child(kSampleName)})
        if (sample.exists() && !sample.isFolder())
            return sample;
    return {};
}

void cServerSocket::LogSetupNeeds() {
    if (!itsNBContext->HasServerScript()) {
        const fw::FolderItem scripts = AppSettings().FDoc.isNull() ? fw::FolderItem()
                                                                   : AppSettings().FDoc.child(QStringLiteral("ServerScripts"));
        const fw::FolderItem sample = SampleScript();
        Log(QStringLiteral("Requests get an error page until ServerScripts/Server.tavroscript exists") +
                (scripts.isNull() ? QString() : QStringLiteral(" (in ") + scripts.nativePath() + QLatin1Char(')')) +
                QStringLiteral(". A sample server script to copy there: ") +
                (sample.isNull() ? QStringLiteral("docs/server/Server.tavroscript in Tavro's sources")
                                 : sample.nativePath()) +
                QStringLiteral("; the README's \"Serving grids on the web\" tells the steps."),
            true);
    }
    if (ServerU::ScriptLibraryFile().isNull())
        Log(ServerU::ScriptLibraryMissing(), true);
}

bool cServerSocket::IsListening() const { return server_->isListening(); }

bool cServerSocket::ListensRemote() const { return ListenScope() != Scope::Loopback; }

QString cServerSocket::LocalAddress() const {
    if (ListensRemote()) {
        // Open to the network: the machine's own address, as a browser elsewhere reaches it.
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol)
                return a.toString();
    }
    static const QString loopback = QHostAddress(QHostAddress::LocalHost).toString();
    return loopback;
}

int cServerSocket::Port() const { return server_->isListening() ? server_->serverPort() : 0; }

QString cServerSocket::GetAddressAndPort() const {
    const int port = Port();
    if (ListensRemote())
        return LocalAddress() + QLatin1Char(':') + QString::number(port);
    // On loopback the text changes only with the port; every request asks for it.
    if (loopbackPort_ != port || loopbackAddressAndPort_.isEmpty()) {
        loopbackPort_ = port;
        loopbackAddressAndPort_ = LocalAddress() + QLatin1Char(':') + QString::number(port);
    }
    return loopbackAddressAndPort_;
}

bool cServerSocket::Admits(const QHostAddress& peer) const {
    switch (ListenScope()) {
    case Scope::AnyNetwork:
        return !peer.isNull();
    case Scope::LocalNetwork:
        return ServerU::onSameNetwork(peer, gLocalNetworks ? gLocalNetworks() : ServerU::LocalNetworks());
    case Scope::Loopback:
        break;
    }
    return peer.isLoopback();
}

void cServerSocket::SetHostNames(const QStringList& names) {
    hostNames_ = names;
    ownAge_.invalidate();
}

const ServerU::OwnNames& cServerSocket::OwnNames(const std::optional<QString>& host) {
    if (!ownAge_.isValid() || (host && !ServerU::IsOwnHost(*host, own_) && ownAge_.hasExpired(1000))) {
        QList<QNetworkAddressEntry> entries = gLocalNetworks ? gLocalNetworks() : ServerU::LocalNetworks();
        // The address the server gives its pages (the grid page's base) is its own whatever the interfaces say.
        QNetworkAddressEntry given;
        given.setIp(QHostAddress(LocalAddress()));
        entries.append(given);
        own_ = ServerU::ThisComputer(hostNames_, entries);
        ownAge_.start();
    }
    return own_;
}

void cServerSocket::Clear() {
    itsNBContext->ClearScripts();
    mCache->clear();
    ZeroTime();
}

// --- connections ---------------------------------------------------------------------------------------

int cServerSocket::InUse() const {
    int n = 0;
    for (const QPointer<cHTTPSocket>& c : open_)
        if (c)
            ++n;
    return n;
}

void cServerSocket::accept() {
    // The listener accepts for as long as connections keep arriving, and
    // clients that reconnect the moment they are answered keep them
    // arriving: taken all at once, the newcomers were refused while the
    // open connections' requests (and their clients' closes) waited unread
    // behind them, and the refused ones' objects waited to be freed. A turn
    // of the loop takes at most kMaxConnections; the rest wait in the
    // listener, which stops accepting once as many wait, for the next turn.
    while (takenInTurn_ < kMaxConnections) {
        QTcpSocket* socket = server_->nextPendingConnection();
        if (!socket)
            return;
        if (takenInTurn_++ == 0)
            QMetaObject::invokeMethod(
                server_,
                [this] {
                    takenInTurn_ = 0;
                    accept();
                },
                Qt::QueuedConnection);
        take(socket);
    }
}

void cServerSocket::take(QTcpSocket* socket) {
    open_.removeAll(nullptr);
    auto* connection = new cHTTPSocket(this, socket, ++nSockets);
    connection->setParent(server_);
    // A peer outside the scope is closed without a word whether or not the
    // server is full; only those it would answer hear that it is.
    if (Admits(connection->PeerAddress()) && !makeRoom(connection))
        return;
    open_.append(connection);
    connection->Event_Connected();
}

bool cServerSocket::makeRoom(cHTTPSocket* connection) {
    const QHostAddress& peer = connection->PeerAddress();
    // The machine's own clients all come from its loopback address, so the
    // share of one peer is for other machines.
    if (!peer.isLoopback()) {
        int fromPeer = 0;
        for (const QPointer<cHTTPSocket>& c : open_)
            if (c && c->PeerAddress() == peer)
                ++fromPeer;
        if (fromPeer >= kMaxPerPeer) {
            Log(QStringLiteral("Socket %1 Refused: %2 connections are open from %3")
                    .arg(connection->ID())
                    .arg(fromPeer)
                    .arg(peer.toString()),
                true);
            connection->TurnAway();
            return false;
        }
    }
    if (InUse() < kMaxConnections)
        return true;
    // Full as far as the loop has seen; but a client that reconnects as
    // soon as it is answered may have closed one of them a moment ago, and
    // the request of another may have come unread: read, it is served now,
    // so that a connection whose whole request waits is never the one
    // dropped below.
    const QList<QPointer<cHTTPSocket>> open = open_;
    for (const QPointer<cHTTPSocket>& c : open)
        if (c && c->AwaitsRequest())
            c->CatchUp();
    if (InUse() < kMaxConnections)
        return true;
    // Still full: the connection open longest that has still not sent its
    // request makes room (what its client had sent is in by now), so that
    // slow and idle sockets cannot hold the server; with none, the newcomer
    // is refused.
    cHTTPSocket* idle = nullptr;
    for (const QPointer<cHTTPSocket>& c : open_)   // in the order they were taken
        if (c && c->AwaitsRequest()) {
            idle = c;
            break;
        }
    if (!idle) {
        Log(QStringLiteral("Socket %1 Refused: %2 connections are open").arg(connection->ID()).arg(kMaxConnections), true);
        connection->TurnAway();
        return false;
    }
    Log(QStringLiteral("Socket %1 Dropped for socket %2: %3 connections are open and it has not sent its request")
            .arg(idle->ID())
            .arg(connection->ID())
            .arg(kMaxConnections),
        true);
    // Answered, it no longer counts among the open ones, whether it closes
    // at once or waits for its client to close.
    idle->TurnAway();
    open_.removeAll(QPointer<cHTTPSocket>(idle));
    return true;
}

bool cServerSocket::LetLinger(cHTTPSocket* connection) {
    leaving_.removeAll(nullptr);
    if (leaving_.size() >= kMaxLeaving)
        return false;
    leaving_.append(connection);
    return true;
}

void cServerSocket::SocketClosed(cHTTPSocket* connection) {
    const bool counted = open_.contains(connection);
    open_.removeAll(connection);
    if (counted)
        SendInUse(true);
}

void cServerSocket::SendInUse(bool connected) {
    (void)connected;   // the closed connection has left the count already
    if (ending_)
        return;   // the partner may be going too
    const int n = InUse();
    mMaxInUse = std::max(mMaxInUse, n);
    if (itsInteract)
        itsInteract->iSet({fw::Variant(QStringLiteral("InUse")), fw::Variant(n), fw::Variant(mMaxInUse)});
}

void cServerSocket::SetInUse() {
    mMaxInUse = 0;
    SendInUse(true);
}

void cServerSocket::SocketConnected(qint64 number, const QHostAddress& remote) {
    if (TestFlags(kLogBasic))
        Log(QStringLiteral("Socket %1 Connected to %2").arg(number).arg(remote.toString()), true);
    SendInUse(true);
}

void cServerSocket::SocketDataReceived(qint64 number, const QByteArray& label, const QByteArray& data) {
    const int flags = GetFlags();
    if (flags & kLogBasic)
        Log(QStringLiteral("Socket %1 Received %2").arg(number).arg(data.size()), true);
    if (flags & kLogRequest)
        Log(QString::fromLatin1(label) + QString::fromLatin1(data) + GeneralU::gEOL +
                QStringLiteral("-------------------------------------------------"),
            false);
}

void cServerSocket::SocketSendComplete(qint64 number, qint64 bytes, const QByteArray& head) {
    if (!TestFlags(kLogBasic))
        return;
    const QString path = head.isEmpty() ? QString() : QString::fromLatin1(head).split(QLatin1Char(' ')).value(1);
    Log(QStringLiteral("Socket %1 Sent %2 (%3)").arg(number).arg(bytes).arg(path), true);
}

void cServerSocket::SocketError(qint64 number, int code, const QString& text) {
    Log(QStringLiteral("Socket %1 Error %2: %3").arg(number).arg(code).arg(text), true);
}

// --- serving -------------------------------------------------------------------------------------------

void cServerSocket::ServiceRequest(cHTTPSocket* connection) {
    if (mScriptActive) {
        mDefer.prepend(connection);
        return;
    }
    ActiveGuard active(mScriptActive);
    QPointer<cHTTPSocket> next = connection;
    while (true) {
        if (next)
            serve(next);
        if (mDefer.isEmpty())
            break;
        next = mDefer.takeLast();
    }
}

void cServerSocket::answerBeforeEnding() {
    ending_ = true;
    const QDeadlineTimer until(kEndingTime);
    const QList<QPointer<cHTTPSocket>> open = open_;
    // Begun for all before any waits for its client: the replies go out together.
    for (const QPointer<cHTTPSocket>& c : open)
        if (c)
            c->BeginEnding(until);
    // Requests that waited their turn behind a script (a script that runs
    // now has them served once it ends, and cannot end while this runs).
    if (!mScriptActive)
        ServiceRequest(nullptr);
    for (const QPointer<cHTTPSocket>& c : open)
        if (c)
            c->BeginEnding(until);
    for (const QPointer<cHTTPSocket>& c : open)
        if (c)
            c->EndEnding(until);
}

void cServerSocket::serve(cHTTPSocket* connection) {
    QPointer<cHTTPSocket> c = connection;
    // The files the grid page loads are the program's own, whatever the
    // server script would say.
    const HttpRequest& request = c->Request();
    const bool reads = fw::sameText(request.Method(), QStringLiteral("GET")) ||
                       fw::sameText(request.Method(), QStringLiteral("HEAD"));
    if (const std::optional<ServerU::PageFile> page = reads ? ServerU::OwnPageFile(request.Target()) : std::nullopt) {
        c->SendPage(page->status, page->type, page->body, fw::sameText(request.Method(), QStringLiteral("HEAD")));
        return;
    }
    try {
        // Without a body (every GET) the form is empty whichever its kind.
        const QByteArray& body = c->PostData();
        const QString boundary = body.isEmpty() ? QString() : ServerU::MultipartBoundary(c->GetRequest());
        const fw::Ref<fw::Dictionary> form =
            body.isEmpty()        ? fw::Dictionary::create()
            : boundary.isEmpty() ? ServerU::PostURLEncToDict(body, GeneralU::gDEL)
                                 : ServerU::PostMultipartToDict(body, GeneralU::gDEL, boundary);
        itsNBContext->NBCSetup(c, form, mCache, GetAddressAndPort());
        // However the run ends, the context lets go of the request.
        struct Unbind {
            NimbrelContext& context;
            ~Unbind() { context.NBCSetup(nullptr, nullptr, nullptr, QString()); }
        } unbind{*itsNBContext};
        // What the script keeps (the grids participants post, their marks)
        // is the user's alone, as the server's folders are.
        const fw::OwnerOnlyFiles privately;
        itsNBContext->ScriptStart(QStringLiteral("/Server/Request"), {c ? c->GetRequest() : QString()});
        if (TestFlags(kLogData))
            Log(StringU::DictToString(form, GeneralU::gEOL), false);
    } catch (const fw::RuntimeException& e) {
        Log(QStringLiteral("Socket %1 Serving failed: %2").arg(c ? c->ID() : 0).arg(e.message()), true);
        if (c)
            c->SendStatus(500);
    } catch (const std::exception& e) {
        Log(QStringLiteral("Socket %1 Serving failed: %2").arg(c ? c->ID() : 0).arg(QString::fromUtf8(e.what())), true);
        if (c)
            c->SendStatus(500);
    }
    if (c)
        c->Send(c->Reply());
}

} // namespace tv
