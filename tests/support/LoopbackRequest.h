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
    ~LoopbackRequest() {
        if (thread_.joinable())
            thread_.join();
    }
    void start(int port) {
        thread_ = std::thread([this, port] {
            QTcpSocket client;
            client.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (!client.waitForConnected(10000))
                return;
            client.write("GET /nothing-here HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            client.flush();
            if (client.waitForReadyRead(10000) && client.readAll().startsWith("HTTP/1."))
                answered_ = true;
        });
    }
    bool started() const { return thread_.joinable(); }
    bool answered() const { return answered_.load(); }

private:
    std::thread thread_;
    std::atomic<bool> answered_{false};
};

} // namespace tvtest
