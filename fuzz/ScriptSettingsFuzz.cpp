// Reads arbitrary bytes as the script editor's settings file: whatever is
// read must be written and read again to the same settings. A crash, a
// sanitizer report or an escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "util/ScriptEditorSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::ScriptEditorSettings read, again;
    QString why;
    tv::ScriptEditorSettings::read(tavrofuzz::bytes(data, size), {}, read, why);
    if (!tv::ScriptEditorSettings::read(read.write(), {}, again, why) || !(again == read))
        std::abort();
    return 0;
}
