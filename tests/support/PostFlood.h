#pragma once
// Many clients that post to a server on 127.0.0.1 at once, as a class of
// participants pressing Continue together: each on a thread of its own
// connects, and once all are connected (or have given up) sends its whole
// post, then reads the reply until the server closes. Bounded: every wait
// ends at the plan's limit. Each outcome is the reply's status, whether a
// 503 carried Retry-After, or a reset: the post could not be sent whole (a
// browser stops there and shows the reset, whatever came back) or no reply
// came.
//
//   const tvtest::FloodTally t = tvtest::postFlood({.port = port, .clients = 200});
//   EXPECT_EQ(t.reset, 0);
//
// Runs on a thread of its own while the server's event loop turns.
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QtGlobal>

namespace tvtest {

struct FloodPlan {
    quint16 port = 0;
    int clients = 200;
    // The form's bytes beside its field "v".
    int bodyBytes = 1 << 20;
    int limitMs = 20000;
};

struct FloodTally {
    int answered = 0;        // 2xx replies
    int refused = 0;         // 503 replies with Retry-After
    int bare503 = 0;         // 503 replies without it
    int other = 0;           // replies of any other status
    int reset = 0;           // no reply: the connection reset or closed empty
    std::vector<std::string> resets;   // what the client met, for the failure's text
};

namespace flood_detail {

// The status of a reply's first line, 0 when it has none.
inline int statusOf(const std::string& reply) {
    if (reply.size() < 12 || reply.compare(0, 5, "HTTP/") != 0)
        return 0;
    return std::atoi(reply.substr(9, 3).c_str());
}

inline bool hasRetryAfter(const std::string& reply) {
    const std::size_t end = reply.find("\r\n\r\n");
    const std::string head = reply.substr(0, end);
    for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2))
        if (head.compare(at + 2, 12, "Retry-After:") == 0)
            return true;
    return false;
}

} // namespace flood_detail

inline FloodTally postFlood(const FloodPlan& plan) {
    using namespace flood_detail;
    std::string body = "v=" + std::string(std::size_t(plan.bodyBytes), 'x');
    const std::string post = "POST /flood HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/x-www-form-urlencoded\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body;
    FloodTally tally;
    std::mutex lock;
    std::latch connected(plan.clients);
    std::vector<std::thread> clients;
    clients.reserve(std::size_t(plan.clients));
    for (int k = 0; k < plan.clients; ++k)
        clients.emplace_back([&] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            timeval limit{plan.limitMs / 1000, (plan.limitMs % 1000) * 1000};
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(plan.port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bool open = fd >= 0;
            if (open) {
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
                open = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
            }
            std::string met = open ? "" : "connect: " + std::to_string(errno);
            // All post together.
            connected.arrive_and_wait();
            std::string got;
            bool sentWhole = false;
            if (open) {
                std::size_t sent = 0;
                while (sent < post.size()) {
                    const ssize_t n = ::send(fd, post.data() + sent, post.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) {
                        met = "send: " + std::to_string(errno);
                        break;
                    }
                    sent += std::size_t(n);
                }
                sentWhole = sent == post.size();
                char buffer[16384];
                for (;;) {
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                    if (n > 0) {
                        got.append(buffer, std::size_t(n));
                        continue;
                    }
                    if (n < 0)
                        met += (met.empty() ? "" : ", ") + std::string("recv: ") + std::to_string(errno);
                    break;
                }
            }
            if (fd >= 0)
                ::close(fd);
            const int status = statusOf(got);
            const std::lock_guard<std::mutex> hold(lock);
            if (status == 0 || !sentWhole) {
                ++tally.reset;
                tally.resets.push_back(met.empty() ? "closed without a reply" : met);
            } else if (status / 100 == 2) {
                ++tally.answered;
            } else if (status == 503) {
                ++(hasRetryAfter(got) ? tally.refused : tally.bare503);
            } else {
                ++tally.other;
            }
        });
    for (std::thread& t : clients)
        t.join();
    return tally;
}

} // namespace tvtest
