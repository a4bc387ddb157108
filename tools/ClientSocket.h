#pragma once
// A TCP client socket on the main loop that tells its owner of received
// bytes, of errors (in words) and of the loss of the connection through
// three events of its own. Bytes written before the connection has opened
// are kept and go out once it opens; a connection that fails drops them.
//
//   socket.ReportData.bind([](const QByteArray& bytes) { … });
//   socket.SetupSocket("127.0.0.1:8088");
//   socket.EnsureConnect();
//   socket.Write("(all-tboxes)\r\n");
#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include "framework/gui/Event.h"

namespace tv {

class ClientSocket {
public:
    ClientSocket();
    virtual ~ClientSocket() = default;
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Host and port from "host:port" (ReasonerUtilities::ParseAddress).
    void SetupSocket(const QString& address);
    // Starts connecting when not connected or connecting; does not wait.
    void EnsureConnect();
    void Write(const QByteArray& bytes);
    void Close();
    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    QString host() const { return host_; }
    quint16 port() const { return port_; }

    // The words for a socket error; empty for the loss of the connection.
    static QString ErrorText(QAbstractSocket::SocketError error, const QString& platformText);

    fw::Event<void()> ReportDisconnect;
    fw::Event<void(const QString&)> ReportError;
    fw::Event<void(const QByteArray&)> ReportData;

protected:
    virtual void Event_DataAvailable();
    virtual void Event_Error(QAbstractSocket::SocketError error);

    QTcpSocket socket_;
    QString host_;
    quint16 port_ = 0;

private:
    QByteArray pending_;
};

} // namespace tv
