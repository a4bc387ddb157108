// Rating scales: value lists, categories of a point, truth values.
#include "grid/Ratings.h"

#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Array<QString> Ratings::GetCategories(std::int64_t value) {
    // The last argument puts the names of computed ranges before the given ones.
    return kinds::namesHolding(Ranges, double(value), true);
}

bool Ratings::WithinBounds() {
    const double span = scale().Max - scale().Min;
    // A NaN or infinite span fails here as well as one that is too long.
    return std::isfinite(span) && span < MaxScalePoints;
}

void Ratings::GetValues(fw::Array<QString>& list) {
    if (!WithinBounds())
        throw fw::InvalidArgumentException(
            QStringLiteral("A rating scale from %1 to %2 has too many points to list.")
                .arg(fw::str(scale().Min), fw::str(scale().Max)));
    // The start is cut toward zero, so a scale from 1.5 to 4 lists 1, 2, 3 and 4.
    for (std::int64_t v = kinds::truncated(scale().Min); double(v) <= scale().Max; ++v)
        list.append(kinds::valueEntry(fw::str(v), GetCategories(v)));
}

fw::Ref<fw::Array<QString>> Ratings::GetTruthValA(std::int64_t i, const QString& negationPrefix) {
    const fw::Variant value = Value(i);
    if (value.isString() || value.isNil())
        return fw::Ref<fw::Array<QString>>::make();
    // The stored value is an offset from Min: 2 on a scale starting at 1 is tested as 3.
    return kinds::truthValues(Ranges, double(kinds::truncated(scale().Min + value.toDouble())), negationPrefix);
}

} // namespace tv
