// Feeds arbitrary bytes, as a grid file's text, to the readers of the grid
// helper module that take outside text: the header summary of grid listings,
// the test for rows of ratings, and the spacing numbers of parameter strings.
// Every input must end in an answer; an exception, a crash, a hang or a
// sanitizer report is a fault. Built and run by `make fuzz`.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "grid/GridU.h"
#include "util/cText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tv::cText text(bytes);
    text.GetType();
    tv::GridU::DecodeHeader(text);

    const QString line = text.GetData().section(QLatin1Char('\r'), 0, 0);
    tv::GridU::NotRatings(line, line.size());
    std::int64_t h[6], s[4];
    tv::GridU::DecodeHistoSpacing(line, h[0], h[1], h[2], h[3], h[4], h[5]);
    tv::GridU::DecodeScreeSpacing(line, s[0], s[1], s[2], s[3]);
    return 0;
}
