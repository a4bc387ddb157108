#pragma once
// The web grid server as the manager window sees it: made with its partner
// (through which it reads the switch word and reports connections in use) and
// a log stream; turned on on a port and off with OnOff; asked whether it
// listens and on which address.
//
// This form accepts each connection and closes it at once; serving requests
// comes with the server itself. It listens on the loopback address unless
// the partner's switch word has the "Remote" bit (4096).
//
//   cServerSocket server(manager, stream);
//   server.OnOff(8080);   // "Listening on 127.0.0.1:8080 [0.000]"
//   server.OnOff(-1);     // "Stopped Listening [1.234]"
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "framework/core/Ref.h"

class QTcpServer;

namespace tv {

class InteractInterface;
class OStream;

class cServerSocket {
public:
    cServerSocket(InteractInterface* partner, const fw::Ref<OStream>& log);
    ~cServerSocket();
    cServerSocket(const cServerSocket&) = delete;
    cServerSocket& operator=(const cServerSocket&) = delete;

    static constexpr int kRemoteBit = 4096;

    // A number the server can listen on: 1 to 65535 (0 would let the system
    // pick one that nobody is told).
    static bool IsPort(int port) { return port >= 1 && port <= 65535; }
    // -1 stops listening (logged "Stopped Listening"); a port listens on it.
    // A refused listen, or a number that is not a port, writes the reason
    // into the log.
    void OnOff(int port);
    bool IsListening() const;
    // Whether it listens open to the network (the "Remote" switch was on
    // when it started), rather than on the loopback address alone.
    bool ListensRemote() const;
    // The address listened on; the loopback address while stopped.
    QString LocalAddress() const;
    // The port listened on; 0 while stopped.
    int Port() const;
    // Forgets cached scripts and restarts the time base.
    void Clear();
    // Resets the peak and reports the connections in use to the partner.
    void SetInUse();
    int InUse() const { return inUse_; }
    int Peak() const { return peak_; }
    // The reason the last listen failed; "" after a good one.
    QString ErrorText() const { return error_; }

private:
    void log(const QString& line);
    void sendInUse();
    int flags() const;

    InteractInterface* partner_;
    fw::Ref<OStream> log_;
    QTcpServer* server_;
    QElapsedTimer time_;
    QString error_;
    int inUse_ = 0;
    int peak_ = 0;
};

} // namespace tv
