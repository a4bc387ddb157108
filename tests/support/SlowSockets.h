#pragma once
// Sockets that hold a server's connections without a request, as a slow or
// idle client does, on a thread of their own with non-blocking sockets:
// every other one sends one header byte every `everyMs`, the rest send
// nothing at all, and each connects again the moment the server closes it.
// Beside them, one request at a time from a loopback address of its own.
// Loopback only; bounded by `stop` and by the request's time.
//
//   std::atomic<bool> stop{false};
//   std::thread slow([&] { tvtest::holdSlowSockets({.port = port, .sockets = 200, .stop = &stop}); });
//   const int status = tvtest::statusOfOneRequest(port, "127.0.0.2", "GET / HTTP/1.1\r\n\r\n", 3000);
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

namespace tvtest {

struct SlowPlan {
    quint16 port = 0;
    int sockets = 20;
    int everyMs = 3000;
    const std::atomic<bool>* stop = nullptr;
};

namespace slow_detail {

inline sockaddr_in loopback(quint16 port, const char* address = "127.0.0.1") {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &to.sin_addr);
    return to;
}

inline int connectTo(quint16 port, int flags) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0)
        return -1;
    const sockaddr_in to = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace slow_detail

inline void holdSlowSockets(const SlowPlan& plan) {
    using namespace slow_detail;
    using Clock = std::chrono::steady_clock;
    static const char kHead[] = "GET /slow HTTP/1.1\r\nX-Slow: ";
    struct Slow {
        int fd = -1;
        std::size_t sent = 0;
        Clock::time_point next;
    };
    std::vector<Slow> pool(std::size_t(plan.sockets));
    const auto open = [&](Slow& s) {
        s = Slow();
        s.fd = connectTo(plan.port, SOCK_NONBLOCK);
        s.next = Clock::now();
    };
    for (Slow& s : pool)
        open(s);
    std::vector<pollfd> polls(pool.size());
    char buffer[4096];
    while (!(plan.stop && plan.stop->load())) {
        for (std::size_t k = 0; k < pool.size(); ++k) {
            if (pool[k].fd < 0)
                open(pool[k]);
            polls[k] = {pool[k].fd, POLLIN, 0};
        }
        (void)::poll(polls.data(), nfds_t(polls.size()), 20);
        const Clock::time_point now = Clock::now();
        for (std::size_t k = 0; k < pool.size(); ++k) {
            Slow& s = pool[k];
            // Closed by the server (after its 503 or not): straight back.
            if (polls[k].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINPROGRESS)) {
                    ::close(s.fd);
                    open(s);
                    continue;
                }
            }
            if (k % 2 == 0 && now >= s.next && s.sent < sizeof kHead - 1) {
                if (::send(s.fd, kHead + s.sent, 1, MSG_NOSIGNAL) == 1)
                    ++s.sent;
                s.next = now + std::chrono::milliseconds(plan.everyMs);
            }
        }
    }
    for (Slow& s : pool)
        if (s.fd >= 0)
            ::close(s.fd);
}

// One request on a fresh blocking connection from `from` (a loopback
// address), read to the server's close: the reply's status, 0 when none came
// within `ms`.
inline int statusOfOneRequest(quint16 port, const char* from, const std::string& request, int ms) {
    using namespace slow_detail;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    const sockaddr_in here = loopback(0, from);
    const sockaddr_in to = loopback(port);
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string got;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&here), sizeof here) == 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[16384];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            got.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return got.size() >= 12 && got.compare(0, 5, "HTTP/") == 0 ? std::atoi(got.c_str() + 9) : 0;
}

} // namespace tvtest
