// Reads arbitrary bytes as the text of a lock file another program left
// beside a file (fw::EditLock::holderOf). Past the cap nothing is read; a
// text that reads names a holder whose written text reads back to the same
// holder, and whose values are each on one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/EditLock.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text = tavrofuzz::bytes(data, size);
    const std::optional<fw::EditLock::Holder> holder = fw::EditLock::holderOf(text);
    if (!holder)
        return 0;
    if (text.size() > fw::EditLock::kMaxTextBytes || holder->pid < 1)
        std::abort();
    for (const QString& value : {holder->user, holder->host})
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            std::abort();
    if (holder->since.isValid() && holder->since.timeSpec() != Qt::UTC)
        std::abort();
    if (fw::EditLock::holderOf(fw::EditLock::textOf(*holder)) != holder)
        std::abort();
    return 0;
}
