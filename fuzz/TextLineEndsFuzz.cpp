// Reads arbitrary bytes as a text file whose line ends Save keeps. A record
// is kept only for mixed ends that line up with the text, and the text
// written back unchanged is the file's text with every line's own end: read
// again, it gives the same lines and the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "text/MixedLineEnds.h"
#include "util/cText.h"
#include "util/StringU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tv::cText source(tavrofuzz::bytes(data, size));
    const tv::MixedLineEnds ends = tv::MixedLineEnds::Of(source);
    if (ends.isEmpty())
        return 0;
    const QString lines = tv::StringU::ReplaceLineEnds(source.GetData(), QStringLiteral("\n"));
    const QString written = ends.apply(lines, QStringLiteral("\r\n"));
    if (tv::StringU::ReplaceLineEnds(written, QStringLiteral("\r")) != source.GetData())
        std::abort();
    // (A leading U+FEFF left in the text would be read as a mark again.)
    const tv::cText again(written.toUtf8());
    if (tv::MixedLineEnds::Of(again).isEmpty() ||
        (!source.GetData().startsWith(QChar(0xFEFF)) && again.GetData() != source.GetData()))
        std::abort();
    return 0;
}
