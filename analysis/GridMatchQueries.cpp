// Matches asked for one at a time: the exchange match of two grids, the
// pairs above a threshold, one item's matches and the best match of an item
// of another grid.
#include <cmath>
#include <vector>

#include "analysis/MatchMatrix.h"
#include "analysis/MatchPairVector.h"
#include "analysis/MatchSums.h"
#include "analysis/SortsGuard.h"
#include "framework/core/Numbers.h"
#include "framework/core/Random.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/OrderFlags.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

using matchsums::constructPair;
using matchsums::constructsInOrder;
using matchsums::elementPair;
using matchsums::elementWeights;
using matchsums::match;
using matchsums::percent;
using matchsums::raised;
using matchsums::Sums;

// Adds to `sum` the powered distances of construct position n of both grids
// over the element positions, last to first.
void addExchange(Grid& mine, Grid& theirs, std::int64_t n, std::int64_t ne, double power, double& sum) {
    const auto a = mine.PeekSConstruct(n), b = theirs.PeekSConstruct(n);
    // Each value is scaled by its own construct's range, so the two grids may use different ranges
    // for the same position.
    const double fa = 1 / a->GetNumRange(), fb = 1 / b->GetNumRange();
    for (std::int64_t e = ne - 1; e >= 0; --e)
        sum += raised(GridU::Dist(a->Value(mine.GetESort(e)), b->Value(theirs.GetESort(e)), fa, fb, true), power);
}

} // namespace

// ----- exchange match -----

double Grid::GetExchangeMatch(const fw::Ref<Grid>& other, double power) {
    // Grids are compared position by position in their own orders, not by construct or element
    // number. The sum runs over ne * nc distances, 12 for three constructs and four elements. A
    // result of 0 also stands for grids of different size and for empty ones.
    const std::int64_t ne = Getne(), nc = Getnc();
    if (other->Getne() != ne || other->Getnc() != nc || ne * nc == 0)
        return 0;
    double sum = 0;
    for (std::int64_t n = nc - 1; n >= 0; --n)
        addExchange(*this, *other, n, ne, power, sum);
    return percent(sum, double(ne * nc), power);
}

// Gives the mean powered distance of each construct position, not a percentage: 0 means identical
// values. Distances 0.5, 0, 0 and 0.5 at power 1 give 0.25. The caller must supply values with
// room for nc entries; when the sizes differ it is left untouched.
void Grid::GetExchangeMatchVector(const fw::Ref<Grid>& other, double power, fw::Array<double>& values) {
    const std::int64_t ne = Getne(), nc = Getnc();
    if (other->Getne() != ne || other->Getnc() != nc)
        return;
    for (std::int64_t n = nc - 1; n >= 0; --n) {
        double sum = 0;
        addExchange(*this, *other, n, ne, power, sum);
        values[n] = ne > 0 ? sum / double(ne) : 0;
    }
}

// ----- pairs above a threshold -----

fw::Variant Grid::GetMatches(double threshold, bool constructs, std::int64_t item, std::int64_t options,
                             const fw::Ref<VariantVector>& pairTexts, const fw::Ref<VariantVector>& matches) {
    // The selection set next changes the grid's orders, so the guard has to come first; it
    // restores them on each return path.
    const SortsGuard keep(*this);
    // The options are bits: 1 and 4 are the selection and the weighting for constructs, 2 and 8
    // the same for elements. For elements, options 10 turns both on, while 5 has no effect.
    if (constructs)
        SetSelectedSorts((options & 1) != 0, false);
    else
        SetSelectedSorts(false, (options & 2) != 0);
    const auto matrix = constructs ? MakeCMatchMatrix((options & 4) != 0) : MakeEMatchMatrix((options & 8) != 0);
    MatchPairVector pairs(*matrix);
    const float t = float(threshold);
    // An item of -2 asks for pairs among all items; otherwise one item is set against the rest.
    if (item == -2) {
        pairs.Populate(t);
    } else {
        const std::int64_t last = constructs ? Constructs->Bound() : Elements->Bound();
        if (item == -1)
            item = constructs ? last - 1 : last;
        VariantVector one, others;
        one.Push(fw::Variant::fromInt64(item));
        // The item itself is left out, or it would be paired with itself.
        for (std::int64_t k = 0; k <= last; ++k)
            if (k != item)
                others.Push(fw::Variant::fromInt64(k));
        pairs.Populate(one, others, t);
    }
    const std::int64_t n = pairs.Bound() + 1;
    // Returns the pair as text and hands its match back through m, so both come from the same
    // entry k.
    auto text = [&](std::int64_t k, double& m) {
        std::int64_t first = 0, second = 0;
        m = pairs.GetMatch(k, first, second);
        // A construct partner carries its mark as scripts know it.
        if (constructs)
            second = Constructs->OuterEntry(second);
        return QString::number(first) + GeneralU::gDEL + QString::number(second);
    };
    // With neither vector given, the answer is one pair drawn at random, with its match appended
    // as a third field. The test for n == 0 must come first, since the draw needs at least one
    // entry; no pair gives an empty text.
    if (!pairTexts && !matches) {
        if (n == 0)
            return fw::Variant(QString());
        double m = 0;
        const QString pair = text(GeneralU::gRandom->inRange(0, n - 1), m);
        return fw::Variant(pair + GeneralU::gDEL + fw::str(m));
    }
    // Returns before the vectors are resized, so with no pairs the caller's vectors keep their old
    // contents.
    if (n == 0)
        return fw::Variant::fromInt64(0);
    pairs.Sort(false);
    // A vector the caller did not pass is replaced by a temporary one, so the loop can fill both
    // without tests.
    auto texts = pairTexts ? pairTexts : fw::Ref<VariantVector>::make();
    auto values = matches ? matches : fw::Ref<VariantVector>::make();
    texts->Constructor(n);
    values->Constructor(n);
    for (std::int64_t k = 0; k < n; ++k) {
        double m = 0;
        (*texts)[k] = fw::Variant(text(k, m));
        (*values)[k] = fw::Variant(m);
    }
    return fw::Variant::fromInt64(n);
}

// ----- one item's matches -----

namespace {

fw::Array<std::int64_t> allPositions(std::int64_t n) {
    fw::Array<std::int64_t> p;
    for (std::int64_t i = 0; i < n; ++i)
        p.append(i);
    return p;
}

} // namespace

fw::Array<float> Grid::GetEMatchA(std::int64_t position, double power, bool weighted) {
    return GetEMatchA(position, allPositions(Getne()), power, weighted);
}

fw::Array<float> Grid::GetEMatchA(std::int64_t position, const fw::Array<std::int64_t>& positions, double power,
                                  bool weighted) {
    const auto constructs = constructsInOrder(*this);
    fw::Array<float> out(positions.count(), 0.0f);
    // Results follow the order of the list: out[x] is the match of positions[x] with position,
    // whatever gaps or repeats the list has.
    for (qsizetype x = 0; x < positions.count(); ++x) {
        const Sums s = elementPair(constructs, positions[x], position, power, weighted);
        out[x] = float(match(s.direct, s.weights, power));
    }
    return out;
}

fw::Array<float> Grid::GetCMatchA(fw::Array<bool>& reversed, std::int64_t position, double power, bool weighted) {
    return GetCMatchA(reversed, position, allPositions(Getnc()), power, weighted);
}

fw::Array<float> Grid::GetCMatchA(fw::Array<bool>& reversed, std::int64_t position,
                                  const fw::Array<std::int64_t>& positions, double power, bool weighted) {
    const qsizetype count = positions.count();
    fw::Array<float> out(count, 0.0f);
    const qsizetype had = reversed.count();
    // redim takes the last index, not the count. Only entries beyond the old size are set to false
    // below.
    reversed.redim(count - 1);
    for (qsizetype k = had; k < count; ++k)
        reversed[k] = false;
    const auto g = PeekSConstruct(position);
    const auto weights = elementWeights(*this, weighted);
    for (qsizetype x = 0; x < count; ++x) {
        const Sums s = constructPair(PeekSConstruct(positions[x]), g, weights, power);
        // A pair without any weight keeps match 0, and its reversed entry is not written here.
        if (!(s.weights > 0))
            continue;
        const double direct = percent(s.direct, s.weights, power), mirrored = percent(s.reversed, s.weights, power);
        // A tie counts as not reversed: 60 direct and 75 mirrored give true and 75, while 70 and
        // 70 give false and 70.
        reversed[x] = mirrored > direct;
        out[x] = float(std::max(direct, mirrored));
    }
    return out;
}

// ----- best matches with another grid -----

std::int64_t Grid::GetBestEMatch(const fw::Ref<Grid>& other, std::int64_t index, double& best, double power) {
    const std::int64_t nc = Getnc(), ne = Getne();
    best = -1;
    std::int64_t result = 0;
    std::vector<std::pair<fw::Ref<Construct>, fw::Ref<Construct>>> pairs;
    // Constructs are paired by position, so the other grid's order must have at least nc of them.
    for (std::int64_t k = 0; k < nc; ++k)
        pairs.push_back({PeekSConstruct(k), other->PeekSConstruct(k)});
    // The candidates follow this grid's element order, so a selection is honoured.
    for (std::int64_t i = 0; i < ne; ++i) {
        // Both the result and index are element numbers, as Value takes them, not display
        // positions.
        const std::int64_t element = GetESort(i);
        double sum = 0;
        for (const auto& [mine, theirs] : pairs)
            sum += raised(GridU::Dist(mine->Value(element), theirs->Value(index), 1 / mine->GetNumRange(),
                                      1 / theirs->GetNumRange(), true),
                          power);
        const double m = percent(sum, double(nc), power);
        // Strictly greater, so the earliest of equal candidates wins. Without elements, best stays
        // -1 and the result 0.
        if (m > best) {
            best = m;
            result = element;
        }
    }
    return result;
}

// Unlike GetBestEMatch, this returns a display position, with kReversedFlag added when the
// mirrored pairing won. With 60 direct and 75 mirrored at position 2 as the best of all, best is
// 75 and the result 2 + kReversedFlag.
std::int64_t Grid::GetBestCMatch(const fw::Ref<Construct>& construct, double& best, double power) {
    const std::int64_t ne = Getne(), nc = Getnc();
    best = -1;
    std::int64_t result = 0;
    for (std::int64_t i = 0; i < nc; ++i) {
        double reversedSum = 0;
        const double directSum = PeekSConstruct(i)->GetConstructDistances(construct, ne - 1, power, reversedSum);
        const double direct = percent(directSum, double(ne), power), mirrored = percent(reversedSum, double(ne), power);
        if (direct > best) {
            best = direct;
            result = i;
        }
        // Tested against the best that the direct match may just have raised, so on a tie the
        // direct pairing is kept.
        if (mirrored > best) {
            best = mirrored;
            result = i + kReversedFlag;
        }
    }
    return result;
}

} // namespace tv
