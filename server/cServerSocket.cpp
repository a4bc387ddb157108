// The least web grid server: listens, accepts and closes.
#include "server/cServerSocket.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>

#include "framework/core/Exceptions.h"
#include "text/OStream.h"
#include "util/InteractInterface.h"

namespace tv {

cServerSocket::cServerSocket(InteractInterface* partner, const fw::Ref<OStream>& log)
    : partner_(partner), log_(log), server_(new QTcpServer) {
    time_.start();
    QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            ++inUse_;
            peak_ = std::max(peak_, inUse_);
            sendInUse();
            socket->close();
            socket->deleteLater();
            --inUse_;
            sendInUse();
        }
    });
}

cServerSocket::~cServerSocket() { delete server_; }

int cServerSocket::flags() const {
    if (!partner_)
        return 0;
    return partner_->iGet({fw::Variant(QStringLiteral("Flags"))}).toInt32();
}

void cServerSocket::log(const QString& line) {
    if (!log_)
        return;
    log_->Writeln(line + QStringLiteral(" [%1]").arg(time_.elapsed() / 1000.0, 0, 'f', 3));
    log_->Flush();
}

void cServerSocket::sendInUse() {
    if (partner_)
        partner_->iSet({fw::Variant(QStringLiteral("InUse")), fw::Variant(inUse_), fw::Variant(peak_)});
}

void cServerSocket::OnOff(int port) {
    if (port == -1) {
        server_->close();
        log(QStringLiteral("Stopped Listening"));
        return;
    }
    inUse_ = 0;
    server_->close();
    server_->setMaxPendingConnections(20);
    const QHostAddress address = (flags() & kRemoteBit) ? QHostAddress(QHostAddress::Any)
                                                          : QHostAddress(QHostAddress::LocalHost);
    if (!IsPort(port) || !server_->listen(address, static_cast<quint16>(port))) {
        error_ = IsPort(port) ? server_->errorString() : QStringLiteral("Port %1 is not a port number").arg(port);
        log(QStringLiteral("Cannot listen on port %1: %2").arg(port).arg(error_));
        return;
    }
    error_.clear();
    time_.restart();
    log(QStringLiteral("Listening on ") + LocalAddress() + QLatin1Char(':') + QString::number(Port()));
}

bool cServerSocket::IsListening() const { return server_->isListening(); }

bool cServerSocket::ListensRemote() const {
    return server_->isListening() && server_->serverAddress() == QHostAddress(QHostAddress::Any);
}

QString cServerSocket::LocalAddress() const {
    if (server_->isListening() && server_->serverAddress() == QHostAddress(QHostAddress::Any)) {
        // Open to the network: the machine's own address, as a browser elsewhere reaches it.
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol)
                return a.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

int cServerSocket::Port() const { return server_->isListening() ? server_->serverPort() : 0; }

void cServerSocket::Clear() { time_.restart(); }

void cServerSocket::SetInUse() {
    // The peak starts again from the connections open now.
    peak_ = inUse_;
    sendInUse();
}

} // namespace tv
