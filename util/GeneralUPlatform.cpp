// The machine's address and the cached DNS look-up.
#include <QHostInfo>

#include "util/DeclareU.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

QString lookUp(const QString& host) {
    if (gDNSLookup)
        return gDNSLookup(host);
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return QString();
    return info.addresses().constFirst().toString();
}

} // namespace

QString GetIPAddress() {
    // Listing the interfaces is slow and every new net and grid asks: worked
    // out once, on the first call.
    static const QString address = [] {
        const QList<DeclareU::NetInterface> all = DeclareU::NetInterfaces();
        const int i = DeclareU::FirstInterface(all);
        if (i < 0 || all[i].ipAddress.isEmpty())
            return QStringLiteral("local");
        return all[i].ipAddress;
    }();
    return address;
}

QString GetIPAddressDNS(const QString& hostIn) {
    const QString host = hostIn.isEmpty() ? GetIPAddress() : hostIn;
    const QString key = host.toLower();
    const auto found = DNSCache.constFind(key);
    if (found != DNSCache.constEnd())
        return *found;
    const QString address = lookUp(host);
    if (DNSCache.size() > 1000)
        DNSCache.clear();
    DNSCache.insert(key, address);
    return address;
}

} // namespace tv::GeneralU
