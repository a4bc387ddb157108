// Reads arbitrary bytes as a collection file's body, as the program does
// (the text decoded, the records parsed); what reads must write, read again
// to the same records and write the same text. A refusal must be the
// reader's own; a crash, a sanitizer report or any other exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "collection/GridsFile.h"
#include "collection/GridsFileException.h"
#include "framework/core/Encoding.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fw::decodeText(tavrofuzz::bytes(data, size));
    tv::GridsFile file;
    try {
        file = tv::GridsFile::parse(text);
    } catch (const tv::GridsFileException& e) {
        if (e.message().isEmpty())
            std::abort();
        return 0;
    }
    const QString written = file.format();
    const tv::GridsFile again = tv::GridsFile::parse(written);
    if (again.title != file.title || again.idFlags != file.idFlags || again.power != file.power ||
        again.settings != file.settings || again.identifiers != file.identifiers || again.content != file.content ||
        again.format() != written)
        std::abort();
    return 0;
}
