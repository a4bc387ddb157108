#include "framework/script/Characters.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/Text.h"

namespace fw::script {

namespace {

// The place the last walk over a text with pairs stopped. The text is held,
// so that its storage is neither freed nor changed in place while the place
// is known: a text compared by its storage is the same text.
struct CharacterWalk {
    QString text;
    qsizetype point = 0;
    qsizetype unit = 0;
};
thread_local CharacterWalk tWalk;

bool walkedBefore(const Characters& t) {
    return !tWalk.text.isNull() && tWalk.text.constData() == t.text.constData() && tWalk.text.size() == t.text.size();
}

void rememberWalk(const Characters& t, qsizetype point, qsizetype unit) {
    if (!walkedBefore(t))
        tWalk.text = t.text;
    tWalk.point = point;
    tWalk.unit = unit;
}

} // namespace

qsizetype unitOf(const Characters& t, qsizetype point) {
    const qsizetype size = t.text.size();
    point = std::clamp<qsizetype>(point, 0, t.count);
    if (t.count == size)
        return point;
    const QStringView s(t.text);
    qsizetype fromPoint = 0, fromUnit = 0;
    if (walkedBefore(t) && std::abs(point - tWalk.point) < point) {
        fromPoint = tWalk.point;
        fromUnit = tWalk.unit;
    }
    if (t.count - point < std::abs(point - fromPoint)) {
        fromPoint = t.count;
        fromUnit = size;
    }
    const qsizetype unit = point >= fromPoint ? fw::unitsAfter(s, fromUnit, point - fromPoint)
                                              : fw::unitsBefore(s, fromUnit, fromPoint - point);
    rememberWalk(t, point, unit);
    return unit;
}

qsizetype pointOf(const Characters& t, qsizetype unit) {
    const qsizetype size = t.text.size();
    unit = std::clamp<qsizetype>(unit, 0, size);
    if (t.count == size)
        return unit;
    const QStringView s(t.text);
    if (unit > 0 && unit < size && s[unit].isLowSurrogate() && s[unit - 1].isHighSurrogate())
        --unit;
    qsizetype fromPoint = 0, fromUnit = 0;
    if (walkedBefore(t) && std::abs(unit - tWalk.unit) < unit) {
        fromPoint = tWalk.point;
        fromUnit = tWalk.unit;
    }
    if (size - unit < std::abs(unit - fromUnit)) {
        fromPoint = t.count;
        fromUnit = size;
    }
    // Between two places that stand between characters, the characters are
    // the units less the pairs.
    const qsizetype point = unit >= fromUnit
                                ? fromPoint + (unit - fromUnit) - fw::surrogatePairs(s.sliced(fromUnit, unit - fromUnit))
                                : fromPoint - (fromUnit - unit) + fw::surrogatePairs(s.sliced(unit, fromUnit - unit));
    rememberWalk(t, point, unit);
    return point;
}

qsizetype unitPosition(const Characters& t, qint64 position) {
    if (position < 1)
        return qsizetype(position);
    return unitOf(t, qsizetype(std::min<qint64>(position - 1, t.count))) + 1;
}

qint64 characterPosition(const Characters& t, qsizetype position) {
    if (position < 1)
        return position;
    return pointOf(t, position - 1) + 1;
}

void forgetWalk(const char16_t* chars) {
    if (!chars || reinterpret_cast<const char16_t*>(tWalk.text.utf16()) == chars)
        tWalk = CharacterWalk();
}

} // namespace fw::script
