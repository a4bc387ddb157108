// Rating scales as a whole: new ends, flipping, ends, type copies, identity.
#include "grid/Ratings.h"

#include <cmath>

#include <QRandomGenerator>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/RatingsShared.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// Floor and ceiling of a / b for b > 0, exact for integers of either sign.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Integer division cuts toward zero, so only an inexact negative quotient has to step down: -7
    // / 2 gives -3 and becomes -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    // Here only an inexact positive quotient steps up: 7 / 2 gives 3 and becomes 4, while -7 / 2
    // gives -3, the ceiling already.
    std::int64_t q = a / b;
    if ((a % b != 0) && (a > 0))
        ++q;
    return q;
}

// The new ends of SetRange and SetRange79; false when they cannot be taken.
bool newEnds(const QString& low, const QString& high, const cRange& scale, std::int64_t& m, std::int64_t& M) {
    m = kinds::truncated(fw::val(low));
    M = kinds::truncated(fw::val(high));
    if (m < -100 || M > 100 || M <= m)
        return false;
    // Ends equal to the present ones are refused too, so that SetRange79 does not move the values
    // again when nothing about the scale changes.
    return !(double(m) == scale.Min && double(M) == scale.Max);
}

std::int64_t draw(std::int64_t a, std::int64_t b) {
    if (GeneralU::gRandom)
        return GeneralU::gRandom->inRange(a, b);
    // bounded() leaves out its upper end, so b + 1 lets b itself be drawn.
    return QRandomGenerator::global()->bounded(qint64(a), qint64(b + 1));
}

} // namespace

// Rescales each offset by the ratio of the spans, rounding down below the middle and up from the
// middle on, so that 0 stays 0 and the old top becomes the new top. From 1 to 5 to 1 to 7 the
// offsets 0, 1, 2, 3, 4 become 0, 1, 3, 5, 6. Of the ranges, only range 0 is written.
void Ratings::SetRange(const QString& low, const QString& high) {
    std::int64_t m = 0, M = 0;
    if (!newEnds(low, high, scale(), m, M))
        return;
    const double r = scale().Max - scale().Min;
    const double half = r / 2;
    const std::int64_t span = M - m;
    const bool integral = r > 0 && r == std::trunc(r);
    const std::int64_t ri = integral ? fw::toInt64(r) : 0;
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant cell = Value(i);
        // Meta codes and empty cells have no place on the scale and stay as they are.
        if (cell.isString() || cell.isNil())
            continue;
        const std::int64_t D = cell.toInt64();
        std::int64_t moved = 0;
        if (r <= 0) {
            moved = 0;   // a scale of one point: every value was its only point
        } else if (integral) {
            moved = double(D) >= half ? ceilDiv(D * span, ri) : floorDiv(D * span, ri);
        } else {
            const double q = double(D) * double(span) / r;
            moved = fw::toInt64(double(D) >= half ? std::ceil(q) : std::floor(q));
        }
        SetValue(i, fw::Variant::fromInt64(moved));
    }
    scale().Min = double(m);
    scale().Max = double(M);
}

// Maps the stored numbers by a fixed table, whatever the new ends are: 1, 4 and 7 become 1, 5 and
// 9, and the others fall at random on one of two neighbours. The table is symmetrical about 5: 2
// becomes 3 once in ten draws and else 2, as 6 becomes 7 once in ten and else 8. Two runs on the
// same values can therefore differ.
void Ratings::SetRange79(const QString& low, const QString& high) {
    std::int64_t m = 0, M = 0;
    if (!newEnds(low, high, scale(), m, M))
        return;
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant cell = Value(i);
        if (cell.isString() || cell.isNil())
            continue;
        std::int64_t v = cell.toInt64();
        switch (v) {
        case 1: break;
        case 2: v = draw(1, 10) == 1 ? 3 : 2; break;
        case 3: v = draw(1, 3) == 1 ? 4 : 3; break;
        case 4: v = 5; break;
        case 5: v = draw(1, 3) == 1 ? 6 : 7; break;
        case 6: v = draw(1, 10) == 1 ? 7 : 8; break;
        case 7: v = 9; break;
        // Numbers outside 1 to 7 are kept.
        default: break;
        }
        SetValue(i, fw::Variant::fromInt64(v));
    }
    scale().Min = double(m);
    scale().Max = double(M);
}

void Ratings::Flip() {
    const std::int64_t lo = kinds::truncated(scale().Min);
    const std::int64_t hi = kinds::truncated(scale().Max);
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant cell = Value(i);
        if (cell.isString() || cell.isNil())
            continue;
        // An offset is mirrored within the span: on 1 to 5, offset 3 (point 4) becomes 1 (point
        // 2).
        SetValue(i, fw::Variant::fromInt64((hi - lo) - cell.toInt64()));
    }
    const qsizetype U = Ranges.ubound();
    // Ranges hold points, not offsets, so they mirror about the sum of the ends: on 1 to 5 a point
    // x lies opposite 6 - x.
    const double s = double(lo + hi);
    // Swaps entries from the outside in, so the left pole's range goes last and the right pole's
    // first; with four ranges, 1 trades with 4 and 2 with 3. Range 0 is the scale and keeps its
    // place.
    for (qsizetype j = 1; j <= U / 2; ++j) {
        auto a = Ranges[j];
        auto b = Ranges[U - j + 1];
        a->Reverse(s);
        b->Reverse(s);
        Ranges[j] = b;
        Ranges[U - j + 1] = a;
    }
}

void Ratings::SetValToEnd(std::int64_t i, bool right) {
    // With rev unset the left end is offset 0 and the right end the full span, 4 on a scale of 1
    // to 5; with rev set the two trade places.
    SetValue(i, fw::Variant::fromInt64(right == rev ? 0 : fw::toInt64(scale().Max - scale().Min)));
}

fw::Ref<Construct> Ratings::CopyConstructType(const fw::Ref<Grid>& grid) {
    auto copy = fw::Ref<Ratings>::make();
    // The explicit constructor's default scale and poles would all be replaced
    // by the copied ranges, so the copy starts bare.
    copy->Construct::Constructor(grid, 0, 1.0, 0u);
    copy->Ranges.clear();
    // Each range is copied rather than shared, so that new ends or a flip on one construct leave
    // the other's ranges alone.
    for (const auto& r : Ranges)
        copy->Ranges.append(cRange::Copy(r));
    return copy;
}

fw::Ref<Construct> Ratings::Copy(const fw::Ref<Grid>& grid) { return copyOf(*this, grid); }

bool Ratings::SameConstructID(const fw::Ref<Construct>& other) {
    auto o = other.as<Ratings>();
    if (!o)
        return false;
    // The poles are compared side by side, so the same two labels the other way round do not
    // match. Values and note play no part.
    return fw::sameText(scale().Name, o->scale().Name) && fw::sameText(LHP(), o->LHP()) &&
           fw::sameText(RHP(), o->RHP()) && scale().Min == o->scale().Min && scale().Max == o->scale().Max;
}

} // namespace tv
