#include "framework/core/MachineMemory.h"

#include <limits>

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
QByteArray procFile(const char* path) {
    QFile f(QString::fromLatin1(path));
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

std::optional<std::int64_t> availableMemory() { return memAvailableOf(procFile("/proc/meminfo")); }

std::optional<std::int64_t> residentMemory() {
    const QList<QByteArray> fields = procFile("/proc/self/statm").simplified().split(' ');
    const long page = ::sysconf(_SC_PAGESIZE);
    if (fields.size() < 2 || page <= 0)
        return std::nullopt;
    return bytesOf(fields[1], page);
}

} // namespace fw
