#pragma once
// A request to the loopback port from a thread of its own, which the
// program's server can only answer from its main loop: a test sees through
// it whether the server was answered while long work ran.
//
//   tvtest::LoopbackRequest request;
//   request.start(port);   // while the work runs
//   ...
//   EXPECT_TRUE(request.answered());
#include <atomic>
#include <thread>

#include <QHostAddress>
#include <QTcpSocket>

namespace tvtest {

class LoopbackRequest {
public:
    // The request waits for its answer as long as it takes (a loaded machine,
    // a sanitizer's build), not for a time: it ends once answered, once the
    // server closes the connection, or once the test lets go of it.
    ~LoopbackRequest() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    void start(int port) {
        thread_ = std::thread([this, port] {
            QTcpSocket client;
            client.connectToHost(QHostAddress::LocalHost, quint16(port));
            while (!stop_ && client.state() != QAbstractSocket::ConnectedState)
                if (!client.waitForConnected(kLook) && client.state() == QAbstractSocket::UnconnectedState)
                    return;
            if (stop_)
                return;
            client.write("GET /nothing-here HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            client.flush();
            QByteArray reply;
            while (!stop_) {
                if (client.waitForReadyRead(kLook)) {
                    reply += client.readAll();
                    if (reply.size() >= 7) {
                        answered_ = reply.startsWith("HTTP/1.");
                        return;
                    }
                } else if (client.state() == QAbstractSocket::UnconnectedState) {
                    return;
                }
            }
        });
    }
    bool started() const { return thread_.joinable(); }
    bool answered() const { return answered_.load(); }

private:
    // How often the thread looks whether the test has let go, in milliseconds.
    static constexpr int kLook = 50;
    std::thread thread_;
    std::atomic<bool> answered_{false};
    std::atomic<bool> stop_{false};
};

} // namespace tvtest
