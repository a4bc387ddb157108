#include "richtext/rtf/RTFWriter.h"

#include "framework/core/Numbers.h"

namespace tv {

void RTFWriter::addTabStop(std::int64_t kind, const QString& subType, double position) {
    tabStops_.append(fw::str(kind) + QLatin1Char(';') + subType + QLatin1Char(';') + fw::str(position));
}

} // namespace tv
