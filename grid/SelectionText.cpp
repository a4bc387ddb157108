/*
 * Turns item flags into an ascending index list, and index lists into separated text and back,
 * keeping no state between calls.
 */
#include "grid/SelectionText.h"

#include <QStringList>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

namespace tv::SelectionText {

fw::Array<std::int64_t> Indexes(std::int64_t n, bool on, bool all, const std::function<bool(std::int64_t)>& flag) {
    fw::Array<std::int64_t> result;
    for (std::int64_t i = 0; i < n; ++i)
        if (all || flag(i) == on)
            result.append(i);
    return result;
}

QString Join(const fw::Array<std::int64_t>& indexes, const QString& separator) {
    QStringList parts;
    for (std::int64_t i : indexes)
        parts << QString::number(i);
    return parts.join(separator);
}

fw::Array<std::int64_t> Parse(const QString& text, const QString& separator) {
    fw::Array<std::int64_t> result;
    const fw::Fields fields(text, separator);
    const qsizetype n = fw::countFields(text, separator);
    // Fields count from 1, and a number is not checked against any item count, so callers must do
    // that themselves.
    for (qsizetype f = 1; f <= n; ++f)
        result.append(fw::toInt64(fw::val(fields.view(f))));
    return result;
}

} // namespace tv::SelectionText
