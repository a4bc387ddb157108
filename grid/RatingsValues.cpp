// Rating scales: value lists, categories of a point, truth values.
#include "grid/Ratings.h"

#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Array<QString> Ratings::GetCategories(std::int64_t value) {
    fw::Array<QString> computed;
    fw::Array<QString> given;
    const double v = double(value);
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j) {
        const cRange& r = *Ranges[j];
        if (r.InRange(v) && !r.Name.isEmpty())
            (r.Computed ? computed : given).append(r.Name);
    }
    for (const auto& name : given)
        computed.append(name);
    return computed;
}

bool Ratings::WithinBounds() {
    const double span = scale().Max - scale().Min;
    return std::isfinite(span) && span < MaxScalePoints;
}

void Ratings::GetValues(fw::Array<QString>& list) {
    if (!WithinBounds())
        throw fw::InvalidArgumentException(
            QStringLiteral("A rating scale from %1 to %2 has too many points to list.")
                .arg(fw::str(scale().Min), fw::str(scale().Max)));
    for (std::int64_t v = kinds::truncated(scale().Min); double(v) <= scale().Max; ++v)
        list.append(fw::str(v) + u' ' + fw::join(GetCategories(v).list(), QStringLiteral(", ")));
}

fw::Ref<fw::Array<QString>> Ratings::GetTruthValA(std::int64_t i, const QString& negationPrefix) {
    auto result = fw::Ref<fw::Array<QString>>::make();
    const QString suffix = scale().Name.isEmpty() ? QString() : u' ' + scale().Name;
    const fw::Variant& value = (*data)[i];
    if (value.isString() || value.isNil())
        return result;
    const double x = double(kinds::truncated(scale().Min + value.toDouble()));
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j) {
        const cRange& r = *Ranges[j];
        if (r.InRange(x))
            result->append(r.Name + suffix);
        else if (!negationPrefix.isEmpty())
            result->append(negationPrefix + r.Name + suffix);
    }
    return result;
}

} // namespace tv
