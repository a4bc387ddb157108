/*
 * Wraps one number as a list item: Compare orders by it, Clone copies it into a new object and
 * Write formats it.
 */
#include "grid/GIObject.h"

#include "util/OStream.h"
#include "util/StringU.h"

namespace tv {

fw::Variant GIObject::Clone() { return fw::Variant(fw::Ref<GIObject>::make(sortval)); }

std::int64_t GIObject::Compare(const fw::Variant& other, std::int64_t) {
    if (!other.isNil() && !other.isObject())
        throw fw::IllegalCastException(
            QStringLiteral("A value of kind %1 is not a GIObject").arg(other.typeCode()));
    // An object of another class has no order against this one.
    const fw::Ref<fw::Object> object = other.toObject();
    if (object && !object.is<GIObject>())
        return 0;
    // A nil argument passes both checks above and raises its exception here. If either number is
    // NaN, both comparisons below fail and the result is 0.
    const double theirs = other.toRef<GIObject>()->GetSortValue();
    if (theirs < sortval)
        return -1;
    if (sortval < theirs)
        return 1;
    return 0;
}

void GIObject::Write(OStream& stream) {
    stream.Write(QStringLiteral("GIObject ") + StringU::NStr(sortval, QStringLiteral("-0.###"), QStringLiteral(" ")));
}

} // namespace tv
