// Probabilities, correlation, entropy, deviations, index helpers and rounding.
#include <algorithm>
#include <cmath>

#include "framework/core/Numbers.h"
#include "util/DataException.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv::NumU {

// Computes tail probabilities, correlation, entropies, deviations, packed indexes and decimal
// rounding in functions that keep no state between calls. Most take counts or values and return a
// number or a new array; NextCombination instead advances the caller's array in place, and MeanSD
// and SDVector hand a second result back through a reference. The links are few: ZToP rests on
// erfc, and the text overloads and RoundStr on the numeric rounding.
double erfc(double x) {
    const double z = std::fabs(x);
    const double t = 1.0 / (1.0 + 0.5 * z);
    return t
           * std::exp(-z * z - 1.26551223
                      + t * (1.00002368
                             + t * (0.37409196
                                    + t * (0.09678418
                                           + t * (-0.18628806
                                                  + t * (0.27886807
                                                         + t * (-1.13520398
                                                                + t * (1.48851587
                                                                       + t * (-0.82215223 + t * 0.17087277)))))))));
}

// The factor is 1/√2, which turns the error function's scale into that of the standard normal. A z
// of 1.96 gives about 0.025, and so does -1.96, because erfc drops the sign.
double ZToP(double z) { return 0.5 * erfc(z * 0.70710678119); }

// Starts from the chance of no miss, p^n, and gets each further term from the one before it, so no
// factorials are needed. With a, b, c and d all 1, p is 0.5 and n is 2: the terms 0.25 and 0.5 add
// up to 0.75.
double Binomial(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    const double p = double(c) / double(c + d);
    const double q = 1.0 - p;
    const double n = double(a + b);
    double term = std::pow(p, n);
    if (term < 1e-308) {
        // The first term underflows. The terms are then kept as a double times
        // a power of two held apart, so the strongest conditions keep their
        // tiny probabilities instead of reading as chance.
        if (!(p > 0))
            return a == 0 ? 1.0 : 0.0;
        std::int64_t scale = 0;   // every value below is times 2^scale
        // Leaves v between 0.5 and 1 and moves its power of two into e, so the product v times 2^e
        // is unchanged.
        const auto normalise = [](double& v, std::int64_t& e) {
            int x = 0;
            v = std::frexp(v, &x);
            e += x;
        };
        // p^n by squaring, each product normalised so that none underflows.
        double first = 1.0;
        double base = p;
        std::int64_t baseScale = 0;
        normalise(base, baseScale);
        // Walks the bits of n: for n = 5, binary 101, it multiplies in p and p^4.
        for (std::int64_t k = a + b; k > 0; k >>= 1) {
            if (k & 1) {
                first *= base;
                scale += baseScale;
                normalise(first, scale);
            }
            if (k > 1) {
                base *= base;
                // Squaring the base doubles its separate exponent too, and this must come before
                // normalise adds its own share.
                baseScale *= 2;
                normalise(base, baseScale);
            }
        }
        double sum = 0;
        term = first;
        for (std::int64_t i = 0; i <= b; ++i) {
            sum += term;
            term = term * q * (n - double(i)) / (double(i + 1) * p);
            // term and sum share one scale, so both are shrunk together as soon as either grows
            // large. Shrinking one alone would break their proportion.
            if (term > 0x1p500 || sum > 0x1p500) {
                term = std::ldexp(term, -500);
                sum = std::ldexp(sum, -500);
                scale += 500;
            }
        }
        // The clamp makes the scale fit ldexp's int. Exponents that far out end as 0 or infinity
        // anyway, and min brings infinity, like any rounding above 1, back to 1.
        return std::min(1.0, std::ldexp(sum, int(std::clamp<std::int64_t>(scale, -100000, 100000))));
    }
    double sum = 0;
    for (std::int64_t i = 0; i <= b; ++i) {
        sum += term;
        term = term * q * (n - double(i)) / (double(i + 1) * p);
    }
    return sum;
}

// Walks all outcomes from 0 up, since each term is built from the one before, but adds only those
// from k on. With expected 1 and n 2 the terms are 0.25, 0.5 and 0.25, so k = 1 gives 0.75.
double Probability(double expected, std::int64_t k, double n) {
    const double p = expected / n;
    double term = std::pow(1.0 - p, n);
    double sum = 0;
    for (std::int64_t i = 0; double(i) <= n; ++i) {
        if (i > 0)
            term = (p / (1.0 - p)) * term * (n - double(i) + 1.0) / double(i);
        if (i >= k)
            sum += term;
    }
    return sum;
}

QString ProbStr(double v) {
    const char* mask = v >= 1       ? "0.00"
                       : v >= 0.1   ? "0.000"
                       : v >= 0.01  ? "0.000)"
                       : v >= 0.001 ? "0.0000)"
                       : v >= 1e-4  ? "0.00000)"
                                    : "0.00E";
    return StringU::NStr(v, QString::fromLatin1(mask), QStringLiteral(" "));
}

float Correlation(const fw::Array<float>& x, const fw::Array<float>& y) {
    if (x.ubound() != y.ubound())
        throw DataException();
    float sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (qsizetype i = 0; i < x.count(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
        sxy += x[i] * y[i];
    }
    const double n = double(x.count());
    // The products of the sums are also rounded to single precision before the double arithmetic
    // below. Widening them earlier would change the last digits of the results.
    const float sxsy = sx * sy;
    const float sx2 = sx * sx;
    const float sy2 = sy * sy;
    const double num = double(sxy) - double(sxsy) / n;
    const double den = std::sqrt((double(sxx) - double(sx2) / n) * (double(syy) - double(sy2) / n));
    return float(num / den);
}

double Entropy(const fw::Array<std::int64_t>& counts) {
    std::int64_t total = 0;
    for (std::int64_t c : counts)
        total += c;
    if (total < 1)
        return 0;
    const double inv = 1.0 / double(total);
    double sum = 0;
    // Zero counts are skipped because 0 times the logarithm of 0 is not a number. Counts 1 and 1
    // give 2·ln 2, about 1.386.
    for (std::int64_t c : counts)
        if (c != 0)
            sum += double(c) * std::log(double(c) * inv);
    return -sum;
}

double EntropyReduction(const fw::Array<std::int64_t>& a, const fw::Array<std::int64_t>& b) {
    if (a.ubound() != b.ubound())
        throw DataException();
    double sa = 0, sb = 0;
    for (qsizetype i = 0; i < a.count(); ++i) {
        sa += double(a[i]);
        sb += double(b[i]);
    }
    double sum = 0;
    // The factor sb / sa evens out the two totals, so only the shares count. For a = 3, 1 and b =
    // 1, 1 the sum is 3·ln 1.5 + ln 0.5, about 0.523.
    for (qsizetype i = 0; i < a.count(); ++i)
        if (a[i] != 0)
            sum += double(a[i]) * std::log((double(a[i]) / double(b[i])) * (sb / sa));
    return sum;
}

double EntropyReduction(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    if (a <= 0)
        return 0;
    // The two shares are cross-multiplied in integers, leaving a single division: 3, 1, 1, 1 gives
    // 6 / 4, so the result is 3·ln 1.5.
    const std::int64_t x = a * (c + d);
    const std::int64_t y = c * (a + b);
    return double(a) * std::log(double(x) / double(y));
}

double MeanSD(const fw::Array<double>& v, double& sd, bool sample) {
    if (v.isEmpty()) {
        sd = 0;
        return 0;
    }
    const double n = double(v.count());
    double sum = 0;
    for (double x : v)
        sum += x;
    const double mean = sum * (1.0 / n);
    double s = 0;
    for (double x : v)
        s += (x - mean) * (x - mean);
    // Values 1 and 3 have squares adding up to 2: the sample deviation is √2, the other one 1.
    sd = sample ? std::sqrt(s / (n - 1.0)) : std::sqrt(s * (1.0 / n));
    return mean;
}

// The values are squared as they stand, without taking off a mean, so a row of 3 and 4 gives
// √(25/2), about 3.54.
fw::Array<double> SDVector(const fw::Array2D<double>& m, bool byRows, double& overall) {
    const qsizetype r = m.rows();
    const qsizetype k = m.columns();
    fw::Array<double> out(byRows ? r : k, 0.0);
    double all = 0;
    for (qsizetype i = 0; i < r; ++i)
        for (qsizetype j = 0; j < k; ++j) {
            const double sq = m(i, j) * m(i, j);
            out[byRows ? i : j] += sq;
            all += sq;
        }
    // A row has as many cells as there are columns, and a column as many as there are rows, hence
    // the crosswise choice.
    const double divisor = double(byRows ? k : r);
    for (double& x : out)
        x = std::sqrt(x / divisor);
    overall = std::sqrt(all / double(r * k));
    return out;
}

// Raises the rightmost entry that still has room and restarts those after it just above: with top
// 3, {0, 3} becomes {1, 2}. The entries must be increasing. An empty array moves on to {0}, so a
// caller's loop has to stop when it gets the empty result.
fw::Array<std::int64_t>& NextCombination(std::int64_t top, fw::Array<std::int64_t>& c) {
    const qsizetype u = c.ubound();
    for (qsizetype i = u; i >= 0; --i) {
        if (c[i] < top - (u - i)) {
            c[i] += 1;
            for (qsizetype j = i + 1; j <= u; ++j)
                c[j] = c[j - 1] + 1;
            return c;
        }
    }
    if (u == top) {
        c.clear();
        return c;
    }
    // No entry could rise, so the next size begins with its lowest selection: with top 3, {2, 3}
    // is followed by {0, 1, 2}.
    c.redim(u + 1);
    for (qsizetype j = 0; j <= u + 1; ++j)
        c[j] = j;
    return c;
}

std::int64_t MatTIdx(std::int64_t i, std::int64_t j, std::int64_t size) {
    (void)size;
    // The larger index picks the group and the smaller the place in it, so (i, j) and (j, i)
    // agree: (0, 1), (0, 2), (1, 2), (0, 3) are 0, 1, 2, 3. Diagonal cells have no place of their
    // own; (2, 2) would also give 3.
    return i < j ? i + j * (j - 1) / 2 : j + i * (i - 1) / 2;
}

fw::Array<std::int64_t> GetIdxVec(std::int64_t u) {
    // An upper index of -1 or less gives an empty array.
    fw::Array<std::int64_t> out(qsizetype(std::max<std::int64_t>(u + 1, 0)), 0);
    for (qsizetype i = 0; i < out.count(); ++i)
        out[i] = i;
    return out;
}

bool RangesOverlapI(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) { return !(d < a || b < c); }

// Halves go away from zero, so -2.5 with 0 places is -3. Negative places round before the point:
// 1234 with -1 is 1230.
double RoundDP(double x, int places) {
    const double f = std::pow(10.0, places);
    return fw::roundHalfAway(x * f) / f;
}

double RoundDP(const QString& x, int places) { return RoundDP(fw::val(x), places); }

double PtToInch(double points, int places) {
    const double f = std::pow(10.0, places);
    // Scaling and conversion happen before the single rounding: 100 points with 2 places is 138.9,
    // then 139, then 1.39.
    return fw::roundHalfAway(points * f / 72.0) / f;
}

double PtToInch(const QString& points, int places) { return PtToInch(fw::val(points), places); }

QString RoundStr(double x, int places) {
    QString s = fw::str(RoundDP(x, places));
    // Without a point the zeros at the end are part of the number, and 100 must not shrink to 1.
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (!s.isEmpty()) {
        const QChar last = s.back();
        if (last != QLatin1Char('0') && last != QLatin1Char('.'))
            break;
        s.chop(1);
        // Stops once the point is gone, so "10.0" ends as "10" and keeps its own zero.
        if (last == QLatin1Char('.'))
            break;
    }
    return s;
}

} // namespace tv::NumU
