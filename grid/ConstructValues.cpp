// The construct's values as numbers: stored (an offset from the scale's Min),
// real (stored plus Min), scaled to -1..1, or in three bands; and the meta codes.
#include "grid/Construct.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"

namespace tv {

namespace {

// The order matters: GetVal returns the place in this string plus 1, which must agree with the
// numbering in ValueCode, or the two forms of the store would report different codes.
const QString kMetaCodes = QStringLiteral("?!*^~");

} // namespace

double Construct::GetNumRange() {
    return Ranges[0]->Max - Ranges[0]->Min;
}

double Construct::GetEndValues(double& hi) {
    hi = Ranges[0]->Max;
    return Ranges[0]->Min;
}

double Construct::GetEndValue(bool right) {
    // A reversed construct swaps its ends, so on a scale of 1 to 5 the right end is then 1.
    // GetEndValues ignores the reversal.
    return right != rev ? Ranges[0]->Max : Ranges[0]->Min;
}

// Returns the offset without adding Min, unlike the overload with a code: a stored 2 on a scale of
// 1 to 5 is 2 here and 3 there.
double Construct::GetVal(std::int64_t position) {
    return GetRawVal(itsGrid()->GetESort(position));
}

double Construct::GetVal(std::int64_t position, std::uint8_t& code) {
    const auto& r0 = Ranges[0];
    if (!data) {
        const std::int64_t i = itsGrid()->GetESort(position);
        checkIndex(i);
        const std::int16_t c = codes_[std::size_t(i)];
        // Nil reads as the number 0, hence as Min, with code 0; a meta code reads as the middle of
        // the scale.
        if (ValueCode::isNumber(c) || c == ValueCode::kNil) {
            code = 0;
            return (c == ValueCode::kNil ? 0.0 : double(c)) + r0->Min;
        }
        code = std::uint8_t(ValueCode::meta(c));
        return (r0->Min + r0->Max) * 0.5;
    }
    const fw::Variant v = Value(itsGrid()->GetESort(position));
    if (v.isString()) {
        code = std::uint8_t(kMetaCodes.indexOf(v.toString()) + 1);
        return (r0->Min + r0->Max) * 0.5;
    }
    code = 0;
    return v.toDouble() + r0->Min;
}

double Construct::GetRawVal(std::int64_t i) {
    if (!data) {
        // The codes are read directly here, not through Value, so the index has to be checked
        // first.
        checkIndex(i);
        const std::int16_t c = codes_[std::size_t(i)];
        if (ValueCode::isNumber(c))
            return c;
        return c == ValueCode::kNil ? 0 : GetNumRange() * 0.5;
    }
    const fw::Variant v = Value(i);
    if (v.isString())
        return GetNumRange() * 0.5;
    return v.toDouble();
}

double Construct::GetNum(std::int64_t position) {
    return GetRawNum(itsGrid()->GetESort(position));
}

double Construct::GetRawNum(std::int64_t i) {
    double stored = 0;   // nil counts as 0
    if (!data) {
        checkIndex(i);
        const std::int16_t c = codes_[std::size_t(i)];
        if (ValueCode::isNumber(c))
            stored = c;
        else if (c != ValueCode::kNil)
            return 0;
    } else {
        const fw::Variant& v = (*data)[qsizetype(i)];
        if (v.isString())
            return 0;
        stored = v.toDouble();
    }
    // A scale with equal ends has only its middle.
    const double range = GetNumRange();
    // Also keeps the division below from dividing by zero.
    if (range == 0)
        return 0;
    // The stored number is already an offset from Min.
    const double x = 2 * stored / range;
    // On a scale of 1 to 5 the stored 0, 2 and 4 become -1, 0 and 1, or 1, 0 and -1 when reversed.
    return rev ? 1 - x : x - 1;
}

// A scale of 1 to 7 falls into the bands 0, 0, 0, 1, 2, 2, 2, because a third lies just beyond the
// limit. Meta codes land in the middle band, as GetRawNum gives them 0.
std::int64_t Construct::GetTernary(std::int64_t position) {
    // The limits are 0.3333 as written, compared in single precision.
    const float x = float(GetNum(position));
    if (x < -0.3333f)
        return 0;
    if (x > 0.3333f)
        return 2;
    return 1;
}

void Construct::SetRawValStr(std::int64_t i, const QString& text) {
    const QString first = text.left(1);
    // The empty check is needed because contains() is true for an empty string. Only the first
    // character counts, so "?x" is stored as "?".
    if (!first.isEmpty() && kMetaCodes.contains(first))
        SetValue(i, fw::Variant(first));
    else
        SetValue(i, fw::Variant::fromInt64(fw::toInt64(std::round(fw::val(text)))));
}

QString Construct::GetMetaStr() {
    static const QString order = QStringLiteral("?*~^!");
    std::int64_t counts[5] = {0, 0, 0, 0, 0};
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant v = Value(i);
        if (!v.isString())
            continue;
        const qsizetype k = order.indexOf(v.toString());
        // The size test is needed because indexOf also finds an empty text and longer pieces of
        // `order`, such as "?*".
        if (v.toString().size() == 1 && k >= 0)
            ++counts[k];
    }
    QStringList parts;
    for (int k = 0; k < 5; ++k)
        if (counts[k] != 0)
            parts.append(QString::number(counts[k]) + QChar(' ') + order[k]);
    // Codes that do not occur are left out, giving for example "2 ?, 1 ~".
    return parts.join(QStringLiteral(", "));
}

// Returns one bit for each code in use, so "?" and "~" together give 1 + 4 = 5. Unlike GetMetaStr
// it first passes each text through the grid's MapToMeta, and it fetches the grid only when the
// first text turns up.
std::int64_t Construct::GetMetaUsed() {
    std::int64_t bits = 0;
    fw::Ref<Grid> grid;
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant v = Value(i);
        if (!v.isString())
            continue;
        if (!grid)
            grid = itsGrid();
        const QString code = grid->MapToMeta(v.toString());
        if (code == QLatin1String("?"))
            bits |= 1;
        else if (code == QLatin1String("*"))
            bits |= 2;
        else if (code == QLatin1String("~"))
            bits |= 4;
        else if (code == QLatin1String("!"))
            bits |= 8;
        else if (code == QLatin1String("^"))
            bits |= 16;
    }
    return bits;
}

} // namespace tv
