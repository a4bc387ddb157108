// The eigen kinds' decomposition and the outputs built on their results.
#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/JacobiKernel.h"
#include "numeric/MatrixKernels.h"
#include "numeric/SingleMatrixSquareEigen.h"
#include "util/OStream.h"

namespace tv {

namespace {

// A cell that is not finite would keep the threshold from ever falling below
// its bound, so the input is checked whole before anything changes.
template <class Cell>
void requireDecomposable(const fw::Array2D<Cell>& data) {
    // The shape is settled first, so the cell loops below, and every later loop that takes n from
    // the row count alone, can use one size for both dimensions. An empty matrix passes, as both
    // counts are 0.
    if (data.rows() != data.columns())
        MatrixKernels::Fail(
            QStringLiteral("CalcEigen needs a square matrix, not a %1 matrix").arg(MatrixKernels::Shape(data)));
    // Both triangles are checked, and the first cell at fault in row order is the one named.
    // Infinities are refused as well as NaN.
    for (qsizetype i = 0; i < data.rows(); ++i)
        for (qsizetype j = 0; j < data.columns(); ++j)
            if (!std::isfinite(data(i, j)))
                MatrixKernels::Fail(
                    QStringLiteral("CalcEigen cannot decompose a matrix whose cell (%1, %2) is not a finite number")
                        .arg(i)
                        .arg(j));
}

// Takes a zero-based index and shows it one-based: index 1 with 30.5 gives "2: 30.5%". The
// formatted strings of both eigen kinds are built from it, so a change here shows in all of them.
QString percentItem(std::int64_t index, double percent) {
    return QString::number(index + 1) + QStringLiteral(": ") + fw::format(percent, QStringLiteral("0.0")) +
           QStringLiteral("%");
}

} // namespace

// ----- DoubleMatrixSquareEigen -----

void DoubleMatrixSquareEigen::CalcEigen(double minShare) {
    // Comes before any member is touched; a refusal therefore leaves the results of the previous
    // call readable.
    requireDecomposable(Data);
    const qsizetype n = Data.rows();
    const auto r = JacobiKernel::Decompose(Data);
    // The kernel's vectors lie one after another in a flat list, vector k at k * n to k * n + n -
    // 1, and become columns here. With n = 3, cell (2, 1) is read from position 5. All n columns
    // are kept, so EigenVec can have more columns than EigenValues has entries.
    auto vectors = fw::Ref<DoubleMatrixSquare>::make(std::int64_t(n));
    for (qsizetype k = 0; k < n; ++k)
        for (qsizetype i = 0; i < n; ++i)
            vectors->Data(i, k) = r.vectors[size_t(k * n + i)];
    fw::Array<double> values, percents;
    // Without variation (a total of 0) every share is 0, not 0 / 0; nothing
    // is cut then.
    const bool varies = r.total > 0;
    // The factor from eigenvalue to per cent: a total of 4 gives 25, so eigenvalues 3 and 1 become
    // 75 and 25.
    const double f = varies ? 100 / r.total : 0;
    for (qsizetype k = 0; k < n; ++k) {
        values.append(r.values[size_t(k)]);
        percents.append(r.values[size_t(k)] * f);
    }
    // Counts leading shares up to the first one below the cut, which is enough because the values
    // come largest first. A share equal to minShare is kept. With values 3 and 1 and minShare 0.3,
    // the shares 0.75 and 0.25 give kept = 1.
    qsizetype kept = 0;
    while (varies && kept < n && !(minShare > values[kept] / r.total))
        ++kept;
    if (!varies)
        kept = n;
    // Here redim takes the last index, hence kept - 1. Both arrays are cut alike, as GetEVA walks
    // one and reads the other by the same index. When even the first share is below the cut, kept
    // is 0 and both arrays stay at full length.
    if (kept >= 1 && kept < n) {
        values.redim(kept - 1);
        percents.redim(kept - 1);
    }
    // The members are replaced together, after all the computing, so they describe the same
    // decomposition.
    EigenVec = vectors;
    EigenValues = std::move(values);
    EVPerCent = std::move(percents);
    TotEV = r.total;
}

// Stops at the first per cent below the limit, relying on the descending order, and counts one
// that equals it. For per cents 75 and 25, a limit of 25 answers 2 and a limit of 30 answers 1.
std::int64_t DoubleMatrixSquareEigen::NEV(double percent) const {
    qsizetype i = 0;
    while (i < EVPerCent.count() && !(percent > EVPerCent[i]))
        ++i;
    return i;
}

// The row count comes from Data and the rest from the last CalcEigen, so Data must not have
// changed size in between. Before any CalcEigen there are no eigenvalues, the inner loop does not
// run and the unset EigenVec is not read. The root needs no guard, since negative eigenvalues are
// stored as 0.
fw::Ref<DoubleMatrix> DoubleMatrixSquareEigen::GetEigen() const {
    const qsizetype n = Data.rows(), k = EigenValues.count();
    auto out = fw::Ref<DoubleMatrix>::make(std::int64_t(n), std::int64_t(k));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < k; ++j)
            out->Data(i, j) = EigenVec->Data(i, j) * std::sqrt(EigenValues[j]);
    return out;
}

void DoubleMatrixSquareEigen::WriteEVPerCent(OStream& stream) const {
    const qsizetype m = EVPerCent.count();
    for (qsizetype i = 1; i <= m; ++i)
        stream.WriteInteger(i);
    stream.Writeln();
    for (qsizetype i = 0; i < m; ++i)
        stream.Write(EVPerCent[i]);
    stream.Writeln(QStringLiteral("   Variance %"));
    // EVDistrib is given the last index, not the count; the loop then reads one estimate for each
    // per cent above it.
    const auto b = GridU::EVDistrib(m - 1);
    for (qsizetype i = 0; i < m; ++i)
        stream.Write(b[i]);
    stream.Writeln(QStringLiteral("   Frontier estimate %"));
    // The running sum is rounded to single precision after each addition. Keeping it in double
    // could change the last digits written.
    float sum = 0;
    for (qsizetype i = 0; i < m; ++i) {
        sum = float(double(sum) + EVPerCent[i]);
        stream.Write(double(sum));
    }
    stream.Writeln(QStringLiteral("   Cumulative variance %"));
}

// The estimate is based on the number of kept eigenvalues, not on the size of the matrix, so the
// cut given to CalcEigen changes the numbers.
void DoubleMatrixSquareEigen::WriteFrontier(OStream& stream) const {
    const auto b = GridU::EVDistrib(EigenValues.count() - 1);
    for (qsizetype i = 0; i < b.count(); ++i)
        stream.Write(b[i]);
    stream.Writeln(QStringLiteral("   Frontier estimate"));
}

// The cut compares the unrounded per cent: 30.46 misses a limit of 30.5 although it would be shown
// as 30.5. EigenValues sets the length while EVPerCent is read, so the two must stay equally long,
// as CalcEigen leaves them.
fw::Array<QString> DoubleMatrixSquareEigen::GetEVA(double percent) const {
    fw::Array<QString> out;
    for (qsizetype i = 0; i < EigenValues.count() && !(percent > EVPerCent[i]); ++i)
        out.append(fw::format(EVPerCent[i], QStringLiteral("0.0")));
    return out;
}

QString DoubleMatrixSquareEigen::GetEVStr(double percent) const {
    const auto items = GetEVA(percent);
    QStringList parts;
    for (qsizetype i = 0; i < items.count(); ++i)
        parts.append(items[i]);
    return parts.join(QLatin1Char(':'));
}

QString DoubleMatrixSquareEigen::GetEVStrFormatted(double percent) const {
    QStringList parts;
    for (qsizetype i = 0; i < EVPerCent.count() && !(percent > EVPerCent[i]); ++i)
        parts.append(percentItem(i, EVPerCent[i]));
    return parts.join(QStringLiteral("  "));
}

QString DoubleMatrixSquareEigen::GetAnEVStr(std::int64_t index) const {
    return percentItem(index, EVPerCent[qsizetype(index)]);
}

// Follows the present EigenValues and TotEV, whereas EVPerCent keeps what CalcEigen stored; the
// two differ once a caller edits the public fields.
fw::Array<double> DoubleMatrixSquareEigen::GetEVADx() const {
    fw::Array<double> out;
    // Without variation every share is 0.
    const double scale = TotEV > 0 ? 100 / TotEV : 0;
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        out.append(scale * EigenValues[i]);
    return out;
}

void DoubleMatrixSquareEigen::WriteEigenVector(OStream& stream) const {
    for (qsizetype i = 0; i < EigenValues.count(); ++i) {
        stream.WriteInteger(i + 1);
        stream.Writeln(EigenValues[i]);
    }
}

// ----- SingleMatrixSquareEigen -----

void SingleMatrixSquareEigen::CalcEigen(float percent) {
    requireDecomposable(Data);
    const qsizetype n = Data.rows();
    const auto r = JacobiKernel::Decompose(Data);
    // The argument is a per cent here, not a fraction as in the double kind: 5 with a total of 4
    // gives a cutoff of 0.2. The roundings to single precision decide which side a borderline
    // eigenvalue falls on, so their order matters.
    const float cutoff = float(double(float(double(percent) / 100)) * double(r.total));
    // A value must exceed the cutoff; one equal to it is dropped, unlike in the double kind. With
    // a total of 0 no value passes and nothing is kept.
    qsizetype kept = 0;
    for (qsizetype k = 0; k < n; ++k)
        if (r.values[size_t(k)] > cutoff)
            ++kept;
    auto vectors = fw::Ref<SingleMatrixSquare>::make();
    // Last indices again. Only the kept columns are stored, and when none is kept both bounds are
    // -1, which makes the matrix empty rather than n rows of nothing.
    vectors->Data.redim(kept > 0 ? n - 1 : -1, kept - 1);
    fw::Array<float> values;
    for (qsizetype k = 0; k < kept; ++k) {
        values.append(r.values[size_t(k)]);
        for (qsizetype i = 0; i < n; ++i)
            vectors->Data(i, k) = r.vectors[size_t(k * n + i)];
    }
    EigenVec = vectors;
    EigenValues = std::move(values);
    TotEV = r.total;
}

namespace {
double percentOf(float value, float total) { return JacobiKernel::Percent(double(value), double(total)); }
} // namespace

// Reads only Data, as a covariance matrix, and needs no CalcEigen. Each cell is divided by the
// root of its two diagonal cells: 2 between variances 4 and 9 gives 2 / 6 = 0.333. Where the
// product of the variances is not positive, the cell is copied undivided.
fw::Ref<SingleMatrixSquare> SingleMatrixSquareEigen::GetCorrelations() const {
    const qsizetype n = Data.rows();
    auto out = fw::Ref<SingleMatrixSquare>::make(std::int64_t(n));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            const float product = Data(j, j) * Data(i, i);
            const float v = Data(i, j);
            out->Data(i, j) = product > 0 ? float(double(v) / std::sqrt(double(product))) : v;
        }
    return out;
}

void SingleMatrixSquareEigen::DumpCorr(OStream& stream) const {
    const auto c = GetCorrelations();
    for (qsizetype i = 0; i < c->Data.rows(); ++i) {
        for (qsizetype j = 0; j < c->Data.columns(); ++j)
            stream.Write(double(c->Data(i, j)));
        stream.Writeln();
    }
}

// Leaves the line open; ending it is up to the caller.
void SingleMatrixSquareEigen::DumpEV(OStream& stream) const {
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        stream.Write(double(EigenValues[i]));
}

void SingleMatrixSquareEigen::DumpEVPerCent(OStream& stream) const {
    const qsizetype k = EigenValues.count();
    for (qsizetype i = 1; i <= k; ++i)
        stream.WriteInteger(i);
    stream.Writeln();
    for (qsizetype i = 0; i < k; ++i)
        stream.Write(percentOf(EigenValues[i], TotEV));
    stream.Writeln(QStringLiteral("   %"));
    // Eigenvalues are summed and the sum is turned into a per cent, while the double kind adds up
    // the per cents themselves.
    float sum = 0;
    for (qsizetype i = 0; i < k; ++i) {
        sum = float(double(sum) + double(EigenValues[i]));
        stream.Write(percentOf(sum, TotEV));
    }
    stream.Writeln(QStringLiteral("   Cumulative %"));
}

fw::Ref<SingleMatrix> SingleMatrixSquareEigen::GetEigen() const {
    const qsizetype n = Data.rows(), k = EigenValues.count();
    auto out = fw::Ref<SingleMatrix>::make(std::int64_t(n), std::int64_t(k));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < k; ++j)
            out->Data(i, j) = float(double(EigenVec->Data(i, j)) * std::sqrt(double(EigenValues[j])));
    return out;
}

// The vectors as stored, without the scaling by the eigenvalue's root that GetEigen applies.
void SingleMatrixSquareEigen::DumpEigenVec(OStream& stream) const {
    for (qsizetype i = 0; i < Data.rows(); ++i) {
        for (qsizetype j = 0; j < EigenValues.count(); ++j)
            stream.Write(double(EigenVec->Data(i, j)));
        stream.Writeln();
    }
}

// The same products as GetEigen, but written in double without its rounding to single, so the last
// digits can differ.
void SingleMatrixSquareEigen::DumpEigenVecNorm(OStream& stream) const {
    for (qsizetype i = 0; i < Data.rows(); ++i) {
        for (qsizetype j = 0; j < EigenValues.count(); ++j)
            stream.Write(double(EigenVec->Data(i, j)) * std::sqrt(double(EigenValues[j])));
        stream.Writeln();
    }
}

QString SingleMatrixSquareEigen::GetEVStr(std::int64_t index) const {
    return percentItem(index, percentOf(EigenValues[qsizetype(index)], TotEV));
}

// Takes no limit: the cut made in CalcEigen has already decided which components appear.
QString SingleMatrixSquareEigen::GetEVStr() const {
    QStringList parts;
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        parts.append(fw::format(percentOf(EigenValues[i], TotEV), QStringLiteral("0.0")));
    return parts.join(QLatin1Char(':'));
}

QString SingleMatrixSquareEigen::GetEVStrFormatted() const {
    QStringList parts;
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        parts.append(percentItem(i, percentOf(EigenValues[i], TotEV)));
    return parts.join(QStringLiteral("  "));
}

} // namespace tv
