#pragma once
// The numeric helper module: small statistics, rounding, index helpers and the
// text listings of matrices and vectors. No state; DataException (no message)
// when two arrays that must be parallel differ in length.
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"

namespace tv {
class OStream;
}

namespace tv::NumU {

// --- probabilities ----------------------------------------------------------
// Complementary error function of |x| (the Chebyshev fit; no reflection).
double erfc(double x);
// P(Z > |z|) of the standard normal.
double ZToP(double z);
// P(at most b misses in a + b trials) when a trial succeeds with c / (c + d).
// Where (c / (c + d))^(a + b) is below 1e-308 the terms are summed in
// logarithms; a success rate of 0 gives 1 when a is 0, else 0.
double Binomial(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
// P(X ≥ k) for X binomial with n trials and success rate expected / n.
double Probability(double expected, std::int64_t k, double n);
// The value in a mask chosen by its size: "0.00", "0.000", "0.000)",
// "0.0000)", "0.00000)" or "0.00E".
QString ProbStr(double v);

// --- correlation and entropy ---------------------------------------------------
// Pearson correlation, summed in single precision.
float Correlation(const fw::Array<float>& x, const fw::Array<float>& y);
// −Σ c·ln(c/N) in nats (not divided by N); 0 for N < 1.
double Entropy(const fw::Array<std::int64_t>& counts);
// Σ a·ln((a/b)·(B/A)) over the non-zero a.
double EntropyReduction(const fw::Array<std::int64_t>& a, const fw::Array<std::int64_t>& b);
// a·ln((a/(a+b)) / (c/(c+d))); 0 for a ≤ 0.
double EntropyReduction(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

// --- mean, deviation, root mean squares --------------------------------------------
// The mean; the deviation (n − 1 in the divisor when `sample`) through sd.
double MeanSD(const fw::Array<double>& v, double& sd, bool sample);
// Root mean square of each row (or column); overall root mean square through
// the last argument.
fw::Array<double> SDVector(const fw::Array2D<double>& m, bool byRows, double& overall);

// --- indexes -------------------------------------------------------------------------
// The next increasing selection from 0..top: the same size first, then the
// first one of the next size; empty after the full set.
fw::Array<std::int64_t>& NextCombination(std::int64_t top, fw::Array<std::int64_t>& c);
// Packed index of the off-diagonal cell (i, j) of a triangular matrix.
std::int64_t MatTIdx(std::int64_t i, std::int64_t j, std::int64_t size);
// 0, 1, …, u.
fw::Array<std::int64_t> GetIdxVec(std::int64_t u);
// [a, b] and [c, d] share a point.
bool RangesOverlapI(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

// --- rounding ---------------------------------------------------------------------------
double RoundDP(double x, int places);
double RoundDP(const QString& x, int places);
double PtToInch(double points, int places);
double PtToInch(const QString& points, int places);
// RoundDP written without trailing zeros: 2.5 with 2 places is "2.5", 3 is "3".
QString RoundStr(double x, int places);

// --- listings ----------------------------------------------------------------------------
// A fixed-width listing in the stream's number format: a header of column
// numbers or top labels, a rule, one line per row (row number or left label,
// values, right label) and the bottom labels hanging from their columns. A
// label array applies only when it has one label per row or column.
void WriteMatrix(OStream& stream, const fw::Array2D<double>& m, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                 const fw::Array<QString>& topLabels);
// The same for any table of `rows` by `columns` cells given by `cell`,
// writing the columns 0 to lastColumn only (at most the last one): top labels
// apply when they count all columns, bottom labels when they count the
// written ones.
void WriteMatrix(OStream& stream, qsizetype rows, qsizetype columns, qsizetype lastColumn,
                 const std::function<double(qsizetype, qsizetype)>& cell, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                 const fw::Array<QString>& topLabels);
void WriteMatrix(OStream& stream, const fw::Array2D<double>& m, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels);
void WriteMatrix(OStream& stream, const fw::Array2D<double>& m);
// One line per value: rank or before label, ": ", the value, and its after
// label; `sorted` lists the values ascending (the caller's array is untouched).
void WriteVector(OStream& stream, const fw::Array<double>& v, const fw::Array<QString>& afterLabels,
                 const fw::Array<QString>& beforeLabels, bool sorted);

} // namespace tv::NumU
