#pragma once
// The interface helper module's platform calls: the machine's network address
// and the DNS look-up.
#include <functional>

#include <QHash>
#include <QString>

namespace tv::GeneralU {

// Host text (letter case ignored) to address text; emptied when it holds more
// than 1000 entries and a new one is about to be stored.
inline QHash<QString, QString> DNSCache;
// The DNS look-up GetIPAddressDNS uses; tests replace it.
inline std::function<QString(const QString&)> gDNSLookup;

// The IP address of the machine's first network interface, or "local".
QString GetIPAddress();
// The address the DNS gives for the host (the machine's own address for
// ""), cached for the run, a failed look-up too.
QString GetIPAddressDNS(const QString& host);

} // namespace tv::GeneralU
