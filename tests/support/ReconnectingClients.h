#pragma once
// Clients that keep connections to a server on 127.0.0.1 busy the way a load
// tool does: each connection sends its keep-alive request as soon as it is
// connected, reads the reply, and the moment the reply is whole (or the
// server closes) connects again, all on one thread with non-blocking
// sockets. With `spares`, each reconnection first opens a connection and
// drops it unused, as a browser's spare connection (or wrk's second connect
// after a reply read to the close) does. Bounded: it stops after `replies`
// replies, at the ceiling, or when `stop` is set.
//
//   const tvtest::ReconnectTally t = tvtest::reconnecting({port, 20, 2000});
//   EXPECT_EQ(t.refused, 0);
//
// Runs on a thread of its own while the server's event loop turns.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>

namespace tvtest {

struct ReconnectTally {
    std::int64_t ok = 0;        // 2xx replies
    std::int64_t refused = 0;   // 503 replies
    std::int64_t other = 0;     // replies of any other status
    std::int64_t failed = 0;    // connections that ended with no reply
    double seconds = 0;
    std::int64_t replies() const { return ok + refused + other; }
};

struct ReconnectPlan {
    quint16 port = 0;
    int clients = 1;
    std::int64_t replies = 1;
    int ceilingMs = 30000;
    bool spares = false;
    const std::atomic<bool>* stop = nullptr;
    QByteArray request = "GET /r HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
};

namespace reconnect_detail {

struct Connection {
    int fd = -1;
    enum class Step { Connecting, Sending, Reading } step = Step::Connecting;
    std::size_t sent = 0;
    std::string got;
};

inline int openTo(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The status of a whole reply in `got` (head and Content-Length bytes), 0
// while it is not whole; `closed` takes what came as whole.
inline int wholeReply(const std::string& got, bool closed) {
    const std::size_t end = got.find("\r\n\r\n");
    if (got.size() < 12 || got.compare(0, 5, "HTTP/") != 0)
        return 0;
    const int status = std::atoi(got.c_str() + 9);
    if (closed)
        return status;
    if (end == std::string::npos)
        return 0;
    std::string head = got.substr(0, end);
    for (char& c : head)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = head.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return 0;   // read to the close
    const long long length = std::atoll(head.c_str() + at + 17);
    return got.size() >= end + 4 + std::size_t(length) ? status : 0;
}

// A connection made and dropped before it sends anything.
inline void spareConnection(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    (void)::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
}

} // namespace reconnect_detail

inline ReconnectTally reconnecting(const ReconnectPlan& plan) {
    using namespace reconnect_detail;
    using Clock = std::chrono::steady_clock;
    const quint16 port = plan.port;
    const QByteArray& request = plan.request;
    const std::int64_t replies = plan.replies;
    ReconnectTally tally;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(plan.ceilingMs);
    std::vector<Connection> pool(static_cast<std::size_t>(plan.clients));
    for (Connection& c : pool)
        c.fd = openTo(port);
    const auto again = [&](Connection& c, int status) {
        if (status >= 200 && status < 300)
            ++tally.ok;
        else if (status == 503)
            ++tally.refused;
        else if (status > 0)
            ++tally.other;
        else
            ++tally.failed;
        if (c.fd >= 0)
            ::close(c.fd);
        if (plan.spares)
            spareConnection(port);
        c = Connection();
        c.fd = openTo(port);
    };
    std::vector<pollfd> polls(pool.size());
    char buffer[16384];
    while (tally.replies() < replies && Clock::now() < deadline && !(plan.stop && plan.stop->load())) {
        for (std::size_t k = 0; k < pool.size(); ++k) {
            if (pool[k].fd < 0)
                pool[k].fd = openTo(port);
            polls[k].fd = pool[k].fd;
            polls[k].events = pool[k].step == Connection::Step::Reading ? POLLIN : POLLOUT;
            polls[k].revents = 0;
        }
        if (::poll(polls.data(), nfds_t(polls.size()), 100) <= 0)
            continue;
        for (std::size_t k = 0; k < pool.size() && tally.replies() < replies; ++k) {
            Connection& c = pool[k];
            const short ready = polls[k].revents;
            if (!ready || c.fd < 0)
                continue;
            if (c.step == Connection::Step::Connecting) {
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error) {
                    again(c, 0);
                    continue;
                }
                c.step = Connection::Step::Sending;
            }
            if (c.step == Connection::Step::Sending) {
                const ssize_t n = ::send(c.fd, request.constData() + c.sent, std::size_t(request.size()) - c.sent,
                                         MSG_NOSIGNAL);
                if (n < 0 && errno != EAGAIN) {
                    again(c, 0);
                    continue;
                }
                c.sent += std::size_t(std::max<ssize_t>(n, 0));
                if (c.sent == std::size_t(request.size()))
                    c.step = Connection::Step::Reading;
                continue;
            }
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.got.append(buffer, std::size_t(n));
                // The reply is whole: a client that keeps its connection
                // alive sees "Connection: close" and goes at once, as a
                // load tool does, without waiting for the server's close.
                if (const int status = wholeReply(c.got, false))
                    again(c, status);
            } else if (n == 0 || errno != EAGAIN) {
                again(c, wholeReply(c.got, true));
            }
        }
    }
    for (Connection& c : pool)
        if (c.fd >= 0)
            ::close(c.fd);
    tally.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return tally;
}

} // namespace tvtest
