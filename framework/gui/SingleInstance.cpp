#include "framework/gui/SingleInstance.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include "framework/core/Encoding.h"
#include "framework/gui/Application.h"

namespace fw {

namespace {

const QByteArray kMagic = QByteArrayLiteral("OPEN FILES 1\n");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");
// Connections served at once; more are closed at once. Each holds at most
// kMaxMessage bytes.
constexpr int kMaxConnections = 16;

bool lstatOf(const QString& path, struct stat& st) {
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && ::lstat(native.constData(), &st) == 0;
}

// The user's runtime folder when it is theirs alone, else a folder of their
// own in the temporary folder, made when missing; empty when neither is safe.
QString privateFolder(const QString& name, uint user) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && SingleInstance::isPrivateFolder(runtime, user))
        return runtime;
    const QString own = QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(user);
    ::mkdir(QFile::encodeName(own).constData(), 0700);   // an existing one is checked below
    return SingleInstance::isPrivateFolder(own, user) ? own : QString();
}

// The socket this program listens at, removed by an end through exit()
// (the display's loss: Qt's plugin ends the program so) or quick_exit()
// (the end without questions, which leaves its windows to the process's
// exit), neither of which leaves main's scope and so takes the server
// down. Plain values, which no
// destructor at the exit takes away first; only the socket made here goes,
// not one that another program put in its place.
char gListeningAt[4096] = {};
dev_t gListeningDevice = 0;
ino_t gListeningInode = 0;

void removeListeningSocket() {
    struct stat st {};
    if (gListeningAt[0] && ::lstat(gListeningAt, &st) == 0 && st.st_dev == gListeningDevice
        && st.st_ino == gListeningInode)
        ::unlink(gListeningAt);
    gListeningAt[0] = 0;
}

// How long a start waits at a time before it asks whether to give up.
constexpr int kWaitSlice = 50;

enum class Waited { Done, TimedOut, GivenUp };

// Calls wait(ms), with slices of at most kWaitSlice ms, until it says it is
// done, `timeout` ms have passed, or giveUp (when set) says to stop. A wait
// that cannot come to anything any more (a connection that broke) says it
// is done too, and its caller looks at why.
Waited waitInSlices(int timeout, const std::function<bool()>& giveUp, const std::function<bool(int)>& wait) {
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        if (giveUp && giveUp())
            return Waited::GivenUp;
        if (wait(int(std::min<qint64>(deadline.remainingTime(), kWaitSlice))))
            return Waited::Done;
        if (deadline.hasExpired())
            return Waited::TimedOut;
    }
}

void removeAtExit(const QString& path) {
    static const bool registered =
        std::atexit(removeListeningSocket) == 0 && std::at_quick_exit(removeListeningSocket) == 0;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (!registered || native.size() >= qsizetype(sizeof gListeningAt) || !lstatOf(path, st))
        return;
    std::memcpy(gListeningAt, native.constData(), size_t(native.size()) + 1);
    gListeningDevice = st.st_dev;
    gListeningInode = st.st_ino;
}

// Whether the other end of the connection has closed it, all it sent read.
bool senderHasGone(qintptr descriptor) {
    char byte = 0;
    return descriptor >= 0 && ::recv(int(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : SingleInstance(name, privateFolder(name, ::geteuid()), ::geteuid(), parent) {}

SingleInstance::SingleInstance(const QString& name, const QString& folder, uint user, QObject* parent)
    : QObject(parent), user_(user) {
    if (folder.isEmpty() || !isPrivateFolder(folder, user))
        return;
    socket_ = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
    lock_ = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() {
    // The server's socket file goes with it (QLocalServer removes it).
    if (server_ && QFile::encodeName(socket_) == gListeningAt)
        gListeningAt[0] = 0;
    for (QLocalSocket* c : connections_.keys())
        c->abort();
}

SingleInstance::Outcome SingleInstance::start(const QStringList& paths, Receiver receiver) {
    if (socket_.isEmpty())
        return Outcome::Refused;
    // Held from the question to the listening, so that of two starts at the
    // same moment the second finds the first listening; long enough for a
    // start that waits on a busy program's answer and on its message's
    // writing (twice the time-out) to be waited for.
    QLockFile lock(lock_);
    lock.setStaleLockTime(timeout_ * 4);
    switch (waitInSlices(timeout_ * 3, giveUp_, [&](int ms) { return lock.tryLock(ms); })) {
    case Waited::Done:
        break;
    case Waited::TimedOut:
        return Outcome::Refused;
    case Waited::GivenUp:
        return Outcome::GivenUp;
    }
    const Outcome asked = handOver(paths);
    if (asked != Outcome::Listening)
        return asked;
    return listen(std::move(receiver)) ? Outcome::Listening : Outcome::Refused;
}

SingleInstance::Outcome SingleInstance::handOver(const QStringList& paths) {
    if (socket_.isEmpty())
        return Outcome::Refused;
    struct stat st {};
    if (!lstatOf(socket_, st))
        return Outcome::Listening;   // nothing there: nobody runs
    if (!isUsersSocket(socket_, user_))
        return Outcome::Refused;
    const QByteArray message = encode(paths);
    if (message.isEmpty())
        return Outcome::Refused;     // too much to hand over: this start opens them itself
    QLocalSocket socket;
    const auto connected = [&] { return socket.state() == QLocalSocket::ConnectedState; };
    socket.connectToServer(socket_);
    if (waitInSlices(timeout_, giveUp_, [&](int ms) {
            return socket.waitForConnected(ms) || socket.state() == QLocalSocket::UnconnectedState;
        }) == Waited::GivenUp)
        return Outcome::GivenUp;
    if (!connected())
        return Outcome::Listening;   // a socket left by a program that ended
    if (!peerIsUser(socket.socketDescriptor(), user_))
        return Outcome::Refused;
    socket.write(message);
    QByteArray answer;
    while (answer.size() < kAnswer.size()) {
        if (socket.bytesAvailable() == 0) {
            const Waited waited = waitInSlices(timeout_, giveUp_, [&](int ms) {
                return socket.waitForReadyRead(ms) || !connected();
            });
            if (waited == Waited::GivenUp)
                return Outcome::GivenUp;
            if (socket.bytesAvailable() == 0)
                break;
        }
        answer += socket.read(kAnswer.size() - answer.size());
    }
    if (answer == kAnswer)
        return Outcome::HandedOver;
    // A program that runs but does not answer (held by a disk that does not
    // answer, by work that lets no event in) is left alone: this start takes
    // its message back by closing the connection, and the running one, once
    // free, finds its sender gone and opens nothing of it.
    socket.abort();
    return Outcome::Unanswered;
}

bool SingleInstance::listen(Receiver receiver) {
    if (socket_.isEmpty() || server_)
        return false;
    struct stat st {};
    if (lstatOf(socket_, st)) {
        if (!isUsersSocket(socket_, user_))
            return false;
        QLocalServer::removeServer(socket_);
    }
    receiver_ = std::move(receiver);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(kMaxConnections);
    if (!server_->listen(socket_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    removeAtExit(socket_);
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* c = server_->nextPendingConnection()) {
        if (connections_.size() >= kMaxConnections || !peerIsUser(c->socketDescriptor(), user_)) {
            c->abort();
            c->deleteLater();
            continue;
        }
        connections_.insert(c, QByteArray());
        connect(c, &QLocalSocket::readyRead, this, [this, c] { take(c); });
        connect(c, &QLocalSocket::disconnected, this, [this, c] { drop(c); });
        fw::callLater(timeout_, c, [this, c] { drop(c); });
        take(c);   // what came with the connection
    }
}

void SingleInstance::take(QLocalSocket* c) {
    auto it = connections_.find(c);
    if (it == connections_.end())
        return;
    QByteArray& buffer = it.value();
    buffer += c->read(kMaxMessage + 1 - buffer.size());
    if (buffer.size() > kMaxMessage) {
        drop(c);
        return;
    }
    // The message is read only once its end has come: "\n" at the start of
    // an entry, i.e. right after the magic line or after a NUL.
    const bool ended = buffer.endsWith('\n')
                       && (buffer.size() == kMagic.size() + 1 || buffer.endsWith(QByteArrayLiteral("\0\n")));
    if (!ended)
        return;
    QStringList paths;
    if (decode(buffer, paths) != Decoded::Complete) {
        drop(c);
        return;
    }
    // A start that waited in vain for this answer has gone and runs on its
    // own with these files: they are not opened here too.
    if (senderHasGone(c->socketDescriptor())) {
        drop(c);
        return;
    }
    c->write(kAnswer);
    c->flush();
    connections_.remove(c);
    c->disconnectFromServer();
    c->deleteLater();
    // From the event loop, so that a receiver that opens windows (and may
    // wait for the user) does not hold up this connection's end.
    if (receiver_)
        QTimer::singleShot(0, this, [this, paths] { receiver_(paths); });
}

void SingleInstance::drop(QLocalSocket* c) {
    if (!connections_.remove(c))
        return;
    c->abort();
    c->deleteLater();
}

QByteArray SingleInstance::encode(const QStringList& paths) {
    if (paths.size() > kMaxPaths)
        return {};
    QByteArray message = kMagic;
    for (const QString& p : paths) {
        const QByteArray bytes = p.toUtf8();
        if (!bytes.startsWith('/') || bytes.contains('\0'))
            return {};
        message += bytes;
        message += '\0';
        if (message.size() >= kMaxMessage)
            return {};
    }
    message += '\n';
    return message;
}

SingleInstance::Decoded SingleInstance::decode(const QByteArray& bytes, QStringList& paths) {
    paths.clear();
    if (bytes.size() > kMaxMessage)
        return Decoded::Bad;
    if (bytes.size() < kMagic.size())
        return kMagic.startsWith(bytes) ? Decoded::Incomplete : Decoded::Bad;
    if (!bytes.startsWith(kMagic))
        return Decoded::Bad;
    qsizetype at = kMagic.size();
    for (;;) {
        if (at == bytes.size()) {
            paths.clear();
            return Decoded::Incomplete;
        }
        if (bytes[at] == '\n') {
            if (at + 1 != bytes.size()) {
                paths.clear();
                return Decoded::Bad;   // nothing may follow the end
            }
            return Decoded::Complete;
        }
        const qsizetype end = bytes.indexOf('\0', at);
        if (end < 0) {
            paths.clear();
            return Decoded::Incomplete;
        }
        const QByteArray entry = bytes.sliced(at, end - at);
        if (!entry.startsWith('/') || !isValidUtf8(entry) || paths.size() == kMaxPaths) {
            paths.clear();
            return Decoded::Bad;
        }
        paths.append(QString::fromUtf8(entry));
        at = end + 1;
    }
}

bool SingleInstance::isPrivateFolder(const QString& path, uint user) {
    struct stat st {};
    return lstatOf(path, st) && S_ISDIR(st.st_mode) && st.st_uid == user && (st.st_mode & 077) == 0;
}

bool SingleInstance::isUsersSocket(const QString& path, uint user) {
    struct stat st {};
    return lstatOf(path, st) && S_ISSOCK(st.st_mode) && st.st_uid == user;
}

bool SingleInstance::peerIsUser(qintptr descriptor, uint user) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (descriptor < 0
        || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == user;
}

} // namespace fw
