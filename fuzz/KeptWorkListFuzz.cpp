// Reads arbitrary bytes as the list beside the kept work ("Kept work.txt"),
// which the next start reads to tell the user and to open the kept files.
// Every entry read names a plain file of the folder, or the absolute path of
// a file kept beside its window's own, or no file and why it was not kept;
// and the list written from the entries reads back as the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/Encoding.h"
#include "fuzz/FuzzSupport.h"
#include "util/KeptWork.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<tv::KeptWork> list = tv::KeptWork::FromListText(fw::decodeText(tavrofuzz::bytes(data, size)));
    for (const tv::KeptWork& k : list) {
        if (k.file.isEmpty()) {
            if (k.why.isEmpty())
                std::abort();
            continue;
        }
        if (k.file.contains(QChar(0)))
            std::abort();
        if (k.file.startsWith(QLatin1Char('/'))) {
            if (k.file.size() < 2 || k.file.endsWith(QLatin1Char('/')))
                std::abort();
        } else if (k.file.contains(QLatin1Char('/')) || k.file == QLatin1String("..") ||
                   k.file == QLatin1String(".")) {
            std::abort();
        }
    }
    if (tv::KeptWork::FromListText(tv::KeptWork::ListText(list)) != list)
        std::abort();
    return 0;
}
