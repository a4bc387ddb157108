// The matrices as fixed-width text tables and dumps.
#include <cstdlib>

#include "numeric/DoubleMatrix.h"
#include "numeric/IntegerMatrix.h"
#include "numeric/SingleMatrix.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"
#include "util/NumU.h"

namespace tv {

// ----- IntegerMatrix -----

void IntegerMatrix::Dump(OStream& stream) {
    // Both bounds are last indices, hence the <= in the loops; at -1 they do not run, and an empty
    // matrix dumps as the closing line end alone.
    const std::int64_t rows = RowBound(), cols = ColBound();
    for (std::int64_t i = 0; i <= rows; ++i) {
        for (std::int64_t j = 0; j <= cols; ++j)
            stream.Write(double(Data(i, j)));
        stream.Writeln();
    }
    stream.Writeln();
}

// Works in two passes: the first finds the largest magnitude, which fixes one mask for all cells,
// and the second writes the heading, the rule and the rows with it.
void IntegerMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& leftLabels,
                                const fw::Array<QString>& topLabels, const fw::Array<QString>& rightLabels) {
    const std::int64_t rows = RowBound(), cols = ColBound();
    // The mask grows by one place for each power of ten the largest magnitude
    // reaches, up to eight places; larger numbers overflow their column.
    std::uint64_t largest = 0;
    for (std::int64_t i = 0; i <= rows; ++i)
        for (std::int64_t j = 0; j <= cols; ++j) {
            const std::int64_t v = Data(i, j);
            // The negation is done unsigned because the lowest 64-bit value has no positive
            // counterpart in the signed type; -5 still gives 5.
            largest = std::max(largest, v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v));
        }
    // A largest magnitude of 1234 passes 9, 99 and 999, so the mask has six places: four digits
    // and two to spare for a sign and a gap.
    QString mask = QStringLiteral("###");
    for (std::uint64_t threshold : {9, 99, 999, 9999, 99999})
        if (largest > threshold)
            mask += QLatin1Char('#');
    // A list counts only when its last index matches the table's. Otherwise it is ignored without
    // an error: numbers from 1 stand in on top and at the left, and nothing is written at the
    // right.
    const bool top = topLabels.ubound() == cols;
    const bool left = leftLabels.ubound() == rows;
    const bool right = rightLabels.ubound() == rows;

    stream.Write(QStringLiteral("    *"));
    for (std::int64_t j = 0; j <= cols; ++j) {
        if (top)
            stream.WriteString(topLabels[j]);
        else
            stream.Write(double(j + 1), mask);
    }
    stream.Writeln();
    // The rule follows the mask: three columns of three places give 3 * 3 + 1 = 10 stars after the
    // fixed two.
    stream.Writeln(QStringLiteral("   **") + QString(qsizetype((cols + 1) * mask.size() + 1), QLatin1Char('*')));
    for (std::int64_t i = 0; i <= rows; ++i) {
        if (left)
            stream.Write(leftLabels[i]);
        else
            stream.Write(double(i + 1), mask);
        stream.Write(QStringLiteral(" *"));
        for (std::int64_t j = 0; j <= cols; ++j)
            stream.Write(double(Data(i, j)), mask);
        if (right)
            stream.Writeln(QStringLiteral("  ") + rightLabels[i]);
        else
            stream.Writeln();
    }
}

// ----- SingleMatrix -----

void SingleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rightLabels,
                               const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                               const fw::Array<QString>& topLabels) {
    // NumU lays the table out and fetches the cells through the callback, widened to double. The
    // fourth argument is a last column index, so here the table is printed in full width.
    NumU::WriteMatrix(
        stream, Data.rows(), Data.columns(), Data.columns() - 1,
        [this](qsizetype i, qsizetype j) { return double(Data(i, j)); }, rightLabels, bottomLabels, leftLabels,
        topLabels);
}

void SingleMatrix::WriteMatrix(OStream& stream) { WriteMatrix(stream, {}, {}, {}, {}); }

void SingleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels) {
    WriteMatrix(stream, rowLabels, {}, {}, {});
}

// In the short forms row labels go to the right of the table and column labels to the bottom; the
// left and top lists are passed empty.
void SingleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels,
                               const fw::Array<QString>& columnLabels) {
    WriteMatrix(stream, rowLabels, columnLabels, {}, {});
}

// ----- DoubleMatrix -----

void DoubleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rightLabels,
                               const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                               const fw::Array<QString>& topLabels, std::int64_t lastColumn) {
    // `lastColumn` is an index, cut to the matrix's own last column: 9 on a matrix of four columns
    // becomes 3. A negative value is passed on as it is.
    NumU::WriteMatrix(
        stream, Data.rows(), Data.columns(), qsizetype(std::min<std::int64_t>(lastColumn, ColBound())),
        [this](qsizetype i, qsizetype j) { return Data(i, j); }, rightLabels, bottomLabels, leftLabels, topLabels);
}

void DoubleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels,
                               const fw::Array<QString>& columnLabels, std::int64_t lastColumn) {
    WriteMatrix(stream, rowLabels, columnLabels, {}, {}, lastColumn);
}

void DoubleMatrix::WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels, std::int64_t lastColumn) {
    WriteMatrix(stream, rowLabels, {}, {}, {}, lastColumn);
}

void DoubleMatrix::WriteMatrix(OStream& stream, std::int64_t lastColumn) {
    WriteMatrix(stream, {}, {}, {}, {}, lastColumn);
}

// A null stream sends the table to the log. The format is set on the stream itself and not put
// back, so it also governs what the caller writes there next.
void DoubleMatrix::Dump(OStream* stream, const QString& format) {
    OStream& out = stream ? *stream : GeneralU::Log();
    out.SetFormat(format);
    // A last column this large is cut to the column bound, which prints matrices of up to 1000001
    // columns whole.
    WriteMatrix(out, 1000000);
    out.Flushln(true);
}

} // namespace tv
