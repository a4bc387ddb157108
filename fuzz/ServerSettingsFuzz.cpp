// Reads arbitrary bytes as the web grid server's saved settings record:
// what is read, written again as the start window writes it, reads back the
// same. A crash, a sanitizer report or an escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "server/cServerSocket.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = tv::cServerSocket::ReadSettings(QString::fromUtf8(tavrofuzz::bytes(data, size)));
    if (read.address.contains(QLatin1Char('\t')))
        std::abort();
    if (read.names.contains(QLatin1Char('\t')))
        std::abort();
    if ((read.agreed & ~tv::cServerSocket::kScopeBits) != 0)
        std::abort();
    const QString written = QStringLiteral("1\t%1\t%2\t%3\t%4\t%5")
                                .arg(read.word)
                                .arg(read.port)
                                .arg(read.address, read.names)
                                .arg(read.agreed);
    const auto again = tv::cServerSocket::ReadSettings(written);
    if (again.word != read.word || again.port != read.port || again.address != read.address ||
        again.names != read.names || again.agreed != read.agreed)
        std::abort();
    return 0;
}
