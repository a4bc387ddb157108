// Reads arbitrary bytes as the collection's "Histo" setting (as a collection
// file hands it over) and writes it back: what is written must have ten
// fields and read back to the same text. A crash, a sanitizer report or an
// escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "collection/HistoSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data, size));
    const QString written = tv::HistoSettings::parse(text).format();
    if (written.count(QLatin1Char('\t')) != 9 || tv::HistoSettings::parse(written).format() != written)
        std::abort();
    return 0;
}
