// The console's client socket and the one-request query socket.
#include <QDeadlineTimer>
#include <QCursor>
#include <QGuiApplication>

#include "tools/ClientSocket.h"
#include "tools/ReasonerSocket.h"
#include "tools/ReasonerUtilities.h"

namespace tv {

// --- the client socket ----------------------------------------------------------------

ClientSocket::ClientSocket() {
    // All three connections take socket_ as their context object, so they last as long as that
    // member does.
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] { Event_DataAvailable(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_,
                     [this](QAbstractSocket::SocketError e) { Event_Error(e); });
    // Bytes that Write() queued before the connection stood go out here in one piece. The exchange
    // empties pending_ as it hands them over, so a later connection does not send them again.
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] {
        if (!pending_.isEmpty())
            socket_.write(std::exchange(pending_, QByteArray()));
    });
}

// Stores the target only: a connection already open or being made keeps its old one, and the new
// one counts from the next connectToHost().
void ClientSocket::SetupSocket(const QString& address) {
    const ReasonerUtilities::Address a = ReasonerUtilities::ParseAddress(address);
    host_ = a.host;
    port_ = a.port;
}

// Returns before the connection stands; the outcome comes later through the connected or
// errorOccurred signal. While a connection is being looked up, made or closed the call does
// nothing.
void ClientSocket::EnsureConnect() {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        socket_.connectToHost(host_, port_);
}

// Does not start a connection itself. Bytes written before one stands are appended to pending_,
// which keeps them in the order of the calls.
void ClientSocket::Write(const QByteArray& bytes) {
    if (isConnected())
        socket_.write(bytes);
    else
        pending_ += bytes;
}

// abort() drops what the socket still had to send, and clearing pending_ keeps queued bytes from
// going out on the next connection.
void ClientSocket::Close() {
    pending_.clear();
    socket_.abort();
}

QString ClientSocket::ErrorText(QAbstractSocket::SocketError error, const QString& platformText) {
    switch (error) {
    // A close by the other side has no text, since Event_Error() reports it as a disconnect and
    // Query() sorts it out before asking for a text.
    case QAbstractSocket::RemoteHostClosedError:
        return QString();
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("address unresolvable");
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("address/port in use");
    case QAbstractSocket::OperationError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        return QStringLiteral("state invalid for operation");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("port not available");
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("driver problem");
    default:
        return platformText.isEmpty() ? QStringLiteral("socket error %1").arg(int(error)) : platformText;
    }
}

// With no ReportData bound the bytes stay in the socket's buffer. Query() relies on this: its
// waits raise readyRead too, and a bound handler would take the bytes before its own readAll().
void ClientSocket::Event_DataAvailable() {
    if (ReportData.isBound())
        ReportData(socket_.readAll());
}

void ClientSocket::Event_Error(QAbstractSocket::SocketError error) {
    // Bytes that waited for a connection that failed are dropped with the
    // failure the owner is told of: the next connection carries only what is
    // written for it.
    if (!isConnected())
        pending_.clear();
    if (error == QAbstractSocket::RemoteHostClosedError)
        ReportDisconnect();
    else
        ReportError(ErrorText(error, socket_.errorString()));
}

// --- one query ------------------------------------------------------------------------

namespace {

// The busy pointer while a query holds the window.
class BusyCursor {
public:
    // Without a QGuiApplication, as in a console program, there is no pointer to change. on_
    // records that, so the destructor restores only what was set; Qt stacks override cursors, and
    // the calls must pair.
    BusyCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (on_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool on_;
};

// The socket's waits read -1 as no limit, so a negative time must not reach them; 0 means do not
// wait.
int remaining(const QDeadlineTimer& deadline) { return int(std::max<qint64>(deadline.remainingTime(), 0)); }

} // namespace

// Blocks the caller until a reply line, a failure or the deadline. The one deadline covers
// connecting and reading together: 3 of 10 seconds spent on connecting leave 7 for the reply.
QString ReasonerSocket::Query(const QString& command, const QString& address, int timeoutSeconds) {
    // deadlineForTests is in milliseconds and wins when positive. The seconds are widened before
    // the multiplication, so a large value cannot overflow int.
    const QDeadlineTimer deadline(deadlineForTests > 0 ? qint64(deadlineForTests) : qint64(timeoutSeconds) * 1000);
    const BusyCursor busy;
    SetupSocket(address);
    socket_.connectToHost(host_, port_);
    // A refused, unresolvable or unreachable connection ends the wait at once.
    if (!socket_.waitForConnected(remaining(deadline))) {
        socket_.abort();
        return ReasonerUtilities::kConnectFailure;
    }
    // This only fills the write buffer; the bytes leave during the wait for the reply.
    socket_.write(ReasonerUtilities::FrameRequest(command));
    ReasonerUtilities::ReplyLine line;
    for (;;) {
        // Reading comes before the state check, so a reply that arrived together with the server's
        // close still counts.
        line.append(socket_.readAll());
        if (line.done())
            break;
        if (deadline.hasExpired() || socket_.state() != QAbstractSocket::ConnectedState) {
            socket_.abort();
            return ReasonerUtilities::kDataFailure;
        }
        if (!socket_.waitForReadyRead(remaining(deadline))) {
            const QAbstractSocket::SocketError error = socket_.error();
            // A failed wait can leave bytes in the buffer, and a complete line among them wins
            // over the error.
            line.append(socket_.readAll());
            if (line.done())
                break;
            // These three get no text of their own: the loop goes round, and an expired deadline
            // or a lost connection then gives kDataFailure. If neither holds, it waits again.
            if (error != QAbstractSocket::SocketTimeoutError && error != QAbstractSocket::RemoteHostClosedError
                && error != QAbstractSocket::UnknownSocketError) {
                const QString text = ErrorText(error, socket_.errorString());
                socket_.abort();
                return QStringLiteral("*** ") + text;
            }
        }
    }
    // The first line is the whole answer, so whatever else the server sends is dropped with the
    // connection.
    socket_.abort();
    return line.reply();
}

} // namespace tv
