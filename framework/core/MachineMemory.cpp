#include "framework/core/MachineMemory.h"

#include <algorithm>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>

namespace fw {

namespace {

// The most of a /proc file read: the two read here are a few kB.
constexpr qint64 kProcFileCap = 64 * 1024;

// A file of /proc, up to its cap; the system gives its size as 0, so it is
// read to its end, never past the cap.
QByteArray procFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(kProcFileCap);
}

// A count of units as the system writes it: digits alone, and small enough
// that its bytes can be counted.
std::optional<std::int64_t> bytesOf(const QByteArray& digits, std::int64_t unit) {
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    if (!ok || digits.isEmpty() || digits.front() == '+' || n > qulonglong(std::numeric_limits<std::int64_t>::max() / unit))
        return std::nullopt;
    return std::int64_t(n) * unit;
}

} // namespace

std::optional<std::int64_t> memAvailableOf(const QByteArray& meminfo) {
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> fields = line.mid(13).simplified().split(' ');
        if (fields.size() != 2 || fields[1] != "kB")
            return std::nullopt;
        return bytesOf(fields[0], 1024);
    }
    return std::nullopt;
}

std::optional<std::int64_t> availableMemory() { return memAvailableOf(procFile(QStringLiteral("/proc/meminfo"))); }

std::optional<std::int64_t> residentMemory() {
    const QList<QByteArray> fields = procFile(QStringLiteral("/proc/self/statm")).simplified().split(' ');
    const long page = ::sysconf(_SC_PAGESIZE);
    if (fields.size() < 2 || page <= 0)
        return std::nullopt;
    return bytesOf(fields[1], page);
}

std::optional<std::int64_t> leastRoomOf(const MemoryBounds& bounds, bool* limited) {
    std::optional<std::int64_t> least = bounds.free && *bounds.free >= 0 ? bounds.free : std::nullopt;
    if (limited)
        *limited = false;
    const auto weigh = [&](std::optional<std::int64_t> limit, std::optional<std::int64_t> held) {
        if (!limit || *limit < 0)
            return;
        const std::int64_t room = std::max<std::int64_t>(0, *limit - std::max<std::int64_t>(0, held.value_or(0)));
        if (!least || room < *least) {
            least = room;
            if (limited)
                *limited = true;
        }
    };
    weigh(bounds.addressLimit, bounds.addressHeld);
    weigh(bounds.groupLimit, bounds.groupHeld);
    return least;
}

QByteArray cgroupPathOf(const QByteArray& procSelfCgroup) {
    for (const QByteArray& line : procSelfCgroup.split('\n')) {
        if (!line.startsWith("0::/"))
            continue;
        const QByteArray path = line.mid(3);
        // Only a path within the tree of control groups is read.
        for (const QByteArray& part : path.split('/'))
            if (part == ".." || part == ".")
                return {};
        return path;
    }
    return {};
}

std::optional<std::int64_t> cgroupBytesOf(const QByteArray& text) { return bytesOf(text.trimmed(), 1); }

std::optional<std::int64_t> memoryRoom(bool* limited) {
    MemoryBounds bounds;
    bounds.free = availableMemory();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur <= rlim_t(std::numeric_limits<std::int64_t>::max())) {
        bounds.addressLimit = std::int64_t(limit.rlim_cur);
        const QList<QByteArray> fields = procFile(QStringLiteral("/proc/self/statm")).simplified().split(' ');
        if (const long page = ::sysconf(_SC_PAGESIZE); !fields.isEmpty() && page > 0)
            bounds.addressHeld = bytesOf(fields[0], page);
    }
    std::optional<std::int64_t> least = leastRoomOf(bounds, limited);
    // The group's own limit or one of a group it lies in: the least room of all.
    QByteArray group = cgroupPathOf(procFile(QStringLiteral("/proc/self/cgroup")));
    while (group.size() > 1) {
        const QString folder = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(group);
        MemoryBounds under;
        under.free = least;
        under.groupLimit = cgroupBytesOf(procFile(folder + QStringLiteral("/memory.max")));
        under.groupHeld = cgroupBytesOf(procFile(folder + QStringLiteral("/memory.current")));
        bool byGroup = false;
        least = leastRoomOf(under, &byGroup);
        if (byGroup && limited)
            *limited = true;
        group.truncate(std::max<qsizetype>(1, group.lastIndexOf('/')));
    }
    return least;
}

} // namespace fw
