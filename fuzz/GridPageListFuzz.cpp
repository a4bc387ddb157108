// Reads arbitrary bytes as the list of the grid pages the web button made
// ("ServerData/Grid pages.txt"), which every start reads so that their
// addresses say their time is over. Every name read is a page's name of the
// web button's form (no path, nothing the server could be led elsewhere
// by), each once, no more than the server keeps; and the list written from
// them reads back as the same names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QSet>

#include "fuzz/FuzzSupport.h"
#include "util/ServerU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList names = tv::ServerU::GridPageNames(tavrofuzz::bytes(data, size));
    if (names.size() > tv::ServerU::kExpiredPages)
        std::abort();
    QSet<QString> seen;
    for (const QString& name : names) {
        if (!tv::ServerU::IsGridPageName(name) || name.contains(QLatin1Char('/')) || seen.contains(name))
            std::abort();
        seen.insert(name);
    }
    const QByteArray list = tv::ServerU::GridPageList(names);
    if (list.size() > tv::ServerU::kMaxGridPageList || tv::ServerU::GridPageNames(list) != names)
        std::abort();
    return 0;
}
