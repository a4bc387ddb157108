// The key of the user's own browser and the tickets that hand it over.
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QScopeGuard>

#include "framework/core/FolderItem.h"
#include "util/ServerU.h"

namespace tv::ServerU {

namespace {

// `words` 64-bit words from the system's source, as hexadecimal digits.
QByteArray randomDigits(int words) {
    QByteArray digits;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < words; ++i)
        digits += QByteArray::number(random->generate64(), 16).rightJustified(16, '0');
    return digits;
}

const QByteArray& ownerKey() {
    static const QByteArray key = randomDigits(4);
    return key;
}

// Equal bytes, in a time that does not tell how many of them agree (the
// lengths are no secret: every key and ticket has the same).
bool sameSecret(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size() || a.isEmpty())
        return false;
    unsigned char differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

struct Ticket {
    QByteArray digits;
    QString path;
    QDeadlineTimer until;
};

struct Tickets {
    QMutex mutex;
    QList<Ticket> waiting;
};

Tickets& waitingTickets() {
    static Tickets all;
    return all;
}

QString targetPath(const QString& target) { return target.left(target.indexOf(QLatin1Char('?'))); }

bool isTicketField(QStringView field) {
    return field.startsWith(kTicketField) && field.size() > kTicketField.size() && field[kTicketField.size()] == u'=';
}

} // namespace

QString OwnerAddress(const QString& addressAndPort, const QString& path) {
    Ticket ticket{randomDigits(2), targetPath(path), QDeadlineTimer(kTicketLife)};
    const QString address = QStringLiteral("http://") + addressAndPort + path +
                            (path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + kTicketField +
                            QLatin1Char('=') + QString::fromLatin1(ticket.digits);
    Tickets& all = waitingTickets();
    const QMutexLocker lock(&all.mutex);
    all.waiting.removeIf([](const Ticket& t) { return t.until.hasExpired(); });
    if (all.waiting.size() >= kMaxTickets)
        all.waiting.removeFirst();
    all.waiting.append(std::move(ticket));
    return address;
}

bool CarriesOwnerKey(const HttpRequest& request) {
    bool carries = false;
    for (const QByteArray& field : request.Cookies())
        for (const QByteArray& pair : field.split(';')) {
            const QByteArray cookie = pair.trimmed();
            const qsizetype eq = cookie.indexOf('=');
            if (eq > 0 && cookie.left(eq).trimmed() == kOwnerCookie)
                carries = sameSecret(cookie.mid(eq + 1).trimmed(), ownerKey()) || carries;
        }
    return carries;
}

QString TicketOf(const QString& target) {
    const qsizetype query = target.indexOf(QLatin1Char('?'));
    if (query < 0)
        return {};
    for (const QStringView field : QStringView(target).sliced(query + 1).split(u'&'))
        if (isTicketField(field))
            return field.sliced(kTicketField.size() + 1).toString();
    return {};
}

QString WithoutTicket(const QString& target) {
    // One slash first, whatever the request had: "//host" would send the
    // browser to another server.
    QString path = targetPath(target);
    qsizetype from = 0;
    while (from < path.size() && (path[from] == u'/' || path[from] == u'\\'))
        ++from;
    path = QLatin1Char('/') + path.mid(from);
    const qsizetype query = target.indexOf(QLatin1Char('?'));
    QStringList kept;
    if (query >= 0)
        for (const QStringView field : QStringView(target).sliced(query + 1).split(u'&'))
            if (!field.isEmpty() && !isTicketField(field))
                kept << field.toString();
    return kept.isEmpty() ? path : path + QLatin1Char('?') + kept.join(QLatin1Char('&'));
}

bool TakeTicket(const QString& target, QString& to) {
    const QByteArray given = TicketOf(target).toLatin1();
    const QString path = targetPath(target);
    Tickets& all = waitingTickets();
    const QMutexLocker lock(&all.mutex);
    // Every ticket is looked at, so that the time taken tells nothing.
    qsizetype found = -1;
    for (qsizetype i = 0; i < all.waiting.size(); ++i)
        if (sameSecret(all.waiting[i].digits, given) && found < 0)
            found = i;
    if (found < 0)
        return false;
    const Ticket ticket = all.waiting.takeAt(found);
    if (ticket.until.hasExpired() || ticket.path != path)
        return false;
    to = WithoutTicket(target);
    return true;
}

namespace {

// The 16 bytes of an address as IPv6 holds it: an IPv4 one mapped.
Q_IPV6ADDR ipv6Bytes(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol
               ? QHostAddress(QStringLiteral("::ffff:") + address.toString()).toIPv6Address()
               : address.toIPv6Address();
}

// A socket's end as the kernel's tables write it (/proc/net/tcp, tcp6): the
// address's 32-bit words, each as the machine holds it, in hexadecimal,
// then ":" and the port; an IPv4 address in the IPv6 table as mapped.
QByteArray tableEnd(const QHostAddress& address, quint16 port, bool inIPv6Table) {
    const auto word = [](const unsigned char* bytes) {
        quint32 w = 0;
        std::memcpy(&w, bytes, sizeof w);
        return QByteArray::number(w, 16).rightJustified(8, '0').toUpper();
    };
    QByteArray end;
    if (inIPv6Table) {
        const Q_IPV6ADDR bytes = ipv6Bytes(address);
        for (int i = 0; i < 4; ++i)
            end += word(bytes.c + 4 * i);
    } else {
        const quint32 v4 = address.toIPv4Address();
        const unsigned char bytes[4] = {static_cast<unsigned char>(v4 >> 24), static_cast<unsigned char>(v4 >> 16),
                                        static_cast<unsigned char>(v4 >> 8), static_cast<unsigned char>(v4)};
        end = word(bytes);
    }
    return end + ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

} // namespace

namespace {

// The user of the socket at `from` that leads to `to`, asked of the kernel
// by its socket-diagnostics netlink (the one socket looked up by its four
// ends, however many the machine holds); Unknown when the kernel gives no
// answer of that kind, NotThere when it says there is no such socket.
enum class DiagAnswer { Found, NotThere, Unknown };

DiagAnswer diagUser(int family, const QHostAddress& from, quint16 fromPort, const QHostAddress& to, quint16 toPort,
                    uint& user) {
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return DiagAnswer::Unknown;
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    const timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    struct {
        nlmsghdr head;
        inet_diag_req_v2 ask;
    } request{};
    request.head.nlmsg_len = sizeof request;
    request.head.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.head.nlmsg_flags = NLM_F_REQUEST;
    request.ask.sdiag_family = static_cast<__u8>(family);
    request.ask.sdiag_protocol = IPPROTO_TCP;
    request.ask.idiag_states = ~0u;
    request.ask.id.idiag_sport = htons(fromPort);
    request.ask.id.idiag_dport = htons(toPort);
    request.ask.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.ask.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    const auto put = [family](const QHostAddress& address, __be32* into) {
        if (family == AF_INET) {
            const quint32 v4 = htonl(address.toIPv4Address());
            std::memcpy(into, &v4, sizeof v4);
        } else {
            const Q_IPV6ADDR v6 = ipv6Bytes(address);
            std::memcpy(into, v6.c, sizeof v6.c);
        }
    };
    put(from, request.ask.id.idiag_src);
    put(to, request.ask.id.idiag_dst);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) !=
        ssize_t(sizeof request))
        return DiagAnswer::Unknown;
    alignas(nlmsghdr) char answer[8192];
    const ssize_t got = ::recv(fd, answer, sizeof answer, 0);
    if (got <= 0)
        return DiagAnswer::Unknown;
    int left = int(got);
    for (auto* head = reinterpret_cast<nlmsghdr*>(answer); NLMSG_OK(head, left); head = NLMSG_NEXT(head, left)) {
        if (head->nlmsg_type == NLMSG_ERROR) {
            const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(head));
            return error->error == -ENOENT ? DiagAnswer::NotThere : DiagAnswer::Unknown;
        }
        if (head->nlmsg_type == SOCK_DIAG_BY_FAMILY && head->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            user = static_cast<const inet_diag_msg*>(NLMSG_DATA(head))->idiag_uid;
            return DiagAnswer::Found;
        }
    }
    return DiagAnswer::Unknown;
}

// The same read from the kernel's text tables of TCP sockets (/proc/net/tcp
// and tcp6), where the netlink gives no answer: every socket of the machine
// is read.
std::optional<uint> tableUser(const QHostAddress& from, quint16 fromPort, const QHostAddress& to, quint16 toPort) {
    const bool v4 = from.protocol() == QAbstractSocket::IPv4Protocol;
    for (const bool inIPv6Table : {false, true}) {
        if (!inIPv6Table && !v4)
            continue;
        // The client's socket: it is at the peer's end and leads to ours.
        const QByteArray near = tableEnd(from, fromPort, inIPv6Table);
        const QByteArray far = tableEnd(to, toPort, inIPv6Table);
        QByteArray table;
        QString why;
        if (!fw::readRegularFile(inIPv6Table ? QStringLiteral("/proc/net/tcp6") : QStringLiteral("/proc/net/tcp"),
                                 qint64(64) << 20, table, why))
            continue;
        for (const QByteArray& line : table.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 7 && fields[1] == near && fields[2] == far) {
                bool ok = false;
                const uint user = fields[7].toUInt(&ok);
                if (ok)
                    return user;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<uint> PeerUser(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local, quint16 localPort) {
    const QHostAddress from = Unmapped(peer);
    const QHostAddress to = Unmapped(local);
    if (from.isNull() || to.isNull() || from.protocol() != to.protocol())
        return std::nullopt;
    // The client's socket is of either family when it is at an IPv4 address
    // (one of IPv6 holds it mapped).
    bool unknown = false;
    const bool v4 = from.protocol() == QAbstractSocket::IPv4Protocol;
    for (const int family : {AF_INET, AF_INET6}) {
        if (family == AF_INET && !v4)
            continue;
        uint user = 0;
        const DiagAnswer answer = diagUser(family, from, peerPort, to, localPort, user);
        if (answer == DiagAnswer::Found)
            return user;
        unknown = unknown || answer == DiagAnswer::Unknown;
    }
    if (!unknown)
        return std::nullopt;
    return tableUser(from, peerPort, to, localPort);
}

QByteArray GoOnPage(const QString& to) {
    // Only the plain characters of an address stand as they are: none can
    // end the attribute or the script's string it is written in.
    QByteArray address;
    for (const char c : to.toUtf8()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("-._~/?=&%+:@!$,;*()", c) != nullptr;
        if (plain && c != 0)
            address += c;
        else
            address += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0; url=" +
           address + "\"><title>Opening the page</title></head><body><p><a href=\"" + address +
           "\">Open the page</a></p><script>location.replace(\"" + address + "\")</script></body></html>";
}

QByteArray OwnerKeyCookieLine() {
    return "Set-Cookie: " + kOwnerCookie + '=' + ownerKey() + "; Path=/; HttpOnly; SameSite=Strict";
}

} // namespace tv::ServerU
