#pragma once
// Loopback ports for tests that run beside other tests (make test runs many
// programs at once, each with servers of its own).
//
// A port probed as free may be taken by another test before anyone listens
// on it, so a server is started through onAFreePort, which tries another
// port when its listen was refused:
//
//   const int port = tvtest::onAFreePort([&](int port) {
//       server.OnOff(port);
//       return server.IsListening();
//   });
//   ASSERT_NE(port, 0);
//
// A port where nothing may listen is held by a ClosedPort for as long as the
// test needs it.
#include <functional>

#include <QHostAddress>
#include <QtGlobal>
#include <QTcpServer>
#include <QTcpSocket>

namespace tvtest {

namespace detail {

// A loopback port that nobody listened on a moment ago; 0 when none was
// had. Only a probe: whoever listens on it later goes through onAFreePort.
inline int probedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace detail

// Hands `listens` loopback ports that were free a moment ago, one after the
// other, until it says it listened on the one it was given (another test
// may have taken a port between the probe and the listen); the port it
// listened on, or 0 after a bounded number of refusals.
// Where TAVRO_TEST_FIRST_PORT_TAKEN is set, the first port it hands out is
// held by a listener of its own meanwhile, as a neighbour would take it: the
// tests run so show that they stand it.
inline int onAFreePort(const std::function<bool(int port)>& listens) {
    const bool firstTaken = qEnvironmentVariableIsSet("TAVRO_TEST_FIRST_PORT_TAKEN");
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int port = detail::probedPort();
        if (port == 0)
            continue;
        QTcpServer neighbour;
        if (attempt == 0 && firstTaken && !neighbour.listen(QHostAddress::LocalHost, quint16(port)))
            continue;
        if (listens(port))
            return port;
    }
    return 0;
}

// A loopback port where nothing listens, held while the object lives: a
// socket is bound to it and never listens, without sharing its address, so
// a connection there is refused and no other test can listen there
// meanwhile.
class ClosedPort {
public:
    ClosedPort() { bound_ = holder_.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    // 0 when no port could be held.
    quint16 port() const { return bound_ ? holder_.localPort() : 0; }

private:
    QTcpSocket holder_;
    bool bound_ = false;
};

} // namespace tvtest
