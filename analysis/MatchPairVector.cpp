// Pairs of items of a match matrix, filtered by a threshold and ordered by
// their match.
#include <unordered_set>

#include "analysis/MatchMatrix.h"
#include "analysis/MatchPairVector.h"
#include "grid/OrderFlags.h"
#include "util/IntegerPair.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

fw::Variant pair(std::int64_t a, std::int64_t b) { return fw::Variant(fw::Ref<IntegerPair>::make(a, b)); }

// One key per ordered pair of positions; 64 bits keep every pair distinct.
std::int64_t key(std::int64_t first, std::int64_t second) { return (first << 32) + second; }

} // namespace

// Appends to what the vector already holds, in row order and unsorted. The threshold itself
// passes, the diagonal is left out, and sortedMatchCells follows the same order, so the two have
// to change together.
void MatchPairVector::Populate(float threshold) {
    const auto& d = itsMatchMatrix->Data;
    const std::int64_t n = itsMatchMatrix->RowBound() + 1;
    for (std::int64_t i = 0; i < n; ++i) {
        for (std::int64_t j = i + 1; j < n; ++j)
            if (d(i, j) >= threshold)
                Push(pair(i, j));
        if (!itsMatchMatrix->Upper)
            for (std::int64_t k = 0; k < i; ++k)
                if (d(i, k) >= threshold)
                    Push(pair(i, k));
    }
}

// Hands each pair of different positions to append in the order first met. Lists {1, 2} and {1, 2,
// 3} give (1,2), (1,3) and (2,3). Only the reversed pair is looked up, so a position repeated
// within a list brings its pairs again.
template <class Append>
void MatchPairVector::walkLists_(const VariantVector& list1, const VariantVector& list2, Append append) {
    std::unordered_set<std::int64_t> seen;
    for (std::int64_t x = 0; x <= list1.Bound(); ++x) {
        const std::int64_t g = list1[x].toInt64();
        for (std::int64_t y = 0; y <= list2.Bound(); ++y) {
            const std::int64_t h = list2[y].toInt64();
            if (g == h || seen.count(key(h, g)) != 0)
                continue;
            // Kept before the threshold test: a pair below it also keeps its
            // reverse from being met later.
            seen.insert(key(g, h));
            append(g, h);
        }
    }
}

// The list values index the matrix directly, so they must be plain positions without a reversed
// flag.
void MatchPairVector::Populate(const VariantVector& list1, const VariantVector& list2, float threshold) {
    const auto& d = itsMatchMatrix->Data;
    walkLists_(list1, list2, [&](std::int64_t g, std::int64_t h) {
        const float n = d(g, h);
        if (itsMatchMatrix->Upper) {
            if (n >= threshold)
                Push(pair(g, h));
            return;
        }
        const float p = d(h, g);
        // At most one orientation of a pair is kept, the better one, and on a tie (h, g). With g =
        // 1, h = 4, matches 80 and 85 and threshold 82, the pair kept is (4, 1).
        if (n > p) {
            if (n >= threshold)
                Push(pair(g, h));
        } else if (p >= threshold) {
            Push(pair(h, g));
        }
    });
}

// Unlike the Populate over two lists, this tests both orientations on their own, so one pair of
// constructs can give two entries: matches 80 and 85 both pass a threshold of 75.
void MatchPairVector::Populate1(const VariantVector& list1, const VariantVector& list2, float threshold) {
    const auto& d = itsMatchMatrix->Data;
    walkLists_(list1, list2, [&](std::int64_t g, std::int64_t h) {
        if (d(g, h) >= threshold)
            Push(pair(g, h));
        if (!itsMatchMatrix->Upper && d(h, g) >= threshold)
            Push(pair(h, g));
    });
}

// The sign is turned round so that an ascending sort puts the best match first: 90 against 75
// gives -1. Matches are read from the matrix at each call, so its cells must not change during a
// sort.
std::int64_t MatchPairVector::Compare(const fw::Variant& a, const fw::Variant& b) {
    const auto p = a.toRef<IntegerPair>(), q = b.toRef<IntegerPair>();
    const float mp = itsMatchMatrix->Data(p->a, p->b), mq = itsMatchMatrix->Data(q->a, q->b);
    if (mp > mq)
        return -1;
    if (mq > mp)
        return 1;
    return 0;
}

// The vector stores positions only; the match is looked up now and follows later changes to the
// matrix.
double MatchPairVector::GetMatchRaw(std::int64_t i, std::int64_t& a, std::int64_t& b) const {
    const auto p = (*this)[i].toRef<IntegerPair>();
    a = p->a;
    b = p->b;
    return itsMatchMatrix->Data(a, b);
}

double MatchPairVector::GetMatch(std::int64_t i, std::int64_t& first, std::int64_t& second) const {
    std::int64_t a = 0, b = 0;
    const double m = GetMatchRaw(i, a, b);
    // In a construct matrix a pair with b < a means "one reversed". It is given back in rising
    // order with the flag on the second: (5, 2) becomes 2 and 5 + kReversedFlag. Upper pairs keep
    // their stored order.
    if (!itsMatchMatrix->Upper && b < a) {
        first = b;
        second = a + kReversedFlag;
    } else {
        first = a;
        second = b;
    }
    return m;
}

double MatchPairVector::GetMatch(std::int64_t i, fw::Array<std::int64_t>& values) const {
    std::int64_t first = 0, second = 0;
    const double m = GetMatch(i, first, second);
    values[0] = first;
    values[1] = second;
    return m;
}

// Without a stream the listing goes to the log. Entries are numbered from 1, but positions appear
// as stored, from 0 and without the reversed flag, since GetMatchRaw supplies them.
void MatchPairVector::Dump(OStream* stream) const {
    OStream& out = stream ? *stream : GeneralU::Log();
    const QString blank = QStringLiteral(" ");
    for (std::int64_t k = 0; k <= Bound(); ++k) {
        std::int64_t a = 0, b = 0;
        const double m = GetMatchRaw(k, a, b);
        out.Writeln(StringU::NStr(double(k + 1), QStringLiteral("##0")) + QStringLiteral(": ") +
                    StringU::NStr(double(a), QStringLiteral("##0")) + blank +
                    StringU::NStr(double(b), QStringLiteral("##0")) + blank +
                    StringU::NStr(m, QStringLiteral("###0.0")));
    }
}

} // namespace tv
