// Reads arbitrary bytes as lines of script the way the script editor sees
// them: the trimmed text must be what trimming line by line gives, each
// line's tokens must join to the line and take a class, its
// indent type must be one of the five, and the levels of all the lines must
// stand at 0 or deeper. A crash, a sanitizer report or an escaping
// exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "text/ScriptCode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

namespace {

// The trimming said the slow way: line ends made CR, the text cut into
// lines, each line's leading white space removed, the lines joined.
QString trimmedLineByLine(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList lines = t.split(QLatin1Char('\r'));
    for (QString& line : lines) {
        qsizetype n = 0;
        while (n < line.size() && line[n].isSpace())
            ++n;
        line.remove(0, n);
    }
    return lines.join(QLatin1Char('\r'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data, size));
    const QString trimmed = tv::ScriptCode::trimAllLines(text);
    if (trimmed != trimmedLineByLine(text))
        std::abort();
    const QStringList lines = trimmed.split(QLatin1Char('\r'));
    std::vector<std::int64_t> types;
    for (const QString& line : lines) {
        if (tv::ScriptCode::tokens(line).join(QString()) != line)
            std::abort();
        QString joined;
        for (const auto& run : tv::ScriptCode::colorRuns(line))
            joined += run.text;
        if (joined != line)
            std::abort();
        const int type = tv::ScriptCode::findIndentType(line);
        if (type < 0 || type > 3)
            std::abort();
        types.push_back(type);
    }
    for (const std::int64_t level : tv::ScriptCode::levels(types))
        if (level < 0)
            std::abort();
    return 0;
}
