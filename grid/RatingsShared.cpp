#include "grid/RatingsShared.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/cRange.h"
#include "util/StringU.h"

namespace tv::kinds {

QString field(const QString& record, const QString& delimiter, std::int64_t n) {
    return fw::nthField(record, delimiter, qsizetype(n));
}

std::int64_t truncated(double x) { return fw::toInt64(std::trunc(x)); }

std::int64_t intField(const QString& record, const QString& delimiter, std::int64_t n) {
    return truncated(fw::val(field(record, delimiter, n)));
}

QString cleanLabel(const QString& text) { return cRange::CleanName(text); }

QString cleanNote(const QString& text) {
    QString out = text;
    out.replace(u'\t', u' ');
    return out;
}

QString noteField(const QString& text) { return StringU::EOLTABSubstitute(text); }

bool startsWithMetaCode(const QString& text) {
    return !text.isEmpty() && QStringLiteral("?!*^~").contains(text.at(0));
}

} // namespace tv::kinds

