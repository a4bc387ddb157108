// Broken-stick percentages and their crossings, tie runs ranked into thirds,
// and the spacing numbers of histograms and scree plots.
#include <algorithm>

#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "text/DoublePair.h"

namespace tv::GridU {

// Share i sums 1/j for j from i to n + 1, and the shares are then scaled to add up to 100. For n =
// 2 the sums 1.833, 0.833 and 0.333 total 3 and give about 61.1, 27.8 and 11.1. An n below 0 gives
// an empty array.
fw::Array<double> EVDistrib(std::int64_t n) {
    const qsizetype count = qsizetype(std::max<std::int64_t>(n + 1, 0));
    fw::Array<double> out(count);
    double total = 0;
    for (qsizetype i = 1; i <= count; ++i) {
        double t = 0;
        for (qsizetype j = i; j <= count; ++j)
            t += 1.0 / double(j);
        out[i - 1] = t;
        total += t;
    }
    for (qsizetype k = 0; k < count; ++k)
        out[k] = out[k] * 100 / total;
    return out;
}

// Walks from the last value to the first and records where observed, below expected until then,
// reaches it; falling below again only rearms the search. Each pair is a position counted from 1
// and the height there, the rightmost first. The array expected needs at least as many values as
// observed.
fw::Array<fw::Ref<DoublePair>> EVCross(const fw::Array<double>& observed, const fw::Array<double>& expected) {
    fw::Array<fw::Ref<DoublePair>> out;
    const qsizetype m = observed.ubound();
    bool below = true;
    for (qsizetype i = m; i >= 0; --i) {
        const double a = observed[i];
        const double b = expected[i];
        if (!below) {
            below = a < b;
            continue;
        }
        if (a < b)
            continue;
        if (i == m) {
            out.append(fw::Ref<DoublePair>::make(double(m + 1), a));
        } else {
            const double a1 = observed[i + 1];
            // The right neighbour is below its expected value and this one is not, so the divisor
            // is above zero. With 40 against 30 here and 20 against 25 to the right, t is 10 / 15
            // and the height 26.67.
            const double t = (a - b) / (((a - a1) - b) + expected[i + 1]);
            out.append(fw::Ref<DoublePair>::make(double(1 + i) + t, (1 - t) * a + t * a1));
        }
        below = false;
    }
    return out;
}

// Equal values must be adjacent. A run's length goes to its highest index and its other entries
// are not set here: 1, 2, 2, 5 sets index 3 to 1, index 2 to 2 and index 0 to 1.
void SetupCounts(const fw::Array<float>& values, fw::Array<std::int64_t>& counts) {
    counts.redim(values.ubound());
    const qsizetype last = values.ubound();
    if (last < 0)
        return;
    qsizetype start = last;
    std::int64_t length = 0;
    for (qsizetype i = last; i >= 0; --i) {
        if (values[i] != values[start]) {
            counts[start] = length;
            start = i;
            length = 0;
        }
        ++length;
    }
    counts[start] = length;
}

void SetupIndices(const fw::Array<float>& values, const fw::Array<std::int64_t>& counts,
                  fw::Array<float>& meanRanks, fw::Array<QString>& labels, std::int64_t n) {
    const qsizetype b = values.ubound();
    meanRanks.redim(b);
    labels.redim(b);
    // 0.5 + n/3 and 0.5 + 2n/3 in single precision: never whole, so a rank
    // is always clearly inside or outside a third.
    const float third = float(double(n) / 3.0);
    const float upper = float(0.5 + double(third));
    const float lower = upper + third;
    qsizetype e = b;
    while (e >= 0) {
        // At least 1, so that a count of zero still moves e on and the loop ends.
        const std::int64_t run = std::max<std::int64_t>(counts[e], 1);
        const std::int64_t r1 = b - e + 1;
        const std::int64_t r2 = b - e + run;
        meanRanks[e] = float(double(r1 + r2) / 2);
        const bool startsHigh = double(r1) <= double(upper);
        const bool endsLow = double(r2) >= double(lower);
        // With n = 6 the bounds are 2.5 and 4.5: a tie over ranks 2 and 3 is H, but one over ranks
        // 2 to 5 touches both outer thirds and is I.
        labels[e] = startsHigh && !endsLow   ? QStringLiteral("H")
                    : !startsHigh && endsLow ? QStringLiteral("L")
                                             : QStringLiteral("I");
        e -= qsizetype(run);
    }
}

namespace {

// The text before the first blank read as a number, or `fallback` when
// that part is empty.
double leadingValue(const QString& text, double fallback) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString first = blank < 0 ? text : text.left(blank);
    return first.isEmpty() ? fallback : fw::val(first);
}

// Comma field `number` (from 1) read as a number, or `fallback` when it is
// empty or missing.
double commaValue(const QStringList& fields, qsizetype number, double fallback) {
    const QString field = number <= fields.size() ? fields[number - 1] : QString();
    return field.isEmpty() ? fallback : fw::val(field);
}

} // namespace

void DecodeHistoSpacing(const QString& text, std::int64_t& barWidth, std::int64_t& unitHeight,
                        std::int64_t& histogramGap, std::int64_t& fourth, std::int64_t& fifth,
                        std::int64_t& barGap) {
    const QStringList fields = text.split(QLatin1Char(','));
    // Read first, because the unit height falls back to it. An empty text gives 3, 3, 8, 8, 4 and
    // 1.
    barWidth = fw::toInt64(leadingValue(text, 3));
    unitHeight = fw::toInt64(commaValue(fields, 2, double(barWidth)));
    histogramGap = fw::toInt64(commaValue(fields, 3, 8));
    fourth = fw::toInt64(commaValue(fields, 4, 8));
    fifth = fw::toInt64(commaValue(fields, 5, 4));
    barGap = fw::toInt64(commaValue(fields, 6, 1));
}

void DecodeScreeSpacing(const QString& text, std::int64_t& pointsPerTick, std::int64_t& tickHeight,
                        std::int64_t& step, std::int64_t& margin) {
    const QStringList fields = text.split(QLatin1Char(','));
    // Held between 1 and 2 before the conversion; the other three numbers are not limited.
    pointsPerTick = fw::toInt64(std::max(std::min(leadingValue(text, 1), 2.0), 1.0));
    tickHeight = fw::toInt64(commaValue(fields, 2, 3));
    step = fw::toInt64(commaValue(fields, 3, 20));
    margin = fw::toInt64(commaValue(fields, 4, 10));
}

} // namespace tv::GridU
