// Feeds arbitrary text to the script compiler (lexer, #If, parser, binder).
// Every input must end in a program or a CompileError: any other exception,
// a crash or a sanitizer report is a fault. Built and run by `make fuzz`.
#include <cstddef>
#include <cstdint>

#include "framework/script/CompileError.h"
#include "framework/script/Program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        fw::script::compileProgram(source, nullptr);
    } catch (const fw::script::CompileError&) {
        // the expected answer to bad input
    }
    return 0;
}
