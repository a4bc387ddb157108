// Correspondence analysis of an integer data set, and the data set's file
// and report.
#include <cmath>

#include "analysis/CorrAn.h"
#include "analysis/IntegerDataSet.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/DataException.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {
// Divides in double precision and rounds once to float. A zero divisor does not stop the program:
// 0 / 0 gives not-a-number, which then spreads through whatever is computed from it.
float quotient(double a, double b) { return float(a / b); }
} // namespace

// ----- CorrAn -----

void CorrAn::Constructor(const fw::Ref<IntegerDataSet>& set) {
    // The set is stored first because SetupCorrAn takes no argument and reads the table through
    // itsDataSet.
    itsDataSet = set;
    SetupCorrAn();
}

// Derives the totals, then the profiles and masses from them, so the order of the blocks matters.
// For the table 10 20 / 30 40 the row totals are 30 and 70, the column totals 40 and 60, and Tot
// is 100.
void CorrAn::SetupCorrAn() {
    const IntegerDataSet& set = *itsDataSet;
    const qsizetype r = set.Data.rows(), c = set.Data.columns();
    RawData = fw::Ref<SingleMatrix>::make(set);
    const auto& x = RawData->Data;
    RowTot = fw::Array<float>(r, 0.0f);
    Tot = 0;
    for (qsizetype i = 0; i < r; ++i) {
        float sum = 0;
        for (qsizetype j = 0; j < c; ++j)
            sum += x(i, j);
        RowTot[i] = sum;
        // Tot grows from the finished row sums, so the column pass below must not add to it again.
        Tot += sum;
    }
    ColTot = fw::Array<float>(c, 0.0f);
    for (qsizetype j = 0; j < c; ++j) {
        float sum = 0;
        for (qsizetype i = 0; i < r; ++i)
            sum += x(i, j);
        ColTot[j] = sum;
    }
    RowProfiles = fw::Ref<SingleMatrix>::make(std::int64_t(r), std::int64_t(c));
    ColProfiles = fw::Ref<SingleMatrix>::make(std::int64_t(r), std::int64_t(c));
    for (qsizetype i = 0; i < r; ++i)
        for (qsizetype j = 0; j < c; ++j) {
            // A row profile is the count's share of its row, a column profile its share of its
            // column: with the table above, cell (0, 0) gives 10 / 30 = 0.333 and 10 / 40 = 0.25.
            RowProfiles->Data(i, j) = quotient(x(i, j), RowTot[i]);
            ColProfiles->Data(i, j) = quotient(x(i, j), ColTot[j]);
        }
    // Masses are the totals as shares of Tot, here 0.3 and 0.7 for the rows and 0.4 and 0.6 for
    // the columns. They need Tot complete.
    RowMass = fw::Array<float>(r, 0.0f);
    for (qsizetype i = 0; i < r; ++i)
        RowMass[i] = quotient(RowTot[i], Tot);
    ColMass = fw::Array<float>(c, 0.0f);
    for (qsizetype j = 0; j < c; ++j)
        ColMass[j] = quotient(ColTot[j], Tot);
}

void CorrAn::AnalysePPT() {
    const auto& x = RawData->Data;
    const qsizetype r = x.rows(), c = x.columns();
    // The shorter side of the table always becomes the rows of P. A 5 x 3 table makes a 5 x 5
    // square in which only rows 0 to 2 are written, and count (4, 2) lands in Data(2, 4).
    const bool transposed = r > c;
    SingleMatrixSquare::Constructor(std::max(r, c), std::max(r, c));
    for (qsizetype i = 0; i < r; ++i)
        for (qsizetype j = 0; j < c; ++j) {
            // The product of the two totals; divided by Tot it is the count expected under
            // independence. In the 10 20 / 30 40 table, cell (0, 0) has e = 30 * 40 = 1200,
            // expected 12, so p = (10 - 12) / sqrt(1200) = -0.058. A zero total would make this 0
            // / 0.
            const float e = RowTot[i] * ColTot[j];
            const float p = float((double(x(i, j)) - double(e) / double(Tot)) / std::sqrt(double(e)));
            if (transposed)
                Data(j, i) = p;
            else
                Data(i, j) = p;
        }
}

namespace {

// Squared chi-square distances between the rows (or columns) of a profile
// table, each term divided by the mass of its column (row).
void profileDistances(SingleMatrix& out, const fw::Array2D<float>& p, const fw::Array<float>& masses, bool rows) {
    // One routine serves both directions: `rows` picks which index of the table is the item
    // compared and which is summed over, and `masses` must have one entry per summed term.
    const qsizetype n = rows ? p.rows() : p.columns(), terms = rows ? p.columns() : p.rows();
    auto cell = [&](qsizetype item, qsizetype k) { return rows ? p(item, k) : p(k, item); };
    // Resizes and overwrites the result's own Data. The profiles and masses passed in are separate
    // members, so they survive and another analysis can follow on the same object.
    out.SingleMatrix::Constructor(n, n);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            float sum = 0;
            for (qsizetype k = 0; k < terms; ++k) {
                const float d = cell(i, k) - cell(j, k);
                const float d2 = d * d;
                // Each term is computed in double and the sum rounded back to float at every step.
                // Row profiles (0.333, 0.667) and (0.429, 0.571) with column masses 0.4 and 0.6
                // give 0.0227 + 0.0151 = 0.038. The diagonal compares an item with itself and
                // comes out 0 when the inputs are finite.
                sum = float(double(sum) + double(d2) / double(masses[k]));
            }
            out.Data(i, j) = sum;
        }
}

} // namespace

// Row profiles run over the columns, hence the column masses as weights; Data ends up with one row
// and one column per table row, replacing any earlier analysis.
void CorrAn::AnalyseByRow() { profileDistances(*this, RowProfiles->Data, ColMass, true); }

void CorrAn::AnalyseByCol() { profileDistances(*this, ColProfiles->Data, RowMass, false); }

namespace {
void dumpMasses(OStream& stream, const QString& title, const fw::Array<float>& masses) {
    stream.Writeln(title);
    for (qsizetype i = 0; i < masses.count(); ++i)
        stream.Write(double(masses[i]));
    // The first call ends the line of values, the second leaves a blank line before the next
    // block.
    stream.Writeln();
    stream.Writeln();
    stream.Flush();
}
} // namespace

void CorrAn::DumpRowMasses(OStream& stream) const { dumpMasses(stream, QStringLiteral("Row Masses"), RowMass); }

void CorrAn::DumpColMasses(OStream& stream) const { dumpMasses(stream, QStringLiteral("Column Masses"), ColMass); }

void CorrAn::DumpRowProfiles(OStream& stream) const {
    stream.Writeln(QStringLiteral("Row Profiles"));
    RowProfiles->WriteMatrix(stream);
}

void CorrAn::DumpColProfiles(OStream& stream) const {
    stream.Writeln(QStringLiteral("Column Profiles"));
    ColProfiles->WriteMatrix(stream);
}

void CorrAn::DumpProfiles(OStream& stream) const {
    DumpRowProfiles(stream);
    DumpRowMasses(stream);
    DumpColProfiles(stream);
    DumpColMasses(stream);
}

// ----- IntegerDataSet -----

namespace {

// The line that starts at `from` (up to the next CR); `from` moves past it.
QString nextLine(const QString& text, qsizetype& from) {
    // Past the end the answer is an empty string, the same as for an empty line, so a text with
    // too few lines does not fail here.
    if (from >= text.size())
        return QString();
    qsizetype end = text.indexOf(QLatin1Char('\r'), from);
    // The last line needs no closing CR; `from` then becomes size + 1, which the test at the top
    // catches on the next call.
    if (end < 0)
        end = text.size();
    const QString line = text.mid(from, end - from);
    from = end + 1;
    return line;
}

// Fields are numbered from 1. A fraction is cut off, not rounded: 3.7 is read as 3.
std::int64_t count(const fw::Fields& fields, qsizetype n) { return fw::toInt64(std::trunc(fw::val(fields.view(n)))); }

} // namespace

bool IntegerDataSet::Decode(const QString& text) {
    qsizetype at = 0;
    const QString header = nextLine(text, at);
    if (header.isEmpty())
        return false;
    // The text names its own delimiter: it is the first character of the header. Field 1 is
    // therefore empty, and the kind, the row count, the column count and the name sit in fields 2,
    // 4, 5 and 6.
    const QString delimiter = header.left(1);
    const fw::Fields head(header, delimiter);
    if (!fw::sameText(head.text(2), QStringLiteral("I")))
        return false;
    const std::int64_t rows = count(head, 4), columns = count(head, 5);
    // Counts come from outside: a table larger than the text could describe
    // is refused before anything is made.
    const std::int64_t size = text.size();
    // Both counts are held to the text length before they are multiplied, which bounds the product
    // as well. A text of 40 characters announcing 10 rows and 5 columns is refused because 50 >
    // 40.
    if (rows < 0 || columns < 0 || rows > size || columns > size || rows * columns > size)
        throw DataException(QStringLiteral("The integer data set announces %1 rows and %2 columns, more than its "
                                           "%3 characters can hold")
                                .arg(rows)
                                .arg(columns)
                                .arg(size));
    NamedIntegerMatrix::Constructor(rows, columns);
    Name = head.text(6);
    for (std::int64_t i = 0; i < rows; ++i) {
        // A row line has no leading delimiter: its counts fill fields 1 to `columns`, and the
        // row's name follows in the next field.
        const fw::Fields line(nextLine(text, at), delimiter);
        for (std::int64_t j = 0; j < columns; ++j)
            Data(i, j) = count(line, j + 1);
        RowNames[i] = line.text(columns + 1);
    }
    // The column names come on one line after the last row, so this read relies on the loop having
    // consumed exactly `rows` lines.
    const fw::Fields names(nextLine(text, at), delimiter);
    for (std::int64_t j = 0; j < columns; ++j)
        ColNames[j] = names.text(j + 1);
    return true;
}

fw::Ref<CorrAn> IntegerDataSet::MakeCorrAn() {
    // The analysis keeps a shared reference to this set, and its totals are taken now: counts
    // changed later need a new CorrAn.
    return fw::Ref<CorrAn>::make(sharedAs<IntegerDataSet>());
}

// Returns an empty string when the table can be analysed, otherwise a message for the first empty
// row, or the first empty column if the rows pass. Such a line would have a zero total, by which
// the profiles and residuals divide.
QString IntegerDataSet::CorranProblem() const {
    auto label = [](const fw::Array<QString>& names, qsizetype k) {
        const QString name = k < names.count() ? names[k] : QString();
        // Numbers are shown from 1, with the name added only when there is one: index 2 named
        // North reads "3 (North)".
        return QString::number(k + 1) + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")"));
    };
    for (qsizetype i = 0; i < Data.rows(); ++i) {
        bool any = false;
        for (qsizetype j = 0; j < Data.columns() && !any; ++j)
            any = Data(i, j) != 0;
        if (!any)
            return QStringLiteral("Row %1 has no counts: correspondence analysis needs a count in every row and column")
                .arg(label(RowNames, i));
    }
    for (qsizetype j = 0; j < Data.columns(); ++j) {
        bool any = false;
        for (qsizetype i = 0; i < Data.rows() && !any; ++i)
            any = Data(i, j) != 0;
        if (!any)
            return QStringLiteral(
                       "Column %1 has no counts: correspondence analysis needs a count in every row and column")
                .arg(label(ColNames, j));
    }
    return QString();
}

void IntegerDataSet::WriteCorran(OStream& stream) {
    // Checked before the analysis is made, since its constructor already divides by the totals.
    const QString problem = CorranProblem();
    if (!problem.isEmpty())
        throw DataException(problem);
    const auto a = MakeCorrAn();
    // Each stage reuses the same Data, so P has to be written out before ProductTranspose replaces
    // it, and the product before CalcEigen works on it.
    a->AnalysePPT();
    a->WriteMatrix(stream);
    a->ProductTranspose();
    a->WriteMatrix(stream);
    a->CalcEigen(1);
    a->DumpEVPerCent(stream);
    a->DumpEigenVec(stream);
}

void IntegerDataSet::DoCorran() {
    // WriteCorran makes the same check, but by then the report would be open; testing here keeps a
    // refused table from opening one.
    const QString problem = CorranProblem();
    if (!problem.isEmpty())
        throw DataException(problem);
    const QString title = QStringLiteral("Correspondence Analysis"), format = QStringLiteral("-##0.000");
    fw::Ref<OStream> window;
    OStream& out = GeneralU::ReportStream(title, format, 1000, window);
    WriteCorran(out);
    out.Flushln(QString(), false);
}

} // namespace tv
