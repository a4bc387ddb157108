// Reads arbitrary bytes as the message a second start of the program hands
// to the running one, fed in pieces as they arrive on the socket. A message
// read whole must write again to exactly the same bytes; a refused or
// unfinished one must leave no paths. A crash, a hang or a sanitizer report
// is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/gui/SingleInstance.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fw::SingleInstance;
    const QByteArray bytes = tavrofuzz::bytes(data, size);
    QStringList paths;
    const SingleInstance::Decoded whole = SingleInstance::decode(bytes, paths);
    if (whole == SingleInstance::Decoded::Complete) {
        if (SingleInstance::encode(paths) != bytes)
            std::abort();
    } else if (!paths.isEmpty()) {
        std::abort();
    }
    // Every beginning of a message that is whole is only unfinished.
    if (whole == SingleInstance::Decoded::Complete && size > 1) {
        QStringList part;
        if (SingleInstance::decode(bytes.left(bytes.size() - 1), part) != SingleInstance::Decoded::Incomplete)
            std::abort();
    }
    return 0;
}
