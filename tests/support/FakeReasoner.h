#pragma once
// A stand-in for the reasoning server, on 127.0.0.1 on a thread of its own:
// it accepts one connection at a time, reads CR LF-ended request lines and
// sends, for each, the pieces its answer function gives (an empty list
// sends nothing). It serves at most `maxConnections` connections, leaves a
// connection that has been idle for `idleMs`, and stops after `lifetimeMs`
// or when destroyed. What each connection brought is kept as raw bytes.
//
//   tvtest::FakeReasoner server([](const QByteArray& line) { return QList<QByteArray>{"(T1 T2)\r\n"}; });
//   tv::ReasonerSocket().Query("all-tboxes", server.address(), 10);   // "(T1 T2)"
//   server.received();                                                // {"(all-tboxes)\r\n"}
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/LoopbackPorts.h"

namespace tvtest {

class FakeReasoner {
public:
    using Answer = std::function<QList<QByteArray>(const QByteArray& line)>;

    explicit FakeReasoner(Answer answer, int maxConnections = 40, int idleMs = 1500, int lifetimeMs = 30000)
        : answer_(std::move(answer)) {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        thread_ = std::thread([this, &ready, maxConnections, idleMs, lifetimeMs] {
            serve(ready, maxConnections, idleMs, lifetimeMs);
        });
        port_ = port.get();
    }
    ~FakeReasoner() {
        stop_ = true;
        thread_.join();
    }
    FakeReasoner(const FakeReasoner&) = delete;
    FakeReasoner& operator=(const FakeReasoner&) = delete;

    quint16 port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(port_); }
    // The bytes of each connection so far, in the order of the connections.
    QList<QByteArray> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The request lines of every connection, without their line ends.
    QList<QByteArray> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void serve(std::promise<quint16>& ready, int maxConnections, int idleMs, int lifetimeMs) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(server.serverPort());
        QElapsedTimer life;
        life.start();
        for (int served = 0; served < maxConnections && !stop_ && life.elapsed() < lifetimeMs;) {
            if (!server.waitForNewConnection(20))
                continue;
            ++served;
            QTcpSocket* socket = server.nextPendingConnection();
            {
                std::lock_guard lock(mutex_);
                received_.append(QByteArray());
            }
            QByteArray pending;
            QElapsedTimer idle;
            idle.start();
            while (!stop_ && idle.elapsed() < idleMs && life.elapsed() < lifetimeMs
                   && socket->state() == QAbstractSocket::ConnectedState) {
                if (!socket->waitForReadyRead(20))
                    continue;
                idle.restart();
                const QByteArray bytes = socket->readAll();
                pending += bytes;
                {
                    std::lock_guard lock(mutex_);
                    received_.last() += bytes;
                }
                for (qsizetype end; (end = pending.indexOf("\r\n")) >= 0;) {
                    const QByteArray line = pending.left(end);
                    pending.remove(0, end + 2);
                    {
                        std::lock_guard lock(mutex_);
                        lines_.append(line);
                    }
                    for (const QByteArray& piece : answer_(line)) {
                        socket->write(piece);
                        socket->waitForBytesWritten(1000);
                        socket->flush();
                        // Pieces arrive apart.
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    }
                }
            }
            socket->abort();
            delete socket;
        }
    }

    Answer answer_;
    std::thread thread_;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<QByteArray> received_;
    QList<QByteArray> lines_;
};

} // namespace tvtest
