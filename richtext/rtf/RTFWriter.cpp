#include "richtext/rtf/RTFWriter.h"

#include "framework/core/Numbers.h"
#include "richtext/FTUtilities.h"

namespace tv {

void RTFWriter::addTabStop(std::int64_t kind, const QString& subType, double position) {
    tabStops_.append(fw::str(kind) + QLatin1Char(';') + subType + QLatin1Char(';') + fw::str(position));
}

void RTFWriter::record(const QString& call, double value) {
    record(call, fw::str(value));
}

void RTFWriter::record(const QString& call, fw::Color c) {
    record(call, FTUtilities::colorToString(c));
}

} // namespace tv
