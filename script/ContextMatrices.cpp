// Matrix arithmetic on copies of script arrays, the symmetric eigen
// decomposition, and the statistics: Mann-Whitney, the normal tail,
// mean and deviation, entropies of counts.
#include <cmath>

#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquare.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/cMannWhitney.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/DataException.h"
#include "util/NumU.h"

namespace tv {

namespace {

using Matrix = fw::script::ArrayRef<double, 2>;

// Copies a script table, so the calculations never write to the script's own cells. A Nil array
// becomes a table of 0 rows and 0 columns, since the constructor takes upper bounds: -1 means
// empty, and bounds 2 and 1 mean 3 rows by 2 columns.
template <class T>
fw::Array2D<T> fromScript(const fw::script::ArrayRef<T, 2>& a) {
    if (a.isNil())
        return fw::Array2D<T>(-1, -1);
    fw::Array2D<T> out(qsizetype(a.ubound(1)), qsizetype(a.ubound(2)));
    for (qsizetype i = 0; i < out.rows(); ++i)
        for (qsizetype j = 0; j < out.columns(); ++j)
            out(i, j) = a.get(i, j);
    return out;
}

Matrix toScript(const fw::Array2D<double>& m) { return ScriptArrays::FromTable<double>(m); }

// A Nil array gives an empty list, so callers need no Nil test of their own. The loop includes
// ubound, the last index and not the count.
template <class T>
std::vector<T> listOf(const fw::script::ArrayRef<T>& a) {
    std::vector<T> out;
    if (!a.isNil())
        for (std::int64_t i = 0; i <= a.ubound(); ++i)
            out.push_back(a.get(i));
    return out;
}

template <class T>
fw::Array<T> arrayOf(const fw::script::ArrayRef<T>& a) {
    fw::Array<T> out;
    for (const T& v : listOf(a))
        out.append(v);
    return out;
}

// Takes the test by value because MWU() works on the object itself. The results must be read after
// that call; three go to the script's variables and the fourth is the answer.
double mannWhitney(cMannWhitney test, qint64& m1, qint64& m2, double& u) {
    test.MWU();
    m1 = test.m1;
    m2 = test.m2;
    u = test.mU;
    return test.mZ;
}

} // namespace

void cScriptContext::AddMatrixCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    // Several names stand for more than one method, told apart by their parameters: mMultiply
    // takes a second matrix or a number, mDataD takes single or integer cells, and StatisticsMWU
    // has four forms.
    t.add("mTranspose", &C::mTranspose)
        .add("mMultiply", &C::mMultiply)
        .add("mMultiply", &C::mMultiplyBy)
        .add("mDataD", &C::mDataDS)
        .add("mDataD", &C::mDataDI)
        .add("mCenter", &C::mCenter)
        .add("mInverse", &C::mInverse)
        .add("mAppendColumns", &C::mAppendColumns)
        .add("mSelectColumns", &C::mSelectColumns)
        .add("mEigen", &C::mEigen)
        .add("mEigen", &C::mEigenPercent)
        .add("StatisticsMWU", &C::StatisticsMWU)
        .add("StatisticsMWU", &C::StatisticsMWU2)
        .add("StatisticsMWU", &C::StatisticsMWUI)
        .add("StatisticsMWU", &C::StatisticsMWUI2)
        .add("StatisticsZtoP", &C::StatisticsZtoP)
        .add("StatisticsMeanSD", &C::StatisticsMeanSD)
        .add("Entropy", &C::Entropy)
        .add("Entropy", &C::Entropy2);
}

// ----- matrices ---------------------------------------------------------------------------------------

Matrix cScriptContext::mTranspose(const Matrix& m) {
    DoubleMatrix result;
    result.Transpose(DoubleMatrix(fromScript(m)));
    return toScript(result.Data);
}

Matrix cScriptContext::mMultiply(const Matrix& a, const Matrix& b) {
    const DoubleMatrix ma(fromScript(a)), mb(fromScript(b));
    // The columns of the first must match the rows of the second: 2 by 3 times 3 by 4 gives 2 by
    // 4, while 2 by 3 times 2 by 3 raises. Checked here, before Multiply walks the cells.
    if (ma.Data.columns() != mb.Data.rows())
        throw MatrixException();
    DoubleMatrix result;
    result.Multiply(ma, mb);
    return toScript(result.Data);
}

Matrix cScriptContext::mMultiplyBy(const Matrix& m, double x) {
    // Multiply(x) changes the matrix it is called on, which is a copy, so the script's array keeps
    // its values.
    DoubleMatrix result(fromScript(m));
    result.Multiply(x);
    return toScript(result.Data);
}

Matrix cScriptContext::mDataDS(const fw::script::ArrayRef<float, 2>& m) {
    return toScript(DoubleMatrix(fromScript(m)).Data);
}

Matrix cScriptContext::mDataDI(const fw::script::ArrayRef<qint64, 2>& m) {
    const fw::Array2D<qint64> cells = fromScript(m);
    // qint64 and std::int64_t have the same width but can be different types to the compiler, so
    // the table is copied cell by cell into the type used for DoubleMatrix. The bounds are the
    // counts less one.
    fw::Array2D<std::int64_t> same(cells.rows() - 1, cells.columns() - 1);
    for (qsizetype i = 0; i < cells.rows(); ++i)
        for (qsizetype j = 0; j < cells.columns(); ++j)
            same(i, j) = cells(i, j);
    return toScript(DoubleMatrix(same).Data);
}

Matrix cScriptContext::mCenter(const Matrix& m, bool byRows) {
    // Centring works in place on the copy; the script gets a new array and its own is unchanged.
    DoubleMatrix result(fromScript(m));
    if (byRows)
        result.CenterRows();
    else
        result.CenterColumns();
    return toScript(result.Data);
}

Matrix cScriptContext::mInverse(const Matrix& m) {
    const fw::Array2D<double> data = fromScript(m);
    if (data.rows() != data.columns())
        throw MatrixException(QStringLiteral("Only a square matrix has an inverse"));
    DoubleMatrixSquare square(data.rows());
    square.Data = data;
    // A singular matrix has no inverse: an error, never cells of NaN or infinities.
    const double determinant = square.Inverse();
    // Inverse() answers the determinant and leaves the inverse in Data. Both are tested, because a
    // determinant that is tiny but not zero can still give cells that overflow. The loops stop at
    // the first cell that is not finite.
    bool finite = determinant != 0 && std::isfinite(determinant);
    for (qsizetype i = 0; finite && i < square.Data.rows(); ++i)
        for (qsizetype j = 0; finite && j < square.Data.columns(); ++j)
            finite = std::isfinite(square.Data(i, j));
    if (!finite)
        throw MatrixException(QStringLiteral("The matrix is singular and has no inverse"));
    return toScript(square.Data);
}

Matrix cScriptContext::mAppendColumns(const Matrix& a, const Matrix& b) {
    const DoubleMatrix ma(fromScript(a)), mb(fromScript(b));
    // Columns are set side by side, so both tables need the same number of rows: 4 by 2 and 4 by 3
    // give 4 by 5.
    if (ma.Data.rows() != mb.Data.rows())
        throw MatrixException();
    DoubleMatrix result;
    result.AppendColumns(ma, mb);
    return toScript(result.Data);
}

Matrix cScriptContext::mSelectColumns(const Matrix& m, const fw::script::ArrayRef<qint64>& columns) {
    const DoubleMatrix source(fromScript(m));
    fw::Array<std::int64_t> picked;
    for (const qint64 c : listOf(columns))
        picked.append(c);
    // Column numbers count from 0 and are all checked before SelectColumns uses them. With 3
    // columns, 0 to 2 pass, and 3 raises "Column 3 is out of bounds (0 to 2)".
    for (const std::int64_t c : picked)
        if (c < 0 || c >= source.Data.columns())
            throw fw::OutOfBoundsException(
                QStringLiteral("Column %1 is out of bounds (0 to %2)").arg(c).arg(source.Data.columns() - 1));
    DoubleMatrix result;
    result.SelectColumns(source, picked);
    return toScript(result.Data);
}

// Does the work for both forms of mEigen. The values are the answer, while vectors and loadings
// replace what the script's variables held. A matrix that is not square raises before either
// variable is changed.
fw::script::ArrayRef<double> cScriptContext::eigen(const Matrix& m, Matrix& vectors, Matrix& loadings, bool percent) {
    const fw::Array2D<double> data = fromScript(m);
    if (data.rows() != data.columns())
        throw MatrixException(QStringLiteral("Only a square matrix has eigenvalues"));
    DoubleMatrixSquareEigen e;
    e.Data = data;
    // Must run before the reads below, which take the vectors, the loadings, the values and their
    // total from this object.
    e.CalcEigen(0.0001);
    // A missing result becomes an empty table, so the script's variable always receives an array.
    // The loadings below are handled the same way.
    vectors = toScript(e.EigenVec ? e.EigenVec->Data : fw::Array2D<double>(-1, -1));
    const fw::Ref<DoubleMatrix> loaded = e.GetEigen();
    loadings = toScript(loaded ? loaded->Data : fw::Array2D<double>(-1, -1));
    auto values = fw::script::ArrayRef<double>::create();
    values.redim(e.EigenValues.count() - 1);
    // With percent each value becomes its share of the total: values 3 and 1 with a total of 4
    // give 75 and 25. Otherwise they are passed on unchanged, in the same order.
    for (qsizetype i = 0; i < e.EigenValues.count(); ++i)
        values.set(percent ? 100.0 * e.EigenValues[i] / e.TotEV : e.EigenValues[i], i);
    return values;
}

fw::script::ArrayRef<double> cScriptContext::mEigen(const Matrix& m, Matrix& vectors, Matrix& loadings) {
    return eigen(m, vectors, loadings, false);
}

fw::script::ArrayRef<double> cScriptContext::mEigenPercent(const Matrix& m, double number, Matrix& vectors,
                                                           Matrix& loadings) {
    (void)number;   // the form is told by it; its value plays no part
    return eigen(m, vectors, loadings, true);
}

// ----- statistics ------------------------------------------------------------------------------------------

double cScriptContext::StatisticsMWU(const fw::script::ArrayRef<double>& values,
                                     const fw::script::ArrayRef<bool>& groups, qint64& m1, qint64& m2, double& u) {
    return mannWhitney(cMannWhitney(listOf(values), listOf(groups)), m1, m2, u);
}

double cScriptContext::StatisticsMWU2(const fw::script::ArrayRef<double>& first,
                                      const fw::script::ArrayRef<double>& second, qint64& m1, qint64& m2, double& u) {
    return mannWhitney(cMannWhitney(listOf(first), listOf(second)), m1, m2, u);
}

double cScriptContext::StatisticsMWUI(const fw::script::ArrayRef<qint64>& values,
                                      const fw::script::ArrayRef<bool>& groups, qint64& m1, qint64& m2, double& u) {
    // The list is copied once more because a vector of qint64 is not a vector of std::int64_t
    // where the two are different types. It has a name because begin and end must belong to the
    // same vector.
    const std::vector<qint64> v = listOf(values);
    return mannWhitney(cMannWhitney(std::vector<std::int64_t>(v.begin(), v.end()), listOf(groups)), m1, m2, u);
}

double cScriptContext::StatisticsMWUI2(const fw::script::ArrayRef<qint64>& first,
                                       const fw::script::ArrayRef<qint64>& second, qint64& m1, qint64& m2, double& u) {
    const std::vector<qint64> a = listOf(first), b = listOf(second);
    return mannWhitney(cMannWhitney(std::vector<std::int64_t>(a.begin(), a.end()),
                                    std::vector<std::int64_t>(b.begin(), b.end())),
                       m1, m2, u);
}

// The area of one tail beyond z. The sign is dropped, so z and -z give the same answer and it
// never exceeds 0.5: 0 gives 0.5, and 1.96 gives about 0.025. A script that wants both tails must
// double it.
double cScriptContext::StatisticsZtoP(double z) { return 0.5 * NumU::erfc(std::fabs(z) / std::sqrt(2.0)); }

double cScriptContext::StatisticsMeanSD(const fw::script::ArrayRef<double>& values, double& sd) {
    // The mean is the answer and the deviation comes back through sd. Nil values are passed on as
    // an empty list.
    return NumU::MeanSD(arrayOf(values), sd, false);
}

// Copies the counts into the integer type that NumU takes; a Nil array counts as having no counts.
double cScriptContext::Entropy(const fw::script::ArrayRef<qint64>& counts) {
    const std::vector<qint64> c = listOf(counts);
    fw::Array<std::int64_t> a;
    for (qint64 v : c)
        a.append(v);
    return NumU::Entropy(a);
}

double cScriptContext::Entropy2(const fw::script::ArrayRef<qint64>& a, const fw::script::ArrayRef<qint64>& b) {
    fw::Array<std::int64_t> x, y;
    for (qint64 v : listOf(a))
        x.append(v);
    for (qint64 v : listOf(b))
        y.append(v);
    // The two lists belong together position by position, so their lengths must agree. Nil counts
    // as empty: Nil with three counts raises, while Nil with an empty array passes on.
    if (x.count() != y.count())
        throw DataException();
    return NumU::EntropyReduction(x, y);
}

} // namespace tv
